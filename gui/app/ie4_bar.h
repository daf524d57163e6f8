#pragma once
// CIE4Bar: the page toolbar in the main window's top band. Each button shows
// its image with the command's label below it and as tooltip; buttons that
// the page gave a menu open it from their arrow.

#include <QToolBar>

#include <utility>
#include <vector>

#include "gui/toolkit/resource_templates.h"

class QToolButton;

namespace orvalo {

class CIE4Bar : public QToolBar {
    Q_OBJECT

public:
    static constexpr int kToolbarId = 0xE800;

    CIE4Bar(const ToolbarResource& resource, const std::vector<std::pair<int, int>>& dropDowns,
            QWidget* parent = nullptr);

    int ResourceId() const { return resourceId_; }
    QToolButton* Button(int command) const;
    // Width of each button for a screen width (0: unknown) and the counts.
    static int ButtonWidth(int screenWidth, int buttons, int separators);

signals:
    void commandTriggered(int command);

private:
    void AddButton(int command, const QImage& image, int width, int dropDownMenu);
    void AddDropDown(QToolButton* button, int dropDownMenu);

    int resourceId_;
};

}  // namespace orvalo
