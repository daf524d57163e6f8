// Reads arbitrary bytes as the translation table "lang_termin.ini" and formats
// the program's messages through it in every language. A translation whose
// conversions differ from the German text's (kind, order, flags, width,
// precision) must never be used, and no message may grow beyond what its
// format can ask for.

#include <cstdint>
#include <string>
#include <vector>

#include "core/util/language_table.h"
#include "core/util/string_table.h"
#include "core/util/text_format.h"
#include "fuzz_scratch.h"

namespace orvalo {
namespace {

using fuzz::Fail;

// Texts with conversions of every kind the program uses: a name, a file
// error (two texts and a number), a number alone and two numbers.
constexpr int kFormattedIds[] = {39107, 39001, 39400, 39656};
const std::vector<FormatArg> kArgs{std::string("--frob"), std::string("Zugriff verweigert"), 13LL, 2.5};

// The most a format's conversions can write: four-digit fields, the arguments
// themselves, and a number's digits.
std::size_t Bound(const std::string& format) {
    std::size_t bound = format.size();
    for (std::size_t i = 0; i < FormatConversionSpecs(format).size(); ++i) bound += 10000 + 512 + 32;
    return bound;
}

void CheckTable(const CLanguageTable& table) {
    for (std::size_t row = 0; row < table.RowCount(); ++row) {
        const std::string& german = table.Entry(row, 0);
        if (table.Translate(german, 0) != german) Fail("German is never translated");
        for (int language = 1; language < kLanguageCount; ++language) {
            const std::string translated = table.Translate(german, language);
            if (translated.empty() && !german.empty()) Fail("a translation is never empty");
            if (FormatsAgree(german, translated) && FormatPrintf(translated, kArgs).size() > Bound(translated))
                Fail("an agreeing translation stays within its bound");
        }
    }
}

void CheckMessages() {
    for (int language = 0; language < kLanguageCount; ++language) {
        SetCurrentLanguage(language);
        for (int id : kFormattedIds) {
            std::string german;
            LoadUntranslatedText(id, german);
            const std::string format = CheckedFormatOf(id);
            if (!FormatsAgree(german, format)) Fail("the checked format agrees with the German text");
            if (FormatTextArgs(id, kArgs).size() > Bound(format)) Fail("a message stays within its bound");
        }
    }
    SetCurrentLanguage(0);
}

}  // namespace
}  // namespace orvalo

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace orvalo;
    static const fuzz::ScratchFile scratch("lang_termin.ini");
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    scratch.Write(bytes);
    CLanguageTable& table = GetLanguageTable();
    table.Clear();
    if (table.ReadFile(scratch.path) != 0) Fail("a regular table file is read");
    CLanguageTable fromBytes;
    fromBytes.LoadBytes(bytes);
    if (fromBytes.RowCount() != table.RowCount()) Fail("the file reads as its bytes parse");
    CheckTable(table);
    CheckMessages();
    table.Clear();
    return 0;
}
