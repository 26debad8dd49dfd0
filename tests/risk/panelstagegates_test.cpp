// The risk panels' stage gates read the stage one way: a stage that is not a whole number
// from 0 to 4 (a fraction, an infinity, 5, a text with more than a number) is no stage, and
// no gate lets it pass.
#include "risk/contourlevels.h"
#include "risk/contourtracing.h"
#include "risk/societalriskgates.h"

#include "calc/runcontrol.h"
#include "support/fixtureproject.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace quarnel::risk {
namespace {

struct Case {
    const char* what;
    db::Value stage;
    bool passes;
};

//! The rows of a gate that lets stage `bar` and above pass.
std::vector<Case> casesAbove(int bar)
{
    return {
        {"the stage itself", db::Value(bar), true},
        {"a whole number stored as a real", db::Value(static_cast<double>(bar)), true},
        {"a fraction above the stage", db::Value(bar + 0.5), false},
        {"a number beyond the last stage", db::Value(5), false},
        {"an infinity", db::Value(std::numeric_limits<double>::infinity()), false},
        {"a text with more than a number", db::Value(std::to_string(bar) + "x"), false},
    };
}

TEST(PanelStageGates, TheContourPanelAndItsTracingPassOnlyAWholeStageOfThreeOrMore)
{
    test::FixtureProject project;
    project.insert("事故情景", {{"id", 1}, {"jindu", 3}});
    const std::string tracingRefused = "没有经过个人风险计算，不能进行等值线追踪！";
    for (const Case& c : casesAbove(3)) {
        project.db().execute("UPDATE 事故情景 SET jindu=?", {c.stage});
        EXPECT_EQ(!contourPanelRefusal(project.db()), c.passes) << c.what << ": opening the panel";
        std::vector<std::string> messages;
        calc::SilentRunControl run;
        traceRiskContours(project.db(), run, [&](const std::string& m) { messages.push_back(m); });
        ASSERT_FALSE(messages.empty()) << c.what;
        EXPECT_EQ(messages.front() != tracingRefused, c.passes) << c.what << ": tracing";
    }
}

TEST(PanelStageGates, TheSocietalRiskPanelTheCurveAndTheRankingPassOnlyAWholeStageOfFour)
{
    test::FixtureProject project;
    project.insert("事故情景", {{"id", 1}, {"jindu", 4}});
    for (const Case& c : casesAbove(4)) {
        project.db().execute("UPDATE 事故情景 SET jindu=?", {c.stage});
        EXPECT_EQ(!societalRiskPanelRefusal(project.db()), c.passes) << c.what << ": opening the panel";
        // the curve and the ranking workbook pass from stage 4 on
        const std::optional<double> first = firstScenarioStage(project.db());
        ASSERT_TRUE(first) << c.what;
        EXPECT_EQ(*first >= 4, c.passes) << c.what << ": the curve and the ranking";
    }
}

} // namespace
} // namespace quarnel::risk
