#pragma once
// The contacts of the five sibling programs, read once and kept for the life
// of the process: each source's list holds the list name, the number and the
// birthday of every contact, in file order. The lists are read on the first
// question after start-up or after they were marked stale.

#include <cstdint>
#include <vector>

#include "core/contacts/contact_source.h"

namespace orvalo {

// Empties the source's list and, when the source is installed, reads it
// again; only then are the lists no longer stale.
void LoadContactList(int source);
// The next question reads all five lists again (after the programs were
// looked for afresh).
void MarkContactListsStale();
// Looks for all five programs afresh (a program may have been installed or
// moved meanwhile) and marks the lists stale.
void RedetectContactSources();

// The anniversary rule of the calendar for a contact's birthday: false for
// an empty birthday; a 29 February falls on 28 February in other years.
bool BirthdayInPeriod(const ExternalContact& contact, const CDate& from, const CDate& to);

// The contacts of the installed sibling programs, through the lists above.
class SiblingContacts : public ContactSource {
public:
    // A source outside 0..4 has no contacts.
    bool NextContact(int source, int& position, ExternalContact& contact) override;
    // A source outside 0..4 counts as source 0.
    bool FindContact(std::int32_t number, int source, ExternalContact& contact) override;
};

// Installs the sibling programs' contacts as the process-wide source.
void InstallSiblingContacts();

}  // namespace orvalo
