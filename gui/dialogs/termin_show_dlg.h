#pragma once
// CTerminShowDlg, dialog 182: the details window of an appointment and, in
// reminder mode, the reminder window. It shows the entry as markup, shrinks
// to its text, and reports whether it changed the record or the user asked
// to edit it.

#include <functional>
#include <string>

#include "core/calendar/termin.h"
#include "gui/toolkit/new_dialog.h"

namespace orvalo {

class CNewHtmlCtrl;

// Plays the reminder sound once, asynchronously; nothing when the file is empty or cannot be played.
using SoundPlayer = std::function<void(const std::string& path)>;
// Installs the player; empty: the program's own (the sound module).
void SetSoundPlayer(SoundPlayer player);

// The dates of the occurrence the window shows for a given date, and whether it is cancelled.
struct OccurrenceDates {
    CDate start;
    CDate end;
    bool cancelled = false;  // a cancelled date of a series falls on it
};
OccurrenceDates DetailsOccurrence(const CTermin& record, const CDate& date);

// The parts of the details text, each as the window puts it together.
std::string DetailsDateLine(const CTermin& record, const OccurrenceDates& dates);
// The text with the age of the occurrence's year, without the padding to three lines.
std::string DetailsTextBlock(const CTermin& record, int year);
std::string DetailsContactBlock(const CTermin& record);
std::string DetailsRecurrenceBlock(const CTermin& record);
std::string DetailsReminderBlock(const CTermin& record, bool reminderMode);
// Whether "Erledigt" applies: not to birthdays and anniversaries, not twice.
bool CanBeMarkedDone(const CTermin& record);

class CTerminShowDlg : public CNewDialog {
    Q_OBJECT

public:
    static constexpr int kHeading = 1067;
    static constexpr int kView = 2000;
    static constexpr int kChangeButton = 1043;
    static constexpr int kRemindAgainButton = 1095;
    static constexpr int kDoneButton = 1082;

    CTerminShowDlg(CTermin& record, const CDate& date, bool reminderMode, QWidget* parent = nullptr);

    bool EditRequested() const { return editRequested_; }
    bool Changed() const { return changed_; }
    const OccurrenceDates& Occurrence() const { return occurrence_; }
    // What a reminder's desktop notification does in the window's place,
    // with the same effect as the buttons: "Erledigt", and "Nochmal
    // erinnern" with a repeat choice made there. Both close the window.
    // Ignored while the window asks the user something itself.
    void MarkDoneFromOutside();
    void RemindAgainFromOutside(int repeatChoice);
    // The markup the view shows.
    std::string Markup() const;

protected:
    void OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    void OnCommand(int id) override;

private:
    void SetUpButtons();
    std::string PaddedTextBlock(CNewHtmlCtrl& view) const;
    void Fit(CNewHtmlCtrl& view);
    void AcknowledgeReminder();
    void MarkDone();
    void RemindAgainClicked();
    void Close();

    CTermin& record_;
    CDate date_;
    bool reminderMode_;
    bool editRequested_ = false;
    bool changed_ = false;
    bool asking_ = false;  // the repeat dialog is open

    OccurrenceDates occurrence_;
    std::string markup_;
};

}  // namespace orvalo
