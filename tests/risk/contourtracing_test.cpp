#include "risk/contourtracing.h"

#include "platform/db/recordset.h"
#include "support/fixtureproject.h"
#include "support/textdifference.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <set>

namespace quarnel::risk {
namespace {

// ---------------------------------------------------------------- point chain

TEST(ContourPointChain, ContourAroundOneNodeIsSmoothedAndClosed)
{
    // worked example: crossings around the node at the origin, step 10, then back at S
    MemoryContourSink sink(7);
    ContourPointChain chain(sink, 1e-5f, 10);
    chain.start(0, -5);
    chain.add(5, 0);
    chain.add(0, 5);
    chain.add(-5, 0);
    chain.finish(0, -5);
    const float expected[][2] = {{2.5f, -2.5f}, {3.75f, 0}, {2.5f, 2.5f}, {0, 3.75f}, {-2.5f, 2.5f}};
    ASSERT_EQ(sink.points.size(), 5u);
    for (std::size_t i = 0; i < 5; ++i) {
        EXPECT_FLOAT_EQ(sink.points[i].x, expected[i][0]) << "point " << i + 1;
        EXPECT_FLOAT_EQ(sink.points[i].y, expected[i][1]) << "point " << i + 1;
        EXPECT_EQ(sink.points[i].myid, 70000 + static_cast<long>(i) + 1);
        EXPECT_EQ(sink.points[i].curveId, 7);
    }
    EXPECT_EQ(sink.points[3].nextid, 70005);
    EXPECT_EQ(sink.points[4].nextid, 70001) << "closed: the last point leads back to the first";
    EXPECT_EQ(chain.pointCount(), 5);
}

TEST(ContourPointChain, ShortWalks)
{
    {
        // three crossings and a dead end: three points, the walk counts as no curve
        MemoryContourSink sink;
        ContourPointChain chain(sink, 1e-5f, 10);
        chain.start(0, -5);
        chain.add(5, 0);
        chain.add(0, 5);
        chain.finish(0, 5);
        ASSERT_EQ(sink.points.size(), 3u);
        EXPECT_FLOAT_EQ(sink.points[1].x, 3.75f);
        EXPECT_FALSE(chain.pointCount() > 3);
    }
    {
        // two crossings write nothing, not even a curve row
        MemoryContourSink sink;
        ContourPointChain chain(sink, 1e-5f, 10);
        chain.start(0, -5);
        chain.add(5, 0);
        chain.finish(5, 0);
        EXPECT_TRUE(sink.points.empty());
        EXPECT_TRUE(sink.curves.empty());
    }
}

TEST(ContourPointChain, OpenEndNearTheStartIsClosedWithinOneAndAHalfSteps)
{
    struct Case { const char* name; float lastY; bool closed; };
    const Case cases[] = {
        {"1.2 steps from S: closed", -12.0f, true},
        {"1.5 steps from S: open", -15.0f, false},
    };
    for (const Case& c : cases) {
        MemoryContourSink sink(2000);
        ContourPointChain chain(sink, 1e-5f, 10);
        chain.start(0, 0);
        chain.add(20, 0);
        chain.add(40, -20);
        chain.add(20, -30);
        chain.add(0, c.lastY);
        chain.finish(0, c.lastY);
        ASSERT_FALSE(sink.points.empty()) << c.name;
        EXPECT_EQ(sink.points.back().nextid, c.closed ? 20000001 : 0) << c.name;
    }
}

TEST(ContourPointChain, ACurveAtThePointLimitContinuesAsANewCurve)
{
    // a long zig-zag (every crossing gives new points) that ends open, and a ring of crossings
    // that comes back to its start: both hold more points than one curve may
    constexpr double pi = 3.14159265358979323846;
    struct Case {
        const char* walk;
        bool closed;
    } cases[] = {{"an open zig-zag", false}, {"a closed ring", true}};
    for (const Case& c : cases) {
        MemoryContourSink sink(5);
        ContourPointChain chain(sink, 1e-5f, 10);
        if (c.closed) {
            chain.start(20000, 0);
            for (int k = 1; k < 6000; ++k)
                chain.add(20000 * std::cos(2 * pi * k / 6000), 20000 * std::sin(2 * pi * k / 6000));
            chain.finish(20000, 0);
        } else {
            chain.start(0, 0);
            for (int i = 1; i <= 6000; ++i)
                chain.add(i * 10.0, (i % 2) * 10.0);
            chain.finish(60000, 0);
        }
        ASSERT_EQ(sink.curves.size(), 2u) << c.walk;
        std::map<std::int64_t, int> perCurve;
        std::set<std::int64_t> ids;
        for (const ContourPoint& p : sink.points) {
            ++perCurve[p.curveId];
            EXPECT_TRUE(ids.insert(p.myid).second) << c.walk << ": myid " << p.myid << " written twice";
            EXPECT_EQ(p.myid / 10000, p.curveId) << c.walk;
        }
        EXPECT_EQ(perCurve[5], maxPointsPerCurve) << c.walk;
        EXPECT_GT(perCurve[6], 0) << c.walk;
        const auto firstEnd = std::find_if(sink.points.begin(), sink.points.end(),
                                           [](const ContourPoint& p) { return p.myid == 5 * 10000 + maxPointsPerCurve; });
        ASSERT_NE(firstEnd, sink.points.end()) << c.walk;
        EXPECT_EQ(firstEnd->nextid, 6 * 10000 + 1) << c.walk << ": the full curve leads on to the next one's first point";
        EXPECT_EQ(sink.points.back().nextid, c.closed ? 5 * 10000 + 1 : 0)
            << c.walk << ": the walk closes onto the first point of its first curve, or ends open";
    }
}

// ---------------------------------------------------------------- follower

//! Nodes of a square grid with step s from (x0, y0), risk from a function.
std::vector<GridNode> gridNodes(int nx, int ny, float s, float x0, float y0, const std::function<float(float, float)>& risk)
{
    std::vector<GridNode> nodes;
    float x = x0;
    for (int i = 0; i < nx; ++i) {
        float y = y0;
        for (int j = 0; j < ny; ++j) {
            nodes.push_back({x, y, risk(x, y)});
            y += s;
        }
        x += s;
    }
    return nodes;
}

TEST(ContourFollower, SinglePeakIsWalkedAroundAndClosed)
{
    // one node at or above the level: the walk crosses the four edges meeting at it
    const ContourNodeSet nodes(gridNodes(5, 5, 10, -20, -20, [](float x, float y) {
        return x == 0 && y == 0 ? 1e-4f : 0.0f;
    }));
    calc::SilentRunControl run;
    MemoryContourSink sink;
    CrossingRegister crossings;
    CrossedEdge edge{{0, -10, 0}, {0, 0, 1e-4f}};
    crossings.store(0, -5);
    TraceDirection direction = TraceDirection::Right;
    bool stopped = false;
    traceRiskContour(nodes, 10, 1e-5f, edge, direction, crossings, sink, run, stopped);
    EXPECT_FALSE(stopped);
    ASSERT_EQ(sink.points.size(), 5u) << "the worked example's five points";
    EXPECT_FLOAT_EQ(sink.points[0].x, 2.5f);
    EXPECT_FLOAT_EQ(sink.points[0].y, -2.5f);
    EXPECT_FLOAT_EQ(sink.points[4].x, -2.5f);
    EXPECT_FLOAT_EQ(sink.points[4].y, 2.5f);
    EXPECT_EQ(sink.points[4].nextid, sink.points[0].myid);
    EXPECT_EQ(direction, TraceDirection::Up) << "the last step moved −y";
}

TEST(ContourFollower, ContourReachingTheGridBorderEndsOpen)
{
    // risk rising with y: the level runs straight along the grid and leaves it
    const ContourNodeSet nodes(gridNodes(8, 6, 10, 0, 0, [](float, float y) { return y * 1e-7f; }));
    calc::SilentRunControl run;
    MemoryContourSink sink;
    CrossingRegister crossings;
    // the tracing run's kind of start: A low below B high on an edge parallel to y
    CrossedEdge edge{nodes[nodes.find(0, 0)], nodes[nodes.find(0, 10)]};
    crossings.store(0, 5);
    TraceDirection direction = TraceDirection::Right;
    bool stopped = false;
    const bool curve = traceRiskContour(nodes, 10, 5e-7f, edge, direction, crossings, sink, run, stopped);
    EXPECT_FALSE(stopped);
    EXPECT_TRUE(curve);
    ASSERT_EQ(sink.points.size(), 13u);
    EXPECT_EQ(sink.points.back().nextid, 0) << "a curve leaving the grid stays open";
    for (const ContourPoint& p : sink.points)
        EXPECT_FLOAT_EQ(p.y, 5.0f) << "the crossings lie halfway between y = 0 and y = 10";
    EXPECT_FLOAT_EQ(sink.points.front().x, 5.0f);
    EXPECT_FLOAT_EQ(sink.points.back().x, 65.0f);
    EXPECT_FLOAT_EQ(edge.a.x, 70.0f) << "the caller's edge is the last one crossed";
}

TEST(ContourFollower, StopEndsTheWalkWithoutItsLastPoint)
{
    const ContourNodeSet nodes(gridNodes(13, 13, 10, -60, -60, [](float x, float y) {
        return 1e-4f * std::exp(-(x * x + y * y) / 800.0f);
    }));
    calc::SilentRunControl run;
    run.stopAfterYields(6);
    MemoryContourSink sink;
    CrossingRegister crossings;
    // A at r = 50 below the level, B at r = 40 above it
    CrossedEdge edge{nodes[nodes.find(0, -50)], nodes[nodes.find(0, -40)]};
    TraceDirection direction = TraceDirection::Right;
    bool stopped = false;
    traceRiskContour(nodes, 10, 1e-5f, edge, direction, crossings, sink, run, stopped);
    EXPECT_TRUE(stopped);
    ASSERT_FALSE(sink.points.empty());
    EXPECT_EQ(sink.points.back().nextid, sink.points.back().myid + 1) << "no closing write after a stop";
}

// ---------------------------------------------------------------- tracing run

class ContourRun : public ::testing::Test {
protected:
    void SetUp() override
    {
        project.insert("事故情景", {{"id", 1}, {"jindu", 3}});
    }
    //! Stores the grid as the individual-risk step does: every node, yselect True.
    void storeGrid(const std::vector<GridNode>& nodes)
    {
        db::Database::Transaction tx(project.db());
        for (const GridNode& n : nodes)
            project.insert("个人风险点", {{"x", n.x}, {"y", n.y}, {"risk", n.risk}, {"yselect", -1}});
        tx.commit();
    }
    void selectLevels(const std::vector<std::pair<int, std::string>>& levels)
    {
        project.db().execute("UPDATE 风险等值 SET \"1线选\"=0, \"2线选\"=0, \"3线选\"=0, \"4线选\"=0, \"5线选\"=0, 间隔=10");
        for (const auto& [slot, text] : levels)
            project.db().execute("UPDATE 风险等值 SET \"" + std::to_string(slot) + "线选\"=1, \"" + std::to_string(slot) +
                                     "线值\"=?",
                                 {text});
    }
    std::vector<std::string> run(calc::SilentRunControl& control)
    {
        std::vector<std::string> messages;
        traceRiskContours(project.db(), control, [&](const std::string& m) { messages.push_back(m); });
        return messages;
    }
    std::string traced(int slot)
    {
        return project.db().scalar("SELECT 追踪" + std::to_string(slot) + " FROM 风险等值").toText();
    }
    std::vector<float> curveLevels()
    {
        std::vector<float> levels;
        db::Recordset rows = project.db().query("SELECT risk FROM 风险曲线 WHERE yselect<>0 ORDER BY rowid");
        for (rows.moveFirst(); !rows.eof(); rows.moveNext())
            levels.push_back(static_cast<float>(rows.field(0).toDouble()));
        return levels;
    }
    static std::vector<GridNode> hill()
    {
        return gridNodes(21, 21, 10, -100, -100, [](float x, float y) {
            return 1e-4f * std::exp(-(x * x + y * y) / 2000.0f);
        });
    }
    test::FixtureProject project;
};

TEST_F(ContourRun, LevelsAreTracedHighestFirstAndRecorded)
{
    storeGrid(hill());
    selectLevels({{1, "1E-6"}, {2, "1E-5"}});
    calc::SilentRunControl control;
    const auto messages = run(control);
    ASSERT_FALSE(messages.empty());
    EXPECT_EQ(messages.back(), "等值线追踪完毕！");
    const std::vector<float> levels = curveLevels();
    ASSERT_GE(levels.size(), 2u);
    EXPECT_FLOAT_EQ(levels.front(), 1e-5f) << "1E-5 is traced before 1E-6";
    EXPECT_FLOAT_EQ(levels.back(), 1e-6f);
    EXPECT_EQ(traced(1), "1E-6");
    EXPECT_EQ(traced(2), "1E-5");
    EXPECT_EQ(traced(3), "0") << "an unselected slot is written '0'";
    // every point of a curve lies on the hill's level: between the nodes straddling it
    db::Recordset points = project.db().query("SELECT x, y, risk, nextid FROM 风险线交点 WHERE yselect<>0");
    ASSERT_GT(points.recordCount(), 8);
    for (points.moveFirst(); !points.eof(); points.moveNext()) {
        const double r = std::hypot(points.field(0).toDouble(), points.field(1).toDouble());
        const double level = points.field(2).toDouble();
        const double exact = std::sqrt(-2000.0 * std::log(level / 1e-4));
        EXPECT_NEAR(r, exact, 12.0) << "a point of level " << level;
    }
    // a closed contour: some last point leads back to its curve's first point
    EXPECT_GT(project.db().scalar("SELECT COUNT(*) FROM 风险线交点 WHERE yselect<>0 AND nextid % 10000 = 1").toInt64(), 0);
}

TEST_F(ContourRun, ShapesOfTheHighRegion)
{
    // Level 1E-5 over a 11 x 11 grid of step 10 from -50 to 50; the high nodes hold 1E-4, all
    // others 5E-6 (near enough to the level for the start search). Every crossing lies halfway
    // along its edge, and the smoothed points stay inside the box of the crossings (on the
    // straight contours, on the crossings' line). What the curves must be follows from which
    // nodes are high (hand-worked).
    struct Case {
        const char* shape;
        std::function<bool(float, float)> high;
        int curves;       // curve rows of the level
        bool closed;      // each curve leads back to its first point
        float minX, maxX; // the box of the crossings
        float minY, maxY;
        const char* levelMessage = nullptr; // shown for the level before the end message
        std::vector<float> linesAtY = {};   // each holds points of the level
    };
    const Case cases[] = {
        // the start below (10, 0), registered once by the first trace, is accepted again, but the
        // trace from it registers no crossing for the first time: it writes no second ring
        {"two neighbouring high nodes", [](float x, float y) { return y == 0 && (x == 0 || x == 10); }, 1, true,
         -5, 15, -5, 5},
        // the line to the south and the one to the north, which has no start of the first
        // search, once each (a later start on the south line only passes it a second time)
        {"a ridge across the grid", [](float, float y) { return y == 0; }, 2, false, -50, 50, -5, 5, nullptr, {-5, 5}},
        // hills cut by the north edge, symmetric about x = 0: the first start is the westmost
        // crossing, and the walk from it reaches the edge on the east side; the west side, from
        // that start up to the edge, must be traced too
        {"a hill cut by the north edge at its middle", [](float x, float y) { return x * x + (y - 50) * (y - 50) <= 900; },
         1, false, -35, 35, 15, 50},
        // (the first start walks east, then west back from its start: two curves over one
        // contour; the second start, registered once, is accepted again and writes nothing)
        {"a hill cut by the north edge above its middle",
         [](float x, float y) { return x * x + (y - 30) * (y - 30) <= 900; }, 2, false, -35, 35, -5, 50},
        // a contour that crosses only edges parallel to x, which the first search never starts from
        {"a high band along the west edge", [](float x, float) { return x <= -40; }, 1, false, -35, -35, -50, 50},
        // a region high towards the south edge: its contour crosses edges parallel to y only with
        // the high node below
        {"a high half south of a line across the grid", [](float, float y) { return y <= 0; }, 1, false, -50, 50, 5,
         5},
    };
    for (const Case& c : cases) {
        project.db().execute("DELETE FROM 个人风险点");
        project.db().execute("DELETE FROM 风险曲线");
        project.db().execute("DELETE FROM 风险线交点");
        storeGrid(gridNodes(11, 11, 10, -50, -50, [&](float x, float y) { return c.high(x, y) ? 1e-4f : 5e-6f; }));
        selectLevels({{1, "1E-5"}});
        project.db().execute("UPDATE 风险等值 SET 追踪1='0'");
        calc::SilentRunControl control;
        const auto messages = run(control);
        ASSERT_FALSE(messages.empty()) << c.shape;
        EXPECT_EQ(messages.back(), "等值线追踪完毕！") << c.shape;
        EXPECT_EQ(messages.size(), c.levelMessage ? 2u : 1u) << c.shape;
        if (c.levelMessage) {
            EXPECT_EQ(messages.front(), c.levelMessage) << c.shape;
        }
        EXPECT_EQ(project.db().scalar("SELECT COUNT(*) FROM 风险曲线 WHERE yselect<>0").toInt64(), c.curves) << c.shape;
        db::Recordset extent = project.db().query(
            "SELECT min(x), max(x), min(y), max(y), COUNT(*) FROM 风险线交点 WHERE yselect<>0");
        if (c.curves == 0) {
            EXPECT_EQ(extent.field(4).toInt64(), 0) << c.shape;
            continue;
        }
        ASSERT_GT(extent.field(4).toInt64(), 3) << c.shape;
        EXPECT_GE(extent.field(0).toDouble(), c.minX - 1e-3) << c.shape;
        EXPECT_LE(extent.field(1).toDouble(), c.maxX + 1e-3) << c.shape;
        EXPECT_GE(extent.field(2).toDouble(), c.minY - 1e-3) << c.shape;
        EXPECT_LE(extent.field(3).toDouble(), c.maxY + 1e-3) << c.shape;
        // and reach within a grid step of each side of it: no part of the contour is missing
        EXPECT_LE(extent.field(0).toDouble(), c.minX + 10) << c.shape;
        EXPECT_GE(extent.field(1).toDouble(), c.maxX - 10) << c.shape;
        EXPECT_LE(extent.field(2).toDouble(), c.minY + 10) << c.shape;
        EXPECT_GE(extent.field(3).toDouble(), c.maxY - 10) << c.shape;
        // both halves of a shape symmetric about x = 0 are traced as far (the smoothing of a
        // curve's two ends differs by up to half a grid step)
        db::Recordset halves = project.db().query(
            "SELECT max(CASE WHEN x<0 THEN y END), max(CASE WHEN x>0 THEN y END), "
            "min(CASE WHEN x<0 THEN y END), min(CASE WHEN x>0 THEN y END) FROM 风险线交点 WHERE yselect<>0");
        if (c.minX == -c.maxX) {
            EXPECT_NEAR(halves.field(0).toDouble(), halves.field(1).toDouble(), 6) << c.shape << ": northmost";
            EXPECT_NEAR(halves.field(2).toDouble(), halves.field(3).toDouble(), 6) << c.shape << ": southmost";
        }
        for (const float y : c.linesAtY)
            EXPECT_GT(project.db().scalar("SELECT COUNT(*) FROM 风险线交点 WHERE yselect<>0 AND y=?", {y}).toInt64(), 0)
                << c.shape << ": the line at y = " << y;
        const auto closedCurves =
            project.db().scalar("SELECT COUNT(*) FROM 风险线交点 WHERE yselect<>0 AND nextid % 10000 = 1").toInt64();
        EXPECT_EQ(closedCurves, c.closed ? c.curves : 0) << c.shape;
    }
}

TEST_F(ContourRun, RefusalsAndPerLevelMessages)
{
    storeGrid(hill());
    selectLevels({{1, "1E-3"}});
    calc::SilentRunControl control;
    auto messages = run(control);
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[0], "不存在风险值1e-3!");
    EXPECT_EQ(traced(1), "1E-3") << "a selected level counts as traced even without a curve";

