// The example region that ships in the program folder, opened with 打开项目 and calculated
// end to end through the real model library: release, consequences, individual risk and
// societal risk. The expected figures are worked by hand from the region's data, the
// system catalogue and the published formulas the steps follow; each row says how.
#include "exampleregionfixture.h"

#include "app/projectfolders.h"
#include "calc/formtest_runcontrol.h"
#include "calc/storeddatacheck.h"
#include "hazards/hazardsourcestore.h"
#include "hazards/scenariogeneration.h"
#include "hazards/substanceclassification.h"
#include "platform/core/componentregistryfile.h"
#include "platform/core/modelobjects.h"
#include "platform/db/recordset.h"
#include "platform/listselection.h"
#include "risk/fncurve.h"
#include "risk/individualrisk.h"
#include "risk/societalrisk.h"
#include "risk/sourceroute.h"
#include "support/textdifference.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>
#include <optional>

namespace quarnel::test {
namespace {

namespace s = db::schema;
using ExampleRegion = ExampleRegionFixture;

TEST_F(ExampleRegion, OpensFromTheProgramFolderWithItsMapScaleAndLists)
{
    openExample();
    ASSERT_FALSE(dialogs.shown().empty());
    const ShownDialog& open = dialogs.shown().front();
    EXPECT_EQ(open.kind, DialogKind::OpenFile);
    EXPECT_EQ(fs::path(open.folder.toStdString()), program.path()) << "the dialog starts in the program folder";
    EXPECT_TRUE(isProjectDatabaseFile(program.exampleDatabase()));

    EXPECT_FALSE(window->mapImagePath.isEmpty()) << "the map picture is found";
    EXPECT_FLOAT_EQ(window->imageScale, 6.0f) << "15 twips per pixel at 2.5 m per pixel";
    EXPECT_TRUE(window->mnu_XZfxgr->isEnabled()) << "the project commands are on";
    EXPECT_EQ(window->Listqy->count(), 5) << "the whole-region entry and four enterprises";
    EXPECT_EQ(window->Listren->count(), 8);
    EXPECT_EQ(number("SELECT count(*) FROM 人口密度 WHERE 厂内<>0"), 3);
    for (const char* type : {"城镇居民区", "学校", "医院", "厂区生产装置区"})
        EXPECT_EQ(number("SELECT count(*) FROM 人口密度 WHERE 类型=?", {type}) > 0, true) << type;
    // every main kind of hazard source is there
    for (const char* category : {"球形罐", "卧罐", "压力钢瓶", "柱形罐", "长压力管道", "锅炉", "爆炸品箱包", "连续进料"})
        EXPECT_EQ(number("SELECT count(*) FROM 危险源 WHERE 危险源类别=?", {category}), 1) << category;
    EXPECT_GT(number("SELECT 防护堤面积 FROM 危险源 WHERE 危险源类别='柱形罐'"), 0) << "the gasoline tanks have a bund";
    EXPECT_EQ(number("SELECT count(*) FROM 事故情景 WHERE jindu<>0"), 0) << "nothing calculated yet";
}

// Each test's program folder starts on its own, also after another test's folder in the same
// process was removed: its start registers the model library of its own folder, whatever the
// built program folder holds.
TEST(ExampleProgramFolders, EachStartsOnItsOwnAfterAnotherInTheSameProcess)
{
    for (int start = 1; start <= 2; ++start) {
        SCOPED_TRACE(start);
        ExampleProgramFolder program;
        ScriptedDialogs dialogs;
        {
            Formtest window(dialogs, QString::fromStdString(program.path().string()));
            ASSERT_TRUE(window.Form_Load()) << dialogs.messages().join(QStringLiteral("\n")).toStdString();
        }
        EXPECT_EQ(findRegisteredComponent(program.path(), modelObjectProgIds[0]),
                  program.path() / modelLibraryFileName)
            << "the folder's registry names the folder's own library";
    }
}

TEST_F(ExampleRegion, ItsStoredDataPassesTheStepsChecks)
{
    // so the checks leave the figures below as they were
    openExample();
    EXPECT_EQ(calc::checkScenarioValues(project()), "");
    EXPECT_EQ(calc::checkPopulationAreas(project()), "");
    EXPECT_EQ(calc::checkOrphanScenarios(project()), "");
    EXPECT_EQ(calc::checkSourceCategories(project()), "");
    EXPECT_EQ(calc::checkSourceMedia(project()), "");
    EXPECT_EQ(calc::checkSourceSubstances(project(), system()), "");
    EXPECT_SAME_TEXT(calc::weatherRefusal(calc::readWeatherPanel(*window), true), "");
    EXPECT_SAME_TEXT(calc::terrainRefusal(calc::readWeatherPanel(*window)), "");
    EXPECT_SAME_TEXT(calc::mapAngleRefusal(calc::readWeatherPanel(*window)), "");
    EXPECT_GT(number("SELECT count(*) FROM 事故情景"), 0);
    EXPECT_EQ(number("SELECT count(*) FROM 事故情景 WHERE 失效概率>=1 AND 部件ID<>'9'"), 0)
        << "only the explosives' whole-exposure row holds 1, and the risk steps count it in full";
}

// The magazine's exposure row holds 失效概率 1 as the save writes it: the scenario editor saves
// it unchanged, after an edit of its modes alone, and with any frequency up to once a year.
TEST_F(ExampleRegion, TheMagazinesExposureRowIsEditedLikeAnyOther)
{
    openExample();
    selectItem(window->Listqy, 0);
    const int source = window->Listwxy->row(
        window->Listwxy->findItems(QStringLiteral("工业炸药库"), Qt::MatchExactly).value(0));
    ASSERT_GE(source, 0);
    selectItem(window->Listwxy, source);
    window->mnu_sgqj->trigger();
    ASSERT_EQ(window->Listsgqj->count(), 1);
    ASSERT_EQ(window->Listsgqj->item(0)->text(), QStringLiteral("物质整体暴露"));
    selectItem(window->Listsgqj, 0);
    const int id = window->scenarioIds[0];
    auto stored = [&] { return number("SELECT 失效概率 FROM 事故情景 WHERE sgqjid=?", {id}); };
    ASSERT_EQ(stored(), 1);
    QCheckBox* whole = window->Chksg[4];
    QLineEdit* frequency = window->Txtleakgl[0];
    auto save = [&](const std::function<void()>& edit) {
        window->Cmdeditsg->click();
        edit();
        window->Cmdeditsg->click();
        return window->Cmdeditsg->text() == QStringLiteral("修改");
    };

    dialogs.expectMessage(QStringLiteral("提醒：灾害模式没有选择！"));
    EXPECT_TRUE(save([&] { whole->setChecked(false); })) << "a mode-only edit";
    EXPECT_TRUE(save([&] { whole->setChecked(true); })) << "and back";
    EXPECT_EQ(stored(), 1);
    EXPECT_EQ(number("SELECT 整体爆炸 FROM 事故情景 WHERE sgqjid=?", {id}), -1);

    EXPECT_TRUE(save([&] { frequency->setText(QStringLiteral("0.5")); }));
    EXPECT_EQ(stored(), 0.5) << "the value typed is stored";
    EXPECT_TRUE(save([&] { frequency->setText(QStringLiteral("1")); }));
    EXPECT_EQ(stored(), 1);

    dialogs.expectMessage(QStringLiteral("泄漏概率 超出允许范围（0～1）！"));
    EXPECT_FALSE(save([&] { frequency->setText(QStringLiteral("1.5")); }));
    EXPECT_EQ(stored(), 1) << "nothing written";
    EXPECT_EQ(dialogs.pendingAnswers(), 0U);
}

TEST_F(ExampleRegion, ScenarioRowsAreThoseTheGeneratorMakesForTheStoredSources)
{
    // Each stored source run again through the classification and the scenario generation
    // gives its stored rows, row for row: the rows are the program's own, not typed in.
    openExample();
    const auto rates = hazards::readFailureRates(system());
    const float ambient = static_cast<float>(number("SELECT 平均气温 FROM 地图"));
    db::Recordset sources = project().table(s::HazardSource::table);
    int checked = 0;
    for (sources.moveFirst(); !sources.eof(); sources.moveNext()) {
        const int id = sources["id"].toInt();
        const std::string name = sources["危险源名称"].toText();
        hazards::ClassificationInput in;
        in.explosivesPackage = sources["危险源类别"].toText() == "爆炸品箱包";
        in.mediumState = sources["介质状态"].toText();
        in.workingPressure = static_cast<float>(sources["内部压力"].toDouble());
        in.internalTemperature = sources["内部温度"].toDouble();
        in.ambientTemperature = ambient;
        in.columnOrReactor = sources["cell9"].toBool() || sources["cell10"].toBool();
        in.vesselChecked = sources["cell4"].toBool();
        const auto c = hazards::classifySubstance(
            hazards::findSubstance(system(), std::to_string(sources["物质编号"].toInt())), in);
        ASSERT_FALSE(c.refusal) << name;
        hazards::GenerationValues values;
        values.modes = c.modes;
        values.unitRupture = c.unitRupture;
        values.evaporationFraction = c.evaporationFraction;
        values.unitCount = sources["罐（包）数量"].toInt();
        values.containmentFactor = sources["孔初始离上方液位高度"].toText() == "1" ? 0.1f : 1.0f;
        const auto expected = hazards::generateScenarios(hazards::scenarioSourceOf(project(), id, values), rates);
        db::Recordset stored = project().query(
            "SELECT 失效模式, 失效概率, 泄漏尺寸mm, 部件ID, \"云爆/LEF\", BLEVE, 池火, 有毒扩散, 整体爆炸, jindu "
            "FROM 事故情景 WHERE id=? ORDER BY sgqjid",
            {id});
        ASSERT_EQ(stored.recordCount(), static_cast<int>(expected.size())) << name;
        std::size_t k = 0;
        for (stored.moveFirst(); !stored.eof(); stored.moveNext(), ++k) {
            const auto& row = expected[k];
            EXPECT_EQ(stored.field(0).toText(), row.failureMode) << name;
            EXPECT_DOUBLE_EQ(stored.field(1).toDouble(), row.frequency) << name << " " << row.failureMode;
            EXPECT_EQ(stored.field(2).toInt(), row.holeSize) << name << " " << row.failureMode;
            EXPECT_EQ(stored.field(3).toText(), row.componentId) << name << " " << row.failureMode;
            for (int m = 0; m < 5; ++m)
                EXPECT_EQ(stored.field(4 + m).toBool(), row.modes[static_cast<std::size_t>(m)])
                    << name << " " << row.failureMode << " mode " << m;
            EXPECT_EQ(stored.field(9).toInt(), 0);
        }
        ++checked;
    }
    EXPECT_EQ(checked, 8);
}

//! One figure of the calculated region: a query giving one number, the value worked by
//! hand and the tolerance (absolute).
struct Figure {
    const char* label; // what it is and where the expected value comes from
    const char* sql;
    std::vector<db::Value> params;
    double expected;
    double tolerance;
};

TEST_F(ExampleRegion, TheRiskCalculationGivesTheFiguresWorkedByHand)
{
    openExample();
    ASSERT_NO_FATAL_FAILURE(runRiskCalculation());
    EXPECT_EQ(number("SELECT count(*) FROM 事故情景 WHERE jindu<>4"), 0) << "every step ran to its end";

    const char* count = "SELECT count(*) FROM 事故情景 s JOIN 危险源 h ON h.id=s.id WHERE h.危险源名称=?";
    const char* total = "SELECT sum(失效概率) FROM 事故情景 s JOIN 危险源 h ON h.id=s.id WHERE h.危险源名称=?";
    const char* release = "SELECT s.泄漏量kg FROM 事故情景 s JOIN 危险源 h ON h.id=s.id WHERE h.危险源名称=? AND s.失效模式=?";
    const char* rate = "SELECT s.\"泄漏速率kg/s\" FROM 事故情景 s JOIN 危险源 h ON h.id=s.id "
                       "WHERE h.危险源名称=? AND s.失效模式=?";
    const char* pool = "SELECT s.液池面积m FROM 事故情景 s JOIN 危险源 h ON h.id=s.id WHERE h.危险源名称=? AND s.失效模式=?";
    const char* death = "SELECT 死亡半径 FROM 事故后果 WHERE yselect<>0 AND 危险源名称=? AND 事故情景=? AND 灾害模式=?";
    const char* risk = "SELECT risk FROM 个人风险点 WHERE yselect<>0 AND x=? AND y=?";

    // Scenario rows: the generation rules (hole sizes 5, 25, 100 and the pipe diameter; the
    // pipe, valve, pump and compressor blocks; the vessel rows of row "41" below 0.2 MPa and
    // "42" above) over the API RP 581 rates of 部件故障率, times the unit count, each row
    // rounded to three figures. Valve rows interpolate log-log between the small-hole rate L
    // and the rupture rate R of their class: f(d) = L (R/L)^(ln(d-1)/ln(Dc-1)).
    //   LPG sphere, 2 units, DN150: pipe "05" 1.6e-5, 4.0e-5, rupture 5.2e-6 (no large-hole
    //     rate); valve "12" (Dc 150) 1.17e-5, 7.84e-6, 6.68e-6; physical explosion 1.2e-6 and
    //     rupture 1.2e-6 of row "42": 8 rows, 8.982e-5.
    //   gasoline, 4 tanks, DN250, atmospheric: pipe "07" 3.2e-5, 8e-5, 8e-6, 2.4e-6; valve "13"
    //     (Dc 300) 1.70e-5, 7.55e-6, 5.46e-6; tank row "41" holes 2.8e-4, 1e-4, 2e-5 and
    //     rupture 4e-7: 11 rows, 5.5281e-4.
    //   natural-gas pipeline DN400: pipe "09" 8e-6, 2e-5, 2e-6, 6e-7: 4 rows, 3.06e-5.
    //   ammonia, 2 tanks, DN80: pipe "04" 1.6e-5, 4e-5, rupture at 80 mm 5.2e-6; valve "12"
    //     as the LPG's (its 50 mm row since 80 ≥ 50); physical explosion and rupture: 8 rows,
    //     8.982e-5.
    //   chlorine, 20 cylinders: row "42" x 20: explosion 1.2e-5, holes 1.6e-4, 4e-4, 4e-5,
    //     rupture 1.2e-5: 5 rows, 6.24e-4.
    //   boiler, 2 units: water allows the burst only: 1 row, 1.2e-6.
    //   propylene unit DN150: pipe 3 rows 3.06e-5; valve 5.86e-6, 3.92e-6, 3.34e-6; each pump
    //     4 rows 3.06e-5; the compressor's medium and large holes 2e-5, 2e-6: 16 rows, 1.2692e-4.
    //   explosives: the one exposure row, written with frequency 1 (the whole explosion's
    //     own frequency comes with the consequence step).
    // Releases (the release step's rules and the two release models, by hand):
    //   pipeline 25 mm hole: choked methane flow Q = 0.9 A p sqrt(M k / (R T) (2/(k+1))^((k+1)/(k-1)))
    //     with A = 625 mm², p = 4 MPa, T = 288.15 K, M = 16.043, k = Cp/(Cp - R/M) = 1.3035
    //     (Cp 2226): 3.889 kg/s; for the line's leak time of 5 min 1166.6 kg; the 100 mm hole
    //     would choke at 62 kg/s and is capped at the line's flow of 40 kg/s.
    //   gasoline tank 5 mm hole: Bernoulli with the liquid head of a 5000 m³ tank
    //     H = (3V/π)^(1/3) = 16.84 m, Q = 0.55 (25/2 mm²) 730 sqrt(19.6 H) = 0.0912 kg/s over the
    //     model's 600 s: 54.71 kg; the pool of a subcooled liquid on concrete, 5 mm deep:
    //     0.0912 x 600 / (0.005 x 730) = 14.99 m²; the 25 mm hole 1367.6 kg.
    //   physical explosions: the total volume, 1000 m³ x 2 spheres and 0.8 m³ x 20 cylinders;
    //     explosives: 25 kg x 200^(1/3) with two decimals, 146.2 kg.
    // Death radii (the models' formulas, scanned as the models scan):
    //   BLEVE of the spheres: M = 0.7 x 1000 m³ x 581 kg/m³, R = 2.9 M^(1/3) = 214.9 m, 20 s,
    //     350 kW/m², death flux (e^(42.23/2.56)/20)^(3/4) = 24.97 kW/m², scanned from R + 0.5 m
    //     in 1 m steps: 551.36 m.
    //   whole explosion of the magazine: W = 146.2 kg TNT, s = W^(1/3) = 5.268, last step of
    //     0.1 s with 140 kPa (Z = 2.1): 11.06 m.
    //   physical explosion of the spheres: 45600 kJ/m³ x 1000 m³ / 4520 = 10089 kg TNT,
    //     s = 21.61, steps from Z = 0.2161: last Z = 2.1161, 45.73 m; the boiler as steam:
    //     E = 7.4 x 1.35 x 20 x (1 - (0.1013/1.35)^0.1189) MJ = 11.7 kg TNT: 4.77 m.
    //   vapour-cloud explosion of the pipeline's 100 mm hole: 12000 kg x 50030 kJ/kg x 1.8 x
    //     0.08 / 4520 = 19127 kg TNT, s = 26.75, last Z = 2.0675: 55.30 m.
    //   pool fire of the gasoline's 25 mm hole: D = 3 sqrt(374.7/π) = 32.76 m, flame
    //     42 D (m_f/(ρ_air sqrt(g D)))^0.61 = 34.5 m, E = 69.2 kW/m², cylinder view factor and
    //     transmissivity 1 - 0.058 ln x, death flux at 68.2 s 9.95 kW/m²: 34.88 m.
    // Individual risk at the magazine (a grid node): only its whole explosion reaches it,
    //   1.5e-6 x 200^(1/3) per year with the scenario frequency 1 and lethality 1 inside
    //   harm radius 1: 8.772e-6 per year.
    const Figure figures[] = {
        {"LPG sphere: scenario rows, hand-worked", count, {"液化石油气球罐"}, 8, 0},
        {"LPG sphere: total frequency /yr, hand-worked", total, {"液化石油气球罐"}, 8.982e-5, 1e-8},
        {"gasoline tanks: scenario rows, hand-worked", count, {"汽油储罐区"}, 11, 0},
        {"gasoline tanks: total frequency /yr, hand-worked", total, {"汽油储罐区"}, 5.5281e-4, 1e-8},
        {"natural-gas pipeline: scenario rows, hand-worked", count, {"天然气管道"}, 4, 0},
        {"natural-gas pipeline: total frequency /yr, hand-worked", total, {"天然气管道"}, 3.06e-5, 1e-9},
        {"ammonia tanks: scenario rows, hand-worked", count, {"液氨储罐"}, 8, 0},
        {"ammonia tanks: total frequency /yr, hand-worked", total, {"液氨储罐"}, 8.982e-5, 1e-8},
        {"chlorine cylinders: scenario rows, hand-worked", count, {"液氯钢瓶库"}, 5, 0},
        {"chlorine cylinders: total frequency /yr, hand-worked", total, {"液氯钢瓶库"}, 6.24e-4, 1e-8},
        {"boiler: scenario rows, hand-worked", count, {"燃煤蒸汽锅炉"}, 1, 0},
        {"boiler: total frequency /yr, hand-worked", total, {"燃煤蒸汽锅炉"}, 1.2e-6, 1e-10},
        {"propylene unit: scenario rows, hand-worked", count, {"丙烯精制装置"}, 16, 0},
        {"propylene unit: total frequency /yr, hand-worked", total, {"丙烯精制装置"}, 1.2692e-4, 1e-8},
        {"explosives: scenario rows, hand-worked", count, {"工业炸药库"}, 1, 0},
        {"explosives: exposure row frequency, hand-worked", total, {"工业炸药库"}, 1, 0},

        {"pipeline 25 mm hole: rate kg/s, choked flow by hand", rate, {"天然气管道", "管道中孔泄漏"}, 3.889, 0.01},
        {"pipeline 25 mm hole: amount kg over 300 s, by hand", release, {"天然气管道", "管道中孔泄漏"}, 1166.6, 3},
        {"pipeline 100 mm hole: rate capped at the line's flow", rate, {"天然气管道", "管道大孔泄漏"}, 40, 0.001},
        {"gasoline 5 mm hole: amount kg, Bernoulli by hand", release, {"汽油储罐区", "容器小孔泄漏"}, 54.71, 0.3},
        {"gasoline 5 mm hole: pool m², by hand", pool, {"汽油储罐区", "容器小孔泄漏"}, 14.99, 0.1},
        {"gasoline 25 mm hole: amount kg, Bernoulli by hand", release, {"汽油储罐区", "容器中孔泄漏"}, 1367.6, 7},
        {"LPG spheres burst: total volume m³", release, {"液化石油气球罐", "容器物理爆炸"}, 2000, 1e-6},
        {"chlorine cylinders burst: total volume m³", release, {"液氯钢瓶库", "容器物理爆炸"}, 16, 1e-5},
        {"explosives: exposed mass kg, 25 x 200^(1/3)", release, {"工业炸药库", "物质整体暴露"}, 146.2, 1e-6},

        {"BLEVE of the LPG spheres: death radius m, by hand", death, {"液化石油气球罐", "容器整体破裂", "BLEVE"}, 551.36, 1.0},
        {"whole explosion of the magazine: death radius m, by hand", death, {"工业炸药库", "物质整体暴露", "整体爆炸"}, 11.06, 0.05},
        {"physical explosion of the spheres: death radius m, by hand", death, {"液化石油气球罐", "容器物理爆炸", "物理爆炸"}, 45.73, 0.1},
        {"physical explosion of the boiler: death radius m, by hand", death, {"燃煤蒸汽锅炉", "容器物理爆炸", "物理爆炸"}, 4.77, 0.05},
        {"cloud explosion of the pipeline's 100 mm hole: death radius m, by hand", death, {"天然气管道", "管道大孔泄漏", "云爆"}, 55.30, 0.1},
        {"pool fire of the gasoline's 25 mm hole: death radius m, by hand", death, {"汽油储罐区", "容器中孔泄漏", "池火"}, 34.88, 0.1},
    };
    for (const Figure& f : figures) {
        const db::Value v = project().scalar(f.sql, f.params);
        ASSERT_FALSE(v.isNull()) << f.label << ": no such row";
        std::printf("%-78s %.6g (expected %.6g)\n", f.label, v.toDouble(), f.expected);
        EXPECT_NEAR(v.toDouble(), f.expected, f.tolerance) << f.label;
    }
    std::fflush(stdout);

    // The magazine is a grid node. The faint outer lethality levels of the ammonia clouds
    // (1.7 km away) reach it too, so the whole region gives a little more there; with every
    // other source's scenarios set to frequency 0 and the individual-risk step run again,
    // only the whole explosion remains: 1.5e-6 x 200^(1/3) = 8.772e-6 per year.
    const double magazineRisk = number(risk, {3700.0, 2830.0});
    project().execute("UPDATE 事故情景 SET jindu=2");
    project().execute("UPDATE 事故情景 SET 失效概率=0 WHERE id<>(SELECT id FROM 危险源 WHERE 危险源名称='工业炸药库')");
    int mode = 1;
    ASSERT_EQ(window->CalcIndividualRisk(mode), QString());
    const double alone = number(risk, {3700.0, 2830.0});
    std::printf("individual risk /yr at the magazine: %.6g in the region, %.6g from the magazine alone\n",
                magazineRisk, alone);
    EXPECT_NEAR(alone, 8.772e-6, 2e-9) << "the magazine's whole explosion, by hand";
    EXPECT_GE(magazineRisk, alone) << "other sources only add";
    EXPECT_LT(magazineRisk, alone * 1.02);
}

// The natural-gas pipeline's scenario frequencies are per year for its whole route, 2 120.6 m
// long: 1 700 m along 滨江大道, then √(200² + 80²) = 215.41 m and √(150² + 140²) = 205.18 m.
// Each outcome happens at one place along the route, so both risk steps count it as the
// average of the outcome placed at the middle of every piece of the route. No node gets more
// than all of its scenarios together, 3.06e-5 per year. Its loss of life stays 0: its
// flash-fire clouds and calm rings reach no population area, and its drifted explosion rings
// in the wind cases reach 园区管委会服务中心 only with values below what the count takes.
TEST_F(ExampleRegion, ThePipelineIsTheAverageOfItsOutcomesAlongItsRoute)
{
    openExample();
    const std::optional<risk::SourceRoute> route =
        risk::readSourceRoute(project().scalar("SELECT xy FROM 危险源 WHERE 危险源名称='天然气管道'").toText());
    ASSERT_TRUE(route);
    EXPECT_NEAR(route->length, 2120.59, 0.01) << "L_route, by hand";
    ASSERT_NO_FATAL_FAILURE(runRiskCalculation());
    const double pll = number("SELECT pll FROM 危险源 WHERE 危险源名称='天然气管道'");
    const double total = number("SELECT sum(失效概率) FROM 事故情景 s JOIN 危险源 h ON h.id=s.id WHERE h.危险源名称='天然气管道'");
    const std::string radii = project()
                                  .scalar("SELECT 云爆风险半径1 || ', ' || 云爆风险半径2 || ', ' || 云爆风险半径3 || ', ' || "
                                          "云爆风险半径4 FROM 事故情景 s JOIN 危险源 h ON h.id=s.id "
                                          "WHERE h.危险源名称='天然气管道' AND s.失效模式='管道大孔泄漏'")
                                  .toText();
    EXPECT_EQ(pll, 0) << "nobody lives within the pipeline's reach";
    EXPECT_EQ(number("SELECT count(*) FROM 厂内社会风险 r JOIN 危险源 h ON h.id=r.危险源 "
                     "WHERE r.yselect<>0 AND h.危险源名称='天然气管道'"),
              0);

    // the pipeline alone: every other source's scenarios at frequency 0
    project().execute("UPDATE 事故情景 SET 失效概率=0 WHERE id<>(SELECT id FROM 危险源 WHERE 危险源名称='天然气管道')");
    const auto grid = [this](double pieceLength) {
        project().execute("UPDATE 事故情景 SET jindu=2");
        risk::IndividualRiskInput input;
        input.weather = calc::readWeatherPanel(*window);
        input.routePieceLength = pieceLength;
        calc::SilentRunControl run;
        EXPECT_EQ(risk::CalcIndividualRisk(project(), nullptr, input, run), "");
        std::vector<double> nodes;
        db::Recordset rows = project().query("SELECT risk FROM 个人风险点 WHERE yselect<>0 ORDER BY x, y");
        for (rows.moveFirst(); !rows.eof(); rows.moveNext())
            nodes.push_back(rows.field(0).toDouble());
        return nodes;
    };
    const std::vector<double> atTheStep = grid(0);
    const double onTheLine = number("SELECT risk FROM 个人风险点 WHERE yselect<>0 AND x=850 AND y=680");
    const double step = number("SELECT 间隔 FROM 风险等值");
    const std::vector<double> halved = grid(step / 2);
    ASSERT_EQ(halved.size(), atTheStep.size());
    double largest = 0, sum = 0, halvedSum = 0, worst = 0;
    for (std::size_t n = 0; n < atTheStep.size(); ++n) {
        largest = std::max(largest, atTheStep[n]);
        sum += atTheStep[n];
        halvedSum += halved[n];
        worst = std::max(worst, std::fabs(halved[n] - atTheStep[n]));
    }
    std::printf("pipeline: PLL %.3g /yr, largest individual risk %.4g /yr, at (850, 680) %.4g /yr, all scenarios "
                "%.4g /yr, 100 mm explosion radii %s m\n",
                pll, largest, onTheLine, total, radii.c_str());
    EXPECT_GT(largest, 0);
    EXPECT_LE(largest, total) << "no node gets more than the pipeline's scenarios together";
    EXPECT_NEAR(total, 3.06e-5, 1e-9);
    EXPECT_NEAR(halvedSum, sum, 0.005 * sum) << "pieces of half the grid step: the sum over all nodes";
    EXPECT_LE(worst, 0.02 * largest) << "pieces of half the grid step: no node";
}

// The pipeline stored as the straight line (0, 860)–(1 700, 860), 40 m south of 临江镇居民区,
// with the other sources' scenarios at frequency 0: pieces of half the length change its loss
// of life by less than 2 %, all of its outcomes together and its wind-case clouds alone.
TEST_F(ExampleRegion, ThePipelinesLossOfLifeDoesNotDependOnTheLengthOfItsPieces)
{
    openExample();
    ASSERT_NO_FATAL_FAILURE(runRiskCalculation());
    project().execute("UPDATE 危险源 SET xy='0,860|1700,860|' WHERE 危险源名称='天然气管道'");
    project().execute("UPDATE 事故情景 SET 失效概率=0 WHERE id<>(SELECT id FROM 危险源 WHERE 危险源名称='天然气管道')");
    const int pipeline = static_cast<int>(number("SELECT id FROM 危险源 WHERE 危险源名称='天然气管道'"));
    const auto lossOfLife = [&](double pieceLength) {
        project().execute("UPDATE 事故情景 SET jindu=3");
        risk::SocietalRiskInput input;
        input.weather = calc::readWeatherPanel(*window);
        input.projectFolder = program.path() / exampleFolderName;
        input.routePieceLength = pieceLength;
        calc::SilentRunControl run;
        const risk::SocietalRiskResult result = risk::CalcSocietalRisk(project(), input, run);
        EXPECT_SAME_TEXT(result.status, "");
        return result.lossOfLife.count(pipeline) ? result.lossOfLife.at(pipeline) : 0.0;
    };
    const double whole = lossOfLife(25);
    const double wholeHalved = lossOfLife(12.5);
    // the wind-case clouds alone: no rings, no calm records
    project().execute("UPDATE 事故情景 SET 云爆全概率=0, 池火=0, BLEVE=0, 整体爆炸=0");
    project().execute("DELETE FROM 扩散结果 WHERE 风向=3");
    const double clouds = lossOfLife(25);
    const double cloudsHalved = lossOfLife(12.5);
    std::printf("pipeline beside the town: PLL %.4g /yr (pieces of 12.5 m: %.4g), its wind-case clouds %.4g (%.4g)\n",
                whole, wholeHalved, clouds, cloudsHalved);
    EXPECT_GT(whole, 0);
    EXPECT_GT(clouds, 0);
    EXPECT_NEAR(wholeHalved, whole, 0.02 * whole);
    EXPECT_NEAR(cloudsHalved, clouds, 0.02 * clouds);
}

TEST_F(ExampleRegion, CloudsAndRiskFollowTheOrderThePhysicsGives)
{
    // Toxic and flash-fire reaches come from the Gaussian cloud and its lethality levels;
    // they are not worked by hand here. What must hold: a stiller, more stable atmosphere
    // carries a lethal cloud further, a larger hole gives a larger reach, and individual risk
    // falls off from the park to the school and to the far corner of the region.
    openExample();
    ASSERT_NO_FATAL_FAILURE(runRiskCalculation());
    const auto death = [this](const char* source, const char* scenario, const char* mode) {
        return number("SELECT max(死亡半径) FROM 事故后果 WHERE yselect<>0 AND 危险源名称=? AND 事故情景=? AND 灾害模式 LIKE ?",
                      {source, scenario, std::string(mode) + "%"});
    };
    // chlorine, 25 mm hole: calm with class E beyond 2 m/s D beyond 5.3 m/s C
    const double calm = death("液氯钢瓶库", "容器中孔泄漏", "中毒扩散:静风");
    const double d2 = death("液氯钢瓶库", "容器中孔泄漏", "中毒扩散:2m/s");
    const double c5 = death("液氯钢瓶库", "容器中孔泄漏", "中毒扩散:5.3m/s");
    EXPECT_GT(calm, d2);
    EXPECT_GT(d2, c5);
    EXPECT_GT(c5, 0);
    EXPECT_LT(calm, 3000) << "a one-tonne chlorine leak kills within a few hundred metres";
    // the larger the hole, the further the lethal cloud
    EXPECT_GT(death("液氯钢瓶库", "容器大孔泄漏", "中毒扩散:静风"), calm);
    EXPECT_GT(calm, death("液氯钢瓶库", "容器小孔泄漏", "中毒扩散:静风"));
    EXPECT_GT(death("天然气管道", "管道大孔泄漏", "闪火:静风"), death("天然气管道", "管道中孔泄漏", "闪火:静风"));

    const auto risk = [this](double x, double y) {
        return number("SELECT risk FROM 个人风险点 WHERE yselect<>0 AND x=? AND y=?", {x, y});
    };
    const double nearSphere = risk(2250, 1400); // 50 m north of the LPG spheres
    const double school = risk(1270, 2150);     // 临江镇中心小学
    const double farCorner = risk(10, 10);      // the river bank at the south-west corner
    std::printf("individual risk /yr: by the spheres %.3g, at the school %.3g, far corner %.3g\n", nearSphere, school,
                farCorner);
    EXPECT_GT(nearSphere, 1e-6) << "inside the spheres' fireball";
    EXPECT_LT(nearSphere, 1e-3);
    EXPECT_GT(school, 0) << "the school lies within reach of the ammonia and chlorine clouds";
    EXPECT_LT(school, nearSphere / 10);
    EXPECT_LT(farCorner, school);
    EXPECT_GE(farCorner, 0);
}

TEST_F(ExampleRegion, SocietalRiskAgreesWithItsOwnRowsAndTheFnCurve)
{
    openExample();
    ASSERT_NO_FATAL_FAILURE(runRiskCalculation());
    // the loss of life of each source is the sum of frequency x expected deaths over its
    // result rows, stored with three significant figures
    db::Recordset sources = project().query("SELECT id, 危险源名称, pll FROM 危险源 ORDER BY id");
    double regionPll = 0;
    for (sources.moveFirst(); !sources.eof(); sources.moveNext()) {
        const double pll = sources.field(2).toDouble();
        const double rows = number("SELECT total(事故情景概率*死亡人数) FROM 厂内社会风险 WHERE yselect<>0 AND 危险源=?",
                                   {sources.field(0).toInt()});
        // each row counts its expected deaths rounded up: the unrounded sum lies between
        // frequency x (N - 1) and frequency x N over the rows
        const double below = number(
            "SELECT total(事故情景概率*(死亡人数-1)) FROM 厂内社会风险 WHERE yselect<>0 AND 危险源=?",
            {sources.field(0).toInt()});
        EXPECT_LE(pll, rows * 1.005 + 1e-15) << sources.field(1).toText();
        EXPECT_GE(pll, below * 0.995) << sources.field(1).toText();
        regionPll += pll;
    }
    std::printf("PLL of the region: %.4g deaths per year\n", regionPll);
    EXPECT_GT(regionPll, 1e-6) << "people live within the reach of the ammonia and chlorine clouds";
    EXPECT_LT(regionPll, 1e-2);
    EXPECT_GT(number("SELECT pll FROM 危险源 WHERE 危险源名称='液氨储罐'"), 0);
    EXPECT_EQ(number("SELECT pll FROM 危险源 WHERE 危险源名称='工业炸药库'"), 0) << "nobody within 32 m of the magazine";

    // the first rows of the F-N curve: F(N) is the sum of the frequencies of all rows with N
    // or more deaths
    const auto rows = risk::readFnRows(project(), 0, risk::PopulationScope::Everybody);
    ASSERT_TRUE(rows);
    const auto curve = risk::accumulateFnCurve(*rows);
    ASSERT_GE(curve.size(), 3u);
    double previous = 0;
    for (std::size_t k = 0; k < 3; ++k) {
        const double n = curve[k].deaths;
        const double f = number("SELECT total(事故情景概率) FROM 厂内社会风险 WHERE yselect<>0 AND 死亡人数>=?", {n});
        std::printf("F-N row %zu: N %g, F %.3g per year\n", k + 1, n, static_cast<double>(curve[k].frequency));
        EXPECT_NEAR(curve[k].frequency, f, f * 0.006) << "row " << k + 1;
        EXPECT_GT(curve[k].frequency, previous) << "F grows as N falls";
        previous = curve[k].frequency;
        if (k > 0) {
            EXPECT_LT(n, curve[k - 1].deaths);
        }
    }
    EXPECT_LE(curve.front().deaths, number("SELECT sum(人口数) FROM 人口密度")) << "no more deaths than people";
}

TEST_F(ExampleRegion, ASecondRunFindsEveryStepCalculatedAndChangesNothing)
{
    openExample();
    ASSERT_NO_FATAL_FAILURE(runRiskCalculation());
    const double pll = number("SELECT sum(pll) FROM 危险源");
    const double grid = number("SELECT total(risk) FROM 个人风险点 WHERE yselect<>0");
    // every step answers "已计算", which lets the chain go on without a message
    ASSERT_NO_FATAL_FAILURE(runRiskCalculation());
    EXPECT_EQ(number("SELECT count(*) FROM 事故情景 WHERE jindu<>4"), 0);
    EXPECT_EQ(number("SELECT sum(pll) FROM 危险源"), pll);
    EXPECT_EQ(number("SELECT total(risk) FROM 个人风险点 WHERE yselect<>0"), grid);
}

} // namespace
} // namespace quarnel::test
