// Reads arbitrary bytes as the contacts file of one sibling program (the
// first byte chooses which) and everything the calendar takes from it: the
// list names, the display names, the card of each record by its number.
// Nothing may crash, hang or leak, and reading never changes the file.

#include <cstdint>
#include <string>
#include <vector>

#include "core/contacts/contact_name.h"
#include "core/contacts/contact_record.h"
#include "core/contacts/sibling_records.h"
#include "fuzz_scratch.h"

namespace orvalo {
namespace {

// Enough to pass every record of a damaged file and to bound one run.
constexpr std::size_t kMostRecords = 2000;
constexpr std::size_t kMostLoads = 16;

}  // namespace
}  // namespace orvalo

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace orvalo;
    if (size < 1) return 0;
    static fuzz::ScratchFile scratch("contacts");
    const int source = data[0] % 5;
    const std::string bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
    scratch.Write(bytes);

    std::vector<std::int32_t> numbers;
    ReadContactFile(source, scratch.path, [&](const ContactRecord& record) {
        if (record.source != source) fuzz::Fail("a record of another source");
        const std::size_t most = source == 1 ? 10 : SiblingRecord::TextCountOf(source);
        if (record.texts.size() > most) fuzz::Fail("more texts than the layout has");
        ContactListName(record);
        numbers.push_back(record.number);
        return numbers.size() < kMostRecords;
    });
    for (std::size_t i = 0; i < numbers.size() && i < kMostLoads; ++i) {
        ContactRecord record;
        if (LoadContactRecord(source, scratch.path, numbers[i], record) && record.number != numbers[i])
            fuzz::Fail("a load by number gave another number");
    }
    FormatContactName(bytes.substr(0, 64), true);
    if (scratch.Read() != bytes) fuzz::Fail("reading changed the file");
    return 0;
}
