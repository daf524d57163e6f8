// Windows-1252 conversion, locale-independent formatting and file-error texts.

#include <gtest/gtest.h>

#include <cerrno>
#include <clocale>

#include "core/util/cp1252.h"
#include "core/util/file_error.h"
#include "core/util/text_format.h"
#include "support/temp_folder.h"

namespace orvalo {
namespace {

// The loop starts at 1, so the string holds each of the 255 nonzero byte values once. Every one of
// them, the 0x80 to 0x9F range included, must come back unchanged after going to UTF-8 and back.
TEST(Cp1252Test, RoundTripsEveryByte) {
    std::string all;
    for (int b = 1; b < 256; ++b) all += static_cast<char>(b);
    EXPECT_EQ(Utf8ToCp1252(Cp1252ToUtf8(all)), all);
}

TEST(Cp1252Test, ConvertsUmlautsEuroAndQuotes) {
    // Here 0xC4 to 0xDF are the German umlauts and ß, 0x80 is the euro sign, and 0x84 and 0x93 are
    // the low and high double quotes.
    EXPECT_EQ(Cp1252ToUtf8("\xC4\xD6\xDC\xE4\xF6\xFC\xDF \x80 \x84x\x93"), "ÄÖÜäöüß € „x“");
    // The 'e' is written as \x65 because a hex escape takes every hex digit that follows it, so
    // \xDFe would be read as one escape and not as ß followed by e.
    EXPECT_EQ(Utf8ToCp1252("Grüße €"), "Gr\xFC\xDF\x65 \x80");
}

TEST(Cp1252Test, UnrepresentableAndMalformedBecomeQuestionMarks) {
    // Each code point the code page lacks becomes a single '?', whether its UTF-8 form has two,
    // three or four bytes.
    EXPECT_EQ(Utf8ToCp1252("Ω→😀"), "???");
    // Broken input gives one '?' per stray byte. A lead byte cut off at the end gives one, a
    // three-byte sequence missing its last byte gives two, and an overlong two-byte form also
    // gives two.
    EXPECT_EQ(Utf8ToCp1252("a\xC3"), "a?");
    EXPECT_EQ(Utf8ToCp1252("\xE2\x82"), "??");
    EXPECT_EQ(Utf8ToCp1252("\xC0\xAF"), "??") << "overlong forms are rejected";
}

TEST(Cp1252Test, LowerCasesEveryLetterOfTheCodePage) {
    // Besides ASCII, the capitals of the code page, such as Š, Œ, Ž, Ÿ and À to Þ, get their small
    // forms. The hyphen and ß stay as they are.
    EXPECT_EQ(Utf8ToLower("ÜBUNG ÄÖ ŠŒŽŸ À-Þ ß"), "übung äö šœžÿ à-þ ß");
    EXPECT_TRUE(EqualsIgnoreCase("Übung", "üBUNG"));
    // Only case is folded, so Ü and U still differ.
    EXPECT_FALSE(EqualsIgnoreCase("Übung", "Ubung"));
}

TEST(FormatPrintfTest, FormatsAllConversionsAndSurvivesMismatches) {
    // Arguments come as a list of long long, std::string and double values, and they are matched
    // to the conversions in order.
    EXPECT_EQ(FormatPrintf("%02d:%02d Uhr", {9LL, 5LL}), "09:05 Uhr");
    // Worked through: %c turns 65 into A, %x turns 255 into ff, and %ld takes the same integer
    // kind as %d. %5.1f writes 2.25 as 2.2, padded with two blanks to five characters.
    EXPECT_EQ(FormatPrintf("%s (%ld) %c %x %5.1f%%", {std::string("a"), 42LL, 65LL, 255LL, 2.25}), "a (42) A ff   2.2%");
    // The string "7" prints as 7 under %d and the integer 3 prints as 3 under %s. The third %d
    // finds no argument, so only the blank before it remains.
    EXPECT_EQ(FormatPrintf("%d %s %d", {std::string("7"), 3LL}), "7 3 ") << "wrong kinds convert, missing ones are empty";
    // %% gives one percent sign, while a lone % at the end of the text is kept as it is.
    EXPECT_EQ(FormatPrintf("100%% sicher, 5 %", {}), "100% sicher, 5 %");
    // Conversions are listed in order with their flags, width, precision and length letters. %%
    // does not count as a conversion.
    EXPECT_EQ(FormatConversionSpecs("%02d:%02d %s %ld %.2lf %%"),
              (std::vector<std::string>{"%02d", "%02d", "%s", "%ld", "%.2lf"}));
}

// One row of the agreement table: the two texts and whether FormatsAgree must accept the pair.
struct FormatPair {
    const char* name;
    const char* original;
    const char* translation;
    bool agree;
};

class FormatsAgreeTest : public ::testing::TestWithParam<FormatPair> {};

TEST_P(FormatsAgreeTest, TranslationMustKeepEveryConversionAsWritten) {
    EXPECT_EQ(FormatsAgree(GetParam().original, GetParam().translation), GetParam().agree);
}

// Plain text and %% may change freely, as the width-and-precision row shows with its added blank
// before %%. Each conversion, however, must keep its place and its exact spelling. The huge-width
// rows disagree because an oversized field is not listed as a conversion at all, so the
// translation has none against the original's one.
INSTANTIATE_TEST_SUITE_P(
    Pairs, FormatsAgreeTest,
    ::testing::Values(FormatPair{"SameConversions", "Datei %s, Nr. %ld", "File %s, no. %ld", true},
                      FormatPair{"SameWidthAndPrecision", "%02d:%02d %5.1f%%", "%02d.%02d h %5.1f %%", true},
                      FormatPair{"NoConversions", "Hallo", "Hello", true},
                      FormatPair{"OtherOrder", "%s %d", "%d %s", false},
                      FormatPair{"MissingConversion", "%s (%d)", "%s", false},
                      FormatPair{"OtherLength", "%ld", "%d", false},
                      FormatPair{"AddedWidth", "%s", "%20s", false},
                      FormatPair{"HugeWidth", "%s", "%999999999s", false},
                      FormatPair{"WidthBeyondInt", "%s", "%99999999999s", false},
                      FormatPair{"HugePrecision", "%.2f", "%.999999999f", false},
                      FormatPair{"OtherFlags", "%02d", "%-2d", false},
                      FormatPair{"DroppedPrecision", "%.1f", "%f", false}),
    testutil::RowName());

// Widths of up to four digits are honoured: %9999s pads x to 9999 characters, and the two brackets
// make 10001. With five or more digits the whole spec is copied as text and takes no argument, so
// in the third check 1.0 goes to %s and prints as 1.
TEST(FormatPrintfTest, FieldsOfMoreThanFourDigitsAreCopiedAsText) {
    EXPECT_EQ(FormatPrintf("[%9999s]", {std::string("x")}).size(), 9999u + 2);
    EXPECT_EQ(FormatPrintf("[%10000d]", {1LL}), "[%10000d]");
    EXPECT_EQ(FormatPrintf("%.99999999999f|%s", {1.0}), "%.99999999999f|1");
    EXPECT_TRUE(FormatConversionSpecs("%999999999s").empty());
}

TEST(FormatPrintfTest, DecimalPointIsADotUnderAGermanLocale) {
    // The locale name is copied into a std::string because the pointer setlocale returns may be
    // overwritten by the next setlocale call.
    const std::string saved = std::setlocale(LC_NUMERIC, nullptr);
    if (std::setlocale(LC_NUMERIC, "de_DE.UTF-8") == nullptr) GTEST_SKIP() << "de_DE.UTF-8 missing";
    const std::string text = FormatPrintf("%.2lf", {0.5});
    // The saved locale is put back before the check, so later tests do not run under the German
    // locale.
    std::setlocale(LC_NUMERIC, saved.c_str());
    // Under this locale printf itself would write 0,50, yet FormatPrintf must still write a dot.
    EXPECT_EQ(text, "0.50");
}

TEST(FileErrorTest, MessageNamesFileAndCause) {
    // The message is one text broken by <br>: a bold heading, the path on its own line, then,
    // after an empty line, the cause and the error number.
    EXPECT_EQ(FileErrorMessage("/home/anna/x.bk2", EACCES),
              "<strong>Dateifehler</strong><br>Beim Zugriff auf die Datei:<br>/home/anna/x.bk2<br>ist ein Fehler "
              "aufgetreten.<br><br>Zugriff verweigert (Fehler Nr.13)");
}

TEST(FileErrorTest, UnmappedErrorHasEmptyCause) {
    const std::string message = FileErrorMessage("x", EPIPE);
    // Everything after the last <br> is the cause part. EPIPE has no mapped cause, so that part
    // starts straight with the blank before the number.
    EXPECT_EQ(message.substr(message.rfind("<br>") + 4), " (Fehler Nr.32)");
}

TEST(FileErrorTest, CausesOfCommonErrors) {
    EXPECT_EQ(FileErrorCauseText(FileErrorCause(ENOENT)), "Datei nicht gefunden");
    EXPECT_EQ(FileErrorCauseText(FileErrorCause(ENOSPC)), "Festplatte voll");
    EXPECT_EQ(FileErrorCauseText(FileErrorCause(EMFILE)), "Maximale Anzahl an offenen Dateien überschritten");
    // FileErrorCauseText takes a cause index, not an errno. Index 0 and index 14 have texts, while
    // 15 lies past the table and gives an empty text.
    EXPECT_EQ(FileErrorCauseText(0), "Keine Fehlerinformation");
    EXPECT_EQ(FileErrorCauseText(14), "Zugriff hinter Dateiende");
    EXPECT_EQ(FileErrorCauseText(15), "");
}

struct ReasonRow {
    const char* name;
    int errnum;
    const char* reason;
};

class FileErrorReasonTest : public ::testing::TestWithParam<ReasonRow> {};

// Where the fifteen causes would say "Unbekannter Fehler" or "Datei nicht
// gefunden", the message names what is really in the way.
TEST_P(FileErrorReasonTest, NamesTheRealCause) {
    // These errno values get a reason of their own in place of a table cause. The ENOENT row shows
    // that where no such reason exists, the table cause is used.
    EXPECT_EQ(FileErrorReasonText(GetParam().errnum), GetParam().reason);
    const std::string message = FileErrorMessage("/x/data.ini", GetParam().errnum);
    // The reason is expected right after the empty line that the double <br> makes.
    EXPECT_NE(message.find(std::string("<br><br>") + GetParam().reason), std::string::npos) << message;
    // The "Fehler Nr." part is left out exactly when the code is below zero. System errno values
    // keep it.
    EXPECT_EQ(message.find("Fehler Nr.") == std::string::npos, GetParam().errnum < 0) << message;
}

INSTANTIATE_TEST_SUITE_P(
    Causes, FileErrorReasonTest,
    ::testing::Values(ReasonRow{"Folder", EISDIR, "Es ist ein Ordner, keine Datei"},
                      ReasonRow{"LinkLoop", ELOOP, "Zu viele symbolische Verknüpfungen (eine Schleife)"},
                      ReasonRow{"PathThroughAFile", ENOTDIR, "Ein Teil des Pfades ist kein Ordner"},
                      ReasonRow{"ReadOnlyDrive", EROFS, "Das Laufwerk ist schreibgeschützt eingehängt"},
                      ReasonRow{"NotRegular", kNotRegularFileError, "Keine gewöhnliche Datei (ein Gerät, eine FIFO oder ein Socket)"},
                      ReasonRow{"TooLarge", kFileTooLargeError, "Die Datei ist zu groß"},
                      ReasonRow{"TableCause", ENOENT, "Datei nicht gefunden"}),
    testutil::RowName());

}  // namespace
}  // namespace orvalo
