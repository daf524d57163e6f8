/*
 * Reads the three fixed-size record kinds of the older program's tables, and turns their
 * fixed-width CP1252 text fields into UTF-8. Each record's Reset clears every field to zero.
 * Exchange then moves the fields through the table archive in the order the file stores them,
 * ending with the record's reserved bytes. Each table class hands its path, its control-area size
 * and the record size measured for its record kind to CBase.
 */
#include "core/app/version1_tables.h"

#include <algorithm>

#include "core/util/cp1252.h"

namespace orvalo {
namespace {

// Reserved bytes that close each record; they are exchanged so that the next record starts at the
// right offset.
constexpr std::size_t kOldTerminReserved = 30;
constexpr std::size_t kSpezialDayReserved = 19;
constexpr std::size_t kOldAufgabeReserved = 26;

}  // namespace

// The text ends at the first NUL byte, or at `size` when the field is full and has no NUL; only
// that part is converted.
std::string FixedTextToUtf8(const char* text, std::size_t size) {
    const char* end = std::find(text, text + size, '\0');
    return Cp1252ToUtf8(std::string_view(text, static_cast<std::size_t>(end - text)));
}

COldTermin::COldTermin() = default;

void COldTermin::Reset() {
    CData::Reset();
    createdDate = 0;
    startDate = 0;
    startTime = 0;
    endDate = 0;
    endTime = 0;
    text.fill(0);
    unused = 0;
    group = 0;
    done = false;
    allDay = false;
    reminderDate = 0;
    reminderTime = 0;
}

// The order of these calls is the record's byte layout on disk, so moving or dropping one shifts
// every later field.
void COldTermin::Exchange(CTableArchive& archive) {
    CData::Exchange(archive);
    archive.ExchangeUInt32(createdDate);
    archive.ExchangeUInt32(startDate);
    archive.ExchangeUInt16(startTime);
    archive.ExchangeUInt32(endDate);
    archive.ExchangeUInt16(endTime);
    archive.ExchangeFixedText(text.data(), text.size());
    archive.ExchangeByte(unused);
    archive.ExchangeByte(group);
    // Both flags are exchanged in one call, in this order.
    archive.ExchangeFlags(done, allDay);
    archive.ExchangeUInt32(reminderDate);
    archive.ExchangeUInt16(reminderTime);
    archive.ExchangeReserved(kOldTerminReserved);
}

CSpezialDay::CSpezialDay() = default;

void CSpezialDay::Reset() {
    CDataSet::Reset();
    date = 0;
    reminderDate = 0;
}

void CSpezialDay::Exchange(CTableArchive& archive) {
    CDataSet::Exchange(archive);
    archive.ExchangeUInt32(date);
    archive.ExchangeUInt32(reminderDate);
    archive.ExchangeReserved(kSpezialDayReserved);
}

COldAufgabe::COldAufgabe() = default;

void COldAufgabe::Reset() {
    CDataSet::Reset();
    text.fill(0);
    startDate = 0;
    dueDate = 0;
    important = false;
    done = false;
}

// The text comes first here, before the dates, unlike in COldTermin.
void COldAufgabe::Exchange(CTableArchive& archive) {
    CDataSet::Exchange(archive);
    archive.ExchangeFixedText(text.data(), text.size());
    archive.ExchangeUInt32(startDate);
    archive.ExchangeUInt32(dueDate);
    archive.ExchangeFlags(important, done);
    archive.ExchangeReserved(kOldAufgabeReserved);
}

// The record size is measured from the record type, so it follows any change to Exchange.
COldTerminTable::COldTerminTable(std::string path)
    : CBase(std::move(path), kControlSize, MeasureRecordSize<COldTermin>()) {}

CSpezialDayTable::CSpezialDayTable(std::string path)
    : CBase(std::move(path), kControlSize, MeasureRecordSize<CSpezialDay>()) {}

COldAufgabeTable::COldAufgabeTable(std::string path)
    : CBase(std::move(path), kControlSize, MeasureRecordSize<COldAufgabe>()) {}

}  // namespace orvalo
