#pragma once
// The record layouts of the sibling programs, as far as the calendar reads
// them: the customer, address and employee records of the four record files
// and the address record of the older fixed-record table.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/storage/table_record.h"
#include "core/storage/var_base.h"
#include "core/storage/var_data.h"

namespace orvalo {

// A record of one of the record-file sources (0, 2, 3 or 4), in the file the
// given base stands for. Loading reads the fields up to the texts the
// calendar uses and nothing behind them; storing (used to build such files)
// writes the whole layout with empty trailing fields.
class SiblingRecord : public CVarData {
public:
    SiblingRecord(int source, CVarBase& base);

    // The record kind the source stores its contacts under (3, 11 or 12).
    static int RecordTypeOf(int source);
    // How many texts the calendar reads: 23, 17, 17 or 27.
    static std::size_t TextCountOf(int source);

    void Reset() override;
    void Exchange(CVarArchive& archive) override;
    CVarBase& GetBase() const override { return base_; }

    int source;
    std::int32_t nameKind = 0;
    CDate birthday;
    std::vector<std::string> texts;  // TextCountOf(source) texts, numbered from 0

private:
    void ExchangeTexts(CVarArchive& archive);
    void ExchangeCountedTexts(CVarArchive& archive);
    void StoreTrailingFields(CVarArchive& archive);

    CVarBase& base_;
};

// The address record of the fixed-record table (500 bytes): the named fields
// of the record set, then the address.
class CAdresse : public CDataSet {
public:
    static constexpr std::size_t kRecordSize = 500;

    void Reset() override;
    void Exchange(CTableArchive& archive) override;

    // Fixed texts as UTF-8, up to their zero byte.
    static std::string TextOf(const char* bytes, std::size_t size);

    std::uint32_t packedDate = 0;
    std::uint8_t image = 0;  // the row picture of the chooser
    std::uint32_t packedBirthday = 0;
    std::array<char, 12> text62{};
    std::array<char, 40> street{};
    std::array<char, 40> city{};
    std::array<char, 40> text154{};
    std::array<char, 20> text194{};  // a card field
    std::array<char, 20> text214{};
    std::array<char, 20> text234{};
    std::array<char, 20> text254{};
    std::array<char, 60> text274{};  // a card field
    std::array<char, 30> text334{};
    std::array<std::uint8_t, 13> flags{};
};

}  // namespace orvalo
