/*
 * Lays a table out on pages, measured in tenths of a millimetre. Fit picks the largest text size
 * at which the column widths fit between the margins. MeasureRows and ChooseRowHeight then set the
 * line and row heights. CountPages runs the same page-break rule as PrintList, so that every page
 * head can show the total. PrintList writes a head on each page and draws each row as a group
 * heading, a separator line or a row of cells. All steps share one Geometry, which must be filled
 * in this order.
 */
#include "core/output/list_print.h"

#include <algorithm>
#include <cstdlib>
#include <numeric>

#include "core/output/print_measure.h"
#include "core/util/list_cell_markup.h"
#include "core/util/markup_text.h"
#include "core/util/string_table.h"

namespace orvalo {
namespace {

constexpr int kTitleSize = 14;
constexpr int kLargestSize = 12;
constexpr int kSmallestSize = 6;
constexpr int kPageOfText = 29043;
constexpr PrintColor kBandColour = MakeRgb(230, 230, 230);

// The page area, text size and measured widths and heights shared by every step. The size starts
// at 12 points, and only Fit lowers it.
struct Geometry {
    PrintRect page;
    int size = kLargestSize;
    // The width of "0" at the current size, used as cell padding on each side and as the indent
    // step.
    int digit = 0;
    std::vector<int> widths;
    int rowHeight = 0;
    int separatorHeight = 0;
    int lineHeight = 0;
    int titleHeight = 0;
};

bool StartsWith(const std::string& text, std::string_view prefix) { return text.rfind(prefix, 0) == 0; }

// Each column is as wide as its bold title or its widest cell at this size, plus one digit of
// padding on each side. Group rows are skipped because they print across the whole page. A
// percentage cell is measured as ten X's, because it prints a bar instead of text.
std::vector<int> ColumnWidths(const ListPrintTable& table, int size, int digit) {
    std::vector<int> widths;
    for (std::size_t column = 0; column < table.columns.size(); ++column) {
        int width = PrintTextWidthWide(table.columns[column].title, size, true);
        for (const auto& row : table.rows) {
            if (row.empty() || RowKindOf(row[0]) == ListRowKind::Group || column >= row.size()) continue;
            const std::string& cell = row[column];
            const std::string plain = StartsWith(std::string(ParseCellPrefixes(cell).text), "<proz>")
                                          ? "XXXXXXXXXX"
                                          : MarkupCellPlainText(cell);
            width = std::max(width, PrintTextWidthWide(plain, size, true));
        }
        widths.push_back(width + 2 * digit);
    }
    return widths;
}

int Sum(const std::vector<int>& widths) { return std::accumulate(widths.begin(), widths.end(), 0); }

// Starting at 12 points, each pass lowers the size by one point until the columns plus one digit
// fit the width, or until 6 points is reached. If they still do not fit, the stretch column gives
// up the excess. When the excess is at least as large as that column, the column falls back to its
// title's width instead. Any overflow that remains is removed by scaling every column by room/sum.
Geometry Fit(const ListPrintTable& table, const PrintMargins& margins) {
    Geometry g;
    const int width = table.landscape ? 2970 : 2100;
    const int height = table.landscape ? 2100 : 2970;
    // Margins are in millimetres and the page in tenths of a millimetre, so a 20 mm left margin
    // starts the area at 200 of 2100.
    g.page = {margins.left * 10, margins.top * 10, width - margins.right * 10, height - margins.bottom * 10};
    for (;; --g.size) {
        g.digit = PrintTextWidthWide("0", g.size, false);
        g.widths = ColumnWidths(table, g.size, g.digit);
        if (Sum(g.widths) <= g.page.Width() - g.digit || g.size <= kSmallestSize) break;
    }
    const int room = g.page.Width() - g.digit;
    const int stretch = table.stretchColumn;
    if (Sum(g.widths) > room && stretch >= 0 && stretch < static_cast<int>(g.widths.size())) {
        const int excess = Sum(g.widths) - room;
        int& column = g.widths[static_cast<std::size_t>(stretch)];
        column = excess < column ? column - excess
                                 : PrintTextWidthWide(table.columns[static_cast<std::size_t>(stretch)].title, g.size, false);
    }
    if (const int sum = Sum(g.widths); sum > room)
        for (int& column : g.widths) column = static_cast<int>(static_cast<long long>(column) * room / sum);
    return g;
}

void MeasureRows(const std::string& title, Geometry& g) {
    PrintRect measured{};
    const int line = MeasurePrintText("0", measured, g.size, false);
    g.lineHeight = line;
    // Rows are one and a half lines high and separators an eighth of a line, so a 40-unit line
    // gives 60-unit rows and 5-unit separators.
    g.separatorHeight = line / 8;
    g.rowHeight = line * 3 / 2;
    // measured is only scratch space; the height that MeasurePrintText returns is the value kept.
    g.titleHeight = MeasurePrintText(title, measured, kTitleSize, true);
}

bool IsSeparator(const std::vector<std::string>& row) {
    return !row.empty() && RowKindOf(row[0]) == ListRowKind::Separator;
}

// Rows a little lower than normal when that saves a page: the estimate keeps
// a second title's and three compact rows' room free on every page, and the
// rows are then stretched again to fill the pages they need, never beyond
// the normal height.
void ChooseRowHeight(const ListPrintTable& table, Geometry& g) {
    const int normal = g.rowHeight;
    const int compact = g.lineHeight * 5 / 4;
    const int height = g.page.Height();
    // The room for rows on a normal page is the page height less the head (the title plus the
    // three row heights that RowsTop reserves) and one separator.
    const long long normalSpace = height - (3 * normal + g.separatorHeight + g.titleHeight);
    const long long compactSpace =
        height - (3 * compact + 3 * normal + g.separatorHeight + 2 * g.titleHeight);
    long long normalSum = 0;
    long long compactSum = 0;
    long long rows = 0;  // not counting separators
    for (const auto& row : table.rows) {
        if (IsSeparator(row)) {
            normalSum += g.separatorHeight;
            compactSum += g.separatorHeight;
        } else {
            normalSum += normal;
            compactSum += compact;
            ++rows;
        }
    }
    // Pages are estimated as sum / space, rounded down, plus one, so 5000 units in a 2400-unit
    // space gives 3. A page with no room at all counts as one page.
    const auto estimate = [](long long sum, long long space) { return space < 1 ? 1 : sum / space + 1; };
    const long long compactPages = estimate(compactSum, compactSpace);
    // Compact rows are used only when they need fewer pages than normal rows.
    if (compactPages >= estimate(normalSum, normalSpace)) return;
    // The unused compact space on those pages is spread over the rows plus three, a divisor that
    // is never zero. Example: a 40-unit line gives compact rows of 50. With a space of 2400 on 2
    // pages, a sum of 4000 and 77 rows, the height is 50 + 800 / 80 = 60, the normal height, which
    // is also the cap.
    const long long stretched = compact + (compactSpace * compactPages - compactSum) / (rows + 3);
    g.rowHeight = static_cast<int>(std::min<long long>(stretched, g.lineHeight * 3 / 2));
}

int RowHeightOf(const std::vector<std::string>& row, const Geometry& g) {
    return IsSeparator(row) ? g.separatorHeight : g.rowHeight;
}

// The top of the rows on a page, below its title and column titles.
int RowsTop(const Geometry& g) { return g.page.top + g.titleHeight + 3 * g.rowHeight; }

// Applies the same break rule as PrintList without drawing anything, so the two loops must stay
// alike for the "of N" count to match. A row that would reach the page bottom starts a new page,
// unless it would be the first row on that page.
int CountPages(const ListPrintTable& table, const Geometry& g) {
    int pages = 1;
    int y = RowsTop(g);
    for (const auto& row : table.rows) {
        const int height = RowHeightOf(row, g);
        if (y + height >= g.page.bottom && y > RowsTop(g)) {
            ++pages;
            y = RowsTop(g);
        }
        y += height;
    }
    return pages;
}

// Draws the title, the page number on the title's last line, and the grey band with the bold
// column titles. Returns the y at which the rows start.
int PageHead(CPrintDoc& document, const ListPrintTable& table, const Geometry& g, const std::string& title, int page,
             int pages) {
    int y = g.page.top;
    document.SetPrintTextColor(kPrintBlack);
    document.AddPrintText(title, {g.page.left, y, g.page.right, y + g.titleHeight}, kTextSingleLine | kTextNoPrefix,
                          kTitleSize, true);
    y += g.titleHeight;
    // At the right, on the title's last line.
    document.AddPrintText(FormatText(kPageOfText, page, pages), {g.page.left, y - 2 - g.lineHeight, g.page.right, y - 2},
                          kTextRight | kTextVCenter | kTextSingleLine | kTextNoPrefix, g.size);
    y += g.rowHeight;
    // The band spans the full page width and is two units deeper than a row, behind the column
    // titles.
    document.AddPrintFill(g.page.left, y, g.page.right, y + g.rowHeight + 2, kBandColour);
    int x = g.page.left;
    for (std::size_t column = 0; column < table.columns.size(); ++column) {
        const int right = x + g.widths[column];
        document.AddPrintText(table.columns[column].title, {x + g.digit, y, right - g.digit, y + g.rowHeight},
                              table.columns[column].align | kTextSingleLine | kTextVCenter | kTextNoPrefix, g.size, true);
        x = right;
    }
    // The title plus one row, the band row and one more row, which equals RowsTop(g); the break
    // tests rely on these two values agreeing.
    return y + 2 * g.rowHeight;
}

// Colour markup takes effect only when the table prints in colour; otherwise every cell is black.
// Grey applies only when no green or red prefix is set.
PrintColor CellColour(CellColour colour, bool grey, bool printColour) {
    if (!printColour) return kPrintBlack;
    if (colour == CellColour::Green) return MakeRgb(0, 120, 0);
    if (colour == CellColour::Red) return MakeRgb(120, 0, 0);
    return grey ? MakeRgb(80, 80, 80) : kPrintBlack;
}

// The bar's width is the percentage of the box width, at least 5 units and at most 2 less than the
// box, so 40 % of a 300-unit box is 120. Negative values draw red at their absolute size and the
// others green. The bar is inset by a sixth of the box height at the top and bottom.
void PrintBar(CPrintDoc& document, const PrintRect& box, int percent) {
    const int width = std::min(std::max(box.Width() * std::abs(percent) / 100, 5), box.Width() - 2);
    const int inset = box.Height() / 6;
    document.AddPrintFill(box.left, box.top + inset, box.left + width, box.bottom - inset,
                          percent >= 0 ? MakeRgb(50, 224, 100) : MakeRgb(224, 80, 80));
}

// Walks the columns left to right with x. A row with fewer cells than there are columns prints the
// missing cells empty. An indented cell starts three digits further right.
void PrintNormalRow(CPrintDoc& document, const ListPrintTable& table, const Geometry& g,
                    const std::vector<std::string>& row, int y) {
    int x = g.page.left;
    for (std::size_t column = 0; column < table.columns.size(); ++column) {
        const int right = x + g.widths[column];
        const std::string& cell = column < row.size() ? row[column] : std::string();
        CellPrefixes prefixes = ParseCellPrefixes(cell);
        // "<gray>" is recognised only on cells without their own colour prefix. It is stripped
        // before the cell's text or bar is handled.
        const bool grey = prefixes.colour == CellColour::Row && prefixes.text.substr(0, 6) == "<gray>";
        if (grey) prefixes.text.remove_prefix(6);
        PrintRect box{x + g.digit + (prefixes.indent ? 3 * g.digit : 0), y, right - g.digit, y + g.rowHeight};
        if (prefixes.text.substr(0, 6) == "<proz>") {
            PrintBar(document, box, CellNumber(prefixes.text.substr(6)));
        } else {
            document.SetPrintTextColor(CellColour(prefixes.colour, grey, table.colour));
            document.AddPrintText(UnescapeMarkup(prefixes.text), box,
                                  table.columns[column].align | kTextSingleLine | kTextVCenter | kTextNoPrefix, g.size,
                                  prefixes.bold);
        }
        x = right;
    }
    document.SetPrintTextColor(kPrintBlack);
}

}  // namespace

bool PrintList(CPrintDoc& document, const ListPrintTable& table, const std::string& title,
               const PrintMargins& margins) {
    // A table without rows or without columns adds nothing to the document.
    if (table.rows.empty() || table.columns.empty()) return false;
    Geometry g = Fit(table, margins);
    MeasureRows(title, g);
    // ChooseRowHeight needs the line and title heights that MeasureRows sets, and CountPages needs
    // the final row height.
    ChooseRowHeight(table, g);
    // Counted on the laid-out rows, so that the last page says "Seite N von N".
    const int pages = CountPages(table, g);
    // The band colour is used for the separator lines drawn below.
    document.SetPrintLineColor(kBandColour);
    int page = 1;
    int y = PageHead(document, table, g, title, page, pages);
    for (const auto& row : table.rows) {
        const int height = RowHeightOf(row, g);
        // The y > RowsTop(g) test keeps at least one row on each page, even a row taller than the
        // space left.
        if (y + height >= g.page.bottom && y > RowsTop(g)) {
            document.AddPrintPageBreak();
            y = PageHead(document, table, g, title, ++page, pages);
        }
        // An empty row counts as a normal row and prints as empty cells.
        const ListRowKind kind = row.empty() ? ListRowKind::Normal : RowKindOf(row[0]);
        if (kind == ListRowKind::Group || kind == ListRowKind::SubGroup) {
            const bool group = kind == ListRowKind::Group;
            // Only group rows get the filled background and bold text in the table's group
            // colours. Subgroup rows print in plain black across the full width.
            if (group) document.AddPrintFill(g.page.left, y, g.page.right, y + g.rowHeight, table.groupBack);
            document.SetPrintTextColor(group ? table.groupText : kPrintBlack);
            document.AddPrintText(MarkupCellPlainText(row[0]), {g.page.left + g.digit, y, g.page.right, y + g.rowHeight},
                                  kTextSingleLine | kTextVCenter | kTextNoPrefix, g.size, group);
            document.SetPrintTextColor(kPrintBlack);
        } else if (kind == ListRowKind::Separator) {
            // The line runs through the middle of the separator's height.
            document.AddPrintLine(g.page.left, y + g.separatorHeight / 2, g.page.right, y + g.separatorHeight / 2);
        } else {
            PrintNormalRow(document, table, g, row, y);
        }
        y += height;
    }
    return true;
}

}  // namespace orvalo
