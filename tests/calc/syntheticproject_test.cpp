// The generator of synthetic projects that the benchmarks of the calculation steps share.
#include "support/syntheticproject.h"

#include "platform/db/recordset.h"

#include <gtest/gtest.h>

#include <set>

namespace quarnel::bench {
namespace {

int count(db::Database& db, const std::string& sql, const db::Params& params = {})
{
    return static_cast<int>(db.scalar(sql, params).toInt64());
}

TEST(SyntheticProject, HoldsTheMixOfSourcesWithTheirScenariosAtStageZero)
{
    SyntheticProject project(16);
    db::Database& db = project.projectDb();
    EXPECT_EQ(project.sourceCount(), 16);
    EXPECT_EQ(count(db, "SELECT count(*) FROM 危险源"), 16);
    for (int k = 0; k < sourceKindCount; ++k)
        EXPECT_EQ(project.sourceCount(static_cast<SourceKind>(k)), 2) << sourceKindName(static_cast<SourceKind>(k));
    EXPECT_EQ(count(db, "SELECT count(*) FROM 企业"), project.enterpriseCount());
    EXPECT_EQ(count(db, "SELECT count(*) FROM 人口密度"), project.populationAreaCount());
    EXPECT_EQ(count(db, "SELECT count(*) FROM 规划点"), 2);

    EXPECT_EQ(count(db, "SELECT count(*) FROM 事故情景"), project.scenarioCount());
    EXPECT_EQ(count(db, "SELECT count(*) FROM 事故情景 WHERE jindu<>0 OR jindu IS NULL"), 0);
    EXPECT_EQ(count(db, "SELECT count(*) FROM 事故情景 WHERE id NOT IN (SELECT id FROM 危险源)"), 0);
    // every source kind has its rows: the explosives one exposure row, the boilers a physical explosion
    EXPECT_EQ(count(db, "SELECT count(*) FROM 事故情景 s JOIN 危险源 h ON s.id=h.id WHERE h.危险源类别='爆炸品箱包'"), 2);
    EXPECT_EQ(count(db, "SELECT count(*) FROM 事故情景 WHERE 失效模式='物质整体暴露' AND 部件ID='9'"), 2);
    EXPECT_EQ(count(db, "SELECT count(*) FROM 事故情景 s JOIN 危险源 h ON s.id=h.id "
                        "WHERE h.危险源类别='锅炉' AND s.失效模式='容器物理爆炸'"),
              2);
    EXPECT_EQ(count(db, "SELECT count(*) FROM 事故情景 s JOIN 危险源 h ON s.id=h.id "
                        "WHERE h.危险源类别='长压力管道' AND s.失效模式 LIKE '管道%'"),
              8) << "four hole classes of a pipeline of 300 mm or more";
    // a gasoline tank at atmospheric pressure: three hole rows of the tank and a 200 mm rupture
    EXPECT_EQ(count(db, "SELECT count(*) FROM 事故情景 s JOIN 危险源 h ON s.id=h.id "
                        "WHERE h.危险源类别='柱形罐' AND s.失效模式='容器整体破裂' AND s.泄漏尺寸mm=200"),
              2);

    // frequencies hold three significant digits, except the physical explosion
    auto rows = db.query("SELECT 失效模式, 失效概率 FROM 事故情景 WHERE 失效模式<>'容器物理爆炸'");
    for (rows.moveFirst(); !rows.eof(); rows.moveNext()) {
        const double f = rows.field(1).toDouble();
        ASSERT_GT(f, 0) << rows.field(0).toText();
        const double scaled = f / std::pow(10.0, std::floor(std::log10(f)) - 2);
        EXPECT_NEAR(scaled, std::round(scaled), 1e-6) << rows.field(0).toText() << " " << f;
    }
    // the explosives' substance is in the system database copy
    EXPECT_EQ(count(project.systemDb(), "SELECT count(*) FROM 危险化学品 WHERE 序号=9101"), 1);
}

TEST(SyntheticProject, TheSameSeedGivesTheSameProjectAndTheWeatherPanelIsFilled)
{
    SyntheticProject a(24), b(24);
    EXPECT_EQ(a.scenarioCount(), b.scenarioCount());
    EXPECT_EQ(a.projectDb().scalar("SELECT sum(失效概率) FROM 事故情景").toDouble(),
              b.projectDb().scalar("SELECT sum(失效概率) FROM 事故情景").toDouble());
    EXPECT_EQ(a.projectDb().scalar("SELECT group_concat(x1) FROM 危险源").toText(),
              b.projectDb().scalar("SELECT group_concat(x1) FROM 危险源").toText());

    const calc::WeatherPanelInput panel = a.weatherPanel();
    ASSERT_EQ(panel.windRose.size(), 18u);
    EXPECT_EQ(panel.windRose[1][0], "E(正东风)");
    EXPECT_EQ(panel.windRose[1][1], "3.2");
    EXPECT_EQ(panel.windRose[1][2], "9.000");
    EXPECT_EQ(panel.windRose[17][2], "12.000");
    ASSERT_EQ(panel.stability.size(), 7u);
    EXPECT_EQ(panel.stability[4][1], "42.000");
    EXPECT_EQ(panel.meanTemperature, "15.5");

    a.setAllStages(3);
    EXPECT_EQ(count(a.projectDb(), "SELECT count(*) FROM 事故情景 WHERE jindu=3"), a.scenarioCount());
}

} // namespace
} // namespace quarnel::bench
