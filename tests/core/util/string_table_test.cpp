// The string table and the shipped translation file belong together: every
// German text must have its English line, with the same printf conversions.

#include "core/util/string_table.h"

#include <gtest/gtest.h>

#include "core/util/language_table.h"

namespace orvalo {
namespace {

TEST(StringTableTest, KnownTexts) {
    EXPECT_EQ(LoadText(100), "219");
    EXPECT_EQ(LoadText(128), "Orvalo2");
    EXPECT_EQ(LoadText(29016), "Januar");
    EXPECT_EQ(LoadText(29037), "Sonntag");
    std::string text;
    EXPECT_FALSE(LoadText(7, text));
    EXPECT_EQ(LoadText(7), "");
}

TEST(StringTableTest, ShippedTranslationCoversEveryTextInEnglish) {
    CLanguageTable table;
    ASSERT_TRUE(table.LoadFile(std::string(ORVALO_DATA_DIR) + "/lang_termin.ini"));
    for (int id : AllTextIds()) {
        std::string german;
        ASSERT_TRUE(LoadUntranslatedText(id, german));
        if (german.find_first_not_of("0123456789 ") == std::string::npos) continue;  // numbers need no translation
        std::string english;
        for (std::size_t row = 0; row < table.RowCount() && english.empty(); ++row)
            if (table.Entry(row, 0) == german) english = table.Entry(row, 2);
        EXPECT_FALSE(english.empty()) << "no English line for string " << id << ": " << german;
        EXPECT_EQ(FormatConversions(english), FormatConversions(german)) << "conversions differ for " << id;
    }
}

}  // namespace
}  // namespace orvalo
