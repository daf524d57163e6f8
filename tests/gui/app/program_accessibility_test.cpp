// Screen readers on every page: the accessible tree of the main window names
// each view, its period, the chosen day and the chosen entry's text.

#include "gui/app/program_accessibility.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QCoreApplication>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <iostream>
#include <string>
#include <vector>

#include "app_test_support.h"
#include "core/calendar/notiz.h"
#include "core/util/language_table.h"
#include "gui/app/day_dlg.h"
#include "gui/app/gebdat_dlg.h"
#include "gui/app/main_frame.h"
#include "gui/app/month_dlg.h"
#include "gui/app/option_ctrl.h"
#include "gui/app/program_pages.h"
#include "gui/app/woche_dlg.h"
#include "gui/app/year_dlg.h"
#include "gui/platform/accessibility.h"
#include "gui/views/day_ctrl.h"
#include "gui/views/day_view_test_support.h"
#include "gui/views/jahr_ctrl.h"
#include "gui/views/month_ctrl.h"
#include "gui/views/notiz_ctrl.h"
#include "gui/views/woche_ctrl.h"
#include "gui/views/year_calendar_ctrl.h"
#include "support/scoped_globals.h"

namespace orvalo {
namespace {

// The records inserted by the fixture and every expected string in the rows refer to this date.
const CDate kDay(14, 12, 2026);  // today in these tests

// Turns an interface's QString text into std::string so it compares directly with the literals in
// the rows.
std::string Text(const QAccessibleInterface* node, QAccessible::Text kind) { return node->text(kind).toStdString(); }

// Every interface below the root, depth first.
void Walk(QAccessibleInterface* node, int depth, const std::function<void(QAccessibleInterface*, int)>& visit) {
    // Visits the node before its children. A null or invalid child is skipped together with
    // everything below it.
    visit(node, depth);
    for (int i = 0; i < node->childCount(); ++i)
        if (QAccessibleInterface* child = node->child(i); child != nullptr && child->isValid()) Walk(child, depth + 1, visit);
}

// The first interface of the role with the name (the navigation bar names the pages too).
QAccessibleInterface* FindByName(QWidget& root, const std::string& name, QAccessible::Role role = QAccessible::List) {
    QAccessibleInterface* found = nullptr;
    Walk(QAccessible::queryAccessibleInterface(&root), 0, [&](QAccessibleInterface* node, int) {
        // Keeps only the first match in depth-first order, so a later node with the same name and
        // role cannot replace it. The role filter keeps out same-named nodes of other roles.
        if (found == nullptr && node->role() == role && Text(node, QAccessible::Name) == name) found = node;
    });
    return found;
}

// The tree as a screen reader sees it, printed when ORVALO_A11Y_DUMP is set.
void DumpTree(QWidget& root, const std::string& title) {
    // Returns at once unless the variable is set, so ordinary runs print nothing.
    if (std::getenv("ORVALO_A11Y_DUMP") == nullptr) return;
    std::cout << "== " << title << "\n";
    Walk(QAccessible::queryAccessibleInterface(&root), 0, [](QAccessibleInterface* node, int depth) {
        const QAccessible::State state = node->state();
        // Indents by two spaces per depth level: a grandchild of the root starts after four
        // spaces.
        std::cout << std::string(static_cast<std::size_t>(depth) * 2, ' ') << qAccessibleRoleString(node->role())
                  << " \"" << Text(node, QAccessible::Name) << "\"";
        if (const std::string text = Text(node, QAccessible::Description); !text.empty()) std::cout << " [" << text << "]";
        if (const std::string text = Text(node, QAccessible::Value); !text.empty()) std::cout << " = " << text;
        if (state.selected) std::cout << " (selected)";
        if (state.checked) std::cout << " (checked)";
        std::cout << "\n";
    });
}

// Before showing the frame at 1100 × 750, the constructor inserts a 09:00 appointment on kDay, a
// birthday on 20 December 1980 and one note. The records exist before any page is opened, so every
// page a test shows afterwards has them to list.
class ProgramAccessibilityTest : public testutil::DayViewTest {
protected:
    ProgramAccessibilityTest() {
        InstallProgramAccessibility();
        CTermin dentist = testutil::Timed(kDay, 9, 0, "Zahnarzt");
        EXPECT_TRUE(dentist.Insert());
        CTermin birthday = testutil::Birthday(CDate(20, 12, 1980), "Anna");
        EXPECT_TRUE(birthday.Insert());
        CNotiz note;
        note.text = "Milch kaufen";
        note.x = 40;
        note.y = 40;
        EXPECT_TRUE(note.Insert());
        RegisterCommandImages(0);
        RegisterProgramPages();
        frame.SetStoreLastChild(false);
        frame.resize(1100, 750);
        frame.show();
    }
    // Removes the page factories that RegisterProgramPages added, so the next test starts without
    // them.
    ~ProgramAccessibilityTest() override { ClearPageFactories(); }

