#pragma once
// CMyInfoDlg, dialog 106: the about box with the product picture, the
// product's name and its version.

#include <string>

#include "gui/platform/bitmap.h"
#include "gui/toolkit/new_dialog.h"

namespace orvalo {

// The version number of the string table with a point before its last two
// digits and at least three digits: 219 gives "2.19", 5 gives "0.05".
std::string AboutVersionText();
// The markup of the about box's view.
std::string AboutMarkup();

class CMyInfoDlg : public CNewDialog {
    Q_OBJECT

public:
    static constexpr int kViewId = 2000;
    explicit CMyInfoDlg(QWidget* parent = nullptr);
    ~CMyInfoDlg() override;
    const Bitmap& Picture() const { return picture_; }

protected:
    void OnInitDialog() override;

private:
    Bitmap picture_;
};

}  // namespace orvalo
