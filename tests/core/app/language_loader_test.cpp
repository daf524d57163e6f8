/*
 * Tests loading the language table and date format chosen in the profile. The fixture points the
 * base folder, program data folder, error sink, config home and locale at temporary or fixed
 * values. TearDown puts the globals back to language 0, date format 0 and an empty table, so no
 * test sees another's language. LoadLanguage looks for the named table in the base folder first
 * and then in the program data folder; a missing table reports one error and leaves German in
 * place.
 */
#include "core/app/language_loader.h"

#include <gtest/gtest.h>

#include "core/app/base_folder.h"
#include "core/app/profile.h"
#include "core/app/user_folders.h"
#include "core/util/error_sink.h"
#include "core/util/language_table.h"
#include "core/util/string_table.h"
#include "support/temp_folder.h"

namespace orvalo {
namespace {

class RecordingSink : public ErrorSink {
public:
    void ReportError(ErrorStyle, const std::string& text) override { reports.push_back(text); }
    std::vector<std::string> reports;
};

class LanguageLoaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        SetBaseFolder(base.Path());
        SetErrorSink(&sink);
        SetProgramDataFolder(programData.Path());
    }
    void TearDown() override {
        SetErrorSink(nullptr);
        ResetBaseFolder();
        SetProgramDataFolder(ORVALO_DATA_DIR);
        SetCurrentLanguage(0);
        SetCurrentDateFormat(0);
        GetLanguageTable().Clear();
    }

    testutil::TempFolder config, base, programData;
    testutil::ScopedEnv configHome{"XDG_CONFIG_HOME", config.Path()};
    // A fixed locale makes the date format derived on first start predictable.
    testutil::ScopedEnv locale{"LC_ALL", "en_US.UTF-8"};
    RecordingSink sink;
};

TEST_F(LanguageLoaderTest, FirstStartDerivesDateFormatFromLocaleAndStoresIt) {
    EXPECT_TRUE(LoadLanguage("lang_termin.ini"));
    EXPECT_EQ(GetCurrentLanguage(), 0);
    EXPECT_EQ(GetCurrentDateFormat(), 3);
    // The derived format is written to the profile, so a later start reads it instead of deriving
    // it again.
    EXPECT_EQ(GetProfileInt("DateFormat", -1), 3);
    EXPECT_TRUE(sink.reports.empty());
    // LoadLanguage returns whether the language or format changed, so a repeat load with the same
    // profile gives false.
    EXPECT_FALSE(LoadLanguage("lang_termin.ini")) << "nothing changed the second time";
}

TEST_F(LanguageLoaderTest, FindsTableInBaseFolderThenProgramFolder) {
    WriteProfileInt("Language", 2);
    WriteProfileInt("DateFormat", 1);
    // Each table row pairs the German text with its translation after "##"; without a table
    // LoadText gives the German text.
    programData.Write("lang_termin.ini", "item=Januar##January (program)\r\n");
    ASSERT_TRUE(LoadLanguage("lang_termin.ini"));
    EXPECT_EQ(LoadText(29016), "January (program)");
    // Once a table also lies in the base folder, it wins over the program data copy.
    base.Write("lang_termin.ini", "item=Januar##January (base)\r\n");
    LoadLanguage("lang_termin.ini");
    EXPECT_EQ(LoadText(29016), "January (base)");
    EXPECT_EQ(GetCurrentDateFormat(), 1);
}

TEST_F(LanguageLoaderTest, MissingTableReportsFileErrorAndStaysGerman) {
    WriteProfileInt("Language", 2);
    LoadLanguage("lang_termin.ini");
    // A failed load resets the language to 0 rather than keeping the 2 from the profile.
    EXPECT_EQ(GetCurrentLanguage(), 0);
    EXPECT_EQ(LoadText(29016), "Januar");
    ASSERT_EQ(sink.reports.size(), 1u);
    // The report carries the German file-not-found text, since the language stays German.
    EXPECT_NE(sink.reports[0].find("Datei nicht gefunden"), std::string::npos) << sink.reports[0];
}

TEST_F(LanguageLoaderTest, SaveLanguageWritesProfile) {
    SetCurrentLanguage(2);
    SetCurrentDateFormat(4);
    SaveLanguage();
    EXPECT_EQ(GetProfileInt("Language", 0), 2);
    EXPECT_EQ(GetProfileInt("DateFormat", -1), 4);
}

}  // namespace
}  // namespace orvalo
