/*
 * Measures text in page units with integer arithmetic over the Helvetica width table, whose
 * entries are thousandths of an em per character. The width functions scale a table sum by the
 * point size. FitPrintLine searches for the longest start that fits with an ellipsis.
 * MeasurePrintText handles lines split at line feeds. SplitPrintLines word-wraps in raw table
 * units rather than page units.
 */
#include "core/output/print_measure.h"

#include <algorithm>

#include "core/output/helvetica_widths.h"
#include "core/util/cp1252.h"

namespace orvalo {

namespace {

// The factors are exact decimals, so the products are computed in integers:
// no floating-point rounding can move a result across a whole unit.
int ScaledWidth(std::string_view text, int size, bool bold, long long numerator, long long denominator) {
    // Multiplies before dividing so only the final division truncates: a table sum of 1000 at 10
    // points gives 1000 x 10 x 3528 / 1000000 = 35.
    return static_cast<int>(HelveticaTextWidth(text, bold) * size * numerator / denominator);
}

}  // namespace

int PrintTextWidth(std::string_view text, int size, bool bold) {
    return ScaledWidth(text, size, bold, 3528, 1000000);  // x 35.28 / 10000
}

int PrintTextWidthWide(std::string_view text, int size, bool bold) {
    return ScaledWidth(text, size, bold, 354, 100000);  // x 35.4 / 10000
}

std::string FitPrintLine(std::string_view text, int width, int size, bool bold) {
    if (PrintTextWidth(text, size, bold) <= width) return std::string(text);
    // The ends of the characters, then the longest start that fits (widths only grow).
    std::vector<std::size_t> cuts{0};
    // cuts holds byte offsets at character boundaries, so a cut never splits a UTF-8 sequence.
    for (std::size_t pos = 0; pos < text.size();) {
        DecodeUtf8(text, pos);
        cuts.push_back(pos);
    }
    std::size_t low = 0;
    std::size_t high = cuts.size() - 1;
    while (low < high) {
        // Rounds mid up so low always advances; low stays a fitting cut, and cut 0 yields "..."
        // alone even if that is too wide.
        const std::size_t mid = (low + high + 1) / 2;
        if (PrintTextWidth(std::string(text.substr(0, cuts[mid])) + "...", size, bold) <= width) low = mid;
        else high = mid - 1;
    }
    return std::string(text.substr(0, cuts[low])) + "...";
}

int PrintLineHeight(int size) {
    // size x 200 / 1000 is integer division, so the extra fifth vanishes below 5 points; 10 points
    // gives 12 x 35278 / 10000 = 42.
    return static_cast<int>(static_cast<long long>(size + size * 200 / 1000) * 35278 / 10000);
}

int MeasurePrintText(std::string_view text, PrintRect& rect, int size, bool bold) {
    long long widest = 0;
    int lines = 0;
    std::size_t start = 0;
    while (true) {
        // Counts a line even for empty text and after a trailing line feed: "a\n" is two lines.
        const std::size_t end = std::min(text.find('\n', start), text.size());
        std::string line(text.substr(start, end - start));
        std::erase(line, '\r');
        widest = std::max(widest, HelveticaTextWidth(line, bold));
        ++lines;
        if (end == text.size()) break;
        start = end + 1;
    }
    // widest / 1000 x size x 3.5278
    rect.right = rect.left + static_cast<int>(widest * size * 35278 / 10000000);
    return lines * PrintLineHeight(size);
}

std::vector<std::string> SplitPrintLines(std::string_view text, int width, bool wrap, bool bold) {
    std::vector<std::string> lines;
    std::string line;
    std::string word;
    long long lineWidth = 0;
    long long wordWidth = 0;
    const long long blank = HelveticaByteWidth(' ', bold);
    // The usable width leaves out two blank widths.
    const long long available = width - 2 * blank;
    const auto placeWord = [&] {
        // A word that would reach the usable width starts a new line; a word wider than the whole
        // line stays unbroken on its own line.
        if (wrap && wordWidth + lineWidth >= available) {
            if (!line.empty()) lines.push_back(line);
            line = word;
            lineWidth = wordWidth;
        } else {
            line += word;
            lineWidth += wordWidth;
        }
        word.clear();
        wordWidth = 0;
    };
    const auto appendToWord = [&](char32_t c) {
        AppendUtf8(word, c);
        wordWidth += HelveticaCharWidth(c, bold);
    };
    for (std::size_t pos = 0; pos < text.size();) {
        const char32_t c = DecodeUtf8(text, pos);
        if (c == U'\r') continue;
        if (c == U' ' || c == U'-' || c == U',' || c == U'+') {  // a line may break after these
            appendToWord(c);
            placeWord();
        } else if (c == U'\n') {
            // A line feed ends the line even without wrap; when word and line together are too
            // wide, they are emitted as two lines.
            if (available < wordWidth + blank + lineWidth) {
                if (!line.empty()) lines.push_back(line);
                lines.push_back(word);
            } else {
                lines.push_back(line + word);
            }
            line.clear();
            lineWidth = 0;
            word.clear();
            wordWidth = 0;
        } else {
            appendToWord(c);
        }
    }
    // Places the last word; empty text therefore returns no lines.
    placeWord();
    if (!line.empty()) lines.push_back(line);
    return lines;
}

}  // namespace orvalo
