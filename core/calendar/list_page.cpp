/*
 * Builds the rows of the calendar's list page from the stored entries and from contact birthdays,
 * then sorts them by date. The process-wide ListPageState carries the mode, period, group and
 * search text. In list mode, rows are entries of the chosen group that occur in the period; in
 * search mode, they are entries whose text matches the search. EnsureListPeriod, SetMonthPeriod
 * and StepListPeriod keep the period on a whole month or a whole year, and ListPeriodText turns it
 * into the caption.
 */
#include "core/calendar/list_page.h"

#include <algorithm>
#include <cstdio>

#include "core/app/global_daten.h"
#include "core/calendar/birthdays.h"
#include "core/calendar/termin_commands.h"
#include "core/contacts/contact_source.h"
#include "core/util/cp1252.h"
#include "core/util/string_table.h"
#include "core/util/text_format.h"

namespace orvalo {
namespace {

constexpr int kRecurrenceTexts = 2048;

// Only 1 January to 31 December of one year qualifies; an empty date on either side rules it out.
bool IsWholeYear(const CDate& from, const CDate& to) {
    return !from.IsEmpty() && !to.IsEmpty() && from.GetDay() == 1 && from.GetMonth() == 1 && to.GetDay() == 31 &&
           to.GetMonth() == 12 && to.GetYear() == from.GetYear();
}

// The end must be the last day of the start's month, for example 01.04. to 30.04.
bool IsWholeMonth(const CDate& from, const CDate& to) {
    return !from.IsEmpty() && !to.IsEmpty() && from.GetDay() == 1 && to.GetYear() == from.GetYear() &&
           to.GetMonth() == from.GetMonth() && to.GetDay() == to.DaysInMonth();
}

std::string TwoDigits(int a, int b) {
    char text[16];
    // Hours 9 and minutes 5 give "09:05".
    std::snprintf(text, sizeof text, "%02d:%02d", a, b);
    return text;
}

std::string ContactName(const CTermin& entry) {
    // A number of zero or below means no linked contact; a failed lookup also leaves the cell
    // empty.
    if (entry.contactNumber <= 0) return {};
    ExternalContact contact;
    if (!GetContactSource().FindContact(entry.contactNumber, entry.contactSource, contact)) return {};
    return contact.name;
}

bool ContactMatches(const ExternalContact& contact, std::string_view search) {
    // The name is wrapped in a probe entry so that contacts are matched by the same MatchesSearch
    // rules as stored entries.
    CTermin probe;
    probe.text = CSharedText(contact.name);
    return MatchesSearch(probe, search);
}

void AppendExternalRows(const ListPageState& state, std::vector<ListRow>& rows) {
    const CGlobalDaten settings;
    const int source = settings.GetKontaktTyp();
    // Nothing is added when birthday display is off or the contact source is negative.
    if (settings.GetGeburtstagAnzeigen() == 0 || source < 0) return;
    const int group = settings.GetGebGruppe();
    // In list mode, choosing a group other than the birthday group hides every contact, just as it
    // hides entries of other groups.
    if (state.mode == kListMode && state.group != -1 && state.group != group) return;
    ContactSource& contacts = GetContactSource();
    ExternalContact contact;
    CTermin entry;
    // position starts at -1 and NextContact advances it; the single entry is refilled by
    // FromContact for each contact.
    for (int position = -1; contacts.NextContact(source, position, contact);) {
        if (state.mode == kListMode) {
            // List mode needs a birthday whose anniversary falls in the period; search mode
            // matches on the name alone.
            if (contact.birthday.IsEmpty() || !AnniversaryTakesPlace(contact.birthday, state.from, state.to)) continue;
        } else if (!ContactMatches(contact, state.search)) {
            continue;
        }
        entry.FromContact(contact, group);
        rows.push_back(MakeListRow(entry, state));
    }
}

}  // namespace

ListPageState& GetListPageState() {
    static ListPageState state;
    return state;
}

void EnsureListPeriod(ListPageState& state, const CDate& today) {
    if (state.from.IsEmpty()) SetMonthPeriod(state, today);
}

void SetMonthPeriod(ListPageState& state, const CDate& day) {
    state.from = CDate(1, day.GetMonth(), day.GetYear());
    state.to = CDate(day.DaysInMonth(), day.GetMonth(), day.GetYear());
}

std::string ListPeriodText(const CDate& from, const CDate& to) {
    if (IsWholeMonth(from, to)) return FormatPrintf("%s %04d", {CDate::MonthName(from.GetMonth() - 1), ToFormatArg(from.GetYear())});
    if (IsWholeYear(from, to)) return FormatPrintf("%04d", {ToFormatArg(from.GetYear())});
    return FormatPrintf("%s - %s", {from.Format(), to.Format()});
}

bool StepListPeriod(ListPageState& state, int steps) {
    if (steps == 0 || state.from.IsEmpty()) return false;
    const bool years = IsWholeYear(state.from, state.to);
    CDate from = state.from;
    const int count = steps > 0 ? steps : -steps;
    // A whole-year period moves by years and any other period by months; positive steps subtract
    // from the start and negative steps add to it.
    if (steps > 0) from.SubtractPeriod(0, years ? 0 : count, years ? count : 0);
    else from.AddPeriod(0, years ? 0 : count, years ? count : 0);
    // An unchanged or empty start keeps the old period and reports false.
    if (from == state.from || from.IsEmpty()) return false;
    if (years) {
        state.from = CDate(1, 1, from.GetYear());
        state.to = CDate(31, 12, from.GetYear());
    } else {
        // Any other period snaps to the whole month of the shifted start, so 15.03.–20.04. stepped
        // by -1 becomes 01.04.–30.04.
        SetMonthPeriod(state, from);
    }
    return true;
}

bool IsSearchTextLongEnough(std::string_view text) {
    int characters = 0;
    for (std::size_t position = 0; position < text.size();) {
        // DecodeUtf8 moves position past one character, so characters are counted rather than
        // bytes: "Ä" is two bytes but counts once.
        DecodeUtf8(text, position);
        ++characters;
    }
    return characters >= kMinSearchLength;
}

ListRow MakeListRow(const CTermin& entry, const ListPageState& state) {
    ListRow row;
    row.recordId = entry.GetRecordId();
    row.group = entry.group;
    row.recurring = entry.recurrence > 0;
    // Without a period, the entry's own start year is used.
    const int year = state.from.IsEmpty() ? entry.startDate.GetYear() : state.from.GetYear();
    if (entry.IsAnniversary()) {
        // The anniversary in the list's year, in one fixed form whatever the date format.
        row.date = CDate(entry.startDate.GetDay(), entry.startDate.GetMonth(), year);
        if (!entry.startDate.IsEmpty())
            row.cells[kColDate] =
                FormatPrintf("%02d.%02d.%04d", {ToFormatArg(entry.startDate.GetDay()),
                                                ToFormatArg(entry.startDate.GetMonth()), ToFormatArg(year)});
    } else {
        row.date = entry.startDate;
        row.cells[kColDate] = entry.startDate.Format();
    }
    // The end date is shown only for untimed entries that span more than one day; timed entries
    // show their times instead.
    if (entry.kind != kTerminTimed && entry.endDate != entry.startDate) row.cells[kColEnd] = entry.endDate.Format();
    if (entry.kind == kTerminTimed && !entry.startTime.IsEmpty() && !entry.endTime.IsEmpty()) {
        row.cells[kColTime] = TwoDigits(entry.startTime.GetHour(), entry.startTime.GetMinute()) + " - " +
                              TwoDigits(entry.endTime.GetHour(), entry.endTime.GetMinute());
    }
    // Only list mode passes the list's year for the age; search mode passes 0.
    row.cells[kColText] = TitleWithAge(entry, state.mode == kListMode ? year : 0);
    row.cells[kColContact] = ContactName(entry);
    // Only recurring entries get a repeat text, taken from the string at kRecurrenceTexts plus the
    // recurrence number.
    if (entry.recurrence > 0) row.cells[kColRepeat] = LoadText(kRecurrenceTexts + entry.recurrence);
    return row;
}

std::vector<ListRow> CollectListRows(const ListPageState& state) {
    std::vector<ListRow> rows;
    CTermin record;
    // One CTermin is reused, and NextRecord steps it through the stored records in order.
    while (record.NextRecord()) {
        if (state.mode == kListMode) {
            if (state.group != -1 && state.group != record.group) continue;
            if (!record.OccursIn(state.from, state.to)) continue;
        } else if (!MatchesSearch(record, state.search)) {
            continue;
        }
        rows.push_back(MakeListRow(record, state));
    }
    AppendExternalRows(state, rows);
    // Rows without a date come first, then the rest in ascending date order; the stable sort keeps
    // collection order for equal dates, so stored entries come before contacts on the same day.
    std::stable_sort(rows.begin(), rows.end(), [](const ListRow& a, const ListRow& b) {
        if (a.date.IsEmpty() || b.date.IsEmpty()) return a.date.IsEmpty() && !b.date.IsEmpty();
        return a.date < b.date;
    });
    return rows;
}

}  // namespace orvalo
