#pragma once
// Writes the data folder of the previous program generation byte by byte, as
// that program laid its files out: "termin.dat" (144-byte records),
// "days.dat" (80), "aufgaben.dat" (288) and "gruppen.dat" (texts in the
// archive string format, each followed by a 32-bit colour).

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "support/temp_folder.h"

namespace orvalo::testutil {

// (year << 16) | (month << 8) | day; 0 is no date.
inline std::uint32_t OldDate(int day, int month, int year) {
    return static_cast<std::uint32_t>(year) << 16 | static_cast<std::uint32_t>(month) << 8 | static_cast<std::uint32_t>(day);
}
// hour | minute << 8; the empty time is 0x00FF.
inline std::uint16_t OldTime(int hour, int minute) { return static_cast<std::uint16_t>(hour | minute << 8); }
constexpr std::uint16_t kOldNoTime = 0x00FF;

// Places value little-endian at offset.
inline void Put(std::string& record, std::size_t offset, std::uint32_t value, std::size_t size) {
    for (std::size_t i = 0; i < size; ++i) record[offset + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
}
// Places Windows-1252 text at offset (the record is zero already).
inline void PutText(std::string& record, std::size_t offset, const std::string& cp1252) {
    record.replace(offset, cp1252.size(), cp1252);
}

struct OldAppointment {
    std::uint32_t start = 0;
    std::uint16_t startTime = kOldNoTime;
    std::uint32_t end = 0;
    std::uint16_t endTime = kOldNoTime;
    std::string text;  // Windows-1252, at most 79 bytes
    int group = 0;
    bool done = false;
    bool allDay = false;
    std::uint32_t reminderDate = 0;
    std::uint16_t reminderTime = kOldNoTime;
    int belegt = 1;

    std::string Bytes() const {
        std::string record(144, '\0');
        Put(record, 0, static_cast<std::uint32_t>(belegt), 1);
        Put(record, 1, 17, 4);                     // the old program's own number
        Put(record, 9, OldDate(1, 1, 2001), 4);    // made on
        Put(record, 13, start, 4);
        Put(record, 17, startTime, 2);
        Put(record, 19, end, 4);
        Put(record, 23, endTime, 2);
        PutText(record, 25, text);
        Put(record, 105, 0xFF, 1);
        Put(record, 106, static_cast<std::uint32_t>(group), 1);
        Put(record, 107, (done ? 1u : 0u) | (allDay ? 2u : 0u), 1);
        Put(record, 108, reminderDate, 4);
        Put(record, 112, reminderTime, 2);
        return record;
    }
};

struct OldDay {
    std::string name;  // Windows-1252, at most 39 bytes
    int typ = 0;       // 0 birthday, else another occasion
    std::uint32_t date = 0;
    std::uint32_t reminderDate = 0;
    int belegt = 1;

    std::string Bytes() const {
        std::string record(80, '\0');
        Put(record, 0, static_cast<std::uint32_t>(belegt), 1);
        PutText(record, 9, name);
        Put(record, 49, static_cast<std::uint32_t>(typ), 2);
        Put(record, 51, 0xFFFF, 2);  // no symbol
        Put(record, 53, date, 4);
        Put(record, 57, reminderDate, 4);
        return record;
    }
};

struct OldTask {
    std::string name;  // the title
    std::string text;  // at most 199 bytes
    std::uint32_t start = 0;
    std::uint32_t due = 0;
    bool important = false;
    bool done = false;
    int belegt = 1;

    std::string Bytes() const {
        std::string record(288, '\0');
        Put(record, 0, static_cast<std::uint32_t>(belegt), 1);
        PutText(record, 9, name);
        PutText(record, 53, text);
        Put(record, 253, start, 4);
        Put(record, 257, due, 4);
        Put(record, 261, (important ? 1u : 0u) | (done ? 2u : 0u), 1);
        return record;
    }
};

template <class Record>
std::string TableBytes(const std::vector<Record>& records) {
    std::string bytes;
    for (const Record& record : records) bytes += record.Bytes();
    return bytes;
}

// One entry of "gruppen.dat" with an 8-bit text (below 255 bytes).
inline std::string OldGroupEntry(const std::string& cp1252, std::uint32_t color) {
    std::string entry(1, static_cast<char>(cp1252.size()));
    entry += cp1252;
    std::string colour(4, '\0');
    Put(colour, 0, color, 4);
    return entry + colour;
}

// 100 groups: "Alt 0" ... "Alt 99", slot i coloured 0x010000 * i + 7.
inline std::string NumberedOldGroups() {
    std::string bytes;
    for (int slot = 0; slot < 100; ++slot)
        bytes += OldGroupEntry("Alt " + std::to_string(slot), 0x010000u * static_cast<std::uint32_t>(slot) + 7);
    return bytes;
}

// Writes the tables into folder/daten/ (an empty list writes no file).
inline void WriteOldFolder(const TempFolder& root, const std::string& folder, const std::vector<OldAppointment>& appointments,
                           const std::vector<OldDay>& days, const std::vector<OldTask>& tasks) {
    root.Write(folder + "/daten/.keep", "");
    if (!appointments.empty()) root.Write(folder + "/daten/termin.dat", TableBytes(appointments));
    if (!days.empty()) root.Write(folder + "/daten/days.dat", TableBytes(days));
    if (!tasks.empty()) root.Write(folder + "/daten/aufgaben.dat", TableBytes(tasks));
}

}  // namespace orvalo::testutil
