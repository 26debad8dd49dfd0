// Stored data that no save could write, met by the calculation steps: each step refuses it
// after its stage gate and before its first write, names what is wrong, and no NaN or
// infinity is ever left in the project.
#include "calc/consequencerun.h"
#include "calc/runcontrol.h"
#include "calc/storeddatacheck.h"
#include "platform/db/recordset.h"
#include "risk/individualrisk.h"
#include "risk/riskgrid.h"
#include "risk/societalrisk.h"
#include "consequencefixture.h"
#include "support/fixtureproject.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <stdexcept>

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

TEST(StoredFailureFrequency, OneOrMoreCountsAsTheConsequenceStepCountsIt)
{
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

//! 16 directions at 2 m/s with 5 % each, calm 20 %; stability classes A to F.
WeatherPanelInput usualWeather()
{
    WeatherPanelInput panel;
    panel.windRose.push_back({"风向", "风速(m/s)", "风频(%)"});
    for (int i = 0; i < 16; ++i)
        panel.windRose.push_back({"", "2", "5"});
    panel.windRose.push_back({"静风", "1", "20"});
    panel.stability.push_back({"大气稳定度", "频率(%)"});
    for (const char* f : {"5", "10", "20", "40", "15", "10"})
        panel.stability.push_back({"", f});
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
        weather = usualWeather();
    }

    //! Runs the step and returns its status.
    std::string run()
    {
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
    //! step, the traced levels, the loss of life, and no result row.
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
        for (const char* table : {"事故后果", "扩散结果", "个人风险点", "厂内社会风险"})
            if (db.scalar(std::string("SELECT count(*) FROM ") + table).toInt64() != 0)
                return ::testing::AssertionFailure() << table << " has rows";
        return ::testing::AssertionSuccess();
    }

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
        fields.x1 = x;
        fields.y1 = 100;
        const int id = project.addHazardSource(fields);
        const auto scenario = project.insert("事故情景", {{"id", id},
                                                          {"失效概率", 1e-5},
                                                          {"池火", Value::boolean(true)},
                                                          {"池火全概率", 0.5},
                                                          {"池火风险半径1", 30.0},
                                                          {"池火风险半径2", 60.0},
                                                          {"jindu", gateStage(step_)}});
        stepBefore = project.db().scalar("SELECT 间隔 FROM 风险等值").toDouble();
        tracedBefore = project.db().scalar("SELECT 追踪1 FROM 风险等值").toText();
        return scenario;
    }
    Step step_;
};

TEST(HostileStoredRows, EachStepRefusesWhatNoSaveCouldWriteAndWritesNothing)
{
    const std::string firstSource = std::string(unreasonableSourcesMessage) + "甲罐";
    const std::string area = std::string(unreasonableAreasMessage) + "居民区";
    auto frequency = [](Value v) {
        return [v](HostileProject& p) {
            p.project.db().execute("UPDATE 事故情景 SET 失效概率=? WHERE sgqjid=?", {v, p.first});
        };
    };
    auto areaValue = [](const char* field, Value v) {
        return [field, v](HostileProject& p) {
            p.project.db().execute(std::string("UPDATE 人口密度 SET ") + db::quoteIdentifier(field) + "=?", {v});
        };
    };
    struct Case {
        const char* name;
        std::function<void(HostileProject&)> store;
        std::string expected;
        bool societalOnly = false;
    };
    const Case cases[] = {
        {"失效概率 'abc'", frequency(Value("abc")), firstSource},
        {"失效概率 −1", frequency(Value(-1.0)), firstSource},
        {"失效概率 1e300 (infinite as single)", frequency(Value(1e300)), firstSource},
        {"失效概率 '1e-5 per year' (a number with words)", frequency(Value("1e-5 per year")), firstSource},
        {"two sources, named in table order, the third not",
         [](HostileProject& p) {
             p.project.db().execute("UPDATE 事故情景 SET 失效概率='x' WHERE sgqjid IN (?, ?)", {p.second, p.first});
         },
         std::string(unreasonableSourcesMessage) + "甲罐、乙罐"},
        {"no 气象条件 rows: the panel the load fills shows 0 everywhere",
         [](HostileProject& p) {
             for (std::size_t row = 1; row < p.weather.windRose.size(); ++row)
                 p.weather.windRose[row][2] = row < 17 ? "0.000" : "0";
         },
         noWeatherDataMessage},
        {"人口数 'NaN'", areaValue("人口数", Value("NaN")), area, true},
        {"人口数 −3", areaValue("人口数", Value(-3.0)), area, true},
        {"人口数 'abc'", areaValue("人口数", Value("abc")), area, true},
        {"人口数 1e300 (infinite as single)", areaValue("人口数", Value(1e300)), area, true},
        {"mianji −400", areaValue("mianji", Value(-400.0)), area, true},
        {"人员存在率 1.5", areaValue("人员存在率", Value(1.5)), area, true},
        {"抗热辐射系数 −0.1", areaValue("抗热辐射系数", Value(-0.1)), area, true},
        {"抗冲击波系数 'inf'", areaValue("抗冲击波系数", Value("inf")), area, true},
    };
    for (Step step : {Step::Consequences, Step::IndividualRisk, Step::SocietalRisk}) {
        for (const Case& c : cases) {
            if (c.societalOnly && step != Step::SocietalRisk)
                continue;
            HostileProject p(step);
            ASSERT_TRUE(p.library.ok());
            c.store(p);
            EXPECT_EQ(p.run(), c.expected) << stepName(step) << ": " << c.name;
            EXPECT_TRUE(p.unchanged()) << stepName(step) << ": " << c.name;
            EXPECT_EQ(nonFiniteCells(p.project.db()), 0) << stepName(step) << ": " << c.name;
        }
    }
}

