// The manual as the build leaves it in the program's data folder: every area
// has its page in German and English, every link and picture inside resolves,
// and every picture is drawn by the build (none is kept with the pages).

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace orvalo {
namespace {

namespace fs = std::filesystem;

// Checks each language folder of the manual, given by the test parameter, in both the built data
// folder and the manual's source folder. References pulls every double-quoted href and src value
// out of a page. The link test follows each non-external value to a file in the built folder,
// looks for any #fragment as an id attribute in that file, and requires each src target to be a
// PNG file. The picture test scans the source folder recursively for picture extensions and the
// built bilder folder for at least one picture over 1000 bytes.
const std::vector<std::string> kAreaPages = {
    "index.htm",   "ansichten.htm", "termine.htm",   "geburtstage.htm", "aufgaben.htm",  "listen.htm",
    "drucken.htm", "optionen.htm",  "sicherung.htm", "import.htm",      "befehlszeile.htm"};

// A file that cannot be opened yields an empty string rather than an error, so a missing page
// shows up as text without <h1>.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

struct Reference {
    std::string attribute;  // "href" or "src"
    std::string target;
};

std::vector<Reference> References(const std::string& page) {
    // Single-quoted and unquoted values are not matched; group 1 is the attribute name, group 2
    // the value, which may be empty.
    static const std::regex pattern(R"re(\b(href|src)\s*=\s*"([^"]*)")re");
    std::vector<Reference> found;
    for (auto it = std::sregex_iterator(page.begin(), page.end(), pattern); it != std::sregex_iterator(); ++it)
        found.push_back({(*it)[1].str(), (*it)[2].str()});
    return found;
}

bool IsExternal(const std::string& target) {
    return target.rfind("http://", 0) == 0 || target.rfind("https://", 0) == 0 || target.rfind("mailto:", 0) == 0;
}

bool IsPicture(const fs::path& path) {
    static const std::set<std::string> kinds = {".png", ".jpg", ".jpeg", ".gif", ".svg", ".bmp", ".webp"};
    // The comparison is case-sensitive, so "a.PNG" is not counted as a picture.
    return kinds.count(path.extension().string()) != 0;
}

std::set<std::string> FileNames(const fs::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.is_regular_file()) names.insert(entry.path().filename().string());
    return names;
}

class ManualPagesTest : public ::testing::TestWithParam<const char*> {
protected:
    // GetParam is the language folder name; for example, Built() is the data folder's handbuch_com
    // for that parameter.
    fs::path Built() const { return fs::path(ORVALO_DATA_DIR) / GetParam(); }
    fs::path Source() const { return fs::path(ORVALO_MANUAL_SOURCE) / GetParam(); }
};

TEST_P(ManualPagesTest, EveryAreaHasItsPage) {
    for (const std::string& page : kAreaPages) {
        const std::string text = ReadFile(Built() / page);
        EXPECT_NE(text.find("<h1>"), std::string::npos) << GetParam() << "/" << page;
    }
    // Both languages have the same pages, so the language switch always lands.
    EXPECT_EQ(FileNames(fs::path(ORVALO_MANUAL_SOURCE) / "handbuch"), FileNames(Source()));
}

TEST_P(ManualPagesTest, EveryLinkAndPictureResolves) {
    int pictures = 0;
    for (const std::string& name : FileNames(Built())) {
        if (fs::path(name).extension() != ".htm") continue;
        for (const Reference& reference : References(ReadFile(Built() / name))) {
            const std::string where = std::string(GetParam()) + "/" + name + ": " + reference.target;
            ASSERT_FALSE(reference.target.empty()) << where;
            if (IsExternal(reference.target)) continue;
            // "termine.htm#neu" splits into the file "termine.htm" and the anchor "neu"; "#neu"
            // alone has an empty file part and points back into the page itself.
            const std::size_t hash = reference.target.find('#');
            const std::string file = reference.target.substr(0, hash);
            const fs::path target = file.empty() ? Built() / name : Built() / file;
            // ASSERT ends the test at the first broken link, because the checks below read the
            // target.
            ASSERT_TRUE(fs::is_regular_file(target)) << where;
            if (hash != std::string::npos) {
                const std::string anchor = "id=\"" + reference.target.substr(hash + 1) + "\"";
                EXPECT_NE(ReadFile(target).find(anchor), std::string::npos) << where;
            }
            if (reference.attribute == "src") {
                ++pictures;
                // Each src target must begin with the eight-byte PNG signature, whatever its
                // extension says.
                EXPECT_EQ(ReadFile(target).substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8)) << where;
            }
        }
    }
    // Without this check, a regular expression that finds no pictures would let the test pass
    // vacuously.
    EXPECT_GT(pictures, 0);
}

TEST_P(ManualPagesTest, PicturesComeFromTheBuildOnly) {
    for (const auto& entry : fs::recursive_directory_iterator(Source()))
        EXPECT_FALSE(IsPicture(entry.path())) << entry.path();
    // What the pages show is there after the build.
    bool drawn = false;
    for (const auto& entry : fs::directory_iterator(Built() / "bilder"))
        drawn = drawn || (IsPicture(entry.path()) && fs::file_size(entry.path()) > 1000);
    EXPECT_TRUE(drawn);
}

// The name generator turns each parameter into the test name suffix, e.g.
// Languages/ManualPagesTest.EveryAreaHasItsPage/handbuch_com.
INSTANTIATE_TEST_SUITE_P(Languages, ManualPagesTest, ::testing::Values("handbuch", "handbuch_com"),
                         [](const auto& row) { return std::string(row.param); });

}  // namespace
}  // namespace orvalo
