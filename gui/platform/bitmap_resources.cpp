#include "gui/platform/bitmap_resources.h"

#include <QDir>
#include <QGuiApplication>
#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>

#include <map>
#include <utility>

// The pictures are compiled into this static library; naming their
// initialiser here keeps the linker from dropping them.
static void InitImageResources() { Q_INIT_RESOURCE(images); }

namespace orvalo {
namespace {

struct StripSource {
    int id;
    const char* folder;  // below :/images/
    int cellWidth;
    int cellHeight;
    int firstFile = 0;   // the file index that becomes image 0
    int count = 0;       // images taken from the folder; 0: up to the last file
};

constexpr StripSource kStrips[] = {
    {102, "commands", 16, 16},
    {153, "commands", 16, 16},
    {184, "commands", 16, 16},
    {104, "checkbox", 13, 13},
    {113, "msgbox", 32, 32},
    // The language list shows the same flags as the language command's toolbar images.
    {24595, "commands", 16, 16, 41, 6},
};

// Pictures of their own: "bitmaps/<id>-<name>.svg", drawn at the size the SVG declares.
constexpr const char* kPictureFolder = ":/images/bitmaps";

void EnsureImageResources() {
    static const bool initialised = (InitImageResources(), true);
    (void)initialised;
}

const StripSource* FindStrip(int id) {
    for (const StripSource& strip : kStrips)
        if (strip.id == id) return &strip;
    return nullptr;
}

// The SVG files of a folder by the index their names begin with.
std::map<int, QString> IndexedFiles(const QString& folder) {
    std::map<int, QString> files;
    const QDir dir(QStringLiteral(":/images/") + folder);
    for (const QString& name : dir.entryList({QStringLiteral("*.svg")}, QDir::Files)) {
        bool ok = false;
        const int index = name.section('-', 0, 0).toInt(&ok);
        if (ok && index >= 0 && index < 1000) files[index] = dir.filePath(name);
    }
    return files;
}

Bitmap BuildStrip(const StripSource& source, double ratio) {
    EnsureImageResources();
    const std::map<int, QString> files = IndexedFiles(QString::fromLatin1(source.folder));
    if (files.empty()) return {};
    const int count = source.count > 0 ? source.count : files.rbegin()->first + 1 - source.firstFile;
    if (count <= 0) return {};
    Bitmap strip = Bitmap::Transparent(count * source.cellWidth, source.cellHeight, ratio);
    QPainter painter(&strip.Image());
    painter.setRenderHint(QPainter::Antialiasing);
    for (const auto& [index, path] : files) {
        const int cell = index - source.firstFile;
        if (cell < 0 || cell >= count) continue;
        QSvgRenderer renderer(path);
        if (!renderer.isValid()) continue;
        renderer.render(&painter, QRectF(cell * source.cellWidth, 0, source.cellWidth, source.cellHeight));
    }
    return strip;
}

Bitmap BuildPicture(int id, double ratio) {
    EnsureImageResources();
    const QDir dir(QString::fromLatin1(kPictureFolder));
    const QStringList names = dir.entryList({QString::number(id) + QStringLiteral("-*.svg")}, QDir::Files);
    if (names.isEmpty()) return {};
    QSvgRenderer renderer(dir.filePath(names.front()));
    if (!renderer.isValid() || renderer.defaultSize().isEmpty()) return {};
    Bitmap picture = Bitmap::Transparent(renderer.defaultSize().width(), renderer.defaultSize().height(), ratio);
    QPainter painter(&picture.Image());
    painter.setRenderHint(QPainter::Antialiasing);
    renderer.render(&painter, QRectF(0, 0, picture.Width(), picture.Height()));
    return picture;
}

}  // namespace

Bitmap LoadBitmapResource(int id, double devicePixelRatio) {
    static std::map<std::pair<int, double>, Bitmap> cache;
    const auto key = std::make_pair(id, devicePixelRatio);
    auto found = cache.find(key);
    if (found == cache.end()) {
        const StripSource* source = FindStrip(id);
        Bitmap bitmap = source != nullptr ? BuildStrip(*source, devicePixelRatio) : BuildPicture(id, devicePixelRatio);
        if (!bitmap.IsNull()) bitmap.SetName("bitmap " + std::to_string(id));
        found = cache.emplace(key, std::move(bitmap)).first;
    }
    return found->second;
}

QCursor LoadCursorResource(int id) {
    if (id != kHandCursor) return QCursor(Qt::ArrowCursor);
    EnsureImageResources();
    const double ratio = qApp != nullptr ? qGuiApp->devicePixelRatio() : 1.0;
    // Pointer moves ask for the cursor all the time: draw it once per scale.
    // (An image, unlike a pixmap, may outlive the application object.)
    static std::map<double, QImage> drawings;
    auto found = drawings.find(ratio);
    if (found == drawings.end()) {
        QSvgRenderer renderer(QStringLiteral(":/images/cursors/hand.svg"));
        if (!renderer.isValid()) return QCursor(Qt::PointingHandCursor);
        QImage image(static_cast<int>(32 * ratio), static_cast<int>(32 * ratio), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        {
            QPainter painter(&image);
            painter.setRenderHint(QPainter::Antialiasing);
            renderer.render(&painter);
        }
        image.setDevicePixelRatio(ratio);
        found = drawings.emplace(ratio, image).first;
    }
    // The hot spot is the tip of the pointing finger in the drawing.
    return QCursor(QPixmap::fromImage(found->second), 11, 2);
}

}  // namespace orvalo
