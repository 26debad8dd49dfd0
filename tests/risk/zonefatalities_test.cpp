// Counting the people of the population areas inside harm zones: the overlap scan, the
// rounding of deaths, the protection factors, the areas counted whole, the result rows.
#include "calc/runcontrol.h"
#include "map/geometry/pointlist.h"
#include "platform/db/recordset.h"
#include "platform/db/schema.h"
#include "risk/societalriskrows.h"
#include "risk/zonefatalities.h"
#include "support/fixtureproject.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <string>

namespace quarnel::risk {
namespace {

using db::Value;
namespace Result = db::schema::SocietalRisk;

//! An area of `people` inside the outline, with the area written as the program writes it.
PopulationArea area(const std::string& outline, float people, std::optional<float> measured, bool onSite = false)
{
    PopulationArea a;
    a.name = Value("区域");
    a.people = people;
    a.presence = 1;
    a.onSite = onSite;
    geometry::ParsePointList(outline, a.xs, a.ys);
    a.box = {a.xs[0], a.xs[0], a.ys[0], a.ys[0]};
    for (std::size_t j = 1; j < a.xs.size(); ++j) {
        a.box.minX = std::min(a.box.minX, a.xs[j]);
        a.box.maxX = std::max(a.box.maxX, a.xs[j]);
        a.box.minY = std::min(a.box.minY, a.ys[j]);
        a.box.maxY = std::max(a.box.maxY, a.ys[j]);
    }
    a.area = measured;
    return a;
}

float overlap(const std::string& zone, const PopulationArea& a)
{
    const geometry::PointList z = geometry::ParsePointList(zone);
    geometry::PolygonBox box{z.xs[0], z.xs[0], z.ys[0], z.ys[0]};
    for (int j = 1; j < z.count(); ++j) {
        box.minX = std::min(box.minX, z.xs[j]);
        box.maxX = std::max(box.maxX, z.xs[j]);
        box.minY = std::min(box.minY, z.ys[j]);
        box.maxY = std::max(box.maxY, z.ys[j]);
    }
    std::vector<geometry::LineStretch> a1, a2;
    return ZoneAreaOverlap(z.xs, z.ys, box, a, a1, a2);
}

const char* square100 = "0,0|100,0|100,100|0,100|";

TEST(ZoneAreaOverlap, ScanColumnsOverConvexAndNonConvexShapes)
{
    struct Case {
        const char* name;
        const char* zone;
        const char* area;
        float expected;
    };
    const Case cases[] = {
        // overlap 0..55 wide: step Int(55/50) = 1, columns x = 1..55, each 100 m of shared chord
        {"hand-worked: convex, 0.55 of the square", "-50,-10|55,-10|55,110|-50,110|", square100, 5500},
        // overlap 50..100: step 1, columns 51..100
        {"hand-worked: convex, half of the square", "50,-10|150,-10|150,110|50,110|", square100, 5000},
        // overlap 0..100: step 2, columns 2..100, zone chord y 20..80. The area is a ⊐ shape whose
        // outline starts on its inner edge: left of x = 31 it spans 0..100 (60 m shared), right of it
        // two stretches 0..30 and 70..100 (10 + 10 m shared), the column on x = 100 the two sides
        // lying on it. 2 × (15 × 60 + 35 × 20) = 3200. Pairing the crossings in walk order would
        // join 30 with 70 across the gap and count nothing right of x = 31 (1800 in all).
        {"hand-worked: non-convex area cut four times", "-10,20|110,20|110,80|-10,80|",
         "100,30|31,30|31,70|100,70|100,100|0,100|0,0|100,0|", 3200},
        // the same with the roles exchanged: a ⊂-shaped zone over a plain square
        {"hand-worked: non-convex zone cut four times", "100,30|31,30|31,70|100,70|100,100|0,100|0,0|100,0|",
         "-10,20|110,20|110,80|-10,80|", 3200},
        // boxes overlapping over less than 1 m in x: no column
        {"worked example: overlap narrower than 1 m", "99.5,0|120,0|120,100|99.5,100|", square100, 0},
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(overlap(c.zone, area(c.area, 10, 10000)), c.expected) << c.name;
}

class ZoneCounting : public testing::Test {
protected:
    //! Counts `zones` over the areas with a fresh result cursor pre-filled for source 7 of
    //! enterprise 3; returns the rows the counter filled, in order.
    std::vector<SocietalRiskRows::Row> count(const std::vector<PopulationArea>& areas,
                                             std::array<std::string, 4> zones, std::array<float, 4> values,
                                             float sourceX, float sourceY, HarmKind kind)
    {
        return counted(areas, [&](ZoneFatalityCounter& counter) {
            counter.count(zones, values, sourceX, sourceY, kind, pll);
        });
    }

    //! The same for zones placed at every piece of a route.
    std::vector<SocietalRiskRows::Row> countAlongRoute(const std::vector<PopulationArea>& areas,
                                                       const std::vector<ZoneOutline>& zones, float moveX, float moveY,
                                                       const RoutePieces& pieces, HarmKind kind)
    {
        return counted(areas, [&](ZoneFatalityCounter& counter) {
            counter.countAlongRoute(zones, moveX, moveY, pieces, kind, pll);
        });
    }

    template <class Count>
    std::vector<SocietalRiskRows::Row> counted(const std::vector<PopulationArea>& areas, Count&& countZones)
    {
        rows = std::make_unique<SocietalRiskRows>(project.db(), Result::table);
        rows->prefill(Value(7), Value(3));
        ZoneFatalityCounter counter(areas, *rows, run);
        pll = 0;
        countZones(counter);
        std::vector<SocietalRiskRows::Row> written;
        for (const auto& row : rows->rows())
            if (row.written)
                written.push_back(row);
        return written;
    }

    test::FixtureProject project;
    calc::SilentRunControl run;
    std::unique_ptr<SocietalRiskRows> rows;
    float pll = 0;
};

using ZoneCountingAlongRoute = ZoneCounting;

TEST_F(ZoneCounting, DeathsRoundedUpAndLossOfLifeUnrounded)
{
    // worked example: P = 10 and A = 0.55 × mianji give 5.5 expected, 6 deaths
    const std::vector<PopulationArea> areas{area(square100, 10, 10000)};
    auto written = count(areas, {"-50,-10|55,-10|55,110|-50,110|"}, {1e-4f}, 0, 0, HarmKind::Fire);
    ASSERT_EQ(written.size(), 1u);
    EXPECT_FLOAT_EQ(written[0].deaths, 6);
    EXPECT_FLOAT_EQ(written[0].probability, 1e-4f);
    EXPECT_FLOAT_EQ(pll, 1e-4f * 5.5f);
    EXPECT_EQ(written[0].sourceId, Value(7));
    EXPECT_EQ(written[0].enterpriseId, Value(3));

    // A = 0.5 × mianji: exactly 5, not rounded up
    written = count(areas, {"50,-10|150,-10|150,110|50,110|"}, {1e-4f}, 0, 0, HarmKind::Fire);
    ASSERT_EQ(written.size(), 1u);
    EXPECT_FLOAT_EQ(written[0].deaths, 5);

    // the non-convex area by the sorted rule: 100 × 3200 / 7240 = 44.2 expected, 45 deaths
    const std::vector<PopulationArea> shaped{area("100,30|31,30|31,70|100,70|100,100|0,100|0,0|100,0|", 100, 7240)};
    written = count(shaped, {"-10,20|110,20|110,80|-10,80|"}, {1e-5f}, 0, 0, HarmKind::Fire);
    ASSERT_EQ(written.size(), 1u);
    EXPECT_FLOAT_EQ(written[0].deaths, 45);
    EXPECT_FLOAT_EQ(pll, 1e-5f * (100.0f * (3200.0f / 7240.0f)));
}

TEST_F(ZoneCounting, AreaCoveredWholeCountsItsHeadCountOnceAndLaterZonesPassItBy)
{
    // zone 0 covers area 1 whole (a fractional head count stays as it is); area 2 only in part
    const std::vector<PopulationArea> areas{area("10,10|20,10|20,20|10,20|", 2.5f, 100),
                                            area("100,0|300,0|300,100|100,100|", 40, 20000)};
    const std::string ring0 = "0,0|150,0|150,100|0,100|";
    const std::string ring1 = "0,0|250,0|250,100|0,100|";
    auto written = count(areas, {ring0, ring1}, {1e-5f, 1e-6f}, 0, 0, HarmKind::Blast);
    ASSERT_EQ(written.size(), 3u);
    EXPECT_FLOAT_EQ(written[0].deaths, 2.5f) << "zone 0 over area 1";
    EXPECT_FLOAT_EQ(written[1].deaths, 10) << "zone 0 over a quarter of area 2";
    EXPECT_FLOAT_EQ(written[1].probability, 1e-5f);
    EXPECT_FLOAT_EQ(written[2].deaths, 30) << "zone 1 again over area 2, not over area 1";
    EXPECT_FLOAT_EQ(written[2].probability, 1e-6f);
    EXPECT_FLOAT_EQ(pll, 1e-5f * 2.5f + 1e-5f * 10 + 1e-6f * 30);
}

TEST_F(ZoneCounting, ProtectionFactors)
{
    PopulationArea shielded = area(square100, 10, 10000);
    shielded.blastProtection = 0.4f;
    shielded.heatProtection = 0.3f;
    const std::string zone = "-1000,-1000|1000,-1000|1000,1000|-1000,1000|"; // covers the area whole
    struct Case {
        const char* name;
        HarmKind kind;
        float sourceX, sourceY;
        bool onSite;
        float expected;
    };
    const Case cases[] = {
        {"blast, source inside the area: not shielded", HarmKind::Blast, 50, 50, false, 1e-6f},
        {"blast, source outside the area: blast factor", HarmKind::Blast, 500, 50, false, 1e-6f * 0.4f},
        {"fire, source outside: heat factor", HarmKind::Fire, 500, 50, false, 1e-6f * 0.3f},
        {"blast without a source point: never reduced", HarmKind::Blast, 0, 0, false, 1e-6f},
        {"worked example: toxic, on site", HarmKind::Toxic, 500, 50, true, 1e-8f},
        {"worked example: toxic, off site", HarmKind::Toxic, 500, 50, false, 5e-7f},
    };
    for (const Case& c : cases) {
        PopulationArea a = shielded;
        a.onSite = c.onSite;
        // the zone is given relative to the source point
        const std::string moved = "-1500,-1050|1500,-1050|1500,1050|-1500,1050|";
        auto written = count({a}, {c.sourceX == 0 && c.sourceY == 0 ? zone : moved}, {1e-6f}, c.sourceX, c.sourceY,
                             c.kind);
        ASSERT_EQ(written.size(), 1u) << c.name;
        EXPECT_FLOAT_EQ(written[0].probability, c.expected) << c.name;
        EXPECT_EQ(written[0].onSite, c.onSite) << c.name;
    }
}

TEST_F(ZoneCounting, NoRowWithoutPeopleAreaOrValue)
{
    const std::string zone = "-50,-50|150,-50|150,150|-50,150|";
    struct Case {
        const char* name;
        PopulationArea area;
        float value;
        HarmKind kind;
    };
    const Case cases[] = {
        {"no people", area(square100, 0, 10000), 1e-5f, HarmKind::Fire},
        {"no measured area", area(square100, 10, std::nullopt), 1e-5f, HarmKind::Fire},
        {"measured area 0", area(square100, 10, 0), 1e-5f, HarmKind::Fire},
        {"value below 1e-10 after the toxic factor", area(square100, 10, 10000, true), 5e-9f, HarmKind::Toxic},
        {"a value that is no finite number", area(square100, 10, 10000), std::numeric_limits<float>::infinity(),
         HarmKind::Fire},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(count({c.area}, {zone}, {c.value}, 0, 0, c.kind).empty()) << c.name;
        EXPECT_EQ(pll, 0) << c.name;
    }
}

TEST_F(ZoneCounting, ProgressDotPerZoneAndCaptionCut)
{
    const std::vector<PopulationArea> areas{area(square100, 10, 10000)};
    run.setStatusText("正在计算");
    count(areas, {"", "", "", ""}, {1, 1, 1, 1}, 0, 0, HarmKind::Fire);
    EXPECT_EQ(run.statusText(), "正在计算....") << "an empty zone still adds its dot";
    EXPECT_EQ(run.yields(), 0);

    run.setStatusText(std::string(40, 'a'));
    count(areas, {""}, {1}, 0, 0, HarmKind::Fire);
    EXPECT_EQ(run.statusText(), std::string(15, 'a') + "...") << "41 characters are cut to 15, three dots follow";
    EXPECT_EQ(run.yields(), 1) << "the event loop runs when the caption is cut";
}

// Laying a zone of many thousand points over an area takes a good part of a second: the stop
// is asked before each area, and a stop ends the call before the next area is counted.
TEST_F(ZoneCounting, AStopBeforeAnAreaEndsALargeZone)
{
    std::string circle;
    for (int k = 0; k < 5000; ++k)
        circle += std::to_string(500 * std::cos(k * 6.2831853 / 5000)) + "," +
                  std::to_string(500 * std::sin(k * 6.2831853 / 5000)) + "|";
    const std::vector<PopulationArea> areas{area(square100, 10, 10000), area(square100, 10, 10000)};
    ASSERT_EQ(count(areas, {circle}, {1e-5f}, 0, 0, HarmKind::Fire).size(), 2u) << "without a stop, both areas";
    run.stopAfterYields(1);
    EXPECT_TRUE(count(areas, {circle}, {1e-5f}, 0, 0, HarmKind::Fire).empty());
    EXPECT_EQ(pll, 0);
}

TEST_F(ZoneCounting, ResultRowsReusedThenAdded)
{
    db::Database& db = project.db();
    // two old rows, selected by an earlier run
    for (int i = 0; i < 2; ++i)
        test::insertRow(db, Result::table, {{Result::area, Value("旧")}, {Result::selected, Value::boolean(true)}});
    db.execute(std::string("UPDATE ") + Result::table + " SET " + Result::selected + "=0");

    const std::vector<PopulationArea> areas{area("0,0|10,0|10,10|0,10|", 1, 100), area("20,0|30,0|30,10|20,10|", 1, 100),
                                            area("40,0|50,0|50,10|40,10|", 1, 100)};
    auto written = count(areas, {"-5,-5|60,-5|60,20|-5,20|"}, {1e-6f}, 0, 0, HarmKind::Fire);
    ASSERT_EQ(written.size(), 3u);
    EXPECT_TRUE(rows->appendMode() == false);
    {
        db::Database::Transaction t(db);
        rows->flush();
        t.commit();
    }
    db::Recordset stored = db.query(std::string("SELECT ") + Result::sourceId + ", " + Result::deaths + ", " +
                                     Result::selected + ", " + Result::area + " FROM " + Result::table + " ORDER BY rowid");
    ASSERT_EQ(stored.recordCount(), 4) << "two rows reused, one added, and the next one pre-filled";
    for (int i = 0; i < 3; ++i) {
        stored.moveTo(i);
        EXPECT_EQ(stored.field(0).toInt(), 7);
        EXPECT_EQ(stored.field(1).toDouble(), 1);
        EXPECT_TRUE(stored.field(2).toBool());
        EXPECT_EQ(stored.field(3).toText(), "区域");
    }
    stored.moveTo(3);
    EXPECT_EQ(stored.field(0).toInt(), 7) << "the pre-filled row carries the source";
    EXPECT_EQ(stored.field(1).toDouble(), 0);
    EXPECT_FALSE(stored.field(2).toBool()) << "a pre-filled row is not part of the curve";
}

TEST_F(ZoneCounting, EmptyTableGetsTheRowTheCallerAdded)
{
    const std::vector<PopulationArea> areas{area(square100, 4, 10000)};
    auto written = count(areas, {"-5,-5|160,-5|160,120|-5,120|"}, {2e-6f}, 0, 0, HarmKind::Fire);
    ASSERT_EQ(written.size(), 1u);
    EXPECT_EQ(rows->rows().size(), 2u) << "the caller's added row was filled, the next one added";
    EXPECT_TRUE(rows->rows()[0].written);
    EXPECT_FALSE(rows->rows()[1].written);
}

// Zones placed at the four pieces of a 100 m route (middles 12.5, 37.5, 62.5, 87.5 on y = 0):
// a 30 m square around each place. Area A (x 5 … 45) is reached from the first two pieces, each
// time over 22 scan columns of 10 m (4.4 of its 8 people, 5 deaths); area B (x 80 … 95) only
// from the last piece, whole (3 deaths).
TEST_F(ZoneCountingAlongRoute, RowsOfTheSameAreaAndDeathsBecomeOneRow)
{
    const RoutePieces pieces = cutRoute(*readSourceRoute("0,0|100,0|"), 25);
    ASSERT_EQ(pieces.middles.size(), 4u);
    PopulationArea a = area("5,-5|45,-5|45,5|5,5|", 8, 400);
    a.name = Value("A");
    PopulationArea b = area("80,-5|95,-5|95,5|80,5|", 3, 150);
    b.name = Value("B");
    a.blastProtection = b.blastProtection = 0.5f;
    ZoneOutline square;
    square.xs = {-15, 15, 15, -15};
    square.ys = {-15, -15, 15, 15};
    // 3e-10 passes the area tests, which are made on the zone's own value; its share, 7.5e-11,
    // would not
    square.value = 3e-10f;
    struct Case { const char* name; float moveY; float factor; };
    const Case cases[] = {
        {"blast placed at each piece, which lies inside the areas it reaches: not shielded", 0, 1},
        {"blast drifted 7 m off the route, outside the areas: shielded", 7, 0.5f},
    };
    for (const Case& c : cases) {
        run.setStatusText("");
        const auto written = countAlongRoute({a, b}, {square}, 0, c.moveY, pieces, HarmKind::Blast);
        ASSERT_EQ(written.size(), 2u) << c.name << ": two pieces reach A with the same deaths, one row";
        const double v = 3e-10 * c.factor;
        EXPECT_EQ(written[0].area, Value("A"));
        EXPECT_EQ(written[0].deaths, 5);
        EXPECT_FLOAT_EQ(written[0].probability, static_cast<float>(2 * 0.25 * v)) << c.name;
        EXPECT_EQ(written[1].area, Value("B"));
        EXPECT_EQ(written[1].deaths, 3);
        EXPECT_FLOAT_EQ(written[1].probability, static_cast<float>(0.25 * v)) << c.name;
        EXPECT_FLOAT_EQ(pll, static_cast<float>(0.25 * v * (4.4 + 4.4 + 3))) << c.name << ": unrounded";
        EXPECT_EQ(run.statusText(), "....") << "after the last piece, the dots of a zone set";
    }

    run.requestStop();
    EXPECT_TRUE(countAlongRoute({a, b}, {square}, 0, 0, pieces, HarmKind::Blast).empty())
        << "a stop leaves nothing of the route counted in part";
    EXPECT_EQ(pll, 0);
}

// The same four pieces and 30 m squares. Rows of one area merge only when they say the same:
// an area of the same name on site and off site gives a row of each, and one area reached
// with different deaths gives a row per number of deaths, in the order they first appear.
TEST_F(ZoneCountingAlongRoute, RowsOfOneAreaOnAndOffSiteOrWithOtherDeathsStayApart)
{
    const RoutePieces pieces = cutRoute(*readSourceRoute("0,0|100,0|"), 25);
    ASSERT_EQ(pieces.middles.size(), 4u);
    ZoneOutline square;
    square.xs = {-15, 15, 15, -15};
    square.ys = {-15, -15, 15, 15};
    square.value = 4e-6f;
    const float share = static_cast<float>(0.25 * 4e-6);

    // "A" off site (x 5 … 20) whole from the first piece, "A" on site (x 80 … 95) whole from
    // the last: 3 deaths each
    const PopulationArea offSite = area("5,-5|20,-5|20,5|5,5|", 3, 150, false);
    const PopulationArea onSite = area("80,-5|95,-5|95,5|80,5|", 3, 150, true);
    auto written = countAlongRoute({offSite, onSite}, {square}, 0, 0, pieces, HarmKind::Blast);
    ASSERT_EQ(written.size(), 2u) << "on site and off site are two rows";
    EXPECT_EQ(written[0].area, written[1].area);
    EXPECT_FALSE(written[0].onSite);
    EXPECT_TRUE(written[1].onSite);
    for (const auto& row : written) {
        EXPECT_EQ(row.deaths, 3);
        EXPECT_FLOAT_EQ(row.probability, share);
    }

    // blast unshielded (no protection given): one area of 9 people on 450 m² (x 5 … 50): the first piece covers 22 scan columns of
    // 10 m (4.4 people, 5 deaths), the second 27 (5.4, 6 deaths), the third 2 (0.4, 1 death)
    const PopulationArea wide = area("5,-5|50,-5|50,5|5,5|", 9, 450);
    written = countAlongRoute({wide}, {square}, 0, 0, pieces, HarmKind::Blast);
    ASSERT_EQ(written.size(), 3u) << "a row per number of deaths";
    const float deaths[] = {5, 6, 1};
    for (std::size_t k = 0; k < 3; ++k) {
        EXPECT_EQ(written[k].deaths, deaths[k]) << k;
        EXPECT_FLOAT_EQ(written[k].probability, share) << k;
    }
    EXPECT_FLOAT_EQ(pll, static_cast<float>(0.25 * 4e-6 * (4.4 + 5.4 + 0.4)));
}

} // namespace
} // namespace quarnel::risk
