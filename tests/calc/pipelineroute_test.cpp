// The example's natural-gas pipeline with routes the risk steps leave out, through 风险评估 →
// 风险计算: each step names the source in the same words, also a source without a name, and
// says why, and both steps count every route they can lay out, however long.
#include "exampleregionfixture.h"

#include "calc/storeddatacheck.h"
#include "platform/db/recordset.h"
#include "support/textdifference.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

namespace quarnel::test {
namespace {

class PipelineRoute : public ExampleRegionFixture {
protected:
    void SetUp() override
    {
        ExampleRegionFixture::SetUp();
        ASSERT_NO_FATAL_FAILURE(openExample());
        pipeline = static_cast<int>(number("SELECT id FROM 危险源 WHERE 危险源名称='天然气管道'"));
        ASSERT_GT(pipeline, 0);
    }
    void storeRoute(const std::string& route)
    {
        project().execute("UPDATE 危险源 SET xy=? WHERE id=?", {route, pipeline});
    }
    //! The chain expecting `message` from the individual-risk step and again from the
    //! societal-risk step, and nothing else; every step then completes.
    void runExpectingFromBothSteps(const std::string& message)
    {
        const QString text = QString::fromStdString(message);
        dialogs.expectMessage(text);
        dialogs.expectMessage(text);
        const int shownBefore = static_cast<int>(dialogs.messages().size());
        window->mnu_XZfxgr_Click();
        const QStringList shown = dialogs.messages().mid(shownBefore);
        ASSERT_EQ(shown, (QStringList{text, text})) << shown.join(" | ").toStdString();
        EXPECT_EQ(number("SELECT count(*) FROM 事故情景 WHERE jindu<>4"), 0) << "every step completed";
    }
    //! The societal-risk rows the chain stored for the pipeline.
    double pipelineRows()
    {
        return number("SELECT count(*) FROM 厂内社会风险 WHERE yselect<>0 AND 危险源=?", {pipeline});
    }
    //! The diagonal of the region the example assesses, from its two 规划点 rows.
    double regionDiagonal()
    {
        db::Recordset corners = project().query("SELECT x, y FROM 规划点 ORDER BY rowid");
        EXPECT_EQ(corners.recordCount(), 2);
        corners.moveTo(0);
        const double x1 = corners.field(0).toDouble(), y1 = corners.field(1).toDouble();
        corners.moveTo(1);
        const double x2 = corners.field(0).toDouble(), y2 = corners.field(1).toDouble();
        EXPECT_TRUE(x2 != 0 && y2 != 0) << "corner 2 stored, not taken from the map";
        return std::hypot(x2 - x1, y2 - y1);
    }

    int pipeline = 0;
};

TEST_F(PipelineRoute, ASourceWithoutANameIsNamedByItsLabel)
{
    storeRoute("850,680|abc,700|1000,700|");
    project().execute("UPDATE 危险源 SET 危险源名称='' WHERE id=?", {pipeline});
    ASSERT_NO_FATAL_FAILURE(runExpectingFromBothSteps("(无名称)危险源" + std::to_string(pipeline)
                                                      + "的管线走向无法读取，未参加计算！"));
    EXPECT_EQ(pipelineRows(), 0);
}

TEST_F(PipelineRoute, ARouteWhosePointsCoincideHasNoLength)
{
    storeRoute("850,680|850,680|850,680|");
    ASSERT_NO_FATAL_FAILURE(runExpectingFromBothSteps("危险源天然气管道的管线走向长度为0，未参加计算！"));
    EXPECT_EQ(pipelineRows(), 0);
    EXPECT_EQ(number("SELECT pll FROM 危险源 WHERE id=?", {pipeline}), 0);
}

// A route far longer than the region is counted by both steps without a word: 100.5 diagonals
// of the region (502 km, 50 000 pieces of the grid step) as well as 99.5. A route whose far end
// lies 2 × 10⁸ m away is no place a pipeline of the region could run: the gate of the first
// risk step refuses it by name, and nothing is computed.
TEST_F(PipelineRoute, BothStepsCountARouteWhateverTheRegionsSize)
{
    const double diagonal = regionDiagonal();
    const auto straight = [](double length) {
        char route[96];
        std::snprintf(route, sizeof route, "0,860|%.9g,860|", length);
        return std::string(route);
    };
    // its wind-case clouds reach 临江镇居民区, 40 m north of the line, from the pieces beside the town
    for (const double length : {99.5 * diagonal, 100.5 * diagonal}) {
        SCOPED_TRACE(length);
        project().execute("UPDATE 事故情景 SET jindu=0");
        storeRoute(straight(length));
        ASSERT_NO_FATAL_FAILURE(runRiskCalculation());
        EXPECT_EQ(number("SELECT count(*) FROM 事故情景 WHERE jindu<>4"), 0) << "every step completed";
        EXPECT_GT(pipelineRows(), 0);
    }

    project().execute("UPDATE 事故情景 SET jindu=0");
    storeRoute(straight(2e8));
    const std::string refused = std::string(calc::farSourcesMessage) + "天然气管道";
    dialogs.expectMessage(QString::fromStdString(refused));
    const auto shown = dialogs.messages().size();
    window->mnu_XZfxgr_Click();
    ASSERT_SAME_TEXT(dialogs.messages().mid(static_cast<int>(shown)), QStringList{QString::fromStdString(refused)});
    EXPECT_EQ(number("SELECT count(*) FROM 事故情景 WHERE jindu<>2"), 0) << "refused before individual risk";
}

} // namespace
} // namespace quarnel::test
