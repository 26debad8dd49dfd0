// The consequence panels' stage gates read the stage one way: a stage that is not a whole
// number from 0 to 4 (a fraction, an infinity, 5, a text with more than a number) is no
// stage, and no gate lets it pass.
#include "calc/consequencemap.h"
#include "calc/consequencetable.h"

#include "support/fixtureproject.h"

#include <gtest/gtest.h>

#include <limits>

namespace quarnel {
namespace {

TEST(PanelStageGates, TheConsequencePanelsPassOnlyAWholeStageOfTwoOrMore)
{
    test::FixtureProject project;
    project.insert("事故情景", {{"id", 1}, {"jindu", 2}});
    struct Case {
        const char* what;
        db::Value stage;
        bool passes;
    } cases[] = {
        {"consequences calculated", db::Value(2), true},
        {"a later stage", db::Value(4), true},
        {"a whole number stored as a real", db::Value(2.0), true},
        {"a whole number stored as a text", db::Value("2"), true},
        {"a fraction above the stage", db::Value(2.5), false},
        {"a number beyond the last stage", db::Value(5), false},
        {"an infinity", db::Value(std::numeric_limits<double>::infinity()), false},
        {"a text with more than a number", db::Value("2x"), false},
    };
    for (const Case& c : cases) {
        project.db().execute("UPDATE 事故情景 SET jindu=?", {c.stage});
        EXPECT_EQ(!consequenceMapOpenRefusal(project.db()), c.passes) << c.what << ": opening the map panel";
        EXPECT_EQ(!consequenceMapDrawRefusal(project.db()), c.passes) << c.what << ": drawing the map";
        EXPECT_EQ(consequenceTableGate(project.db()) == ConsequenceTableGate::Ready, c.passes)
            << c.what << ": the consequence table";
    }
}

} // namespace
} // namespace quarnel
