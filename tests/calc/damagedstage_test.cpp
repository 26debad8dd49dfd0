// A copy of the example region whose stored calculation stage was damaged outside the program
// ('abc', -7): the later steps refuse it and say what mends it, and 风险计算 mends it by
// starting again from the release step, ending with the figures of an undamaged run.
#include "exampleregionfixture.h"

#include "basedata/calcstage.h"
#include "platform/db/recordset.h"

#include <gtest/gtest.h>

#include <string>

namespace quarnel::test {
namespace {

class DamagedStage : public ExampleRegionFixture {};

TEST_F(DamagedStage, TheLaterStepsSayItIsDamagedAndTheChainMendsItFromTheRelease)
{
    openExample();
    ASSERT_NO_FATAL_FAILURE(runRiskCalculation());
    const double pll = number("SELECT sum(pll) FROM 危险源");
    const double grid = number("SELECT total(risk) FROM 个人风险点 WHERE yselect<>0");
    ASSERT_GT(pll, 0);
    const QString damaged = QString::fromUtf8(basedata::damagedStageMessage);

    struct Case {
        const char* what;
        const char* sql;
    } cases[] = {
        {"a word on every row", "UPDATE 事故情景 SET jindu='abc'"},
        {"-7 on the first row, the others calculated",
         "UPDATE 事故情景 SET jindu=-7 WHERE rowid=(SELECT min(rowid) FROM 事故情景)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        project().execute(c.sql);
        const DatabaseContents before = databaseContents(project());
        const auto shown = dialogs.shown().size();
        // each later step on its own: its text says what is wrong and what mends it, and no
        // message sends the analyst to a release step that would not help
        EXPECT_EQ(window->CalcConsequences(1), damaged);
        int mode = 1;
        EXPECT_EQ(window->CalcIndividualRisk(mode), damaged);
        EXPECT_EQ(window->CalcSocietalRisk(true), damaged);
        EXPECT_EQ(dialogs.shown().size(), shown) << "no step showed a message of its own";
        EXPECT_TRUE(sameDatabase(before, databaseContents(project()))) << "the refusing steps write nothing";

        // 风险计算 from the start: the release step takes the damaged rows, the chain runs through
        ASSERT_NO_FATAL_FAILURE(runRiskCalculation());
        EXPECT_EQ(number("SELECT count(*) FROM 事故情景 WHERE jindu IS NOT 4"), 0) << "every stage mended";
        EXPECT_DOUBLE_EQ(number("SELECT sum(pll) FROM 危险源"), pll);
        EXPECT_DOUBLE_EQ(number("SELECT total(risk) FROM 个人风险点 WHERE yselect<>0"), grid);
    }
}

} // namespace
} // namespace quarnel::test