    template <class View>
    View& PageView() {
        // Takes the first view of this type below the page currently shown. It is painted before
        // being returned, because the Choose helpers read its Layout and Items right after.
        View* view = frame.Page()->findChild<View*>();
        EXPECT_NE(view, nullptr);
        testutil::PaintView(*view);
        return *view;
    }

    CMainFrame frame;
};

class PageTreeTest : public ProgramAccessibilityTest {
public:
    void ChooseDay() {
        auto& view = PageView<CDayCtrl>();
        const auto& items = view.Layout(1).items;
        // Selects every shown item whose entry text is "Zahnarzt". With the single such
        // appointment, that is exactly one selection.
        for (std::size_t i = 0; i < items.size(); ++i)
            if (items[i].IsShown() && view.Entries().GetAt(items[i].listIndex).text.str() == "Zahnarzt")
                view.Select(static_cast<int>(i), -1);
    }
    void ChooseWeek() {
        auto& view = PageView<CWocheCtrl>();
        // Selects the cell of the placed appointment by its weekday and row in the week grid.
        for (const CWeekEntry& placed : view.Layout(1).entries)
            if (view.Entries().GetAt(placed.listIndex).text.str() == "Zahnarzt") view.SelectCell(placed.weekday, placed.row);
    }
    void ChooseMonth() {
        auto& view = PageView<CMonthCtrl>();
        // Scans every slot of MonthLayout for the appointment's title and selects that slot on
        // kDay.
        for (int slot = 0; slot < MonthLayout::kSlots; ++slot)
            if (view.Layout().items[1][static_cast<std::size_t>(slot)].title == "Zahnarzt") view.Select(slot, kDay);
    }
    void ChooseBirthday() {
        auto& view = PageView<CJahrCtrl>();
        for (std::size_t i = 0; i < view.Items().size(); ++i)
            if (view.Items()[i].item.title.find("Anna") != std::string::npos) view.SelectItem(static_cast<int>(i));
    }
    void ChooseYearDay() { PageView<CJahrKalCtrl>().Select(kDay, 0); }
    void ChooseNote() {
        auto& view = PageView<CNotizCtrl>();
        // Selects each slot that is not empty; the fixture inserted one note, so one slot is
        // chosen.
        for (int slot = 0; slot < view.Board().SlotCount(); ++slot)
            if (!view.Board().Slot(slot).IsEmpty()) view.Board().Select(slot);
    }
};

// Each page: how its entry is chosen, and what the tree must then say.
struct PageRow {
    const char* name;
    int page;
    // A member-function pointer, called on the running fixture with ->*, so each row picks its own
    // way of choosing.
    void (PageTreeTest::*choose)();
    const char* viewName;
    const char* period;
    const char* focused;  // the focused child's name
    const char* value;    // what the view's value holds
};

// Makes gtest print only the row name in failure messages instead of the raw bytes of the struct.
void PrintTo(const PageRow& row, std::ostream* out) { *out << row.name; }

class PageTreeRowTest : public PageTreeTest, public ::testing::WithParamInterface<PageRow> {};

TEST_P(PageTreeRowTest, TheTreeNamesTheViewAndItsChosenEntry) {
    const PageRow& row = GetParam();
    ASSERT_TRUE(frame.ShowPage(row.page));
    // Runs the events queued by showing the page before the entry is chosen.
    QCoreApplication::processEvents();
    (this->*row.choose)();

    QAccessibleInterface* view = FindByName(frame, row.viewName);
    ASSERT_NE(view, nullptr) << row.viewName << " is not in the tree";
    // The view's Description carries the period it shows, and its Value joins the chosen day with
    // the chosen entry.
    EXPECT_EQ(Text(view, QAccessible::Description), row.period);
    EXPECT_EQ(Text(view, QAccessible::Value), row.value);
    QAccessibleInterface* focused = view->focusChild();
    ASSERT_NE(focused, nullptr);
    EXPECT_EQ(Text(focused, QAccessible::Name), row.focused);
    EXPECT_TRUE(focused->state().selected);
    EXPECT_EQ(focused->parent(), view);
    // Looking the focused child up by its index must give it back, so the parent and child links
    // agree both ways.
    EXPECT_EQ(view->child(view->indexOfChild(focused)), focused);
    // The mini calendar beside every view tells its month too.
    if (row.page != kPageNotes) EXPECT_NE(FindByName(frame, "Kleiner Kalender"), nullptr);
    DumpTree(frame, row.name);
}

// The last argument names each instance after its row, e.g.
// Pages/PageTreeRowTest.TheTreeNamesTheViewAndItsChosenEntry/Week.
INSTANTIATE_TEST_SUITE_P(
    Pages, PageTreeRowTest,
    ::testing::Values(
        PageRow{"Day", kPageDay, &PageTreeTest::ChooseDay, "Tagesansicht", "Montag, 14. Dezember 2026", "Zahnarzt",
                "Montag, 14. Dezember 2026: Zahnarzt"},
        PageRow{"Week", kPageWeek, &PageTreeTest::ChooseWeek, "Wochenansicht", "14.12 - 20.12.2026   (51 KW)", "Zahnarzt",
                "Montag, 14. Dezember 2026: Zahnarzt"},
        PageRow{"Month", kPageMonth, &PageTreeTest::ChooseMonth, "Monatsansicht", "Dezember 2026", "Zahnarzt",
                "Montag, 14. Dezember 2026: Zahnarzt"},
        PageRow{"Year", kPageYear, &PageTreeTest::ChooseYearDay, "Jahresansicht", "2026", "Dezember 2026",
                "Montag, 14. Dezember 2026, Normal: Dezember 2026"},
        PageRow{"Birthdays", kPageBirthdays, &PageTreeTest::ChooseBirthday, "Geburtstage des Monats", "Dezember 2026",
                "46. Geb. Anna", "Sonntag, 20. Dezember 2026: 46. Geb. Anna"},
        PageRow{"Notes", kPageNotes, &PageTreeTest::ChooseNote, "Notizen", "", "Milch kaufen", "Milch kaufen"}),
    [](const auto& info) { return std::string(info.param.name); });


TEST_F(PageTreeTest, TheOptionsBoardListsItsEntriesAsLinks) {
    ASSERT_TRUE(frame.ShowPage(kPageOptions));
    QCoreApplication::processEvents();
    QAccessibleInterface* board = FindByName(frame, "Übersicht der Einstellungen");
    ASSERT_NE(board, nullptr);
    const COptionCtrl* options = frame.Page()->findChild<COptionCtrl*>();
    ASSERT_NE(options, nullptr);
    ASSERT_GT(options->EntryCount(), 0);
    std::vector<std::string> links;
    for (int i = 0; i < board->childCount(); ++i)
        if (board->child(i)->role() == QAccessible::Link) links.push_back(Text(board->child(i), QAccessible::Name));
    ASSERT_EQ(links.size(), static_cast<std::size_t>(options->EntryCount()));
    EXPECT_EQ(links.front(), options->GetEntry(0).title);
    DumpTree(frame, "Options");
}

TEST_F(PageTreeTest, TheDayViewSpeaksTheInterfaceLanguage) {
    // The interface texts switch to English, while the entry text "Zahnarzt" stays as stored
    // because it is user data.
    testutil::ScopedLanguage english(std::string(ORVALO_DATA_DIR) + "/lang_termin.ini", 2);
    ASSERT_TRUE(frame.ShowPage(kPageDay));
    QCoreApplication::processEvents();
    ChooseDay();
    QAccessibleInterface* view = FindByName(frame, "Day view");
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(Text(view, QAccessible::Description), "Monday, 14 December 2026");
    EXPECT_EQ(Text(view, QAccessible::Value), "Monday, 14 December 2026: Zahnarzt");
    // A chosen half-hour instead of an entry.
    PageView<CDayCtrl>().Select(-1, 19);
    EXPECT_EQ(Text(view, QAccessible::Value), "Monday, 14 December 2026, 09:30");
    // With no entry chosen, the view has no focused child.
    EXPECT_EQ(view->focusChild(), nullptr);
    DumpTree(frame, "Day (English)");
}

// Assistive tools hear a new choice: a selection event naming the chosen
// entry, and the view's new value.
class AnnouncementTest : public PageTreeTest {
protected:
    // One heard event as its type plus its text. The defaulted == lets EXPECT_EQ compare whole
    // sequences, and PrintTo shows them on failure.
    struct Heard {
        QAccessible::Event type;
        std::string text;
        bool operator==(const Heard&) const = default;
        friend void PrintTo(const Heard& event, std::ostream* out) { *out << event.type << " " << event.text; }
    };

