// Reads arbitrary bytes as a settings file, as "data.ini" and the profile are
// read, and writes a value into it. A value read through the file must be the
// parsed one; a written value must read back, and every other value must stay
// as it was (parse, write, parse).

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "core/util/ini_cache.h"
#include "core/util/ini_file.h"
#include "fuzz_scratch.h"

namespace orvalo {
namespace {

using fuzz::Fail;

// The section and key of a lookup name (lower-cased "section\nkey").
std::pair<std::string, std::string> SplitLookupName(const std::string& name) {
    const std::size_t newline = name.find('\n');
    return {name.substr(0, newline), name.substr(newline + 1)};
}

// The places a value is written to: a key of the file itself, a key the
// program reads, and one in a section the file may not have.
std::vector<std::pair<std::string, std::string>> Targets(const CIniValues& parsed) {
    std::vector<std::pair<std::string, std::string>> targets{{"GLOBAL", "KW"}, {"Fuzz Neu", "Schlüssel"}};
    if (!parsed.All().empty()) targets.push_back(SplitLookupName(parsed.All().begin()->first));
    return targets;
}

void CheckWrite(const std::string& bytes, const CIniValues& parsed, const std::string& section, const std::string& key) {
    const std::string value = "wert " + std::to_string(bytes.size());
    const CIniValues rewritten = CIniValues::Parse(WithIniValue(bytes, section, key, value));
    std::string read;
    if (!rewritten.Find(section, key, read) || read != value) Fail("a written value reads back");
    const std::string written = CIniValues::LookupName(section, key);
    for (const auto& [name, old] : parsed.All()) {
        if (name == written) continue;
        const auto found = rewritten.All().find(name);
        if (found == rewritten.All().end() || found->second != old) Fail("a write keeps the other values");
    }
    if (rewritten.All().size() != parsed.All().size() + (parsed.All().count(written) ? 0 : 1))
        Fail("a write adds at most its own value");
}

// The same through the file, as the program reads and writes its settings.
void CheckThroughTheFile(const fuzz::ScratchFile& scratch, const std::string& bytes, const CIniValues& parsed) {
    scratch.Write(bytes);
    ForgetIniFile(scratch.path);
    std::string expected;
    const bool known = parsed.Find("GLOBAL", "KW", expected);
    if (ReadIniString(scratch.path, "GLOBAL", "KW", "\x01") != (known ? expected : "\x01"))
        Fail("a value read through the file is the parsed one");
    if (!WriteIniString(scratch.path, "GLOBAL", "KW", "3")) Fail("a settings file can be written");
    if (ReadIniString(scratch.path, "GLOBAL", "KW", "") != "3") Fail("a written value is read at once");
    ForgetIniFile(scratch.path);
    if (ReadIniString(scratch.path, "GLOBAL", "KW", "") != "3") Fail("a written value is in the file");
}

}  // namespace
}  // namespace orvalo

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace orvalo;
    static const fuzz::ScratchFile scratch("data.ini");
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const CIniValues parsed = CIniValues::Parse(bytes);
    for (const auto& [section, key] : Targets(parsed)) CheckWrite(bytes, parsed, section, key);
    CheckThroughTheFile(scratch, bytes, parsed);
    return 0;
}
