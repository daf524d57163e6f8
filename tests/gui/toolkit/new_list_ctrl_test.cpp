// The table controls: columns, sorting by header click, rows and their data,
// selection, the keyboard, and what the dialog conversion makes of a list view.

#include "gui/toolkit/new_list_ctrl.h"

#include <QContextMenuEvent>
#include <QHeaderView>
#include <QKeyEvent>

#include <gtest/gtest.h>

#include "core/util/list_order.h"
#include "gui/platform/painter_surface.h"
#include "gui/toolkit/big_list_ctrl.h"
#include "gui/toolkit/color_list_ctrl.h"
#include "gui/toolkit/new_dialog.h"
#include "support/gui_test_support.h"
#include "support/scoped_globals.h"

namespace orvalo {
namespace {

// Reads every row's text in one column, top to bottom, through GetCellText, which gives plain
// text. After sorting, "<b>Woche 3" shows up here as "Woche 3", while CellText still returns the
// markup.
std::vector<std::string> Column(const CNewListCtrl2& list, int column) {
    std::vector<std::string> texts;
    for (int row = 0; row < list.RowCount(); ++row) texts.push_back(list.GetCellText(row, column));
    return texts;
}

// Sends only the key press, with no release. sendEvent delivers it at once, so the list has acted
// on the key by the time Press returns.
void Press(QWidget* widget, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QKeyEvent press(QEvent::KeyPress, key, modifiers);
    QApplication::sendEvent(widget, &press);
}

// Each test gets the program theme and date format 0; both objects live as long as the test.
class NewListCtrlTest : public ::testing::Test {
protected:
    // Titles go first because SetColumnTitles resets column types and alignments, so types set
    // before it would be lost, as the first test shows.
    void Fill(CNewListCtrl2& list) {
        list.SetColumnCount(2);
        list.SetColumnTitles(2096);
        list.SetColumnType(0, kSortDate);
        list.SetColumnType(1, kSortTrailingNumber);
        // These rows make text order and column order differ. By text, "Woche 10" comes before
        // "Woche 2"; by trailing number the order is 2, 3, 10. The empty date tests where blanks
        // sort, and the bold tag checks that markup stays in its cell through a sort.
        const char* rows[][2] = {{"03.05.2010", "Woche 10"}, {"", "Woche 2"}, {"01.05.2010", "<b>Woche 3"}};
        for (auto& [date, week] : rows) {
            const int row = list.InsertRow(date);
            list.SetCellText(row, 1, week);
            // Row data is 100 plus the insertion row (100, 101, 102), so after a sort each row's
            // origin can be read back from its data.
            list.SetRowData(row, static_cast<std::uint32_t>(100 + row));
        }
        // The fixed size gives the viewport a known width for the column-fitting tests.
        list.resize(300, 200);
    }

