// render_icons <icon.svg> <output folder> <name> <size>...: draws the program's
// icon at each size into <output folder>/<size>x<size>/apps/<name>.png, the
// layout of an icon theme, so that installing copies the folders as they are.

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include <cstdio>

namespace {

QImage Render(QSvgRenderer& renderer, int size) {
    // The SVG is drawn into the whole size × size square on a transparent background.
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    renderer.render(&painter, QRectF(0, 0, size, size));
    return image;
}

}  // namespace

int main(int argc, char** argv) {
    // The offscreen platform lets the tool run without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc < 5) {
        std::fprintf(stderr, "usage: render_icons <icon.svg> <output folder> <name> <size>...\n");
        return 2;
    }
    QSvgRenderer renderer(QString::fromLocal8Bit(argv[1]));
    if (!renderer.isValid()) {
        std::fprintf(stderr, "render_icons: %s is no valid SVG\n", argv[1]);
        return 1;
    }
    const QString root = QString::fromLocal8Bit(argv[2]);
    const QString name = QString::fromLocal8Bit(argv[3]);
    for (int i = 4; i < argc; ++i) {
        bool isNumber = false;
        // Sizes are checked one at a time, so a bad size stops the run after the earlier sizes
        // have already been written.
        const int size = QString::fromLocal8Bit(argv[i]).toInt(&isNumber);
        if (!isNumber || size <= 0) {
            std::fprintf(stderr, "render_icons: %s is no size\n", argv[i]);
            return 2;
        }
        // Both %2 markers take the size, so root "out", size 48 and name "app" give
        // "out/48x48/apps/app.png".
        const QString folder = QStringLiteral("%1/%2x%2/apps").arg(root).arg(size);
        const QString file = folder + '/' + name + ".png";
        // mkpath also succeeds when the folder already exists, so a rerun overwrites the files.
        if (!QDir().mkpath(folder) || !Render(renderer, size).save(file, "PNG")) {
            std::fprintf(stderr, "render_icons: cannot write %s\n", qPrintable(file));
            return 1;
        }
    }
    return 0;
}
