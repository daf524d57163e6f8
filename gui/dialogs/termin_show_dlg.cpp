/*
 * Builds the details of one occurrence of a record as markup in a CNewHtmlCtrl, and in reminder
 * mode also acts on the reminder. Each Details* function produces one block of that markup from
 * the record and the occurrence dates. OnInitDialog joins the blocks and sets the view, then Fit
 * shrinks the view, panel and buttons to the text's height. Buttons and outside calls change
 * record_ in place and set changed_ or editRequested_ for the caller. asking_ blocks outside calls
 * while the remind-again question is open. In reminder mode, opening plays the configured sound
 * and closing acknowledges the reminder.
 */
#include "gui/dialogs/termin_show_dlg.h"

#include <cmath>

#include "core/app/global_daten.h"
#include "core/calendar/birthdays.h"
#include "core/calendar/reminder_scheduler.h"
#include "core/calendar/reminders.h"
#include "core/calendar/series.h"
#include "core/contacts/contact_card.h"
#include "core/contacts/contact_source.h"
#include "core/util/markup_text.h"
#include "core/util/string_table.h"
#include "core/util/text_format.h"
#include "gui/dialogs/nochmal_dlg.h"
#include "gui/platform/sound.h"
#include "gui/toolkit/new_html_ctrl.h"
#include "gui/toolkit/tagged_caption.h"

