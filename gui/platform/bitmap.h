#pragma once
// Pictures in memory: a bitmap (an off-screen image that can be drawn into,
// copied to the screen or saved as PNG) and an image strip (a bitmap cut into
// images of equal width, as menus, lists and the markup image tag use them).
// Sizes are logical pixels; on a high-DPI screen a bitmap holds
// device-pixel-ratio times as many device pixels, so it stays sharp while the
// pixel constants of the layouts stay as they are.

#include <QImage>

#include <optional>
#include <string>

#include "gui/platform/draw_types.h"

namespace orvalo {

class Bitmap {
public:
    Bitmap() = default;
    // A bitmap of the given logical size filled with the colour.
    Bitmap(int width, int height, double devicePixelRatio = 1.0, Rgb fill = Rgb(255, 255, 255));
    // A bitmap with fully transparent pixels, for pictures with their own alpha.
    static Bitmap Transparent(int width, int height, double devicePixelRatio = 1.0);
    explicit Bitmap(QImage image, std::string name = {});

    bool IsNull() const { return image_.isNull(); }
    int Width() const;
    int Height() const;
    PxSize Size() const { return {Width(), Height()}; }
    double DevicePixelRatio() const { return image_.isNull() ? 1.0 : image_.devicePixelRatio(); }

    // The colour and the alpha (0 to 255) of a logical pixel (its top-left
    // device pixel). Outside the bitmap: black, alpha 0.
    Rgb PixelAt(int x, int y) const;
    int AlphaAt(int x, int y) const;

    bool SavePng(const std::string& path) const;

    // A name that recordings show ("bitmap 113", "offscreen").
    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    QImage& Image() { return image_; }
    const QImage& Image() const { return image_; }

private:
    QImage image_;
    std::string name_;
};

class ImageStrip {
public:
    ImageStrip() = default;
    // Cuts the bitmap into images of imageWidth logical pixels, as many as fit;
    // pixels of the transparent colour become see-through.
    ImageStrip(const Bitmap& source, int imageWidth, std::optional<Rgb> transparent = Rgb(128, 0, 128));

    bool IsNull() const { return count_ == 0; }
    int Count() const { return count_; }
    int ImageWidth() const { return imageWidth_; }
    int ImageHeight() const { return imageHeight_; }
    const std::string& Name() const { return name_; }

    // One image at device resolution, or a null image for an index outside the
    // strip. A greyed image is the disabled look: grey, lighter, half opaque.
    QImage ImageAt(int index, bool greyed = false) const;

private:
    QImage strip_;
    int imageWidth_ = 0;
    int imageHeight_ = 0;
    int count_ = 0;
    std::string name_;
};

}  // namespace orvalo
