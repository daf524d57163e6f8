#pragma once
// A contact's card (the lines the details window shows for a linked contact)
// and the chooser's search through a source's contacts.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/util/date.h"

namespace orvalo {

struct ContactCard {
    // Company, name, street, city and two further fields; any may be empty.
    std::array<std::string, 6> lines;
    CDate birthday;
};

enum class ContactCardResult {
    Loaded,
    NotInstalled,  // the source's program is not installed
    NotFound,      // no record with that number
};

ContactCardResult LoadContactCard(std::int32_t number, int source, ContactCard& card);

// One row of the chooser's list.
struct ContactRow {
    std::string company;  // empty for the address book and the employees
    std::string name;
    std::string street;
    std::string city;
    int image = 0;  // the record's name kind (the address book: its picture byte)
    std::int32_t number = 0;
};

constexpr std::size_t kMostContactRows = 500;

// The contacts of an installed source with the search text in one of their
// texts, ignoring case, in file order, at most kMostContactRows of them.
std::vector<ContactRow> SearchContacts(int source, std::string_view search);

// The column the chooser sorts its rows by: the company for source 0, else the name.
int ContactSortColumn(int source);

}  // namespace orvalo
