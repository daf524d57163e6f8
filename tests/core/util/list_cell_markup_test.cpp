// The prefix markup of table cells: row kinds, prefixes and the plain text.

#include "core/util/list_cell_markup.h"

#include <gtest/gtest.h>

namespace orvalo {
namespace {

TEST(ListCellMarkup, RowKindFromTheFirstCell) {
    EXPECT_EQ(RowKindOf("<group>Arbeit"), ListRowKind::Group);
    EXPECT_EQ(RowKindOf("<subgroup>Team"), ListRowKind::SubGroup);
    EXPECT_EQ(RowKindOf("<line>"), ListRowKind::Separator);
    EXPECT_EQ(RowKindOf("<b><group>x"), ListRowKind::Normal);
    EXPECT_EQ(RowKindOf("<GROUP>x"), ListRowKind::Normal);
}

struct PrefixCase {
    const char* cell;
    bool bold;
    bool indent;
    CellColour colour;
    bool icons;
    const char* text;
};

TEST(ListCellMarkup, PrefixesInTheirOrder) {
    const PrefixCase cases[] = {
        {"<b><tab><red>Arzt", true, true, CellColour::Red, false, "Arzt"},
        {"<tab><green>ok", false, true, CellColour::Green, false, "ok"},
        {"<icon>3", false, false, CellColour::Row, true, "3"},
        // Out of order a prefix is text.
        {"<tab><b>x", false, true, CellColour::Row, false, "<b>x"},
        // Only one of the colours and the icons.
        {"<red><green>x", false, false, CellColour::Red, false, "<green>x"},
        {"<B>x", false, false, CellColour::Row, false, "<B>x"},
        {"Zahnarzt <b>nicht</b>", false, false, CellColour::Row, false, "Zahnarzt <b>nicht</b>"},
    };
    for (const PrefixCase& c : cases) {
        const CellPrefixes parsed = ParseCellPrefixes(c.cell);
        EXPECT_EQ(parsed.bold, c.bold) << c.cell;
        EXPECT_EQ(parsed.indent, c.indent) << c.cell;
        EXPECT_EQ(parsed.colour, c.colour) << c.cell;
        EXPECT_EQ(parsed.icons, c.icons) << c.cell;
        EXPECT_EQ(parsed.text, c.text) << c.cell;
    }
}

TEST(ListCellMarkup, PlainText) {
    const std::pair<const char*, const char*> cases[] = {
        {"<b><tab><red>Arzt", "Arzt"},
        {"<group>Arbeit", "Arbeit"},
        {"<b><group>Arbeit", "Arbeit"},
        {"<icon>3", "3"},
        {"<proz>50", ""},
        {"<b><line>", ""},
        {"a < b & c > d", "a < b & c > d"},
        // Typed text is escaped into cells and comes back as typed.
        {"<b>&lt;line&gt; &amp;", "<line> &"},
        {"&lt;proz&gt;5", "<proz>5"},
    };
    for (const auto& [cell, plain] : cases) EXPECT_EQ(MarkupCellPlainText(cell), plain) << cell;
}

}  // namespace
}  // namespace orvalo
