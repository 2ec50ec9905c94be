/*
 * Checks that a new run context starts with default settings and no years.
 */
#include <gtest/gtest.h>

#include "run/RunContext.h"

TEST(RunContext, StartsWithDefaultSettings) {
    auto context = kro::MakeRunContext();
    EXPECT_TRUE(context->settings.TwoPeriodAnalysisFlag);
    EXPECT_EQ(context->record.YearCount, 0);
}
