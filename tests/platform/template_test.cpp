// The databases the build puts into the program folder: the project template holds every
// project table with the columns and starting rows its readers rely on.
#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "platform/db/schema.h"
#include "support/fixtureproject.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>

using quarnel::db::Database;
using quarnel::db::Value;
namespace schema = quarnel::db::schema;
namespace fs = std::filesystem;

namespace {

class TemplateTest : public testing::Test {
protected:
    void SetUp() override
    {
        db = Database::open(quarnel::test::programFolder() / schema::projectTemplateFile, quarnel::test::databaseKey());
    }
    void expectFields(const char* table, std::initializer_list<const char*> fields)
    {
        ASSERT_TRUE(db.hasTable(table)) << table;
        for (const char* field : fields)
            EXPECT_TRUE(db.hasField(table, field)) << table << "." << field;
    }
    Database db;
};

} // namespace

TEST_F(TemplateTest, HoldsEveryProjectTableWithItsFields)
{
    namespace e = schema::Enterprise;
    expectFields(e::table, {e::id, e::name, e::hazardTypes, e::outline, e::layoutDrawing, e::layoutLeft,
                            e::layoutBottom, e::layoutScale, e::infoFile});
    namespace p = schema::PopulationArea;
    expectFields(p::table, {p::id, p::name, p::people, p::presence, p::heatProtection, p::blastProtection,
                            p::type, p::onSite, p::outline, p::area});
    namespace w = schema::Weather;
    expectFields(w::table, {w::direction, w::speed, w::frequency, w::stabilityFrequency});
    namespace m = schema::Map;
    expectFields(m::table, {m::picture, m::scale, m::terrain, m::meanWindSpeed, m::meanTemperature, m::offsetAngle});
    namespace l = schema::Layer;
    expectFields(l::table, {l::id, l::shown, l::colour});
    namespace rc = schema::RegionCorner;
    expectFields(rc::table, {rc::x, rc::y});
    namespace h = schema::HazardSource;
    expectFields(h::table, {h::id, h::enterpriseId, h::name, h::category, h::phase, h::substanceNumber,
                            h::temperature, h::pressure, h::bundArea, h::inventory, h::unitCount, h::pipeDiameter,
                            h::pipeMaxFlow, h::leakDuration, h::containment, h::x1, h::y1, h::route, h::x2, h::y2,
                            h::worstScenario, h::dominoRadius, h::dominoProbability, h::pll});
    for (const char* cell : h::cell)
        EXPECT_TRUE(db.hasField(h::table, cell)) << cell;
    namespace s = schema::Scenario;
    expectFields(s::table, {s::scenarioId, s::sourceId, s::failureMode, s::frequency, s::holeSize, s::continuous,
                            s::componentId, s::vapourCloudExplosion, s::bleve, s::poolFire, s::toxicDispersion,
                            s::wholeExplosion, s::allowedModes, s::stage, s::releasedMass, s::releaseRate,
                            s::cloudMass, s::vapourRate, s::poolArea, s::flashRate});
    for (const char* group : s::outcomeGroups) {
        const std::string g = group;
        EXPECT_TRUE(db.hasField(s::table, g + s::outcomeWeightSuffix)) << g;
        EXPECT_TRUE(db.hasField(s::table, g + s::outcomeDominoSuffix)) << g;
        for (int k = 1; k <= 6; ++k)
            EXPECT_TRUE(db.hasField(s::table, g + s::outcomeRadiusSuffix + std::to_string(k))) << g << k;
    }
    EXPECT_EQ(db.fieldNames(s::table).size(), 52u);
    namespace c = schema::Consequence;
    expectFields(c::table, {c::sourceName, c::scenarioId, c::scenario, c::disasterMode, c::deathRadius,
                            c::injuryRadius, c::lightInjuryRadius, c::dominoRadius, c::substance, c::selected});
    namespace d = schema::Dispersion;
    expectFields(d::table, {d::enterpriseId, d::scenarioId, d::disasterMode, d::weatherCase, d::stability,
                            d::windSpeed, d::releaseProbability, d::ignitionProbability, d::cloudCentre, d::selected});
    for (const char* extent : d::cloudExtent)
        EXPECT_TRUE(db.hasField(d::table, extent)) << extent;
    namespace r = schema::RiskContour;
    expectFields(r::table, {r::step, r::dominoComputed});
    for (int k = 0; k < 5; ++k)
        expectFields(r::table, {r::levelSelected[k], r::levelValue[k], r::levelColour[k], r::traced[k]});
    namespace sc = schema::SocietalCriterion;
    expectFields(sc::table, {sc::risk1, sc::risk2, sc::people1, sc::people2});
    namespace rp = schema::RiskPoint;
    expectFields(rp::table, {rp::x, rp::y, rp::risk, rp::selected});
    namespace cc = schema::ContourCrossing;
    expectFields(cc::table, {cc::x, cc::y, cc::selected, cc::trace});
    namespace cu = schema::RiskCurve;
    expectFields(cu::table, {cu::id, cu::risk, cu::selected});
    namespace cp = schema::RiskCurvePoint;
    expectFields(cp::table, {cp::curveId, cp::pointId, cp::nextId, cp::x, cp::y, cp::risk, cp::selected});
    namespace sr = schema::SocietalRisk;
    expectFields(sr::table, {sr::sourceId, sr::enterpriseId, sr::area, sr::probability, sr::deaths, sr::onSite,
                             sr::selected});
    namespace ei = schema::EmergencyIndicator;
    expectFields(ei::table, {ei::code, ei::parentCode, ei::description, ei::score, ei::weight});
}

