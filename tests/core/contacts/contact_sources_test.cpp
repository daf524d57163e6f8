// The readers of the sibling programs' contacts, on folders written with the
// programs' own record layouts (support/contact_fixtures.h).

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <map>
#include <string>
#include <vector>

#include "core/contacts/contact_card.h"
#include "core/contacts/contact_lists.h"
#include "core/contacts/contact_name.h"
#include "core/contacts/contact_record.h"
#include "core/contacts/source_folder.h"
#include "support/contact_fixtures.h"
#include "support/recording_error_sink.h"
#include "support/run_program.h"
#include "support/temp_folder.h"

namespace orvalo {
namespace {

// One name row: stored is the saved text, reorder asks for the last word to go first, and shown is
// the expected result.
struct NameCase {
    const char* name;
    const char* stored;
    bool reorder;
    const char* shown;
};

// With reorder, the last word moves to the front behind a comma and a blank. A name that already
// has a comma keeps its order and gets one blank after it, blanks around parts are dropped, and a
// trailing comma stays. Without reorder the text comes back unchanged, leading blank included.
const NameCase kNames[] = {
    {"LastWordFirst", "Hans Peter Müller", true, "Müller, Hans Peter"},
    {"CommaGetsABlank", "Müller,Hans", true, "Müller, Hans"},
    {"CommaOrderIsKept", "Müller, Hans", true, "Müller, Hans"},
    {"OneWordTrimmed", "  Müller ", true, "Müller"},
    {"BlanksAroundParts", " Hans   Müller ", true, "Müller, Hans"},
    {"CommaAtTheEnd", "Müller,", true, "Müller,"},
    {"Empty", "", true, ""},
    {"KeptWithoutReorder", " Hans Müller", false, " Hans Müller"},
};

class FormatContactNameTest : public ::testing::TestWithParam<NameCase> {};

TEST_P(FormatContactNameTest, Shows) {
    EXPECT_EQ(FormatContactName(GetParam().stored, GetParam().reorder), GetParam().shown);
}

// The fourth argument is gtest's name generator, so each instance is named through
// testutil::RowName.
INSTANTIATE_TEST_SUITE_P(Names, FormatContactNameTest, ::testing::ValuesIn(kNames), testutil::RowName());

// Each test gets its own configuration folder; the programs are looked for
// afresh and the lists read again.
class ContactSourceTest : public ::testing::Test {
protected:
    // Detection runs at construction so no source found for an earlier test's folders stays in
    // use.
    ContactSourceTest() { RedetectContactSources(); }
    ~ContactSourceTest() override {
        // configEnv is an optional so it can be reset here, putting XDG_CONFIG_HOME back before
        // the last redetection; a plain member is only restored after the destructor body, so that
        // redetection would still look in this test's folder.
        configEnv.reset();
        RedetectContactSources();
    }

    // Writes the source's program files under programs and its profile under config, then
    // redetects, since detection results are kept until RedetectContactSources runs again.
    void Install(int source) {
        ASSERT_TRUE(testutil::WriteContactSource(source, programs, "prog" + std::to_string(source), config.Path()));
        RedetectContactSources();
    }

    // Each call uses a new SiblingContacts; NextContact starts from position -1, moves position
    // on, and returns false when no contact is left.
    static std::vector<ExternalContact> List(int source) {
        SiblingContacts contacts;
        std::vector<ExternalContact> list;
        ExternalContact contact;
        for (int position = -1; contacts.NextContact(source, position, contact);) list.push_back(contact);
        return list;
    }

