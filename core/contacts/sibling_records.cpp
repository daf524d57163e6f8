/*
 * Reads and writes the contact records of the record-file sources and the fixed address record.
 * SiblingRecord takes its record type and text count from the source when it is constructed.
 * Exchange then follows that source's field order: dates, name kind and flag bytes, then the
 * texts. When storing, it appends empty trailing fields so that a written record has the whole
 * layout. CAdresse exchanges its fixed-size text fields in their stored order, and TextOf converts
 * one of them from CP-1252 to UTF-8 up to its zero byte.
 */
#include "core/contacts/sibling_records.h"

#include <algorithm>
#include <cstring>

#include "core/util/cp1252.h"

namespace orvalo {
namespace {

constexpr std::size_t kCountedTexts = 17;  // sources 2 and 3 read the first 17 of their texts

// The N flag bytes pass through a local buffer, so values that are read are dropped, and on
// storing the bytes written are zero.
template <std::size_t N>
void ExchangeFlagBytes(CVarArchive& archive) {
    std::array<std::uint8_t, N> flags{};
    archive.ExchangeBytes(flags.data(), flags.size());
}

// Writes count zero integers as placeholders for fields the calendar does not use.
void StoreZeroInts(CVarArchive& archive, int count) {
    for (int i = 0; i < count; ++i) {
        std::int32_t zero = 0;
        archive.ExchangeInt(zero);
    }
}

}  // namespace

// texts is sized by TextCountOf before any load; for example, source 4 starts with 27 empty texts.
SiblingRecord::SiblingRecord(int source_, CVarBase& base)
    : CVarData(RecordTypeOf(source_)), source(source_), texts(TextCountOf(source_)), base_(base) {}

// Sources 0 and 4, and any other value, use type 3.
int SiblingRecord::RecordTypeOf(int source) {
    switch (source) {
        case 2: return 11;
        case 3: return 12;
        default: return 3;
    }
}

std::size_t SiblingRecord::TextCountOf(int source) {
    switch (source) {
        case 0: return 23;
        case 4: return 27;
        default: return kCountedTexts;
    }
}

// Refills texts to the source's count so that a record reused across loads never keeps texts from
// the previous one.
void SiblingRecord::Reset() {
    CVarData::Reset();
    nameKind = 0;
    birthday.Clear();
    texts.assign(TextCountOf(source), std::string());
}

// The three orders differ: source 4 has an extra leading integer, and sources 2 and 3 store the
// name kind before the birthday. Fields read into locals, such as unused, unusedInt and the flag
// bytes, are dropped.
void SiblingRecord::Exchange(CVarArchive& archive) {
    CDate unused;
    std::int32_t unusedInt = 0;
    switch (source) {
        case 0:
            archive.ExchangeDate(unused);
            archive.ExchangeDate(birthday);
            archive.ExchangeInt(nameKind);
            ExchangeFlagBytes<13>(archive);
            ExchangeTexts(archive);
            break;
        case 4:
            archive.ExchangeInt(unusedInt);
            archive.ExchangeDate(unused);
            archive.ExchangeDate(birthday);
            archive.ExchangeInt(nameKind);
            ExchangeFlagBytes<25>(archive);
            ExchangeTexts(archive);
            break;
        default:  // 2 and 3
            archive.ExchangeDate(unused);
            archive.ExchangeInt(nameKind);
            archive.ExchangeDate(birthday);
            ExchangeFlagBytes<13>(archive);
            ExchangeCountedTexts(archive);
            break;
    }
    // The trailing fields are only written; a load stops after the texts.
    if (archive.IsStoring()) StoreTrailingFields(archive);
}

void SiblingRecord::ExchangeTexts(CVarArchive& archive) {
    // The resize makes the number of texts exchanged always equal the source's count, whatever
    // size the vector had before.
    texts.resize(TextCountOf(source));
    for (std::string& text : texts) archive.ExchangeText(text);
}

// A count, then that many texts; only the first 17 matter here, and nothing
// behind the texts is read, so the texts past them are not even stepped over.
void SiblingRecord::ExchangeCountedTexts(CVarArchive& archive) {
    auto count = static_cast<std::int32_t>(texts.size());
    archive.ExchangeInt(count);
    if (archive.IsStoring()) {
        for (std::string& text : texts) archive.ExchangeText(text);
        return;
    }
    // A stored count outside 0..17 is clamped: 30 reads 17 texts and -1 reads none. After loading,
    // the vector is always 17 long.
    const auto read = static_cast<std::size_t>(std::clamp<std::int32_t>(count, 0, kCountedTexts));
    texts.assign(kCountedTexts, std::string());
    for (std::size_t i = 0; i < read; ++i) archive.ExchangeText(texts[i]);
}

void SiblingRecord::StoreTrailingFields(CVarArchive& archive) {
    std::string empty;
    CDate noDate;
    CTimeOfDay noTime;
    // Source 2 writes nothing after its texts, while sources 0 and 4 both write four zero
    // integers.
    switch (source) {
        case 0: StoreZeroInts(archive, 4); break;
        case 4: StoreZeroInts(archive, 4); break;  // three integers, then an empty entry list
        case 3:
            ExchangeFlagBytes<1>(archive);
            StoreZeroInts(archive, 1);
            archive.ExchangeText(empty);
            archive.ExchangeDate(noDate);
            archive.ExchangeTime(noTime);
            archive.ExchangeText(empty);
            ExchangeFlagBytes<1>(archive);
            StoreZeroInts(archive, 2);  // an integer, then an empty integer list
            break;
        default: break;
    }
}

// Assigning a default-constructed object zeroes the numbers and fills every fixed text array with
// zero bytes.
void CAdresse::Reset() { *this = CAdresse(); }

// The field order is the stored order, so moving or resizing one field shifts every field behind
// it.
void CAdresse::Exchange(CTableArchive& archive) {
    CDataSet::Exchange(archive);
    archive.ExchangeUInt32(packedDate);
    archive.ExchangeByte(image);
    archive.ExchangeUInt32(packedBirthday);
    archive.ExchangeFixedText(text62.data(), text62.size());
    archive.ExchangeFixedText(street.data(), street.size());
    archive.ExchangeFixedText(city.data(), city.size());
    archive.ExchangeFixedText(text154.data(), text154.size());
    archive.ExchangeFixedText(text194.data(), text194.size());
    archive.ExchangeFixedText(text214.data(), text214.size());
    archive.ExchangeFixedText(text234.data(), text234.size());
    archive.ExchangeFixedText(text254.data(), text254.size());
    archive.ExchangeFixedText(text274.data(), text274.size());
    archive.ExchangeFixedText(text334.data(), text334.size());
    archive.ExchangeBytes(flags.data(), flags.size());
    archive.ExchangeReserved(123);
}

// Without a zero byte the whole array is taken, so a field filled to its last byte still converts
// completely.
std::string CAdresse::TextOf(const char* bytes, std::size_t size) {
    const auto* end = static_cast<const char*>(std::memchr(bytes, 0, size));
    return Cp1252ToUtf8(std::string_view(bytes, end != nullptr ? static_cast<std::size_t>(end - bytes) : size));
}

}  // namespace orvalo
