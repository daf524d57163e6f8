// CSharedText: copies share their bytes until one of them changes.

#include "core/util/shared_text.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace orvalo {
namespace {

// Copying shares storage, so str() of both returns the same string object. Appending to the copy
// detaches it and leaves the original untouched.
TEST(CSharedText, CopiesShareUntilOneChanges) {
    CSharedText original = std::string("Chor\nGemeindehaus");
    CSharedText copy = original;
    EXPECT_TRUE(copy.SharesWith(original));
    EXPECT_EQ(&copy.str(), &original.str()) << "the same bytes, not a second string";

    copy += " (verlegt)";
    EXPECT_FALSE(copy.SharesWith(original));
    EXPECT_EQ(original, "Chor\nGemeindehaus");
    EXPECT_EQ(copy, "Chor\nGemeindehaus (verlegt)");

    copy = "neu";
    EXPECT_EQ(copy, std::string("neu"));
    // The original keeps its 17 bytes: 4 for "Chor", 1 newline and 12 for "Gemeindehaus".
    EXPECT_EQ(original.size(), 17u);
}

// Two empty texts do not share, so SharesWith is false when nothing is held. Comparison works with
// char pointers, string_view and another CSharedText, and the text converts to const std::string&.
TEST(CSharedText, EmptyAndComparisons) {
    CSharedText empty;
    EXPECT_TRUE(empty.empty());
    EXPECT_EQ(empty.str(), "");
    EXPECT_FALSE(empty.SharesWith(CSharedText()));
    CSharedText text = "Übung";
    EXPECT_TRUE(text == "Übung");
    EXPECT_TRUE("Übung" == text);
    EXPECT_FALSE(text == std::string_view("Ubung"));
    EXPECT_TRUE(text == CSharedText(std::string("Übung")));
    const std::string& plain = text;
    EXPECT_EQ(plain, "Übung");
    std::ostringstream out;
    out << text;
    EXPECT_EQ(out.str(), "Übung");
    text.clear();
    EXPECT_TRUE(text.empty());
}

}  // namespace
}  // namespace orvalo
