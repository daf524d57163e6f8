#include "core/output/preview_geometry.h"

#include <gtest/gtest.h>

#include <string>

namespace orvalo {
namespace {

struct AreaCase {
    const char* name;
    int clientWidth;
    int clientHeight;
    bool zoomed;
    bool landscape;
    int scroll;
    PrintRect area;
    int scrollMax;
};

class PreviewPageAreaTest : public ::testing::TestWithParam<AreaCase> {};

TEST_P(PreviewPageAreaTest, FillsTheWidthWhenZoomedAndScrollsTheRest) {
    const AreaCase& c = GetParam();
    const PrintRect area = PreviewPageArea(c.clientWidth, c.clientHeight, c.zoomed, c.landscape, c.scroll);
    EXPECT_EQ(area, c.area);
    EXPECT_EQ(PreviewScrollMax(area, c.clientHeight), c.scrollMax);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PreviewPageAreaTest,
    ::testing::Values(
        // Not zoomed, the page is fitted into the whole client and nothing scrolls.
        AreaCase{"Fitted", 700, 500, false, false, 0, {0, 0, 700, 500}, 0},
        // 700 x 2970 / 2100 = 990 exactly; page-down stops at 990 - 500.
        AreaCase{"ZoomedPortrait", 700, 500, true, false, 0, {0, 0, 700, 990}, 490},
        AreaCase{"ZoomedAndScrolled", 700, 500, true, false, 120, {0, -120, 700, 870}, 490},
        // 701 x 1.41428... = 991.4: the height is truncated.
        AreaCase{"ZoomedHeightTruncated", 701, 500, true, false, 0, {0, 0, 701, 991}, 491},
        // A landscape page is 700 x 2100 / 2970 = 494.9 -> 494 tall.
        AreaCase{"ZoomedLandscape", 700, 300, true, true, 0, {0, 0, 700, 494}, 194},
        // A client taller than the zoomed page has nothing to scroll.
        AreaCase{"ZoomedShortPage", 300, 600, true, false, 0, {0, 0, 300, 424}, 0}),
    [](const auto& row) { return std::string(row.param.name); });

TEST(PreviewScrollTest, PositionStaysWithinZeroAndTheMaximum) {
    EXPECT_EQ(ClampPreviewScroll(-5, 490), 0);
    EXPECT_EQ(ClampPreviewScroll(250, 490), 250);
    EXPECT_EQ(ClampPreviewScroll(500, 490), 490);
    EXPECT_EQ(ClampPreviewScroll(10, 0), 0);
    EXPECT_EQ(ClampPreviewScroll(10, -3), 0);  // a client taller than the page
}

TEST(PreviewScrollTest, WheelTurnsScrollAFifthOfTheirDeltaAgainstIt) {
    EXPECT_EQ(PreviewWheelStep(120), -24);
    EXPECT_EQ(PreviewWheelStep(-120), 24);
    EXPECT_EQ(PreviewWheelStep(-7), 1);  // a fine wheel's small turn
    EXPECT_EQ(PreviewWheelStep(4), 0);
}

struct StepCase {
    int page;
    int count;
    int step;
    int expected;
};

TEST(PreviewPagerTest, ArrowsTurnOnePageWithinTheDocument) {
    for (const StepCase& c : {StepCase{0, 3, 1, 1}, StepCase{1, 3, 1, 2}, StepCase{2, 3, 1, 2},  // last page stays
                              StepCase{2, 3, -1, 1}, StepCase{0, 3, -1, 0},                      // first page stays
                              StepCase{0, 1, 1, 0}, StepCase{0, 1, -1, 0}, StepCase{0, 0, 1, 0},
                              StepCase{1, 5, 3, 2}, StepCase{4, 5, -2, 3}}) {  // one page per step
        EXPECT_EQ(StepPreviewPage(c.page, c.count, c.step), c.expected)
            << "page " << c.page << " of " << c.count << ", step " << c.step;
    }
}

}  // namespace
}  // namespace orvalo
