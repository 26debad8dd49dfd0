#include "risk/contourpaths.h"

#include "platform/core/dxfwriter.h"
#include "support/pythonreader.h"
#include "support/tempfolder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <limits>
#include <fstream>
#include <sstream>

namespace quarnel::risk {
namespace {

//! A curve's chain of raw points p1 … pm with ids curve × 10000 + n; closed leads the last back to p1.
std::vector<StoredPoint> chain(std::int64_t curve, float level, const std::vector<std::pair<float, float>>& raw, bool closed)
{
    std::vector<StoredPoint> points;
    for (std::size_t i = 0; i < raw.size(); ++i) {
        const std::int64_t myid = curve * 10000 + static_cast<std::int64_t>(i) + 1;
        std::int64_t next = myid + 1;
        if (i + 1 == raw.size())
            next = closed ? curve * 10000 + 1 : 0;
        points.push_back({curve, myid, next, raw[i].first, raw[i].second, level});
    }
    return points;
}

std::vector<std::pair<float, float>> square(float x0, float y0, float side, int perSide)
{
    std::vector<std::pair<float, float>> raw;
    const float d = side / perSide;
    for (int i = 0; i < perSide; ++i) raw.emplace_back(x0 + i * d, y0);
    for (int i = 0; i < perSide; ++i) raw.emplace_back(x0 + side, y0 + i * d);
    for (int i = 0; i < perSide; ++i) raw.emplace_back(x0 + side - i * d, y0 + side);
    for (int i = 0; i < perSide; ++i) raw.emplace_back(x0, y0 + side - i * d);
    return raw;
}

TEST(ContourDrawing, SmoothedWindowAndClosingLine)
{
    // worked example: (0,0), (10,0), (10,10) smooth to (5,0), (8.75,1.25), (10,5)
    std::vector<std::pair<float, float>> raw{{0, 0}, {10, 0}, {10, 10}, {0, 10}, {-5, 10}, {-10, 5}, {-10, 0}, {-5, -5}};
    const ContourCurveSet set({{1, 1e-5f}}, chain(1, 1e-5f, raw, true));
    const auto lines = contourDrawingLines(set, set.curves()[0], 1e-5f, 10);
    ASSERT_GE(lines.size(), 3u);
    EXPECT_FLOAT_EQ(lines[0].x1, 5);
    EXPECT_FLOAT_EQ(lines[0].y1, 0);
    EXPECT_FLOAT_EQ(lines[0].x2, 8.75f);
    EXPECT_FLOAT_EQ(lines[0].y2, 1.25f);
    EXPECT_FLOAT_EQ(lines[1].x2, 10);
    EXPECT_FLOAT_EQ(lines[1].y2, 5);
    // closed: the last line goes back to the midpoint of p1 p2, from the midpoint of pm p1
    EXPECT_FLOAT_EQ(lines.back().x2, 5);
    EXPECT_FLOAT_EQ(lines.back().y2, 0);
    EXPECT_FLOAT_EQ(lines.back().x1, -2.5f);
    EXPECT_FLOAT_EQ(lines.back().y1, -2.5f);
    for (std::size_t i = 1; i < lines.size(); ++i) {
        EXPECT_FLOAT_EQ(lines[i].x1, lines[i - 1].x2) << "a connected line, segment " << i;
        EXPECT_FLOAT_EQ(lines[i].y1, lines[i - 1].y2) << "a connected line, segment " << i;
    }
}

TEST(ContourDrawing, CurvesOfFewerThanEightPointsAreSkipped)
{
    const auto seven = square(0, 0, 70, 2);
    std::vector<std::pair<float, float>> raw7(seven.begin(), seven.begin() + 7);
    std::vector<std::pair<float, float>> raw8(seven.begin(), seven.begin() + 8);
    const ContourCurveSet set7({{1, 1e-5f}}, chain(1, 1e-5f, raw7, false));
    const ContourCurveSet set8({{1, 1e-5f}}, chain(1, 1e-5f, raw8, false));
    EXPECT_TRUE(contourDrawingLines(set7, set7.curves()[0], 1e-5f, 10).empty());
    EXPECT_FALSE(contourDrawingLines(set8, set8.curves()[0], 1e-5f, 10).empty());
    EXPECT_TRUE(contourCadVertices(set7, set7.curves()[0], 0, 0).empty());
}

TEST(ContourDrawing, OpenCurveJoinsANearbyCurveOfTheSameLevel)
{
    struct Case { const char* name; float dx; float dy; bool joined; };
    const Case cases[] = {
        {"1.4 steps in x, 0.2 in y: joined", 14, 2, true},
        {"1.6 steps in x: not joined", 16, 0, false},
    };
    for (const Case& c : cases) {
        std::vector<std::pair<float, float>> first;
        for (int i = 0; i < 10; ++i)
            first.emplace_back(i * 10.0f, 0);
        std::vector<std::pair<float, float>> second;
        for (int i = 0; i < 10; ++i)
            second.emplace_back(90 + c.dx + i * 10.0f, c.dy);
        std::vector<StoredPoint> points = chain(1, 1e-5f, first, false);
        const auto more = chain(2, 1e-5f, second, false);
        points.insert(points.end(), more.begin(), more.end());
        const ContourCurveSet set({{1, 1e-5f}, {2, 1e-5f}}, points);
        const auto lines = contourDrawingLines(set, set.curves()[0], 1e-5f, 10);
        ASSERT_FALSE(lines.empty()) << c.name;
        const float end = lines.back().x2;
        if (c.joined)
            EXPECT_FLOAT_EQ(end, 90 + c.dx + 5) << c.name << ": ends at the midpoint of Q1 Q2";
        else
            EXPECT_FLOAT_EQ(end, 85) << c.name << ": ends at the midpoint of its last two points";
    }
}

TEST(ContourCad, ClosedCurveAndRepeatedPoints)
{
    const auto raw = square(0, 0, 40, 3);
    const ContourCurveSet set({{1, 1e-5f}}, chain(1, 1e-5f, raw, true));
    const auto vertices = contourCadVertices(set, set.curves()[0], 400, 600);
    ASSERT_GT(vertices.size(), 4u);
    EXPECT_EQ(vertices.front(), vertices.back()) << "a closed curve begins and ends with the same vertex";
    EXPECT_NEAR(vertices.front().first, 40.0 / 3 / 2 + 400, 1e-4) << "shifted by the CAD offset";
    EXPECT_DOUBLE_EQ(vertices.front().second, 600);

    auto repeated = raw;
    repeated.insert(repeated.begin() + 4, repeated[3]);
    const ContourCurveSet withRepeat({{1, 1e-5f}}, chain(1, 1e-5f, repeated, true));
    EXPECT_EQ(contourCadVertices(withRepeat, withRepeat.curves()[0], 400, 600), vertices);
}

TEST(DxfWriter, DrawingReadsBackWithAnIndependentReader)
{
    test::TempFolder folder;
    const auto file = folder.path() / "个人风险等值线（CAD）.dxf";
    DxfWriter dxf;
    dxf.addLayer("risk");
    dxf.addPolyline("risk", {{510, 805}, {520, 805}, {520, 815}}, DxfWriter::Rgb{255, 0, 0}, 211);
    dxf.addLine("risk", 495, 800, 505, 800, DxfWriter::Rgb{0, 255, 0});
    dxf.save(file);
    const test::ReaderRun run = test::runPythonReader(folder.path(), "import sys, ezdxf\n"
                                                          "doc = ezdxf.readfile(sys.argv[1])\n"
                                                          "print(doc.dxfversion)\n"
                                                          "print('risk' in doc.layers)\n"
                                                          "for e in doc.modelspace():\n"
                                                          "    if e.dxftype() == 'LWPOLYLINE':\n"
                                                          "        print('P', e.dxf.layer, e.dxf.lineweight, e.dxf.true_color, [tuple(round(v, 3) for v in p[:2]) for p in e.get_points()])\n"
                                                          "    else:\n"
                                                          "        print('L', e.dxf.layer, e.dxf.true_color, tuple(e.dxf.start)[:2], tuple(e.dxf.end)[:2])\n",
                                                          file);
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(run.output, "AC1018\nTrue\n"
                      "P risk 211 16711680 [(510.0, 805.0), (520.0, 805.0), (520.0, 815.0)]\n"
                      "L risk 65280 (495.0, 800.0) (505.0, 800.0)\n");
}

TEST(DxfWriter, NonFiniteCoordinateIsRefused)
{
    DxfWriter dxf;
    dxf.addLine("0", 0, 0, std::numeric_limits<double>::quiet_NaN(), 0, std::nullopt);
    EXPECT_THROW(dxf.text(), std::invalid_argument);
}

} // namespace
} // namespace quarnel::risk
