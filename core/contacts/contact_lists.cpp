/*
 * Holds one contact list per sibling source in a function-local static, together with a stale
 * flag. LoadContactList refills one source's list and clears the flag. NextContact reloads every
 * list when a walk starts with a negative position, and FindContact reloads before each lookup,
 * but only while the flag is set. InstallSiblingContacts registers a process-lifetime
 * SiblingContacts as the contact source.
 */
#include "core/contacts/contact_lists.h"

#include <array>
#include <string>

#include "core/calendar/birthdays.h"
#include "core/contacts/contact_name.h"
#include "core/contacts/contact_record.h"
#include "core/contacts/source_folder.h"

namespace orvalo {
namespace {

struct ContactLists {
    std::array<std::vector<ExternalContact>, kContactSourceCount> entries;
    // Starts true, so the first question reads all lists.
    bool stale = true;
};

ContactLists& Lists() {
    static ContactLists lists;
    return lists;
}

// The list keeps the birthday as it shows it: a day stored beyond its
// month's end is that month's last day.
CDate ShownBirthday(const CDate& stored) {
    if (stored.IsEmpty()) return stored;
    return CDate(stored.GetDay(), stored.GetMonth(), stored.GetYear());
}

std::string WithoutBars(std::string name) {
    std::erase(name, '|');
    return name;
}

// Only a load that finds an installed source clears the flag. With no source installed, every
// question reads all five lists again.
void LoadAllIfStale() {
    if (!Lists().stale) return;
    for (int source = 0; source < kContactSourceCount; ++source) LoadContactList(source);
}

bool IsSource(int source) { return source >= 0 && source < kContactSourceCount; }

}  // namespace

void LoadContactList(int source) {
    if (!IsSource(source)) return;
    // The list is emptied before the path check, so an uninstalled source ends with no contacts.
    std::vector<ExternalContact>& list = Lists().entries[static_cast<std::size_t>(source)];
    list.clear();
    const std::string path = FindContactDataFile(source);
    if (path.empty()) return;
    ReadContactFile(source, path, [&](const ContactRecord& record) {
        list.push_back({record.number, source, WithoutBars(ContactListName(record)), ShownBirthday(record.birthday)});
        return true;
    });
    // Any one installed source clears the flag for all of them.
    Lists().stale = false;
}

void MarkContactListsStale() { Lists().stale = true; }

void RedetectContactSources() {
    for (int source = 0; source < kContactSourceCount; ++source) FindSourceFolder(source, true);
    MarkContactListsStale();
}

bool BirthdayInPeriod(const ExternalContact& contact, const CDate& from, const CDate& to) {
    return AnniversaryTakesPlace(contact.birthday, from, to);
}

bool SiblingContacts::NextContact(int source, int& position, ExternalContact& contact) {
    if (!IsSource(source)) return false;
    // A negative position starts a walk. It is normalised to -1, so -5 also yields list[0] and
    // position 0.
    if (position < 0) {
        LoadAllIfStale();
        position = -1;
    }
    const std::vector<ExternalContact>& list = Lists().entries[static_cast<std::size_t>(source)];
    // At the end of the list the position is left unchanged and false is returned.
    if (static_cast<std::size_t>(position + 1) >= list.size()) return false;
    contact = list[static_cast<std::size_t>(++position)];
    return true;
}

bool SiblingContacts::FindContact(std::int32_t number, int source, ExternalContact& contact) {
    contact = ExternalContact();
    // A source outside range is replaced by 0 before the lookup. The first contact with the number
    // wins.
    if (!IsSource(source)) source = 0;
    LoadAllIfStale();
    for (const ExternalContact& entry : Lists().entries[static_cast<std::size_t>(source)]) {
        if (entry.number != number) continue;
        contact = entry;
        return true;
    }
    return false;
}

void InstallSiblingContacts() {
    // The static outlives every call, so the pointer handed to SetContactSource stays valid for
    // the whole process.
    static SiblingContacts contacts;
    SetContactSource(&contacts);
}

}  // namespace orvalo
