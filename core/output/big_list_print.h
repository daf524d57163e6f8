#pragma once
// The printed form of a list whose cells carry several lines with a style
// prefix on each (the task list): the columns are fitted to the page at 10
// points or less, long cells wrap, every second row is shaded and each page
// repeats the title and the column titles.

#include <string>
#include <vector>

#include "core/output/day_print.h"
#include "core/output/print_doc.h"

namespace orvalo {

struct BigListPrintInput {
    // Text blocks (see PrintTextBlock): the title on top of every page, the
    // footer at the bottom of every page, the first page's text below its
    // title and the end text below the last row. Each may be empty.
    std::string title;
    std::string footer;
    std::string firstPageText;
    std::string endText;
    std::vector<std::string> columnTitles;
    // When the columns do not fit even at 6 points, they give up room from
    // the left, each down to the width its text here would need; without
    // these texts all columns shrink alike.
    std::vector<std::string> minimumWidthTexts;
    // Cells in the list's markup: each line may begin with "<strikeout>",
    // "<gray>", "<b>" and "<red>", in this order; the rest is escaped text.
    std::vector<std::vector<std::string>> rows;
};

// Adds the list to the document (which the caller empties first); false for
// a list without rows, which adds nothing.
bool PrintBigList(CPrintDoc& document, const BigListPrintInput& list, const PrintMargins& margins);

// A block of text lines in the box, each line split into cells at tabs that
// share the box's width. Tags anywhere in a cell: <big> and <small> (2 points
// more or less), <b>, <gray>, <right>, <bottom>, <bggray> (a grey cell),
// <line> (a rule instead of text) and <page> ("Seite %d von %d"). Returns the
// block's height (0 for an empty text); with measureOnly nothing is added.
int PrintTextBlock(CPrintDoc& document, const std::string& text, int size, const PrintRect& box, bool measureOnly,
                   int page, int pageCount);

}  // namespace orvalo
