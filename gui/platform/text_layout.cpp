/*
 * Turns a text into placed lines. It splits the text into paragraphs at line feeds, or flattens it
 * for single-line text, and processes "&" prefixes. It wraps each paragraph greedily at blanks
 * when word breaking is asked, and shortens overlong lines with an ellipsis. Then it gives each
 * line an x from the horizontal flags and a y from the line height. Every width comes from the
 * caller's width function, so the layout holds no font state of its own; cuts and counts follow
 * UTF-8 lead bytes.
 */
#include "gui/platform/text_layout.h"

#include <algorithm>

namespace orvalo {
namespace {

// UTF-8 continuation bytes have the bit pattern 10xxxxxx; every other byte starts a code point.
bool IsContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

struct Paragraph {
    std::string text;
    // Byte offset in text of the underlined character, -1 when the paragraph has none.
    int mnemonic = -1;
};

// "&&" stands for "&"; "&x" shows x underlined; a lone "&" at the end vanishes.
Paragraph ProcessPrefixes(std::string_view text) {
    Paragraph out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '&') {
            out.text += text[i];
            continue;
        }
        // A trailing "&" has nothing to mark, so the loop ends without adding it.
        if (i + 1 >= text.size()) break;
        if (text[i + 1] == '&') {
            out.text += '&';
        } else {
            // With several "&x" prefixes the last one wins; "Save &As" gives "Save As" with
            // mnemonic 5.
            out.mnemonic = static_cast<int>(out.text.size());
            out.text += text[i + 1];
        }
        // Skips the character after "&", which was handled above.
        ++i;
    }
    return out;
}

// i runs one past the end so the last part is emitted too, and one "\r" before each "\n" is
// stripped so "\r\n" endings work. A trailing line feed yields an empty last part: "a\n" gives "a"
// and "".
std::vector<std::string_view> SplitParagraphs(std::string_view text) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= text.size(); ++i) {
        if (i < text.size() && text[i] != '\n') continue;
        std::string_view part = text.substr(start, i - start);
        if (!part.empty() && part.back() == '\r') part.remove_suffix(1);
        parts.push_back(part);
        start = i + 1;
    }
    return parts;
}

// Each line-break character becomes one blank, so "a\r\nb" becomes "a  b" on one line.
std::string Flattened(std::string_view text) {
    std::string flat(text);
    for (char& c : flat)
        if (c == '\n' || c == '\r') c = ' ';
    return flat;
}

// Greedy breaking at blanks; blanks at the end of a line are dropped. Widths
// are summed piece by piece, so a long paragraph costs linear time.
std::vector<std::string> WrapParagraph(const std::string& text, int maxWidth, const TextWidthFn& width) {
    // A word starts a new line only when the current line is not empty, so a word wider than
    // maxWidth still sits alone on its line. With one unit per byte and maxWidth 7, "ab cd ef"
    // gives "ab cd" (width 6 with its blank, plus 2 exceeds 7) and "ef".
    std::vector<std::string> lines;
    std::string line;
    int lineWidth = 0;
    std::size_t pos = 0;
    auto trimmed = [](std::string s) {
        s.erase(s.find_last_not_of(' ') + 1);  // npos + 1 == 0 clears a blank-only line
        return s;
    };
    while (pos < text.size()) {
        std::size_t wordEnd = text.find(' ', pos);
        if (wordEnd == std::string::npos) wordEnd = text.size();
        std::size_t blankEnd = text.find_first_not_of(' ', wordEnd);
        if (blankEnd == std::string::npos) blankEnd = text.size();
        const std::string word = text.substr(pos, wordEnd - pos);
        const std::string blanks = text.substr(wordEnd, blankEnd - wordEnd);
        // Leading blanks give an empty word, which is never measured.
        const int wordWidth = word.empty() ? 0 : width(word);
        if (!line.empty() && lineWidth + wordWidth > maxWidth) {
            lines.push_back(trimmed(line));
            line.clear();
            lineWidth = 0;
        }
        line += word + blanks;
        lineWidth += wordWidth + (blanks.empty() ? 0 : width(blanks));
        pos = blankEnd;
    }
    // The last line is always pushed, so an empty paragraph still yields one empty line.
    lines.push_back(trimmed(line));
    return lines;
}