    testutil::ProgramTheme theme_;
    testutil::ScopedDateFormat format_{0};
};

// Types and alignments set before SetColumnTitles come back as kSortText and kTextLeft, so callers
// must set them afterwards.
TEST_F(NewListCtrlTest, TitlesResetTheTypesSoTypesComeAfter) {
    CNewListCtrl3 list;
    list.SetColumnCount(3);
    list.SetColumnType(1, kSortDate);
    list.SetColumnAlign(2, kTextRight);
    list.SetColumnTitles(2096);
    EXPECT_EQ(list.ColumnType(1), kSortText);
    EXPECT_EQ(list.ColumnAlign(2), kTextLeft);
    EXPECT_EQ(list.headerItem()->text(0), "Datum");
    EXPECT_EQ(list.headerItem()->text(1), "Ende");
}

TEST_F(NewListCtrlTest, HeaderClickSortsByTheColumnType) {
    CNewListCtrl3 list;
    Fill(list);
    // Emitting sectionClicked directly runs the same path as a click on the header. Column 1 sorts
    // by trailing number to 2, 3, 10, where text order would give 10, 2, 3.
    list.header()->sectionClicked(1);
    EXPECT_EQ(Column(list, 1), (std::vector<std::string>{"Woche 2", "Woche 3", "Woche 10"}));
    // By date, the empty cell comes first, then 01.05.2010, then 03.05.2010. The row inserted
    // third (data 102) now sits at row 1.
    list.header()->sectionClicked(0);
    EXPECT_EQ(Column(list, 0), (std::vector<std::string>{"", "01.05.2010", "03.05.2010"}));
    EXPECT_EQ(list.SortColumn(), 0);
    // The markup stays with its cell.
    EXPECT_EQ(list.CellText(1, 1), "<b>Woche 3");
    EXPECT_EQ(list.RowData(1), 102u);
    // FindRow searches by row data, so it follows the row to its new place.
    EXPECT_EQ(list.FindRow(102), 1);
}

TEST_F(NewListCtrlTest, SortingKeepsTheSelection) {
    CNewListCtrl3 list;
    Fill(list);
    list.SelectOnly(0);  // "03.05.2010"
    // SortRows(0) sorts by the date column directly. The latest date moves to row 2 and the
    // selection moves with it, as its data of 100 confirms.
    list.SortRows(0);
    EXPECT_EQ(list.SelectedRows(), std::vector<int>{2});
    EXPECT_EQ(list.RowData(2), 100u);
}

TEST_F(NewListCtrlTest, ColourAndValueStayWithTheirRowWhenSorted) {
    CColorListCtrl list;
    list.SetColumnCount(1);
    list.SetColumnType(0, kSortText);
    // "b" is inserted before "a", so a text sort has to swap the rows.
    const int b = list.InsertColorRow("b", Rgb(0, 0, 255));
    const int a = list.InsertColorRow("a", Rgb(255, 0, 0));
    list.SetRowValue(b, 7);
    list.SetRowValue(a, 9);
    // After sorting, red and value 9 belong to "a" at row 0, and value 7 to "b" at row 1.
    list.SortRows(0);
    EXPECT_EQ(Column(list, 0), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(list.GetRowColour(0), Rgb(255, 0, 0));
    EXPECT_EQ(list.GetRowValue(0), 9u);
    EXPECT_EQ(list.GetRowValue(1), 7u);
    // Out-of-range rows are tolerated: reading row 5 of a two-row list gives 0, and setting row -1
    // returns false.
    EXPECT_EQ(list.GetRowValue(5), 0u);
    EXPECT_FALSE(list.SetRowColour(-1, Rgb()));
}

TEST_F(NewListCtrlTest, SelectionHelpersAndTheSelectionMessage) {
    CNewListCtrl3 list;
    Fill(list);
    std::vector<int> reported;
    // rowSelectionChanged carries the row that changed; the sequence below shows -1 for each row
    // that lost its selection.
    QObject::connect(&list, &CNewListCtrl2::rowSelectionChanged, [&](int row) { reported.push_back(row); });
    list.SelectOnly(1);
    // Selecting through the item itself, not a list helper, still reaches the signal and
    // SelectedRows.
    list.topLevelItem(2)->setSelected(true);
    EXPECT_EQ(list.SelectedRows(), (std::vector<int>{1, 2}));
    // GetNextSelected takes a cursor that starts at -1 and advances it. It returns each selected
    // row in order, then -1 once past the last.
    int position = -1;
    EXPECT_EQ(list.GetNextSelected(&position), 1);
    EXPECT_EQ(list.GetNextSelected(&position), 2);
    EXPECT_EQ(list.GetNextSelected(&position), -1);
    list.SelectOnly(0);
    // 1 selected, 2 selected, then 1 and 2 lost, 0 selected.
    EXPECT_EQ(reported, (std::vector<int>{1, 2, -1, -1, 0}));
}

TEST_F(NewListCtrlTest, KeyboardMovesSelectsOpensAndDeletes) {
    CNewListCtrl3 list;
    Fill(list);
    list.show();
    list.setFocus();
    list.SelectOnly(0);
    std::vector<int> opened;
    int deletes = 0;
    QObject::connect(&list, &CNewListCtrl2::rowOpened, [&](int row) { opened.push_back(row); });
    QObject::connect(&list, &CNewListCtrl2::deleteRequested, [&] { ++deletes; });
    // Down moves the single selection from row 0 to row 1.
    Press(&list, Qt::Key_Down);
    EXPECT_EQ(list.SelectedRows(), std::vector<int>{1});
    // Shift+End extends the selection from row 1 to the last row, 2.
    Press(&list, Qt::Key_End, Qt::ShiftModifier);
    EXPECT_EQ(list.SelectedRows(), (std::vector<int>{1, 2}));
    // Home collapses the selection back to row 0.
    Press(&list, Qt::Key_Home);
    EXPECT_EQ(list.SelectedRows(), std::vector<int>{0});
    // Return reports the selected row through rowOpened.
    Press(&list, Qt::Key_Return);
    EXPECT_EQ(opened, std::vector<int>{0});
    // Delete only signals deleteRequested and the rows stay; with nothing selected, no signal is
    // sent.
    Press(&list, Qt::Key_Delete);
    EXPECT_EQ(deletes, 1);
    list.clearSelection();
    Press(&list, Qt::Key_Delete);
    EXPECT_EQ(deletes, 1);  // nothing selected, nothing to delete
}

TEST_F(NewListCtrlTest, RightClickSelectsTheRowAndAsksForTheFramesMenu) {
    CNewListCtrl3 list;
    Fill(list);
    list.show();
    // Menu 154 is only passed through: contextMenuRequested is expected to carry the same id.
    list.SetContextMenu(154);
    list.SetPrepareMenu(true);
    list.SelectOnly(0);
    std::vector<int> menus;
    QObject::connect(&list, &CNewListCtrl2::contextMenuRequested, [&](int menu, QPoint) { menus.push_back(menu); });
    // visualItemRect is in viewport coordinates, so the event goes to the viewport and its global
    // position is mapped from there.
    const QPoint onRow2 = list.visualItemRect(list.topLevelItem(2)).center();
    QContextMenuEvent event(QContextMenuEvent::Mouse, onRow2, list.viewport()->mapToGlobal(onRow2));
    QApplication::sendEvent(list.viewport(), &event);
    // The right click on row 2 sends exactly one menu request and replaces the earlier selection
    // of row 0 with row 2.
    EXPECT_EQ(menus, std::vector<int>{154});
    EXPECT_EQ(list.SelectedRows(), std::vector<int>{2});
}

TEST_F(NewListCtrlTest, WidthsFromSamplesFitTheClientArea) {
    CNewListCtrl3 list;
    Fill(list);
    // Empty samples still yield the preferred widths 30 and 14 checked below.
    const std::vector<std::string> samples{"", ""};
    list.SetColumnWidths(1, &samples);
    EXPECT_EQ(list.PreferredWidths(), (std::vector<int>{30, 14}));
    const int client = list.viewport()->width();
    EXPECT_EQ(list.header()->sectionSize(0), 30);
    // Column 0 keeps its preferred width, and the last column takes the rest: 14 plus the client
    // width, minus both preferred widths (44) and 2 more pixels. A 296-pixel viewport would give
    // 14 + 296 - 44 - 2 = 264.
    EXPECT_EQ(list.header()->sectionSize(1), 14 + client - 44 - 2);
    // The fit follows the size of the list.
    list.resize(500, 200);
    EXPECT_EQ(list.header()->sectionSize(1), 14 + list.viewport()->width() - 44 - 2);
}

TEST_F(NewListCtrlTest, AutoSizeTakesTheWidestCell) {
    CNewListCtrl3 list;
    Fill(list);
    // AutoSizeColumns(-1) is expected to make column 1 at least 20 pixels wider than its widest
    // cell.
    list.AutoSizeColumns(-1);
    // Row 0 holds "Woche 10" and row 2 the bold "Woche 3"; CellTextWidth measures with the markup
    // applied.
    const int widest = std::max(list.CellTextWidth(0, 1), list.CellTextWidth(2, 1));
    EXPECT_GE(list.PreferredWidths()[1], widest + 20);
    // A bold cell measures wider than the same text plain.
    const int bold = list.CellTextWidth(2, 1);
    list.SetCellText(2, 1, "Woche 3");
    EXPECT_GT(bold, list.CellTextWidth(2, 1));
}

TEST_F(NewListCtrlTest, PlainTextOfEachMember) {
    CNewListCtrl3 markup;
    CBigListCtrl big;
    CNewJpgListCtrl picture;
    // The same marked-up, two-line text goes into each list kind through the base-class pointer.
    for (CNewListCtrl2* list : std::initializer_list<CNewListCtrl2*>{&markup, &big, &picture}) {
        list->SetColumnCount(1);
        list->InsertRow("<b><red>Zahnarzt\nzweite Zeile");
    }
    // CNewListCtrl3 drops the tags but keeps both lines; the big list and the picture list keep
    // only the first line.
    EXPECT_EQ(markup.GetCellText(0, 0), "Zahnarzt\nzweite Zeile");
    EXPECT_EQ(big.GetCellText(0, 0), "Zahnarzt");
    EXPECT_EQ(picture.GetCellText(0, 0), "Zahnarzt");
    EXPECT_EQ(big.RowHeight(), 36);
}

TEST_F(NewListCtrlTest, RenderedRowsShowTheirMarkup) {
    CNewListCtrl3 list;
    list.SetColumnCount(3);
    list.SetColumnTitles(2096);
    list.resize(400, 140);
    // One row per markup tag, so the snapshot shows each of them; the cells in columns 1 and 2
    // carry their own tags.
    list.InsertRow("<group>Arbeit");
    int row = list.InsertRow("<b>Mustermann");
    list.SetCellText(row, 1, "<red>überfällig");
    list.SetCellText(row, 2, "<proz>60");
    row = list.InsertRow("<tab>Zahnarzt <b>nicht</b> vergessen");
    list.SetCellText(row, 2, "<proz>-30");
    list.InsertRow("<line>");
    list.SetColumnWidths(0);
    list.SelectOnly(1);
    list.show();
    // grab paints the whole widget, frame and header included, so points inside a row are mapped
    // from viewport to list coordinates before reading the image.
    const Bitmap image(list.grab().toImage());
    testutil::SaveSnapshot(image, "list_markup_rows");
    // The group row's background is the group colour of the theme.
    const QRect group = list.visualItemRect(list.topLevelItem(0));
    // Three pixels in from the right end of the group row, at its vertical middle.
    const QPoint inGroup = list.viewport()->mapTo(&list, QPoint(group.right() - 3, group.center().y()));
    EXPECT_EQ(image.PixelAt(inGroup.x(), inGroup.y()), GetThemeColor(kThemeListHeaderFill));
}

TEST_F(NewListCtrlTest, DialogConversionMakesTheMarkupTables) {
    DialogTemplate dialogTemplate;
    dialogTemplate.id = 901;
    dialogTemplate.width = 120;
    dialogTemplate.height = 70;
    ControlTemplate list;
    list.id = 44;
    list.className = "listview";
    list.styles = {"report"};
    list.x = 7;
    list.y = 7;
    list.width = 100;
    list.height = 50;
    dialogTemplate.controls.push_back(list);
    // A fresh dialog per kind; SetListKind is set before Initialize, after which the control is
    // read.
    for (int kind : {0, 1}) {
        CNewDialog dialog(dialogTemplate);
        dialog.SetListKind(kind);
        dialog.Initialize();
        // The meta-object's class name carries the namespace, hence the "orvalo::" prefix.
        EXPECT_EQ(dialog.Control(44)->metaObject()->className(),
                  std::string(kind == 0 ? "orvalo::CNewListCtrl3" : "orvalo::CNewJpgListCtrl"));
    }
    CNewDialog plain(dialogTemplate);
    // With list conversion off, the listview stays the base CNewListCtrl2.
    plain.SetConvertLists(false);
    plain.Initialize();
    EXPECT_EQ(plain.Control(44)->metaObject()->className(), std::string("orvalo::CNewListCtrl2"));
}

}  // namespace
}  // namespace orvalo
