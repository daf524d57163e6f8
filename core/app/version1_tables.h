#pragma once
// The three tables of the previous program generation ("Orvalo Version 1"):
// appointments, birthdays and other anniversaries, tasks. Fixed-size records
// in that program's data folder, read only (see CBase).

#include <array>
#include <cstdint>
#include <string>

#include "core/storage/table_base.h"
#include "core/storage/table_record.h"

namespace orvalo {

// Dates are packed as CDate::PackDate writes them (0: none), times as
// CTimeOfDay::PackTime.
std::string FixedTextToUtf8(const char* text, std::size_t size);

// "termin.dat": one appointment per record, 144 bytes.
class COldTermin : public CData {
public:
    static constexpr std::size_t kTextSize = 80;

    COldTermin();
    void Reset() override;
    void Exchange(CTableArchive& archive) override;

    std::string GetText() const { return FixedTextToUtf8(text.data(), text.size()); }

    std::uint32_t createdDate = 0;  // the day the record was made; not imported
    std::uint32_t startDate = 0;
    std::uint16_t startTime = 0;
    std::uint32_t endDate = 0;
    std::uint16_t endTime = 0;
    std::array<char, kTextSize> text{};
    std::uint8_t unused = 0;
    std::uint8_t group = 0;
    bool done = false;
    bool allDay = false;
    std::uint32_t reminderDate = 0;
    std::uint16_t reminderTime = 0;
};

// "days.dat": one birthday (Typ 0) or other anniversary per record, 80 bytes.
class CSpezialDay : public CDataSet {
public:
    CSpezialDay();
    void Reset() override;
    void Exchange(CTableArchive& archive) override;

    std::uint32_t date = 0;
    std::uint32_t reminderDate = 0;
};

// "aufgaben.dat": one task per record, 288 bytes; the name is its title.
class COldAufgabe : public CDataSet {
public:
    static constexpr std::size_t kTextSize = 200;

    COldAufgabe();
    void Reset() override;
    void Exchange(CTableArchive& archive) override;

    std::string GetText() const { return FixedTextToUtf8(text.data(), text.size()); }

    std::array<char, kTextSize> text{};
    std::uint32_t startDate = 0;
    std::uint32_t dueDate = 0;
    bool important = false;
    bool done = false;
};

// The tables, each a file given by its full path.
class COldTerminTable : public CBase {
public:
    static constexpr std::size_t kControlSize = 144;
    explicit COldTerminTable(std::string path);
};

class CSpezialDayTable : public CBase {
public:
    static constexpr std::size_t kControlSize = 80;
    explicit CSpezialDayTable(std::string path);
};

class COldAufgabeTable : public CBase {
public:
    static constexpr std::size_t kControlSize = 288;
    explicit COldAufgabeTable(std::string path);
};

}  // namespace orvalo
