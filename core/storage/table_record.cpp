/*
 * Three record layers build one table record. Each layer's Reset, Exchange, IsValid and Repair
 * call its base first, so a layer's fields follow its base's fields in the file. A CDataSet
 * therefore measures 1 + 4 + 4 + 40 + 2 + 2 = 53 bytes: belegt, nummer, extern_, name, typ and
 * symbol.
 */
#include "core/storage/table_record.h"

#include <algorithm>
#include <cstring>

#include "core/util/cp1252.h"

namespace orvalo {

CBasicData::CBasicData() = default;

void CBasicData::Reset() {
    belegt = 0;
    recordNumber_ = -1;
}

void CBasicData::Exchange(CTableArchive& archive) { archive.ExchangeByte(belegt); }

// belegt is valid as 0 or 1; Repair turns any larger value into 1, so that record then counts as
// in use.
bool CBasicData::IsValid() const { return belegt <= 1; }

bool CBasicData::Repair() {
    if (belegt <= 1) return false;
    belegt = 1;
    return true;
}

CData::CData() = default;

void CData::Reset() {
    CBasicData::Reset();
    nummer = 0;
    extern_ = 0;
}

void CData::Exchange(CTableArchive& archive) {
    CBasicData::Exchange(archive);
    archive.ExchangeInt(nummer);
    archive.ExchangeInt(extern_);
}

bool CData::IsValid() const { return CBasicData::IsValid() && nummer >= 0; }

// -1 is left alone: programs of the family use it for "no number yet".
bool CData::Repair() {
    bool changed = CBasicData::Repair();
    if (nummer < -1) {
        nummer = 0;
        changed = true;
    }
    return changed;
}

CDataSet::CDataSet() = default;

void CDataSet::Reset() {
    CData::Reset();
    name.fill(0);
    typ = 0;
    symbol = 0;
}

void CDataSet::Exchange(CTableArchive& archive) {
    CData::Exchange(archive);
    archive.ExchangeFixedText(name.data(), name.size());
    archive.ExchangeShort(typ);
    archive.ExchangeShort(symbol);
}

bool CDataSet::IsValid() const {
    const bool terminated = std::find(name.begin(), name.end(), '\0') != name.end();
    // The name must hold a zero byte within its 40 bytes, and symbol must lie in -1..999.
    return CData::IsValid() && terminated && typ >= 0 && symbol >= -1 && symbol <= 999;
}

bool CDataSet::Repair() {
    bool changed = CData::Repair();
    if (std::find(name.begin(), name.end(), '\0') == name.end()) {
        // A name without a zero byte loses its last byte, which makes GetName stop within the
        // array.
        name.back() = '\0';
        changed = true;
    }
    if (typ < 0) {
        typ = 0;
        changed = true;
    }
    if (symbol < -1 || symbol > 999) {
        // An out-of-range symbol becomes -1, not 0.
        symbol = -1;
        changed = true;
    }
    return changed;
}

std::string CDataSet::GetName() const {
    const auto end = std::find(name.begin(), name.end(), '\0');
    // Without a zero byte, all 40 bytes are taken as the name.
    return Cp1252ToUtf8(std::string_view(name.data(), static_cast<std::size_t>(end - name.begin())));
}

void CDataSet::SetName(const std::string& text) {
    name.fill(0);
    const std::string bytes = Utf8ToCp1252(text);
    // At most 39 bytes are copied, so the last byte always stays zero from the fill above.
    std::memcpy(name.data(), bytes.data(), std::min(bytes.size(), kNameSize - 1));
}

std::size_t MeasureRecordSize(CBasicData& emptyRecord) {
    // A default archive stores, so this measures the bytes that Exchange appends.
    CTableArchive archive;
    emptyRecord.Exchange(archive);
    return archive.GetBytes().size();
}

}  // namespace orvalo
