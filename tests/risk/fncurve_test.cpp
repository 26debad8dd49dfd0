// The F-N curve: the rows a scope selects, the cumulative frequencies, the chart's lines.
#include "platform/db/schema.h"
#include "risk/fncurve.h"
#include "support/fixtureproject.h"

#include <gtest/gtest.h>

#include <cmath>

namespace quarnel::risk {
namespace {

using db::Value;
namespace Result = db::schema::SocietalRisk;

TEST(FnCurve, CumulativeFrequencyOfNOrMoreDeaths)
{
    // Each case lists rows of (deaths, frequency) and the expected points ordered from the largest
    // N down. Each point's frequency is the sum over rows with at least that many deaths, rounded
    // to three significant figures. For example, 1.23456e-5 rounds to 1.23e-5, and adding 2e-6
    // gives 1.43e-5.
    struct Case {
        const char* name;
        std::vector<FnRow> rows;
        std::vector<FnPoint> expected;
    };
    const Case cases[] = {
        {"worked example: two rows", {{10, 1e-4f}, {1, 1e-3f}}, {{10, 1.00e-4f}, {1, 1.10e-3f}}},
        {"worked example: equal N merge", {{5, 1e-5f}, {5, 2e-5f}}, {{5, 3.00e-5f}}},
        {"hand-worked: three significant figures", {{7, 1.23456e-5f}, {2, 1e-6f}, {2, 1e-6f}},
         {{7, 1.23e-5f}, {2, 1.43e-5f}}},
        {"frequencies summing to 0 draw nothing", {{3, 0}, {1, 0}}, {}},
        {"rows without deaths have no place on the axis", {{2, 1e-6f}, {0, 5e-6f}}, {{2, 1e-6f}}},
    };
    for (const Case& c : cases) {
        // Rows with zero deaths get no point, and an all-zero total gives an empty curve rather
        // than a floor line.
        const std::vector<FnPoint> points = accumulateFnCurve(c.rows);
        ASSERT_EQ(points.size(), c.expected.size()) << c.name;
        for (std::size_t i = 0; i < points.size(); ++i) {
            EXPECT_FLOAT_EQ(points[i].deaths, c.expected[i].deaths) << c.name;
            EXPECT_FLOAT_EQ(points[i].frequency, c.expected[i].frequency) << c.name;
        }
    }
}

TEST(FnCurve, ChartLines)
{
    // The traced numbers give y = 5040 − 600·(log10 F + 9), floored at 5040, and x = 1080 +
    // 2040·log10 N.
    const FnChartGeometry chart; // the design positions of the grid lines
    // worked example: 容许 with VSFE(0) at 2 and HSfRen(0) at 4
    const ChartLine tolerable = criterionLine(chart, 1E-5f * 2, 4);
    EXPECT_FLOAT_EQ(tolerable.x1, 1080);
    EXPECT_NEAR(tolerable.y1, 2459.4, 0.05);
    EXPECT_FLOAT_EQ(tolerable.x2, 9240);
    EXPECT_FLOAT_EQ(tolerable.y2, 5040);
    EXPECT_FLOAT_EQ(chart.yOf(5e-10f), 5040) << "at or below 1E-9 on the N axis";
    EXPECT_FLOAT_EQ(chart.yOf(0), 5040);

    // worked example: points (10, 1.00e-4) and (1, 1.10e-3)
    const std::vector<FnPoint> points{{10, 1.00e-4f}, {1, 1.10e-3f}};
    // The lines come out as a drop from the first point to the floor, then for each next point a
    // rise at the previous N and a run across to the new N, then a run to N = 1. That is two lines
    // per point.
    const std::vector<ChartLine> lines = fnCurveLines(chart, points);
    // F = 1e-4 gives log10 of −4, plus 9 gives 5, so y is 5040 − 3000.
    const float y1 = 5040 - 600 * 5.0f;
    const float y2 = 5040 - 600 * static_cast<float>(std::log10(1.1e-3) + 9);
    const std::vector<ChartLine> expected{
        {3120, y1, 3120, 5040}, // the drop of the first point
        {3120, y1, 3120, y2},   // up at N = 10
        {3120, y2, 1080, y2},   // along to N = 1
        {1080, y2, 1080, y2},   // the run to the F axis, of length 0 here
    };
    ASSERT_EQ(lines.size(), expected.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        EXPECT_NEAR(lines[i].x1, expected[i].x1, 0.01) << "line " << i;
        EXPECT_NEAR(lines[i].y1, expected[i].y1, 0.01) << "line " << i;
        EXPECT_NEAR(lines[i].x2, expected[i].x2, 0.01) << "line " << i;
        EXPECT_NEAR(lines[i].y2, expected[i].y2, 0.01) << "line " << i;
    }
    // a single point: its drop and its run
    const std::vector<ChartLine> single = fnCurveLines(chart, std::vector<FnPoint>{{100, 1e-6f}});
    ASSERT_EQ(single.size(), 2u);
    EXPECT_FLOAT_EQ(single[0].x1, 5160);
    EXPECT_FLOAT_EQ(single[0].y2, 5040);
    EXPECT_FLOAT_EQ(single[1].x2, 1080);
}

TEST(FnCurve, CriterionLabels)
{
    // The tolerable label reads its argument as a multiple of 1E-5 (37 gives 3.70E-4), and the
    // intolerable label as a multiple of 1E-3.
    EXPECT_EQ(tolerableFrequencyLabel(37), "3.70E-4");
    EXPECT_EQ(tolerableFrequencyLabel(2), "2.00E-5");
    EXPECT_EQ(intolerableFrequencyLabel(100), "1.00E-1");
    // The deaths label is 10 raised to the argument, written out in full.
    EXPECT_EQ(deathsLabel(4), "10000");
    EXPECT_EQ(deathsLabel(7), "10000000");
    // Index 0 names the off-site picture, 1 the on-site one and 2 both.
    EXPECT_EQ(defaultFnPictureName(0), "厂外社会风险.bmp");
    EXPECT_EQ(defaultFnPictureName(1), "厂内社会风险.bmp");
    EXPECT_EQ(defaultFnPictureName(2), "厂内、外社会风险.bmp");
}

// Societal-risk rows for two enterprises. The first enterprise's name is made to break any
// matching that is not literal prefix matching of the area name.
class FnScopes : public testing::Test {
protected:
    void SetUp() override
    {
        // a name holding a quote and every wildcard character of the old patterns
        quoted = project.addEnterprise("甲'厂%_*?[");
        other = project.addEnterprise("乙厂");
        row(quoted, "甲'厂%_*?[:车间", true, 30, 1e-5f);
        row(quoted, "居民区", false, 50, 2e-5f);
        row(quoted, "乙厂:办公楼", true, 20, 3e-5f);
        row(quoted, "甲'厂%_长名?[:仓库", true, 10, 4e-5f); // would match the name as a pattern
        row(other, "乙厂:办公楼", true, 40, 5e-5f);
        row(other, "居民区", false, 60, 6e-5f);
        // Because it is unselected, 70 never appears in any scope.
        row(quoted, "甲'厂%_*?[:车间", true, 70, 7e-5f, false); // an older run's row
    }
    // Every row uses source 1. Only the enterprise, the area name, the flags and the numbers vary.
    void row(int enterprise, const std::string& area, bool onSite, float deaths, float probability, bool selected = true)
    {
        project.insert(Result::table, {{Result::sourceId, Value(1)},
                                       {Result::enterpriseId, Value(enterprise)},
                                       {Result::area, Value(area)},
                                       {Result::probability, Value(probability)},
                                       {Result::deaths, Value(deaths)},
                                       {Result::onSite, Value::boolean(onSite)},
                                       {Result::selected, Value::boolean(selected)}});
    }
    // A missing result fails the check and yields an empty list. Otherwise the deaths come back in
    // the reader's order, largest first.
    std::vector<float> deaths(int scope, PopulationScope population)
    {
        const auto rows = readFnRows(project.db(), scope, population);
        EXPECT_TRUE(rows.has_value());
        std::vector<float> n;
        for (const FnRow& r : rows.value_or(std::vector<FnRow>{}))
            n.push_back(r.deaths);
        return n;
    }
    test::FixtureProject project;
    int quoted = 0;
    int other = 0;
};

TEST_F(FnScopes, WholeRegionByTheOnSiteFlag)
{
    // Scope 0 spans both enterprises and splits the rows by the on-site flag alone.
    EXPECT_EQ(deaths(0, PopulationScope::OffSite), (std::vector<float>{60, 50}));
    EXPECT_EQ(deaths(0, PopulationScope::OnSite), (std::vector<float>{40, 30, 20, 10}));
    EXPECT_EQ(deaths(0, PopulationScope::Everybody), (std::vector<float>{60, 50, 40, 30, 20, 10}));
}

TEST_F(FnScopes, OneEnterpriseByItsAreasNamedLiterally)
{
    // Scope 1 holds the first enterprise's rows. On-site here means the area name starts with that
    // enterprise's literal name and a colon, so only 30 counts.
    EXPECT_EQ(deaths(1, PopulationScope::OnSite), (std::vector<float>{30})) << "only its own areas";
    // 20 carries the on-site flag but names another plant's area, so it still counts as off-site.
    EXPECT_EQ(deaths(1, PopulationScope::OffSite), (std::vector<float>{50, 20, 10}))
        << "public areas and other plants' areas alike, and a name the pattern would have matched";
    EXPECT_EQ(deaths(1, PopulationScope::Everybody), (std::vector<float>{50, 30, 20, 10}));
    // Scope 2 is the second enterprise, whose own area holds 40.
    EXPECT_EQ(deaths(2, PopulationScope::OnSite), (std::vector<float>{40}));
    EXPECT_FALSE(readFnRows(project.db(), 3, PopulationScope::Everybody).has_value()) << "no third enterprise";
}

// In each case, moved 0 means the N1 bar moved and 1 means N2. A clash puts N1 one below N2 or N2
// one above N1.
TEST(FnCurve, PeopleBarsKeepN1BelowN2)
{
    struct Case {
        const char* name;
        int moved, people1, people2, allowed;
    };
    const Case cases[] = {
        {"N1 below N2 stays", 0, 3, 7, 3},
        {"N1 moved onto N2 goes back one", 0, 7, 7, 6},
        {"N1 moved past N2 goes back below it", 0, 8, 7, 6},
        {"N2 above N1 stays", 1, 4, 5, 5},
        {"N2 moved onto N1 goes up one", 1, 4, 4, 5},
        {"N2 moved below N1 goes above it", 1, 4, 2, 5},
    };
    for (const Case& c : cases)
        EXPECT_EQ(allowedPeopleBarPosition(c.moved, c.people1, c.people2), c.allowed) << c.name;
}

TEST(FnCriteriaStore, SavedAndReadBack)
{
    test::FixtureProject project;
    // A fresh project already holds criteria, so the read succeeds before anything is saved.
    const std::optional<FnCriteria> stored = readFnCriteria(project.db());
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->risk1, 2) << "the template's design positions";
    EXPECT_EQ(stored->people2, 7);
    // The braces hold risk1, risk2, people1 and people2, in the order the read-back checks them.
    saveFnCriteria(project.db(), {37, 100, 3, 5});
    const std::optional<FnCriteria> saved = readFnCriteria(project.db());
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->risk1, 37);
    EXPECT_EQ(saved->risk2, 100);
    EXPECT_EQ(saved->people1, 3);
    EXPECT_EQ(saved->people2, 5);
    // 37 × 1e-5 = 3.7e-4, the same scale the tolerable label uses.
    EXPECT_FLOAT_EQ(saved->tolerableFrequency(), 3.7e-4f);
}

} // namespace
} // namespace quarnel::risk
