#pragma once
// The small owner-drawn controls of converted dialogs: filled text boxes
// ("<text>", "<head>" and every static text), lines, bitmap buttons, the
// headline, the segmented link row, the image button, bitmap statics, the
// left/right stepper and an inert panel for kinds no template uses.

#include <QAbstractButton>
#include <QPushButton>
#include <QWidget>

#include <string>
#include <vector>

#include "gui/platform/draw_surface.h"

namespace orvalo {

// A filled box with a text whose "<b>", "<c>" and "<r>" prefixes choose bold,
// centred and right alignment. CNewTextCtrl centres vertically; static texts
// start at the top.
class CNewTextCtrl : public QWidget {
    Q_OBJECT

public:
    explicit CNewTextCtrl(QWidget* parent = nullptr);

    void SetText(const std::string& text);
    const std::string& Text() const { return text_; }
    void SetColors(Rgb fill, Rgb text);
    Rgb Fill() const { return fill_; }
    Rgb TextColour() const { return textColour_; }
    // The kText... alignment used when the text has no "<c>" or "<r>".
    void SetFormat(int format) { format_ = format; update(); }
    int Format() const { return format_; }

    void Paint(DrawSurface& surface);

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    std::string text_;
    Rgb fill_{255, 255, 255};
    Rgb textColour_{0, 0, 0};
    int format_ = kTextVCenter;
};

// The grey text of disabled static texts.
constexpr Rgb kGrayTextColour{109, 109, 109};

// A static text of a converted dialog: a filled text box, left and top
// aligned, grey while disabled.
class CStaticTextCtrl : public CNewTextCtrl {
    Q_OBJECT

public:
    explicit CStaticTextCtrl(QWidget* parent = nullptr);
};

// CLineCtrl: a 1-pixel horizontal rule at half height on the panel colour.
class CLineCtrl : public QWidget {
    Q_OBJECT

public:
    explicit CLineCtrl(QWidget* parent = nullptr);
    void SetColors(Rgb background, Rgb line);
    Rgb LineColour() const { return line_; }
    void Paint(DrawSurface& surface);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Rgb background_{255, 255, 255};
    Rgb line_{0, 40, 120};
};

// CMyBitmapButton: a button drawn by two bitmaps, normal and pressed; it
// takes the normal bitmap's size.
class CMyBitmapButton : public QPushButton {
    Q_OBJECT

public:
    explicit CMyBitmapButton(QWidget* parent = nullptr);
    void SetBitmaps(int normal, int pressed);
    int NormalBitmap() const { return normal_; }
    int PressedBitmap() const { return pressed_; }
    void Paint(DrawSurface& surface);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int normal_ = 0;
    int pressed_ = 0;
};

// CNewHeadlineCtrl: a 10-point bold headline and, after its first line feed,
// an 8-point sub-line: below it ("<h2>") or on the same line 16 pixels after it ("<h1>").
class CNewHeadlineCtrl : public QWidget {
    Q_OBJECT

public:
    explicit CNewHeadlineCtrl(QWidget* parent = nullptr);
    void SetText(const std::string& text) { text_ = text; update(); }
    const std::string& Text() const { return text_; }
    void SetOneLine(bool on) { oneLine_ = on; update(); }
    bool IsOneLine() const { return oneLine_; }
    void SetColors(Rgb background, Rgb text);
    void Paint(DrawSurface& surface);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::string text_;
    bool oneLine_ = false;
    Rgb background_;
    Rgb textColour_;
};

// CLinkButtonCtrl: a row of up to 20 clickable segments ("A|B|<center>C").
// A "<center>" segment takes the free width; otherwise the segments share the
// width in proportion to their text widths.
class CLinkButtonCtrl : public QWidget {
    Q_OBJECT

public:
    static constexpr int kMaxSegments = 20;
    explicit CLinkButtonCtrl(QWidget* parent = nullptr);
    void SetSegments(const std::string& caption);
    const std::vector<std::string>& Segments() const { return segments_; }
    void SetBackground(Rgb background) { background_ = background; update(); }
    // The segments' rectangles at the current width.
    std::vector<PxRect> SegmentRects(DrawSurface& surface) const;
    void Paint(DrawSurface& surface);

signals:
    void segmentClicked(int index);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    std::vector<std::string> segments_;
    std::vector<bool> stretch_;
    Rgb background_{255, 255, 255};
};

// CImagelistButton: one image of its image list at the top left.
class CImagelistButton : public QAbstractButton {
    Q_OBJECT

public:
    explicit CImagelistButton(QWidget* parent = nullptr);
    void SetBackground(Rgb background) { background_ = background; update(); }
    // Image `index` of bitmap `bitmapId` cut into images `size` pixels wide.
    void SetImage(int bitmapId, int index, int size = 32);
    void Paint(DrawSurface& surface);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Rgb background_{255, 255, 255};
    int bitmapId_ = 0;
    int index_ = 0;
    int size_ = 32;
};

// A static picture: the bitmap resource at its natural size, at the top left
// or centred in the control.
class CBitmapStatic : public QWidget {
    Q_OBJECT

public:
    explicit CBitmapStatic(QWidget* parent = nullptr);
    void SetBitmap(int bitmapId, bool centred);
    int BitmapId() const { return bitmapId_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int bitmapId_ = 0;
    bool centred_ = false;
};

// The up-down control of the pages: a left and a right arrow button that
// step by -1 and +1 (the arrow keys too, while it has the focus).
class CUpDownCtrl : public QWidget {
    Q_OBJECT

public:
    explicit CUpDownCtrl(QWidget* parent = nullptr);
    void Paint(DrawSurface& surface);

signals:
    void stepped(int delta);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    int pressedHalf_ = 0;  // -1 left, +1 right, 0 none
};

// The stand-in for control kinds no template of the program uses (group
// lists, column windows, button bars) and for unknown classes: it only
// fills its rectangle, so a template that names one still opens.
class CPanelCtrl : public QWidget {
    Q_OBJECT

public:
    explicit CPanelCtrl(QWidget* parent = nullptr);
    void SetBackground(Rgb background) { background_ = background; update(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Rgb background_{255, 255, 255};
};

}  // namespace orvalo
