// Stored data that no save could write, met by the calculation steps: each step refuses it
// after its stage gate and before its first write, names what is wrong, and no NaN or
// infinity is ever left in the project.
#include "basedata/substancebounds.h"
#include "basedata/weathersheet.h"
#include "calc/consequencerun.h"
#include "calc/runcontrol.h"
#include "calc/storeddatacheck.h"
#include "models/modelreach.h"
#include "platform/core/numtext.h"
#include "platform/core/texttrim.h"
#include "platform/db/recordset.h"
#include "risk/individualrisk.h"
#include "risk/riskgrid.h"
#include "risk/societalrisk.h"
#include "hazards/hazardsourcebounds.h"
#include "models/modelreach.h"
#include "consequencefixture.h"
#include "support/fixtureproject.h"
#include "support/textdifference.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <stdexcept>
#include <vector>

namespace quarnel::calc {
namespace {

using db::Value;
using test::FixtureProject;

// ---------------------------------------------------------------- the frequency as read

TEST(StoredFailureFrequency, WhatIsReadAndWhatIsRefused)
{
    struct Case {
        const char* name;
        Value stored;
        std::optional<float> expected;
    };
    const Case cases[] = {
        {"Null is 0", Value(), 0.0f},
        {"an empty text is 0", Value(""), 0.0f},
        {"blanks are 0", Value("  "), 0.0f},
        {"a number", Value(1e-5), 1e-5f},
        {"the program's own text", Value("1.23e-5"), 1.23e-5f},
        {"0", Value(0), 0.0f},
        {"near the largest single", Value(3.4e38), 3.4e38f},
        {"a word", Value("abc"), std::nullopt},
        {"a number followed by junk", Value("1e-5x"), std::nullopt},
        {"negative", Value(-1.0), std::nullopt},
        {"a small negative text", Value("-1e-6"), std::nullopt},
        {"1e300: infinite as single", Value(1e300), std::nullopt},
        {"1e39 as text: infinite as single", Value("1e39"), std::nullopt},
        {"an infinity", Value(std::numeric_limits<double>::infinity()), std::nullopt},
        {"nan as text", Value("nan"), std::nullopt},
        {"inf as text", Value("inf"), std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(storedFailureFrequency(c.stored), c.expected) << c.name;
}

TEST(StoredFailureFrequency, TheExposureRowsOnceAYearCountsAsTheConsequenceStepCountsIt)
{
    // only an exposure row of packaged explosives reaches the run with 1; any other row of 1 or
    // more is refused by the data check
    EXPECT_EQ(cappedScenarioProbability(0.5f), 0.5f);
    EXPECT_EQ(cappedScenarioProbability(std::nextafter(1.0f, 0.0f)), std::nextafter(1.0f, 0.0f));
    EXPECT_EQ(cappedScenarioProbability(1.0f), 0.0009f);
    EXPECT_EQ(cappedScenarioProbability(2.0f), 0.0009f);
}

// ---------------------------------------------------------------- hostile rows through the steps

//! Cells of any table holding an infinity (a NaN cannot be stored: the engine makes it Null).
long long nonFiniteCells(db::Database& projectDb)
{
    long long found = 0;
    db::Recordset tables = projectDb.query("SELECT name FROM sqlite_master WHERE type='table'");
    for (tables.moveFirst(); !tables.eof(); tables.moveNext()) {
        const std::string table = db::quoteIdentifier(tables.field(0).toText());
        db::Recordset columns = projectDb.query("PRAGMA table_info(" + table + ")");
        for (columns.moveFirst(); !columns.eof(); columns.moveNext()) {
            const std::string c = db::quoteIdentifier(columns.field(1).toText());
            found += projectDb
                         .scalar("SELECT count(*) FROM " + table + " WHERE typeof(" + c + ")='real' AND (" + c +
                                 ">1.7976931348623157e308 OR " + c + "<-1.7976931348623157e308)")
                         .toInt64();
        }
    }
    return found;
}

//! 16 directions at 2 m/s with 5 % each, calm 20 %; stability classes A to F; the grids'
//! labels as the window shows them.
WeatherPanelInput usualWeather()
{
    WeatherPanelInput panel;
    panel.windRose.push_back({"风向", "风速(m/s)", "风频(%)"});
    for (const char* direction : {"E(正东风)", "ESE", "SE(东南风)", "SSE", "S(正南风)", "SSW", "SW(西南风)", "WSW",
                                  "W(正西风)", "WNW", "NW(西北风)", "NNW", "N(正北风)", "NNE", "NE(东北风)", "ENE"})
        panel.windRose.push_back({direction, "2", "5"});
    panel.windRose.push_back({"静风", "1", "20"});
    panel.stability.push_back({"大气稳定度", "频率(%)"});
    const char* classes[] = {"A", "B", "C", "D", "E", "F"};
    const char* shares[] = {"5", "10", "20", "40", "15", "10"};
    for (int k = 0; k < 6; ++k)
        panel.stability.push_back({classes[k], shares[k]});
    panel.meanTemperature = "15";
    panel.meanWindSpeed = "2";
    panel.mapOffsetAngle = "0";
    return panel;
}

enum class Step { Consequences, IndividualRisk, SocietalRisk };

const char* stepName(Step step)
{
    switch (step) {
    case Step::Consequences: return "consequence step";
    case Step::IndividualRisk: return "individual-risk step";
    case Step::SocietalRisk: return "societal-risk step";
    }
    return "";
}

//! The stage at which each step passes its gate.
int gateStage(Step step)
{
    switch (step) {
    case Step::Consequences: return 1;
    case Step::IndividualRisk: return 2;
    case Step::SocietalRisk: return 3;
    }
    return 0;
}

//! A project that each step would compute: 甲罐 and 乙罐 with a pool fire each near a
//! residential area, and 丙罐 without fault; every scenario at the step's gate stage.
class HostileProject {
public:
    explicit HostileProject(Step step) : step_(step)
    {
        project.insert("规划点", {{"x", 0.0}, {"y", 0.0}});
        project.insert("规划点", {{"x", 400.0}, {"y", 400.0}});
        first = source("甲罐", 100);
        second = source("乙罐", 200);
        third = source("丙罐", 300);
        test::PopulationAreaFields area;
        area.name = "居民区";
        area.outline = "90,90|110,90|110,110|90,110|";
        area.area = 400;
        project.addPopulationArea(area);
        project.db().execute("UPDATE 危险源 SET pll=0.5");
        system.addSubstance(1535, "氨");
        weather = usualWeather();
    }

    //! Runs the step and returns its status.
    std::string run()
    {
        for (const char* table : resultTables)
            rowsBefore[table] = project.db().scalar(std::string("SELECT count(*) FROM ") + table).toInt64();
        SilentRunControl control;
        switch (step_) {
        case Step::Consequences: {
            ConsequenceRunInput input;
            input.projectFolder = project.folder();
            input.weather = weather;
            input.enterpriseRows = 2;
            input.pictureWidth = 400;
            input.pictureHeight = 400;
            input.mapScale = 1;
            return CalcConsequences(project.db(), system.db(), library.models(), input, control).status;
        }
        case Step::IndividualRisk: {
            risk::IndividualRiskInput input;
            input.weather = weather;
            input.threads = 1;
            return risk::CalcIndividualRisk(project.db(), nullptr, input, control);
        }
        case Step::SocietalRisk: {
            risk::SocietalRiskInput input;
            input.weather = weather;
            input.projectFolder = project.folder();
            return risk::CalcSocietalRisk(project.db(), input, control).status;
        }
        }
        return {};
    }

    //! Whether the project still holds what it held before the run: every stage, the grid
    //! step, the traced levels, the loss of life, and its result rows.
    ::testing::AssertionResult unchanged()
    {
        auto& db = project.db();
        const auto stages = db.scalar("SELECT count(*) FROM 事故情景 WHERE jindu<>?", {gateStage(step_)}).toInt64();
        if (stages != 0)
            return ::testing::AssertionFailure() << stages << " stages changed";
        if (db.scalar("SELECT 间隔 FROM 风险等值").toDouble() != stepBefore)
            return ::testing::AssertionFailure() << "the grid step was written";
        if (db.scalar("SELECT 追踪1 FROM 风险等值").toText() != tracedBefore)
            return ::testing::AssertionFailure() << "the traced levels were reset";
        if (db.scalar("SELECT count(*) FROM 危险源 WHERE pll<>0.5").toInt64() != 0)
            return ::testing::AssertionFailure() << "the loss of life was reset";
        for (const char* table : resultTables)
            if (db.scalar(std::string("SELECT count(*) FROM ") + table).toInt64() != rowsBefore[table])
                return ::testing::AssertionFailure() << table << " has new rows";
        if (db.scalar("SELECT count(*) FROM 扩散结果 WHERE yselect=0").toInt64() != 0)
            return ::testing::AssertionFailure() << "the cloud records were reset";
        return ::testing::AssertionSuccess();
    }

    static constexpr const char* resultTables[] = {"事故后果", "扩散结果", "个人风险点", "厂内社会风险"};
    std::map<std::string, long long> rowsBefore;

    test::LibraryModels library;
    FixtureProject project;
    test::FixtureSystem system;
    WeatherPanelInput weather;
    std::int64_t first = 0, second = 0, third = 0; //!< the pool-fire scenario of each source
    double stepBefore = 0;
    std::string tracedBefore;

private:
    std::int64_t source(const std::string& name, float x)
    {
        test::HazardSourceFields fields;
        fields.name = name;
        fields.category = "柱形罐";
        fields.x1 = x;
        fields.y1 = 100;
        const int id = project.addHazardSource(fields);
        const auto scenario = project.insert("事故情景", {{"id", id},
                                                          {"失效概率", 1e-5},
                                                          {"池火", Value::boolean(true)},
                                                          {"池火全概率", 0.09},
                                                          {"池火风险半径1", 30.0},
                                                          {"池火风险半径2", 60.0},
                                                          {"jindu", gateStage(step_)}});
        stepBefore = project.db().scalar("SELECT 间隔 FROM 风险等值").toDouble();
        tracedBefore = project.db().scalar("SELECT 追踪1 FROM 风险等值").toText();
        return scenario;
    }
    Step step_;
};

//! The steps a case goes through: each refuses only what it reads.
enum StepSet : unsigned { consequences = 1, individualRisk = 2, societalRisk = 4, allSteps = 7 };

unsigned bitOf(Step step)
{
    switch (step) {
    case Step::Consequences: return consequences;
    case Step::IndividualRisk: return individualRisk;
    case Step::SocietalRisk: return societalRisk;
    }
    return 0;
}

TEST(HostileStoredRows, EachStepRefusesWhatNoSaveCouldWriteAndWritesNothing)
{
    const std::string firstSource = std::string(unreasonableSourcesMessage) + "甲罐";
    const std::string area = std::string(unreasonableAreasMessage) + "居民区";
    auto weather = [](const std::string& message) {
        return std::string(unusableWeatherPrefix) + message + unusableWeatherSuffix;
    };
    auto scenarioValue = [](const char* field, Value v) {
        return [field, v](HostileProject& p) {
            p.project.db().execute(std::string("UPDATE 事故情景 SET ") + db::quoteIdentifier(field) + "=? WHERE sgqjid=?",
                                   {v, p.first});
        };
    };
    auto frequency = [&scenarioValue](Value v) { return scenarioValue("失效概率", v); };
    auto exposure = [](Value v) {
        return [v](HostileProject& p) {
            p.project.db().execute("UPDATE 事故情景 SET 失效概率=?, 部件ID='9', 失效模式='物质整体暴露' WHERE sgqjid=?",
                                   {v, p.first});
        };
    };
    auto areaValue = [](const char* field, Value v) {
        return [field, v](HostileProject& p) {
            p.project.db().execute(std::string("UPDATE 人口密度 SET ") + db::quoteIdentifier(field) + "=?", {v});
        };
    };
    auto cloudCase = [](Value v) {
        return [v](HostileProject& p) {
            p.project.insert("扩散结果", {{"sgqjID", p.first}, {"灾害模式", "闪火"}, {"风向", v}, {"点火概率", 0.5},
                                          {"云团中心", 0.0}, {"云团范围1", "0,0|20,5|40,0|"}, {"yselect", -1}});
        };
    };
    // a current cloud record of 甲罐's scenario as the consequence step writes one (0.09 of what
    // the pool fire left), with one field changed
    auto cloudValue = [](const char* field, Value v) {
        return [field, v](HostileProject& p) {
            const auto row = p.project.insert("扩散结果", {{"sgqjID", p.first}, {"灾害模式", "闪火"}, {"风向", 1},
                                                           {"点火概率", 0.09 * 0.91}, {"云团中心", 10.0},
                                                           {"云团范围1", "0,0|20,5|40,0|"},
                                                           {"云团范围2", "0,0|10,3|20,0|"}, {"yselect", -1}});
            p.project.db().execute(std::string("UPDATE 扩散结果 SET ") + db::quoteIdentifier(field) + "=? WHERE rowid=?",
                                   {v, row});
        };
    };
    // `count` current toxic-cloud records of 甲罐's scenario, as the consequence step writes one
    // each, with the last one's field changed
    auto toxicClouds = [](int count, const char* field, Value v) {
        return [count, field, v](HostileProject& p) {
            for (int k = 0; k < count; ++k)
                p.project.insert("扩散结果", {{"sgqjID", p.first}, {"灾害模式", "中毒"}, {"风向", 0}, {"点火概率", 0.9},
                                              {"云团中心", 10.0}, {"云团范围1", "0,0|20,5|40,0|"},
                                              {"云团范围2", "0,0|40,8|80,0|"}, {"云团范围3", ""}, {"云团范围4", ""},
                                              {"yselect", -1}});
            p.project.db().execute(std::string("UPDATE 扩散结果 SET ") + db::quoteIdentifier(field) +
                                       "=? WHERE rowid=(SELECT max(rowid) FROM 扩散结果)",
                                   {v});
        };
    };
    auto secondCloud = [&toxicClouds](const char* field, Value v) { return toxicClouds(2, field, v); };
    // a pipeline whose route runs where `route` says, its x1 and y1 where they were
    auto pipeline = [](const char* route) {
        return [route](HostileProject& p) {
            p.project.db().execute("UPDATE 危险源 SET 危险源类别='长压力管道', xy=? WHERE 危险源名称='甲罐'", {Value(route)});
        };
    };
    auto sourceValue = [](const char* field, Value v) {
        return [field, v](HostileProject& p) {
            p.project.db().execute(std::string("UPDATE 危险源 SET ") + db::quoteIdentifier(field) +
                                       "=? WHERE 危险源名称='甲罐'",
                                   {v});
        };
    };
    const std::string firstResults = std::string(unreasonableConsequencesMessage) + "甲罐";
    const std::string firstCategory = std::string(unknownCategoryMessage) + "甲罐";
    const auto firstMedium = [](const char* stored) {
        return std::string(unknownMediumMessage) + "甲罐：存储物质状态" + stored;
    };
    const std::string firstSubstance = std::string(unknownSubstanceMessage) + "甲罐";
    const std::string firstFar = std::string(farSourcesMessage) + "甲罐";
    struct Case {
        const char* name;
        std::function<void(HostileProject&)> store;
        std::string expected;
        unsigned steps = allSteps;
        //! What the individual-risk step says instead, when it differs: its wind classes
        //! raise every speed below 1.2 m/s to 1.2 before its checks.
        std::string individualRiskExpected = {};
    };
    const Case cases[] = {
        {"失效概率 'abc'", frequency(Value("abc")), firstSource},
        {"失效概率 −1", frequency(Value(-1.0)), firstSource},
        {"失效概率 1e300 (infinite as single)", frequency(Value(1e300)), firstSource},
        {"失效概率 '1e-5 per year' (a number with words)", frequency(Value("1e-5 per year")), firstSource},
        {"失效概率 5 on a leak row", frequency(Value(5.0)), firstSource},
        {"失效概率 1 on a leak row", frequency(Value(1.0)), firstSource},
        {"失效概率 0.99999999 on a leak row: 1 as the steps read it", frequency(Value(0.99999999)), firstSource},
        {"失效概率 1.5 on an exposure row", exposure(Value(1.5)), firstSource},
        // two numbers to db::Value's reader (1, once a year): no save writes it
        {"失效概率 '1D-5'", frequency(Value("1D-5")), firstSource},
        {"two sources, named in table order, the third not",
         [](HostileProject& p) {
             p.project.db().execute("UPDATE 事故情景 SET 失效概率='x' WHERE sgqjid IN (?, ?)", {p.second, p.first});
         },
         std::string(unreasonableSourcesMessage) + "甲罐、乙罐"},
        {"a hole of 20 000 mm", scenarioValue("泄漏尺寸mm", Value(20000.0)), firstSource, consequences},
        {"a hole of −5 mm", scenarioValue("泄漏尺寸mm", Value(-5.0)), firstSource, consequences},
        {"a hole that is a word", scenarioValue("泄漏尺寸mm", Value("大")), firstSource, consequences},
        {"a pool of −2 m²", scenarioValue("液池面积m", Value(-2.0)), firstSource, consequences},
        {"a cloud of 1e39 kg (infinite as single)", scenarioValue("蒸气云质量kg", Value(1e39)), firstSource,
         consequences},
        {"a released mass that is a word", scenarioValue("泄漏量kg", Value("abc")), firstSource, consequences},
        {"no 气象条件 rows: the panel the load fills shows 0 everywhere",
         [](HostileProject& p) {
             for (std::size_t row = 1; row < p.weather.windRose.size(); ++row)
                 p.weather.windRose[row][2] = row < 17 ? "0.000" : "0";
         },
         noWeatherDataMessage},
        {"a wind rose of 3 stored rows, the others added at load with 0",
         [](HostileProject& p) {
             for (std::size_t row = 4; row <= 16; ++row) {
                 p.weather.windRose[row][1] = "0";
                 p.weather.windRose[row][2] = "0.000";
             }
         },
         weather("SSE的风速(m/s)必须大于0！"), allSteps, weather("SSE的风频(%)必须大于0！")},
        {"a direction without frequency",
         [](HostileProject& p) { p.weather.windRose[9][2] = "0.000"; }, weather("W(正西风)的风频(%)必须大于0！")},
        {"frequencies adding up to 160 %",
         [](HostileProject& p) {
             for (std::size_t row = 1; row <= 16; ++row)
                 p.weather.windRose[row][2] = "10";
         },
         weather("各风向的风频(%)累计为160大于100,不符合要求！")},
        {"stability classes adding up to 79.9 %", [](HostileProject& p) { p.weather.stability[4][1] = "19.9"; },
         weather("各大气稳定度风频(%)累计<80,不符合要求！"), consequences},
        // the annual mean wind speed splits the winds of every step: each would take the midpoint
        // of the low and high wind for what the panel's save refuses
        {"no annual mean wind speed", [](HostileProject& p) { p.weather.meanWindSpeed = ""; },
         weather("全年平均风速没有填写！")},
        {"an annual mean wind speed of blanks", [](HostileProject& p) { p.weather.meanWindSpeed = "  "; },
         weather("全年平均风速没有填写！")},
        {"an annual mean wind speed 'abc'", [](HostileProject& p) { p.weather.meanWindSpeed = "abc"; },
         weather("全年平均风速输入格式错误！")},
        {"an annual mean wind speed of 0", [](HostileProject& p) { p.weather.meanWindSpeed = "0"; },
         weather("全年平均风速必须大于0！")},
        {"an annual mean wind speed of −2.6", [](HostileProject& p) { p.weather.meanWindSpeed = "-2.6"; },
         weather("全年平均风速必须大于0！")},
        // the angle every wind is turned by: a text that is no number was taken by its leading
        // digits, an angle beyond one turn as any direction
        {"a map angle 'abc'", [](HostileProject& p) { p.weather.mapOffsetAngle = "abc"; },
         weather("地图偏移角度输入格式错误！")},
        {"a map angle '30abc'", [](HostileProject& p) { p.weather.mapOffsetAngle = "30abc"; },
         weather("地图偏移角度输入格式错误！")},
        {"a map angle 'NaN'", [](HostileProject& p) { p.weather.mapOffsetAngle = "NaN"; },
         weather("地图偏移角度输入格式错误！")},
        {"a map angle 1E+30", [](HostileProject& p) { p.weather.mapOffsetAngle = "1E+30"; },
         weather("地图偏移角度必须在-360°至360°之间！")},
        {"a map angle −360.5", [](HostileProject& p) { p.weather.mapOffsetAngle = "-360.5"; },
         weather("地图偏移角度必须在-360°至360°之间！")},
        // the clouds' ground: a box showing no class, as for a project that stores none
        {"no terrain class", [](HostileProject& p) { p.weather.terrainIndex = -1; }, weather("周边地貌没有选择！"),
         consequences},
        {"a terrain class beyond the list", [](HostileProject& p) { p.weather.terrainIndex = 5; },
         weather("周边地貌没有选择！"), consequences},
        {"风向 4 in a current cloud record", cloudCase(Value(4)), firstResults, individualRisk | societalRisk},
        {"风向 −1", cloudCase(Value(-1)), firstResults, individualRisk | societalRisk},
        {"风向 2³² + 1 (case 1 once cut)", cloudCase(Value(static_cast<std::int64_t>(4294967297LL))), firstResults,
         individualRisk | societalRisk},
        {"风向 1e300", cloudCase(Value(1e300)), firstResults, individualRisk | societalRisk},
        {"风向 1.5", cloudCase(Value(1.5)), firstResults, individualRisk | societalRisk},
        {"风向 'abc'", cloudCase(Value("abc")), firstResults, individualRisk | societalRisk},
        // every record the consequence step writes has its weather case
        {"风向 Null", cloudCase(Value()), firstResults, individualRisk | societalRisk},
        {"风向 '2D0'", cloudCase(Value("2D0")), firstResults, individualRisk | societalRisk},
        {"人口数 'NaN'", areaValue("人口数", Value("NaN")), area, societalRisk},
        {"人口数 −3", areaValue("人口数", Value(-3.0)), area, societalRisk},
        {"人口数 'abc'", areaValue("人口数", Value("abc")), area, societalRisk},
        {"人口数 1e300 (infinite as single)", areaValue("人口数", Value(1e300)), area, societalRisk},
        {"人口数 1e38, more than any place holds", areaValue("人口数", Value(1e38f)), area, societalRisk},
        {"人口数 1.5e8", areaValue("人口数", Value(1.5e8)), area, societalRisk},
        {"mianji −400", areaValue("mianji", Value(-400.0)), area, societalRisk},
        {"人员存在率 1.5", areaValue("人员存在率", Value(1.5)), area, societalRisk},
        {"抗热辐射系数 −0.1", areaValue("抗热辐射系数", Value(-0.1)), area, societalRisk},
        {"抗冲击波系数 'inf'", areaValue("抗冲击波系数", Value("inf")), area, societalRisk},
        // a row coded "9" is an exposure row only on packaged explosives
        {"a sphere's rupture row coded '9' at 失效概率 1",
         [&exposure](HostileProject& p) {
             p.project.db().execute("UPDATE 危险源 SET 危险源类别='球形罐'");
             exposure(Value(1.0))(p);
         },
         firstSource},
        // the consequence results the risk steps compute with
        {"点火概率 5", cloudValue("点火概率", Value(5.0)), firstResults, individualRisk | societalRisk},
        {"点火概率 −1", cloudValue("点火概率", Value(-1.0)), firstResults, individualRisk | societalRisk},
        {"点火概率 'abc'", cloudValue("点火概率", Value("abc")), firstResults, individualRisk | societalRisk},
        {"云团中心 1e30", cloudValue("云团中心", Value(1e30)), firstResults, individualRisk | societalRisk},
        {"云团中心 −5", cloudValue("云团中心", Value(-5.0)), firstResults, individualRisk | societalRisk},
        {"云团范围2 unreadable", cloudValue("云团范围2", Value("0,0|abc,3|")), firstResults,
         individualRisk | societalRisk},
        {"云团范围1 reaching 2e7 m, beyond the models' reach", cloudValue("云团范围1", Value("0,0|20000000,5|")),
         firstResults, individualRisk | societalRisk},
        {"云团中心 2e7, beyond the models' reach", cloudValue("云团中心", Value(2e7)), firstResults,
         individualRisk | societalRisk},
        // what the consequence step never writes
        {"点火概率 Null", cloudValue("点火概率", Value()), firstResults, individualRisk | societalRisk},
        {"云团中心 Null", cloudValue("云团中心", Value()), firstResults, individualRisk | societalRisk},
        {"灾害模式 Null", cloudValue("灾害模式", Value()), firstResults, individualRisk | societalRisk},
        {"灾害模式 '闪火 ' with a trailing blank", cloudValue("灾害模式", Value("闪火 ")), firstResults,
         individualRisk | societalRisk},
        {"灾害模式 '池火'", cloudValue("灾害模式", Value("池火")), firstResults, individualRisk | societalRisk},
        {"点火概率 '0.5D-1' (two numbers to the steps' reader)", cloudValue("点火概率", Value("0.5D-1")), firstResults,
         individualRisk | societalRisk},
        {"a second current record of the same scenario, mode and weather case", secondCloud("点火概率", Value(0.9)),
         firstResults, individualRisk | societalRisk},
        {"云团范围1 Null", cloudValue("云团范围1", Value()), firstResults, individualRisk | societalRisk},
        {"云团范围3 Null on a toxic record", toxicClouds(1, "云团范围3", Value()), firstResults,
         individualRisk | societalRisk},
        // filed by the steps under scenario 甲罐's (toInt64), whatever SQL would join
        {"a second record whose sgqjID reads as 甲罐's scenario, 点火概率 50",
         [&secondCloud](HostileProject& p) {
             secondCloud("点火概率", Value(50.0))(p);
             p.project.db().execute("UPDATE 扩散结果 SET sgqjID=? WHERE rowid=(SELECT max(rowid) FROM 扩散结果)",
                                    {Value(static_cast<double>(p.first) + 0.5)});
         },
         firstResults, individualRisk | societalRisk},
        {"a record whose sgqjID is the text of 甲罐's scenario and 'x', 点火概率 50",
         [&cloudValue](HostileProject& p) {
             cloudValue("点火概率", Value(50.0))(p);
             p.project.db().execute("UPDATE 扩散结果 SET sgqjID=? WHERE rowid=(SELECT max(rowid) FROM 扩散结果)",
                                    {Value(std::to_string(p.first) + "x")});
         },
         firstResults, individualRisk | societalRisk},
        {"池火全概率 5", scenarioValue("池火全概率", Value(5.0)), firstResults, individualRisk | societalRisk},
        {"云爆全概率 5", scenarioValue("云爆全概率", Value(5.0)), firstResults, individualRisk | societalRisk},
        {"BLEVE全概率 −0.1", scenarioValue("BLEVE全概率", Value(-0.1)), firstResults, individualRisk | societalRisk},
        {"池火风险半径1 2e7, beyond the models' reach", scenarioValue("池火风险半径1", Value(2e7)), firstResults,
         individualRisk | societalRisk},
        {"池火风险半径1 Null", scenarioValue("池火风险半径1", Value()), firstResults, individualRisk | societalRisk},
        {"云爆全概率 Null", scenarioValue("云爆全概率", Value()), firstResults, individualRisk | societalRisk},
        // read by the steps as 1.5 and 99 999 m
        {"池火全概率 '1.5D-1'", scenarioValue("池火全概率", Value("1.5D-1")), firstResults,
         individualRisk | societalRisk},
        {"池火风险半径1 '99999D-2'", scenarioValue("池火风险半径1", Value("99999D-2")), firstResults,
         individualRisk | societalRisk},
        {"an explosion's weight of 1 beside the pool fire's 0.09: more than every outcome together",
         scenarioValue("整体爆炸全概率", Value(1.0)), firstResults, individualRisk | societalRisk},
        // more than each outcome writes: a route source's 0.18 of class 甲, 0.09 of a flash fire
        {"池火全概率 0.19", scenarioValue("池火全概率", Value(0.19f)), firstResults, individualRisk | societalRisk},
        {"BLEVE全概率 0.19", scenarioValue("BLEVE全概率", Value(0.19f)), firstResults, individualRisk | societalRisk},
        {"云爆全概率 0.19", scenarioValue("云爆全概率", Value(0.19f)), firstResults, individualRisk | societalRisk},
        {"点火概率 0.1 on a flash-fire record", cloudValue("点火概率", Value(0.1f)), firstResults,
         individualRisk | societalRisk},
        {"a toxic record's 点火概率 0.92 beside the pool fire's 0.09: more than the release", 
         toxicClouds(1, "点火概率", Value(0.92f)), firstResults, individualRisk | societalRisk},
        {"a flash fire's 0.09 and a toxic cloud's 0.85 beside the pool fire's 0.09",
         [&toxicClouds, &cloudValue](HostileProject& p) {
             cloudValue("点火概率", Value(0.09f))(p);
             toxicClouds(1, "点火概率", Value(0.85f))(p);
         },
         firstResults, individualRisk | societalRisk},
        // a toxic record as the step writes it, but for its mode: the exact mode is the only rule it breaks
        {"灾害模式 '中毒 ' on a toxic record with its four profiles", toxicClouds(1, "灾害模式", Value("中毒 ")),
         firstResults, individualRisk | societalRisk},
        // beyond what the pool fire's model writes: its scan stops before 2 000 m, level 1 at most
        // the pool's own half diameter beyond it
        {"池火风险半径2 2001", scenarioValue("池火风险半径2", Value(2001.0f)), firstResults,
         individualRisk | societalRisk},
        {"池火风险半径4 2001", scenarioValue("池火风险半径4", Value(2001.0f)), firstResults,
         individualRisk | societalRisk},
        {"池火风险半径1 3000 on a pool of 100 m²",
         [](HostileProject& p) {
             p.project.db().execute("UPDATE 事故情景 SET 液池面积m=100, 池火风险半径1=3000 WHERE sgqjid=?", {p.first});
         },
         firstResults, individualRisk | societalRisk},
        {"池火风险半径1 3000 without a pool", scenarioValue("池火风险半径1", Value(3000.0f)), firstResults,
         individualRisk | societalRisk},
        {"the four outcome weights 1 each",
         [](HostileProject& p) {
             p.project.db().execute("UPDATE 事故情景 SET 整体爆炸全概率=1, 池火全概率=1, BLEVE全概率=1, 云爆全概率=1 "
                                    "WHERE sgqjid=?",
                                    {p.first});
         },
         firstResults, individualRisk | societalRisk},
        {"池火风险半径2 −3", scenarioValue("池火风险半径2", Value(-3.0)), firstResults, individualRisk | societalRisk},
        {"云爆风险半径5 'abc'", scenarioValue("云爆风险半径5", Value("abc")), firstResults,
         individualRisk | societalRisk},
        // sources left out or computed as something else
        {"物质编号 99999, not in the catalogue", sourceValue("物质编号", Value(99999)), firstSubstance, consequences},
        {"物质编号 Null", sourceValue("物质编号", Value()), firstSubstance, consequences},
        {"物质编号 0", sourceValue("物质编号", Value(0)), firstSubstance, consequences},
        {"危险源类别 '储罐'", sourceValue("危险源类别", Value("储罐")), firstCategory},
        {"危险源类别 ''", sourceValue("危险源类别", Value("")), firstCategory},
        {"危险源类别 Null", sourceValue("危险源类别", Value()), firstCategory},
        // a medium the panel does not save for the category: the release step would pass the tank
        // over as packaged explosives, the steps after it read it as neither liquid nor gas
        {"介质状态 '液态'", sourceValue("介质状态", Value("液态")), firstMedium("为“液态”")},
        {"介质状态 Null", sourceValue("介质状态", Value()), firstMedium("为空")},
        {"介质状态 ''", sourceValue("介质状态", Value("")), firstMedium("为空")},
        {"介质状态 ' 0液态', a blank before the digit", sourceValue("介质状态", Value(" 0液态")), firstMedium("为“ 0液态”")},
        {"介质状态 '3'", sourceValue("介质状态", Value("3")), firstMedium("为“3”")},
        {"介质状态 '2固态' on a tank", sourceValue("介质状态", Value("2固态")), firstMedium("为“2固态”")},
        {"介质状态 '0液态' on packaged explosives, which the panel stores as solid",
         [](HostileProject& p) {
             p.project.db().execute("UPDATE 危险源 SET 危险源类别='爆炸品箱包', 介质状态='0液态' WHERE 危险源名称='甲罐'");
         },
         firstMedium("为“0液态”")},
        {"two sources, named in table order with what they store",
         [](HostileProject& p) {
             p.project.db().execute("UPDATE 危险源 SET 介质状态='气态' WHERE 危险源名称='乙罐'");
             p.project.db().execute("UPDATE 危险源 SET 介质状态='1 气态' WHERE 危险源名称='丙罐'");
             p.project.db().execute("UPDATE 危险源 SET 介质状态='液' WHERE 危险源名称='甲罐'");
         },
         std::string(unknownMediumMessage) + "甲罐：存储物质状态为“液”、乙罐：存储物质状态为“气态”"},
        // the category first: a medium fits a category
        {"危险源类别 '储罐' and 介质状态 '液态'",
         [](HostileProject& p) {
             p.project.db().execute("UPDATE 危险源 SET 危险源类别='储罐', 介质状态='液态' WHERE 危险源名称='甲罐'");
         },
         firstCategory},
        {"a scenario row of no source",
         [](HostileProject& p) {
             p.project.db().execute("UPDATE 事故情景 SET id=99, 失效模式='容器整体破裂' WHERE sgqjid=?", {p.second});
         },
         std::string(orphanScenariosMessage) + "“容器整体破裂”（危险源编号99）"},
        // a lone corner is the lower left one, the map's upper right corner the other: at that
        // corner of the consequence step's map of 400 m × 400 m, or with no map (the risk steps
        // here), the region has no extent; the steps would pass over a third row
        {"a lone 规划点 row at the map's upper right corner",
         [](HostileProject& p) {
             p.project.db().execute("DELETE FROM 规划点 WHERE rowid=(SELECT min(rowid) FROM 规划点)");
         },
         regionCornerBeyondMapMessage, consequences},
        {"a lone 规划点 row and no map",
         [](HostileProject& p) {
             p.project.db().execute("DELETE FROM 规划点 WHERE rowid=(SELECT max(rowid) FROM 规划点)");
         },
         regionWithoutMapMessage, individualRisk | societalRisk},
        {"规划点 of three rows", [](HostileProject& p) { p.project.insert("规划点", {{"x", 100.0}, {"y", 100.0}}); },
         regionOfManyCornersMessage},
        {"x1 1e30", sourceValue("x1", Value(1e30)), firstFar, individualRisk | societalRisk},
        {"x1 1e39 (infinite as single)", sourceValue("x1", Value(1e39)), firstFar, individualRisk | societalRisk},
        {"x1 'abc'", sourceValue("x1", Value("abc")), firstFar, individualRisk | societalRisk},
        {"x1 −1.0001e7: beyond the models' reach from the map", sourceValue("x1", Value(-1.0001e7)), firstFar,
         individualRisk | societalRisk},
        {"a pipeline whose route lies 10⁸ m away, x1 and y1 on the map", pipeline("1e8,100|1.00001e8,100|"),
         firstFar, individualRisk | societalRisk},
        // the region (0, 0)–(400, 400) is the extent: its east edge lies 1.00001·10⁷ m from the route
        {"a pipeline whose route lies just beyond the models' reach", pipeline("1.00005e7,100|1.00006e7,100|"),
         firstFar, individualRisk | societalRisk},
    };
    for (Step step : {Step::Consequences, Step::IndividualRisk, Step::SocietalRisk}) {
        for (const Case& c : cases) {
            if ((c.steps & bitOf(step)) == 0)
                continue;
            HostileProject p(step);
            ASSERT_TRUE(p.library.ok());
            c.store(p);
            const bool raised = step == Step::IndividualRisk && !c.individualRiskExpected.empty();
            EXPECT_SAME_TEXT(p.run(), raised ? c.individualRiskExpected : c.expected) << stepName(step) << ": " << c.name;
            EXPECT_TRUE(p.unchanged()) << stepName(step) << ": " << c.name;
            EXPECT_EQ(nonFiniteCells(p.project.db()), 0) << stepName(step) << ": " << c.name;
        }
    }
}

// The media the panel saves for each category, under its stored text and its list text: a liquid
// or a gas by the first character on every category but packaged explosives, which are neither
// (the panel stores 2固态). Every other medium is refused by name, on the categories the example
// has no source of too.
TEST(SourceMedia, EachCategoryTakesTheMediaThePanelSavesForIt)
{
    const Value media[] = {Value("0液态"), Value("1气态"), Value("0"), Value("1气"), Value("2固态"), Value("液态"),
                           Value(" 0液态"), Value("3"), Value(""), Value()};
    //! The media (by their index in `media`) a category's sources are computed with.
    const std::vector<int> liquidOrGas = {0, 1, 2, 3};
    const std::vector<int> neither = {4, 5, 6, 7, 8, 9};
    struct Category {
        const char* stored;
        std::vector<int> accepted;
    };
    const Category categories[] = {
        {"柱形罐", liquidOrGas},   {"球形罐", liquidOrGas},   {"卧罐", liquidOrGas},
        {"爆炸品箱包", neither},   {"长压力管道", liquidOrGas}, {"锅炉", liquidOrGas},
        {"压力钢瓶", liquidOrGas}, {"连续进料", liquidOrGas}, {"连续进料工艺装置", liquidOrGas},
        {"间歇进料", liquidOrGas}, {"间歇进料工艺装置", liquidOrGas}, {"压力容器", liquidOrGas},
    };
    FixtureProject project;
    test::HazardSourceFields fields;
    fields.name = "源";
    project.addHazardSource(fields);
    for (const Category& category : categories) {
        for (int m = 0; m < static_cast<int>(std::size(media)); ++m) {
            project.db().execute("UPDATE 危险源 SET 危险源类别=?, 介质状态=?", {Value(category.stored), media[m]});
            const bool accepted = std::find(category.accepted.begin(), category.accepted.end(), m) != category.accepted.end();
            const std::string named = media[m].isNull() || media[m].toText().empty() ? "为空" : "为“" + media[m].toText() + "”";
            EXPECT_SAME_TEXT(checkSourceMedia(project.db()),
                             accepted ? std::string() : std::string(unknownMediumMessage) + "源：存储物质状态" + named)
                << category.stored << " " << (media[m].isNull() ? std::string("Null") : media[m].toText());
        }
    }
}

TEST(HostileStoredRows, EmptyFrequenciesAndSensibleAreasPassTheChecks)
{
    HostileProject p(Step::SocietalRisk);
    p.project.db().execute("UPDATE 事故情景 SET 失效概率=NULL WHERE sgqjid=?", {p.first});
    p.project.db().execute("UPDATE 事故情景 SET 失效概率='' WHERE sgqjid=?", {p.second});
    p.project.db().execute("UPDATE 事故情景 SET 失效概率=1, 部件ID='9', 泄漏尺寸mm=10000, 泄漏量kg=0, 液池面积m='' "
                           "WHERE sgqjid=?",
                           {p.third});
    p.project.db().execute("UPDATE 危险源 SET 危险源类别='爆炸品箱包', 介质状态='2固态' WHERE 危险源名称='丙罐'");
    p.project.db().execute("UPDATE 人口密度 SET 人员存在率=0, 抗热辐射系数=1, 抗冲击波系数=0, mianji=0");
    // results at their bounds, as singles (the largest weight of each fire, a route source's of
    // class 甲; an explosion's 1; the pool fire's radii where its scan ends and, over a pool of
    // 2.9·10⁷ m², its own half diameter; a radius and a cloud at the models' reach), a process
    // unit under its stored text, a source far off the region and a pipeline that runs from far
    // off across it
    p.project.db().execute("UPDATE 事故情景 SET 池火全概率=?, BLEVE全概率=?, 云爆全概率=?, 液池面积m=2.9e7, "
                           "池火风险半径1=?, 池火风险半径2=2000, 池火风险半径3=0 WHERE sgqjid=?",
                           {0.18f, 0.18f, 0.18f, static_cast<float>(quarn2::poolFireLevelOneReach(2.9e7f)), p.first});
    ASSERT_GT(quarn2::poolFireLevelOneReach(2.9e7f), 4500) << "the pool's own half diameter";
    p.project.db().execute("UPDATE 事故情景 SET 整体爆炸全概率=1, 池火全概率=0 WHERE sgqjid=?", {p.third});
    p.project.db().execute("UPDATE 事故情景 SET 池火全概率=0, 云爆风险半径4=1e7 WHERE sgqjid=?", {p.second});
    p.project.db().execute("UPDATE 危险源 SET 危险源类别='连续进料', x1=1e6 WHERE 危险源名称='乙罐'");
    p.project.db().execute("UPDATE 危险源 SET 危险源类别='长压力管道', x1=-5e6, xy='-40000,100|200,100|' "
                           "WHERE 危险源名称='甲罐'");
    // the records of one scenario, as the consequence step writes them: the flash fire without
    // its 云团范围3 and 4, a toxic cloud in each weather case, weighted 0.09 and what the flash
    // fire left, 0.91, which add up to 1 + 2.98·10⁻⁸ as singles
    p.project.insert("扩散结果", {{"sgqjID", p.second}, {"灾害模式", "闪火"}, {"风向", 0}, {"点火概率", 0.09f},
                                  {"云团中心", 0.0}, {"云团范围1", "0,0|1600,-5|"}, {"云团范围2", ""}, {"yselect", -1}});
    ASSERT_GT(static_cast<double>(0.09f) + static_cast<double>(0.91f), 1.0);
    for (int weatherCase = 0; weatherCase < 4; ++weatherCase)
        p.project.insert("扩散结果", {{"sgqjID", p.second}, {"灾害模式", "中毒"}, {"风向", weatherCase},
                                      {"点火概率", 0.91f}, {"云团中心", 1e7}, {"云团范围1", "0,0|100,20|1e7,0|"},
                                      {"云团范围2", ""}, {"云团范围3", ""}, {"云团范围4", ""}, {"yselect", -1}});
    // records out of use, and records of no scenario, are never read
    p.project.insert("扩散结果", {{"sgqjID", p.first}, {"风向", 9}, {"yselect", 0}});
    p.project.insert("扩散结果", {{"sgqjID", p.second}, {"灾害模式", "中毒"}, {"风向", 0}, {"yselect", 0}});
    p.project.insert("扩散结果", {{"sgqjID", 99999}, {"风向", Value()}, {"点火概率", 50.0}, {"yselect", -1}});
    EXPECT_SAME_TEXT(checkScenarioValues(p.project.db()), "");
    EXPECT_SAME_TEXT(checkCloudWeatherCases(p.project.db()), "");
    EXPECT_SAME_TEXT(checkPopulationAreas(p.project.db()), "");
    EXPECT_SAME_TEXT(checkRiskStepInputs(p.project.db(), MapExtent{}), "");
    EXPECT_SAME_TEXT(weatherRefusal(p.weather, true), "");
    EXPECT_SAME_TEXT(p.run(), "");
}

// The assessed region: 规划点 row 1 is the lower left corner, row 2 the upper right one, a
// missing row 2 or a 0 in it the map's edge. What has no extent is refused, naming what was
// found; everything else is the region the grids are laid over.
TEST(AssessedRegion, ALoneCornerReachesToTheMapsEdgeAndWhatHasNoExtentIsNamed)
{
    struct Corner {
        double x, y;
    };
    struct Case {
        const char* name;
        std::vector<Corner> rows;
        MapExtent map;
        std::string expected;
        AssessedRegion region = {}; //!< as read with the map's size, where the region passes
    };
    const MapExtent map{400, 300};
    const MapExtent noMap{};
    const Case cases[] = {
        {"two corners", {{0, 0}, {400, 400}}, map, "", {0, 0, 400, 400}},
        {"no rows: the whole map, as loading a map leaves the project", {}, map, "", {0, 0, 400, 300}},
        {"a lone corner: to the map's upper right corner", {{100, 50}}, map, "", {100, 50, 400, 300}},
        {"a lone corner spelt as two rows, the second (0, 0)", {{100, 50}, {0, 0}}, map, "", {100, 50, 400, 300}},
        {"a second row (0, 500) takes x2 from the map and keeps y2", {{100, 50}, {0, 500}}, map, "",
         {100, 50, 400, 500}},
        {"a lone corner below and left of the origin, no map: to (0, 0)", {{-50, -60}}, noMap, "", {-50, -60, 0, 0}},
        {"a region of 1 m × 1 m is a region", {{100, 100}, {101, 101}}, map, "", {100, 100, 101, 101}},
        // no extent, each named for what was found
        {"a lone corner on the map's right edge", {{400, 100}}, map, regionCornerBeyondMapMessage},
        {"a lone corner on the map's upper edge", {{100, 300}}, map, regionCornerBeyondMapMessage},
        {"a lone corner at the map's upper right corner", {{400, 300}}, map, regionCornerBeyondMapMessage},
        {"a lone corner beyond the map's upper right corner", {{500, 400}}, map, regionCornerBeyondMapMessage},
        {"a corner beyond the map's right edge, a second row of x 0", {{450, 100}, {0, 200}}, map,
         regionCornerBeyondMapMessage},
        // a map 1000.00002 m wide is 1000 m as both grids read it (a single)
        {"a lone corner on the edge of a map 1000.00002 m wide", {{1000, 100}}, MapExtent{1000.00002, 300},
         regionCornerBeyondMapMessage},
        {"corners swapped", {{300, 300}, {100, 100}}, map, regionCornersSwappedMessage},
        {"corners swapped in x only", {{300, 100}, {100, 200}}, map, regionCornersSwappedMessage},
        {"corners equal", {{100, 100}, {100, 100}}, map, regionCornersSwappedMessage},
        {"corners far beyond the map, swapped", {{5000, 5000}, {4000, 4000}}, map, regionCornersSwappedMessage},
        {"no rows and no map", {}, noMap, regionWithoutMapMessage},
        {"a lone corner and no map", {{100, 100}}, noMap, regionWithoutMapMessage},
        {"a second row of x 0 and no map", {{100, 100}, {0, 200}}, noMap, regionWithoutMapMessage},
        {"three rows", {{0, 0}, {400, 300}, {100, 100}}, map, regionOfManyCornersMessage},
        {"x1 1e39, infinite as a single", {{1e39, 0}, {400, 300}}, map, regionCornerNotNumberMessage},
        {"y2 −1e39", {{0, 0}, {400, -1e39}}, map, regionCornerNotNumberMessage},
    };
    // a Single column, as the program stores it; a value beyond a single only as a double
    auto stored = [](double v) {
        return std::fabs(v) <= std::numeric_limits<float>::max() ? Value(static_cast<float>(v)) : Value(v);
    };
    for (const Case& c : cases) {
        FixtureProject project;
        for (const Corner& corner : c.rows)
            project.insert("规划点", {{"x", stored(corner.x)}, {"y", stored(corner.y)}});
        EXPECT_SAME_TEXT(checkAssessedRegion(project.db(), c.map.width, c.map.height), c.expected) << c.name;
        if (!c.expected.empty())
            continue;
        const AssessedRegion read = readAssessedRegion(project.db(), c.map.width, c.map.height);
        EXPECT_EQ(read.x1, c.region.x1) << c.name;
        EXPECT_EQ(read.y1, c.region.y1) << c.name;
        EXPECT_EQ(read.x2, c.region.x2) << c.name;
        EXPECT_EQ(read.y2, c.region.y2) << c.name;
    }
}

// A source stands where it stands: off the map, beyond the reach of its own harm, far away, it is
// computed and contributes what reaches the region, which may be nothing. Only a place farther
// from the map than any consequence model reaches is no place a source of the assessment could
// be: a mistyped or damaged position.
TEST(SourcePositions, OnlyAPlaceNoModelReachesFromIsRefused)
{
    // 甲罐's pool fire reaches 60 m; the map is 400 m × 400 m, as is the region
    const std::string refused = std::string(farSourcesMessage) + "甲罐";
    const double far = quarn2::farthestReach;
    auto place = [](double x, double y) {
        return [x, y](HostileProject& p) {
            p.project.db().execute("UPDATE 危险源 SET x1=?, y1=? WHERE 危险源名称='甲罐'", {x, y});
        };
    };
    auto route = [](const char* points) {
        return [points](HostileProject& p) {
            p.project.db().execute("UPDATE 危险源 SET 危险源类别='长压力管道', xy=? WHERE 危险源名称='甲罐'",
                                   {Value(points)});
        };
    };
    // a toxic cloud of 甲罐's scenario reaching 500 m downwind and 40 m across, its centre 100 m out
    auto cloud = [](HostileProject& p) {
        p.project.insert("扩散结果", {{"sgqjID", p.first}, {"灾害模式", "中毒"}, {"风向", 0}, {"点火概率", 0.9},
                                      {"云团中心", 100.0}, {"云团范围1", "0,0|250,40|500,0|"}, {"云团范围2", ""},
                                      {"云团范围3", ""}, {"云团范围4", ""}, {"yselect", -1}});
    };
    struct Case {
        const char* name;
        std::function<void(HostileProject&)> store;
        std::string expected;
        MapExtent map = MapExtent{400, 400};
        double regionEast = 400; //!< x of the region's upper right corner
    };
    const Case cases[] = {
        {"on the map", place(100, 100), ""},
        {"on the map's edge", place(0, 400), ""},
        {"50 m off the map: its pool fire reaches it", place(-50, 100), ""},
        {"100 m off the map: its pool fire of 60 m does not, so it adds nothing", place(-100, 100), ""},
        {"700 m off the map, beyond its cloud",
         [&](HostileProject& p) {
             cloud(p);
             place(100, 1100)(p);
         },
         ""},
        {"1 000 km off the map", place(1e6, 100), ""},
        {"the models' reach east of the map", place(400 + far, 100), ""},
        {"2 m farther", place(400 + far + 2, 100), refused},
        {"the models' reach below the map", place(100, -far), ""},
        {"2 m farther", place(100, -far - 2), refused},
        {"8 000 km west and south of the map's corner: 11 314 km from it", place(-8e6, -8e6), refused},
        {"1 000 km off, with no map: judged by the region", place(1e6, 100), "", MapExtent{}},
        {"beyond the models' reach, with no map: judged by the region", place(-far - 2, 100), refused, MapExtent{}},
        {"a region reaching 500 m east of the map widens the extent", place(900 + far, 100), "", MapExtent{400, 400},
         900},
        {"a pipeline crossing the map, both ends 20 km off it", route("-20000,100|20000,100|"), ""},
        {"a pipeline passing 600 m above the map", route("-20000,1000|20000,1000|"), ""},
        {"a pipeline moved 1 000 km away, x1 and y1 on the map", route("1000000,100|1000200,100|1000300,200|"), ""},
        {"a pipeline on the map, x1 and y1 1 000 km off it",
         [&](HostileProject& p) {
             route("100,100|300,100|")(p);
             place(1e6, 100)(p);
         },
         ""},
        {"a pipeline crossing the map, its far end beyond the models' reach", route("-20000,100|20000000,100|"),
         refused},
        // x1 and y1 are no part of a pipeline's place, but the steps read them as singles
        {"a pipeline crossing the map, x1 1e39 (infinite as single)",
         [&](HostileProject& p) {
             route("100,100|300,100|")(p);
             place(1e39, 100)(p);
         },
         refused},
        {"a pipeline whose route cannot be read: the steps name it", route("100,100|abc,100|"), ""},
    };
    for (const Case& c : cases) {
        HostileProject p(Step::SocietalRisk);
        p.project.db().execute("UPDATE 规划点 SET x=? WHERE rowid=(SELECT max(rowid) FROM 规划点)", {c.regionEast});
        c.store(p);
        EXPECT_SAME_TEXT(checkSourcePositions(p.project.db(), c.map), c.expected) << c.name;
    }
}

// ---------------------------------------------------------------- the catalogue values the models read

//! A project of one placed source of substance 2001 and one scenario with the outcomes given on.
struct CatalogueProject {
    CatalogueProject(const test::FieldValues& properties, const test::FieldValues& outcomes,
                     const std::string& phase = "0液态")
    {
        test::FieldValues substance = {{"Mw", "17"}, {"Hc", "18600"}, {"燃烧速率", "0.05"}, {"Pv", "857"},
                                       {"Tb", "-33.3"}, {"ytmd", "0.68"}, {"爆炸下限(V%)", "15"},
                                       {"毒性系数A", "-15.6"}, {"毒性系数B", "1"}, {"毒性系数N", "2"},
                                       {"接触限值", "20"}, {"qtmd", "0.588"}, {"Hv", "1370000"}, {"Cp", "4440"},
                                       {"Cv", "2060"}, {"W_no", "23003"}};
        for (const auto& [column, value] : properties) {
            auto same = [&column](const auto& field) { return field.first == column; };
            std::find_if(substance.begin(), substance.end(), same)->second = value;
        }
        system.addSubstance(2001, "试验物质", substance);
        test::HazardSourceFields fields;
        fields.name = "甲罐";
        fields.category = "卧罐";
        fields.phase = phase;
        fields.substanceNumber = 2001;
        fields.x1 = 100;
        fields.y1 = 100;
        test::FieldValues scenario = outcomes;
        scenario.emplace_back("id", project.addHazardSource(fields));
        project.insert("事故情景", scenario);
    }
    std::string check() { return checkSubstanceValues(project.db(), system.db()); }

    FixtureProject project;
    test::FixtureSystem system;
};

//! The catalogue refusal of 试验物质（甲罐）, naming each value as the gate names it: the caption
//! of its box in the substance window and the text stored.
std::string catalogueRefusal(const std::vector<std::pair<std::string, std::string>>& values)
{
    std::string named;
    for (const auto& [column, text] : values)
        named += (named.empty() ? "：" : "，") + std::string(basedata::catalogueBoundOf(column)->caption) + "为“" +
                 text + "”";
    return std::string(unusableSubstanceMessage) + "试验物质（甲罐）" + named;
}

//! Marks a case whose refusal names the values the case sets (but the placeholders it sets
//! beside them).
const std::string refusedMark = "refused: the values set";

//! What a case's check must give: its expected text, or the refusal naming its values.
std::string expectedOf(const std::string& expected, const test::FieldValues& properties)
{
    if (expected != refusedMark)
        return expected;
    std::vector<std::pair<std::string, std::string>> named;
    for (const auto& [column, value] : properties) {
        const std::string text = value.isNull() ? std::string() : value.toText();
        if (!basedata::cataloguePlaceholder(quarnel::trimBlanks(text)))
            named.emplace_back(column, text);
    }
    return catalogueRefusal(named);
}

TEST(SubstanceValues, WhatTheSwitchedOnOutcomesReadMustBeUsable)
{
    const Value on = Value::boolean(true);
    const test::FieldValues everyOutcome = {{"整体爆炸", on}, {"部件ID", "9"}, {"池火", on}, {"BLEVE", on},
                                            {"云爆/LEF", on}, {"有毒扩散", on}};
    const std::string& refused = refusedMark;
    // the toxic cloud converts its concentrations with the molar mass, and a liquefied gas's cloud
    // burns with its own: none is refused by name
    const std::string withoutMolarMass = std::string(missingMolarMassMessage) + "试验物质（甲罐）";
    struct Case {
        const char* name;
        test::FieldValues properties;
        test::FieldValues outcomes;
        std::string expected;
    };
    const Case cases[] = {
        {"usable values", {}, everyOutcome, ""},
        {"the placeholders and empty values of a flammable liquid: the step's to log", {{"Mw", "无资料"}, {"Hc", "无意义"},
         {"燃烧速率", ""}, {"毒性系数A", Value()}, {"毒性系数B", "无资料"}, {"毒性系数N", " 无意义 "}, {"ytmd", " 无资料 "},
         {"接触限值", "无意义"}, {"W_no", "32001"}}, everyOutcome, ""},
        // a molar mass of 0 is none: the toxic cloud of a toxic substance cannot do without one
        {"Mw 0 of a toxic substance", {{"Mw", "0"}}, {{"有毒扩散", on}}, withoutMolarMass},
        // the cloud burns with the molar mass its release took: a flammable liquid's 30 g/mol;
        // the release of a liquefied gas (W_no 2…) cannot do without its own
        {"Mw 0 of a flammable liquid with the vapour-cloud explosion on: the release's 30 g/mol",
         {{"Mw", "0"}, {"W_no", "32001"}}, {{"云爆/LEF", on}}, ""},
        {"Mw 0 of a liquefied gas with the vapour-cloud explosion on", {{"Mw", "0"}}, {{"云爆/LEF", on}},
         withoutMolarMass},
        {"Mw '无资料' of a liquefied gas with the vapour-cloud explosion on", {{"Mw", "无资料"}}, {{"云爆/LEF", on}},
         withoutMolarMass},
        {"Mw Null of a toxic substance", {{"Mw", Value()}}, {{"有毒扩散", on}}, withoutMolarMass},
        {"Mw '' of a toxic substance", {{"Mw", ""}}, {{"有毒扩散", on}}, withoutMolarMass},
        {"Mw '无资料' of a toxic substance", {{"Mw", "无资料"}}, {{"有毒扩散", on}}, withoutMolarMass},
        {"Mw '无意义' of a toxic substance", {{"Mw", " 无意义 "}}, {{"有毒扩散", on}}, withoutMolarMass},
        {"Mw 0 of a substance toxic by its exposure limit alone",
         {{"Mw", "0"}, {"毒性系数A", "无资料"}, {"毒性系数B", "无资料"}, {"毒性系数N", "无资料"}}, {{"有毒扩散", on}},
         withoutMolarMass},
        {"Mw '无资料' of a substance without any toxicity: no toxic outcome, the step's line in the log",
         {{"Mw", "无资料"}, {"毒性系数A", "无资料"}, {"毒性系数B", "无资料"}, {"毒性系数N", "无资料"}, {"接触限值", "无资料"}},
         {{"有毒扩散", on}}, ""},
        {"Mw '无资料' of a toxic flammable liquid with the toxic cloud off", {{"Mw", "无资料"}, {"W_no", "32001"}},
         {{"云爆/LEF", on}}, ""},
        {"Mw 0 beside a value no substance has: that value first", {{"Mw", "0"}, {"毒性系数A", "x"}}, {{"有毒扩散", on}},
         catalogueRefusal({{"毒性系数A", "x"}})},
        {"Mw −17", {{"Mw", "-17"}}, {{"云爆/LEF", on}}, refused},
        {"Mw 'abc'", {{"Mw", "abc"}}, {{"有毒扩散", on}}, refused},
        {"Mw 'abc' with neither cloud on: not read", {{"Mw", "abc"}}, {{"池火", on}}, ""},
        {"Hc 'NaN'", {{"Hc", "NaN"}}, {{"BLEVE", on}}, refused},
        {"Hc 1e39, beyond a single", {{"Hc", "1e39"}}, {{"云爆/LEF", on}}, refused},
        {"Hc 1e36: a single, but not in J/kg for the pool fire", {{"Hc", "1e36"}}, {{"池火", on}}, refused},
        {"Hc 'abc' on a whole explosion of an inventory", {{"Hc", "abc"}}, {{"整体爆炸", on}, {"部件ID", "9"}},
         refused},
        {"Hc 'abc' on a physical explosion: not read", {{"Hc", "abc"}}, {{"整体爆炸", on}, {"部件ID", "4"}}, ""},
        {"a burning rate of −0.05", {{"燃烧速率", "-0.05"}}, {{"池火", on}}, refused},
        {"a burning rate of 0: the step's default rate, as for an empty one", {{"燃烧速率", "0"}}, {{"池火", on}}, ""},
        {"Pv 'x'", {{"Pv", "x"}}, {{"BLEVE", on}}, refused},
        {"Tb '−33,3': the fireball reads a boiling point that is no number as none", {{"Tb", "-33,3"}},
         {{"BLEVE", on}}, ""},
        {"Tb '40~200', a boiling range", {{"Tb", "40~200"}}, {{"BLEVE", on}}, ""},
        {"ytmd 'abc' of a liquid", {{"ytmd", "abc"}}, {{"BLEVE", on}}, refused},
        {"ytmd 'abc' of a gas: not read", {{"ytmd", "abc"}}, {{"BLEVE", on}}, ""},
        {"ytmd 1e36 of a liquid: a single, but not in kg/m³", {{"ytmd", "1e36"}}, {{"BLEVE", on}}, refused},
        {"ytmd −0.682 of a liquid: no fireball mass", {{"ytmd", "-0.682"}}, {{"BLEVE", on}}, refused},
        {"a lower explosion limit 'x'", {{"爆炸下限(V%)", "x"}}, {{"云爆/LEF", on}}, refused},
        {"毒性系数A 'x'", {{"毒性系数A", "x"}}, {{"有毒扩散", on}}, refused},
        {"毒性系数N '2D0' (two numbers to other readers, one to the step's)", {{"毒性系数N", "2D0"}},
         {{"有毒扩散", on}}, ""},
        {"接触限值 '1e40'", {{"接触限值", "1e40"}}, {{"有毒扩散", on}}, refused},
        {"毒性系数B 'x' with the toxic cloud off", {{"毒性系数B", "x"}}, {{"云爆/LEF", on}}, ""},
        // numbers no real substance has in the column's unit
        {"Mw 0.017031 (kg/mol)", {{"Mw", "0.017031"}}, {{"有毒扩散", on}}, refused},
        {"Mw 3.4e38", {{"Mw", "3.4e38"}}, {{"云爆/LEF", on}}, refused},
        {"Hc 18.6 (MJ/kg)", {{"Hc", "18.6"}}, {{"整体爆炸", on}, {"部件ID", "9"}}, refused},
        {"a burning rate of 15 (g/(m²·s))", {{"燃烧速率", "15"}}, {{"池火", on}}, refused},
        {"Pv 857000 (Pa)", {{"Pv", "857000"}}, {{"BLEVE", on}}, refused},
        {"Tb −3300", {{"Tb", "-3300"}}, {{"BLEVE", on}}, refused},
        {"ytmd 682 of a liquid (kg/m³)", {{"ytmd", "682"}}, {{"BLEVE", on}}, refused},
        {"ytmd 682 of a gas: not read", {{"ytmd", "682"}}, {{"BLEVE", on}}, ""},
        {"a lower explosion limit of 0.021 (a fraction)", {{"爆炸下限(V%)", "0.021"}}, {{"云爆/LEF", on}}, refused},
        {"a lower explosion limit of 100", {{"爆炸下限(V%)", "100"}}, {{"云爆/LEF", on}}, refused},
        {"毒性系数A 3.4e38", {{"毒性系数A", "3.4e38"}}, {{"有毒扩散", on}}, refused},
        {"毒性系数B −1", {{"毒性系数B", "-1"}}, {{"有毒扩散", on}}, refused},
        {"毒性系数N 1e-45", {{"毒性系数N", "1e-45"}}, {{"有毒扩散", on}}, refused},
        // 0 where the steps read it as no value; a negative limit, which the toxic cloud would
        // take by its magnitude, is no concentration a substance has
        {"接触限值 0: none", {{"接触限值", "0"}}, {{"有毒扩散", on}}, ""},
        {"接触限值 −20", {{"接触限值", "-20"}}, {{"有毒扩散", on}}, refused},
        {"接触限值 −0.0001", {{"接触限值", "-0.0001"}}, {{"有毒扩散", on}}, refused},
        {"接触限值 −1e6", {{"接触限值", "-1e6"}}, {{"有毒扩散", on}}, refused},
        {"Pv 0: the fireball's to log", {{"Pv", "0"}}, {{"BLEVE", on}}, ""},
        {"Pv −1", {{"Pv", "-1"}}, {{"BLEVE", on}}, refused},
        // A, B and n all 0: no coefficients, the toxic cloud derives them from the limit; a B or n
        // of 0 beside given coefficients would leave the toxic cloud out without a word
        {"毒性系数A, B and n 0", {{"毒性系数A", "0"}, {"毒性系数B", "0"}, {"毒性系数N", "0"}}, {{"有毒扩散", on}}, ""},
        {"毒性系数A and B 0, n absent", {{"毒性系数A", "0"}, {"毒性系数B", "0"}, {"毒性系数N", "无资料"}},
         {{"有毒扩散", on}}, ""},
        {"毒性系数B 0 beside A and n", {{"毒性系数B", "0"}}, {{"有毒扩散", on}}, catalogueRefusal({{"毒性系数A", "-15.6"}, {"毒性系数B", "0"}, {"毒性系数N", "2"}})},
        {"毒性系数N 0 beside A and B", {{"毒性系数N", "0"}}, {{"有毒扩散", on}}, catalogueRefusal({{"毒性系数A", "-15.6"}, {"毒性系数B", "1"}, {"毒性系数N", "0"}})},
        // coefficients given in part: the toxic cloud would set them aside for the limit's
        {"毒性系数A 0 beside B and n", {{"毒性系数A", "0"}}, {{"有毒扩散", on}}, catalogueRefusal({{"毒性系数A", "0"}, {"毒性系数B", "1"}, {"毒性系数N", "2"}})},
        {"毒性系数A alone", {{"毒性系数B", "无资料"}, {"毒性系数N", "无资料"}}, {{"有毒扩散", on}},
         catalogueRefusal({{"毒性系数A", "-15.6"}, {"毒性系数B", "无资料"}, {"毒性系数N", "无资料"}})},
        {"毒性系数A and B without n", {{"毒性系数N", "无资料"}}, {{"有毒扩散", on}}, catalogueRefusal({{"毒性系数A", "-15.6"}, {"毒性系数B", "1"}, {"毒性系数N", "无资料"}})},
        // 0 where the steps read it as none: a substance that does not burn, forms no explosive
        // cloud
        {"Hc 0: none", {{"Hc", "0"}}, {{"整体爆炸", on}, {"部件ID", "9"}, {"池火", on}, {"BLEVE", on}, {"云爆/LEF", on}}, ""},
        {"a lower explosion limit of 0: none", {{"爆炸下限(V%)", "0"}}, {{"云爆/LEF", on}}, ""},
        {"Hc −500: no substance's", {{"Hc", "-500"}}, {{"池火", on}}, refused},
        {"毒性系数B 0 beside A and n, the toxic cloud off", {{"毒性系数B", "0"}}, {{"云爆/LEF", on}}, ""},
        {"Tb −3300 with the fireball off: not read", {{"Tb", "-3300"}}, {{"有毒扩散", on}}, ""},
    };
    for (const Case& c : cases) {
        CatalogueProject p(c.properties, c.outcomes,
                           std::string(c.name).find("of a gas") != std::string::npos ? "1气态" : "0液态");
        EXPECT_SAME_TEXT(p.check(), expectedOf(c.expected, c.properties)) << c.name;
    }
    // a source the step leaves out reads nothing
    CatalogueProject unplaced({{"Mw", "abc"}}, {{"有毒扩散", on}});
    unplaced.project.db().execute("UPDATE 危险源 SET x1=NULL");
    EXPECT_SAME_TEXT(unplaced.check(), "");
}

TEST(SubstanceValues, WhatTheReleaseStepReadsMustBeUsable)
{
    // read by the release step for every source it prepares, placed or not, whatever its outcomes
    const std::string& refused = refusedMark;
    struct Case {
        const char* name;
        test::FieldValues properties;
        std::string expected;
        const char* phase = "0液态";
    };
    const Case cases[] = {
        {"usable values", {}, ""},
        {"usable values of a gas", {}, "", "1气态"},
        {"the placeholders and empty values: the step's own", {{"ytmd", "无资料"}, {"Cp", " 无资料 "}, {"Hv", "无意义"},
         {"Tb", ""}, {"Mw", Value()}}, ""},
        {"the placeholders of a gas", {{"qtmd", "无意义"}, {"Cv", "无资料"}}, "", "1气态"},
        {"ytmd −0.682", {{"ytmd", "-0.682"}}, refused},
        {"ytmd 0", {{"ytmd", "0"}}, refused},
        {"ytmd 'abc'", {{"ytmd", "abc"}}, refused},
        {"ytmd 1e36: a single, but not in kg/m³", {{"ytmd", "1e36"}}, refused},
        {"ytmd 1e34: 100 m³ of it weigh more than a single holds", {{"ytmd", "1e34"}}, refused},
        {"Hv −1", {{"Hv", "-1"}}, refused},
        {"Hv 0: none, as an empty one (the release flashes by its own factor)", {{"Hv", "0"}}, ""},
        {"Hv absent beside a Cp: the release's to refuse where a pool would boil", {{"Hv", "无资料"}}, ""},
        {"Hv −1 without a specific heat: the model takes its own pair, but no substance has it",
         {{"Hv", "-1"}, {"Cp", "无资料"}}, refused},
        {"Hv 1e39", {{"Hv", "1e39"}}, refused},
        {"Cp 'abc'", {{"Cp", "abc"}}, refused},
        {"Cp −5: none to the step, but no substance's", {{"Cp", "-5"}}, refused},
        {"Cp 1e39", {{"Cp", "1e39"}}, refused},
        {"Tb 'abc': the step's 80 °C", {{"Tb", "abc"}}, ""},
        {"Tb '40~200', a boiling range: the step's 80 °C", {{"Tb", "40~200"}}, ""},
        {"Tb 1e39", {{"Tb", "1e39"}}, refused},
        {"Mw 1e39", {{"Mw", "1e39"}}, refused},
        {"Mw −17 of a gas", {{"Mw", "-17"}}, refused, "1气态"},
        {"Mw 0 of a liquid: none, the step's default or its refusal by name", {{"Mw", "0"}}, ""},
        {"qtmd −1", {{"qtmd", "-1"}}, refused, "1气态"},
        {"qtmd 'abc'", {{"qtmd", "abc"}}, refused, "1气态"},
        {"qtmd 1e39", {{"qtmd", "1e39"}}, refused, "1气态"},
        {"Cv 'abc'", {{"Cv", "abc"}}, refused, "1气态"},
        {"Cv 1e39", {{"Cv", "1e39"}}, refused, "1气态"},
        {"qtmd 'abc' of a liquid: not read", {{"qtmd", "abc"}}, ""},
        {"ytmd, Cp, Hv and Tb 'abc' of a gas: not read", {{"ytmd", "abc"}, {"Cp", "abc"}, {"Hv", "abc"}, {"Tb", "abc"}},
         "", "1气态"},
        {"a packaged solid: not prepared", {{"ytmd", "abc"}, {"qtmd", "abc"}}, "", "2固态"},
        // numbers no real substance has in the column's unit, as typed for ammonia
        {"ytmd 682 (kg/m³)", {{"ytmd", "682"}}, refused},
        {"Mw 0.017031 (kg/mol)", {{"Mw", "0.017031"}}, refused},
        {"Cp 4.44 (kJ/(kg·K))", {{"Cp", "4.44"}}, refused},
        {"Hv 1370 (kJ/kg)", {{"Hv", "1370"}}, refused},
        {"Tb −3300", {{"Tb", "-3300"}}, refused},
        {"Mw 1e-45", {{"Mw", "1e-45"}}, refused},
        {"ytmd 1e-45", {{"ytmd", "1e-45"}}, refused},
        {"Hv 1e-45", {{"Hv", "1e-45"}}, refused},
        {"Cp 1e-45", {{"Cp", "1e-45"}}, refused},
        {"Hv 3.4e38", {{"Hv", "3.4e38"}}, refused},
        {"Tb 3.4e38", {{"Tb", "3.4e38"}}, refused},
        {"Mw 3.4e38 of a gas", {{"Mw", "3.4e38"}}, refused, "1气态"},
        {"qtmd 1e-45", {{"qtmd", "1e-45"}}, refused, "1气态"},
        {"Cv 2.06 (kJ/(kg·K))", {{"Cv", "2.06"}}, refused, "1气态"},
        {"Cv 2.06 of a liquid: not read", {{"Cv", "2.06"}}, ""},
        // the extremes of real substances
        {"helium's Hv, mercury's Cp and density", {{"Hv", "20900"}, {"Cp", "140"}, {"ytmd", "13.6"}}, ""},
        {"liquid hydrogen's density, Cp and Tb, hydrogen's Mw",
         {{"ytmd", "0.0708"}, {"Cp", "9690"}, {"Tb", "-252.9"}, {"Mw", "2.016"}}, ""},
        {"hydrogen gas", {{"qtmd", "0.0696"}, {"Cv", "14300"}, {"Mw", "2.016"}}, "", "1气态"},
        {"a boiling point as high as tungsten's, a heat of vaporisation as boron's",
         {{"Tb", "5555"}, {"Hv", "45000000"}}, ""},
        {"nitrocellulose's molar mass", {{"Mw", "1000000"}}, ""},
        {"two values refused: both named", {{"Cp", "4.44"}, {"Hv", "1370"}}, refused},
        {"uranium hexafluoride vapour", {{"qtmd", "12.2"}, {"Mw", "352.02"}}, "", "1气态"},
    };
    for (const Case& c : cases) {
        CatalogueProject p(c.properties, {}, c.phase);
        p.project.db().execute("UPDATE 危险源 SET x1=NULL");
        EXPECT_SAME_TEXT(checkSubstanceValues(p.project.db(), p.system.db(), CatalogueReaders::ReleaseAndConsequenceSteps),
                         expectedOf(c.expected, c.properties))
            << c.name;
    }
    // the gas's mass is its volume times qtmd × 1.29 kg/m³: a single for every volume the source's
    // own bound admits (1e8 m³), so a volume beyond it is the source's to mend and the source's
    // check names it (the density is right at any volume)
    for (const double volume : {1e8, 3e36, 1e300}) {
        CatalogueProject gas({{"qtmd", "100"}}, {}, "1气态");
        gas.project.db().execute("UPDATE 危险源 SET x1=NULL, 总容积或总质量=?", {volume});
        EXPECT_SAME_TEXT(checkSubstanceValues(gas.project.db(), gas.system.db(), CatalogueReaders::ReleaseAndConsequenceSteps),
                         "")
            << volume << " m³";
    }
    // the largest inventory of the densest gas and liquid the catalogue admits
    EXPECT_TRUE(numtext::fitsSingle(hazards::largestInventory * basedata::gasDensityBound.high * gasDensityScale));
    EXPECT_TRUE(numtext::fitsSingle(hazards::largestInventory * basedata::liquidDensityBound.high * liquidDensityScale));
    // the consequence step reads none of them
    CatalogueProject consequences({{"Hv", "-1"}, {"Cp", "abc"}}, {{"池火", Value::boolean(true)}});
    EXPECT_SAME_TEXT(consequences.check(), "");
    // water and the inert gas are passed over
    CatalogueProject boiler({{"ytmd", "abc"}}, {});
    boiler.system.addSubstance(4050, "水", {{"ytmd", "abc"}});
    boiler.project.db().execute("UPDATE 危险源 SET 物质编号=4050");
    EXPECT_SAME_TEXT(checkSubstanceValues(boiler.project.db(), boiler.system.db(), CatalogueReaders::ReleaseAndConsequenceSteps),
                     "");
}

TEST(SubstanceValues, EveryShippedSubstancePassesForEveryOutcome)
{
    // real work is never refused: each substance of the catalogue as built, as a liquid and as a
    // gas, with every outcome switched on, whatever its classification allows
    test::FixtureSystem system(test::FixtureSystem::Catalogue::AsBuilt);
    FixtureProject project;
    const Value on = Value::boolean(true);
    db::Recordset numbers = system.db().query("SELECT 序号 FROM 危险化学品 ORDER BY rowid");
    int sources = 0;
    for (numbers.moveFirst(); !numbers.eof(); numbers.moveNext()) {
        for (const char* phase : {"0液态", "1气态"}) {
            test::HazardSourceFields fields;
            fields.name = "源" + std::to_string(++sources);
            fields.category = "卧罐";
            fields.phase = phase;
            fields.substanceNumber = static_cast<int>(numbers.field(0).toInt64());
            fields.x1 = 100;
            fields.y1 = 100;
            // the largest inventory a source holds, whose mass the release step computes
            fields.inventory = hazards::largestInventory;
            project.insert("事故情景", {{"id", project.addHazardSource(fields)}, {"整体爆炸", on}, {"部件ID", "9"},
                                        {"池火", on}, {"BLEVE", on}, {"云爆/LEF", on}, {"有毒扩散", on}});
        }
    }
    ASSERT_GT(sources, 100) << "the catalogue as built";
    EXPECT_SAME_TEXT(checkSubstanceValues(project.db(), system.db()), "");
    EXPECT_SAME_TEXT(checkSubstanceValues(project.db(), system.db(), CatalogueReaders::ReleaseAndConsequenceSteps), "")
        << "and what the release step reads";
}

TEST(MeanTemperature, WhatTheWeatherPanelsSaveRefusesIsRefused)
{
    const auto weather = [](const char* message) {
        return std::string(unusableWeatherPrefix) + message + unusableWeatherSuffix;
    };
    const std::string refused = weather("全年平均气温必须在-70℃至45℃之间！");
    struct Case {
        const char* name;
        const char* text;
        std::string expected;
    };
    const Case cases[] = {
        {"the example's 16.2 °C", "16.2", ""},
        {"the Antarctic plateau, the coldest annual mean", "-58", ""},
        {"Dallol, the warmest annual mean", "34.4", ""},
        {"the bound's ends", "-70", ""},
        {"", "45", ""},
        {"−250 °C", "-250", refused},
        {"16.2 °C in kelvin", "289.35", refused},
        {"just beyond the warm end", "45.1", refused},
        {"blanks around a number", " 16.2 ", ""},
        // the steps would take a default of their own (5 °C in the release, 0 °C in the consequences)
        {"empty", "", weather("全年平均气温没有填写！")},
        {"blanks", "  ", weather("全年平均气温没有填写！")},
        {"no number", "暖", weather("全年平均气温输入格式错误！")},
        {"a stored NaN as the box shows it", "NaN", weather("全年平均气温输入格式错误！")},
        {"a decimal comma", "16,2", weather("全年平均气温输入格式错误！")},
    };
    for (const Case& c : cases)
        EXPECT_SAME_TEXT(meanTemperatureRefusal(c.text), c.expected) << c.name << " " << c.text;
}

// The map offset angle: the steps refuse what the weather panel's save refuses, in its words, and
// turn the winds by the angle it stores: an empty box is 0.
TEST(MapAngle, WhatTheWeatherPanelsSaveRefusesIsRefused)
{
    const auto weather = [](const char* message) {
        return std::string(unusableWeatherPrefix) + message + unusableWeatherSuffix;
    };
    const std::string format = weather("地图偏移角度输入格式错误！");
    const std::string range = weather("地图偏移角度必须在-360°至360°之间！");
    struct Case {
        const char* name;
        const char* text;
        std::string expected;
        std::optional<float> angle; //!< what the winds are turned by
    };
    const Case cases[] = {
        {"the example's", "0", "", 0.0f},
        {"east", "30", "", 30.0f},
        {"west", "-12.5", "", -12.5f},
        {"one turn either way", "360", "", 360.0f},
        {"", "-360", "", -360.0f},
        {"blanks around a number", " 30 ", "", 30.0f},
        {"an empty box, stored as 0", "", "", 0.0f},
        {"blanks", "  ", "", 0.0f},
        {"a word", "abc", format, std::nullopt},
        {"a stored NaN as the box shows it", "NaN", format, std::nullopt},
        {"an infinity", "inf", format, std::nullopt},
        {"full-width digits", "３０", format, std::nullopt},
        {"a number followed by a word", "30abc", format, std::nullopt},
        {"a decimal comma", "30,5", format, std::nullopt},
        {"beyond a double", "1e400", format, std::nullopt},
        {"just beyond one turn", "360.5", range, std::nullopt},
        {"1e30, which turns the winds anywhere", "1e30", range, std::nullopt},
        {"beyond a single", "-1e39", range, std::nullopt},
    };
    for (const Case& c : cases) {
        WeatherPanelInput panel = usualWeather();
        panel.mapOffsetAngle = c.text;
        EXPECT_SAME_TEXT(mapAngleRefusal(panel), c.expected) << c.name << " “" << c.text << "”";
        EXPECT_EQ(basedata::mapAngleOf(c.text), c.angle) << c.name << " “" << c.text << "”";
        // the save's own words
        const std::string saved = basedata::mapAngleTextMessage(c.text);
        EXPECT_SAME_TEXT(saved.empty() ? std::string() : weather(saved.c_str()), c.expected) << c.name;
    }
}

TEST(StoredWeatherCase, TheWholeCasesAreReadAndNothingElse)
{
    struct Case {
        Value stored;
        std::optional<int> expected;
    };
    const Case cases[] = {
        {Value(0), 0},           {Value(3), 3},           {Value(2.0), 2},        {Value("1"), 1},
        {Value(" 2 "), 2},       {Value(), std::nullopt}, {Value(1.5), std::nullopt}, {Value(-1), std::nullopt},
        {Value(4), std::nullopt}, {Value(1e300), std::nullopt}, {Value(-1e300), std::nullopt},
        {Value(static_cast<std::int64_t>(4294967297LL)), std::nullopt}, {Value("2D0"), std::nullopt},
        {Value("abc"), std::nullopt}, {Value("inf"), std::nullopt}, {Value("nan"), std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(storedWeatherCase(c.stored), c.expected) << c.stored.toText();
}

TEST(HostileStoredRows, ACloudRecordOfNoScenarioIsNeverComputedWith)
{
    // the risk steps read every current cloud record, also one of no scenario: its values never
    // reach a conversion or a figure (风向 1e300 was converted to an int, undefined behaviour)
    auto computed = [](Step step, bool stray) {
        HostileProject p(step);
        p.project.insert("扩散结果", {{"sgqjID", p.first}, {"灾害模式", "闪火"}, {"风向", 1}, {"点火概率", 0.09},
                                      {"云团中心", 10.0}, {"云团范围1", "0,0|20,5|40,0|"},
                                      {"云团范围2", "0,0|30,8|60,0|"}, {"yselect", -1}});
        if (stray)
            p.project.insert("扩散结果", {{"sgqjID", 99999}, {"灾害模式", "闪火"}, {"风向", 1e300}, {"点火概率", 50.0},
                                          {"云团中心", 1e30}, {"云团范围2", "0,0|x|"}, {"yselect", -1}});
        EXPECT_SAME_TEXT(p.run(), "") << stepName(step) << (stray ? " with the stray record" : "");
        return p.project.db()
            .scalar(step == Step::IndividualRisk ? "SELECT total(risk) FROM 个人风险点 WHERE yselect<>0"
                                                 : "SELECT total(pll) FROM 危险源")
            .toDouble();
    };
    for (Step step : {Step::IndividualRisk, Step::SocietalRisk}) {
        const double plain = computed(step, false);
        EXPECT_GT(plain, 0) << stepName(step);
        EXPECT_EQ(computed(step, true), plain) << stepName(step);
    }
}

// ---------------------------------------------------------------- a frequency of 1

TEST(FrequencyOfOne, TheRiskStepsCountAnExposureRowInFull)
{
    // the whole-exposure row of an explosives source holds 失效概率 1 by design; a cap at
    // 0.0009 would cut the magazine's risk a thousandfold
    auto magazine = [](HostileProject& p, double frequency) {
        p.project.db().execute("UPDATE 危险源 SET 危险源类别='爆炸品箱包', 介质状态='2固态'");
        p.project.db().execute("UPDATE 事故情景 SET 失效概率=?, 部件ID='9', 失效模式='物质整体暴露'", {frequency});
    };
    auto individual = [&magazine](double frequency) {
        HostileProject p(Step::IndividualRisk);
        magazine(p, frequency);
        EXPECT_SAME_TEXT(p.run(), "");
        return p.project.db().scalar("SELECT total(risk) FROM 个人风险点 WHERE yselect<>0").toDouble();
    };
    const double half = individual(0.5);
    ASSERT_GT(half, 0);
    EXPECT_NEAR(individual(1.0), 2 * half, 1e-6 * half) << "individual risk";

    auto societal = [&magazine](double frequency) {
        HostileProject p(Step::SocietalRisk);
        magazine(p, frequency);
        EXPECT_SAME_TEXT(p.run(), "");
        return p.project.db().scalar("SELECT total(pll) FROM 危险源").toDouble();
    };
    const double halfPll = societal(0.5);
    ASSERT_GT(halfPll, 0);
    EXPECT_NEAR(societal(1.0), 2 * halfPll, 0.01 * halfPll) << "societal risk (stored with three figures)";

    HostileProject consequences(Step::Consequences);
    magazine(consequences, 1.0);
    EXPECT_SAME_TEXT(consequences.run(), "") << "the consequence step computes it (its domino strength with 0.0009)";
}

// ---------------------------------------------------------------- no NaN or infinity is stored

TEST(NonFiniteResults, EndTheStepNamingTheSource)
{
    // refused by the check of the consequence results before anything is written
    {
        HostileProject p(Step::IndividualRisk);
        p.project.db().execute("UPDATE 事故情景 SET 池火全概率=1e300 WHERE sgqjid=?", {p.second});
        EXPECT_SAME_TEXT(p.run(), std::string(unreasonableConsequencesMessage) + "乙罐");
        EXPECT_EQ(p.project.db().scalar("SELECT count(*) FROM 个人风险点 WHERE yselect<>0").toInt64(), 0);
        EXPECT_EQ(p.project.db().scalar("SELECT max(jindu) FROM 事故情景").toInt(), 2) << "computed again next time";
        EXPECT_EQ(nonFiniteCells(p.project.db()), 0);
    }
    {
        HostileProject p(Step::SocietalRisk);
        p.project.db().execute("UPDATE 事故情景 SET 池火全概率=1e300 WHERE sgqjid=?", {p.first});
        EXPECT_SAME_TEXT(p.run(), std::string(unreasonableConsequencesMessage) + "甲罐");
        EXPECT_EQ(p.project.db().scalar("SELECT max(jindu) FROM 事故情景").toInt(), 3) << "computed again next time";
        EXPECT_EQ(nonFiniteCells(p.project.db()), 0);
    }
}

TEST(NonFiniteResults, TheGridStoreRefusesANodeThatIsNoNumber)
{
    for (float bad : {std::numeric_limits<float>::infinity(), std::numeric_limits<float>::quiet_NaN()}) {
        FixtureProject project;
        risk::RiskGrid grid;
        grid.step = 10;
        grid.lastColumn = 2;
        grid.lastRow = 2;
        grid.values.assign(9, 1e-6f);
        grid.at(1, 1) = bad;
        SilentRunControl control;
        EXPECT_THROW(risk::storeRiskGrid(project.db(), grid, control), std::domain_error) << bad;
        EXPECT_EQ(project.db().scalar("SELECT count(*) FROM 个人风险点").toInt64(), 0) << bad << ": rolled back";
    }
}

} // namespace
} // namespace quarnel::calc
