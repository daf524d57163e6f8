/*
 * Prints a table that may span several pages. FitColumns picks the font size and column widths,
 * CountRowLines turns each row into a line count at those widths, and BigListLayout walks the rows
 * twice: first only to count pages, then to draw with the total known, so each footer can show the
 * page out of the total. Cell lines carry style prefixes read by ReadStyledLine. The title, footer
 * and other blocks go through PrintTextBlock, which splits lines into tab cells with inline tags.
 * The layout holds references to the Geometry and the input, so both must outlive its Run calls.
 */
#include "core/output/big_list_print.h"

#include <algorithm>
#include <string_view>

#include "core/output/print_measure.h"
#include "core/util/markup_text.h"
#include "core/util/string_table.h"

namespace orvalo {
namespace {

constexpr PrintColor kHeaderBand = MakeRgb(192, 192, 192);
constexpr PrintColor kShadedRow = MakeRgb(224, 224, 224);
constexpr PrintColor kGrayText = MakeRgb(80, 80, 80);
constexpr PrintColor kRedText = MakeRgb(192, 0, 0);
constexpr int kPageNumberText = 1092;  // "Seite %d von %d"
constexpr int kWidestSize = 11;        // the fitting starts one point below
constexpr int kSmallestSize = 6;
constexpr int kTitleSize = 12;
constexpr int kFooterSize = 8;
constexpr int kFirstPageSize = 11;
constexpr int kEndSize = 10;  // the end text, and the title on a page of its own
// About the tenths of a millimetre in one point, used to turn a width in tenths into thousandths
// of an em.
constexpr double kTenthsPerPoint = 3.5273;

// Always returns at least one part and keeps empty parts: "a\n\nb" gives three parts, and an empty
// text gives one empty part, which callers count as a line.
std::vector<std::string_view> SplitAt(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find(separator, start);
        parts.push_back(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos) return parts;
        start = end + 1;
    }
}

bool TakePrefix(std::string_view& text, std::string_view tag) {
    if (!text.starts_with(tag)) return false;
    text.remove_prefix(tag.size());
    return true;
}

// One line of a cell: its style prefixes and the text they lead.
struct StyledLine {
    bool strikeout = false;
    bool gray = false;
    bool bold = false;
    bool red = false;
    std::string text;
};

// Prefixes are taken only in the fixed order strikeout, gray, b, red; a tag out of that order
// stays in the text. A struck-out line is never bold: "<strikeout><b>x" removes the <b> but leaves
// bold false.
StyledLine ReadStyledLine(std::string_view line) {
    StyledLine styled;
    styled.strikeout = TakePrefix(line, "<strikeout>");
    styled.gray = TakePrefix(line, "<gray>");
    styled.bold = TakePrefix(line, "<b>") && !styled.strikeout;
    styled.red = TakePrefix(line, "<red>");
    styled.text = UnescapeMarkup(line);
    return styled;
}

// Rows shorter than the column list read as empty cells; the static empty string gives a reference
// that outlives the call.
const std::string& CellOf(const std::vector<std::string>& row, std::size_t column) {
    static const std::string empty;
    return column < row.size() ? row[column] : empty;
}

// A width in tenths of a millimetre as SplitPrintLines counts it, in thousandths of an em.
int EmWidth(int tenths, int size) { return static_cast<int>(tenths * 1000 / (size * kTenthsPerPoint)); }

int WrappedLineCount(const StyledLine& line, int boxWidth, int size) {
    // At 10 points a box 300 tenths wide is 300000 / 35.273 = 8505 thousandths of an em. An empty
    // line still counts as one line.
    const auto lines = SplitPrintLines(line.text, EmWidth(boxWidth, size), true, line.bold);
    return std::max<int>(1, static_cast<int>(lines.size()));
}

struct Geometry {
    PrintRect page;
    int size = kWidestSize - 1;
    int digit = 0;  // width of "0" at the size
    // One width per column title, in PrintTextWidth's units; lineCounts holds one entry per row,
    // in lines of the fitted size.
    std::vector<int> widths;
    std::vector<int> lineCounts;  // per row
};

// Summed in long long, which also keeps the proportional scaling (width times room) in range.
long long Sum(const std::vector<int>& widths) {
    long long sum = 0;
    for (int width : widths) sum += width;
    return sum;
}

// Columns too wide for the page even at the smallest size give up the excess
// from the left, each keeping what its minimum-width text needs; what is
// still too much (all of it, without such texts) comes off every column in
// proportion, so that nothing is cut at the page's edge.
void ShrinkToPage(const BigListPrintInput& list, Geometry& g, long long excess, int padding) {
    // room is the total the page allows, taken before any column shrinks, so the proportional step
    // scales to it.
    const long long room = Sum(g.widths) - excess;
    for (std::size_t c = 0; c < g.widths.size() && c < list.minimumWidthTexts.size() && excess > 0; ++c) {
        // The least width adds the same padding and digit margins FitColumns adds, so a column
        // never gives up room below what its minimum-width text needs. Columns beyond
        // minimumWidthTexts give nothing in this step.
        const int least = PrintTextWidth(list.minimumWidthTexts[c], g.size, false) + padding + 2 * g.digit;
        const long long given = std::min<long long>(excess, std::max(0, g.widths[c] - least));
        g.widths[c] -= static_cast<int>(given);
        excess -= given;
    }
    if (excess <= 0) return;
    const long long sum = Sum(g.widths);
    // Example: widths 600 and 400 with a room of 800 become 480 and 320. Integer division can
    // leave the total slightly under room.
    for (int& width : g.widths) width = static_cast<int>(width * room / sum);
}

// The largest size from 10 points down at which the columns fit the page
// (6 points at least), then proportional widths if they still do not.
void FitColumns(const BigListPrintInput& list, Geometry& g) {
    const std::size_t columns = list.columnTitles.size();
    // The padding is measured once at 11 points and kept for every smaller size.
    const int padding = 2 * PrintTextWidth("0", kWidestSize, false);
    // Tries 10, 9 and so on down to 6 points; the loop ends by return at the first size that fits,
    // or at 6 points.
    for (int size = kWidestSize - 1;; --size) {
        g.size = size;
        g.digit = PrintTextWidth("0", size, false);
        g.widths.assign(columns, 0);
        long long sum = 0;
        for (std::size_t c = 0; c < columns; ++c) {
            // A column is as wide as its bold title or its widest styled line, whichever is
            // larger, plus padding, plus two digits.
            int widest = PrintTextWidth(list.columnTitles[c], size, true) + padding;
            for (const auto& row : list.rows)
                for (std::string_view line : SplitAt(CellOf(row, c), '\n')) {
                    const StyledLine styled = ReadStyledLine(line);
                    widest = std::max(widest, PrintTextWidth(styled.text, size, styled.bold) + padding);
                }
            g.widths[c] = widest + 2 * g.digit;
            sum += g.widths[c];
        }
        // The page keeps one digit of slack on the right.
        const long long room = g.page.Width() - g.digit;
        if (sum <= room || size == kSmallestSize) {
            if (sum > room) ShrinkToPage(list, g, sum - room, padding);
            return;
        }
    }
}

// Each row as high as its tallest cell's wrapped lines plus one, two lines at least.
void CountRowLines(const BigListPrintInput& list, Geometry& g) {
    g.lineCounts.clear();
    for (const auto& row : list.rows) {
        // Starting at 2 and at 1 gives each row one line beyond its tallest cell. A one-line cell
        // makes a two-line row, and a cell of two lines that each wrap to 2 makes 1 + 2 + 2 = 5.
        int count = 2;
        for (std::size_t c = 0; c < g.widths.size(); ++c) {
            int lines = 1;
            for (std::string_view line : SplitAt(CellOf(row, c), '\n'))
                lines += WrappedLineCount(ReadStyledLine(line), g.widths[c] - g.digit, g.size);
            count = std::max(count, lines);
        }
        g.lineCounts.push_back(count);
    }
}

class BigListLayout {
public:
    // footerTop_ is the page bottom less the footer's measured height; rows and blocks stop above
    // it.
    BigListLayout(CPrintDoc& document, const BigListPrintInput& list, const Geometry& g)
        : document_(document), list_(list), g_(g), lineHeight_(PrintLineHeight(g.size)),
          headerHeight_(lineHeight_ * 3 / 2),
          footerTop_(g.page.bottom - PrintTextBlock(document, list.footer, kFooterSize, g.page, true, 0, 0)) {}