TEST(HostileStoredRows, EmptyFrequenciesAndSensibleAreasPassTheChecks)
{
    HostileProject p(Step::SocietalRisk);
    p.project.db().execute("UPDATE 事故情景 SET 失效概率=NULL WHERE sgqjid=?", {p.first});
    p.project.db().execute("UPDATE 事故情景 SET 失效概率='' WHERE sgqjid=?", {p.second});
    p.project.db().execute("UPDATE 人口密度 SET 人员存在率=0, 抗热辐射系数=1, 抗冲击波系数=0, mianji=0");
    EXPECT_EQ(checkScenarioFrequencies(p.project.db()), "");
    EXPECT_EQ(checkPopulationAreas(p.project.db()), "");
    EXPECT_EQ(p.run(), "");
}

// ---------------------------------------------------------------- a frequency of 1

TEST(FrequencyOfOne, TheRiskStepsCountItInFull)
{
    // the whole-exposure row of an explosives source holds 失效概率 1 by design; a cap at
    // 0.0009 would cut the magazine's risk a thousandfold
    auto individual = [](Value frequency) {
        HostileProject p(Step::IndividualRisk);
        p.project.db().execute("UPDATE 事故情景 SET 失效概率=?", {frequency});
        EXPECT_EQ(p.run(), "");
        return p.project.db().scalar("SELECT total(risk) FROM 个人风险点 WHERE yselect<>0").toDouble();
    };
    const double half = individual(Value(0.5));
    ASSERT_GT(half, 0);
    EXPECT_NEAR(individual(Value(1.0)), 2 * half, 1e-6 * half) << "individual risk";

    auto societal = [](Value frequency) {
        HostileProject p(Step::SocietalRisk);
        p.project.db().execute("UPDATE 事故情景 SET 失效概率=?", {frequency});
        EXPECT_EQ(p.run(), "");
        return p.project.db().scalar("SELECT total(pll) FROM 危险源").toDouble();
    };
    const double halfPll = societal(Value(0.5));
    ASSERT_GT(halfPll, 0);
    EXPECT_NEAR(societal(Value(1.0)), 2 * halfPll, 0.01 * halfPll) << "societal risk (stored with three figures)";
}

// ---------------------------------------------------------------- no NaN or infinity is stored

TEST(NonFiniteResults, EndTheStepNamingTheSource)
{
    {
        HostileProject p(Step::IndividualRisk);
        p.project.db().execute("UPDATE 事故情景 SET 池火全概率=1e300 WHERE sgqjid=?", {p.second});
        EXPECT_EQ(p.run(), "计算出错：危险源“乙罐”的事故后果数据不是有效数字");
        EXPECT_EQ(p.project.db().scalar("SELECT count(*) FROM 个人风险点 WHERE yselect<>0").toInt64(), 0);
        EXPECT_EQ(p.project.db().scalar("SELECT max(jindu) FROM 事故情景").toInt(), 2) << "computed again next time";
        EXPECT_EQ(nonFiniteCells(p.project.db()), 0);
    }
    {
        HostileProject p(Step::SocietalRisk);
        p.project.db().execute("UPDATE 事故情景 SET 池火全概率=1e300 WHERE sgqjid=?", {p.first});
        EXPECT_EQ(p.run(), "计算出错：危险源“甲罐”的社会风险计算数据不是有效数字");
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
