#include "calc/runcontrol.h"

#include <gtest/gtest.h>

namespace quarnel::calc {
namespace {

TEST(RunControl, DotsAreAppendedAndCutBackByCharacters)
{
    SilentRunControl run;
    run.setStatusText("正在计算");
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(run.appendDotAndYield(6, 4));
    // 4 + 3 dots = 7 characters passes the limit of 6 on the third dot and is cut to 4
    EXPECT_EQ(run.statusText(), "正在计算");
    EXPECT_TRUE(run.appendDotAndYield(6, 4) == false);
    EXPECT_EQ(run.statusText(), "正在计算.");
    EXPECT_EQ(run.yields(), 4);
}

TEST(RunControl, StopIsReportedFromTheChosenYieldOn)
{
    SilentRunControl run;
    run.stopAfterYields(2);
    EXPECT_FALSE(run.appendDotAndYield(100, 10));
    EXPECT_TRUE(run.appendDotAndYield(100, 10));
    EXPECT_TRUE(run.stopRequested());
}

} // namespace
} // namespace quarnel::calc
