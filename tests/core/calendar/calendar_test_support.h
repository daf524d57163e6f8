#pragma once
// Helpers of the calendar tests: a data folder with its own record file and
// settings, a contact source that answers from a list, and short builders of
// appointment records.

#include <cstdint>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "core/app/base_folder.h"
#include "core/app/global_daten.h"
#include "core/calendar/termin.h"
#include "core/contacts/contact_source.h"
#include "core/storage/var_base.h"
#include "support/temp_folder.h"

namespace orvalo::testutil {

// A base folder in a temporary folder: the program's record file is its
// daten/termine.vdt and the settings its daten/data.ini. Restored afterwards.
class ScopedDataFolder {
public:
    ScopedDataFolder() {
        folder.Write("daten/.keep", "");
        SetBaseFolder(folder.Path());
        GetTerminBase().SetFileName(DataFilePath("termine.vdt"));
    }
    ~ScopedDataFolder() {
        GetTerminBase().SetReadOnly(false);
        GetTerminBase().SetFileName("daten.vdt");
        ResetBaseFolder();
    }
    ScopedDataFolder(const ScopedDataFolder&) = delete;
    ScopedDataFolder& operator=(const ScopedDataFolder&) = delete;

    std::string RecordFile() const { return folder.Read("daten/termine.vdt"); }
    void Setting(const std::string& key, int value) const { CGlobalDaten().WriteInt(key, value); }

    TempFolder folder;
};

// Answers from a list of contacts and remembers what it was asked.
class FakeContacts : public ContactSource {
public:
    FakeContacts() { SetContactSource(this); }
    ~FakeContacts() override { SetContactSource(nullptr); }
    FakeContacts(const FakeContacts&) = delete;
    FakeContacts& operator=(const FakeContacts&) = delete;

    bool NextContact(int source, int& position, ExternalContact& contact) override {
        while (++position < static_cast<int>(contacts.size())) {
            if (contacts[static_cast<std::size_t>(position)].source == source) {
                contact = contacts[static_cast<std::size_t>(position)];
                return true;
            }
        }
        return false;
    }
    bool FindContact(std::int32_t number, int source, ExternalContact& contact) override {
        asked.emplace_back(source, number);
        for (const ExternalContact& candidate : contacts) {
            if (candidate.number == number && candidate.source == source) {
                contact = candidate;
                return true;
            }
        }
        return false;
    }

    std::vector<ExternalContact> contacts;
    std::vector<std::pair<int, std::int32_t>> asked;  // (source, number)
};

// An appointment record: kind, dates, recurrence; the rest empty.
inline CTermin Entry(int kind, CDate start, CDate end = CDate(), int recurrence = 0, const std::string& text = "x") {
    CTermin entry;
    entry.kind = kind;
    entry.startDate = start;
    entry.endDate = end;
    entry.recurrence = recurrence;
    entry.text = text;
    return entry;
}

inline CTermin Timed(CDate day, int hour, int minute, const std::string& text = "x", int recurrence = 0) {
    CTermin entry = Entry(kTerminTimed, day, day, recurrence, text);
    entry.startTime = CTimeOfDay(hour, minute);
    entry.endTime = CTimeOfDay(hour + 1, minute);
    return entry;
}

inline CTermin Birthday(CDate born, const std::string& name, int occasion = 0) {
    CTermin entry = Entry(kTerminAnniversary, born, born, 0, name);
    entry.occasion = occasion;
    return entry;
}

// The dates of a date as text, for readable failures: "2010-01-18".
inline std::string Iso(const CDate& date) {
    if (date.IsEmpty()) return "-";
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", date.GetYear(), date.GetMonth(), date.GetDay());
    return text;
}

}  // namespace orvalo::testutil
