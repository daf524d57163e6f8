#pragma once
// The names of contacts as the calendar shows them.

#include <string>
#include <string_view>

#include "core/contacts/contact_record.h"

namespace orvalo {

// With reorder, "Hans Peter Müller" becomes "Müller, Hans Peter" (the part
// after the last blank first) and "Müller,Hans" becomes "Müller, Hans"; a
// name that already has its comma inside keeps its order. A single word is
// only trimmed. Without reorder the name is returned unchanged.
std::string FormatContactName(std::string_view name, bool reorder);

// Whether the record's name kind asks for the name to be reordered.
bool NameIsReordered(const ContactRecord& record);

// The record's name, formatted by its name kind (the chooser's name column;
// the list name for the employee records).
std::string ContactDisplayName(const ContactRecord& record);

// The name in the contact lists: the company when the record has one, else
// the display name.
std::string ContactListName(const ContactRecord& record);

}  // namespace orvalo
