// CDateArray.

#include "core/util/date_array.h"

#include <gtest/gtest.h>

namespace orvalo {
namespace {

TEST(CDateArray, AddGetFindRemove) {
    CDateArray array;
    EXPECT_EQ(array.GetSize(), 0);
    // Add returns the index of the new element. Duplicates are accepted, so the same date ends up
    // at index 0 and at index 2.
    EXPECT_EQ(array.Add(CDate(24, 12, 2010)), 0);
    EXPECT_EQ(array.Add(CDate(1, 1, 2011)), 1);
    EXPECT_EQ(array.Add(CDate(24, 12, 2010)), 2);
    EXPECT_EQ(array.Add(CDate()), -1);  // an empty date is not added
    ASSERT_EQ(array.GetSize(), 3);
    // The packed form is year << 16 | month << 8 | day, as the calendar-equality test below spells
    // out: 2010 << 16 + 12 << 8 + 24 = 131730456.
    EXPECT_EQ(array.GetPackedAt(0), 131730456u);
    EXPECT_EQ(array.GetAt(1), CDate(1, 1, 2011));
    // Indexes outside 0..size-1 give the empty date, and packed 0, instead of failing.
    EXPECT_TRUE(array.GetAt(3).IsEmpty());
    EXPECT_TRUE(array.GetAt(-1).IsEmpty());
    EXPECT_EQ(array.GetPackedAt(3), 0u);

    // Find returns the first match, so the duplicate at index 2 is never reported.
    EXPECT_EQ(array.Find(CDate(24, 12, 2010)), 0);
    EXPECT_EQ(array.Find(CDate(1, 1, 2011)), 1);
    EXPECT_EQ(array.Find(CDate(2, 1, 2011)), -1);
    EXPECT_EQ(array.Find(CDate()), -1);

    array.RemoveAt(0);
    EXPECT_EQ(array.GetSize(), 2);
    // Removal shifts later elements down, so the duplicate that was at index 2 is now found at 1.
    EXPECT_EQ(array.Find(CDate(24, 12, 2010)), 1);
    // An index past the end is ignored and the size stays 2.
    array.RemoveAt(5);
    EXPECT_EQ(array.GetSize(), 2);
    array.RemoveAll();
    EXPECT_EQ(array.GetSize(), 0);
}

TEST(CDateArray, FindUsesCalendarEquality) {
    CDate stepped(31, 1, 2010);
    stepped.AddMonths(1, 0);  // stored day 31, reads 28 February
    CDateArray array;
    array.Add(stepped);
    // The packed value keeps the stored day 31. Find still matches 28 February because it compares
    // calendar dates, not packed values.
    EXPECT_EQ(array.GetPackedAt(0), (2010u << 16) | (2u << 8) | 31u);
    EXPECT_EQ(array.Find(CDate(28, 2, 2010)), 0);
    EXPECT_EQ(array.GetAt(0).GetStoredDay(), 31);
}

TEST(CDateArray, PackedValues) {
    CDateArray array;
    EXPECT_TRUE(array.AddPacked(131730456u));
    // Packed 0 is refused like an empty date, so the size stays 1.
    EXPECT_FALSE(array.AddPacked(0));
    EXPECT_EQ(array.GetSize(), 1);
    EXPECT_EQ(array.GetAt(0), CDate(24, 12, 2010));
    EXPECT_EQ(array.Packed().size(), 1u);
    CDateArray copy = array;
    EXPECT_EQ(copy, array);
}

TEST(CDateArray, CopiesShareTheirDatesUntilOneChanges) {
    CDateArray original;
    original.Add(CDate(18, 1, 2010));
    CDateArray copy = original;
    EXPECT_TRUE(copy.SharesWith(original));
    // The same address shows that copying did not duplicate the packed storage.
    EXPECT_EQ(&copy.Packed(), &original.Packed());

    // The first change to the copy detaches it, so the original still holds one date.
    copy.Add(CDate(25, 1, 2010));
    EXPECT_FALSE(copy.SharesWith(original));
    EXPECT_EQ(original.GetSize(), 1);
    EXPECT_EQ(copy.GetSize(), 2);

    CDateArray another = original;
    // Removing from a copy that still shares also detaches it first, which is why the original
    // keeps its date.
    another.RemoveAt(0);
    EXPECT_EQ(another.GetSize(), 0);
    EXPECT_EQ(original.GetAt(0), CDate(18, 1, 2010));
    EXPECT_FALSE(another == original);
    EXPECT_TRUE(another == CDateArray());
}

}  // namespace
}  // namespace orvalo
