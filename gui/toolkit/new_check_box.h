#pragma once
// CNewCheckBox: the check box of converted dialogs. It draws one of the
// theme's check-box images (unchecked, checked, indeterminate; greyed when
// disabled) and its caption 20 pixels to the right. A click, the space bar or
// the mnemonic advances the state (0, 1, 0 or, three-state, 0, 1, 2, 0)
// before the parent hears of the click.

#include <QAbstractButton>

#include <string>

#include "gui/platform/draw_surface.h"

namespace orvalo {

class CNewCheckBox : public QAbstractButton {
    Q_OBJECT

public:
    explicit CNewCheckBox(QWidget* parent = nullptr);

    void SetCaption(const std::string& caption);
    std::string Caption() const;
    void SetColors(Rgb background, Rgb text);
    void SetThreeState(bool on) { threeState_ = on; }
    bool IsThreeState() const { return threeState_; }

    // 0 unchecked, 1 checked, 2 indeterminate; other values are ignored.
    void SetState(int state);
    int State() const { return state_; }

    void Paint(DrawSurface& surface);
    QSize sizeHint() const override;

signals:
    void stateChanged(int state);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    static constexpr int kImageSize = 13;
    static constexpr int kTextOffset = 20;

    void Advance();

    Rgb background_{255, 255, 255};
    Rgb text_{0, 0, 0};
    bool threeState_ = false;
    int state_ = 0;
};

}  // namespace orvalo