    // Lays the list out; with draw false only counts the pages.
    int Run(bool draw, int pageCount) {
        // Both passes make the same page breaks because measuring and drawing return the same
        // heights. pageCount_ is 0 in the counting pass and the real total in the drawing pass,
        // for the footer's page cells.
        draw_ = draw;
        pageCount_ = pageCount;
        page_ = 1;
        StartPage(kTitleSize);
        AddBlock(list_.firstPageText, kFirstPageSize);
        AddColumnTitles();
        int rowOnPage = 0;
        for (std::size_t r = 0; r < list_.rows.size(); ++r) {
            // The row's height is its line count from CountRowLines times the line height.
            const int height = lineHeight_ * g_.lineCounts[r];
            // A row taller than a page still goes on a page of its own.
            if (rowOnPage > 0 && y_ + height > footerTop_) {
                NextPage(kTitleSize);
                AddColumnTitles();
                // Each new page repeats the title and column titles and restarts the shading, so
                // the first row on every page is unshaded.
                rowOnPage = 0;
            }
            if (draw_) DrawRow(list_.rows[r], height, rowOnPage % 2 == 1);
            y_ += height;
            ++rowOnPage;
        }
        const int endHeight = PrintTextBlock(document_, list_.endText, kEndSize, g_.page, true, 0, 0);
        // The end text moves to a new page only when it does not fit below the last row; that
        // page's title uses the end-text size instead of 12 points.
        if (endHeight > footerTop_ - y_) NextPage(kEndSize);
        AddBlock(list_.endText, kEndSize);
        return page_;
    }

private:
    // The title block at the top and the footer block at the bottom.
    void StartPage(int titleSize) {
        // y starts at the page top each time. The footer is drawn only in the drawing pass, in its
        // fixed box above the page bottom.
        y_ = g_.page.top;
        AddBlock(list_.title, titleSize);
        if (draw_)
            PrintTextBlock(document_, list_.footer, kFooterSize, {g_.page.left, footerTop_, g_.page.right, g_.page.bottom},
                           false, page_, pageCount_);
    }

