// The string table and the shipped translation file belong together: every
// German text must have its English line, with the same printf conversions.

#include "core/util/string_table.h"

#include <gtest/gtest.h>

#include "core/util/cp1252.h"
#include "core/util/language_table.h"
#include "support/scoped_globals.h"
#include "support/temp_folder.h"

namespace orvalo {
namespace {

// The id whose German text is the unknown-command message checked below.
constexpr int kUnknownCommandText = 39107;

TEST(StringTableTest, KnownTexts) {
    EXPECT_EQ(LoadText(100), "219");
    EXPECT_EQ(LoadText(128), "Orvalo2");
    EXPECT_EQ(LoadText(29016), "Januar");
    EXPECT_EQ(LoadText(29037), "Sonntag");
    std::string text;
    // Id 7 has no text: the bool overload returns false and the plain overload returns an empty
    // string.
    EXPECT_FALSE(LoadText(7, text));
    EXPECT_EQ(LoadText(7), "");
}

TEST(StringTableTest, ShippedTranslationCoversEveryTextInEnglish) {
    CLanguageTable table;
    ASSERT_TRUE(table.LoadFile(std::string(ORVALO_DATA_DIR) + "/lang_termin.ini"));
    // Each id is read untranslated, and texts of only digits and blanks are skipped. The English
    // text is field 2 of the first row whose field 0 equals the German exactly. FormatsAgree must
    // also accept the pair.
    for (int id : AllTextIds()) {
        std::string german;
        ASSERT_TRUE(LoadUntranslatedText(id, german));
        if (german.find_first_not_of("0123456789 ") == std::string::npos) continue;  // numbers need no translation
        std::string english;
        for (std::size_t row = 0; row < table.RowCount() && english.empty(); ++row)
            if (table.Entry(row, 0) == german) english = table.Entry(row, 2);
        EXPECT_FALSE(english.empty()) << "no English line for string " << id << ": " << german;
        EXPECT_TRUE(FormatsAgree(german, english)) << "conversions differ for " << id;
    }
}

// A translation whose field width would fill gigabytes is not used: the
// message comes in German, whole.
TEST(StringTableTest, TranslationWithAHugeFieldWidthGivesTheGermanMessage) {
    const std::string german = "orvalo2: unbekannter Befehl oder Schalter „%s“. Hilfe: orvalo2 --help";
    ASSERT_EQ(LoadText(kUnknownCommandText), german);
    // The first width fits in an int and the second does not. In both cases the whole German
    // message is formatted.
    for (const char* width : {"999999999", "99999999999"}) {
        testutil::TempFolder folder;
        const std::string table = folder.Write(
            "lang_termin.ini", Utf8ToCp1252("item=" + german + "##orvalo2: unknown command %" + width + "s\r\n"));
        // ScopedLanguage loads this table with language 2 for the scope of each pass.
        testutil::ScopedLanguage english(table, 2);
        EXPECT_EQ(FormatText(kUnknownCommandText, "--frob"),
                  "orvalo2: unbekannter Befehl oder Schalter „--frob“. Hilfe: orvalo2 --help")
            << width;
    }
}

TEST(StringTableTest, TranslationWithTheSameConversionsIsUsed) {
    testutil::TempFolder folder;
    const std::string table = folder.Write(
        "lang_termin.ini",
        Utf8ToCp1252("item=orvalo2: unbekannter Befehl oder Schalter „%s“. Hilfe: orvalo2 --help##orvalo2: unknown "
                     "command \"%s\"\r\n"));
    testutil::ScopedLanguage english(table, 2);
    // The English field has the same single %s, so the translation is used.
    EXPECT_EQ(FormatText(kUnknownCommandText, "--frob"), "orvalo2: unknown command \"--frob\"");
}

}  // namespace
}  // namespace orvalo
