/*
 * Loads the entries for the day view and places one day's entries in a grid of 48 half-hour slots
 * by up to ten columns. LoadDays fills the list. LayoutDay first marks each timed entry's list
 * index in the grid's cells (-1 is free), then reads each entry's column and span back from that
 * grid. All-day entries go into two strips of ten. Colours come from the entry's group, lightened
 * for a cancelled occurrence and replaced with grey for a done entry.
 */
#include "core/calendar/day_layout.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "core/app/global_daten.h"
#include "core/calendar/feiertage.h"
#include "core/calendar/gruppen_liste.h"
#include "core/calendar/termin_cache.h"

namespace orvalo {
namespace {

constexpr std::uint32_t kGreyText = 0x808080;
constexpr std::uint32_t kDoneFill = 0xE0E0E0;

using SlotGrid = std::array<std::array<int, DayLayout::kMaxColumns>, DayLayout::kSlots>;

// First and last half-hour slot of a timed entry. The end time is exclusive,
// so 10:00 ends in the 9:30 slot and 0:00 in the last one; an end before the
// start (past midnight) keeps the entry in its start slot.
std::pair<int, int> SlotRange(const CTermin& entry) {
    // Example: 9:00 to 10:00 gives slot 18; the end is taken as 9:59, also slot 19, so the range
    // is 18..19.
    const int first = SlotOf(entry.startTime);
    CTimeOfDay end = entry.endTime;
    end.SubtractMinutes(1);
    return {first, std::max(first, SlotOf(end))};
}

// Returns kMaxColumns when every column of the slot is taken.
int FirstFreeColumn(const SlotGrid& grid, int slot) {
    int column = 0;
    while (column < DayLayout::kMaxColumns && grid[slot][column] != -1) ++column;
    return column;
}

// Where the entry fits over all its slots: the highest of the lowest free columns.
int PlaceTimed(SlotGrid& grid, int index, std::pair<int, int> slots) {
    int column = 0;
    // Example: slots 18..19, with column 0 free in slot 18 but taken in slot 19, puts the entry
    // into column 1 in both slots.
    for (int slot = slots.first; slot <= slots.second; ++slot) column = std::max(column, FirstFreeColumn(grid, slot));
    // -1 leaves the entry out of the grid; LayoutDay then skips it because its index is not found
    // in its start row.
    if (column >= DayLayout::kMaxColumns) return -1;
    for (int slot = slots.first; slot <= slots.second; ++slot) grid[slot][column] = index;
    return column;
}

int BusiestSlotColumns(const SlotGrid& grid) {
    // Starts at 1, so a day without timed entries still has one column.
    int most = 1;
    for (const auto& row : grid)
        most = std::max(most, static_cast<int>(std::count_if(row.begin(), row.end(), [](int cell) { return cell != -1; })));
    return most;
}

// The widest the entry may grow to the right without covering another in any of its slots.
int SpanOf(const SlotGrid& grid, int column, std::pair<int, int> slots, int columns) {
    int span = columns;
    for (int slot = slots.first; slot <= slots.second; ++slot) {
        int free = 1;
        while (column + free < columns && grid[slot][column + free] == -1) ++free;
        span = std::min(span, free);
    }
    return std::max(1, span);
}

void ColourItem(const CTermin& entry, const CGruppenListe& groups, CDayItem& item) {
    item.fill = groups.GetColor(entry.group);
    if (entry.occurrenceCancelled) {
        item.fill = LightenColor(item.fill);
        item.text = kGreyText;
    } else {
        item.text = ContrastTextColor(item.fill);
    }
    // Done comes last and so overrides the cancelled colours.
    if (entry.done) {
        item.fill = kDoneFill;
        item.text = kGreyText;
    }
}

}  // namespace

WorkingHours ReadWorkingHours() {
    const CGlobalDaten settings;
    WorkingHours hours;
    // Only the hour is kept: a begin of 7:30 gives 7.
    if (const CTimeOfDay begin = settings.GetTerminBeginTime(); !begin.IsEmpty()) hours.begin = begin.GetHour();
    if (const CTimeOfDay end = settings.GetTerminEndeTime(); !end.IsEmpty()) hours.end = end.GetHour();
    return hours;
}

// Example: 13:45 gives 13 * 2 + 1 = 27.
int SlotOf(const CTimeOfDay& time) { return time.IsEmpty() ? 0 : time.GetHour() * 2 + time.GetMinute() / 30; }

void LoadDays(CTerminList& list, const CDate& first, const CDate& last) {
    // The list is emptied first, so the entries of earlier days do not remain.
    list.RemoveAll();
    CTermin record;
    // Records outside the days are stepped over without decoding their texts.
    const auto mayOccur = [&](CVarArchive& stored) { return CTermin::StoredMayOccurIn(stored, first, last); };
    while (record.NextRecord(mayOccur)) {
        // Recurring appointments are expanded into one entry per occurrence; anniversaries and
        // one-off records are added once, when they take place in the range.
        if (!record.IsAnniversary() && record.IsRecurring()) AppendOccurrences(list, record, first, last);
        else if (record.OccursIn(first, last)) list.AddCopy(record);
    }
    AppendExternalBirthdays(list, &first, &last);
}

void LayoutDay(const CTerminList& list, const CDate& date, const CGruppenListe& groups, DayLayout& layout) {
    // Entries from an earlier layout are cleared to span 0, so that only this day's items count as
    // shown.
    layout.items.fill(CDayItem{});
    SlotGrid grid;
    for (auto& row : grid) row.fill(-1);
    int allDayCount = 0;
    std::vector<int> onDay;  // the list indices of the day's entries, in list order
    for (int i = 0; i < list.GetSize(); ++i) {
        const CTermin& entry = list.GetAt(i);
        if (!entry.OccursIn(date, date)) continue;
        onDay.push_back(i);
        if (entry.IsAllDayLike()) ++allDayCount;
        else PlaceTimed(grid, i, SlotRange(entry));
    }
    layout.timedColumns = BusiestSlotColumns(grid);
    // Example: 14 all-day entries give 10 columns, and none give 1.
    layout.allDayColumns = std::clamp(allDayCount, 1, DayLayout::kMaxColumns);

    int stored = 0;
    int allDayOrdinal = 0;
    for (const int i : onDay) {
        // `stored` counts only placed items, so skipped entries take no place in the table.
        if (stored == DayLayout::kMaxItems) break;
        const CTermin& entry = list.GetAt(i);
        CDayItem item;
        item.listIndex = i;
        if (entry.IsAllDayLike()) {
            const int n = allDayOrdinal++;
            // The ordinal still advances, so every all-day entry from the 21st on is skipped.
            if (n >= DayLayout::kMaxAllDay) continue;
            item.kind = 1;
            item.first = n < DayLayout::kMaxColumns ? 0 : 1;
            // Example with 14 all-day entries: ordinal 3 has entry 13 below it in row 1 and gets 1
            // row; ordinal 5 has none below (15 >= 14) and spans 2 rows; ordinals 10..13 sit in
            // row 1 with 1 row each.
            item.last = n < DayLayout::kMaxColumns && n + DayLayout::kMaxColumns >= allDayCount ? 2 : 1;
            item.column = n % DayLayout::kMaxColumns;
            item.span = 1;
        } else {
            const auto slots = SlotRange(entry);
            const auto& startRow = grid[slots.first];
            const auto found = std::find(startRow.begin(), startRow.end(), i);
            // Not in its start row means PlaceTimed found no column for it.
            if (found == startRow.end()) continue;
            item.first = slots.first;
            item.last = slots.second;
            item.column = static_cast<int>(found - startRow.begin());
            item.span = SpanOf(grid, item.column, slots, layout.timedColumns);
        }
        ColourItem(entry, groups, item);
        layout.items[stored++] = item;
    }
}

DayTitle MakeDayTitle(const CDate& date) {
    DayTitle title{date.FormatLong(), false};
    CFeiertage& holidays = CFeiertage::Get();
    // Fills the shared holiday list's dates for the year on every call, overwriting the dates
    // computed before.
    holidays.ComputeYear(date.GetYear());
    std::string name;
    for (int position = 0; position < holidays.GetCount(); ++position)
        if (holidays.GetDate(position) == date) {
            name = holidays.GetName(position);
            title.holiday = true;
        }
    if (title.holiday) title.text += "   " + name;
    return title;
}

}  // namespace orvalo
