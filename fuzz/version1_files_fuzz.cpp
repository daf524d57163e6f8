// Reads arbitrary bytes as every file of the previous program generation's
// data folder at once: the three tables, the groups and the settings. Nothing
// may crash, hang or leak; every appointment read has a start date, the
// birthdays lie in the birthday group, the groups' archive strings never
// reach past the bytes, and the old folder is left exactly as it was.

#include <sys/stat.h>

#include <cstdint>
#include <string>
#include <vector>

#include "core/app/version1_groups.h"
#include "core/app/version1_import.h"
#include "fuzz_scratch.h"

namespace {

constexpr const char* kOldFiles[] = {"termin.dat", "days.dat", "aufgaben.dat", "gruppen.dat", "data.ini"};
constexpr int kBirthdayGroup = 4;

struct OldFolder {
    OldFolder() : scratch("daten/.keep") {
        mkdir((scratch.folder + "/daten").c_str(), 0700);
        for (const char* name : kOldFiles) paths.push_back(scratch.folder + "/daten/" + name);
    }
    ~OldFolder() {
        for (const std::string& path : paths) unlink(path.c_str());
        rmdir((scratch.folder + "/daten").c_str());
    }
    orvalo::fuzz::ScratchFile scratch;
    std::vector<std::string> paths;
};

std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace orvalo;
    using fuzz::Fail;
    static const OldFolder old;
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    for (const std::string& path : old.paths) std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;

    const Version1Data read = ReadVersion1Data(old.scratch.folder, kBirthdayGroup);
    for (const CTermin& entry : read.appointments)
        if (entry.startDate.IsEmpty()) Fail("every appointment has a start date");
    for (const CTermin& entry : read.anniversaries)
        if (entry.group != kBirthdayGroup || entry.startDate.IsEmpty()) Fail("birthdays have their group and date");
    const auto used = UsedVersion1Groups(read, kBirthdayGroup);
    (void)MergeVersion1Groups(CGruppenListe(), read.groups, used);

    std::size_t pos = 0;
    for (std::string text; ReadArchiveString(bytes, pos, text);)
        if (pos > bytes.size()) Fail("a text ends within the bytes");

    for (const std::string& path : old.paths)
        if (ReadAll(path) != bytes) Fail("the old files stay as they were");
    return 0;
}