    AnnouncementTest() {
        // A value change is recorded with its new value text, and any other event with its
        // target's name. Events without an interface are dropped.
        SetAccessibleAnnouncer([this](QAccessibleEvent& event) {
            if (event.type() == QAccessible::ValueChanged)
                heard.push_back({event.type(), static_cast<QAccessibleValueChangeEvent&>(event).value().toString().toStdString()});
            else if (QAccessibleInterface* target = event.accessibleInterface(); target != nullptr)
                heard.push_back({event.type(), Text(target, QAccessible::Name)});
        });
    }
    // Removes the announcer so the lambda holding this does not outlive the fixture.
    ~AnnouncementTest() override { SetAccessibleAnnouncer({}); }

    std::vector<Heard> heard;
};

TEST_F(AnnouncementTest, ChoosingAnEntryIsAnnounced) {
    ASSERT_TRUE(frame.ShowPage(kPageDay));
    QCoreApplication::processEvents();
    // The page gives its view the focus, so the chosen entry takes it too.
    ASSERT_TRUE(PageView<CDayCtrl>().hasFocus());
    // Drops the events caused by showing the page, so only those from the choice are compared.
    heard.clear();
    ChooseDay();
    // The order is fixed: selection first, then focus, then the new value.
    EXPECT_EQ(heard,
              (std::vector<Heard>{{QAccessible::Selection, "Zahnarzt"},
                                  {QAccessible::Focus, "Zahnarzt"},
                                  {QAccessible::ValueChanged, "Montag, 14. Dezember 2026: Zahnarzt"}}));
    heard.clear();
    // Slot 48 gives the whole-day value, and choosing a slot announces only the value change, with
    // no Selection or Focus event.
    PageView<CDayCtrl>().Select(-1, 48);
    EXPECT_EQ(heard,
              (std::vector<Heard>{{QAccessible::ValueChanged, "Montag, 14. Dezember 2026, ganztägig"}}));
}

}  // namespace
}  // namespace orvalo
