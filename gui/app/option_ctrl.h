#pragma once
// COptionCtrl: the board of the options page. Each entry shows a 32 x 32
// picture, a title, a description and a link, in two columns (even entries
// left, odd ones right); a click on a link runs the entry's command. The
// board scrolls vertically when its content is taller than the window.

#include <QWidget>

#include <string>
#include <vector>

#include "gui/platform/bitmap.h"
#include "gui/platform/draw_surface.h"

class QScrollBar;

namespace orvalo {

class COptionCtrl : public QWidget {
    Q_OBJECT

public:
    static constexpr int kMaxEntries = 20;
    static constexpr int kPictureSize = 32;
    static constexpr int kTextIndent = 48;
    static constexpr int kLineStep = 1;
    static constexpr int kPageStep = 12;

    struct Entry {
        std::string title;
        std::string description;
        std::string link;
        int image = -1;
        int command = 0;
        bool enabled = true;  // a disabled entry is greyed and its link does nothing
        // Set by the layout, in content coordinates (0 is the top of the content).
        PxRect linkRect;
        int columnLeft = 0;
        int textRight = 0;
        int top = 0;
        int height = 0;
    };

    explicit COptionCtrl(QWidget* parent = nullptr);

    // Loads the string (translated), splits it into title|description|link
    // and adds the entry. -1 when the text has fewer than three parts or all
    // entries are used.
    int AddEntry(int stringId, int image, int command);
    int EntryCount() const { return static_cast<int>(entries_.size()); }
    const Entry& GetEntry(int index) const { return entries_.at(static_cast<std::size_t>(index)); }

    void EnableEntry(int index, bool enabled);
    void SetBackground(Rgb colour);
    void SetPictures(ImageStrip pictures);

    // The height of the whole content and the scroll position, both in pixels.
    int ContentHeight();
    int ScrollPos() const;
    void SetScrollPos(int position);
    int ScrollMax();
    // The command of the link under a point of the window (0: none).
    int CommandAt(PxPoint point);

    // Draws the whole content, top at 0, as wide as the window less the scroll bar.
    void PaintContent(DrawSurface& surface);

signals:
    void commandChosen(int command);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    struct Fonts {
        FontSpec title;
        FontSpec description;
        FontSpec link;
    };
    Fonts BoardFonts() const;
    int ClientWidth() const;
    // Places the entries when something changed since the last layout.
    void EnsureLayout();
    void LayOut(DrawSurface& measure);
    void UpdateCursor(PxPoint point);

    std::vector<Entry> entries_;
    Rgb background_{255, 255, 255};
    ImageStrip pictures_;
    QScrollBar* scrollBar_;
    Bitmap content_;
    int contentHeight_ = 0;
    bool layoutDue_ = true;
    bool captured_ = false;
};

}  // namespace orvalo
