#include "gui/platform/bitmap_resources.h"

#include <QByteArray>
#include <QFile>
#include <QGuiApplication>
#include <QPainter>
#include <QPixmap>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <string_view>
#include <utility>

#include "gui/platform/baked_pictures.h"
#include "gui/platform/picture_folders.h"
#include "gui/platform/program_module.h"

// The SVG sources are compiled into this static library; naming their
// initialiser here keeps the linker from dropping them.
static void InitImageResources() { Q_INIT_RESOURCE(images); }

namespace orvalo {
namespace {

struct StripSource {
    int id;
    const char* folder;  // one of kCellFolders
    int firstFile = 0;   // the file index that becomes image 0
    int count = 0;       // images taken from the folder; 0: up to the last file
};

constexpr StripSource kStrips[] = {
    {102, "commands"},
    {153, "commands"},
    {184, "commands"},
    {104, "checkbox"},
    {113, "msgbox"},
    {147, "options"},
    {175, "taskstates"},
    {135, "seasons"},
    {165, "symbols"},
    // The language list shows the same flags as the language command's toolbar images.
    {24595, "commands", 41, 6},
};

constexpr std::string_view kHandCursorPath = "cursors/hand.svg";

const StripSource* FindStrip(int id) {
    for (const StripSource& strip : kStrips)
        if (strip.id == id) return &strip;
    return nullptr;
}

const PictureFolder& CellsOf(const StripSource& strip) { return *CellFolderOf(std::string(strip.folder) + "/"); }

std::string_view FileName(std::string_view path) { return path.substr(path.rfind('/') + 1); }

// The pictures of a folder by the index their file names begin with.
std::map<int, std::string_view> IndexedFiles(std::string_view folder) {
    std::map<int, std::string_view> files;
    for (const BakedPicture& picture : BakedPictures()) {
        const std::string_view path = picture.path;
        if (path.size() <= folder.size() || path.substr(0, folder.size()) != folder || path[folder.size()] != '/')
            continue;
        const std::string_view name = FileName(path);
        int index = 0;
        std::size_t digits = 0;
        for (; digits < name.size() && digits < 3 && name[digits] >= '0' && name[digits] <= '9'; ++digits)
            index = index * 10 + (name[digits] - '0');
        if (digits > 0 && digits < name.size() && name[digits] == '-') files[index] = path;
    }
    return files;
}

// The sharpest drawing at the scale, or failing that the sharpest there is.
const BakedPicture* FindBaked(std::string_view path, double ratio) {
    const BakedPicture* best = nullptr;
    for (const BakedPicture& picture : BakedPictures()) {
        if (picture.path != path) continue;
        if (picture.ratio == ratio) return &picture;
        if (best == nullptr || picture.ratio > best->ratio) best = &picture;
    }
    return best;
}

QImage Unpack(const BakedPicture& picture) {
    const QByteArray pixels = qUncompress(reinterpret_cast<const uchar*>(picture.data), picture.size);
    if (pixels.size() != qsizetype(picture.pixelWidth) * picture.pixelHeight * 4) return {};
    QImage image(picture.pixelWidth, picture.pixelHeight, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < picture.pixelHeight; ++y)
        std::copy_n(pixels.constData() + qsizetype(y) * picture.pixelWidth * 4, picture.pixelWidth * 4,
                    reinterpret_cast<char*>(image.scanLine(y)));
    return image;
}

// Other scales come from the SVG source through the SVG module; without the
// module, the sharpest drawing is scaled.
bool DrawFromSource(QPainter& painter, const QRectF& target, std::string_view path) {
    using Draw = bool (*)(const QByteArray*, QPainter*, const QRectF*);
    const auto draw = reinterpret_cast<Draw>(FindModuleFunction("svg", "orvalo2_draw_svg"));
    if (draw == nullptr) return false;
    static const bool initialised = (InitImageResources(), true);
    (void)initialised;
    QFile file(QStringLiteral(":/images/") + QString::fromUtf8(path.data(), static_cast<qsizetype>(path.size())));
    if (!file.open(QIODevice::ReadOnly)) return false;
    const QByteArray source = file.readAll();
    return draw(&source, &painter, &target);
}

// Draws one picture into a rectangle of logical pixels on a painter whose
// device has the given scale.
void DrawPicture(QPainter& painter, const QRectF& target, std::string_view path, double ratio) {
    const BakedPicture* baked = FindBaked(path, ratio);
    if (baked == nullptr) return;
    if (baked->ratio != ratio && DrawFromSource(painter, target, path)) return;
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(target, Unpack(*baked));
    painter.restore();
}

// The logical size of a picture: its 100 % drawing's size.
QSize LogicalSize(std::string_view path) {
    const BakedPicture* baked = FindBaked(path, 1);
    if (baked == nullptr) return {};
    return QSize(baked->pixelWidth, baked->pixelHeight) / baked->ratio;
}

Bitmap BuildStrip(const StripSource& source, double ratio) {
    const std::map<int, std::string_view> files = IndexedFiles(source.folder);
    if (files.empty()) return {};
    const PictureFolder& cells = CellsOf(source);
    const int count = source.count > 0 ? source.count : files.rbegin()->first + 1 - source.firstFile;
    if (count <= 0) return {};
    Bitmap strip = Bitmap::Transparent(count * cells.cellWidth, cells.cellHeight, ratio);
    QPainter painter(&strip.Image());
    painter.setRenderHint(QPainter::Antialiasing);
    for (const auto& [index, path] : files) {
        const int cell = index - source.firstFile;
        if (cell < 0 || cell >= count) continue;
        DrawPicture(painter, QRectF(cell * cells.cellWidth, 0, cells.cellWidth, cells.cellHeight), path, ratio);
    }
    return strip;
}

// Pictures of their own: "bitmaps/<id>-<name>.svg", drawn at the size the SVG declares.
Bitmap BuildPicture(int id, double ratio) {
    const std::string prefix = "bitmaps/" + std::to_string(id) + "-";
    for (const BakedPicture& picture : BakedPictures()) {
        const std::string_view path = picture.path;
        if (path.substr(0, prefix.size()) != prefix) continue;
        const QSize size = LogicalSize(path);
        if (size.isEmpty()) return {};
        Bitmap bitmap = Bitmap::Transparent(size.width(), size.height(), ratio);
        QPainter painter(&bitmap.Image());
        painter.setRenderHint(QPainter::Antialiasing);
        DrawPicture(painter, QRectF(0, 0, bitmap.Width(), bitmap.Height()), path, ratio);
        return bitmap;
    }
    return {};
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
    const double ratio = qApp != nullptr ? qGuiApp->devicePixelRatio() : 1.0;
    // Pointer moves ask for the cursor all the time: draw it once per scale.
    // (An image, unlike a pixmap, may outlive the application object.)
    static std::map<double, QImage> drawings;
    auto found = drawings.find(ratio);
    if (found == drawings.end()) {
        const QSize size = LogicalSize(kHandCursorPath);
        if (size.isEmpty()) return QCursor(Qt::PointingHandCursor);
        Bitmap drawing = Bitmap::Transparent(size.width(), size.height(), ratio);
        {
            QPainter painter(&drawing.Image());
            painter.setRenderHint(QPainter::Antialiasing);
            DrawPicture(painter, QRectF(0, 0, size.width(), size.height()), kHandCursorPath, ratio);
        }
        found = drawings.emplace(ratio, drawing.Image()).first;
    }
    // The hot spot is the tip of the pointing finger in the drawing.
    return QCursor(QPixmap::fromImage(found->second), 11, 2);
}

}  // namespace orvalo
