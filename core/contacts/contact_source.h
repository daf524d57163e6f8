#pragma once
// The contacts that sibling programs keep, as the calendar asks for them:
// one contact by (number, source) for an appointment's link and an external
// birthday, and all contacts of a source for the birthdays of a range.
//
// The program installs the readers of those programs' files; until then (and
// whenever "KontaktTyp" is -1) the process-wide source is "none installed",
// which knows no contact at all.

#include <cstdint>
#include <string>

#include "core/util/date.h"

namespace orvalo {

struct ExternalContact {
    std::int32_t number = 0;  // the contact's number in its source
    std::int32_t source = 0;  // 0..4, the sibling program
    std::string name;         // as shown in lists (UTF-8)
    CDate birthday;           // empty when the source keeps none
};

class ContactSource {
public:
    virtual ~ContactSource() = default;

    // Steps through the contacts of one source in its list order. position
    // starts at -1; each true result delivers the next contact.
    virtual bool NextContact(int source, int& position, ExternalContact& contact) = 0;
    // One contact; false when the source has none with that number.
    virtual bool FindContact(std::int32_t number, int source, ExternalContact& contact) = 0;
};

// No sibling program installed: no contacts.
class NoContactSource : public ContactSource {
public:
    bool NextContact(int source, int& position, ExternalContact& contact) override;
    bool FindContact(std::int32_t number, int source, ExternalContact& contact) override;
};

// The installed source ("none installed" unless the program set another).
ContactSource& GetContactSource();
// Installs a source; nullptr restores "none installed". The caller keeps ownership.
void SetContactSource(ContactSource* source);

}  // namespace orvalo
