/*
 * Holds the tag tables of three markup dialects and a shared tokenizer that cuts text into words
 * and tags. A table is a span over a constant array, and a tag's code is its position plus one.
 * The label and cell renderers map these codes to effects, so the order of each array is part of
 * its meaning. PlainCellText removes a dialect's tags to get the text that lists sort and measure
 * by. CellFitWidth measures that plain text to find the width a column needs.
 */
#include "gui/toolkit/inline_markup.h"

#include <array>

#include "core/util/cp1252.h"
#include "core/util/markup_text.h"

namespace orvalo {
namespace {

// Reordering an entry changes what its code means: "<big>" at index 6 gets code 7, which the label
// renderer maps to Big.
constexpr std::array<std::string_view, 10> kLabel = {"<b>",    "</b>",    "<u>",   "</u>", "<link>",
                                                     "</link>", "<big>", "</big>", "<br>", "<line>"};
constexpr std::array<std::string_view, 11> kFlowCell = {"<b>",  "</b>", "<u>",   "</u>",  "<link>", "</link>",
                                                        "<br>", "<red>", "<green>", "<black>", "<gray>"};
constexpr std::array<std::string_view, 9> kAttributeCell = {"<b>",   "<u>",     "<link>", "<big>",     "<red>",
                                                            "<green>", "<black>", "<gray>", "<strikeout>"};

// These two lists are only used to remove tags, so their order has no effect.
constexpr std::array<std::string_view, 10> kFlowPlain = {"<b>",    "</b>",  "<link>",  "</link>", "<u>",
                                                         "</u>",   "<red>", "<green>", "<black>", "<gray>"};
constexpr std::array<std::string_view, 9> kBigPlain = {"<big>", "<b>",     "<link>",  "<u>",        "<red>",
                                                       "<green>", "<black>", "<gray>", "<strikeout>"};

}  // namespace

const InlineTagTable kLabelTags{kLabel};
const InlineTagTable kFlowCellTags{kFlowCell};
const InlineTagTable kAttributeCellTags{kAttributeCell};

bool NextInlineToken(std::string_view& rest, InlineTagTable table, InlineToken& token) {
    if (rest.empty()) return false;
    // For example, "Seite <link>" ends at the blank at index 5; the blank is taken along, giving
    // the word "Seite " and leaving "<link>".
    std::size_t end = rest.find_first_of("< ");
    if (end == std::string_view::npos) end = rest.size();
    // Only one blank is taken with a word. With two blanks, the second one becomes a word " " of
    // its own on the next call.
    if (end < rest.size() && rest[end] == ' ') ++end;
    // end is 0 only when rest starts with "<".
    if (end > 0) {
        // Typed text arrives escaped (EscapeMarkup): its "<" can never start a tag.
        token = {UnescapeMarkup(rest.substr(0, end)), 0};
        rest.remove_prefix(end);
        return true;
    }
    const std::size_t close = rest.find('>');
    // Emptying rest makes the following call return false, which ends the caller's loop.
    if (close == std::string_view::npos) {
        token = {"(error: missing endtag)", 0};
        rest = {};
        return true;
    }
    const std::string_view tag = rest.substr(0, close + 1);
    rest.remove_prefix(close + 1);
    for (std::size_t i = 0; i < table.size(); ++i) {
        // Matching ignores case, so "<B>" and "<b>" get the same code.
        if (EqualsIgnoreAsciiCase(tag, table[i])) {
            token = {std::string(tag), static_cast<int>(i) + 1};
            return true;
        }
    }
    // The unknown tag is consumed and shown as a visible word with code 0.
    token = {"(error: unknown token \"" + std::string(tag) + "\")", 0};
    return true;
}

std::string PlainCellText(std::string_view cell, CellDialect dialect) {
    std::string plain(cell);
    auto removeAll = [&](std::string_view tag) {
        // Each search restarts at the erase position, so repeated tags such as "<b><b>" are both
        // removed.
        for (std::size_t at = plain.find(tag); at != std::string::npos; at = plain.find(tag, at))
            plain.erase(at, tag.size());
    };
    if (dialect == CellDialect::BigList) {
        for (std::string_view tag : kBigPlain) removeAll(tag);
    } else {
        for (std::string_view tag : kFlowPlain) removeAll(tag);
    }
    // Tags are removed before unescaping, so an escaped "&lt;b>" the user typed becomes "<b>" only
    // afterwards and is never removed as a tag.
    return UnescapeMarkup(plain.substr(0, plain.find('\n')));
}

int CellFitWidth(DrawSurface& surface, std::string_view cell, CellDialect dialect, int column,
                 const std::function<int(std::string_view plain)>& listMeasure) {
    // Both tests are plain, case-sensitive substring searches on the raw cell text.
    const bool bold = cell.find("<b>") != std::string_view::npos;
    const bool big = dialect == CellDialect::BigList && cell.find("<big>") != std::string_view::npos;
    const std::string plain = PlainCellText(cell, dialect);
    int width = 0;
    if (bold || big) {
        // For example, "<big><b>x" in a big list is measured at 10 points with weight 700.
        const FontSpec font = FontSpec::Of("MS Sans Serif", big ? 10 : 8, bold ? 700 : 400);
        width = surface.TextExtent(plain, font).cx;
    } else {
        width = listMeasure(plain);
    }
    // For example, a measured width of 80 in column 0 gives 116.
    return column == 0 ? width + 36 : width;
}

}  // namespace orvalo