namespace orvalo {
namespace {

constexpr int kReminderHeadingText = 1057;
constexpr int kDateLineText = 1094;
constexpr int kRecurrenceWordText = 1095;
constexpr int kNextReminderText = 1096;
constexpr int kCancelledText = 39760;
constexpr int kFirstWeekdayText = 2080;
constexpr int kFirstRecurrenceText = 2048;
constexpr int kDateBitmap = 138;
constexpr int kReminderBitmap = 139;
constexpr int kRecurrenceBitmap = 140;
constexpr int kContactBitmap = 141;
constexpr int kBirthdayBitmap = 164;
constexpr int kNoteBitmap = 174;
constexpr int kCloseButton = 1;
constexpr int kMinimumTextLines = 3;

// A function-local static, created on first use; while it tests false, PlaySoundFile is used
// instead.
SoundPlayer& InstalledPlayer() {
    static SoundPlayer player;
    return player;
}

// Weekday names are consecutive string-table entries, indexed by DayOfWeek.
std::string Weekday(const CDate& date) { return LoadText(kFirstWeekdayText + date.DayOfWeek()); }

std::string Printf(const char* format, const std::vector<FormatArg>& args) { return FormatPrintf(format, args); }

void ReplaceAll(std::string& text, const std::string& from, const std::string& to) {
    // The search resumes after the inserted text, so a replacement that contains `from` is not
    // replaced again.
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

}  // namespace

void SetSoundPlayer(SoundPlayer player) { InstalledPlayer() = std::move(player); }

OccurrenceDates DetailsOccurrence(const CTermin& record, const CDate& date) {
    // A recurring record with a date uses the series occurrence there and carries its cancelled
    // flag. An anniversary moves to the date's year, keeping its day and month. Otherwise, or when
    // the seek fails, the record's own dates are used. In every case an empty end becomes the
    // start.
    if (record.IsRecurring() && !date.IsEmpty()) {
        CSeries series(record);
        if (series.Seek(date)) {
            const bool cancelled = series.IsCancelled();
            return {series.Start(), series.End().IsEmpty() ? series.Start() : series.End(), cancelled};
        }
    } else if (record.IsAnniversary() && !date.IsEmpty() && !record.startDate.IsEmpty()) {
        const CDate day(record.startDate.GetDay(), record.startDate.GetMonth(), date.GetYear());
        return {day, day};
    }
    return {record.startDate, record.endDate.IsEmpty() ? record.startDate : record.endDate};
}

std::string DetailsDateLine(const CTermin& record, const OccurrenceDates& dates) {
    const std::string head = FormatText(kDateLineText, Weekday(dates.start), dates.start.Format());
    std::string line;
    // There are three forms. A one-day all-day entry gets the bold heading alone. A longer all-day
    // entry gets start and end on two lines. A timed entry gets the bold heading, then the
    // zero-padded start time and the end time's own format, for example 09:05-10:30.
    if (record.IsAllDayLike() && dates.start == dates.end)
        line = Printf("<strong>%s</strong><br><br>", {head});
    else if (record.IsAllDayLike())
        line = Printf("%s %s -<br><tab50>%s %s<br>",
                      {Weekday(dates.start), dates.start.Format(), Weekday(dates.end), dates.end.Format()});
    else
        line = Printf("<strong>%s</strong><br><tab50>%02d:%02d-%s<br>",
                      {head, static_cast<long long>(record.startTime.GetHour()),
                       static_cast<long long>(record.startTime.GetMinute()), record.endTime.Format()});
    // A cancelled occurrence adds a red line below the dates.
    if (dates.cancelled) line += Printf("<tab50><red>%s</red><br>", {LoadText(kCancelledText)});
    return line + "<br>";
}

std::string DetailsTextBlock(const CTermin& record, int year) {
    // Escaping happens before the tags are added, so the inserted tags stay markup. CRs are
    // removed and trailing newlines dropped. Each remaining newline becomes a break plus indent,
    // so following lines align with the first.
    std::string text = EscapeMarkup(TextWithAge(record, year));
    ReplaceAll(text, "\r", "");
    while (!text.empty() && text.back() == '\n') text.pop_back();
    ReplaceAll(text, "\n", "<br><tab50>");
    return text + "<br>";
}

std::string DetailsContactBlock(const CTermin& record) {
    ExternalContact contact;
    // No block when there is no contact or the source does not find it.
    if (record.contactNumber <= 0 || !GetContactSource().FindContact(record.contactNumber, record.contactSource, contact))
        return {};
    // The card's lines; the name alone when the record no longer loads.
    ContactCard card;
    if (LoadContactCard(record.contactNumber, record.contactSource, card) != ContactCardResult::Loaded)
        card.lines = {"", contact.name, "", "", "", ""};
    std::string lines;
    for (const std::string& line : card.lines)
        if (!line.empty()) lines += "<tab50>" + EscapeMarkup(line) + "<br>";
    return Printf("<bmp%d><newline3>%s<br>", {static_cast<long long>(kContactBitmap), lines});
}

std::string DetailsRecurrenceBlock(const CTermin& record) {
    if (!record.IsRecurring()) return {};
    return Printf("<bmp%d><newline3><tab50>%s: %s<br><br><br>",
                  {static_cast<long long>(kRecurrenceBitmap), LoadText(kRecurrenceWordText),
                   LoadText(kFirstRecurrenceText + record.recurrence)});
}

std::string DetailsReminderBlock(const CTermin& record, bool reminderMode) {
    // Nothing in reminder mode, or when neither a reminder nor a repeat is set. A set repeat's
    // date and time take precedence over the reminder's.
    if (reminderMode || (record.reminderChoice <= 0 && record.repeatChoice <= 0)) return {};
    const bool repeat = record.repeatChoice > 0;
    const CDate& date = repeat ? record.repeatDate : record.reminderDate;
    const CTimeOfDay& time = repeat ? record.repeatTime : record.reminderTime;
    return Printf("<bmp%d><newline3><tab50>%s:<br><tab50>%s - %s",
                  {static_cast<long long>(kReminderBitmap), LoadText(kNextReminderText), date.Format(), time.Format()});
}

bool CanBeMarkedDone(const CTermin& record) { return !record.IsAnniversary() && !record.done; }

CTerminShowDlg::CTerminShowDlg(CTermin& record, const CDate& date, bool reminderMode, QWidget* parent)
    : CNewDialog(182, parent), record_(record), date_(date), reminderMode_(reminderMode) {
    // A reminder has to be seen even while the main window sits hidden in the tray.
    if (reminderMode_) setWindowFlag(Qt::WindowStaysOnTopHint);
}

std::string CTerminShowDlg::Markup() const { return markup_; }

void CTerminShowDlg::OnInitDialog() {
    SetUpButtons();
    // The occurrence must be known before PaddedTextBlock, which takes its year for the text.
    occurrence_ = DetailsOccurrence(record_, date_);
    auto* view = ControlAs<CNewHtmlCtrl>(kView);
    if (view == nullptr) return;
    const int picture = record_.IsAnniversary() ? kBirthdayBitmap : kNoteBitmap;
    markup_ = Printf("<bmp%d><newline3><tab50>%s<bmp%d><newline3><tab50>%s%s%s%s",
                     {static_cast<long long>(kDateBitmap), DetailsDateLine(record_, occurrence_),
                      static_cast<long long>(picture), PaddedTextBlock(*view), DetailsContactBlock(record_),
                      DetailsRecurrenceBlock(record_), DetailsReminderBlock(record_, reminderMode_)});
    view->SetText(markup_);
    Fit(*view);
    // The sound plays only in reminder mode and only with a non-empty sound setting; an installed
    // player takes precedence over PlaySoundFile.
    if (!reminderMode_) return;
    const std::string sound = CGlobalDaten().GetSound();
    if (sound.empty()) return;
    if (InstalledPlayer()) InstalledPlayer()(sound);
    else PlaySoundFile(sound);
}

void CTerminShowDlg::SetUpButtons() {
    if (reminderMode_) {
        SetText(kHeading, LoadText(kReminderHeadingText));
        ShowControl(kChangeButton, false);
        ShowControl(kRemindAgainButton, true);
    }
    ShowControl(kDoneButton, !record_.IsAnniversary());
    EnableControl(kDoneButton, !record_.done);
}

// The text is followed by blank lines up to three lines, so short notes keep the window's proportions.
std::string CTerminShowDlg::PaddedTextBlock(CNewHtmlCtrl& view) const {
    std::string block = DetailsTextBlock(record_, occurrence_.start.GetYear());
    // Measures one indented line, then the block, and rounds the ratio. For example, 50 px against
    // 16 px lines gives 3, so no padding is added; 20 px gives 1, so two breaks are added. max(1)
    // guards against a zero line height.
    view.SetText("<tab50>x<br>");
    const int lineHeight = std::max(1, view.MeasureMarkupHeight());
    view.SetText("<tab50>" + block);
    int lines = static_cast<int>(std::lround(static_cast<double>(view.MeasureMarkupHeight()) / lineHeight));
    for (; lines < kMinimumTextLines; ++lines) block += "<br>";
    return block + "<br>";
}

void CTerminShowDlg::Fit(CNewHtmlCtrl& view) {
    // markup_ must already be set. Only shrinking happens: by the height of the view minus the
    // text height plus one spare line. Everything below the view moves up by the same amount, and
    // the window is fixed at the new size.
    view.SetText("x");
    const int oneLine = view.MeasureMarkupHeight();
    view.SetText(markup_);
    const int needed = view.MeasureMarkupHeight() + oneLine;
    const PxRect viewRect = ControlRect(kView);
    const int shrink = viewRect.Height() - needed;
    if (shrink <= 0) return;
    SetControlRect(kView, {viewRect.left, viewRect.top, viewRect.right, viewRect.bottom - shrink});
    PxRect panel = PanelRect();
    if (!panel.IsEmpty()) {
        panel.bottom -= shrink;
        SetPanelRect(panel);
    }
    for (int id : {kChangeButton, kCloseButton, kRemindAgainButton, kDoneButton})
        SetControlRect(id, ControlRect(id).Offset(0, -shrink));
    setFixedSize(width(), height() - shrink);
    SendPendingResizes(this);
}

void CTerminShowDlg::AcknowledgeReminder() {
    Acknowledge(record_);
    changed_ = true;
}

void CTerminShowDlg::MarkDone() {
    // In reminder mode the done flag goes through AcknowledgeDone; otherwise only the done flag is
    // set.
    if (reminderMode_) AcknowledgeDone(record_);
    else record_.done = true;
    changed_ = true;
    EndDialog(kIdOk);
}

void CTerminShowDlg::RemindAgainClicked() {
    // Set while the remind-again question is open, so MarkDoneFromOutside and
    // RemindAgainFromOutside do nothing during it.
    asking_ = true;
    const bool confirmed = RemindAgain(record_, this);
    asking_ = false;
    if (!confirmed) return;
    changed_ = true;
    EndDialog(kIdOk);
    NoteReminder(record_);
}

void CTerminShowDlg::MarkDoneFromOutside() {
    if (!asking_ && reminderMode_ && CanBeMarkedDone(record_)) MarkDone();
}

void CTerminShowDlg::RemindAgainFromOutside(int repeatChoice) {
    if (asking_ || !reminderMode_) return;
    // Uses the given repeat choice with an empty date and time, without asking the user.
    RemindAgain(record_, repeatChoice, CDate(), CTimeOfDay());
    changed_ = true;
    EndDialog(kIdOk);
    NoteReminder(record_);
}

void CTerminShowDlg::Close() {
    // OK and Cancel both pass through here, so in reminder mode either way of closing acknowledges
    // the reminder.
    if (reminderMode_) AcknowledgeReminder();
}

void CTerminShowDlg::OnOK() {
    Close();
    EndDialog(kIdOk);
}

void CTerminShowDlg::OnCancel() {
    Close();
    EndDialog(kIdCancel);
}

void CTerminShowDlg::OnCommand(int id) {
    // Change ends the dialog with OK and only sets editRequested_; record_ is untouched, and the
    // caller then runs the editor.
    if (id == kChangeButton) {
        editRequested_ = true;
        EndDialog(kIdOk);
    } else if (id == kDoneButton) {
        MarkDone();
    } else if (id == kRemindAgainButton && reminderMode_) {
        RemindAgainClicked();
    }
}

}  // namespace orvalo