    void NextPage(int titleSize) {
        // The break is added only when drawing, while page_ counts up in both passes.
        if (draw_) document_.AddPrintPageBreak();
        ++page_;
        StartPage(titleSize);
    }

    void AddBlock(const std::string& text, int size) {
        const PrintRect box{g_.page.left, y_, g_.page.right, footerTop_};
        // In the counting pass the block is only measured; its height depends on its line count,
        // not on the box.
        y_ += PrintTextBlock(document_, text, size, box, !draw_, page_, pageCount_);
    }

    void AddColumnTitles() {
        if (draw_) {
            // The grey band is two units taller than the title row. y then advances by two header
            // heights, which leaves a gap below the band.
            document_.AddPrintFill(g_.page.left, y_, g_.page.right, y_ + headerHeight_ + 2, kHeaderBand);
            int x = g_.page.left;
            for (std::size_t c = 0; c < g_.widths.size(); ++c) {
                document_.AddPrintText(list_.columnTitles[c], {x, y_, x + g_.widths[c], y_ + headerHeight_},
                                       kTextCenter | kTextVCenter | kTextSingleLine | kTextNoPrefix, g_.size, true);
                x += g_.widths[c];
            }
        }
        y_ += 2 * headerHeight_;
    }

    void DrawRow(const std::vector<std::string>& row, int height, bool shaded) {
        if (shaded) document_.AddPrintFill(g_.page.left, y_, g_.page.right, y_ + height, kShadedRow);
        int x = g_.page.left;
        for (std::size_t c = 0; c < g_.widths.size(); ++c) {
            // Text keeps half a digit of inset on each side of the cell.
            const int left = x + g_.digit / 2;
            const int right = x + g_.widths[c] - g_.digit / 2;
            // Text starts half a line below the row top, so the extra line CountRowLines added is
            // split above and below.
            int top = y_ + lineHeight_ / 2;
            for (std::string_view line : SplitAt(CellOf(row, c), '\n')) {
                const StyledLine styled = ReadStyledLine(line);
                const int lines = WrappedLineCount(styled, right - left, g_.size);
                // Red wins over gray. The colour is set for each line and reset to black after the
                // row.
                document_.SetPrintTextColor(styled.red ? kRedText : styled.gray ? kGrayText : kPrintBlack);
                document_.AddPrintText(styled.text, {left, top, right, top + lines * lineHeight_},
                                       kTextWordBreak | kTextNoPrefix, g_.size, styled.bold);
                if (styled.strikeout)
                    for (int i = 0; i < lines; ++i) {
                        // The strike line runs through the middle of each wrapped line, across the
                        // whole cell width rather than only the text.
                        const int middle = top + i * lineHeight_ + lineHeight_ / 2;
                        document_.AddPrintLine(x, middle, x + g_.widths[c], middle);
                    }
                top += lines * lineHeight_;
            }
            x += g_.widths[c];
        }
        document_.SetPrintTextColor(kPrintBlack);
    }

