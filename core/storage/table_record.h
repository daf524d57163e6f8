#pragma once
// The record classes of the fixed-record tables that older programs of the
// family keep. Each class adds its fields behind those of its base.

#include <array>
#include <cstdint>
#include <string>

#include "core/storage/table_archive.h"

namespace orvalo {

// "Belegt": whether the record is in use.
class CBasicData {
public:
    CBasicData();
    virtual ~CBasicData() = default;
    CBasicData(const CBasicData&) = default;
    CBasicData& operator=(const CBasicData&) = default;

    virtual void Reset();
    virtual void Exchange(CTableArchive& archive);
    virtual bool IsValid() const;
    // Mends the fields IsValid objects to; true when anything changed.
    virtual bool Repair();

    bool IsInUse() const { return belegt == 1; }
    // The record's number in its table (its position); -1 when not read from one.
    std::int32_t GetRecordNumber() const { return recordNumber_; }
    void SetRecordNumber(std::int32_t number) { recordNumber_ = number; }

    std::uint8_t belegt = 0;

private:
    std::int32_t recordNumber_ = -1;
};

// "Nummer" (the owning program's own number) and "Extern" (its foreign reference).
class CData : public CBasicData {
public:
    CData();
    void Reset() override;
    void Exchange(CTableArchive& archive) override;
    bool IsValid() const override;
    bool Repair() override;

    std::int32_t nummer = 0;
    std::int32_t extern_ = 0;
};

// "Name" (40 bytes, zero-terminated inside them), "Typ" and "Symbol".
class CDataSet : public CData {
public:
    static constexpr std::size_t kNameSize = 40;

    CDataSet();
    void Reset() override;
    void Exchange(CTableArchive& archive) override;
    bool IsValid() const override;
    bool Repair() override;

    // The name as UTF-8, up to its zero byte.
    std::string GetName() const;
    // Stores the name in Windows-1252, cut to 39 bytes.
    void SetName(const std::string& name);

    std::array<char, kNameSize> name{};
    std::int16_t typ = 0;
    std::int16_t symbol = 0;
};

// The size of a record class as its Exchange writes it.
std::size_t MeasureRecordSize(CBasicData& emptyRecord);
template <class Record>
std::size_t MeasureRecordSize() {
    Record record;
    return MeasureRecordSize(record);
}

}  // namespace orvalo
