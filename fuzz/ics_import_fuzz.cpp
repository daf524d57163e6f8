// Reads arbitrary bytes as an iCalendar file to import. Whatever the bytes,
// the reader either refuses them with a message or gives records that keep
// to the limits: texts cut, expansions bounded, dates the calendar holds.

#include <cstdint>
#include <string>
#include <string_view>

#include "core/calendar/gruppen_liste.h"
#include "core/exchange/ics_exchange.h"
#include "fuzz_scratch.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace orvalo;
    using fuzz::Fail;
    static const CGruppenListe groups;
    IcsImport import;
    std::string message;
    const bool read = ReadCalendar(std::string_view(reinterpret_cast<const char*>(data), size), groups, import, message);
    if (!read) {
        if (message.empty()) Fail("a refused file gets a message");
        if (!import.appointments.empty() || !import.tasks.empty() || !import.notes.empty()) Fail("a refused file gives no records");
        return 0;
    }
    if (import.appointments.size() + import.tasks.size() + import.notes.size() > static_cast<std::size_t>(kMaxImportedRecords) + 1)
        Fail("the number of records is bounded");
    for (const CTermin& record : import.appointments) {
        if (record.text.str().size() > kMaxImportedTextBytes) Fail("appointment texts are cut");
        if (record.startDate.IsEmpty() || record.startDate.GetYear() < 1800 || record.startDate.GetYear() > 2100)
            Fail("appointments start on a day the calendar holds");
        if (record.cancelled.GetSize() > kMaxCancelledPerSeries) Fail("cancelled dates are bounded");
    }
    for (const CAufgabe& task : import.tasks)
        if (task.text.size() > kMaxImportedTextBytes) Fail("task texts are cut");
    for (const CNotiz& note : import.notes)
        if (note.text.size() > kMaxImportedTextBytes) Fail("note texts are cut");
    return 0;
}