    CPrintDoc& document_;
    const BigListPrintInput& list_;
    const Geometry& g_;
    const int lineHeight_;
    const int headerHeight_;
    const int footerTop_;
    bool draw_ = false;
    int page_ = 1;
    int pageCount_ = 0;
    int y_ = 0;
};

struct BlockCell {
    std::string text;
    int size = 10;
    bool bold = false;
    bool gray = false;
    bool line = false;
    bool page = false;
    bool grayBackground = false;
    bool bottom = false;
    bool right = false;
};

// Every occurrence of each tag is removed wherever it stands. Sizes come from the base and do not
// stack, so two <big> tags still add only 2. <small> is checked after <big>, so a cell with both
// is 2 points smaller.
BlockCell ReadBlockCell(std::string_view cell, int size) {
    BlockCell read;
    read.size = size;
    static constexpr std::string_view kTags[] = {"<big>",  "<small>",  "<b>",      "<gray>",  "<line>",
                                                 "<page>", "<bggray>", "<bottom>", "<right>", "<strikeout>"};
    std::string text(cell);
    for (std::size_t t = 0; t < std::size(kTags); ++t) {
        for (std::size_t at = text.find(kTags[t]); at != std::string::npos; at = text.find(kTags[t])) {
            text.erase(at, kTags[t].size());
            switch (t) {
                case 0: read.size = size + 2; break;
                case 1: read.size = size - 2; break;
                case 2: read.bold = true; break;
                case 3: read.gray = true; break;
                case 4: read.line = true; break;
                case 5: read.page = true; break;
                case 6: read.grayBackground = true; break;
                case 7: read.bottom = true; break;
                case 8: read.right = true; break;
                default: break;
            }
        }
    }
    read.text = text;
    return read;
}

}  // namespace

int PrintTextBlock(CPrintDoc& document, const std::string& text, int size, const PrintRect& box, bool measureOnly,
                   int page, int pageCount) {
    // An empty text adds nothing and has no height.
    if (text.empty()) return 0;
    PrintRect measured{};
    // One pitch, the height of "A" plus two, per text line. Measuring and drawing return the same
    // height.
    const int pitch = MeasurePrintText("A", measured, size, false) + 2;
    const std::vector<std::string_view> lines = SplitAt(text, '\n');
    // Measuring needs no cells, since the height depends only on the line count.
    if (measureOnly) return static_cast<int>(lines.size()) * pitch;

    std::size_t columns = 1;
    // The column count is the largest number of tab cells on any line, and every line divides the
    // box into that many equal columns.
    for (std::string_view line : lines) columns = std::max(columns, SplitAt(line, '\t').size());
    const int columnWidth = box.Width() / static_cast<int>(columns);
    int top = box.top;
    for (std::string_view line : lines) {
        const std::vector<std::string_view> cells = SplitAt(line, '\t');
        for (std::size_t c = 0; c < cells.size(); ++c) {
            if (cells[c].empty()) continue;
            // Empty cells to the right give the cell their room.
            std::size_t last = c;
            while (last + 1 < columns && (last + 1 >= cells.size() || cells[last + 1].empty())) ++last;
            // The cell reaches to the right past its empty neighbours. Example: with lines
            // "a\tb\tc" and "x" the box has three columns, and "x" spans all three.
            const PrintRect cellBox{box.left + static_cast<int>(c) * columnWidth, top,
                                    box.left + static_cast<int>(last + 1) * columnWidth, top + pitch};
            const BlockCell cell = ReadBlockCell(cells[c], size);
            if (cell.grayBackground)
                document.AddPrintFill(cellBox.left, cellBox.top, cellBox.right, cellBox.bottom, kHeaderBand);
            if (cell.line) {
                document.AddPrintLine(cellBox.left, top + pitch / 3, cellBox.right, top + pitch / 3);
                // A <line> cell draws a rule a third of the way down and shows no text; a grey
                // background is still filled first.
                continue;
            }
            // A <page> cell shows only the page-of-total text, in place of the cell's own text.
            const std::string shown = cell.page ? FormatText(kPageNumberText, page, pageCount) : cell.text;
            PrintRect textBox = cellBox;
            int flags = kTextSingleLine | kTextNoPrefix | (cell.right ? kTextRight : 0);
            // A <bottom> cell puts its single line at the cell's bottom, never above the cell's
            // top; other cells are centred vertically.
            if (cell.bottom) textBox.top = std::max(cellBox.top, cellBox.bottom - PrintLineHeight(cell.size));
            else flags |= kTextVCenter;
            document.SetPrintTextColor(cell.gray ? kGrayText : kPrintBlack);
            document.AddPrintText(shown, textBox, flags, cell.size, cell.bold);
        }
        top += pitch;
    }
    document.SetPrintTextColor(kPrintBlack);
    return static_cast<int>(lines.size()) * pitch;
}

bool PrintBigList(CPrintDoc& document, const BigListPrintInput& list, const PrintMargins& margins) {
    // Without rows or column titles nothing is added and false is returned.
    if (list.rows.empty() || list.columnTitles.empty()) return false;
    Geometry g;
    // Margins are in millimetres, turned into tenths by multiplying by ten, and taken from the A4
    // page rectangle.
    g.page = {margins.left * 10, margins.top * 10, CPrintDoc::kPageRect.right - margins.right * 10,
              CPrintDoc::kPageRect.bottom - margins.bottom * 10};
    FitColumns(list, g);
    CountRowLines(list, g);
    BigListLayout layout(document, list, g);
    // The first pass only counts pages; the second draws with that total.
    const int pages = layout.Run(false, 0);
    layout.Run(true, pages);
    return true;
}

}  // namespace orvalo
