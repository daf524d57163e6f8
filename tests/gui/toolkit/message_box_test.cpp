/*
 * Checks the message dialog built from markup and a flags value: which buttons it shows, their
 * captions, centring, default button and icon, what clicking, Escape and Return return, and how
 * far the dialog grows for long text. Other tests cover the global path, where SetMessageResponder
 * answers ShowMessage, ShowMessageId and ShowPlainWarning without a dialog and
 * ScopedMessageBoxErrorSink routes core error reports into that path for its scope. MessageBoxTest
 * clears the responder after each test so no answer carries over into the next.
 */
#include "gui/toolkit/message_box.h"

#include <gtest/gtest.h>

#include <QKeyEvent>
#include <QPushButton>

#include <cerrno>
#include <map>

#include "core/util/file_error.h"
#include "core/util/string_table.h"
#include "gui/toolkit/dialog_units.h"
#include "gui/toolkit/message_error_sink.h"
#include "gui/toolkit/new_html_ctrl.h"
#include "support/gui_test_support.h"
#include "support/temp_folder.h"

namespace orvalo {
namespace {

constexpr const char* kMessage = "<strong>Gruppe löschen</strong><br>Wollen Sie die markierte Gruppe wirklich löschen?";

// One expected dialog per flags value; results and defaultButton are indexed like captions.
struct Row {
    std::string name;
    int flags;
    std::vector<std::string> captions;  // of the shown buttons, left to right
    std::vector<int> results;
    // An index into the shown buttons, not a control id.
    int defaultButton;
    // The number expected after "<img" at the start of the view's markup.
    int icon;
};

// Lets gtest print a row by its name.
void PrintTo(const Row& row, std::ostream* out) { *out << row.name; }

class MessageBoxFlagsTest : public ::testing::TestWithParam<Row> {
protected:
    testutil::ProgramTheme theme_;
};

std::vector<int> ShownButtons(CMyMessageBoxDlg& box) {
    std::vector<int> shown;
    // Walks the fixed id list in order and keeps the controls that exist and are visible; the
    // centring check below relies on this being the left-to-right order.
    for (int id : CMyMessageBoxDlg::kButtonIds)
        if (box.Control(id) != nullptr && box.Control(id)->isVisible()) shown.push_back(id);
    return shown;
}

TEST_P(MessageBoxFlagsTest, ButtonsCaptionsResultsDefaultAndIcon) {
    const Row& row = GetParam();
    CMyMessageBoxDlg box(kMessage, row.flags);
    box.show();
    // Saves an image of the client area for each row, named after the row.
    testutil::SaveSnapshot(box.RenderClient(), "message_box_" + row.name);

    const std::vector<int> shown = ShownButtons(box);
    ASSERT_EQ(shown.size(), row.captions.size());
    std::vector<std::string> captions;
    for (int id : shown) captions.push_back(box.GetText(id));
    EXPECT_EQ(captions, row.captions);

    // The used buttons are centred as a row with 8 pixels between them.
    const int w = box.ControlRect(shown[0]).Width();
    const int n = static_cast<int>(shown.size());
    // Uses the first button's width for all of them; three buttons of 75 in a 300-wide box, for
    // example, start at (300 - 225 - 16) / 2 = 29.
    const int first = (box.width() - n * w - (n - 1) * 8) / 2;
    for (int i = 0; i < n; ++i) EXPECT_EQ(box.ControlRect(shown[static_cast<std::size_t>(i)]).left, first + i * (w + 8)) << i;

    // The default must be the button at row.defaultButton among the shown ones, be the only
    // default push button and hold the focus.
    const int defaultId = shown[static_cast<std::size_t>(row.defaultButton)];
    EXPECT_EQ(box.DefaultButtonId(), defaultId);
    EXPECT_TRUE(box.ControlAs<QPushButton>(defaultId)->isDefault());
    EXPECT_EQ(box.focusWidget(), box.Control(defaultId));
    for (int id : shown) EXPECT_EQ(box.ControlAs<QPushButton>(id)->isDefault(), id == defaultId) << id;

    const std::string markup = box.ControlAs<CNewHtmlCtrl>(CMyMessageBoxDlg::kViewId)->Text();
    // The view markup must start with the icon image, a 40-pixel tab and the bold title; rfind at
    // position 0 checks only that prefix.
    EXPECT_EQ(markup.rfind("<img" + std::to_string(row.icon) + "><tab40><strong>", 0), 0u) << markup;

    for (std::size_t i = 0; i < shown.size(); ++i) {
        // Each click needs a fresh dialog, because clicking closes it.
        CMyMessageBoxDlg clicked(kMessage, row.flags);
        clicked.show();
        clicked.ControlAs<QPushButton>(shown[i])->click();
        EXPECT_EQ(clicked.result(), row.results[i]) << row.captions[i];
        EXPECT_FALSE(clicked.isVisible());
    }

    CMyMessageBoxDlg escaped(kMessage, row.flags);
    escaped.show();
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(&escaped, &escape);
    // Escape gives the cancel result for every row, including the rows with no cancel button.
    EXPECT_EQ(escaped.result(), kIdCancel);

    CMyMessageBoxDlg entered(kMessage, row.flags);
    entered.show();
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(&entered, &enter);
    // Return gives the result of the default button.
    EXPECT_EQ(entered.result(), row.results[static_cast<std::size_t>(row.defaultButton)]);
}

const std::vector<std::string> kOk = {"OK"};
const std::vector<std::string> kOkCancel = {"OK", "&Abbrechen"};
const std::vector<std::string> kYesNo = {"Ja", "Nein"};
const std::vector<std::string> kYesNoCancel = {"Ja", "Nein", "Abbrechen"};

// The last row asks for a default button the OK-only box does not have and still expects the first
// one.
const Row kRows[] = {
    {"Flags0", 0, kOk, {1}, 0, 3},
    {"Flags33", 33, kOkCancel, {1, 2}, 0, 1},
    {"Flags35", 35, kYesNoCancel, {6, 7, 2}, 0, 1},
    {"Flags36", 36, kYesNo, {6, 7}, 0, 1},
    {"Flags48", 48, kOk, {1}, 0, 3},
    {"Flags64", 64, kOk, {1}, 0, 0},
    {"Flags257", 257, kOkCancel, {1, 2}, 1, 3},
    {"Flags289", 289, kOkCancel, {1, 2}, 1, 1},
    {"Flags292", 292, kYesNo, {6, 7}, 1, 1},
    {"Flags305", 305, kOkCancel, {1, 2}, 1, 3},
    {"ErrorIcon", 16, kOk, {1}, 0, 2},
    {"ThirdDefault", 0x223, kYesNoCancel, {6, 7, 2}, 2, 1},
    {"DefaultOfAMissingButtonStaysFirst", 0x100, kOk, {1}, 0, 3},
};

INSTANTIATE_TEST_SUITE_P(Rows, MessageBoxFlagsTest, ::testing::ValuesIn(kRows), testutil::RowName());

class MessageBoxTest : public ::testing::Test {
protected:
    // Resets the responder so that no test inherits another's.
    void TearDown() override { SetMessageResponder({}); }
    testutil::ProgramTheme theme_;
};

// The view's height for the markup "<newlineN>": 2 (top margin) + N + one base line.
int BaseLineOfTheView() {
    // A separate view, given the same wrapping markup as the dialog's view, measures one base
    // line.
    CNewHtmlCtrl probe;
    probe.resize(300, 40);
    probe.SetText(CMyMessageBoxDlg::ViewMarkup("<newline1>", 0));
    return probe.MeasureMarkupHeight() - 3;
}

TEST_F(MessageBoxTest, GrowsByWhatTheTextNeedsAndJumpsTo300BeyondTwoHundred) {
    const int base = BaseLineOfTheView();
    const int viewHeight = DluToPxY(19);
    const int dialogHeight = DluToPxY(63);
    struct Case {
        int needed;
        int growth;
    };
    // For each case the newline count solves 2 + newline + base = viewHeight + needed - 20.
    for (const Case& c : {Case{150, 150}, Case{200, 200}, Case{201, 300}, Case{250, 300}}) {
        // Needed height = measured + 20, so the text must measure viewHeight + needed - 20.
        const int newline = viewHeight + c.needed - 20 - 2 - base;
        CMyMessageBoxDlg box("<newline" + std::to_string(newline) + ">", 0);
        box.Initialize();
        // Up to 200 the dialog grows by exactly what is needed; from 201 on it grows by a fixed
        // 300, so 201 and 250 give the same size.
        EXPECT_EQ(box.height(), dialogHeight + c.growth) << c.needed;
        EXPECT_EQ(box.ControlRect(CMyMessageBoxDlg::kViewId).Height(), viewHeight + c.growth) << c.needed;
        // The control below the view and the panel move or grow by the same amount.
        EXPECT_EQ(box.ControlRect(2010).top, DluToPxY(42) + c.growth) << c.needed;
        EXPECT_EQ(box.PanelRect().Height(), DluToPxY(32) + c.growth) << c.needed;
    }
}

TEST_F(MessageBoxTest, ShortAndEmptyTextsStillGetFortyPixelsAndTheMargin) {
    for (const std::string& text : {std::string(), std::string("Kurz.")}) {
        CMyMessageBoxDlg box(text, 0);
        box.Initialize();
        // Even an empty text gets 60: the forty pixels of the test name plus the 20 added to the
        // measured height.
        EXPECT_EQ(box.ControlRect(CMyMessageBoxDlg::kViewId).Height(), 60) << text;
        // The dialog grows by 60 minus the view's designed height of 19 dialog units.
        EXPECT_EQ(box.height(), DluToPxY(63) + 60 - DluToPxY(19)) << text;
    }
}

TEST_F(MessageBoxTest, EveryLineStartsFortyPixelsInRightOfTheIcon) {
    CMyMessageBoxDlg box("<strong>Titel</strong><br>Zeile zwei<br>Zeile drei", kMbIconQuestion);
    box.show();
    auto* view = box.ControlAs<CNewHtmlCtrl>(CMyMessageBoxDlg::kViewId);
    std::map<int, int> lineStarts;  // line top -> leftmost word
    int images = 0;
    for (const MarkupItem& item : view->Layout().items) {
        if (item.kind == MarkupItemKind::Image) {
            ++images;
            // The question icon shows as image 1 at the left margin.
            EXPECT_EQ(item.number, 1);
            EXPECT_EQ(item.box.left, 3);
        }
        if (item.kind != MarkupItemKind::Text) continue;
        auto [at, added] = lineStarts.emplace(item.box.top, item.box.left);
        // Keeps the smallest left edge for each line top.
        if (!added) at->second = std::min(at->second, item.box.left);
    }
    EXPECT_EQ(images, 1);
    ASSERT_EQ(lineStarts.size(), 3u);
    // Since <br> ends a tab's wrap indent, this also checks that the lines after each <br> start
    // 40 right of the icon, at 43.
    for (const auto& [top, left] : lineStarts) EXPECT_EQ(left, 3 + 40) << "line at " << top;
}

TEST_F(MessageBoxTest, TheResponderAnswersInsteadOfAPerson) {
    std::vector<MessageRequest> asked;
    // The responder receives each request, and its return value becomes the call's result.
    SetMessageResponder([&](const MessageRequest& request) {
        asked.push_back(request);
        return kIdNo;
    });
    EXPECT_EQ(ShowMessage("<strong>Frage</strong><br>Ja?", 36), kIdNo);
    EXPECT_EQ(ShowMessageId(39001, 48), kIdNo);
    ShowPlainWarning("Der folgende Fehler ist aufgetreten:\nx");
    ASSERT_EQ(asked.size(), 3u);
    EXPECT_EQ(asked[0].text, "<strong>Frage</strong><br>Ja?");
    EXPECT_EQ(asked[0].flags, 36);
    // ShowMessageId passes on the text loaded for the id.
    EXPECT_EQ(asked[1].text, LoadText(39001));
    EXPECT_FALSE(asked[1].plainWarning);
    // Only ShowPlainWarning marks its request as a plain warning.
    EXPECT_TRUE(asked[2].plainWarning);
}

TEST_F(MessageBoxTest, TheWindowedProgramsErrorSinkShowsMessageBoxes) {
    std::vector<MessageRequest> asked;
    SetMessageResponder([&](const MessageRequest& request) {
        asked.push_back(request);
        return kIdOk;
    });
    {
        // While the sink is in scope, core error reports become message requests.
        ScopedMessageBoxErrorSink sink;
        ShowFileError("/daten/x.bk2", EACCES);
        GetErrorSink().ReportError(ErrorStyle::PlainWarning, "Der folgende Fehler ist aufgetreten:\nFestplatte voll");
    }
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[0].text, FileErrorMessage("/daten/x.bk2", EACCES));
    // A file error arrives with the warning icon flag, which maps to icon index 3.
    EXPECT_EQ(asked[0].flags, kMbIconWarning);
    EXPECT_FALSE(asked[0].plainWarning);
    EXPECT_EQ(MessageIconIndex(asked[0].flags), 3);
    EXPECT_TRUE(asked[1].plainWarning);
    EXPECT_EQ(asked[1].text, "Der folgende Fehler ist aufgetreten:\nFestplatte voll");
    // Without the scoped sink the core reports to standard error again.
    EXPECT_EQ(dynamic_cast<MessageBoxErrorSink*>(&GetErrorSink()), nullptr);
}

}  // namespace
}  // namespace orvalo
