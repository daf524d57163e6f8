// Reads arbitrary bytes as the group list "gruppen.txt". Every slot must come
// out with a name without ';' (which the file cannot hold), and what is saved
// must load back exactly (parse, write, parse).

#include <cstdint>
#include <string>

#include "core/calendar/gruppen_liste.h"
#include "fuzz_scratch.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace orvalo;
    using fuzz::Fail;
    static const fuzz::ScratchFile scratch("gruppen.txt");
    const std::string bytes(reinterpret_cast<const char*>(data), size);

    scratch.Write(bytes);
    CGruppenListe groups;
    groups.SetFileName(scratch.path);
    if (!groups.Load()) Fail("a regular groups file loads");
    CGruppenListe fromBytes;
    fromBytes.LoadBytes(bytes);
    for (int i = 0; i < CGruppenListe::kSlotCount; ++i) {
        if (groups.GetName(i).find(';') != std::string::npos) Fail("names hold no ';'");
        if (groups.GetName(i) != fromBytes.GetName(i) || groups.GetColor(i) != fromBytes.GetColor(i))
            Fail("the file reads as its bytes parse");
    }
    (void)groups.ComboBoxItems(true, true);

    if (!groups.Save()) Fail("the groups file can be written");
    CGruppenListe again;
    again.SetFileName(scratch.path);
    if (!again.Load()) Fail("a saved groups file loads");
    for (int i = 0; i < CGruppenListe::kSlotCount; ++i)
        if (again.GetName(i) != groups.GetName(i) || again.GetColor(i) != groups.GetColor(i))
            Fail("what is saved loads back");
    return 0;
}