TEST_F(TemplateTest, ColumnsReadByPositionAreInTheirPlaces)
{
    struct Case { const char* table; int position; const char* field; };
    const Case cases[] = {
        {schema::RiskContour::table, 0, schema::RiskContour::step},
        {schema::Map::table, 0, schema::Map::picture},
        {schema::Consequence::table, 4, schema::Consequence::deathRadius},
        {schema::Consequence::table, 5, schema::Consequence::injuryRadius},
        {schema::Consequence::table, 6, schema::Consequence::lightInjuryRadius},
    };
    for (const auto& c : cases) {
        const auto names = db.fieldNames(c.table);
        ASSERT_GT(names.size(), static_cast<std::size_t>(c.position)) << c.table;
        EXPECT_EQ(names[static_cast<std::size_t>(c.position)], c.field) << c.table;
        // a recordset of SELECT * sees the same position
        auto rs = db.table(c.table);
        EXPECT_EQ(rs.fieldName(c.position), c.field) << c.table;
    }
}

TEST_F(TemplateTest, WeatherRowsPassThePanelsChecks)
{
    auto rs = db.query("SELECT 风向, 风速, 风频, 稳定度频率 FROM 气象条件 ORDER BY rowid");
    ASSERT_EQ(rs.recordCount(), 17);
    float frequencySum = 0; // the panel sums the percentages in single precision
    for (int i = 0; i < 16; ++i, rs.moveNext()) {
        EXPECT_GT(rs.field(1).toDouble(), 0) << "direction " << i << " speed";
        EXPECT_GT(rs.field(2).toDouble(), 0) << "direction " << i << " frequency";
        frequencySum += static_cast<float>(rs.field(2).toDouble() * 100);
    }
    EXPECT_GE(frequencySum, 50.0f);
    EXPECT_LE(frequencySum, 100.0f);
    EXPECT_EQ(rs.field(0).toText(), "静风");
    EXPECT_GT(rs.field(1).toDouble(), 0) << "a positive calm speed";
    EXPECT_NEAR(rs.field(2).toDouble() * 100, 100 - frequencySum, 1e-4);

    rs.moveFirst();
    EXPECT_EQ(rs.field(0).toText(), "E(正东风)");
    float stabilitySum = 0;
    for (int i = 0; i < 6; ++i, rs.moveNext()) {
        ASSERT_FALSE(rs.field(3).isNull());
        EXPECT_GE(rs.field(3).toDouble(), 0);
        stabilitySum += static_cast<float>(rs.field(3).toDouble() * 100);
    }
    EXPECT_GE(stabilitySum, 80.0f);
    EXPECT_LE(stabilitySum, 100.0f);
}

