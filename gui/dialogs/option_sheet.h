#pragma once
// The settings sheet "Optionen" and its three pages: working hours, birthday
// group and reminder sound (CStammOptionPage, 196); the contact source
// (CStammKontaktPage, 189); the data folder and the closing behaviour
// (CStammExtraPage, 200). The sheet reads the settings when it is made and
// writes them only through Store, after OK.

#include <string>

#include "core/util/time_of_day.h"
#include "gui/toolkit/property_sheet.h"

namespace orvalo {

// What the sheet edits, as the settings hold it.
struct OptionValues {
    int beginMinutes = 480;
    int endMinutes = 1200;
    int birthdayGroup = 4;
    std::string sound;
    int contactSource = -1;
    bool showBirthdays = true;
    std::string folder;  // the profile's "Daten", else the base folder in use
    bool exitHint = true;
    int exitOption = 0;

    static OptionValues Read();
};

class CStammOptionPage : public CBgPropertyPage {
    Q_OBJECT

public:
    static constexpr int kTemplateId = 196;
    static constexpr int kBeginEdit = 1080;
    static constexpr int kEndEdit = 1113;
    static constexpr int kGroupCombo = 1114;
    static constexpr int kSoundEdit = 1124;
    static constexpr int kBrowseButton = 1077;
    static constexpr int kTestButton = 1013;

    CStammOptionPage(OptionValues& values, QWidget* parent = nullptr);
    bool OnApply() override { return ReadControls(); }
    bool OnKillActive() override { return ReadControls(); }

protected:
    void OnInitDialog() override;
    void OnCommand(int id) override;
    // Leaving a time edit shows the typed time in the normal form.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Takes the controls into the values; false after telling what is wrong.
    bool ReadControls();
    void RewriteTime(int id);

    OptionValues& values_;
};

class CStammKontaktPage : public CBgPropertyPage {
    Q_OBJECT

public:
    static constexpr int kTemplateId = 189;
    static constexpr int kSourceCombo = 1104;
    static constexpr int kBirthdaysBox = 1131;

    CStammKontaktPage(OptionValues& values, QWidget* parent = nullptr);
    bool OnApply() override;
    bool SourceChanged() const { return sourceChanged_; }

protected:
    void OnInitDialog() override;

private:
    OptionValues& values_;
    bool sourceChanged_ = false;
};

class CStammExtraPage : public CBgPropertyPage {
    Q_OBJECT

public:
    static constexpr int kTemplateId = 200;
    static constexpr int kFolderEdit = 1115;
    static constexpr int kChangeFolderButton = 1117;
    static constexpr int kExitHintBox = 1121;
    static constexpr int kExitCombo = 1122;

    CStammExtraPage(OptionValues& values, QWidget* parent = nullptr);
    bool OnApply() override;

protected:
    void OnInitDialog() override;
    void OnCommand(int id) override;

private:
    OptionValues& values_;
};

class COptionSheet : public CBgPropertySheet {
    Q_OBJECT

public:
    explicit COptionSheet(QWidget* parent = nullptr);

    const OptionValues& Values() const { return values_; }
    CStammOptionPage* TimesPage() const { return times_; }
    CStammKontaktPage* ContactPage() const { return contacts_; }
    CStammExtraPage* FolderPage() const { return folder_; }

    // Writes the settings after OK and handles a new data folder (messages
    // 1077 or 1075). True when the program must end to use the new folder.
    bool Store(QWidget* messageParent);

private:
    OptionValues stored_;
    OptionValues values_;
    CStammOptionPage* times_;
    CStammKontaktPage* contacts_;
    CStammExtraPage* folder_;
};

// Command "Programm-Einstellungen": the sheet, and on OK the settings written.
// True when the program must end now (a new data folder was chosen).
bool RunOptionSheet(QWidget* parent);

}  // namespace orvalo
