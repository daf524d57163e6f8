#pragma once
// A table printed from its cell texts: the title, the page number and the
// column titles on every page, group heading rows and separator rows, bold,
// indented and coloured cells and percentage bars, at the largest size from
// 12 down to 6 points at which the columns fit the page.

#include <string>
#include <vector>

#include "core/output/day_print.h"
#include "core/output/print_doc.h"

namespace orvalo {

struct ListPrintColumn {
    std::string title;
    int align = 0;  // kTextLeft, kTextCenter or kTextRight
};

struct ListPrintTable {
    std::vector<ListPrintColumn> columns;
    std::vector<std::vector<std::string>> rows;  // cell texts with their prefix markup
    PrintColor groupBack = MakeRgb(192, 192, 192);
    PrintColor groupText = kPrintBlack;
    bool colour = true;  // "<green>", "<red>" and "<gray>" print in colour
    int stretchColumn = -1;
    bool landscape = false;
};

// Adds the table's pages to the document (which the caller empties first).
// False for a table without rows, which adds nothing.
bool PrintList(CPrintDoc& document, const ListPrintTable& table, const std::string& title,
               const PrintMargins& margins);

}  // namespace orvalo
