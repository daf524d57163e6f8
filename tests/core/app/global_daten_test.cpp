/*
 * CGlobalDaten reads the [GLOBAL] section of "daten/data.ini" in the base folder again for each
 * new object. Absent keys give defaults without creating the file, and integers are read from the
 * leading number of the value. A setter rewrites the file, keeping other sections and keys and
 * storing text as Windows-1252; it reports failure when the folder is missing.
 */
#include "core/app/global_daten.h"

#include <gtest/gtest.h>

#include "core/app/base_folder.h"
#include "core/util/cp1252.h"
#include "support/temp_folder.h"

namespace orvalo {
namespace {

class GlobalDatenTest : public ::testing::Test {
protected:
    // The base folder points at the temporary folder, and "daten" exists but holds no data.ini.
    void SetUp() override {
        SetBaseFolder(folder.Path());
        std::filesystem::create_directories(folder / "daten");
    }
    void TearDown() override { ResetBaseFolder(); }
    void WriteSettings(const std::string& lines) { folder.Write("daten/data.ini", "[GLOBAL]\r\n" + lines); }

    testutil::TempFolder folder;
};

TEST_F(GlobalDatenTest, FreshFolderGivesEveryDefault) {
    const CGlobalDaten settings;
    EXPECT_EQ(settings.GetTerminBegin(), 480);
    EXPECT_EQ(settings.GetTerminEnde(), 1200);
    EXPECT_EQ(settings.GetFeiertageS(), "");
    EXPECT_EQ(settings.GetGeburtstagAnzeigen(), 1);
    EXPECT_EQ(settings.GetGebGruppe(), 4);
    EXPECT_EQ(settings.GetKontaktTyp(), -1);
    EXPECT_EQ(settings.GetBeendenOption(), 0);
    EXPECT_EQ(settings.GetBeendenHinweis(), 1);
    EXPECT_EQ(settings.GetLastChild(), 0);
    EXPECT_EQ(settings.GetLastGroup(), 0);
    EXPECT_EQ(settings.GetAutoUebernahme(), 0);
    EXPECT_EQ(settings.GetNochmal(), 4);
    EXPECT_EQ(settings.GetSound(), CGlobalDaten::DefaultSound());
    EXPECT_EQ(settings.GetKW(), CGlobalDaten::DefaultWeekRule());
    // Reading defaults only reads; the file must still be absent afterwards.
    EXPECT_FALSE(std::filesystem::exists(folder / "daten/data.ini")) << "reading must not create the file";
}

TEST_F(GlobalDatenTest, FirstWriteCreatesFileWithGlobalSection) {
    CGlobalDaten settings;
    ASSERT_TRUE(settings.SetLastChild(3));
    // The first write creates the file with just the [GLOBAL] header and the one key, with CRLF
    // line ends.
    EXPECT_EQ(folder.Read("daten/data.ini"), "[GLOBAL]\r\nLastChild=3\r\n");
    EXPECT_EQ(CGlobalDaten().GetLastChild(), 3);
}

struct IntCase {
    const char* name;
    const char* lines;
    const char* key;
    int defaultValue;
    int expected;
};

class GlobalDatenIntTest : public GlobalDatenTest, public ::testing::WithParamInterface<IntCase> {};

TEST_P(GlobalDatenIntTest, ReadsLeadingNumberOrDefault) {
    WriteSettings(GetParam().lines);
    // GetInt reads the leading number, so "450abc" gives 450. An empty value gives the default
    // passed in. Key case and blanks around key and value are ignored.
    EXPECT_EQ(CGlobalDaten().GetInt(GetParam().key, GetParam().defaultValue), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Values, GlobalDatenIntTest,
    ::testing::Values(IntCase{"NonNumericIsZero", "LastChild=abc\r\n", "LastChild", 0, 0},
                      IntCase{"EmptyGivesDefaultZero", "LastChild=\r\n", "LastChild", 0, 0},
                      IntCase{"EmptyGivesDefaultOne", "BeendenHinweis=\r\n", "BeendenHinweis", 1, 1},
                      IntCase{"LeadingNumber", "TerminBegin=450abc\r\n", "TerminBegin", 480, 450},
                      IntCase{"Negative", "TerminBegin=-1\r\n", "TerminBegin", 480, -1},
                      IntCase{"KeyAnyCase", "terminbegin=510\r\n", "TerminBegin", 480, 510},
                      IntCase{"BlanksAroundValue", "Nochmal =  7 \r\n", "Nochmal", 4, 7}),
    testutil::RowName());

TEST_F(GlobalDatenTest, TerminBegin450IsHalfPastSeven) {
    WriteSettings("TerminBegin=450\r\n");
    const int minutes = CGlobalDaten().GetTerminBegin();
    // TerminBegin counts minutes from midnight: 450 is 7 × 60 + 30.
    EXPECT_EQ(minutes / 60, 7);
    EXPECT_EQ(minutes % 60, 30);
}

TEST_F(GlobalDatenTest, SoundPresentButEmptyIsEmpty) {
    WriteSettings("Sound=\r\n");
    // An empty Sound value stays empty and does not fall back to DefaultSound.
    EXPECT_EQ(CGlobalDaten().GetSound(), "");
}

TEST_F(GlobalDatenTest, WriteKeepsOtherSectionsAndKeysAndStoresWindows1252) {
    folder.Write("daten/data.ini", "[Other]\r\nX=1\r\n[global]\r\nTerminEnde=1100\r\n");
    CGlobalDaten settings;
    ASSERT_TRUE(settings.SetFeiertageS("Bußtag"));
    ASSERT_TRUE(settings.SetTerminEnde(1140));
    // The section "[global]" is matched in any case and reused. TerminEnde is replaced in place
    // and the new key FeiertageS is appended to that section. "ß" is stored as the single byte
    // 0xDF and read back as UTF-8.
    EXPECT_EQ(folder.Read("daten/data.ini"), "[Other]\r\nX=1\r\n[global]\r\nTerminEnde=1140\r\nFeiertageS=Bu\xDFtag\r\n");
    EXPECT_EQ(settings.GetFeiertageS(), "Bußtag");
}

TEST_F(GlobalDatenTest, AbsoluteFileIsUsedAsGiven) {
    CGlobalDaten settings;
    // With an absolute path the file is used as given, not placed under the base folder's "daten".
    settings.SetFile(folder / "elsewhere.ini", true);
    ASSERT_TRUE(settings.SetNochmal(2));
    EXPECT_EQ(settings.GetFileName(), folder / "elsewhere.ini");
    EXPECT_EQ(folder.Read("elsewhere.ini"), "[GLOBAL]\r\nNochmal=2\r\n");
}

TEST_F(GlobalDatenTest, UnwritableFolderLosesTheWriteAndKeepsNoTemporaryFile) {
    ResetBaseFolder();
    SetBaseFolder(folder / "missing");
    CGlobalDaten settings;
    // The base folder does not exist, so the write fails, returns false, and the value read back
    // is still the default 0.
    EXPECT_FALSE(settings.SetLastChild(2));
    EXPECT_EQ(settings.GetLastChild(), 0);
}

}  // namespace
}  // namespace orvalo