    testutil::TempFolder config;
    testutil::TempFolder programs;
    // Declared after config, so config.Path() exists when XDG_CONFIG_HOME is pointed at it,
    // members being built in declaration order.
    std::optional<testutil::ScopedEnv> configEnv{std::in_place, "XDG_CONFIG_HOME", config.Path()};
};

struct SourceCase {
    const char* name;
    int source;
    std::vector<std::string> listNames;  // in file order
    // numbers[i] belongs to listNames[i].
    std::vector<std::int32_t> numbers;
};

// Record files: three records of other kinds come first (ids 1 to 3), the
// deleted contact keeps id 8, and the moved one is listed last.
const std::vector<std::string> kCompanyLists = {"Müller, Hans Peter", "Beispiel GmbH", "Müller, Hans", "Karl Otto",
                                                "Zora Zeh", "Lang, Eva"};
const std::vector<std::int32_t> kRecordIds = {4, 5, 6, 7, 10, 9};

// Sources 0, 2 and 4 read the same records and give the same list; source 1 keeps names as stored,
// has its own numbers and no moved contact; source 3 differs in its second entry.
const SourceCase kSources[] = {
    {"Customers", 0, kCompanyLists, kRecordIds},
    {"AddressTable", 1,
     {"Hans Peter Müller", "Anna Schmidt", "Müller,Hans", "Karl Otto", "Eva Lang", "Zora Zeh"},
     {101, 102, 103, 104, 106, 107}},
    {"Addresses", 2, kCompanyLists, kRecordIds},
    {"Employees", 3,
     {"Müller, Hans Peter", "Schmidt, Anna", "Müller, Hans", "Karl Otto", "Zora Zeh", "Lang, Eva"},
     kRecordIds},
    {"NewCustomers", 4, kCompanyLists, kRecordIds},
};

class EachSourceTest : public ContactSourceTest, public ::testing::WithParamInterface<SourceCase> {};

TEST_P(EachSourceTest, ListsEveryContactInFileOrderWithItsShownBirthday) {
    const SourceCase& row = GetParam();
    Install(row.source);
    const std::vector<ExternalContact> list = List(row.source);
    ASSERT_EQ(list.size(), row.listNames.size());
    // Only source 1 has no moved contact, so the contact with the 1985 birthday is at index 4
    // there and at index 5 elsewhere.
    const bool moved = row.source != 1;
    // Keyed by shown name; contacts missing from the map must come back with an empty CDate.
    const std::map<std::string, CDate> birthdays = {
        {row.listNames[0], CDate(30, 12, 1970)},
        {row.listNames[1], CDate(29, 2, 1980)},
        {row.listNames[3], CDate(30, 4, 1975)},  // stored as 31 April
        {row.listNames[moved ? 5 : 4], CDate(15, 6, 1985)},
    };
    for (std::size_t i = 0; i < list.size(); ++i) {
        SCOPED_TRACE(row.listNames[i]);
        EXPECT_EQ(list[i].name, row.listNames[i]);
        EXPECT_EQ(list[i].number, row.numbers[i]);
        EXPECT_EQ(list[i].source, row.source);
        const auto birthday = birthdays.find(list[i].name);
        EXPECT_EQ(list[i].birthday, birthday == birthdays.end() ? CDate() : birthday->second);
    }
    // Only this source is installed: the others list nothing.
    EXPECT_TRUE(List((row.source + 1) % kContactSourceCount).empty());
}

TEST_P(EachSourceTest, FindContactByNumberButNeverTheDeletedOne) {
    const SourceCase& row = GetParam();
    Install(row.source);
    SiblingContacts contacts;
    ExternalContact contact;
    for (std::size_t i = 0; i < row.numbers.size(); ++i) {
        ASSERT_TRUE(contacts.FindContact(row.numbers[i], row.source, contact)) << row.numbers[i];
        EXPECT_EQ(contact.name, row.listNames[i]);
    }
    const std::int32_t deleted = row.source == 1 ? 105 : 8;
    // The name is set first so the check below proves a failed lookup empties it.
    contact.name = "alt";
    EXPECT_FALSE(contacts.FindContact(deleted, row.source, contact));
    EXPECT_EQ(contact.name, "");
    // The same number in a source that is not installed is not found.
    EXPECT_FALSE(contacts.FindContact(row.numbers[0], (row.source + 1) % kContactSourceCount, contact));
}

TEST_P(EachSourceTest, CardOfAContact) {
    const SourceCase& row = GetParam();
    Install(row.source);
    ContactCard card;
    ASSERT_EQ(LoadContactCard(row.numbers[0], row.source, card), ContactCardResult::Loaded);
    // Source 1 shows the name as stored, the others with the last name first.
    const std::string name = row.source == 1 ? "Hans Peter Müller" : "Müller, Hans Peter";
    // Six lines: the company first, empty for this contact, then the name, street, city and two
    // further lines.
    const std::array<std::string, 6> expected = {"", name, "Hauptstr. 5", "12345 Berlin", "030 1234",
                                                 "hans@example.org"};
    EXPECT_EQ(card.lines, expected);
    EXPECT_EQ(card.birthday, CDate(30, 12, 1970));
    ASSERT_EQ(LoadContactCard(row.numbers[1], row.source, card), ContactCardResult::Loaded);
    // Only sources 0, 2 and 4 put the second contact's company into the first line.
    const bool keepsCompany = row.source == 0 || row.source == 2 || row.source == 4;
    EXPECT_EQ(card.lines[0], keepsCompany ? "Beispiel GmbH" : "");
    // The deleted id gives NotFound, while a source that was not installed gives NotInstalled, so
    // the two failures stay apart.
    EXPECT_EQ(LoadContactCard(row.source == 1 ? 105 : 8, row.source, card), ContactCardResult::NotFound);
    EXPECT_EQ(LoadContactCard(row.numbers[0], (row.source + 1) % kContactSourceCount, card),
              ContactCardResult::NotInstalled);
}

TEST_P(EachSourceTest, SearchFindsEveryTextIgnoringCase) {
    const SourceCase& row = GetParam();
    Install(row.source);
    const std::vector<ContactRow> rows = SearchContacts(row.source, "müller");
    // "MÜLLERSDORF" too: case is ignored for umlauts as well.
    std::vector<std::int32_t> numbers;
    for (const ContactRow& found : rows) numbers.push_back(found.number);
    // Matches come back in file order: the first, third and fourth contacts.
    EXPECT_EQ(numbers, (std::vector<std::int32_t>{row.numbers[0], row.numbers[2], row.numbers[3]}));
    const ContactRow& first = rows.at(0);
    EXPECT_EQ(first.name, row.source == 1 ? "Hans Peter Müller" : "Müller, Hans Peter");
    EXPECT_EQ(first.street, "Hauptstr. 5");
    EXPECT_EQ(first.city, "12345 Berlin");
    // Source 1 reports image 1; the others follow testutil::NameKind.
    EXPECT_EQ(first.image, row.source == 1 ? 1 : testutil::NameKind(row.source, true));
    // "ring 2" hits exactly one contact, which sources 1 and 3 report without a company.
    const std::vector<ContactRow> company = SearchContacts(row.source, "ring 2");
    ASSERT_EQ(company.size(), 1u);
    EXPECT_EQ(company[0].company, row.source == 1 || row.source == 3 ? "" : "Beispiel GmbH");
    // The card's further lines are searched too; the deleted contact is not.
    EXPECT_EQ(SearchContacts(row.source, "HANS@EXAMPLE").size(), 1u);
    EXPECT_TRUE(SearchContacts(row.source, "Gelöscht").empty());
}

INSTANTIATE_TEST_SUITE_P(Sources, EachSourceTest, ::testing::ValuesIn(kSources), testutil::RowName());

// Source 7 lies outside the sources: FindContact falls back to source 0 and reports 0 as the
// source, while NextContact for 7 lists nothing.
TEST_F(ContactSourceTest, FindContactOutsideTheSourcesLooksInTheFirst) {
    Install(0);
    SiblingContacts contacts;
    ExternalContact contact;
    ASSERT_TRUE(contacts.FindContact(5, 7, contact));
    EXPECT_EQ(contact.name, "Beispiel GmbH");
    EXPECT_EQ(contact.source, 0);
    int position = -1;
    EXPECT_FALSE(contacts.NextContact(7, position, contact));
}

TEST_F(ContactSourceTest, NotInstalledUnlessItsDataFileExists) {
    // A second argument of true makes the folder be looked for again instead of reusing the last
    // result.
    EXPECT_EQ(FindSourceFolder(2, true), "");  // no profile
    // The profile names the program folder under Path, but that is not enough until the data file
    // exists there.
    config.Write("Quorvane/Pernika2.ini", "[Pernika2]\r\nPath=" + programs.Path() + "\r\n");
    EXPECT_EQ(FindSourceFolder(2, true), "");  // a folder without the data file
    programs.Write("daten/pernika2.vdt", "");
    EXPECT_EQ(FindSourceFolder(2), "");  // found before: not looked for again
    EXPECT_EQ(FindSourceFolder(2, true), programs.Path());  // "Daten" empty: "Path" counts
    // A set Daten wins over Path even though Path names no real folder, and the folder keeps its
    // trailing slash.
    config.Write("Quorvane/Pernika2.ini", "[Pernika2]\r\nDaten=" + programs.Path() + "/\r\nPath=/nirgends\r\n");
    EXPECT_EQ(FindSourceFolder(2, true), programs.Path() + "/");
    // The data file is the found folder plus daten/pernika2.vdt, with no doubled separator after
    // the kept slash.
    EXPECT_EQ(FindContactDataFile(2), programs.Path() + "/daten/pernika2.vdt");
    // Numbers above or below the sources give no folder.
    EXPECT_EQ(FindSourceFolder(5, true), "");
    EXPECT_EQ(FindSourceFolder(-1, true), "");
}

// Lists are read once: after the profile points to an empty folder the old six contacts stay until
// RedetectContactSources, and only then is the list empty.
TEST_F(ContactSourceTest, ListsAreReadOnceUntilTheProgramsAreLookedForAgain) {
    Install(4);
    ASSERT_EQ(List(4).size(), 6u);
    testutil::TempFolder elsewhere;
    testutil::WriteSourceProfile(config.Path(), 4, elsewhere.Path());
    EXPECT_EQ(List(4).size(), 6u);
    RedetectContactSources();
    EXPECT_TRUE(List(4).empty());
}

// Only day and month are compared, against each year the period touches: 30 December and 2 January
// fall into a period across the year's end, 4 January does not.
TEST(BirthdayInPeriodTest, DayAndMonthInTheYearsOfThePeriod) {
    const auto in = [](CDate birthday, CDate from, CDate to) {
        return BirthdayInPeriod(ExternalContact{1, 0, "x", birthday}, from, to);
    };
    EXPECT_TRUE(in(CDate(30, 12, 1970), CDate(28, 12, 2010), CDate(3, 1, 2011)));
    EXPECT_TRUE(in(CDate(2, 1, 1970), CDate(28, 12, 2010), CDate(3, 1, 2011)));
    EXPECT_FALSE(in(CDate(4, 1, 1970), CDate(28, 12, 2010), CDate(3, 1, 2011)));
    // 2011 has no 29 February, so the leap birthday counts on the 28th and not in March.
    EXPECT_TRUE(in(CDate(29, 2, 1980), CDate(28, 2, 2011), CDate(28, 2, 2011)));
    EXPECT_FALSE(in(CDate(29, 2, 1980), CDate(1, 3, 2011), CDate(31, 3, 2011)));
    // An empty birthday never matches.
    EXPECT_FALSE(in(CDate(), CDate(1, 1, 2011), CDate(31, 12, 2011)));
}

// Every damaged form of a contact file gives what can be read and nothing else.
TEST_F(ContactSourceTest, DamagedFilesGiveWhatCanBeRead) {
    testutil::RecordingErrorSink errors;
    // The address table cut inside its fourth record, behind the name: the
    // part that is there reads as a record of its own, with zeros for the rest.
    std::string table = testutil::AddressTableFixture();
    // Keeps three whole records and the first 50 bytes of the fourth.
    table.resize(3 * CAdresse::kRecordSize + 50);
    programs.Write("p1/daten/pernika.dat", table);
    testutil::WriteSourceProfile(config.Path(), 1, programs / "p1");
    // A record whose text count reaches far past its end, one whose last text
    // has no zero byte, among sound records.
    const std::string path = programs / "p2/daten/pernika2.vdt";
    std::filesystem::create_directories(programs / "p2/daten");
    {
        // The block ends base and record before the file is read back as raw bytes below.
        CVarBase base(path);
        SiblingRecord record(2, base);
        // Only this text is set, and the list shows it reordered like a name, as "Dem, Vor".
        record.texts[2] = "Vor Dem";
        ASSERT_TRUE(record.Insert());
    }
    std::string bytes = programs.Read("p2/daten/pernika2.vdt");
    // A record body is built by hand in this order: empty date, kind, empty date, thirteen flag
    // bytes, text count, then the texts.
    CVarArchive damaged;
    CDate none;
    std::int32_t kind = 2;
    // The largest int as the text count, far more than the two texts written.
    std::int32_t count = 0x7fffffff;
    damaged.ExchangeDate(none);
    damaged.ExchangeInt(kind);
    damaged.ExchangeDate(none);
    std::uint8_t flags[13] = {};
    damaged.ExchangeBytes(flags, sizeof flags);
    damaged.ExchangeInt(count);
    std::string noText;
    std::string company = "Firma";
    damaged.ExchangeText(noText);
    damaged.ExchangeText(company);
    // One 256-byte piece: the 8-byte header, then the body.
    std::string block(256, '\0');
    const std::uint8_t header[8] = {1, 0, 1, 11, 2, 0, 0, 0};  // stored, piece 0 of 1, kind 11, id 2
    std::copy(std::begin(header), std::end(header), block.begin());
    // GetUsed() - 1 leaves out the body's last byte, the company text's zero byte.
    std::copy(damaged.GetData(), damaged.GetData() + damaged.GetUsed() - 1, block.begin() + 8);
    std::fill(block.begin() + 8 + static_cast<long>(damaged.GetUsed()) - 1, block.end(), 'y');  // no terminator
    // The damaged piece follows the sound record.
    bytes += block;
    programs.Write("p2/daten/pernika2.vdt", bytes);
    testutil::WriteSourceProfile(config.Path(), 2, programs / "p2");
    RedetectContactSources();

    const std::vector<ExternalContact> addresses = List(1);
    // The cut fourth record counts as a contact, giving three whole ones plus it.
    ASSERT_EQ(addresses.size(), 4u);
    EXPECT_EQ(addresses[3].name, "Karl Otto");
    EXPECT_EQ(addresses[3].birthday, CDate());
    const std::vector<ExternalContact> records = List(2);
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].name, "Dem, Vor");
    // The company's text runs to the end of the record without its zero byte.
    EXPECT_EQ(records[1].name.substr(0, 8), "Firmayyy");
    EXPECT_LT(records[1].name.size(), kPieceSize);
}

TEST_F(ContactSourceTest, ReadingNeverChangesTheProgramsFiles) {
    std::map<std::string, std::string> before;
    for (int source = 0; source < kContactSourceCount; ++source) Install(source);
    // Snapshot after installing all sources, before any reading.
    before = testutil::FilesBelow(programs.Path());
    // Lists, searches and card loads run for every source, and the files below programs must be
    // the same afterwards.
    for (int source = 0; source < kContactSourceCount; ++source) {
        List(source);
        SearchContacts(source, "a");
        ContactCard card;
        LoadContactCard(4, source, card);
    }
    EXPECT_EQ(testutil::FilesBelow(programs.Path()), before);
}

}  // namespace
}  // namespace orvalo
