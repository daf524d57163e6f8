#pragma once
// The calendar's settings in "data.ini" of the data folder, section [GLOBAL].
// Create a CGlobalDaten where a value is needed, read or write it, and drop
// the object: the file is read once per run and kept (ini_cache.h), and every
// write is in the file at once.

#include <string>

#include "core/util/time_of_day.h"

namespace orvalo {

class CGlobalDaten {
public:
    CGlobalDaten() = default;
    virtual ~CGlobalDaten() = default;

    // The file: DataFilePath(name) unless it was set as an absolute path.
    virtual std::string GetFileName() const;
    // The value, or the default when key, section or file is missing.
    virtual std::string GetString(const std::string& key, const std::string& defaultValue) const;
    // Writes the value; false when the file could not be written.
    virtual bool WriteString(const std::string& key, const std::string& value);

    // An empty value gives the default; otherwise the leading signed number (no digits: 0).
    int GetInt(const std::string& key, int defaultValue) const;
    bool WriteInt(const std::string& key, int value);
    void SetFile(const std::string& path, bool absolute);

    // Minutes after midnight (-1 = no time).
    int GetTerminBegin() const { return GetInt("TerminBegin", 480); }
    bool SetTerminBegin(int minutes) { return WriteInt("TerminBegin", minutes); }
    int GetTerminEnde() const { return GetInt("TerminEnde", 1200); }
    bool SetTerminEnde(int minutes) { return WriteInt("TerminEnde", minutes); }
    // The same as times of day: hour = minutes / 60, minute = minutes % 60;
    // -1 (or any value that is no time of day) gives the empty time, and the
    // empty time is written as -1.
    CTimeOfDay GetTerminBeginTime() const { return TimeFromMinutes(GetTerminBegin()); }
    bool SetTerminBeginTime(const CTimeOfDay& time) { return SetTerminBegin(time.GetMinutes()); }
    CTimeOfDay GetTerminEndeTime() const { return TimeFromMinutes(GetTerminEnde()); }
    bool SetTerminEndeTime(const CTimeOfDay& time) { return SetTerminEnde(time.GetMinutes()); }
    std::string GetFeiertageS() const { return GetString("FeiertageS", ""); }
    bool SetFeiertageS(const std::string& value) { return WriteString("FeiertageS", value); }
    int GetGeburtstagAnzeigen() const { return GetInt("GeburtstagAnzeigen", 1); }
    bool SetGeburtstagAnzeigen(int value) { return WriteInt("GeburtstagAnzeigen", value); }
    int GetGebGruppe() const { return GetInt("GebGruppe", 4); }
    bool SetGebGruppe(int value) { return WriteInt("GebGruppe", value); }
    int GetKontaktTyp() const { return GetInt("KontaktTyp", -1); }
    bool SetKontaktTyp(int value) { return WriteInt("KontaktTyp", value); }
    int GetBeendenOption() const { return GetInt("BeendenOption", 0); }
    bool SetBeendenOption(int value) { return WriteInt("BeendenOption", value); }
    int GetBeendenHinweis() const { return GetInt("BeendenHinweis", 1); }
    bool SetBeendenHinweis(int value) { return WriteInt("BeendenHinweis", value); }
    int GetLastChild() const { return GetInt("LastChild", 0); }
    bool SetLastChild(int value) { return WriteInt("LastChild", value); }
    int GetLastGroup() const { return GetInt("LastGroup", 0); }
    bool SetLastGroup(int value) { return WriteInt("LastGroup", value); }
    int GetAutoUebernahme() const { return GetInt("AutoUebernahme", 0); }
    bool SetAutoUebernahme(int value) { return WriteInt("AutoUebernahme", value); }
    int GetNochmal() const { return GetInt("Nochmal", 4); }
    bool SetNochmal(int value) { return WriteInt("Nochmal", value); }
    std::string GetSound() const { return GetString("Sound", DefaultSound()); }
    bool SetSound(const std::string& path) { return WriteString("Sound", path); }
    int GetKW() const { return GetInt("KW", DefaultWeekRule()); }
    bool SetKW(int value) { return WriteInt("KW", value); }

    // The program's own reminder sound, installed with it.
    static std::string DefaultSound();
    // The week rule of the locale, read once per run (2 when unreadable).
    static int DefaultWeekRule();
    // A "TerminBegin"/"TerminEnde" value as a time of day.
    static CTimeOfDay TimeFromMinutes(int minutes);

private:
    std::string fileName_ = "data.ini";
    std::string section_ = "GLOBAL";
    bool absolute_ = false;
};

// Sets the process-wide week numbering rule (SetWeekNumberRule, core/util/date.h)
// from the "KW" setting; a value outside 0..2 counts as 2. Called once at
// start-up. Returns the rule now in force.
int ApplyWeekNumberRuleSetting(const CGlobalDaten& settings);
int ApplyWeekNumberRuleSetting();

}  // namespace orvalo