TEST_F(TemplateTest, OneRowTablesAndLayers)
{
    EXPECT_EQ(db.scalar("SELECT count(*) FROM 地图").toInt(), 1);
    auto map = db.table(schema::Map::table);
    EXPECT_TRUE(map.field(schema::Map::picture).isNull()) << "a new project has no map picture";
    EXPECT_GT(map.field(schema::Map::scale).toDouble(), 0);
    EXPECT_GT(map.field(schema::Map::meanWindSpeed).toDouble(), 0);

    auto contour = db.table(schema::RiskContour::table);
    ASSERT_EQ(contour.recordCount(), 1);
    EXPECT_GE(contour.field(schema::RiskContour::step).toInt(), 2);
    for (int k = 0; k < 5; ++k) {
        // a level text: one mantissa digit 1-9, "E", exponent -10 ... -1
        const std::string level = contour.field(schema::RiskContour::levelValue[k]).toText();
        ASSERT_GE(level.size(), 4u) << level;
        EXPECT_TRUE(level[0] >= '1' && level[0] <= '9') << level;
        EXPECT_EQ(level.substr(1, 2), "E-") << level;
        const int exponent = std::stoi(level.substr(3));
        EXPECT_TRUE(exponent >= 1 && exponent <= 10) << level;
        EXPECT_FALSE(contour.field(schema::RiskContour::levelColour[k]).isNull());
        EXPECT_EQ(contour.field(schema::RiskContour::traced[k]).toText(), "0");
    }
    EXPECT_FALSE(contour.field(schema::RiskContour::dominoComputed).toBool());

    auto criteria = db.table(schema::SocietalCriterion::table);
    ASSERT_EQ(criteria.recordCount(), 1);
    const int risk1 = criteria.field(schema::SocietalCriterion::risk1).toInt();
    const int risk2 = criteria.field(schema::SocietalCriterion::risk2).toInt();
    const int people1 = criteria.field(schema::SocietalCriterion::people1).toInt();
    const int people2 = criteria.field(schema::SocietalCriterion::people2).toInt();
    EXPECT_TRUE(risk1 >= 1 && risk1 <= 100);
    EXPECT_TRUE(risk2 >= 1 && risk2 <= 100);
    EXPECT_TRUE(people1 >= 1 && people1 <= 4);
    EXPECT_TRUE(people2 >= 3 && people2 <= 7);

    auto layers = db.table(schema::Layer::table);
    ASSERT_EQ(layers.recordCount(), 3);
    for (int id = 0; id < 3; ++id, layers.moveNext()) {
        EXPECT_EQ(layers.field(schema::Layer::id).toInt(), id) << "table order is id order";
        EXPECT_FALSE(layers.field(schema::Layer::colour).isNull());
    }

    for (const char* empty : {"企业", "人口密度", "危险源", "事故情景", "事故后果", "扩散结果", "规划点",
                              "个人风险点", "点0", "风险曲线", "风险线交点", "厂内社会风险"})
        EXPECT_EQ(db.scalar(std::string("SELECT count(*) FROM ") + empty).toInt(), 0) << empty;
}

TEST_F(TemplateTest, EmergencyTreeInItsFixedOrder)
{
    auto rs = db.query("SELECT 指标代码, 上级代码, 指标描述, 得分, 权重 FROM 应急能力 ORDER BY rowid");
    ASSERT_GE(rs.recordCount(), 63);
    ASSERT_LE(rs.recordCount(), 196);
    EXPECT_EQ(rs.field(0).toText(), "00");
    EXPECT_EQ(rs.field(1).toText(), "");
    rs.moveNext();
    const char* capabilities[] = {"危险识别控制能力", "应急准备能力", "应急处置能力", "事后恢复能力", "应急保障能力"};
    for (int i = 0; i < 5; ++i, rs.moveNext()) {
        EXPECT_EQ(rs.field(0).toText(), "B" + std::to_string(i + 1));
        EXPECT_EQ(rs.field(1).toText(), "00");
        EXPECT_EQ(rs.field(2).toText(), capabilities[i]);
    }
    const std::pair<const char*, const char*> groups[] = {
        {"C11", "危险辨识"}, {"C12", "风险评价"}, {"C13", "风险控制"}, {"C14", "监测预警"},
        {"C21", "应急预案"}, {"C22", "培训教育"}, {"C23", "应急演习"}, {"C24", "机构与职责"},
        {"C31", "指挥与协调"}, {"C32", "消防抢险"}, {"C33", "医疗救护"}, {"C34", "应急疏散和避难"},
        {"C41", "善后处理"}, {"C42", "保险"}, {"C43", "事故调查"},
        {"C51", "资金保障"}, {"C52", "技术保障"}, {"C53", "通信保障"}, {"C54", "物资保障"}};
    for (const auto& [code, caption] : groups) {
        EXPECT_EQ(rs.field(0).toText(), code);
        EXPECT_EQ(rs.field(1).toText(), std::string("B") + code[1]);
        EXPECT_EQ(rs.field(2).toText(), caption);
        rs.moveNext();
    }
    // leaves: group by group in group order, ordinals 1.. in order, 2 to 9 per group
    std::map<std::string, double> weightSums;
    std::set<std::string> descriptions;
    for (const auto& [code, caption] : groups) {
        int ordinal = 0;
        while (!rs.eof() && rs.field(1).toText() == code) {
            ++ordinal;
            EXPECT_EQ(rs.field(0).toText(), code + std::to_string(ordinal));
            EXPECT_EQ(rs.field(3).toDouble(), 0);
            weightSums[code] += rs.field(4).toDouble();
            EXPECT_TRUE(descriptions.insert(rs.field(2).toText()).second) << "descriptions are unique";
            rs.moveNext();
        }
        EXPECT_TRUE(ordinal >= 2 && ordinal <= 9) << code << " has " << ordinal << " leaves";
    }
    EXPECT_TRUE(rs.eof()) << "no row after the leaves";
    // the weights of each sibling set add up to 1
    auto all = db.query("SELECT 上级代码, sum(权重) FROM 应急能力 WHERE 上级代码 <> '' GROUP BY 上级代码");
    for (; !all.eof(); all.moveNext())
        EXPECT_NEAR(all.field(1).toDouble(), 1.0, 1e-9) << all.field(0).toText();
}

