#pragma once
// The appointment list and its search: what the list page shows, apart from
// the widgets. The page's mode, period, group filter and search text last as
// long as the program runs, whichever page is shown in between.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/calendar/termin.h"
#include "core/util/date.h"

namespace orvalo {

enum ListPageMode : int { kListMode = 0, kSearchMode = 1 };

struct ListPageState {
    int mode = kListMode;
    CDate from;  // empty until the page is first opened in a run
    CDate to;    // may be empty: open-ended
    int group = -1;  // -1: every group
    std::string search;
};

ListPageState& GetListPageState();

// The first opening in a run shows the month of `today`; later openings keep the period.
void EnsureListPeriod(ListPageState& state, const CDate& today);

// The whole month of the date, and the whole year.
void SetMonthPeriod(ListPageState& state, const CDate& day);

// "Juni 2008" for a whole month, "2008" for a whole year, else "from - to"
// in the current date format.
std::string ListPeriodText(const CDate& from, const CDate& to);

// The arrows of the page: back (steps > 0) or forward (steps < 0) by months,
// or by years when the period is one whole year. The period becomes the
// whole month (year) of the stepped from-date. False when nothing changed.
bool StepListPeriod(ListPageState& state, int steps);

// A search needs at least this many characters.
constexpr int kMinSearchLength = 3;
bool IsSearchTextLongEnough(std::string_view text);

enum ListColumn : int { kColDate = 0, kColEnd, kColTime, kColText, kColContact, kColRepeat, kListColumns };

struct ListRow {
    std::uint32_t recordId = 0;
    std::int32_t group = 0;
    bool recurring = false;
    CDate date;  // the date the row is sorted by
    std::array<std::string, kListColumns> cells;  // plain texts, as the user typed them
};

// The row of an entry: in list mode its title carries the age in the year
// of the period's start; search rows carry none.
ListRow MakeListRow(const CTermin& entry, const ListPageState& state);

// Every stored appointment in file order that lies in the period (and the
// group) or matches the search, then the external birthdays when the
// settings show them; sorted by date, entries without a date first, equal
// dates in the order found.
std::vector<ListRow> CollectListRows(const ListPageState& state);

}  // namespace orvalo
