/*
 * Builds the about box: a version text from an untranslated string-table number, and markup
 * joining the picture tag, the product name and the version for the dialog's HTML view. The dialog
 * lends its themed picture's address to the view and takes it back on destruction.
 */
#include "gui/toolkit/about_dialog.h"

#include "core/util/string_table.h"
#include "gui/platform/bitmap_resources.h"
#include "gui/toolkit/new_html_ctrl.h"
#include "gui/toolkit/theme.h"

namespace orvalo {
namespace {

constexpr int kVersionNumber = 100;
constexpr int kProductName = 57344;
constexpr int kVersionText = 39109;  // "Version %s"

}  // namespace

std::string AboutVersionText() {
    std::string number;
    LoadUntranslatedText(kVersionNumber, number);
    // Pads with leading zeros to three digits so the point always has a digit before it: "7"
    // becomes "007", then "0.07".
    if (number.size() < 3) number.insert(0, 3 - number.size(), '0');
    return number.substr(0, number.size() - 2) + "." + number.substr(number.size() - 2);
}

std::string AboutMarkup() {
    return "<hbmp><tab40><strong>" + LoadText(kProductName) + "</strong><br><tab40>" +
           FormatText(kVersionText, AboutVersionText()) + "<br><br>";
}

CMyInfoDlg::CMyInfoDlg(QWidget* parent) : CNewDialog(106, parent) {}

// The view outlives the picture by a moment; it must not keep pointing at it.
CMyInfoDlg::~CMyInfoDlg() {
    if (auto* view = ControlAs<CNewHtmlCtrl>(kViewId)) view->SetMarkupBitmap(nullptr);
}

void CMyInfoDlg::OnInitDialog() {
    auto* view = ControlAs<CNewHtmlCtrl>(kViewId);
    if (view == nullptr) return;
    picture_ = LoadBitmapResource(GetThemeMetric(kThemeProductPicture), devicePixelRatioF());
    // A null picture is handed over as no bitmap at all.
    view->SetMarkupBitmap(picture_.IsNull() ? nullptr : &picture_);
    view->SetText(AboutMarkup());
}

}  // namespace orvalo