    messages = run(control);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], "您选择的风险等值线已追踪过，请直接绘制风险等值线！");

    selectLevels({});
    messages = run(control);
    EXPECT_EQ(messages, std::vector<std::string>{"没有选择要绘制的风险等值线，请到风险值工具条中进行选择！"});

    project.db().execute("UPDATE 事故情景 SET jindu=2");
    messages = run(control);
    EXPECT_EQ(messages, std::vector<std::string>{"没有经过个人风险计算，不能进行等值线追踪！"});
}

// A level the whole region lies above has no line, like one it lies below; the message tells the
// two apart, so that an analyst does not read "no such risk" where every place exceeds it.
TEST_F(ContourRun, ALevelTheWholeRegionExceedsIsNamedAsSuch)
{
    // a toxic store's region, shrunk to 5 x 4 nodes of step 10: at least 2.6e-5 everywhere,
    // 4e-4 from x = 0 east (12 of the 20 nodes)
    const auto store = [](float x, float) { return x < 0 ? 2.6e-5f : 4e-4f; };
    struct Case {
        const char* name;
        std::function<float(float, float)> risk;
        std::vector<std::pair<int, std::string>> levels;
        std::vector<std::string> messages; //!< before the end message
    };
    const Case cases[] = {
        {"every node above 1E-5 and 1E-8", store, {{1, "1E-5"}, {2, "1E-8"}},
         {"全区域个人风险均高于1e-5，没有1e-5等值线!", "全区域个人风险均高于1e-8，没有1e-8等值线!"}},
        {"every node below 1E-3: the message stays", store, {{1, "1E-3"}}, {"不存在风险值1e-3!"}},
        {"between the two: a line, no message", store, {{1, "1E-4"}}, {}},
        // a line divides nodes below the level from those at or above it: a node on the level
        // lies on the high side
        {"the lowest node exactly on the level", [](float x, float y) { return x == -20 && y == 0 ? 1e-5f : 3e-5f; },
         {{1, "1E-5"}}, {"全区域个人风险均高于1e-5，没有1e-5等值线!"}},
        // a node below the level: the region is not above it everywhere. Below it in one corner,
        // the line around that corner crosses two edges, too short to draw: the message for a
        // level found but not traced stays
        {"a column below the level", [](float x, float) { return x == -20 ? 5e-6f : 3e-5f; }, {{1, "1E-5"}}, {}},
        {"a corner below the level", [](float x, float y) { return x == 20 && y == 30 ? 5e-6f : 3e-5f; },
         {{1, "1E-5"}}, {"风险值1e-5已经覆盖了整个地图!"}},
    };
    for (const Case& c : cases) {
        project.db().execute("DELETE FROM 个人风险点");
        project.db().execute("UPDATE 风险曲线 SET yselect=0");
        storeGrid(gridNodes(5, 4, 10, -20, 0, c.risk));
        selectLevels(c.levels);
        project.db().execute("UPDATE 风险等值 SET 追踪1='0', 追踪2='0'");
        calc::SilentRunControl control;
        std::vector<std::string> messages = run(control);
        ASSERT_FALSE(messages.empty()) << c.name;
        EXPECT_EQ(messages.back(), "等值线追踪完毕！") << c.name;
        messages.pop_back();
        EXPECT_SAME_TEXT(messages, c.messages) << c.name;
        EXPECT_EQ(traced(1), c.levels.front().second) << c.name << ": the level counts as traced";
        const auto curves = project.db().scalar("SELECT COUNT(*) FROM 风险曲线 WHERE yselect<>0").toInt64();
        EXPECT_EQ(curves > 0, c.messages.empty()) << c.name << ": a line unless a message says there is none";
    }
}

