/*
 * Every getter goes through GetInt or GetString to ReadIniString on GetFileName() and section
 * "GLOBAL", and every setter goes through WriteString to WriteIniString, so the object itself
 * holds no setting values.
 */
#include "core/app/global_daten.h"

#include "core/app/base_folder.h"
#include "core/app/user_folders.h"
#include "core/util/date.h"
#include "core/util/ini_file.h"
#include "core/util/locale_defaults.h"

namespace orvalo {

std::string CGlobalDaten::GetFileName() const { return absolute_ ? fileName_ : DataFilePath(fileName_); }

std::string CGlobalDaten::GetString(const std::string& key, const std::string& defaultValue) const {
    std::string value = ReadIniString(GetFileName(), section_, key, defaultValue);
    // Values longer than 8095 characters are cut to that length.
    if (value.size() > 8095) value.resize(8095);
    return value;
}

bool CGlobalDaten::WriteString(const std::string& key, const std::string& value) {
    return WriteIniString(GetFileName(), section_, key, value);
}

int CGlobalDaten::GetInt(const std::string& key, int defaultValue) const {
    const std::string text = GetString(key, "");
    // A key that is present but empty also yields the default.
    return text.empty() ? defaultValue : LeadingInt(text);
}

bool CGlobalDaten::WriteInt(const std::string& key, int value) { return WriteString(key, std::to_string(value)); }

void CGlobalDaten::SetFile(const std::string& path, bool absolute) {
    fileName_ = path;
    absolute_ = absolute;
}

std::string CGlobalDaten::DefaultSound() { return ProgramDataFolder() + "notify.wav"; }

int CGlobalDaten::DefaultWeekRule() {
    // The static is initialised once, so the locale is read on the first call only.
    static const int rule = [] {
        CLocaleDefaults defaults;
        ReadLocaleDefaults(defaults);
        return defaults.weekRule < 0 || defaults.weekRule > 2 ? 2 : defaults.weekRule;
    }();
    return rule;
}

CTimeOfDay CGlobalDaten::TimeFromMinutes(int minutes) {
    CTimeOfDay time;
    // 480 gives 8:00; a negative value leaves the time as default-constructed.
    if (minutes >= 0) time.Set(minutes / 60, minutes % 60);
    return time;
}

int ApplyWeekNumberRuleSetting(const CGlobalDaten& settings) {
    const int rule = settings.GetKW();
    // A stored value outside 0..2 falls back to kWeekRuleIso instead of being applied.
    SetWeekNumberRule(rule >= 0 && rule <= 2 ? rule : kWeekRuleIso);
    return GetWeekNumberRule();
}

int ApplyWeekNumberRuleSetting() { return ApplyWeekNumberRuleSetting(CGlobalDaten()); }

}  // namespace orvalo
