#pragma once
// CNewButtonCtrl2: every push button of a converted dialog. A rounded face
// with a dark frame, a warm ring while the pointer is over it, a blue ring
// while it has the keyboard focus; optionally the command's 16 x 16 image.
// The caption may start with "<left>", "<big>" and "<b>" (in this order).
// Link style draws bold underlined link-coloured text on the panel; flat
// style only fills its background.

#include <QPushButton>

#include <optional>
#include <string>

#include "gui/platform/draw_surface.h"
#include "gui/toolkit/tagged_caption.h"

namespace orvalo {

class CNewButtonCtrl2 : public QPushButton {
    Q_OBJECT

public:
    explicit CNewButtonCtrl2(QWidget* parent = nullptr);

    // The caption as the template gives it ("&" marks the mnemonic, prefixes allowed).
    void SetCaption(const std::string& caption);
    std::string Caption() const;
    void SetLook(ButtonLook look, Rgb background);
    ButtonLook Look() const { return look_; }
    // Image of the toolkit's 16-pixel strip (theme metric 3); -1 for none.
    void SetCommandImage(int image);
    // A face of its own for an enabled normal button instead of the theme's.
    void SetFaceColor(std::optional<Rgb> face);
    int CommandImage() const { return image_; }
    bool IsHovered() const { return hovered_; }

    void Paint(DrawSurface& surface);

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    ButtonLook look_ = ButtonLook::Normal;
    Rgb background_{255, 255, 255};
    int image_ = -1;
    std::optional<Rgb> face_;
    bool hovered_ = false;
};

}  // namespace orvalo
