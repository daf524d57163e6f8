/*
 * Checks how optional program modules are found. One test parses the built program's ELF dynamic
 * section to confirm it links Qt Widgets but no library named after multimedia, print support,
 * network or pulse. The rest look up the sound module's play function beside the program. They
 * also use ModuleFolder to point the lookup at an empty folder, so a missing or broken module
 * yields a null function and no sound.
 */
#include "gui/platform/program_module.h"

#include <elf.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "core/app/user_folders.h"
#include "gui/platform/sound.h"
#include "support/temp_folder.h"

namespace orvalo {
namespace {

// The shared libraries an executable names in its dynamic section (DT_NEEDED).
std::vector<std::string> NeededLibraries(const std::string& path) {
    // Reads the whole file, copies the 64-bit ELF header and walks every section header. In each
    // SHT_DYNAMIC section it reads fixed-size entries and, for DT_NEEDED, takes the name from the
    // sh_link string table at offset d_val. A file shorter than the header gives an empty list.
    std::ifstream in(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), {});
    std::vector<std::string> needed;
    if (bytes.size() < sizeof(Elf64_Ehdr)) return needed;
    Elf64_Ehdr header;
    std::memcpy(&header, bytes.data(), sizeof header);
    const auto section = [&](std::size_t index) {
        Elf64_Shdr entry;
        std::memcpy(&entry, bytes.data() + header.e_shoff + index * sizeof entry, sizeof entry);
        return entry;
    };
    for (std::size_t i = 0; i < header.e_shnum; ++i) {
        const Elf64_Shdr dynamic = section(i);
        if (dynamic.sh_type != SHT_DYNAMIC) continue;
        const Elf64_Shdr strings = section(dynamic.sh_link);
        for (std::size_t at = 0; at + sizeof(Elf64_Dyn) <= dynamic.sh_size; at += sizeof(Elf64_Dyn)) {
            Elf64_Dyn entry;
            std::memcpy(&entry, bytes.data() + dynamic.sh_offset + at, sizeof entry);
            if (entry.d_tag == DT_NEEDED) needed.emplace_back(bytes.data() + strings.sh_offset + entry.d_un.d_val);
        }
    }
    return needed;
}

// Swaps the module folder for the object's lifetime and restores the previous one on destruction,
// so other tests keep the real folder.
class ModuleFolder {
public:
    explicit ModuleFolder(const std::string& folder) : old_(ProgramModuleFolder()) { SetProgramModuleFolder(folder); }
    ~ModuleFolder() { SetProgramModuleFolder(old_); }

private:
    std::string old_;
};

TEST(ProgramModuleTest, TheProgramLinksNoLibraryItDoesNotNeedToStart) {
    const std::vector<std::string> needed = NeededLibraries(ORVALO_BIN_DIR "/orvalo2");
    ASSERT_FALSE(needed.empty());
    EXPECT_NE(std::find_if(needed.begin(), needed.end(),
                           [](const std::string& name) { return name.find("Qt6Widgets") != std::string::npos; }),
              needed.end());
    // Every needed library is checked against each substring, case-sensitively.
    for (const std::string& name : needed)
        for (const char* heavy : {"Multimedia", "PrintSupport", "Network", "pulse"})
            EXPECT_EQ(name.find(heavy), std::string::npos) << name;
}

// The tests sit one folder below the build folder, like the program, so the
// module is found where the program looks for it.
TEST(ProgramModuleTest, SoundModuleIsFoundBesideTheProgram) {
    EXPECT_NE(FindModuleFunction("sound", kPlaySoundFunction), nullptr);
    EXPECT_EQ(FindModuleFunction("sound", "no_such_function"), nullptr);
}

TEST(ProgramModuleTest, MissingModuleMeansSilence) {
    testutil::TempFolder empty;
    const ModuleFolder folder(empty.Path());
    // With the lookup pointed at an empty folder there is nothing to load, so PlaySoundFile
    // reports failure.
    EXPECT_EQ(FindModuleFunction("sound", kPlaySoundFunction), nullptr);
    EXPECT_FALSE(PlaySoundFile(ORVALO_DATA_DIR "/notify.wav"));
    // A file that is not a module is no module either.
    empty.Write(ModuleFileName("broken"), "not a shared library");
    EXPECT_EQ(FindModuleFunction("broken", kPlaySoundFunction), nullptr);
}

}  // namespace
}  // namespace orvalo
