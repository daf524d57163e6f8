#pragma once
// One contact as a sibling program stores it, reduced to what the calendar
// uses, and the readers of the five programs' files. The files are only ever
// read: they are opened read-only, never created, never repaired. A damaged
// file gives the records that can still be read.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/util/date.h"

namespace orvalo {

struct ContactRecord {
    int source = 0;
    // The record id in a record file; the stored "Nummer" in the address table.
    std::int32_t number = 0;
    // How the program stores the name (see NameIsReordered); also the row
    // picture of the chooser. The address table keeps only the picture here.
    std::int32_t nameKind = 0;
    CDate birthday;
    // The record's texts, numbered as the program numbers them (1 company,
    // 2 name, 3 street, 4 city, ...): 23 (source 0), 27 (source 4) or 17
    // (sources 2 and 3). The address table's fields are placed on the same
    // numbers: 2 name, 3 street, 4 city, 5 and 9 the two further card fields.
    std::vector<std::string> texts;

    // The numbered text; empty when the record has no such text.
    const std::string& Text(std::size_t index) const;
};

// Called for each record in file order; false stops the reading.
using ContactVisitor = std::function<bool(const ContactRecord&)>;

// Reads every contact of the source's file at path, in file order. A missing
// file has no contacts.
void ReadContactFile(int source, const std::string& path, const ContactVisitor& visit);

// The record with the number (the record id; for the address table the first
// record in use with that "Nummer"); false when there is none.
bool LoadContactRecord(int source, const std::string& path, std::int32_t number, ContactRecord& record);

}  // namespace orvalo