// The risk of one fire outcome steps by its lethality factors (10 at a time): a frequency of
// 1.5e-5 gives 1.5e-5 within the first radius and 1.5e-6 within the second, and no node lies
// between a fifth of 1E-5 and 1E-5, where the first search looks for its starts. The line
// between the two bands is there all the same, and is traced; nothing says there is no such risk.
TEST_F(ContourRun, ALineWithNoNodeNearTheLevelIsTraced)
{
    storeGrid(gridNodes(11, 11, 10, -50, -50, [](float x, float y) {
        const float r2 = x * x + y * y;
        return r2 <= 400 ? 1.5e-5f : r2 <= 1600 ? 1.5e-6f : 0.0f;
    }));
    selectLevels({{1, "1E-5"}});
    calc::SilentRunControl control;
    EXPECT_SAME_TEXT(run(control), std::vector<std::string>{"等值线追踪完毕！"});
    EXPECT_GT(project.db().scalar("SELECT COUNT(*) FROM 风险曲线 WHERE yselect<>0").toInt64(), 0);
    // the line runs between the bands: within a step of the first radius
    db::Recordset points = project.db().query("SELECT x, y FROM 风险线交点 WHERE yselect<>0");
    ASSERT_GT(points.recordCount(), 4);
    for (points.moveFirst(); !points.eof(); points.moveNext()) {
        const double r = std::hypot(points.field(0).toDouble(), points.field(1).toDouble());
        EXPECT_GT(r, 10 - 1e-3);
        EXPECT_LT(r, 30 + 1e-3);
    }
}