// The longest start of the line (cut at a code point boundary) that fits
// together with "..."; a binary search, so long lines stay cheap.
std::string WithEllipsis(const std::string& line, int maxWidth, const TextWidthFn& width) {
    // cuts holds every byte offset where a code point starts, plus the end; the search finds the
    // largest index whose prefix plus "..." fits.
    std::vector<std::size_t> cuts{0};
    for (std::size_t i = 1; i <= line.size(); ++i)
        if (i == line.size() || !IsContinuationByte(line[i])) cuts.push_back(i);
    std::size_t low = 0;
    std::size_t high = cuts.size() - 1;
    while (low < high) {
        // mid rounds up so that low = mid always moves and the loop ends.
        const std::size_t mid = (low + high + 1) / 2;
        if (width(line.substr(0, cuts[mid]) + "...") <= maxWidth) low = mid;
        else high = mid - 1;
    }
    // When even "..." alone is too wide, low stays 0 and the result is just "...".
    return line.substr(0, cuts[low]) + "...";
}

}  // namespace

int CodePointCount(std::string_view text) {
    int count = 0;
    for (char c : text)
        if (!IsContinuationByte(c)) ++count;
    return count;
}

TextLayout LayoutText(std::string_view text, const PxRect& box, int flags, int lineHeight,
                      const TextWidthFn& width) {
    TextLayout layout;
    // An empty text gives no lines and a zero-size bounds at the box's top left.
    layout.bounds = {box.left, box.top, box.left, box.top};
    if (text.empty()) return layout;

    std::vector<Paragraph> paragraphs;
    const bool singleLine = (flags & kTextSingleLine) != 0;
    auto addParagraph = [&](std::string_view raw) {
        // With kTextNoPrefix, "&" stays literal and no mnemonic is set.
        paragraphs.push_back((flags & kTextNoPrefix) ? Paragraph{std::string(raw), -1} : ProcessPrefixes(raw));
    };
    if (singleLine) {
        addParagraph(Flattened(text));
    } else {
        for (std::string_view part : SplitParagraphs(text)) addParagraph(part);
    }

    // A box of negative width counts as zero wide, so word breaking puts each word on its own
    // line.
    const int boxWidth = std::max(0, box.Width());
    for (const Paragraph& paragraph : paragraphs) {
        std::vector<std::string> wrapped;
        if (!singleLine && (flags & kTextWordBreak)) wrapped = WrapParagraph(paragraph.text, boxWidth, width);
        else wrapped.push_back(paragraph.text);
        for (std::size_t i = 0; i < wrapped.size(); ++i) {
            TextLine line;
            line.text = wrapped[i];
            // Only the first wrapped line can carry the mnemonic; an offset beyond that line's
            // text is dropped.
            if (i == 0 && paragraph.mnemonic >= 0 && paragraph.mnemonic < static_cast<int>(line.text.size()))
                line.mnemonic = paragraph.mnemonic;
            line.width = width(line.text);
            if ((flags & kTextEndEllipsis) && line.width > boxWidth) {
                line.text = WithEllipsis(line.text, boxWidth, width);
                line.width = width(line.text);
                // The ellipsis takes the last three bytes; a mnemonic on them or in the cut part
                // is dropped.
                if (line.mnemonic >= static_cast<int>(line.text.size()) - 3) line.mnemonic = -1;
            }
            layout.lines.push_back(std::move(line));
        }
    }

    int top = box.top;
    const int count = static_cast<int>(layout.lines.size());
    // With box height 30 and line height 16, the single line starts at box.top + 7.
    if (singleLine && (flags & kTextVCenter)) top = box.top + (box.Height() - lineHeight) / 2;
    else if (singleLine && (flags & kTextBottom)) top = box.bottom - lineHeight;
    int widest = 0;
    for (int i = 0; i < count; ++i) {
        TextLine& line = layout.lines[static_cast<std::size_t>(i)];
        // Integer halving: box width 100 and line width 35 give x = left + 32.
        if (flags & kTextCenter) line.x = box.left + (boxWidth - line.width) / 2;
        else if (flags & kTextRight) line.x = box.right - line.width;
        else line.x = box.left;
        line.y = top + i * lineHeight;
        widest = std::max(widest, line.width);
    }
    layout.height = count * lineHeight;
    // bounds spans the widest line rather than the box, and all lines' height from the box top,
    // whatever vertical alignment did to the lines.
    layout.bounds = {box.left, box.top, box.left + widest, box.top + layout.height};
    return layout;
}

}  // namespace orvalo
