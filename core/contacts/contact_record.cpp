/*
 * Turns the stored contacts of the five sources into ContactRecord values. Source 1 is read from a
 * fixed-record table as CAdresse records, and the other sources are read from record files through
 * SiblingRecord. Both kinds are converted to the same numbered-text form. ReadContactFile walks a
 * file in order and hands each converted record to the visitor; when the visitor returns false,
 * the enumeration is ended early. LoadContactRecord fetches one record, by scanning the table for
 * source 1 and by loading the record id directly for the other sources.
 */
#include "core/contacts/contact_record.h"

#include "core/contacts/sibling_records.h"
#include "core/storage/table_base.h"

namespace orvalo {
namespace {

// FromAddress assigns texts 2 to 5 and 9 by index, so the vector must already hold this many
// entries; the others stay empty.
constexpr std::size_t kAddressTexts = 10;  // numbers 0..9, as the record-file sources number theirs

CDate UnpackedDate(std::uint32_t packed) {
    CDate date;
    date.UnpackDate(packed);
    return date;
}

// The record id becomes the number, so for these sources number and record id are the same value,
// which LoadContactRecord relies on when it loads by id.
ContactRecord FromSibling(const SiblingRecord& stored) {
    ContactRecord record;
    record.source = stored.source;
    record.number = static_cast<std::int32_t>(stored.GetRecordId());
    record.nameKind = stored.nameKind;
    record.birthday = stored.birthday;
    record.texts = stored.texts;
    return record;
}

// The source is fixed to 1, the image byte serves as nameKind, and the birthday is unpacked from
// its packed form; texts 0, 1 and 6 to 8 stay empty.
ContactRecord FromAddress(const CAdresse& stored) {
    ContactRecord record;
    record.source = 1;
    record.number = stored.nummer;
    record.nameKind = stored.image;
    record.birthday = UnpackedDate(stored.packedBirthday);
    record.texts.assign(kAddressTexts, std::string());
    record.texts[2] = stored.GetName();
    record.texts[3] = CAdresse::TextOf(stored.street.data(), stored.street.size());
    record.texts[4] = CAdresse::TextOf(stored.city.data(), stored.city.size());
    record.texts[5] = CAdresse::TextOf(stored.text194.data(), stored.text194.size());
    record.texts[9] = CAdresse::TextOf(stored.text274.data(), stored.text274.size());
    return record;
}

CBase AddressTable(const std::string& path) { return CBase(path, CAdresse::kRecordSize, MeasureRecordSize<CAdresse>()); }

// When the visitor stops the reading, EndEnumeration is called before returning, so the table does
// not stay in an open enumeration; a full run ends when NextTableRecord returns false.
void ReadAddressTable(const std::string& path, const ContactVisitor& visit) {
    CBase table = AddressTable(path);
    CAdresse stored;
    while (table.NextTableRecord(stored)) {
        if (!visit(FromAddress(stored))) {
            table.EndEnumeration();
            return;
        }
    }
}

// The base is opened read-only, and the SiblingRecord is bound to it and to the source, which
// fixes the layout it reads.
void ReadRecordFile(int source, const std::string& path, const ContactVisitor& visit) {
    CVarBase base(path);
    base.SetReadOnly(true);
    SiblingRecord stored(source, base);
    while (stored.NextRecord()) {
        if (!visit(FromSibling(stored))) {
            stored.EndEnumeration();
            return;
        }
    }
}

// Both public functions ignore any source outside 0..4.
bool IsSource(int source) { return source >= 0 && source <= 4; }

}  // namespace

// Asking past the end returns a static empty string, so callers need no size check; for example,
// Text(20) of a source-2 record, which holds 17 texts, is empty.
const std::string& ContactRecord::Text(std::size_t index) const {
    static const std::string none;
    return index < texts.size() ? texts[index] : none;
}

void ReadContactFile(int source, const std::string& path, const ContactVisitor& visit) {
    if (!IsSource(source) || path.empty()) return;
    if (source == 1) ReadAddressTable(path, visit);
    else ReadRecordFile(source, path, visit);
}

bool LoadContactRecord(int source, const std::string& path, std::int32_t number, ContactRecord& record) {
    if (!IsSource(source) || path.empty()) return false;
    if (source == 1) {
        bool found = false;
        // The table is scanned in file order, and the visitor stops at the first record whose
        // number matches.
        ReadAddressTable(path, [&](const ContactRecord& candidate) {
            if (candidate.number != number) return true;
            record = candidate;
            found = true;
            return false;
        });
        return found;
    }
    // Zero and negative numbers are refused before the file is opened, which also keeps the cast
    // to uint32 below positive.
    if (number <= 0) return false;
    CVarBase base(path);
    base.SetReadOnly(true);
    SiblingRecord stored(source, base);
    if (!stored.Load(static_cast<std::uint32_t>(number))) return false;
    record = FromSibling(stored);
    return true;
}

}  // namespace orvalo
