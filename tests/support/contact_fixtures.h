#pragma once
// Folders of the five sibling programs, written by the tests with the
// programs' own record layouts: the same contacts in each (a reordered name
// with a birthday at the turn of the year, a company, "Name,First", a name
// kept as it is with a birthday stored on 31 April, a birthday on 29
// February, a birthday that is no date, a deleted and a moved contact) among
// records of other kinds that the readers step over.

#include <algorithm>
#include <cstdlib>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/contacts/sibling_records.h"
#include "core/contacts/source_folder.h"
#include "core/storage/table_archive.h"
#include "core/util/cp1252.h"
#include "support/temp_folder.h"

namespace orvalo::testutil {

struct FixtureContact {
    const char* company;
    const char* name;
    bool reorder;
    std::uint32_t packedBirthday;  // as the programs store it (0: none)
    const char* street;
    const char* city;
    const char* phone;  // the fifth card line
    const char* mail;   // the sixth card line
};

constexpr std::uint32_t Packed(int day, int month, int year) {
    return (static_cast<std::uint32_t>(year) << 16) | (static_cast<std::uint32_t>(month) << 8) |
           static_cast<std::uint32_t>(day);
}

// In file order. "Gelöscht" is deleted after it was written; "Eva Lang" is
// written short and then grows, so that a record file moves it to its end.
inline const std::vector<FixtureContact>& FixtureContacts() {
    static const std::vector<FixtureContact> contacts = {
        {"", "Hans Peter Müller", true, Packed(30, 12, 1970), "Hauptstr. 5", "12345 Berlin", "030 1234", "hans@example.org"},
        {"Beispiel GmbH", "Anna Schmidt", true, Packed(29, 2, 1980), "Ring 2", "50667 Köln", "", ""},
        {"", "Müller,Hans", true, 0, "", "Bonn", "", ""},
        {"", "Karl Otto", false, Packed(31, 4, 1975), "Weg 1", "MÜLLERSDORF", "", ""},
        {"", "Gelöscht Person", true, Packed(1, 1, 1990), "", "", "", ""},
        {"", "Eva Lang", true, Packed(15, 6, 1985), "Allee 9", "Hamburg", "", ""},
        {"", "Zora Zeh|", false, Packed(5, 13, 1990), "", "", "", ""},
    };
    return contacts;
}

inline const char* const kFixtureDeleted = "Gelöscht Person";
inline const char* const kFixtureMoved = "Eva Lang";

// The profile file, its section and the value that names a source's folder.
struct SourceProfileEntry {
    const char* file;
    const char* section;
    const char* value;
};

inline SourceProfileEntry SourceProfile(int source) {
    static const SourceProfileEntry entries[] = {
        {"Quorvane/Bilvaro2.ini", "Bilvaro2", "Path"},   {"Quorvane/Pernika.ini", "Pernika", "Path"},
        {"Quorvane/Pernika2.ini", "Pernika2", "Daten"},  {"Quorvane/Horvik.ini", "Horvik", "Path"},
        {"Quorvane/Bilvaro3.ini", "Bilvaro3", "Path"},
    };
    return entries[source];
}

// Names the folder of the source in the profile below the configuration folder.
inline void WriteSourceProfile(const std::string& configHome, int source, const std::string& folder) {
    const SourceProfileEntry entry = SourceProfile(source);
    const std::filesystem::path file = std::filesystem::path(configHome) / entry.file;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << "[" << entry.section << "]\r\n" << entry.value << "=" << folder << "\r\n";
}

// The name kind that asks the source to reorder the name, or to keep it.
inline std::int32_t NameKind(int source, bool reorder) {
    switch (source) {
        case 0: return reorder ? 1 : 0;
        case 3: return reorder ? 1 : 3;  // any kind above 1 keeps an employee's name
        default: return reorder ? 0 : 2;
    }
}

// The card's fifth and sixth lines sit at different texts in each program;
// the address program keeps its fifth in text 7 to show that 6 may be empty.
inline void PlaceCardLines(SiblingRecord& record, const FixtureContact& contact) {
    const bool laterTexts = record.source == 2 || record.source == 3;
    record.texts[record.source == 2 ? 7 : laterTexts ? 6 : 5] = contact.phone;
    record.texts[laterTexts ? 10 : 9] = contact.mail;
}

// A record of a kind the contact readers do not read.
class OtherKindRecord : public CVarData {
public:
    OtherKindRecord(int type, CVarBase& base) : CVarData(type), base_(base) {}
    void Exchange(CVarArchive& archive) override { archive.ExchangeText(text); }
    CVarBase& GetBase() const override { return base_; }
    std::string text = "kein Kontakt";

private:
    CVarBase& base_;
};

inline bool WriteRecordFileFixture(int source, const std::string& path) {
    CVarBase base(path);
    const int contactType = SiblingRecord::RecordTypeOf(source);
    for (int type : {1, 3, 11, 12}) {
        if (type == contactType) continue;
        OtherKindRecord other(type, base);
        if (!other.Insert()) return false;
    }
    for (const FixtureContact& contact : FixtureContacts()) {
        SiblingRecord record(source, base);
        record.texts[1] = contact.company;
        record.texts[2] = contact.name;
        record.texts[3] = contact.street;
        record.texts[4] = contact.city;
        PlaceCardLines(record, contact);
        record.nameKind = NameKind(source, contact.reorder);
        record.birthday.UnpackDate(contact.packedBirthday);
        if (!record.Insert()) return false;
        if (std::string(contact.name) == kFixtureDeleted && !record.Delete()) return false;
        if (std::string(contact.name) == kFixtureMoved) {
            record.texts[12] = std::string(400, 'x');
            if (!record.Save()) return false;
        }
    }
    return true;
}

inline std::string FixedText(const char* text, std::size_t size) {
    std::string bytes = Utf8ToCp1252(text);
    bytes.resize(size, '\0');
    return bytes;
}

// The address table: records of 500 bytes, "Nummer" 100 + the position.
inline std::string AddressTableFixture() {
    std::string table;
    std::int32_t number = 100;
    for (const FixtureContact& contact : FixtureContacts()) {
        CAdresse record;
        record.belegt = std::string(contact.name) == kFixtureDeleted ? 0 : 1;
        record.nummer = ++number;
        record.SetName(contact.name);
        record.image = contact.reorder ? 1 : 0;
        record.packedBirthday = contact.packedBirthday;
        const auto put = [](auto& field, const char* text) {
            const std::string bytes = FixedText(text, field.size() - 1);
            std::copy(bytes.begin(), bytes.end(), field.begin());
        };
        put(record.street, contact.street);
        put(record.city, contact.city);
        put(record.text194, contact.phone);
        put(record.text274, contact.mail);
        CTableArchive archive;
        record.Exchange(archive);
        table.append(archive.GetBytes().begin(), archive.GetBytes().end());
    }
    return table;
}

// Writes the source's data file below folder and names folder in the profile.
inline bool WriteContactSource(int source, const TempFolder& folder, const std::string& below,
                               const std::string& configHome) {
    const std::string programFolder = folder / below;
    const std::string dataFile = programFolder + "/" + ContactDataFileName(source);
    if (source == 1) folder.Write(below + "/" + ContactDataFileName(source), AddressTableFixture());
    else {
        std::filesystem::create_directories(std::filesystem::path(dataFile).parent_path());
        if (!WriteRecordFileFixture(source, dataFile)) return false;
    }
    WriteSourceProfile(configHome, source, programFolder);
    // The files are also the seeds of the readers' fuzz target: its first byte chooses the program.
    if (const char* seeds = std::getenv("ORVALO_CONTACT_SEED_DIR"); seeds != nullptr && *seeds != '\0') {
        std::ifstream in(dataFile, std::ios::binary);
        std::ofstream(std::string(seeds) + "/source" + std::to_string(source), std::ios::binary)
            << static_cast<char>(source) << in.rdbuf();
    }
    return true;
}

}  // namespace orvalo::testutil