TEST_F(ContourRun, AnEmptyGridDiscardsNoEarlierCurves)
{
    storeGrid(hill());
    selectLevels({{1, "1E-5"}});
    calc::SilentRunControl control;
    run(control);
    const auto before = curveLevels();
    ASSERT_FALSE(before.empty());
    project.db().execute("UPDATE 个人风险点 SET yselect=0");
    project.db().execute("UPDATE 风险等值 SET 追踪1='0'");
    const auto messages = run(control);
    EXPECT_EQ(messages, std::vector<std::string>{"不存在风险点，请先执行风险计算后再执行本模块！"});
    EXPECT_EQ(curveLevels(), before) << "the curves stay while the flags say they are not traced";
}

TEST_F(ContourRun, AStopKeepsTheCurvesAndClearsEveryTracedFlag)
{
    storeGrid(hill());
    selectLevels({{1, "1E-5"}, {2, "1E-6"}});
    calc::SilentRunControl control;
    control.stopAfterYields(40);
    const auto messages = run(control);
    ASSERT_FALSE(messages.empty());
    EXPECT_EQ(messages.back(), "等值线追踪被中断！");
    for (int k = 1; k <= 5; ++k)
        EXPECT_EQ(std::stod(traced(k)), 0.0) << "slot " << k;
    EXPECT_FALSE(curveLevels().empty()) << "curves written before the stop stay selected";
}

TEST_F(ContourRun, RowsAreReusedInTableOrder)
{
    storeGrid(hill());
    for (int i = 0; i < 3; ++i)
        project.insert("风险线交点", {{"id", 99}, {"myid", 1}, {"yselect", 0}});
    selectLevels({{1, "1E-5"}});
    calc::SilentRunControl control;
    run(control);
    const auto reused = project.db().scalar("SELECT COUNT(*) FROM 风险线交点 WHERE rowid<=3 AND yselect<>0").toInt64();
    EXPECT_EQ(reused, 3) << "the old rows are overwritten first";
    const auto stale = project.db().scalar("SELECT COUNT(*) FROM 风险线交点 WHERE id=99").toInt64();
    EXPECT_EQ(stale, 0);
}

} // namespace
} // namespace quarnel::risk
