// Hostile copies of the example region: a project file edited outside the program, or written
// by an older version, holds what the window could not have stored. The load refuses what it
// cannot take, and the risk calculation refuses the rest before any step writes; each names
// what is wrong, and the project is left as it was.
#include "exampleregionfixture.h"

#include "app/projectloader.h"
#include "basedata/substancebounds.h"
#include "calc/consequencerun.h"
#include "calc/releasecalculation.h"
#include "calc/storeddatacheck.h"
#include "platform/db/recordset.h"
#include "platform/listselection.h"
#include "support/textdifference.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include <cstdio>
#include <fstream>
#include <functional>
#include <iterator>
#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <ostream>
#include <utility>
#include <string>
#include <vector>

namespace quarnel::test {
namespace {

std::string sources(const char* name)
{
    return std::string(calc::unreasonableSourcesMessage) + name;
}

std::string weather(const char* message)
{
    return std::string(calc::unusableWeatherPrefix) + message + calc::unusableWeatherSuffix;
}

//! The scenarios of one source of the example, by name.
std::string ofSource(const char* name)
{
    return std::string(" id=(SELECT id FROM 危险源 WHERE 危险源名称='") + name + "')";
}

struct HostileCase {
    const char* id; //!< the case's name in the test list
    const char* name;
    std::string sql;     //!< run on the example's database before it is opened
    std::string message; //!< what the window shows
    bool loads = true;   //!< false: the load refuses the project
    std::string systemSql = {}; //!< run on the program folder's system database (the catalogue)
};

void PrintTo(const HostileCase& c, std::ostream* out)
{
    *out << c.id;
}

class HostileExample : public ExampleRegionFixture, public ::testing::WithParamInterface<HostileCase> {};

TEST_P(HostileExample, GivesItsMessageAndWritesNothing)
{
    const HostileCase& c = GetParam();
    {
        db::Database edited = db::Database::open(program.exampleDatabase(), databaseKey());
        edited.executeScript(c.sql);
    }
    if (!c.systemSql.empty()) {
        db::Database catalogue = db::Database::open(program.path() / db::schema::systemDatabaseFile, databaseKey());
        catalogue.executeScript(c.systemSql);
    }
    if (!c.loads) {
        DatabaseContents before;
        {
            db::Database stored = db::Database::open(program.exampleDatabase(), databaseKey());
            before = databaseContents(stored);
        }
        dialogs.answerOpenFile(QString::fromStdString(program.exampleDatabase().string()));
        dialogs.expectMessage(QString::fromUtf8(projectLoadFailedMessage));
        window->mnu_openpjxm_Click();
        EXPECT_FALSE(window->projectOpen) << c.name;
        EXPECT_EQ(dialogs.pendingAnswers(), 0U) << c.name;
        db::Database stored = db::Database::open(program.exampleDatabase(), databaseKey());
        EXPECT_TRUE(sameDatabase(before, databaseContents(stored))) << c.name << ": the refused load writes nothing";
        return;
    }
    openExample();
    const DatabaseContents before = databaseContents(project());
    dialogs.expectMessage(QString::fromStdString(c.message));
    const auto shown = dialogs.shown().size();
    window->mnu_XZfxgr_Click();
    EXPECT_EQ(dialogs.pendingAnswers(), 0U) << c.name;
    ASSERT_EQ(dialogs.shown().size(), shown + 1) << c.name;
    EXPECT_SAME_TEXT(dialogs.shown().back().text.toStdString(), c.message) << c.name << ": one message, naming what is wrong";
    EXPECT_TRUE(sameDatabase(before, databaseContents(project()))) << c.name << ": the chain writes nothing";
}

std::string messageNaming(const char* message, const char* name)
{
    return std::string(message) + name;
}

//! The example's sources in table order, as the release step's check of their boxes names them
//! with 总容积或总质量 1e300.
const char* const everyInventory1e300 =
    "液化石油气球罐：总容积或总质量为“1e+300”、汽油储罐区：总容积或总质量为“1e+300”、天然气管道：总容积或总质量为“1e+300”、"
    "液氨储罐：总容积或总质量为“1e+300”、液氯钢瓶库：总容积或总质量为“1e+300”、燃煤蒸汽锅炉：总容积或总质量为“1e+300”、"
    "丙烯精制装置：总容积或总质量为“1e+300”、工业炸药库：总容积或总质量为“1e+300”";

//! The example's sources in table order, as a refusal names them.
const char* const everySource = "液化石油气球罐、汽油储罐区、天然气管道、液氨储罐、液氯钢瓶库、燃煤蒸汽锅炉、丙烯精制装置、工业炸药库";

//! A catalogue value as the catalogue refusal names it: the caption of its box in the substance
//! window and the text stored.
std::string named(const char* column, const char* text)
{
    return std::string(basedata::catalogueBoundOf(column)->caption) + "为“" + text + "”";
}

//! The refusal of the ammonia tank's substance, naming the value refused.
std::string ammonia(const std::string& value)
{
    return std::string(calc::unusableSubstanceMessage) + "氨（液氨储罐）：" + value;
}
//! The refusal of the ammonia tank, whose toxic cloud needs the molar mass its substance lacks.
const std::string ammoniaWithoutMolarMass = std::string(calc::missingMolarMassMessage) + "氨（液氨储罐）";
//! The refusal of the petrol tanks' substance.
std::string petrol(const std::string& value)
{
    return std::string(calc::unusableSubstanceMessage) + "汽油(含乙醇汽油、甲醇汽油)（汽油储罐区）：" + value;
}
//! The refusal of the pipeline's substance.
std::string naturalGas(const std::string& value)
{
    return std::string(calc::unusableSubstanceMessage) + "甲烷(天然气)（天然气管道）：" + value;
}
//! The refusal of the chlorine store's substance.
std::string chlorine(const std::string& value)
{
    return std::string(calc::unusableSubstanceMessage) + "氯（液氯钢瓶库）：" + value;
}
//! The refusal of the substances of the six sources the release step prepares, in table order,
//! each naming `value`.
std::string everyReleasedSubstance(const std::string& value)
{
    std::string names;
    for (const char* source : {"液化石油气(按丙烷计)（液化石油气球罐）", "汽油(含乙醇汽油、甲醇汽油)（汽油储罐区）",
                               "甲烷(天然气)（天然气管道）", "氨（液氨储罐）", "氯（液氯钢瓶库）", "丙烯（丙烯精制装置）"})
        names += (names.empty() ? "" : "、") + std::string(source) + "：" + value;
    return std::string(calc::unusableSubstanceMessage) + names;
}
//! The six substances of those sources.
const char* const everyReleasedSubstanceNumber = " WHERE 序号 IN (1034, 1051, 1031, 1535, 1002, 1056)";
//! The refusal of an annual mean temperature no region has.
const std::string meanTemperatureOutOfBounds = weather("全年平均气温必须在-70℃至45℃之间！");

//! The refusal of a medium the panel does not save: the sources named, each with what it stores.
std::string media(const char* named)
{
    return std::string(calc::unknownMediumMessage) + named;
}

//! The scenarios' current cloud records of one source of the example, by name.
std::string cloudsOf(const char* name)
{
    return std::string(" yselect<>0 AND sgqjID IN (SELECT sgqjid FROM 事故情景 WHERE") + ofSource(name) + ")";
}

//! 规划点 of one row, the corner (x, y): the region from it to the map's upper right corner.
std::string loneCorner(const char* x, const char* y)
{
    return std::string("DELETE FROM 规划点 WHERE rowid<>(SELECT min(rowid) FROM 规划点); UPDATE 规划点 SET x=") + x +
           ", y=" + y;
}

const HostileCase hostileCases[] = {
    {"HoleOf20000mm", "a hole of 20 000 mm on the pipeline",
     "UPDATE 事故情景 SET 泄漏尺寸mm=20000 WHERE 失效模式='管道中孔泄漏' AND" + ofSource("天然气管道"),
     sources("天然气管道")},
    {"HoleOfMinus5mm", "a hole of −5 mm",
     "UPDATE 事故情景 SET 泄漏尺寸mm=-5 WHERE 失效模式='管道中孔泄漏' AND" + ofSource("天然气管道"),
     sources("天然气管道")},
    {"NegativeReleaseRate", "a release rate of −1 kg/s",
     "UPDATE 事故情景 SET \"泄漏速率kg/s\"=-1 WHERE" + ofSource("汽油储罐区"), sources("汽油储罐区")},
    {"FrequencyOf5", "失效概率 5 on the spheres' rupture",
     "UPDATE 事故情景 SET 失效概率=5 WHERE 失效模式='容器整体破裂' AND" + ofSource("液化石油气球罐"),
     sources("液化石油气球罐")},
    {"FrequencyOf2_29", "32 767 tanks' small hole at 2.29 per year",
     "UPDATE 事故情景 SET 失效概率=2.29 WHERE 失效模式='容器小孔泄漏' AND" + ofSource("汽油储罐区"),
     sources("汽油储罐区")},
    {"DiameterOf99999mm", "a diameter of 99 999 mm",
     "UPDATE 危险源 SET 管道直径mm=99999 WHERE 危险源名称='汽油储罐区'", sources("汽油储罐区：管道直径mm为“99999”")},
    {"BundAreaMinus10", "a bund area of −10 m², which the release would read as no bund",
     "UPDATE 危险源 SET 防护堤面积=-10 WHERE 危险源名称='汽油储罐区'", sources("汽油储罐区：防护堤面积为“-10”")},
    {"LeakTimeMinus1", "a release time of −1 min",
     "UPDATE 危险源 SET 泄漏时间=-1 WHERE 危险源名称='汽油储罐区'", sources("汽油储罐区：泄漏时间为“-1”")},
    // an inventory beyond any, stored on every source: the source's value is named, not the
    // densities that would weigh it (before, the catalogue's check named ammonia's right density
    // and five more and sent the analyst to the substance window)
    {"EveryInventory1e300", "总容积或总质量 1e300 on every source", "UPDATE 危险源 SET 总容积或总质量=1e300",
     sources(everyInventory1e300)},
    {"WindRoseOf3Rows", "a wind rose of 3 stored rows, the others added at load with 0",
     "DELETE FROM 气象条件 WHERE rowid NOT IN (SELECT rowid FROM 气象条件 ORDER BY rowid LIMIT 3)",
     weather("SSE的风速(m/s)必须大于0！")},
    {"WeatherCase4", "风向 4 in a cloud record, consequences done",
     "UPDATE 事故情景 SET jindu=2; INSERT INTO 扩散结果 (sgqjID, 风向, yselect) "
     "SELECT min(sgqjid), 4, -1 FROM 事故情景 WHERE" + ofSource("液氨储罐"),
     messageNaming(calc::unreasonableConsequencesMessage, "液氨储罐")},
    {"WeatherCase2Pow32Plus1", "风向 2³² + 1 (case 1 once cut), individual risk done",
     "UPDATE 事故情景 SET jindu=3; UPDATE 风险等值 SET jisuan=0; INSERT INTO 扩散结果 (sgqjID, 风向, yselect) "
     "SELECT min(sgqjid), 4294967297, -1 FROM 事故情景 WHERE" + ofSource("液氨储罐"),
     messageNaming(calc::unreasonableConsequencesMessage, "液氨储罐")},
    // a row coded "9" counts as an exposure row only on packaged explosives
    {"SphereRuptureCoded9AtOnceAYear", "the spheres' rupture coded \"9\" at 失效概率 1",
     "UPDATE 事故情景 SET 部件ID='9', 失效概率=1 WHERE 失效模式='容器整体破裂' AND" + ofSource("液化石油气球罐"),
     sources("液化石油气球罐")},
    // sources the consequence step would leave out or compute as something else, releases done
    {"SubstanceNotInCatalogue", "物质编号 99999, which the catalogue lacks",
     "UPDATE 事故情景 SET jindu=1; UPDATE 危险源 SET 物质编号=99999 WHERE 危险源名称='汽油储罐区'",
     messageNaming(calc::unknownSubstanceMessage, "汽油储罐区")},
    {"SubstanceNull", "物质编号 Null",
     "UPDATE 事故情景 SET jindu=1; UPDATE 危险源 SET 物质编号=NULL WHERE 危险源名称='液氨储罐'",
     messageNaming(calc::unknownSubstanceMessage, "液氨储罐")},
    {"UnknownCategory", "危险源类别 '储罐', none of the list",
     "UPDATE 事故情景 SET jindu=1; UPDATE 危险源 SET 危险源类别='储罐' WHERE 危险源名称='汽油储罐区'",
     messageNaming(calc::unknownCategoryMessage, "汽油储罐区")},
    {"ScenarioOfNoSource", "the boiler's scenario row moved to a source that is gone",
     "UPDATE 事故情景 SET jindu=1; UPDATE 事故情景 SET id=99999 WHERE" + ofSource("燃煤蒸汽锅炉"),
     messageNaming(calc::orphanScenariosMessage, "“容器物理爆炸”（危险源编号99999）")},
    // the same, met by the release step: each source named by what is wrong with it, not by
    // the bounds its category would give its boxes and frequencies
    {"EveryCategoryUnknownAtTheRelease", "危险源类别 '储罐' on every source, releases pending",
     "UPDATE 事故情景 SET jindu=0; UPDATE 危险源 SET 危险源类别='储罐'", messageNaming(calc::unknownCategoryMessage, everySource)},
    {"EveryCategoryUnknown", "危险源类别 '储罐' on every source, releases done",
     "UPDATE 事故情景 SET jindu=1; UPDATE 危险源 SET 危险源类别='储罐'", messageNaming(calc::unknownCategoryMessage, everySource)},
    {"SubstanceNotInCatalogueAtTheRelease", "物质编号 99999, releases pending",
     "UPDATE 事故情景 SET jindu=0; UPDATE 危险源 SET 物质编号=99999 WHERE 危险源名称='汽油储罐区'",
     messageNaming(calc::unknownSubstanceMessage, "汽油储罐区")},
    {"ScenarioOfNoSourceAtTheRelease", "the boiler's scenario row moved to a source that is gone, releases pending",
     "UPDATE 事故情景 SET jindu=0; UPDATE 事故情景 SET id=99999 WHERE" + ofSource("燃煤蒸汽锅炉"),
     messageNaming(calc::orphanScenariosMessage, "“容器物理爆炸”（危险源编号99999）")},
    // the catalogue values of the ammonia tank's substance, which its toxic cloud and vapour-cloud
    // explosion read, changed in the substance window: refused by the release step in the chain,
    // and by the consequence step when the releases are done
    {"MolarMass0", "Mw 0 of ammonia: none, which its toxic cloud cannot do without", "", ammoniaWithoutMolarMass, true,
     "UPDATE 危险化学品 SET Mw='0' WHERE 序号=1535"},
    {"MolarMassAbc", "Mw 'abc' of ammonia", "", ammonia(named("Mw", "abc")), true, "UPDATE 危险化学品 SET Mw='abc' WHERE 序号=1535"},
    {"HeatOfCombustionNaN", "Hc 'NaN' of ammonia, releases done", "UPDATE 事故情景 SET jindu=1", ammonia(named("Hc", "NaN")), true,
     "UPDATE 危险化学品 SET Hc='NaN' WHERE 序号=1535"},
    {"ToxicityCoefficientX", "毒性系数A 'x' of ammonia, releases done", "UPDATE 事故情景 SET jindu=1", ammonia(named("毒性系数A", "x")), true,
     "UPDATE 危险化学品 SET 毒性系数A='x' WHERE 序号=1535"},
    {"MolarMass0ReleasesDone", "Mw 0 of ammonia, releases done", "UPDATE 事故情景 SET jindu=1", ammoniaWithoutMolarMass, true,
     "UPDATE 危险化学品 SET Mw=0 WHERE 序号=1535"},
    // a region that no grid can be laid over, each named for what was found
    {"RegionCornersSwapped", "规划点 (4000, 3000) and (100, 100)",
     "UPDATE 规划点 SET x=4000, y=3000 WHERE rowid=(SELECT min(rowid) FROM 规划点); "
     "UPDATE 规划点 SET x=100, y=100 WHERE rowid=(SELECT max(rowid) FROM 规划点)",
     calc::regionCornersSwappedMessage},
    {"RegionCornersSwappedReleasesDone", "规划点 (4000, 3000) and (100, 100), releases done",
     "UPDATE 事故情景 SET jindu=1; UPDATE 规划点 SET x=4000, y=3000 WHERE rowid=(SELECT min(rowid) FROM 规划点); "
     "UPDATE 规划点 SET x=100, y=100 WHERE rowid=(SELECT max(rowid) FROM 规划点)",
     calc::regionCornersSwappedMessage},
    {"NoRegionCornersAndNoMap", "规划点 empty and no map picture",
     "DELETE FROM 规划点; UPDATE 地图 SET 地图名=NULL", calc::regionWithoutMapMessage},
    {"LoneCornerAndNoMap", "规划点 of the one row (1000, 1000) and no map picture",
     loneCorner("1000", "1000") + "; UPDATE 地图 SET 地图名=NULL", calc::regionWithoutMapMessage},
    // a lone corner at or beyond the map's upper or right edge (the map is 4000 m × 3000 m)
    {"LoneCornerAtTheMapsUpperRightCorner", "规划点 of the one row (4000, 3000)", loneCorner("4000", "3000"),
     calc::regionCornerBeyondMapMessage},
    {"LoneCornerBeyondTheMapsUpperRightCorner", "规划点 of the one row (5000, 4000)", loneCorner("5000", "4000"),
     calc::regionCornerBeyondMapMessage},
    {"LoneCornerOnTheMapsUpperEdge", "规划点 of the one row (1000, 3000)", loneCorner("1000", "3000"),
     calc::regionCornerBeyondMapMessage},
    {"LoneCornerBeyondTheMapsRightEdgeReleasesDone", "规划点 of the one row (4500, 1000), releases done",
     "UPDATE 事故情景 SET jindu=1; " + loneCorner("4500", "1000"), calc::regionCornerBeyondMapMessage},
    // a second row of x 0 takes the map's edge for it as well
    {"CornerBeyondTheMapsRightEdgeAndASecondRowOfX0", "规划点 (4500, 1000) and (0, 2000)",
     "UPDATE 规划点 SET x=4500, y=1000 WHERE rowid=(SELECT min(rowid) FROM 规划点); "
     "UPDATE 规划点 SET x=0, y=2000 WHERE rowid=(SELECT max(rowid) FROM 规划点)",
     calc::regionCornerBeyondMapMessage},
    {"CornerOf1e39", "规划点 row 1 (1e39, 0), infinite as a single",
     "UPDATE 规划点 SET x=1e39 WHERE rowid=(SELECT min(rowid) FROM 规划点)", calc::regionCornerNotNumberMessage},
    // what the release step reads of the catalogue, changed in the substance window: refused by
    // the release step, naming substance and source (before, the leaks were written as 0 or
    // the source was left without releases, without a word)
    {"AmmoniaLiquidDensityMinus0_682", "ytmd −0.682 of ammonia", "", ammonia(named("ytmd", "-0.682")), true,
     "UPDATE 危险化学品 SET ytmd='-0.682' WHERE 序号=1535"},
    {"AmmoniaHeatOfVaporisationMinus1", "Hv −1 of ammonia", "", ammonia(named("Hv", "-1")), true,
     "UPDATE 危险化学品 SET Hv='-1' WHERE 序号=1535"},
    {"AmmoniaSpecificHeatAbc", "Cp 'abc' of ammonia", "", ammonia(named("Cp", "abc")), true, "UPDATE 危险化学品 SET Cp='abc' WHERE 序号=1535"},
    {"PetrolLiquidDensityAbc", "ytmd 'abc' of petrol", "", petrol(named("ytmd", "abc")), true, "UPDATE 危险化学品 SET ytmd='abc' WHERE 序号=1051"},
    {"PetrolLiquidDensityMinus0_73", "ytmd −0.73 of petrol", "", petrol(named("ytmd", "-0.73")), true,
     "UPDATE 危险化学品 SET ytmd='-0.73' WHERE 序号=1051"},
    // beyond the single range: before, "计算出错" naming a model's member
    {"AmmoniaSpecificHeat1e39", "Cp 1e39 of ammonia", "", ammonia(named("Cp", "1e39")), true, "UPDATE 危险化学品 SET Cp='1e39' WHERE 序号=1535"},
    {"AmmoniaLiquidDensity1e39", "ytmd 1e39 of ammonia", "", ammonia(named("ytmd", "1e39")), true,
     "UPDATE 危险化学品 SET ytmd='1e39' WHERE 序号=1535"},
    {"AmmoniaBoilingPoint1e39", "Tb 1e39 of ammonia", "", ammonia(named("Tb", "1e39")), true, "UPDATE 危险化学品 SET Tb='1e39' WHERE 序号=1535"},
    {"AmmoniaHeatOfVaporisation1e39", "Hv 1e39 of ammonia", "", ammonia(named("Hv", "1e39")), true,
     "UPDATE 危险化学品 SET Hv='1e39' WHERE 序号=1535"},
    {"NaturalGasMolarMass1e39", "Mw 1e39 of natural gas", "", naturalGas(named("Mw", "1e39")), true,
     "UPDATE 危险化学品 SET Mw='1e39' WHERE 序号=1031"},
    {"NaturalGasGasDensity1e39", "qtmd 1e39 of natural gas", "", naturalGas(named("qtmd", "1e39")), true,
     "UPDATE 危险化学品 SET qtmd='1e39' WHERE 序号=1031"},
    {"NaturalGasSpecificHeat1e39", "Cv 1e39 of natural gas", "", naturalGas(named("Cv", "1e39")), true,
     "UPDATE 危险化学品 SET Cv='1e39' WHERE 序号=1031"},
    // values no real substance has, which the substance window stored as typed: a number in the
    // neighbouring unit (kg/m³, kg/mol, kJ) or below absolute zero, and the ends of the single
    // range. Before, each computed without a word (the ammonia tank's ytmd 682 gave 52 times the
    // example's loss of life); now the release step refuses it, naming substance and source
    {"AmmoniaLiquidDensityInKgPerCubicMetre", "ytmd 682 of ammonia", "", ammonia(named("ytmd", "682")), true,
     "UPDATE 危险化学品 SET ytmd='682' WHERE 序号=1535"},
    {"AmmoniaMolarMassInKgPerMol", "Mw 0.017031 of ammonia", "", ammonia(named("Mw", "0.017031")), true,
     "UPDATE 危险化学品 SET Mw='0.017031' WHERE 序号=1535"},
    {"AmmoniaSpecificHeatInKj", "Cp 4.44 of ammonia", "", ammonia(named("Cp", "4.44")), true, "UPDATE 危险化学品 SET Cp='4.44' WHERE 序号=1535"},
    {"AmmoniaHeatOfVaporisationInKj", "Hv 1370 of ammonia", "", ammonia(named("Hv", "1370")), true,
     "UPDATE 危险化学品 SET Hv='1370' WHERE 序号=1535"},
    {"AmmoniaBoilingPointBelowAbsoluteZero", "Tb −3300 of ammonia", "", ammonia(named("Tb", "-3300")), true,
     "UPDATE 危险化学品 SET Tb='-3300' WHERE 序号=1535"},
    {"AmmoniaMolarMass1eMinus45", "Mw 1e-45 of ammonia", "", ammonia(named("Mw", "1e-45")), true, "UPDATE 危险化学品 SET Mw='1e-45' WHERE 序号=1535"},
    {"AmmoniaLiquidDensity1eMinus45", "ytmd 1e-45 of ammonia", "", ammonia(named("ytmd", "1e-45")), true,
     "UPDATE 危险化学品 SET ytmd='1e-45' WHERE 序号=1535"},
    {"AmmoniaHeatOfVaporisation1eMinus45", "Hv 1e-45 of ammonia", "", ammonia(named("Hv", "1e-45")), true,
     "UPDATE 危险化学品 SET Hv='1e-45' WHERE 序号=1535"},
    {"AmmoniaSpecificHeat1eMinus45", "Cp 1e-45 of ammonia", "", ammonia(named("Cp", "1e-45")), true,
     "UPDATE 危险化学品 SET Cp='1e-45' WHERE 序号=1535"},
    {"AmmoniaHeatOfVaporisation3_4e38", "Hv 3.4e38 of ammonia", "", ammonia(named("Hv", "3.4e38")), true,
     "UPDATE 危险化学品 SET Hv='3.4e38' WHERE 序号=1535"},
    {"AmmoniaBoilingPoint3_4e38", "Tb 3.4e38 of ammonia", "", ammonia(named("Tb", "3.4e38")), true,
     "UPDATE 危险化学品 SET Tb='3.4e38' WHERE 序号=1535"},
    {"ChlorineMolarMass3_4e38", "Mw 3.4e38 of chlorine", "", chlorine(named("Mw", "3.4e38")), true,
     "UPDATE 危险化学品 SET Mw='3.4e38' WHERE 序号=1002"},
    {"EverySubstancesMolarMass1eMinus45", "Mw 1e-45 of the six substances released", "",
     everyReleasedSubstance(named("Mw", "1e-45")), true,
     std::string("UPDATE 危险化学品 SET Mw='1e-45'") + everyReleasedSubstanceNumber},
    // the same, releases done: the consequence step reads the molar mass of the toxic clouds
    {"AmmoniaMolarMassInKgPerMolReleasesDone", "Mw 0.017031 of ammonia, releases done", "UPDATE 事故情景 SET jindu=1",
     ammonia(named("Mw", "0.017031")), true, "UPDATE 危险化学品 SET Mw='0.017031' WHERE 序号=1535"},
    {"ChlorineMolarMass3_4e38ReleasesDone", "Mw 3.4e38 of chlorine, releases done", "UPDATE 事故情景 SET jindu=1",
     chlorine(named("Mw", "3.4e38")), true, "UPDATE 危险化学品 SET Mw='3.4e38' WHERE 序号=1002"},
    // an annual mean temperature no region has, stored before: the ground and air of every release
    {"MeanTemperatureMinus250", "平均气温 −250 °C", "UPDATE 地图 SET 平均气温=-250", meanTemperatureOutOfBounds},
    {"MeanTemperatureMinus250ReleasesDone", "平均气温 −250 °C, releases done",
     "UPDATE 事故情景 SET jindu=1; UPDATE 地图 SET 平均气温=-250", meanTemperatureOutOfBounds},
    {"MeanTemperatureInKelvin", "平均气温 289.35 (the example's 16.2 °C in kelvin)", "UPDATE 地图 SET 平均气温=289.35",
     meanTemperatureOutOfBounds},
    // an annual mean temperature that is no number, which the weather panel's save refuses: before,
    // the release took 5 °C for it and the consequences 0 °C (the loss of life 4.1387e-4)
    {"MeanTemperatureNull", "平均气温 Null: the panel's box stays empty", "UPDATE 地图 SET 平均气温=NULL",
     weather("全年平均气温没有填写！")},
    {"MeanTemperatureAbc", "平均气温 'abc'", "UPDATE 地图 SET 平均气温='abc'", weather("全年平均气温输入格式错误！")},
    {"MeanTemperatureNaN", "平均气温 'NaN'", "UPDATE 地图 SET 平均气温='NaN'", weather("全年平均气温输入格式错误！")},
    {"MeanTemperatureNullReleasesDone", "平均气温 Null, releases done",
     "UPDATE 事故情景 SET jindu=1; UPDATE 地图 SET 平均气温=NULL", weather("全年平均气温没有填写！")},
    {"MeanTemperatureAbcReleasesDone", "平均气温 'abc', releases done",
     "UPDATE 事故情景 SET jindu=1; UPDATE 地图 SET 平均气温='abc'", weather("全年平均气温输入格式错误！")},
    // a negative exposure limit, stored before the substance window refused it: the toxic cloud
    // would compute with its magnitude
    {"AmmoniaExposureLimitNegative", "接触限值 −0.0001 of ammonia", "", ammonia(named("接触限值", "-0.0001")), true,
     "UPDATE 危险化学品 SET 接触限值='-0.0001' WHERE 序号=1535"},
    {"AmmoniaExposureLimitNegativeReleasesDone", "接触限值 −20 of ammonia, releases done", "UPDATE 事故情景 SET jindu=1",
     ammonia(named("接触限值", "-20")), true, "UPDATE 危险化学品 SET 接触限值='-20' WHERE 序号=1535"},
    // a 介质状态 that starts with neither 0 nor 1 on a source other than packaged explosives: the
    // release step passed it over as the magazine's, computing nothing of it (the ammonia tank's
    // loss of life 3.93e-4 → 1.74e-8, the example's 4.3987e-4 → 4.6887e-5), and the consequence
    // step read "1" alone as no gas. The panel saves "0液态" or "1气态" (its list), "2固态" on
    // packaged explosives
    {"MediumLiquidWord", "介质状态 '液态' on the ammonia tank", "UPDATE 危险源 SET 介质状态='液态' WHERE 危险源名称='液氨储罐'",
     media("液氨储罐：存储物质状态为“液态”")},
    {"MediumNull", "介质状态 Null on the LPG spheres", "UPDATE 危险源 SET 介质状态=NULL WHERE 危险源名称='液化石油气球罐'",
     media("液化石油气球罐：存储物质状态为空")},
    {"MediumEmpty", "介质状态 '' on the chlorine store", "UPDATE 危险源 SET 介质状态='' WHERE 危险源名称='液氯钢瓶库'",
     media("液氯钢瓶库：存储物质状态为空")},
    {"MediumBlankBeforeTheDigit", "介质状态 ' 0液态' on the propylene unit",
     "UPDATE 危险源 SET 介质状态=' 0液态' WHERE 危险源名称='丙烯精制装置'", media("丙烯精制装置：存储物质状态为“ 0液态”")},
    {"Medium3", "介质状态 '3' on the petrol tanks", "UPDATE 危险源 SET 介质状态='3' WHERE 危险源名称='汽油储罐区'",
     media("汽油储罐区：存储物质状态为“3”")},
    {"MediumGasWord", "介质状态 '气态' on the pipeline", "UPDATE 危险源 SET 介质状态='气态' WHERE 危险源名称='天然气管道'",
     media("天然气管道：存储物质状态为“气态”")},
    {"MediumSolidOnTheSpheres", "介质状态 '2固态' on the LPG spheres",
     "UPDATE 危险源 SET 介质状态='2固态' WHERE 危险源名称='液化石油气球罐'", media("液化石油气球罐：存储物质状态为“2固态”")},
    {"MagazineAsLiquid", "介质状态 '0液态' on the magazine", "UPDATE 危险源 SET 介质状态='0液态' WHERE 危险源名称='工业炸药库'",
     media("工业炸药库：存储物质状态为“0液态”")},
    {"MagazineAsGas", "介质状态 '1气态' on the magazine", "UPDATE 危险源 SET 介质状态='1气态' WHERE 危险源名称='工业炸药库'",
     media("工业炸药库：存储物质状态为“1气态”")},
    {"MediumOfThreeSources", "three media, named in table order",
     "UPDATE 危险源 SET 介质状态='液态' WHERE 危险源名称 IN ('液氯钢瓶库', '液化石油气球罐'); "
     "UPDATE 危险源 SET 介质状态=NULL WHERE 危险源名称='燃煤蒸汽锅炉'",
     media("液化石油气球罐：存储物质状态为“液态”、液氯钢瓶库：存储物质状态为“液态”、燃煤蒸汽锅炉：存储物质状态为空")},
    {"MediumLiquidWordReleasesDone", "介质状态 '液态' on the ammonia tank, releases done",
     "UPDATE 事故情景 SET jindu=1; UPDATE 危险源 SET 介质状态='液态' WHERE 危险源名称='液氨储罐'",
     media("液氨储罐：存储物质状态为“液态”")},
    // weather the panel's save refuses: the steps took the midpoint speed for the wind (the loss of
    // life 4.3813e-4) and the city's ground for the terrain (1.1772e-4, −73 %)
    {"MeanWindSpeedNull", "平均风速 Null: the box stays empty", "UPDATE 地图 SET 平均风速=NULL",
     weather("全年平均风速没有填写！")},
    {"MeanWindSpeed0", "平均风速 0", "UPDATE 地图 SET 平均风速=0", weather("全年平均风速必须大于0！")},
    {"MeanWindSpeedMinus2_6", "平均风速 −2.6", "UPDATE 地图 SET 平均风速=-2.6", weather("全年平均风速必须大于0！")},
    {"MeanWindSpeedAbc", "平均风速 'abc'", "UPDATE 地图 SET 平均风速='abc'", weather("全年平均风速输入格式错误！")},
    {"MeanWindSpeedAbcReleasesDone", "平均风速 'abc', releases done",
     "UPDATE 事故情景 SET jindu=1; UPDATE 地图 SET 平均风速='abc'", weather("全年平均风速输入格式错误！")},
    {"TerrainNull", "地貌 Null: the box shows no class", "UPDATE 地图 SET 地貌=NULL", weather("周边地貌没有选择！")},
    {"TerrainNullReleasesDone", "地貌 Null, releases done", "UPDATE 事故情景 SET jindu=1; UPDATE 地图 SET 地貌=NULL",
     weather("周边地貌没有选择！")},
    // a map angle the save refuses: the risk steps turned the winds by its leading number or by any
    // angle at all; every step refuses it, in the order of the save's checks
    {"MapAngleAbc", "地图偏移角度 'abc'", "UPDATE 地图 SET 地图偏移角度='abc'", weather("地图偏移角度输入格式错误！")},
    {"MapAngle30abc", "地图偏移角度 '30abc'", "UPDATE 地图 SET 地图偏移角度='30abc'", weather("地图偏移角度输入格式错误！")},
    {"MapAngleNaN", "地图偏移角度 'NaN'", "UPDATE 地图 SET 地图偏移角度='NaN'", weather("地图偏移角度输入格式错误！")},
    {"MapAngleInf", "地图偏移角度 'inf'", "UPDATE 地图 SET 地图偏移角度='inf'", weather("地图偏移角度输入格式错误！")},
    {"MapAngle1e30", "地图偏移角度 1e30", "UPDATE 地图 SET 地图偏移角度=1e30", weather("地图偏移角度必须在-360°至360°之间！")},
    {"MapAngleMinus1e39", "地图偏移角度 −1e39", "UPDATE 地图 SET 地图偏移角度=-1e39",
     weather("地图偏移角度必须在-360°至360°之间！")},
    {"MapAngleAbcReleasesDone", "地图偏移角度 'abc', releases done",
     "UPDATE 事故情景 SET jindu=1; UPDATE 地图 SET 地图偏移角度='abc'", weather("地图偏移角度输入格式错误！")},
    {"MapAngleAfterMeanTemperature", "平均气温 and 地图偏移角度 'abc': the temperature first",
     "UPDATE 地图 SET 平均气温='abc', 地图偏移角度='abc'", weather("全年平均气温输入格式错误！")},
    {"MapAngleBeforeTerrain", "地图偏移角度 'abc' and 地貌 Null: the angle first",
     "UPDATE 地图 SET 地图偏移角度='abc', 地貌=NULL", weather("地图偏移角度输入格式错误！")},
    {"MapAngleBeforeTerrainReleasesDone", "地图偏移角度 'abc' and 地貌 Null, releases done",
     "UPDATE 事故情景 SET jindu=1; UPDATE 地图 SET 地图偏移角度='abc', 地貌=NULL", weather("地图偏移角度输入格式错误！")},
    // a region of three corners: the steps would pass over the third
    {"RegionOfThreeCorners", "规划点 of three rows", "INSERT INTO 规划点 (x, y) VALUES (1000, 1000)",
     calc::regionOfManyCornersMessage},
    // the order of the gates' checks: scenario rows of no source, categories, substances,
    // catalogue values, then the region
    {"OrphanRowBeforeUnknownCategoryAtTheRelease",
     "the boiler's scenario row moved to a source that is gone and the petrol tanks' category unknown, releases pending",
     "UPDATE 事故情景 SET jindu=0; UPDATE 事故情景 SET id=99999 WHERE" + ofSource("燃煤蒸汽锅炉") +
         "; UPDATE 危险源 SET 危险源类别='储罐' WHERE 危险源名称='汽油储罐区'",
     messageNaming(calc::orphanScenariosMessage, "“容器物理爆炸”（危险源编号99999）")},
    {"OrphanRowBeforeRegionAtTheRelease", "a scenario row of no source and the region's corners swapped, releases pending",
     "UPDATE 事故情景 SET jindu=0; UPDATE 事故情景 SET id=99999 WHERE" + ofSource("燃煤蒸汽锅炉") +
         "; UPDATE 规划点 SET x=4000, y=3000 WHERE rowid=(SELECT min(rowid) FROM 规划点); "
         "UPDATE 规划点 SET x=100, y=100 WHERE rowid=(SELECT max(rowid) FROM 规划点)",
     messageNaming(calc::orphanScenariosMessage, "“容器物理爆炸”（危险源编号99999）")},
    {"UnusableCatalogueValueBeforeRegion", "Mw 'abc' of ammonia and the region's corners swapped, releases done",
     "UPDATE 事故情景 SET jindu=1; UPDATE 规划点 SET x=4000, y=3000 WHERE rowid=(SELECT min(rowid) FROM 规划点); "
     "UPDATE 规划点 SET x=100, y=100 WHERE rowid=(SELECT max(rowid) FROM 规划点)",
     ammonia(named("Mw", "abc")), true, "UPDATE 危险化学品 SET Mw='abc' WHERE 序号=1535"},
    {"MissingMolarMassBeforeRegion", "Mw 0 of ammonia and the region's corners swapped, releases done",
     "UPDATE 事故情景 SET jindu=1; UPDATE 规划点 SET x=4000, y=3000 WHERE rowid=(SELECT min(rowid) FROM 规划点); "
     "UPDATE 规划点 SET x=100, y=100 WHERE rowid=(SELECT max(rowid) FROM 规划点)",
     ammoniaWithoutMolarMass, true, "UPDATE 危险化学品 SET Mw='0' WHERE 序号=1535"},
    {"EnterpriseIdMinus1", "an enterprise id of −1, which the window takes for one not saved yet",
     "UPDATE 危险源 SET qyid=-1 WHERE qyid=(SELECT min(id) FROM 企业); "
     "UPDATE 企业 SET id=-1 WHERE id=(SELECT min(id) FROM 企业)",
     {}, false},
    {"HazardSourceId0", "a hazard-source id of 0",
     "UPDATE 事故情景 SET id=0 WHERE id=(SELECT min(id) FROM 危险源); "
     "UPDATE 危险源 SET id=0 WHERE id=(SELECT min(id) FROM 危险源)",
     {}, false},
    {"ScenarioKeyBeyond32Bits", "a scenario key beyond 32 bits",
     "UPDATE 事故情景 SET sgqjid=4294967297 WHERE sgqjid=(SELECT max(sgqjid) FROM 事故情景)", {}, false},
    // the steps would file them under the ammonia tank's scenario (toInt64), SQL under none
    {"CloudOfScenarioKeyPlusAHalf", "a cloud record of sgqjID 5.5 and 点火概率 50",
     "INSERT INTO 扩散结果 (sgqjID, 灾害模式, 风向, 点火概率, 云团中心, 云团范围1, yselect) SELECT min(sgqjid)+0.5, "
     "'中毒', 0, 50, 100, '0,0|100,20|200,0|', -1 FROM 事故情景 WHERE" + ofSource("液氨储罐"),
     {}, false},
    {"CloudOfScenarioKeyAndAnX", "a cloud record of sgqjID \"5x\" and 点火概率 50",
     "INSERT INTO 扩散结果 (sgqjID, 灾害模式, 风向, 点火概率, 云团中心, 云团范围1, yselect) SELECT min(sgqjid)||'x', "
     "'中毒', 0, 50, 100, '0,0|100,20|200,0|', -1 FROM 事故情景 WHERE" + ofSource("液氨储罐"),
     {}, false},
};

INSTANTIATE_TEST_SUITE_P(StoredRows, HostileExample, ::testing::ValuesIn(hostileCases),
                         [](const ::testing::TestParamInfo<HostileCase>& info) {
                             return std::string(info.param.id);
                         });

// Consequence results changed after the consequence step, read by a risk step: each is
// refused by the step's gate, naming the source, and the chain writes nothing. The example is
// computed once per test process; each case starts from a copy of the computed project.
struct ResultCase {
    const char* id;
    std::string sql; //!< run on the computed example
    std::string message;
};

struct StagedResultCase {
    ResultCase fault;
    int stage; //!< 2: the individual-risk step reads it first; 3: the societal-risk step
};

void PrintTo(const StagedResultCase& c, std::ostream* out)
{
    *out << c.fault.id << " at stage " << c.stage;
}

class HostileResults : public ExampleRegionFixture, public ::testing::WithParamInterface<StagedResultCase> {
protected:
    //! The example after a whole risk calculation, computed once per process.
    fs::path computedExample()
    {
        static TempFolder cache;
        const fs::path file = cache / db::schema::projectDatabaseFile;
        if (!fs::exists(file)) {
            openExample();
            runRiskCalculation();
            window.reset();
            fs::copy_file(program.exampleDatabase(), file);
            window = std::make_unique<Formtest>(dialogs, QString::fromStdString(program.path().string()));
            EXPECT_TRUE(window->Form_Load());
        }
        return file;
    }
};

TEST_P(HostileResults, TheRiskStepsRefuseAndWriteNothing)
{
    const StagedResultCase& c = GetParam();
    const fs::path computed = computedExample();
    ASSERT_FALSE(HasFatalFailure());
    fs::copy_file(computed, program.exampleDatabase(), fs::copy_options::overwrite_existing);
    {
        db::Database edited = db::Database::open(program.exampleDatabase(), databaseKey());
        edited.execute("UPDATE 事故情景 SET jindu=?", {c.stage});
        edited.executeScript(c.fault.sql);
    }
    openExample();
    const DatabaseContents before = databaseContents(project());
    dialogs.expectMessage(QString::fromStdString(c.fault.message));
    const auto shown = dialogs.shown().size();
    window->mnu_XZfxgr_Click();
    EXPECT_EQ(dialogs.pendingAnswers(), 0U);
    ASSERT_EQ(dialogs.shown().size(), shown + 1);
    EXPECT_SAME_TEXT(dialogs.shown().back().text.toStdString(), c.fault.message) << "one message, naming the source";
    EXPECT_TRUE(sameDatabase(before, databaseContents(project()))) << "the chain writes nothing";
}

std::string results(const char* name)
{
    return std::string(calc::unreasonableConsequencesMessage) + name;
}

const ResultCase resultCases[] = {
    {"IgnitionOf5", "UPDATE 扩散结果 SET 点火概率=5 WHERE" + cloudsOf("液氨储罐"), results("液氨储罐")},
    {"IgnitionOfMinus1", "UPDATE 扩散结果 SET 点火概率=-1 WHERE" + cloudsOf("液氨储罐"), results("液氨储罐")},
    {"PoolFireAndVceWeightsOf5", "UPDATE 事故情景 SET 池火全概率=5, 云爆全概率=5 WHERE" + ofSource("汽油储罐区"),
     results("汽油储罐区")},
    {"NegativeOutcomeWeight", "UPDATE 事故情景 SET BLEVE全概率=-0.5 WHERE" + ofSource("液化石油气球罐"),
     results("液化石油气球罐")},
    // beyond the farthest any consequence model reaches (10⁷ m)
    {"PoolFireRadiusOf2e7", "UPDATE 事故情景 SET 池火风险半径1=2e7 WHERE" + ofSource("汽油储罐区"),
     results("汽油储罐区")},
    {"NegativeRadius", "UPDATE 事故情景 SET 池火风险半径2=-3 WHERE 池火风险半径2>0 AND" + ofSource("汽油储罐区"),
     results("汽油储罐区")},
    {"CloudCentreOf1e30", "UPDATE 扩散结果 SET 云团中心=1e30 WHERE" + cloudsOf("液氨储罐"), results("液氨储罐")},
    {"UnreadableProfile", "UPDATE 扩散结果 SET 云团范围1='0,0|x,5|' WHERE" + cloudsOf("液氨储罐"),
     results("液氨储罐")},
    {"SourceAtX1e30", "UPDATE 危险源 SET x1=1e30 WHERE 危险源名称='燃煤蒸汽锅炉'",
     messageNaming(calc::farSourcesMessage, "燃煤蒸汽锅炉")},
    {"SourceFarBelowTheMap", "UPDATE 危险源 SET y1=-2e7 WHERE 危险源名称='燃煤蒸汽锅炉'",
     messageNaming(calc::farSourcesMessage, "燃煤蒸汽锅炉")},
    // judged by its route, which lies farther off the map than any model reaches
    {"PipelineRouteMovedFarOff",
     "UPDATE 危险源 SET xy='1e8,680|100001700,680|100001900,760|100002050,900|' WHERE 危险源名称='天然气管道'",
     messageNaming(calc::farSourcesMessage, "天然气管道")},
    // a region that no grid can be laid over
    {"RegionCornersSwapped",
     "UPDATE 规划点 SET x=4000, y=3000 WHERE rowid=(SELECT min(rowid) FROM 规划点); "
     "UPDATE 规划点 SET x=100, y=100 WHERE rowid=(SELECT max(rowid) FROM 规划点)",
     calc::regionCornersSwappedMessage},
    {"LoneCornerBeyondTheMapsUpperRightCorner", loneCorner("5000", "4000"), calc::regionCornerBeyondMapMessage},
    {"RegionOfThreeCorners", "INSERT INTO 规划点 (x, y) VALUES (1000, 1000)", calc::regionOfManyCornersMessage},
    // what the consequence step never writes
    {"FourOutcomeWeightsOf1",
     "UPDATE 事故情景 SET 整体爆炸全概率=1, 池火全概率=1, BLEVE全概率=1, 云爆全概率=1 WHERE sgqjid=(SELECT "
     "min(sgqjid) FROM 事故情景 WHERE" + ofSource("液化石油气球罐") + ")",
     results("液化石油气球罐")},
    {"CloudRecordsTwice",
     "INSERT INTO 扩散结果 (qyID, sgqjID, 灾害模式, 风向, 大气稳定度, 风速, 泄漏概率, 点火概率, 云团中心, 云团范围1, "
     "云团范围2, 云团范围3, 云团范围4, 云团范围5, 云团范围6, yselect) SELECT qyID, sgqjID, 灾害模式, 风向, 大气稳定度, "
     "风速, 泄漏概率, 点火概率, 云团中心, 云团范围1, 云团范围2, 云团范围3, 云团范围4, 云团范围5, 云团范围6, yselect "
     "FROM 扩散结果 WHERE" + cloudsOf("液氨储罐"),
     results("液氨储罐")},
    {"ModeWithATrailingBlank", "UPDATE 扩散结果 SET 灾害模式=灾害模式||' ' WHERE" + cloudsOf("液氨储罐"),
     results("液氨储罐")},
    {"WeatherCaseNull", "UPDATE 扩散结果 SET 风向=NULL WHERE" + cloudsOf("液氨储罐"), results("液氨储罐")},
    {"IgnitionNull", "UPDATE 扩散结果 SET 点火概率=NULL WHERE" + cloudsOf("液氨储罐"), results("液氨储罐")},
    // two numbers to the steps' reader: 1.5 and 99 999 m
    {"PoolFireWeightWithADExponent",
     "UPDATE 事故情景 SET 池火全概率='1.5D-1' WHERE 池火全概率>0 AND" + ofSource("汽油储罐区"),
     results("汽油储罐区")},
    {"PoolFireRadiusWithADExponent",
     "UPDATE 事故情景 SET 池火风险半径1='99999D-2' WHERE 池火风险半径1>0 AND" + ofSource("汽油储罐区"),
     results("汽油储罐区")},

    // beyond what each outcome's model and weights write: the pool fire's scan stops before
    // 2 000 m; a flash fire takes 0.09 of what the fires left, a toxic cloud the rest
    {"PoolFireRadiiOf3000",
     "UPDATE 事故情景 SET 池火风险半径1=3000, 池火风险半径2=3000, 池火风险半径3=3000, 池火风险半径4=3000 "
     "WHERE 池火风险半径1>0 AND" + ofSource("汽油储罐区"),
     results("汽油储罐区")},
    {"PoolFireWeightOf0_8", "UPDATE 事故情景 SET 池火全概率=0.8 WHERE 池火全概率>0 AND" + ofSource("汽油储罐区"),
     results("汽油储罐区")},
    {"FlashFireIgnitionOf1", "UPDATE 扩散结果 SET 点火概率=1 WHERE 灾害模式='闪火' AND" + cloudsOf("液化石油气球罐"),
     results("液化石油气球罐")},
    {"ToxicIgnitionOf1", "UPDATE 扩散结果 SET 点火概率=1 WHERE 灾害模式='中毒' AND" + cloudsOf("液氨储罐"),
     results("液氨储罐")},

    {"UnknownCategory", "UPDATE 危险源 SET 危险源类别='储罐' WHERE 危险源名称='燃煤蒸汽锅炉'",
     messageNaming(calc::unknownCategoryMessage, "燃煤蒸汽锅炉")},
    // the individual-risk step weighs a gas's scenarios by its medium
    {"MediumLiquidWord", "UPDATE 危险源 SET 介质状态='液态' WHERE 危险源名称='液氨储罐'",
     media("液氨储罐：存储物质状态为“液态”")},
    // both split the winds by the annual mean speed
    {"MeanWindSpeedAbc", "UPDATE 地图 SET 平均风速='abc'", weather("全年平均风速输入格式错误！")},
    {"MeanWindSpeedNull", "UPDATE 地图 SET 平均风速=NULL", weather("全年平均风速没有填写！")},
    // both turn the winds by the map's angle
    {"MapAngle1e30", "UPDATE 地图 SET 地图偏移角度=1e30", weather("地图偏移角度必须在-360°至360°之间！")},
    {"MapAngle30abc", "UPDATE 地图 SET 地图偏移角度='30abc'", weather("地图偏移角度输入格式错误！")},
    {"MagazineAsGas", "UPDATE 危险源 SET 介质状态='1气态' WHERE 危险源名称='工业炸药库'",
     media("工业炸药库：存储物质状态为“1气态”")},
    {"ScenarioOfNoSource", "UPDATE 事故情景 SET id=99999 WHERE" + ofSource("燃煤蒸汽锅炉"),
     messageNaming(calc::orphanScenariosMessage, "“容器物理爆炸”（危险源编号99999）")},
    // the order of the gates' checks, as at the release: the sources' own rows before the region,
    // the category before the frequencies it bounds (the magazine's exposure rows hold 1)
    {"OrphanRowBeforeRegion",
     "UPDATE 事故情景 SET id=99999 WHERE" + ofSource("燃煤蒸汽锅炉") +
         "; UPDATE 规划点 SET x=4000, y=3000 WHERE rowid=(SELECT min(rowid) FROM 规划点); "
         "UPDATE 规划点 SET x=100, y=100 WHERE rowid=(SELECT max(rowid) FROM 规划点)",
     messageNaming(calc::orphanScenariosMessage, "“容器物理爆炸”（危险源编号99999）")},
    {"MagazinesCategoryUnknown", "UPDATE 危险源 SET 危险源类别='储罐' WHERE 危险源名称='工业炸药库'",
     messageNaming(calc::unknownCategoryMessage, "工业炸药库")},
};

std::vector<StagedResultCase> stagedResultCases()
{
    std::vector<StagedResultCase> staged;
    for (int stage : {2, 3})
        for (const ResultCase& fault : resultCases)
            staged.push_back({fault, stage});
    return staged;
}

INSTANTIATE_TEST_SUITE_P(ChangedResults, HostileResults, ::testing::ValuesIn(stagedResultCases()),
                         [](const ::testing::TestParamInfo<StagedResultCase>& info) {
                             return std::string(info.param.fault.id) + "AtStage" + std::to_string(info.param.stage);
                         });

//! The catalogue of the example's program folder, edited outside the window as a foreign tool would.
void editCatalogue(const ExampleProgramFolder& program, const std::string& sql)
{
    db::Database catalogue = db::Database::open(program.path() / db::schema::systemDatabaseFile, databaseKey());
    catalogue.executeScript(sql);
}

//! The release fields of every scenario row, in table order, as stored.
std::vector<std::vector<std::string>> releaseRows(db::Database& project)
{
    std::vector<std::vector<std::string>> rows;
    db::Recordset r = project.query("SELECT 泄漏量kg, \"泄漏速率kg/s\", 蒸气云质量kg, \"蒸发率(kg/s)\", 液池面积m, "
                                    "气体喷射速率, 连续泄漏？ FROM 事故情景 ORDER BY rowid");
    for (r.moveFirst(); !r.eof(); r.moveNext()) {
        rows.emplace_back();
        for (int i = 0; i < 7; ++i)
            rows.back().push_back(r.field(i).isNull() ? std::string("Null") : r.field(i).toText());
    }
    return rows;
}

// Ammonia without a heat of vaporisation in the catalogue (无资料), its specific heat kept: the
// example's tank holds it at 20 °C, 53 K above its boiling point, and its whole release flashes.
// Without Hv the liquid model flashes by its factor, exactly as without a specific heat, and no
// pool forms, so nothing needs Hv: the chain computes ammonia's figures without a specific heat
// (Cp 0), row for row.
using ExampleWithoutAHeatOfVaporisation = ExampleRegionFixture;

TEST_F(ExampleWithoutAHeatOfVaporisation, TheAmmoniaTankComputesAsWithoutASpecificHeat)
{
    const std::string shippedCp = [this] {
        db::Database catalogue = db::Database::open(program.path() / db::schema::systemDatabaseFile, databaseKey());
        return catalogue.scalar("SELECT Cp FROM 危险化学品 WHERE 序号=1535").toText();
    }();
    editCatalogue(program, "UPDATE 危险化学品 SET Cp='0' WHERE 序号=1535");
    openExample();
    runRiskCalculation();
    ASSERT_FALSE(HasFatalFailure());
    const auto withoutHeatCapacity = releaseRows(project());
    const ComputedFigures figures = computedFigures();
    EXPECT_NEAR(figures.totalLossOfLife, 4.4987e-4, 5e-9) << "ammonia without a specific heat";

    editCatalogue(program, "UPDATE 危险化学品 SET Cp='" + shippedCp + "', Hv='无资料' WHERE 序号=1535");
    project().execute("UPDATE 事故情景 SET jindu=0");
    runRiskCalculation();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(number("SELECT min(jindu) FROM 事故情景"), 4) << "every step computed";
    EXPECT_EQ(releaseRows(project()), withoutHeatCapacity) << "the release rows of ammonia without a specific heat";
    EXPECT_TRUE(computedFigures() == figures) << "and its figures";
    EXPECT_NEAR(computedFigures().totalLossOfLife, 4.4987e-4, 5e-9);
}

// Acetylene (boiling at -84 °C, the shipped catalogue without its specific heat and heat of
// vaporisation) in the example's ammonia tank: at 20 °C its whole release flashes, by the model's
// factor as by Cp / Hv. With a specific heat typed in and still no Hv it computes the same
// figures as without either and as with both.
TEST_F(ExampleWithoutAHeatOfVaporisation, AcetyleneWithASpecificHeatAndNoHeatOfVaporisationComputes)
{
    {
        db::Database edited = db::Database::open(program.exampleDatabase(), databaseKey());
        edited.execute("UPDATE 危险源 SET 物质编号=1039 WHERE 危险源名称='液氨储罐'");
    }
    openExample();
    runRiskCalculation();
    ASSERT_FALSE(HasFatalFailure());
    const auto shippedRows = releaseRows(project());
    const ComputedFigures shipped = computedFigures();
    EXPECT_GT(shipped.lossOfLife.at("液氨储罐"), 0);
    // its heat of sublimation, about 0.8 MJ/kg, and the specific heat alone
    for (const char* values : {"Cp='2900', Hv='806000'", "Cp='2900', Hv='无资料'"}) {
        SCOPED_TRACE(values);
        editCatalogue(program, std::string("UPDATE 危险化学品 SET ") + values + " WHERE 序号=1039");
        project().execute("UPDATE 事故情景 SET jindu=0");
        runRiskCalculation();
        ASSERT_FALSE(HasFatalFailure());
        EXPECT_EQ(releaseRows(project()), shippedRows) << "the whole release airborne, as with the shipped catalogue";
        EXPECT_TRUE(computedFigures() == shipped);
    }
}

// Petrol whose molar mass is 无资料, as a new user might type it in the substance window: the
// release takes 30 g/mol for it, as for an empty one, and the liquid model reads no molar mass,
// so the tanks release what the example's release (469 878 kg at their rupture). Before, the
// text sent them to the branch of the exposure rows, which wrote them nothing.
using ExampleWithoutAMolarMass = ExampleRegionFixture;

TEST_F(ExampleWithoutAMolarMass, PetrolReleasesWhatTheExampleReleases)
{
    openExample();
    runRiskCalculation();
    ASSERT_FALSE(HasFatalFailure());
    const auto shipped = releaseRows(project());
    editCatalogue(program, "UPDATE 危险化学品 SET Mw='无资料' WHERE 序号=1051");
    project().execute("UPDATE 事故情景 SET jindu=0");
    project().execute("UPDATE 事故情景 SET 泄漏量kg=NULL WHERE" + ofSource("汽油储罐区"));
    runRiskCalculation();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(releaseRows(project()), shipped);
    EXPECT_GT(number("SELECT max(泄漏量kg) FROM 事故情景 WHERE" + ofSource("汽油储罐区")), 0);
}

// ---------------------------------------------------------------- one value, one reading
//
// What one step reads, the next reads the same way: the medium by its first character, a boiling
// point of 0 as 0 °C, a missing molar mass as the release's 30 g/mol, a vapour by the cloud
// released. Each case computes the example once as it ships, or with the value typed as the steps
// read the other spelling, and once with the other spelling, in the same run.

//! A query's rows as texts, sorted: what the chain wrote, in any order of writing.
std::vector<std::vector<std::string>> sortedRows(db::Database& project, const std::string& sql)
{
    std::vector<std::vector<std::string>> rows;
    db::Recordset r = project.query(sql);
    for (r.moveFirst(); !r.eof(); r.moveNext()) {
        rows.emplace_back();
        for (int i = 0; i < r.fieldCount(); ++i)
            rows.back().push_back(r.field(i).isNull() ? std::string("Null") : r.field(i).toText());
    }
    std::sort(rows.begin(), rows.end());
    return rows;
}

class OneReading : public ExampleRegionFixture {
protected:
    //! Everything the chain computed: the release fields, the outcome rows and cloud records in use,
    //! the loss of life and the grid.
    struct Computed {
        std::vector<std::vector<std::string>> releases, outcomes, clouds;
        ComputedFigures figures;
    };
    Computed computed()
    {
        return {releaseRows(project()),
                sortedRows(project(), "SELECT 危险源名称, 事故情景, 灾害模式, 死亡半径, 重伤半径, 轻伤半径, 多米诺半径 "
                                      "FROM 事故后果 WHERE yselect<>0"),
                sortedRows(project(), "SELECT sgqjID, 灾害模式, 风向, 大气稳定度, 风速, 泄漏概率, 点火概率, 云团中心, "
                                      "云团范围1, 云团范围2, 云团范围3, 云团范围4, 云团范围5, 云团范围6 FROM 扩散结果 "
                                      "WHERE yselect<>0"),
                computedFigures()};
    }
    void expectSame(const Computed& got, const Computed& expected)
    {
        EXPECT_PRED_FORMAT2(sameRows, got.releases, expected.releases) << "the release rows";
        EXPECT_PRED_FORMAT2(sameRows, got.outcomes, expected.outcomes) << "the outcome rows";
        EXPECT_PRED_FORMAT2(sameRows, got.clouds, expected.clouds) << "the cloud records";
        EXPECT_PRED_FORMAT2(sameFigures, got.figures, expected.figures) << "the loss of life and the grid";
    }
    //! Tables of rows compared so that a failure reads in a few lines: the row counts when they
    //! differ, and the first pair of rows that differs.
    static ::testing::AssertionResult sameRows(const char* actualName, const char* expectedName,
                                               const std::vector<std::vector<std::string>>& actual,
                                               const std::vector<std::vector<std::string>>& expected)
    {
        if (actual == expected)
            return ::testing::AssertionSuccess();
        const auto joined = [](const std::vector<std::string>& row) {
            std::string text;
            for (const std::string& cell : row)
                text += (text.empty() ? "" : " | ") + cell;
            return text;
        };
        auto failure = ::testing::AssertionFailure() << actualName << " and " << expectedName << " differ";
        if (actual.size() != expected.size())
            failure << ": " << actual.size() << " rows against " << expected.size();
        const auto parted = std::mismatch(actual.begin(), actual.end(), expected.begin(), expected.end());
        const std::size_t at = static_cast<std::size_t>(parted.first - actual.begin());
        failure << "; row " << at + 1 << ": "
                << (parted.first == actual.end() ? std::string("(none)") : joined(*parted.first)) << " against "
                << (parted.second == expected.end() ? std::string("(none)") : joined(*parted.second));
        return failure;
    }
    //! The figures compared in a few lines: each source whose loss of life differs, the grid's
    //! node count and sum.
    static ::testing::AssertionResult sameFigures(const char* actualName, const char* expectedName,
                                                  const ComputedFigures& actual, const ComputedFigures& expected)
    {
        if (actual == expected)
            return ::testing::AssertionSuccess();
        auto failure = ::testing::AssertionFailure() << actualName << " and " << expectedName << " differ:";
        for (const auto& [source, lossOfLife] : expected.lossOfLife) {
            const auto found = actual.lossOfLife.find(source);
            const double got = found == actual.lossOfLife.end() ? -1 : found->second;
            if (got != lossOfLife)
                failure << " " << source << " " << got << " against " << lossOfLife << ";";
        }
        const auto sum = [](const ComputedFigures& figures) {
            double total = 0;
            for (const auto& node : figures.grid)
                total += node.second;
            return total;
        };
        failure << " the grid " << actual.grid.size() << " nodes summing to " << sum(actual) << " against "
                << expected.grid.size() << " summing to " << sum(expected);
        return failure;
    }
    //! The chain once more, from the release.
    void computeAgain()
    {
        project().execute("UPDATE 事故情景 SET jindu=0");
        runRiskCalculation();
    }
    //! 信息管理 → 企业与危险源信息, the source `name`'s description: 修改, `edit`, 存盘.
    void editSource(const char* name, const std::function<void()>& edit)
    {
        selectItem(window->Listqy, 0);
        const QList<QListWidgetItem*> found = window->Listwxy->findItems(QString::fromUtf8(name), Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1) << name;
        selectItem(window->Listwxy, window->Listwxy->row(found.front()));
        window->mnu_wxyms->trigger();
        window->Cmdeditwxyms->click();
        ASSERT_EQ(window->Cmdeditwxyms->text(), QStringLiteral("存盘"));
        edit();
        window->Cmdeditwxyms->click();
        ASSERT_EQ(window->Cmdeditwxyms->text(), QStringLiteral("修改")) << "saved";
    }
};

// The pipeline held at 0.25 MPa is a gas below 0.3 MPa, whose scenarios the consequence and the
// individual-risk steps count a tenth as often as they happen: stored as "1" or "1气", it gives the
// figures of "1气态" (before, the steps after the release read only "1气态" as a gas and counted
// its clouds in full, the grid's sum 0.35178 for 0.35175); the ammonia tank stored as "0" or "0液"
// gives those of "0液态" (its release, fireball and vessel burst read it as a liquid).
TEST_F(OneReading, EverySpellingOfAMediumGivesItsFigures)
{
    {
        db::Database edited = db::Database::open(program.exampleDatabase(), databaseKey());
        edited.execute("UPDATE 危险源 SET 内部压力=0.25 WHERE 危险源名称='天然气管道'");
    }
    openExample();
    ASSERT_NO_FATAL_FAILURE(runRiskCalculation());
    const Computed shipped = computed();
    EXPECT_GT(number("SELECT count(*) FROM 扩散结果 d JOIN 事故情景 s ON d.sgqjID=s.sgqjid WHERE d.yselect<>0 AND "
                     "s.id=(SELECT id FROM 危险源 WHERE 危险源名称='天然气管道')"),
              0)
        << "the pipeline's flash fires";
    EXPECT_EQ(number("SELECT count(*) FROM 扩散结果 d JOIN 事故情景 s ON d.sgqjID=s.sgqjid WHERE d.yselect<>0 AND "
                     "s.id=(SELECT id FROM 危险源 WHERE 危险源名称='天然气管道') AND d.泄漏概率 > 0.11 * s.失效概率"),
              0)
        << "each counted a tenth as often";
    struct Spelling {
        const char* source;
        const char* stored;
        const char* shipped;
    };
    const Spelling spellings[] = {{"天然气管道", "1", "1气态"}, {"天然气管道", "1气", "1气态"},
                                  {"液氨储罐", "0", "0液态"},   {"液氨储罐", "0液", "0液态"}};
    for (const Spelling& s : spellings) {
        SCOPED_TRACE(std::string(s.source) + " '" + s.stored + "'");
        project().execute("UPDATE 危险源 SET 介质状态=? WHERE 危险源名称=?", {std::string(s.stored), std::string(s.source)});
        ASSERT_NO_FATAL_FAILURE(computeAgain());
        expectSame(computed(), shipped);
        project().execute("UPDATE 危险源 SET 介质状态=? WHERE 危险源名称=?", {std::string(s.shipped), std::string(s.source)});
    }
}

// LPG boiling at 0 °C: the fireball reads the boiling point as the release does, 0 °C, not the lack
// of one. The spheres keep their fireball, the one they have boiling at −0.5 and at 0.5 °C (below
// the mean 16.2 °C none is halved), and their loss of life lies between those two. Before, the
// fireball was left out ("沸点为空"), the spheres' 2.48e-6 against 3.91e-6 and 3.71e-6.
TEST_F(OneReading, ABoilingPointOf0IsOneForTheFireball)
{
    openExample();
    struct Boiling {
        const char* tb;
        std::vector<std::vector<std::string>> fireball;
        double lossOfLife = 0;
    };
    Boiling boiling[] = {{"-0.5", {}}, {"0", {}}, {"0.5", {}}};
    for (Boiling& b : boiling) {
        SCOPED_TRACE(std::string("Tb ") + b.tb);
        editCatalogue(program, std::string("UPDATE 危险化学品 SET Tb='") + b.tb + "' WHERE 序号=1034");
        ASSERT_NO_FATAL_FAILURE(computeAgain());
        b.fireball = sortedRows(project(), "SELECT 死亡半径, 重伤半径, 轻伤半径, 多米诺半径 FROM 事故后果 WHERE yselect<>0 "
                                           "AND 危险源名称='液化石油气球罐' AND 灾害模式='BLEVE'");
        b.lossOfLife = number("SELECT pll FROM 危险源 WHERE 危险源名称='液化石油气球罐'");
        EXPECT_EQ(b.fireball.size(), 1U) << "the spheres' fireball";
    }
    EXPECT_EQ(boiling[1].fireball, boiling[0].fireball);
    EXPECT_EQ(boiling[1].fireball, boiling[2].fireball);
    EXPECT_LT(boiling[2].lossOfLife, boiling[0].lossOfLife) << "a liquid boiling lower flashes more";
    EXPECT_GE(boiling[1].lossOfLife, boiling[2].lossOfLife);
    EXPECT_LE(boiling[1].lossOfLife, boiling[0].lossOfLife);
}

// A boiling point that is missing or no number, on a substance that is no liquefied gas: the
// release computes with 80 °C, and the fireball of what it released boils at the same 80 °C. Ammonia
// given a class outside 2 (W_no 61001) and the petrol tanks with their BLEVE switched on keep their
// fireballs, row for row those of 80 typed. Before, the fireball read such a value as missing and
// left the BLEVE out with a line in 计算1.dat, for the same releases: the ammonia tank's loss of
// life 6.69e-5 against 6.13e-5 with its fireball, the petrol tanks' 0 against 1.29e-3 with the
// fireballs of all their scenarios, the grid's sum 0.31921 against 1.32678.
TEST_F(OneReading, ABoilingPointThatIsNoNumberIsTheReleases80ForTheFireball)
{
    openExample();
    project().execute("UPDATE 事故情景 SET BLEVE=-1 WHERE" + ofSource("汽油储罐区"));
    editCatalogue(program, "UPDATE 危险化学品 SET W_no='61001' WHERE 序号=1535; "
                           "UPDATE 危险化学品 SET Tb='80' WHERE 序号 IN (1535, 1051)");
    ASSERT_NO_FATAL_FAILURE(computeAgain());
    const Computed typed = computed();
    for (const char* source : {"液氨储罐", "汽油储罐区"})
        EXPECT_GT(number("SELECT count(*) FROM 事故后果 WHERE yselect<>0 AND 灾害模式='BLEVE' AND 危险源名称=?",
                         {std::string(source)}),
                  0)
            << source << "'s fireball at 80 °C";
    for (const char* spelling : {"'abc'", "'无资料'", "'无意义'", "''", "NULL", "' 35~40 '"}) {
        SCOPED_TRACE(std::string("Tb ") + spelling);
        editCatalogue(program, std::string("UPDATE 危险化学品 SET Tb=") + spelling + " WHERE 序号 IN (1535, 1051)");
        ASSERT_NO_FATAL_FAILURE(computeAgain());
        expectSame(computed(), typed);
    }
}

// Petrol held as a vapour (1气态, 60 °C, 0.5 MPa, saved so in the hazard-source panel), its molar
// mass missing in any spelling: the release computes with 30 g/mol, and the cloud it releases burns
// as released, with the same. Its vapour-cloud explosions and flash fires are those of 30 g/mol
// typed, row for row. Before, both were left out with a line in the log (the tanks' 6 云爆 and 24
// 闪火 rows).
TEST_F(OneReading, ABurningCloudTakesTheReleasesMolarMass)
{
    openExample();
    ASSERT_NO_FATAL_FAILURE(editSource("汽油储罐区", [this] {
        window->Combstat->setCurrentIndex(window->Combstat->findText(QStringLiteral("1气态")));
        window->Textwxy[1]->setText(QStringLiteral("0.5"));
        window->Textwxy[5]->setText(QStringLiteral("60"));
    }));
    ASSERT_EQ(project().scalar("SELECT 介质状态 FROM 危险源 WHERE 危险源名称='汽油储罐区'").toText(), "1气态");
    editCatalogue(program, "UPDATE 危险化学品 SET Mw='30' WHERE 序号=1051");
    ASSERT_NO_FATAL_FAILURE(computeAgain());
    const Computed typed = computed();
    for (const char* mode : {"云爆", "闪火%"})
        EXPECT_GT(number("SELECT count(*) FROM 事故后果 WHERE yselect<>0 AND 危险源名称='汽油储罐区' AND 灾害模式 LIKE ?",
                         {std::string(mode)}),
                  0)
            << mode;
    for (const char* spelling : {"'无资料'", "''", "NULL", "'0'"}) {
        SCOPED_TRACE(std::string("Mw ") + spelling);
        editCatalogue(program, std::string("UPDATE 危险化学品 SET Mw=") + spelling + " WHERE 序号=1051");
        ASSERT_NO_FATAL_FAILURE(computeAgain());
        expectSame(computed(), typed);
    }
}

// The chlorine store leaking through holes of 0.1 mm: clouds of 0.08 kg over 600 s, whose vapour
// rate the release stores as 0.000 kg/s. The toxic cloud disperses the cloud's mass, and the step
// computes its zones as with the rate stored as 0.001 and the same cloud. Before, it left each out
// ("蒸发速率为0，中毒扩散计算被忽略！").
TEST_F(OneReading, AVapourRateThatRoundsTo0KeepsItsCloud)
{
    const std::string holes = " FROM 事故情景 WHERE 失效模式 LIKE '%孔泄漏' AND" + ofSource("液氯钢瓶库");
    {
        db::Database edited = db::Database::open(program.exampleDatabase(), databaseKey());
        edited.execute("UPDATE 事故情景 SET 泄漏尺寸mm=0.1 WHERE 失效模式 LIKE '%孔泄漏' AND" + ofSource("液氯钢瓶库"));
    }
    openExample();
    ASSERT_NO_FATAL_FAILURE(runRiskCalculation());
    ASSERT_EQ(number("SELECT count(*)" + holes), 3) << "the small, medium and large holes";
    EXPECT_EQ(number("SELECT count(*)" + holes + " AND \"蒸发率(kg/s)\"=0 AND 蒸气云质量kg>0"), 3)
        << "a cloud, and its rate stored as 0";
    EXPECT_GE(number("SELECT count(*) FROM 事故后果 WHERE yselect<>0 AND 危险源名称='液氯钢瓶库' AND 灾害模式 LIKE "
                     "'中毒扩散%' AND 事故情景 IN (SELECT 失效模式" + holes + ")"),
              3)
        << "a toxic zone of each";
    const Computed stored = computed();

    project().execute("UPDATE 事故情景 SET \"蒸发率(kg/s)\"=0.001 WHERE 失效模式 LIKE '%孔泄漏' AND" + ofSource("液氯钢瓶库"));
    project().execute("UPDATE 事故情景 SET jindu=1");
    ASSERT_NO_FATAL_FAILURE(runRiskCalculation());
    const Computed atOneGramASecond = computed();
    EXPECT_EQ(atOneGramASecond.outcomes, stored.outcomes) << "the outcome rows";
    EXPECT_EQ(atOneGramASecond.clouds, stored.clouds) << "the cloud records";
    EXPECT_TRUE(atOneGramASecond.figures == stored.figures);
}

// What the release step needs of a source and its catalogue lacks, where the release step is the
// first to meet it: the run stops there, naming substance and source and what to supply where,
// and writes nothing of that source; the sources it computed before stay written (right
// figures, as after a stop) and every stage stays as it was. With the value supplied the chain
// computes.
struct MissingInRun {
    const char* id;
    std::string catalogueSql; //!< spoils the catalogue
    std::string projectSql;   //!< run on the example before it is opened
    std::string message;
    std::string mendingSql;   //!< what supplying the value in the substance window stores
};

void PrintTo(const MissingInRun& c, std::ostream* out)
{
    *out << c.id;
}

class ExampleMissingWhatTheReleaseNeeds : public ExampleRegionFixture,
                                          public ::testing::WithParamInterface<MissingInRun> {};

TEST_P(ExampleMissingWhatTheReleaseNeeds, TheReleaseStepNamesItAndWritesNothingOfTheSource)
{
    const MissingInRun& c = GetParam();
    editCatalogue(program, c.catalogueSql);
    {
        db::Database edited = db::Database::open(program.exampleDatabase(), databaseKey());
        edited.executeScript(c.projectSql);
    }
    openExample();
    // the sources before the tank in table order, which the run computes first
    std::set<std::string> computedBefore;
    {
        db::Recordset sources = project().query("SELECT id, 危险源名称 FROM 危险源 ORDER BY rowid");
        for (sources.moveFirst(); !sources.eof() && sources.field(1).toText() != "液氨储罐"; sources.moveNext())
            computedBefore.insert(sources.field(0).toText());
    }
    ASSERT_EQ(computedBefore.size(), 3U) << "the spheres, the petrol tanks and the pipeline";
    // everything but the scenario rows of those sources
    const auto withoutComputedBefore = [&computedBefore](DatabaseContents contents) {
        auto& scenarios = contents.tables.at("事故情景");
        const auto column = std::find(scenarios.columns.begin(), scenarios.columns.end(), "id");
        const auto at = static_cast<std::size_t>(column - scenarios.columns.begin());
        std::erase_if(scenarios.rows, [&](const std::vector<std::string>& row) { return computedBefore.count(row[at]) > 0; });
        return contents;
    };
    const DatabaseContents before = databaseContents(project());
    dialogs.expectMessage(QString::fromStdString(c.message));
    const auto shown = dialogs.shown().size();
    window->mnu_XZfxgr_Click();
    EXPECT_EQ(dialogs.pendingAnswers(), 0U);
    ASSERT_EQ(dialogs.shown().size(), shown + 1);
    EXPECT_SAME_TEXT(dialogs.shown().back().text.toStdString(), c.message) << "one message, naming substance and source";
    EXPECT_TRUE(sameDatabase(withoutComputedBefore(before), withoutComputedBefore(databaseContents(project()))))
        << "nothing of the tank and the sources after it is written, and no stage changed";
    EXPECT_EQ(number("SELECT count(*) FROM 事故情景 WHERE jindu<>0 OR jindu IS NULL"), 0) << "every stage as it was";
    EXPECT_EQ(number("SELECT count(*) FROM 事故情景 s JOIN 危险源 h ON s.id=h.id WHERE h.危险源名称 IN "
                     "('液化石油气球罐', '汽油储罐区', '天然气管道') AND s.泄漏量kg IS NULL"),
              0)
        << "the sources before it are computed";

    editCatalogue(program, c.mendingSql);
    runRiskCalculation();
    EXPECT_EQ(number("SELECT min(jindu) FROM 事故情景"), 4) << "with the value supplied the example computes";
    EXPECT_GT(number("SELECT total(pll) FROM 危险源"), 0);
}

const MissingInRun missingInRunCases[] = {
    // kept at -40 °C, below its boiling point, on ground at the example's 16.2 °C: its pool boils,
    // evaporating by the heat of the ground over Hv
    {"RefrigeratedAmmoniaWithoutAHeatOfVaporisation", "UPDATE 危险化学品 SET Hv='无资料' WHERE 序号=1535",
     "UPDATE 危险源 SET 内部温度=-40, 内部压力=0.1 WHERE 危险源名称='液氨储罐'",
     std::string(calc::missingHeatOfVaporisationMessage) + "氨（液氨储罐）",
     "UPDATE 危险化学品 SET Hv='1370000' WHERE 序号=1535"},
    // before, the tank was passed over as if it released nothing: the loss of life 3.93e-4 → 1.98e-7
    {"AmmoniaWithoutALiquidDensity", "UPDATE 危险化学品 SET ytmd='无资料' WHERE 序号=1535", "",
     std::string(calc::missingLiquidDensityMessage) + "氨（液氨储罐）", "UPDATE 危险化学品 SET ytmd='0.682' WHERE 序号=1535"},
    {"AmmoniaWithAnEmptyLiquidDensity", "UPDATE 危险化学品 SET ytmd=NULL WHERE 序号=1535", "",
     std::string(calc::missingLiquidDensityMessage) + "氨（液氨储罐）", "UPDATE 危险化学品 SET ytmd='0.682' WHERE 序号=1535"},
};

INSTANTIATE_TEST_SUITE_P(Catalogue, ExampleMissingWhatTheReleaseNeeds, ::testing::ValuesIn(missingInRunCases),
                         [](const ::testing::TestParamInfo<MissingInRun>& info) { return std::string(info.param.id); });

// Ammonia's toxic cloud with values each within its column's bounds from which the model cannot
// form its thresholds: probit constants whose lethal concentrations all round to 0 (A 7 000,
// B 0.1, n 0.1) or lie beyond a number (A −15 000, B 0.1, n 1), or no constants and an
// exposure limit the model holds as none. Before, the cloud gave no toxic zone without a word,
// and the example's PLL fell to a ninth. The consequence step stops at the ammonia tank naming
// it, the scenario and the outcome, writes nothing of it, and leaves every stage as it was;
// with the shipped values the example computes.
struct UncomputableToxicCloud {
    const char* id;
    const char* a;
    const char* b;
    const char* n;
    const char* limit; //!< nullptr: the shipped value
};

void PrintTo(const UncomputableToxicCloud& c, std::ostream* out)
{
    *out << c.id;
}

const UncomputableToxicCloud uncomputableToxicClouds[] = {
    {"ProbitA7000B01N01", "7000", "0.1", "0.1", nullptr},
    {"ProbitAMinus15000B01N1", "-15000", "0.1", "1", nullptr},
    {"NoProbitAndALimitOf1eMinus6", "无资料", "无资料", "无资料", "0.000001"},
};

class ExampleWithAToxicCloudItCannotCompute : public ExampleRegionFixture,
                                              public ::testing::WithParamInterface<UncomputableToxicCloud> {};

TEST_P(ExampleWithAToxicCloudItCannotCompute, TheConsequenceStepNamesSourceScenarioAndOutcome)
{
    const UncomputableToxicCloud& c = GetParam();
    const char* const columns = "毒性系数A, 毒性系数B, 毒性系数N, 接触限值";
    std::vector<db::Value> shipped;
    {
        db::Database catalogue = db::Database::open(program.path() / db::schema::systemDatabaseFile, databaseKey());
        db::Recordset row = catalogue.query(std::string("SELECT ") + columns + " FROM 危险化学品 WHERE 序号=1535");
        for (int i = 0; i < 4; ++i)
            shipped.push_back(row.field(i));
        catalogue.execute("UPDATE 危险化学品 SET 毒性系数A=?, 毒性系数B=?, 毒性系数N=? WHERE 序号=1535", {std::string(c.a), std::string(c.b), std::string(c.n)});
        if (c.limit)
            catalogue.execute("UPDATE 危险化学品 SET 接触限值=? WHERE 序号=1535", {std::string(c.limit)});
    }
    openExample();
    dialogs.expectMessage(QString::fromUtf8(calc::consequenceNotComputedMessage));
    const auto shown = dialogs.shown().size();
    window->mnu_XZfxgr_Click();
    EXPECT_EQ(dialogs.pendingAnswers(), 0U);
    ASSERT_EQ(dialogs.shown().size(), shown + 1) << "one message";
    const std::string message = dialogs.shown().back().text.toStdString();
    // the first scenario of the tank, in the step's order, whose cloud is computed
    const std::string scenario =
        project()
            .scalar("SELECT s.失效模式 FROM 事故情景 s JOIN 危险源 h ON s.id=h.id WHERE h.危险源名称='液氨储罐' AND "
                    "s.有毒扩散<>0 AND s.\"蒸发率(kg/s)\">0 AND s.蒸气云质量kg>0 ORDER BY s.失效概率, s.rowid LIMIT 1")
            .toText();
    ASSERT_FALSE(scenario.empty());
    const std::string named = std::string(calc::consequenceNotComputedMessage) + "液氨储罐（物质“氨”，事故情景“" +
                              scenario + "”，事故后果“中毒扩散:";
    EXPECT_SAME_TEXT(message.substr(0, named.size()), named);
    EXPECT_TRUE(message.ends_with("类”）")) << shortened(message);
    EXPECT_EQ(number("SELECT count(*) FROM 事故情景 WHERE jindu<>1"), 0) << "released, and no stage changed";
    EXPECT_EQ(number("SELECT count(*) FROM 事故后果 WHERE yselect<>0 AND 危险源名称='液氨储罐'"), 0)
        << "nothing of the tank is written";
    EXPECT_GT(number("SELECT count(*) FROM 事故后果 WHERE yselect<>0"), 0) << "the sources before it are";

    {
        db::Database catalogue = db::Database::open(program.path() / db::schema::systemDatabaseFile, databaseKey());
        catalogue.execute(std::string("UPDATE 危险化学品 SET 毒性系数A=?, 毒性系数B=?, 毒性系数N=?, 接触限值=? WHERE 序号=1535"),
                          {shipped[0], shipped[1], shipped[2], shipped[3]});
    }
    runRiskCalculation();
    EXPECT_EQ(number("SELECT min(jindu) FROM 事故情景"), 4) << "with the shipped values the example computes";
}

INSTANTIATE_TEST_SUITE_P(Catalogue, ExampleWithAToxicCloudItCannotCompute, ::testing::ValuesIn(uncomputableToxicClouds),
                         [](const ::testing::TestParamInfo<UncomputableToxicCloud>& info) { return info.param.id; });

// A real exposure limit without probit constants (nickel carbonyl's 0.002 mg/m³ given to
// ammonia): the toxic cloud takes its constants from the limit, the log says so, and the
// chain computes its figures. The pipe rupture's plume at 2 m/s, followed down to such a
// limit, stays above its levels beyond the models' reach: it keeps its zones up to there
// (where a puff of the same release stood in for it before, both covering the whole region)
// and the log says where the cloud was cut.
class ExampleWithAnExposureLimitAlone : public ExampleRegionFixture {};

TEST_F(ExampleWithAnExposureLimitAlone, ComputesItsFigures)
{
    {
        db::Database catalogue = db::Database::open(program.path() / db::schema::systemDatabaseFile, databaseKey());
        catalogue.execute("UPDATE 危险化学品 SET 毒性系数A='无资料', 毒性系数B='无资料', 毒性系数N='无资料', "
                          "接触限值='0.002' WHERE 序号=1535");
    }
    openExample();
    runRiskCalculation();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(number("SELECT min(jindu) FROM 事故情景"), 4);
    const double pll = number("SELECT total(pll) FROM 危险源");
    std::printf("ammonia with an exposure limit of 0.002 mg/m³ alone: PLL %.8g\n", pll);
    EXPECT_NEAR(pll, 0.10304687, 5e-9);
    std::ifstream in(program.path() / exampleFolderName / "计算1.dat", std::ios::binary);
    const std::string log((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(log.find("----物质[氨]的毒性系数为空，系统参考接触限值计算毒性系数，中毒计算结果准确性下降！"), std::string::npos);
    EXPECT_NE(log.find("的云团扩散计算在距泄漏点10000000m处截断，伤害范围只计到该处！"), std::string::npos);
}

// Legitimate projects: what an analyst does with an ordinary project computes without a
// refusal. A region smaller than the clouds of its sources, a region that a pipeline crosses
// from outside, a region around one source with the others beyond it, sources off the map: the
// gates of both risk steps let each through, and the chain computes every placed source. Where
// the case names a reference, it computes that project's figures: the same example with the
// source that can reach nothing deleted, or the example itself where the change cannot alter
// what the steps count.
struct LegitimateCase {
    const char* id;
    std::string sql; //!< run on the example before it is opened
    //! Run on a fresh example for the project whose figures the case must give ("": the example
    //! itself); no comparison when absent.
    std::optional<std::string> reference = std::nullopt;
    //! After the project is opened: 信息管理 → 地图管理 → 加载新的地图图片 with the west half of
    //! the example's map picture (2 000 m × 3 000 m, the same scale).
    bool westHalfMap = false;
    //! The number of current grid nodes the case must store, where the case names it.
    std::optional<double> nodes = std::nullopt;
    //! The loss of life the case must compute (five significant digits), where the case names it.
    std::optional<double> lossOfLife = std::nullopt;
    //! Run on the program folder's system database (the catalogue) before the case computes…
    std::string systemSql = {};
    //! …and before its reference computes.
    std::string referenceSystemSql = {};
};

void PrintTo(const LegitimateCase& c, std::ostream* out)
{
    *out << c.id;
}

class LegitimateExample : public ExampleRegionFixture, public ::testing::WithParamInterface<LegitimateCase> {
protected:
    //! The example, edited by `sql`, opened in a window of its own and computed.
    ComputedFigures referenceFigures(const fs::path& pristine, const std::string& sql, const std::string& systemSql)
    {
        window.reset();
        fs::copy_file(pristine, program.exampleDatabase(), fs::copy_options::overwrite_existing);
        {
            db::Database edited = db::Database::open(program.exampleDatabase(), databaseKey());
            edited.executeScript(sql);
        }
        editCatalogue(program, systemSql);
        window = std::make_unique<Formtest>(dialogs, QString::fromStdString(program.path().string()));
        EXPECT_TRUE(window->Form_Load());
        openExample();
        runRiskCalculation();
        return computedFigures();
    }
    //! 加载新的地图图片 choosing the west half of the example's map picture.
    void loadWestHalfMap()
    {
        const QImage whole(QString::fromStdString((program.path() / exampleFolderName / "园区地图.JPG").string()));
        ASSERT_EQ(whole.size(), QSize(1600, 1200));
        const fs::path half = pictures / "西半幅.BMP";
        ASSERT_TRUE(whole.copy(0, 0, 800, 1200).save(QString::fromStdString(half.string()), "BMP"));
        dialogs.answerOpenFile(QString::fromStdString(half.string()));
        window->mnu_mapinput_Click();
        const auto [width, height] = window->mapSizeMetres();
        ASSERT_EQ(width, 2000);
        ASSERT_EQ(height, 3000);
        ASSERT_EQ(number("SELECT count(*) FROM 规划点"), 0) << "the region is the new map";
    }

    TempFolder pictures;
};

TEST_P(LegitimateExample, ComputesWithoutARefusal)
{
    const LegitimateCase& c = GetParam();
    TempFolder kept;
    const fs::path pristine = kept / db::schema::projectDatabaseFile;
    fs::copy_file(program.exampleDatabase(), pristine);
    {
        db::Database edited = db::Database::open(program.exampleDatabase(), databaseKey());
        edited.executeScript(c.sql);
    }
    editCatalogue(program, c.systemSql);
    openExample();
    if (c.westHalfMap) {
        ASSERT_NO_FATAL_FAILURE(loadWestHalfMap());
    }
    runRiskCalculation();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(number("SELECT min(jindu) FROM 事故情景"), 4) << "every step computed";
    EXPECT_EQ(number("SELECT max(jindu) FROM 事故情景"), 4);
    EXPECT_GT(number("SELECT max(risk) FROM 个人风险点 WHERE yselect<>0"), 0) << "the region has its individual risk";
    const double pll = number("SELECT total(pll) FROM 危险源");
    EXPECT_GT(pll, 0) << "the population areas have their societal risk";
    std::printf("%s: PLL %.5g deaths per year, the grid's largest %.4g per year\n", c.id, pll,
                number("SELECT max(risk) FROM 个人风险点 WHERE yselect<>0"));
    if (c.nodes) {
        EXPECT_EQ(number("SELECT count(*) FROM 个人风险点 WHERE yselect<>0"), *c.nodes) << "the grid over the region";
    }
    if (c.lossOfLife) {
        EXPECT_NEAR(pll, *c.lossOfLife, *c.lossOfLife * 5e-5) << "the loss of life";
    }
    if (!c.reference)
        return;

    const ComputedFigures computed = computedFigures();
    const ComputedFigures reference = referenceFigures(pristine, *c.reference, c.referenceSystemSql);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(computed.totalLossOfLife, reference.totalLossOfLife) << "the loss of life of the reference";
    for (const auto& [name, lossOfLife] : computed.lossOfLife) {
        const auto same = reference.lossOfLife.find(name);
        EXPECT_EQ(lossOfLife, same == reference.lossOfLife.end() ? 0.0 : same->second)
            << name << (same == reference.lossOfLife.end() ? ", which the reference lacks, adds nothing" : "");
    }
    ASSERT_FALSE(computed.grid.empty());
    int differing = 0;
    for (const auto& [place, risk] : computed.grid) {
        const auto same = reference.grid.find(place);
        ASSERT_NE(same, reference.grid.end()) << "a node the reference's grid lacks: " << place.first << ", "
                                              << place.second;
        if (risk != same->second && ++differing <= 5)
            ADD_FAILURE() << "the individual risk at " << place.first << ", " << place.second << ": " << risk
                          << " where the reference has " << same->second;
    }
    EXPECT_EQ(differing, 0) << "nodes whose individual risk differs from the reference's";
}

//! The assessed region (规划点 rows 1 and 2).
std::string region(double x1, double y1, double x2, double y2)
{
    auto corner = [](const char* row, double x, double y) {
        return "UPDATE 规划点 SET x=" + std::to_string(x) + ", y=" + std::to_string(y) + " WHERE rowid=(SELECT " + row +
               "(rowid) FROM 规划点); ";
    };
    return corner("min", x1, y1) + corner("max", x2, y2);
}

//! A region of 500 m × 500 m around the place of one source of the example, cut by the map
//! (4000 m × 3000 m).
std::string regionAround(const char* name)
{
    const std::string of = std::string(" FROM 危险源 WHERE 危险源名称='") + name + "'";
    return "UPDATE 规划点 SET x=(SELECT max(0, x1-250)" + of + "), y=(SELECT max(0, y1-250)" + of +
           ") WHERE rowid=(SELECT min(rowid) FROM 规划点); "
           "UPDATE 规划点 SET x=(SELECT min(4000, x1+250)" + of + "), y=(SELECT min(3000, y1+250)" + of +
           ") WHERE rowid=(SELECT max(rowid) FROM 规划点);";
}

//! The example's pipeline re-routed as a ring main of 10.2 km around the plants.
const std::string ringMain =
    "UPDATE 危险源 SET xy='300,680|3300,680|3300,2780|300,2780|300,680|' WHERE 危险源名称='天然气管道'; ";

//! The example without the sources named and their scenarios.
std::string without(const std::string& names)
{
    return "DELETE FROM 事故情景 WHERE id IN (SELECT id FROM 危险源 WHERE 危险源名称 IN (" + names +
           ")); DELETE FROM 危险源 WHERE 危险源名称 IN (" + names + ");";
}

const LegitimateCase legitimateCases[] = {
    {"OwnRegion", "", std::nullopt, false, std::nullopt, 4.3987e-4},
    // the ammonia cloud reaches beyond this region: its light-injury outline is over 2 km long
    {"AmmoniaTank500By400",
     region(1900, 2000, 2400, 2400) +
         without("'液化石油气球罐', '汽油储罐区', '天然气管道', '丙烯精制装置', '工业炸药库'")},
    // the pipeline begins at the map's west edge, far outside this region
    {"Region1000By800", region(1800, 1700, 2800, 2500)},
    {"AroundTheLpgSpheres", regionAround("液化石油气球罐")},
    {"AroundThePetrolTanks", regionAround("汽油储罐区")},
    {"AroundThePipelinesStart", regionAround("天然气管道")},
    {"AroundTheAmmoniaTank", regionAround("液氨储罐")},
    {"AroundTheChlorineStore", regionAround("液氯钢瓶库")},
    {"AroundTheBoiler", regionAround("燃煤蒸汽锅炉")},
    {"AroundThePropyleneUnit", regionAround("丙烯精制装置")},
    {"AroundTheMagazine", regionAround("工业炸药库")},
    // beyond the map's north edge (3000 m) farther than their harm radii and cloud centres reach,
    // but their toxic clouds (chlorine's 1.1 km, ammonia's 2.2 km long) reach into it
    // a small region is a region
    {"Region50By50AroundTheAmmoniaTank", region(2025, 2225, 2075, 2275)},
    {"ToxicStoresOffTheMap", "UPDATE 危险源 SET y1=4000 WHERE 危险源名称='液氯钢瓶库'; "
                             "UPDATE 危险源 SET y1=5000 WHERE 危险源名称='液氨储罐';"},
    // beyond the reach of its own clouds (1.1 km): it adds nothing, and the seven others count
    {"ChlorineStore2kmNorthOfTheMap", "UPDATE 危险源 SET y1=5000 WHERE 危险源名称='液氯钢瓶库';",
     without("'液氯钢瓶库'")},
    {"ChlorineStore5kmNorthOfTheMap", "UPDATE 危险源 SET y1=8000 WHERE 危险源名称='液氯钢瓶库';",
     without("'液氯钢瓶库'")},
    // 1 000 km east: within what the models can reach, far beyond the pipeline's own harm
    {"PipelineRouteMoved1000km",
     "UPDATE 危险源 SET xy='1000000,680|1001700,680|1001900,760|1002050,900|' WHERE 危险源名称='天然气管道';",
     without("'天然气管道'")},
    // the map replaced by its west half: seven sources stand east of it, some within reach of
    // the new map's edge, and societal risk counts every population area wherever it lies, so
    // the figures are the example's own on the nodes both grids hold
    {"WestHalfOfTheMapLoaded", "", "", true},
    // the pipeline as a ring main of 10.2 km crossing a region of 50 m × 50 m (144 diagonals of
    // it), against the same ring main over a region of 150 m × 150 m around it (the same grid
    // step of 5 m, the same nodes and pieces)
    {"RingMainCrossingA50mRegion", ringMain + region(1000, 660, 1050, 710), ringMain + region(950, 610, 1100, 760)},
    // no corners, as loading a new map leaves the project: the region is the whole map, here the
    // example's own region
    {"NoCornersTheWholeMap", "DELETE FROM 规划点", ""},
    // one row is the lower left corner, the map's upper right corner the other: the region of its
    // two-row spelling with a second row of 0, (1000, 1000) to (4000, 3000), whose grid of 10 m
    // holds 307 × 207 nodes, where the whole map's holds 407 × 307
    {"LoneCornerToTheMapsEdge", loneCorner("1000", "1000"), region(1000, 1000, 0, 0), false, 307 * 207},
    {"LoneCornerAtTheOriginTheWholeMap", loneCorner("0", "0"), "", false, 407 * 307},
    // the coldest and the warmest annual means on Earth: the Antarctic plateau, Dallol
    {"MeanTemperatureOfTheAntarcticPlateau", "UPDATE 地图 SET 平均气温=-58"},
    {"MeanTemperatureOfDallol", "UPDATE 地图 SET 平均气温=34.4"},
    // an empty store (总容积或总质量 0, which the panel accepts) releases nothing: the example
    // without it. Before, its pool of no area stopped the chain
    {"EmptyChlorineStore", "UPDATE 危险源 SET 总容积或总质量=0 WHERE 危险源名称='液氯钢瓶库'", without("'液氯钢瓶库'"),
     false, std::nullopt, 4.0207e-4},
    // a catalogue 0 the steps read as no value computes as the placeholder does: ammonia that
    // does not burn, forms no explosive cloud, has neither specific heat nor heat of vaporisation
    {"AmmoniaHeatOfCombustion0", "", "", false, std::nullopt, 4.8787e-4,
     "UPDATE 危险化学品 SET Hc='0' WHERE 序号=1535",
     "UPDATE 危险化学品 SET Hc='无资料' WHERE 序号=1535"},
    {"AmmoniaLowerExplosionLimit0", "", "", false, std::nullopt, 4.6687e-4,
     "UPDATE 危险化学品 SET \"爆炸下限(V%)\"='0' WHERE 序号=1535",
     "UPDATE 危险化学品 SET \"爆炸下限(V%)\"='无资料' WHERE 序号=1535"},
    {"AmmoniaWithoutHeats", "", "", false, std::nullopt, 4.4987e-4,
     "UPDATE 危险化学品 SET Cp='0', Hv='0' WHERE 序号=1535",
     "UPDATE 危险化学品 SET Cp='无资料', Hv='无资料' WHERE 序号=1535"},
    // chlorine does not burn: a heat of combustion of 0 is its 无意义
    {"ChlorineHeatOfCombustion0", "", "", false, std::nullopt, 4.3987e-4,
     "UPDATE 危险化学品 SET Hc='0' WHERE 序号=1002",
     "UPDATE 危险化学品 SET Hc='无意义' WHERE 序号=1002"},
    // a molar mass of none in any spelling: the release takes 30 g/mol for petrol (class 3), the
    // vapour-cloud explosion leaves it out with a line in the log, as for an empty one. Before,
    // 无资料 sent the petrol tanks to the branch of the exposure rows: they released nothing
    {"PetrolMolarMassNoData", "", "", false, std::nullopt, std::nullopt,
     "UPDATE 危险化学品 SET Mw='无资料' WHERE 序号=1051", "UPDATE 危险化学品 SET Mw='' WHERE 序号=1051"},
    {"PetrolMolarMass0", "", "", false, std::nullopt, std::nullopt, "UPDATE 危险化学品 SET Mw='0' WHERE 序号=1051",
     "UPDATE 危险化学品 SET Mw=NULL WHERE 序号=1051"},
    // a boiling range stored before the substance window refused it: the release takes 80 °C, as
    // for 无资料, and so would the fireball, which the example's petrol tanks have switched off
    {"PetrolBoilingRange", "", "", false, std::nullopt, 4.3987e-4,
     "UPDATE 危险化学品 SET Tb='40~200' WHERE 序号=1051",
     "UPDATE 危险化学品 SET Tb='无资料' WHERE 序号=1051"},
};

INSTANTIATE_TEST_SUITE_P(Regions, LegitimateExample, ::testing::ValuesIn(legitimateCases),
                         [](const ::testing::TestParamInfo<LegitimateCase>& info) {
                             return std::string(info.param.id);
                         });

} // namespace
} // namespace quarnel::test
