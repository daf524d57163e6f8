/*
 * Turns a ContactRecord into the details window's card lines and the chooser's rows, picking text
 * slots according to the record's source. LoadContactCard locates the source's data file and loads
 * one record by number, leaving the card untouched when it fails. SearchContacts streams the file
 * through ReadContactFile; its callback collects matching rows and returns false once
 * kMostContactRows have been gathered.
 */
#include "core/contacts/contact_card.h"

#include "core/calendar/termin_commands.h"
#include "core/contacts/contact_name.h"
#include "core/contacts/contact_record.h"
#include "core/contacts/source_folder.h"

namespace orvalo {
namespace {

// The fifth card line: for source 2 the first of its texts 6, 7 and 8 that is not empty.
const std::string& FifthCardText(const ContactRecord& record) {
    // Source 3 takes text 6 and sources other than 2 take text 5. Source 2 falls back to text 8
    // even when that one is empty too.
    if (record.source == 3) return record.Text(6);
    if (record.source != 2) return record.Text(5);
    for (std::size_t index : {6, 7})
        if (!record.Text(index).empty()) return record.Text(index);
    return record.Text(8);
}

ContactCard CardOf(const ContactRecord& record) {
    // Sources 2 and 3 take the sixth line from text 10, all others from text 9.
    const bool usesRecordFileNumbers = record.source == 2 || record.source == 3;
    ContactCard card;
    // Source 3 shows no company line.
    card.lines = {record.source == 3 ? std::string() : record.Text(1),
                  ContactDisplayName(record),
                  record.Text(3),
                  record.Text(4),
                  FifthCardText(record),
                  record.Text(usesRecordFileNumbers ? 10 : 9)};
    card.birthday = record.birthday;
    return card;
}

bool Matches(const ContactRecord& record, const std::string& search) {
    // The search is already in SearchForm and each text is converted here. An empty search finds
    // position 0 in every text, so any record with at least one text matches.
    for (const std::string& text : record.texts)
        if (SearchForm(text).find(search) != std::string::npos) return true;
    return false;
}

ContactRow RowOf(const ContactRecord& record) {
    // Sources 1 and 3 leave the company column empty.
    const bool hasCompanyColumn = record.source != 1 && record.source != 3;
    return {hasCompanyColumn ? record.Text(1) : std::string(),
            ContactDisplayName(record),
            record.Text(3),
            record.Text(4),
            record.nameKind,
            record.number};
}

}  // namespace

ContactCardResult LoadContactCard(std::int32_t number, int source, ContactCard& card) {
    const std::string path = FindContactDataFile(source);
    // An empty path means the source was not found, which is checked before any record is read.
    if (path.empty()) return ContactCardResult::NotInstalled;
    ContactRecord record;
    if (!LoadContactRecord(source, path, number, record)) return ContactCardResult::NotFound;
    card = CardOf(record);
    return ContactCardResult::Loaded;
}

std::vector<ContactRow> SearchContacts(int source, std::string_view search) {
    std::vector<ContactRow> rows;
    const std::string wanted = SearchForm(search);
    ReadContactFile(source, FindContactDataFile(source), [&](const ContactRecord& record) {
        if (Matches(record, wanted)) rows.push_back(RowOf(record));
        return rows.size() < kMostContactRows;
    });
    return rows;
}

int ContactSortColumn(int source) { return source == 0 ? 0 : 1; }

}  // namespace orvalo
