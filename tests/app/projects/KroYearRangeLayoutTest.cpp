// The year-range controls' arithmetic: strip and splitter positions for given
// years, the years a drag chooses, and the captions and hint.
#include "projects/KroYearRangeLayout.h"

#include <gtest/gtest.h>

TEST(KroYearRangeLayout, ImpactPanelCaptionsAndHint) {
    const KroImpactCaptions captions = KroImpactPanelCaptions(1900, 2004, 1950);
    EXPECT_EQ(captions.PreImpact, "1900-1949");
    EXPECT_EQ(captions.PostImpact, "1950-2004");
    EXPECT_EQ(captions.Hint, "1900-(1950)-2004");
    // 50 of 104 years on a bar of 208 pixels: the 100-pixel left part it starts with.
    EXPECT_EQ(KroImpactPreWidth(1900, 2004, 1950, 208), 100);
    EXPECT_EQ(KroImpactYearForSplitter(100, 208, 1900, 2004), 1950);
}

TEST(KroYearRangeLayout, ImpactAtEitherEndLeavesTheSplitterButSetsTheCaptions) {
    EXPECT_FALSE(KroImpactPreWidth(1900, 2004, 1900, 208));
    EXPECT_FALSE(KroImpactPreWidth(1900, 2004, 2004, 208));
    EXPECT_FALSE(KroImpactPreWidth(2004, 1900, 1950, 208));
    EXPECT_EQ(KroImpactPanelCaptions(1900, 2004, 1900).PreImpact, "1900-1899");
    EXPECT_EQ(KroImpactPanelCaptions(1900, 2004, 2004).Hint, "1900-(2004)-2004");
}

TEST(KroYearRangeLayout, DateRangeStripsAndCaption) {
    // 5 and 10 unused years of 50 on 250 pixels: 25 + 1 and 50 + 1.
    const auto layout = KroLayOutDateRange(1950, 2000, 5, 10, 250);
    ASSERT_TRUE(layout);
    EXPECT_EQ(layout->LeftStripWidth, 26);
    EXPECT_EQ(layout->RightStripWidth, 51);
    EXPECT_EQ(KroDateRangeCaption(1950, 2000, 5, 10), "1955-1990");
    EXPECT_EQ(KroUnusedYearsForStrip(26, 250, 1950, 2000), 5);
    EXPECT_EQ(KroUnusedYearsForStrip(51, 250, 1950, 2000), 10);
}

TEST(KroYearRangeLayout, DateRangeNotLaidOutWithoutYears) {
    EXPECT_FALSE(KroLayOutDateRange(1950, 1950, 0, 0, 250));
    EXPECT_FALSE(KroLayOutDateRange(2000, 1950, 0, 0, 250));
    EXPECT_FALSE(KroLayOutDateRange(1950, 2000, 60, 0, 250));
}

TEST(KroYearRangeLayout, HalfPixelsAndHalfYearsRoundToEven) {
    struct Case {
        int unused;
        int width; // of the strip for 40 years on 100 pixels
    };
    for (const Case c : {Case{1, 3}, Case{3, 9}, Case{5, 13}}) // 2.5 -> 2, 7.5 -> 8, 12.5 -> 12
        EXPECT_EQ(KroLayOutDateRange(1960, 2000, c.unused, 0, 100)->LeftStripWidth, c.width) << c.unused;
    EXPECT_EQ(KroUnusedYearsForStrip(5, 100, 1990, 2000), 0); // 0.5
    EXPECT_EQ(KroUnusedYearsForStrip(15, 100, 1990, 2000), 2); // 1.5
    EXPECT_EQ(KroImpactYearForSplitter(25, 100, 1990, 2000), 1992); // 2.5
    EXPECT_EQ(KroImpactYearForSplitter(35, 100, 1990, 2000), 1994); // 3.5
    EXPECT_EQ(KroUnusedYearsForStrip(10, 0, 1990, 2000), 0); // no width yet: no drag
}

TEST(KroYearRangeLayout, LayingOutThenDraggingGivesTheSameYearsBack) {
    // With at least one pixel a year every position a drag reports is the one laid out.
    for (int unused = 0; unused < 50; ++unused) {
        const auto layout = KroLayOutDateRange(1950, 2000, unused, 49 - unused, 400);
        ASSERT_TRUE(layout);
        EXPECT_EQ(KroUnusedYearsForStrip(layout->LeftStripWidth, 400, 1950, 2000), unused);
        EXPECT_EQ(KroUnusedYearsForStrip(layout->RightStripWidth, 400, 1950, 2000), 49 - unused);
    }
    for (int impact = 1951; impact < 2000; ++impact)
        EXPECT_EQ(KroImpactYearForSplitter(*KroImpactPreWidth(1950, 2000, impact, 137), 137, 1950, 2000), impact);
}

TEST(KroYearRangeLayout, PeriodBarsLieUnderTheirPartsOfTheImpactBar) {
    // 1900..2004 split at 1950 on 208 pixels: the impact bar's left part is
    // 100 pixels, its splitter 5; the post-impact bar takes the remaining 103.
    const KroPeriodBarSpans spans = KroLayOutPeriodBars(1900, 2004, 1950, 208, 5);
    EXPECT_EQ(spans.PreImpact, (KroBarSpan{0, *KroImpactPreWidth(1900, 2004, 1950, 208)}));
    EXPECT_EQ(spans.PostImpact, (KroBarSpan{105, 103}));
    // An impact year at an end leaves that period no width; the bars never overlap.
    EXPECT_EQ(KroLayOutPeriodBars(1900, 2004, 1900, 208, 5).PreImpact, (KroBarSpan{0, 0}));
    EXPECT_EQ(KroLayOutPeriodBars(1900, 2004, 2004, 208, 5).PostImpact, (KroBarSpan{208, 0}));
    EXPECT_EQ(KroLayOutPeriodBars(1900, 2004, 1950, 3, 5).PostImpact.Width, 0);
}
