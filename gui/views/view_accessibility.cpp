/*
 * Builds the text a screen reader gets for each calendar view, and registers one builder per view
 * class. Each Describe function casts the widget to the view class it is registered for. It reads
 * that view's shown period, layout and selection, and fills an AccessibleViewText: a name, the
 * period, one list item per shown entry, day or month, the index of the focused item and the
 * focused day's text. RegisterViewAccessibility pairs each class name with its builder, so a
 * registered name and the cast in its builder must be the same class.
 */
#include "gui/views/view_accessibility.h"

#include <cstdio>

#include "core/calendar/birthdays.h"
#include "core/calendar/day_layout.h"
#include "core/calendar/gruppen_liste.h"
#include "core/calendar/month_layout.h"
#include "core/calendar/notiz_board.h"
#include "core/calendar/week_layout.h"
#include "core/util/string_table.h"
#include "gui/platform/accessibility.h"
#include "gui/views/day_ctrl.h"
#include "gui/views/jahr_ctrl.h"
#include "gui/views/mini_calendar_ctrl.h"
#include "gui/views/month_ctrl.h"
#include "gui/views/notiz_ctrl.h"
#include "gui/views/woche_ctrl.h"
#include "gui/views/year_calendar_ctrl.h"

namespace orvalo {
namespace {

// String table ids passed to LoadText: one name per view, and the label of the day view's all-day
// slot.
constexpr int kDayViewName = 41801;
constexpr int kWeekViewName = 41802;
constexpr int kMonthViewName = 41803;
constexpr int kYearViewName = 41804;
constexpr int kBirthdayViewName = 41805;
constexpr int kMiniCalendarName = 41806;
constexpr int kNotesBoardName = 41807;
constexpr int kAllDayText = 39657;

// Adds the item; a selected one becomes the focused one.
void Add(AccessibleViewText& text, AccessibleItem item) {
    // This is the index the item is about to get; when several items are selected, the last one
    // added stays focused.
    if (item.selected) text.focusedItem = static_cast<int>(text.items.size());
    text.items.push_back(std::move(item));
}

// ---- day

std::string HalfHourText(int slot) {
    // There are two slots per hour: slot 19 gives 19 / 2 = 9 and 19 % 2 * 30 = 30, so "09:30". The
    // eight-byte buffer holds the five characters and the terminator.
    if (slot == DayLayout::kAllDaySlot) return LoadText(kAllDayText);
    char text[8];
    std::snprintf(text, sizeof text, "%02d:%02d", slot / 2, slot % 2 * 30);
    return text;
}

AccessibleViewText DescribeDay(QWidget& widget) {
    const auto& view = static_cast<const CDayCtrl&>(widget);
    const CDate& day = view.Date(1);
    AccessibleViewText text;
    text.name = LoadText(kDayViewName);
    text.period = MakeDayTitle(day).text;
    const CTerminList& entries = view.Entries();
    // Only page 1, the shown day of the strip, is described. Items that are hidden, or whose list
    // index lies past the cached list, are left out, while i still counts layout positions so that
    // it can be compared with SelectedItem.
    const auto& items = view.Layout(1).items;
    for (std::size_t i = 0; i < items.size(); ++i) {
        const CDayItem& item = items[i];
        if (!item.IsShown() || item.listIndex >= entries.GetSize()) continue;
        Add(text, {TextWithAge(entries.GetAt(item.listIndex), day.GetYear()), day.FormatLong(),
                   {item.hitLeft, item.hitTop, item.hitRight, item.hitBottom}, QAccessible::ListItem,
                   static_cast<int>(i) == view.SelectedItem()});
    }
    // A selected half hour adds its time to the day. Without one, the day is named only when an
    // entry is focused; otherwise focusedDay stays empty.
    if (view.SelectedSlot() >= 0) text.focusedDay = day.FormatLong() + ", " + HalfHourText(view.SelectedSlot());
    else if (text.focusedItem >= 0) text.focusedDay = day.FormatLong();
    return text;
}

// ---- week

AccessibleViewText DescribeWeek(QWidget& widget) {
    const auto& view = static_cast<const CWocheCtrl&>(widget);
    AccessibleViewText text;
    text.name = LoadText(kWeekViewName);
    text.period = WeekTitle(view.Monday(1));
    const WeekLayout& layout = view.Layout(1);
    const CTerminList& entries = view.Entries();
    for (std::size_t i = 0; i < layout.entries.size(); ++i) {
        const CWeekEntry& placed = layout.entries[i];
        if (placed.listIndex >= entries.GetSize()) continue;
        // Week entries carry no hit rectangle here. Each is dated by its layout's Monday plus its
        // weekday, so weekday 3 of a week starting on Monday the 6th is the 9th.
        const CDate day = layout.monday.PlusDays(placed.weekday);
        Add(text, {TitleWithAge(entries.GetAt(placed.listIndex), day.GetYear()), day.FormatLong(), {},
                   QAccessible::ListItem, static_cast<int>(i) == view.SelectedEntry()});
    }
    // The focused day is set only while a weekday is selected, since SelectedDate falls back to
    // the Monday without one.
    if (view.SelectedWeekday() >= 0) text.focusedDay = view.SelectedDate().FormatLong();
    return text;
}

// ---- month

AccessibleViewText DescribeMonth(QWidget& widget) {
    const auto& view = static_cast<const CMonthCtrl&>(widget);
    const CDate& month = view.ShownMonth();
    AccessibleViewText text;
    text.name = LoadText(kMonthViewName);
    text.period = MonthTitle(month);
    const MonthLayout& layout = view.Layout();
    const int firstWeekday = layout.firstWeekday[1];
    for (int slot = 0; slot < MonthLayout::kSlots; ++slot) {
        const CMonthItem& item = layout.items[1][static_cast<std::size_t>(slot)];
        // A slot's day of the month follows from the slot, the lines per column and the first
        // weekday. Slots that hold nothing, or that give a day before the 1st or past the month's
        // end, are skipped.
        const int day = slot / MonthLayout::kLines - firstWeekday + 1;
        if (item.IsEmpty() || day < 1 || day > month.DaysInMonth()) continue;
        Add(text, {item.title, CDate(day, month.GetMonth(), month.GetYear()).FormatLong(),
                   {item.hitLeft, item.hitTop, item.hitRight, item.hitBottom}, QAccessible::ListItem,
                   slot == view.SelectedItem()});
    }
    // Unlike the day and week views, the month always reports its selected date as the focused
    // day.
    text.focusedDay = view.SelectedDate().FormatLong();
    return text;
}

// ---- year

AccessibleViewText DescribeYear(QWidget& widget) {
    const auto& view = static_cast<const CJahrKalCtrl&>(widget);
    const int year = view.ShownYear();
    AccessibleViewText text;
    text.name = LoadText(kYearViewName);
    text.period = std::to_string(year);
    const CDate& chosen = view.SelectedDate();
    // A selected date inside the shown year decides the focused month; otherwise the view's
    // separately selected month does.
    const int chosenMonth = !chosen.IsEmpty() && chosen.GetYear() == year ? chosen.GetMonth() : view.SelectedMonth();
    for (int month = 1; month <= 12; ++month)
        Add(text, {MonthTitle(CDate(1, month, year)), {}, {}, QAccessible::ListItem, month == chosenMonth});
    // The year shows a chosen day's holiday and, by its colour, the group of its entries.
    if (chosen.IsEmpty()) return text;
    text.focusedDay = MakeDayTitle(chosen).text;
    // The group comes from page 1 of the layout, the shown year, so a chosen day of another year
    // gets no group name; a group below 0 means none.
    if (chosen.GetYear() == year)
        if (const int group = view.Layout().Day(1, chosen.GetMonth(), chosen.GetDay()).group; group >= 0)
            text.focusedDay += ", " + CGruppenListe::Get().GetName(group);
    return text;
}

// ---- birthdays of a month

AccessibleViewText DescribeBirthdays(QWidget& widget) {
    const auto& view = static_cast<const CJahrCtrl&>(widget);
    const CDate& month = view.ShownMonth();
    AccessibleViewText text;
    text.name = LoadText(kBirthdayViewName);
    text.period = MonthTitle(month);
    const auto& items = view.Items();
    for (std::size_t i = 0; i < items.size(); ++i) {
        const BirthdayMonthItem& item = items[i].item;
        // Each birthday keeps its own hit rectangle from the view and is dated in the shown month
        // by its day number.
        Add(text, {item.title, CDate(item.day, month.GetMonth(), month.GetYear()).FormatLong(), items[i].hit,
                   QAccessible::ListItem, static_cast<int>(i) == view.SelectedItem()});
    }
    text.focusedDay = view.SelectedDate().FormatLong();
    return text;
}

// ---- mini calendar

AccessibleViewText DescribeMiniCalendar(QWidget& widget) {
    const auto& view = static_cast<const CKalenderCtrl&>(widget);
    const CDate& shown = view.ShownMonth();
    AccessibleViewText text;
    text.name = LoadText(kMiniCalendarName);
    // In day mode each day of the shown month is an item with its cell rectangle. Otherwise the
    // twelve months of the shown year are, and a month counts as picked when PickedMonth equals
    // its first day.
    if (view.GetMode() == CKalenderCtrl::kDayMode) {
        text.period = MonthTitle(shown);
        for (int day = 1; day <= shown.DaysInMonth(); ++day) {
            const CDate date(day, shown.GetMonth(), shown.GetYear());
            Add(text, {date.FormatLong(), {}, view.DayRect(day), QAccessible::ListItem, date == view.PickedDay()});
        }
        text.focusedDay = view.PickedDay().FormatLong();
    } else {
        text.period = std::to_string(shown.GetYear());
        for (int month = 1; month <= 12; ++month) {
            const CDate first(1, month, shown.GetYear());
            Add(text, {MonthTitle(first), {}, view.MonthRect(month), QAccessible::ListItem,
                       first == view.PickedMonth()});
        }
    }
    return text;
}

// ---- notes

AccessibleViewText DescribeNotes(QWidget& widget) {
    const auto& view = static_cast<const CNotizCtrl&>(widget);
    const NotizBoard& board = view.Board();
    AccessibleViewText text;
    text.name = LoadText(kNotesBoardName);
    // The topmost note first, as the board stacks them.
    for (int slot = 0; slot < board.SlotCount(); ++slot) {
        const NotizSlot& note = board.Slot(slot);
        if (note.IsEmpty()) continue;
        // The note's rectangle is its stored corner plus the board's common note width and height.
        Add(text, {ShownNoteText(note.text), {},
                   {note.x, note.y, note.x + board.NoteWidth(), note.y + board.NoteHeight()}, QAccessible::ListItem,
                   slot == board.Selected()});
    }
    return text;
}

}  // namespace

// Each view class name is paired with the List role and its builder.
void RegisterViewAccessibility() {
    RegisterAccessibleView("orvalo::CDayCtrl", QAccessible::List, DescribeDay);
    RegisterAccessibleView("orvalo::CWocheCtrl", QAccessible::List, DescribeWeek);
    RegisterAccessibleView("orvalo::CMonthCtrl", QAccessible::List, DescribeMonth);
    RegisterAccessibleView("orvalo::CJahrKalCtrl", QAccessible::List, DescribeYear);
    RegisterAccessibleView("orvalo::CJahrCtrl", QAccessible::List, DescribeBirthdays);
    RegisterAccessibleView("orvalo::CKalenderCtrl", QAccessible::List, DescribeMiniCalendar);
    RegisterAccessibleView("orvalo::CNotizCtrl", QAccessible::List, DescribeNotes);
}

}  // namespace orvalo
