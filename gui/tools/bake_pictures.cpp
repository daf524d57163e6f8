// bake_pictures <images folder> <output .cpp>: draws every SVG picture below
// the folder at the scales the program starts with and writes them as a C++
// source of compressed pixels (see gui/platform/baked_pictures.h).

#include <QByteArray>
#include <QDirIterator>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSaveFile>
#include <QStringList>
#include <QSvgRenderer>

#include <cstdio>

#include "gui/platform/picture_folders.h"

namespace {

// Every byte as \xNN: an escape then always ends where the next one begins.
QByteArray Literal(const QByteArray& bytes) {
    static const char kHex[] = "0123456789abcdef";
    QByteArray text;
    text.reserve(bytes.size() * 4 + bytes.size() / 16 * 4);
    text += "    \"";
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        // Starts a new quoted literal every 32 bytes. The compiler joins adjacent literals, so the
        // array holds the bytes in order, followed by one terminating zero.
        if (i > 0 && i % 32 == 0) text += "\"\n    \"";
        const auto byte = static_cast<unsigned char>(bytes[i]);
        text += "\\x";
        text += kHex[byte >> 4];
        text += kHex[byte & 15];
    }
    text += "\"";
    return text;
}

}  // namespace

int main(int argc, char** argv) {
    // Pictures with text need fonts, and fonts need a (windowless) GUI application.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // QGuiApplication removes the Qt options it recognises from argv and lowers argc, so the count
    // check sees only the tool's own arguments.
    QGuiApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: bake_pictures <images folder> <output .cpp>\n");
        return 2;
    }
    const QString root = QString::fromLocal8Bit(argv[1]);
    QStringList paths;
    // Recurses through subfolders and keeps each path relative to the root; that relative path is
    // the name written into the table.
    for (QDirIterator it(root, {QStringLiteral("*.svg")}, QDir::Files, QDirIterator::Subdirectories); it.hasNext();)
        paths << it.next().mid(root.size() + 1);
    // Sorting keeps the table order and the kData numbering the same from run to run, whatever
    // order the file system lists the files in.
    paths.sort();

    QByteArray data, table;
    int number = 0;
    for (const QString& path : paths) {
        QSvgRenderer renderer(root + '/' + path);
        // One bad picture stops the tool before the output file is opened, so nothing is written.
        if (!renderer.isValid()) {
            std::fprintf(stderr, "bake_pictures: %s is no valid SVG\n", qPrintable(path));
            return 1;
        }
        const QByteArray name = path.toUtf8();
        const orvalo::PictureFolder* folder = orvalo::CellFolderOf(name.toStdString());
        // A picture in a folder that CellFolderOf knows is drawn at that folder's cell size; any
        // other is drawn at the size the SVG declares, and an empty size is skipped.
        const QSize size = folder != nullptr ? QSize(folder->cellWidth, folder->cellHeight) : renderer.defaultSize();
        if (size.isEmpty()) continue;
        for (const int ratio : orvalo::kBakedRatios) {
            // One image is made per scale, so a 16 x 16 cell at ratio 2 becomes 32 x 32 pixels.
            QImage image(size * ratio, QImage::Format_ARGB32_Premultiplied);
            image.fill(Qt::transparent);
            {
                QPainter painter(&image);
                painter.setRenderHint(QPainter::Antialiasing);
                renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(image.size())));
            }
            QByteArray pixels;
            // Copies width × 4 bytes of each row, so the block is exactly width × height × 4 bytes
            // of premultiplied ARGB.
            for (int y = 0; y < image.height(); ++y)
                pixels.append(reinterpret_cast<const char*>(image.constScanLine(y)), image.width() * 4);
            const QByteArray packed = qCompress(pixels, 9);
            data += "const char kData" + QByteArray::number(number) + "[] =\n" + Literal(packed) + ";\n";
            // Each row records the name, ratio, pixel width and height, the data array and the
            // compressed size. The size is given explicitly because the array also ends with the
            // literal's terminating zero.
            table += "    {\"" + name + "\", " + QByteArray::number(ratio) + ", " + QByteArray::number(image.width()) +
                     ", " + QByteArray::number(image.height()) + ", kData" + QByteArray::number(number) + ", " +
                     QByteArray::number(packed.size()) + "},\n";
            ++number;
        }
    }

    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed run
    // leaves the previous output in place.
    QSaveFile out(QString::fromLocal8Bit(argv[2]));
    if (!out.open(QIODevice::WriteOnly)) return 1;
    out.write("// Drawn by bake_pictures from resources/images at build time.\n\n"
              "#include \"gui/platform/baked_pictures.h\"\n\n"
              "namespace orvalo {\nnamespace {\n\n");
    out.write(data);
    out.write("\nconst BakedPicture kPictures[] = {\n");
    out.write(table);
    out.write("};\n\n}  // namespace\n\n"
              "std::span<const BakedPicture> BakedPictures() { return kPictures; }\n\n"
              "}  // namespace orvalo\n");
    return out.commit() ? 0 : 1;
}