TEST(SystemDatabase, OpensWithTheBuildKeyAndHasAnEmptyLoginTable)
{
    auto db = Database::open(quarnel::test::programFolder() / schema::systemDatabaseFile, quarnel::test::databaseKey());
    ASSERT_TRUE(db.hasTable(schema::Login::table));
    EXPECT_TRUE(db.hasField(schema::Login::table, schema::Login::password));
    EXPECT_EQ(db.scalar("SELECT count(*) FROM 项目").toInt(), 0);
    // its area types are authored in the current scale: the old-scale conversion is recorded as done
    ASSERT_TRUE(db.hasTable(schema::Upgrade::table));
    EXPECT_EQ(db.scalar("SELECT count(*) FROM 升级记录 WHERE 名称 = '区域属性抗热辐射系数换算'").toInt(), 1);
}

TEST(FixtureProject, MakesAProjectFromTheTemplateWithRows)
{
    quarnel::test::FixtureProject project("项目 一");
    EXPECT_TRUE(fs::exists(project.folder() / "voxdball.mdb"));
    EXPECT_EQ(project.folder().filename(), "项目 一");
    const int qy = project.addEnterprise("甲'化工厂", "01");
    EXPECT_EQ(qy, 1);
    quarnel::test::PopulationAreaFields fields;
    fields.name = "居民区A";
    fields.people = 120;
    fields.outline = "0,0|100,0|100,100|";
    const int area = project.addPopulationArea(fields);
    quarnel::test::HazardSourceFields source;
    source.enterpriseId = qy;
    source.x1 = 10;
    source.y1 = 20;
    const int hz = project.addHazardSource(source);
    project.addMapPicture("MAP.BMP", 64, 48);
    auto& db = project.db();
    EXPECT_EQ(db.scalar("SELECT 企业名称 FROM 企业 WHERE id = ?", {Value(qy)}).toText(), "甲'化工厂");
    EXPECT_EQ(db.scalar("SELECT 人口数 FROM 人口密度 WHERE id = ?", {Value(area)}).toDouble(), 120);
    EXPECT_EQ(db.scalar("SELECT 厂内 FROM 人口密度 WHERE id = ?", {Value(area)}).toInt(), 0);
    EXPECT_EQ(db.scalar("SELECT qyid FROM 危险源 WHERE id = ?", {Value(hz)}).toInt(), qy);
    EXPECT_EQ(db.scalar("SELECT cell8 FROM 危险源 WHERE id = ?", {Value(hz)}).toInt(), 0);
    EXPECT_EQ(db.scalar("SELECT 地图名 FROM 地图").toText(), "MAP.BMP");
    EXPECT_TRUE(fs::exists(project.folder() / "MAP.BMP"));
    EXPECT_EQ(db.scalar("SELECT 布局图 FROM 企业").toText(), "") << "template default";
}

TEST(FixtureSystem, StartsWithEmptyCataloguesAndTakesRows)
{
    quarnel::test::FixtureSystem system;
    system.addAreaType("厂区办公楼", 0.3, 0.5, 0.5);
    system.addSubstance(1535, "氨", {{"Mw", Value("17.03")}});
    system.addFailureRate("01", 1e-5, 2e-6, 1e-6, 5e-7);
    auto& db = system.db();
    EXPECT_EQ(db.scalar("SELECT count(*) FROM 区域属性").toInt(), 1);
    EXPECT_EQ(db.scalar("SELECT Mw FROM 危险化学品 WHERE 序号 = 1535").toText(), "17.03");
    EXPECT_EQ(db.scalar("SELECT id FROM 部件故障率").toText(), "01");
    EXPECT_EQ(db.table("区域属性").fieldName(0), "区域类型");
}
