/*
 * Checks CLanguageTable, which reads "item=" lines whose '#'-separated fields give one text per
 * language number, with field 0 the German key. Translate finds the row by its German text,
 * ignoring case, and returns that language's field, or the German text when the field is empty or
 * absent. The current language and the process-wide table are shared state read by FormatText and
 * LoadText. FormatText uses a translation only when its printf conversions match the German ones.
 */
#include "core/util/language_table.h"

#include <gtest/gtest.h>

#include "core/util/string_table.h"
#include "support/temp_folder.h"

namespace orvalo {
namespace {

class LanguageTableTest : public ::testing::Test {
protected:
    // Writes the lines to lang.ini in the temporary folder and loads that file into the fixture's
    // own table, not the process-wide one.
    void Load(const std::string& lines) { table.LoadFile(folder.Write("lang.ini", lines)); }
    testutil::TempFolder folder;
    CLanguageTable table;
};

TEST_F(LanguageTableTest, FieldsByLanguageWithEmptyEntriesFallingBack) {
    // "Abbrechen#Annuleren##Annuler" gives fields 0 to 3 with field 2 empty. Languages 1 and 3 get
    // their own text, while language 2 and languages 4 and 5 (no field at all) get the German key
    // back.
    Load("[Sprachen]\r\nitem=Abbrechen#Annuleren##Annuler\r\n");
    EXPECT_EQ(table.Translate("Abbrechen", 1), "Annuleren");
    EXPECT_EQ(table.Translate("Abbrechen", 2), "Abbrechen");
    EXPECT_EQ(table.Translate("Abbrechen", 3), "Annuler");
    EXPECT_EQ(table.Translate("Abbrechen", 4), "Abbrechen");
    EXPECT_EQ(table.Translate("Abbrechen", 5), "Abbrechen");
    EXPECT_EQ(table.Translate("Abbrechen", 0), "Abbrechen") << "German never translates";
}

struct LineCase {
    const char* name;
    const char* line;
    bool accepted;
};

// Each row loads a single line into a fresh fixture and checks it only through language 2.
class LanguageLineTest : public LanguageTableTest, public ::testing::WithParamInterface<LineCase> {};

TEST_P(LanguageLineTest, AcceptsOnlyItemLinesWithGermanText) {
    Load(std::string(GetParam().line) + "\r\n");
    // An accepted line makes "Neu" become "New" in language 2. A rejected line leaves no entry, so
    // the German word comes back unchanged.
    EXPECT_EQ(table.Translate("Neu", 2), GetParam().accepted ? "New" : "Neu");
}

// The key "item" matches in any case but must be exact ("items" fails), and '=' is required. A
// line with an empty German field or no fields is dropped, and fields past the ones asked for are
// ignored.
INSTANTIATE_TEST_SUITE_P(
    Lines, LanguageLineTest,
    ::testing::Values(LineCase{"Item", "item=Neu##New", true}, LineCase{"ItemOtherCase", "Item=Neu##New", true},
                      LineCase{"Items", "items=Neu##New", false}, LineCase{"NoEquals", "item Neu##New", false},
                      LineCase{"EmptyGerman", "item=#Neu#New", false}, LineCase{"EmptyValue", "item=", false},
                      LineCase{"ExtraFieldsIgnored", "item=Neu#Nieuw#New#Nouveau#Nuevo#Nuovo#X#Y", true}),
    testutil::RowName());

TEST_F(LanguageTableTest, LookupIgnoresCaseUmlautsIncluded) {
    // The file bytes are Windows-1252 while the queries below are UTF-8 literals. The lookup
    // converts the text and folds umlaut case as well.
    Load("item=Neuer Termin##New appointment\r\nitem=\xDC\x62\x65r\xFC\x62ung##Exercise\r\n");  // "Überübung" in Windows-1252
    EXPECT_EQ(table.Translate("NEUER TERMIN", 2), "New appointment");
    EXPECT_EQ(table.Translate("ÜBERÜBUNG", 2), "Exercise");
    EXPECT_EQ(table.Translate("überübung", 2), "Exercise");
}

TEST_F(LanguageTableTest, EscapesBecomeLineBreaksAndTabsAndFirstDuplicateWins) {
    // The file holds backslash-n and backslash-t as two characters each, and loading turns them
    // into real breaks and tabs in both key and text. The second row's key differs only in case,
    // so the first row's text wins.
    Load("item=A\\nB##One\\nTwo\\tThree\r\nitem=a\\nb##Second\r\n");
    EXPECT_EQ(table.Translate("A\nB", 2), "One\nTwo\tThree");
}

TEST_F(LanguageTableTest, ARowWrittenExactlyAsAskedWinsOverAnEarlierOneInOtherCase) {
    // Both spellings are loaded as separate rows.
    Load("item=Erledigt##Done\r\nitem=erledigt##done\r\n");
    EXPECT_EQ(table.Translate("erledigt", 2), "done");
    EXPECT_EQ(table.Translate("Erledigt", 2), "Done");
    EXPECT_EQ(table.Translate("ERLEDIGT", 2), "Done") << "other spellings take the first row";
}

TEST_F(LanguageTableTest, MissingFileLeavesTableEmpty) {
    // LoadFile returns false for a file that does not exist. IsLoaded stays false and Translate
    // hands back its input.
    EXPECT_FALSE(table.LoadFile(folder / "missing.ini"));
    EXPECT_FALSE(table.IsLoaded());
    EXPECT_EQ(table.Translate("Abbrechen", 2), "Abbrechen");
}

TEST(CurrentLanguageTest, AcceptsOnlyKnownLanguages) {
    // Language 2 is set first so that rejected values can be seen to leave it in place. The values
    // 6 and -2 lie outside 0 to 5.
    SetCurrentLanguage(2);
    for (int invalid : {6, -2}) {
        SetCurrentLanguage(invalid);
        EXPECT_EQ(GetCurrentLanguage(), 2);
    }
    // The current language is process-wide, so it is put back to 0 for the tests that follow.
    SetCurrentLanguage(0);
}

TEST(OfferedLanguagesTest, GermanDutchEnglishByDefault) {
    // A freshly built table offers languages 0 to 2 only.
    const CLanguageTable table;
    EXPECT_TRUE(table.IsOffered(0));
    EXPECT_TRUE(table.IsOffered(1));
    EXPECT_TRUE(table.IsOffered(2));
    EXPECT_FALSE(table.IsOffered(3));
    EXPECT_FALSE(table.IsOffered(4));
    EXPECT_FALSE(table.IsOffered(5));
}

// Loads a translation table as the process-wide one for the test's duration.
class ActiveTranslation {
public:
    // Clears the global table before loading so that rows from an earlier test cannot win as first
    // duplicates. Sets language 2 so that FormatText and LoadText translate.
    ActiveTranslation(const testutil::TempFolder& folder, const std::string& lines) {
        GetLanguageTable().Clear();
        GetLanguageTable().LoadFile(folder.Write("active.ini", lines));
        SetCurrentLanguage(2);
    }
    // Restores language 0 and empties the table so that later tests see untranslated texts.
    ~ActiveTranslation() {
        SetCurrentLanguage(0);
        GetLanguageTable().Clear();
    }
};

TEST(FormatTextTest, UsesTranslationWithSameConversions) {
    testutil::TempFolder folder;
    ActiveTranslation active(folder, "item=%02d:%02d Uhr##%02d:%02d h\r\n");
    // The row is keyed by the German text of string 29028. Both fields carry two %02d, so the
    // English format is used and 9 and 5 give "09:05 h".
    EXPECT_EQ(FormatText(29028, 9, 5), "09:05 h");
}

TEST(FormatTextTest, TranslationWithMismatchedConversionsFallsBackToGerman) {
    testutil::TempFolder folder;
    // The English field has %s then %d, against the German %02d twice, so the German format is
    // used with the same arguments.
    ActiveTranslation active(folder, "item=%02d:%02d Uhr##%s o'clock %d\r\n");
    EXPECT_EQ(FormatText(29028, 9, 5), "09:05 Uhr");
}

TEST(FormatTextTest, LanguageZeroNeverTranslates) {
    testutil::TempFolder folder;
    ActiveTranslation active(folder, "item=Januar##January\r\n");
    // LoadText also translates under the current language, so the same id switches to German once
    // the language is 0.
    EXPECT_EQ(LoadText(29016), "January");
    SetCurrentLanguage(0);
    EXPECT_EQ(LoadText(29016), "Januar");
}

}  // namespace
}  // namespace orvalo
