/*
 * Checks how stored contour curves become drawn lines and CAD vertices, and that the DXF writer's
 * output reads back in ezdxf. The helpers build StoredPoint chains in which each point's id and
 * next id link it to the following point. A ContourCurveSet groups those points with their
 * StoredCurve levels, and contourLines takes one level and a grid step and joins the curves into
 * ContourLine vertices. contourDrawingLines turns those vertices into smoothed, connected
 * segments, and contourCadVertices shifts them by a CAD offset. The tests cover smoothing, the
 * eight-point minimum, joining open curves by their ends or by next ids, and repeated points.
 */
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
        // A next id of 0 ends an open chain; a closed chain points back to its own first id.
        if (i + 1 == raw.size())
            next = closed ? curve * 10000 + 1 : 0;
        points.push_back({curve, myid, next, raw[i].first, raw[i].second, level});
    }
    return points;
}

// Walks the square counter-clockwise from (x0, y0), with perSide points on each side spaced side /
// perSide apart. Each corner appears once, giving 4 × perSide points, and the closing corner is
// not repeated.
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
    // Eight raw points in one closed curve make one contour at level 1E-5 with grid step 10.
    const ContourCurveSet set({{1, 1e-5f}}, chain(1, 1e-5f, raw, true));
    const auto contours = contourLines(set, 1e-5f, 10);
    ASSERT_EQ(contours.size(), 1u);
    EXPECT_TRUE(contours[0].closed);
    const auto lines = contourDrawingLines(contours[0]);
    ASSERT_GE(lines.size(), 3u);
    // The first segment runs from the midpoint of p1 p2, (5, 0), to 0.25·(5, 0) + 0.5·(10, 0) +
    // 0.25·(10, 5) = (8.75, 1.25). That is the middle of the curve between the two midpoints, with
    // p2 as its corner; the next segment ends at the midpoint of p2 p3, (10, 5).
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
    // square(0, 0, 70, 2) gives eight points 35 m apart. The first seven make an open curve that
    // is dropped, and the first eight make one that is drawn.
    const auto seven = square(0, 0, 70, 2);
    std::vector<std::pair<float, float>> raw7(seven.begin(), seven.begin() + 7);
    std::vector<std::pair<float, float>> raw8(seven.begin(), seven.begin() + 8);
    const ContourCurveSet set7({{1, 1e-5f}}, chain(1, 1e-5f, raw7, false));
    const ContourCurveSet set8({{1, 1e-5f}}, chain(1, 1e-5f, raw8, false));
    EXPECT_TRUE(contourLines(set7, 1e-5f, 10).empty());
    EXPECT_EQ(contourLines(set8, 1e-5f, 10).size(), 1u);

    // the halves of one contour count together: 4 + 4 points are drawn, 4 + 3 are not
    for (const std::size_t second : {4u, 3u}) {
        // Curve 1 runs east from (5, 0) and curve 2 runs west from (−5, 0), the layout of two
        // halves walked from one start.
        std::vector<StoredPoint> points = chain(1, 1e-5f, {{5, 0}, {15, 0}, {25, 0}, {35, 0}}, false);
        const std::vector<std::pair<float, float>> west{{-5, 0}, {-15, 0}, {-25, 0}, {-35, 0}};
        const auto more = chain(2, 1e-5f, {west.begin(), west.begin() + static_cast<std::ptrdiff_t>(second)}, false);
        points.insert(points.end(), more.begin(), more.end());
        const ContourCurveSet halves({{1, 1e-5f}, {2, 1e-5f}}, points);
        EXPECT_EQ(contourLines(halves, 1e-5f, 10).size(), second == 4 ? 1u : 0u) << "4 + " << second << " points";
    }
}

//! Ten raw points from (x0, y0) on, (dx, dy) apart.
std::vector<std::pair<float, float>> run(float x0, float y0, float dx, float dy = 0)
{
    std::vector<std::pair<float, float>> raw;
    for (int i = 0; i < 10; ++i)
        raw.emplace_back(x0 + i * dx, y0 + i * dy);
    return raw;
}

TEST(ContourDrawing, OpenCurvesOfOneContourAreJoinedEndToEnd)
{
    // curves of level 1E-5 (or of the level given) on a 10 m grid; the contours drawn at 1E-5
    struct Piece { std::vector<std::pair<float, float>> raw; float level = 1e-5f; };
    struct Ends { float x1, y1, x2, y2; }; //!< a contour's first and last vertex
    struct Case {
        const char* name;
        std::vector<Piece> pieces;
        std::vector<Ends> contours;
    };
    // A contour's ends are the midpoints of its outer raw point pairs. For example, run(0, 0, 10)
    // followed by run(100, 0, 10) spans 0 … 190 and ends at 5 and 185. A gap of 1.4 steps is
    // joined and one of 1.6 is not, in either axis.
    const Case cases[] = {
        {"two halves walked from one inner start (0, 0), east and west",
         {{run(5, 0, 10)}, {run(-5, 0, -10)}}, {{-90, 0, 90, 0}}},
        {"a walk cut at the point limit goes on in the next curve", {{run(0, 0, 10)}, {run(100, 0, 10)}}, {{5, 0, 185, 0}}},
        {"the next curve starts 1.4 steps on in x and 0.2 in y", {{run(0, 0, 10)}, {run(104, 2, 10)}}, {{5, 0, 189, 2}}},
        {"1.6 steps in x: two contours", {{run(0, 0, 10)}, {run(106, 0, 10)}}, {{5, 0, 85, 0}, {111, 0, 191, 0}}},
        {"1.6 steps in y: two contours", {{run(0, 0, 10)}, {run(100, 16, 10)}}, {{5, 0, 85, 0}, {105, 16, 185, 16}}},
        {"two last points facing each other", {{run(0, 0, 10)}, {run(190, 0, -10)}}, {{5, 0, 185, 0}}},
        {"a curve of another level is not joined", {{run(5, 0, 10)}, {run(-5, 0, -10), 1e-6f}}, {{10, 0, 90, 0}}},
        {"of two ends within reach the nearer is joined",
         {{run(0, 0, 10)}, {run(104, 14, 0, 10)}, {run(102, 0, 10)}}, {{5, 0, 187, 0}, {104, 19, 104, 99}}},
    };
    // In the last case curve 1 ends at (90, 0). Curve 3 starts 12 m from it, and curve 2 starts 14
    // m away in both x and y, so curve 3 is joined and curve 2 stays on its own.
    for (const Case& c : cases) {
        std::vector<StoredCurve> curves;
        std::vector<StoredPoint> points;
        for (std::size_t i = 0; i < c.pieces.size(); ++i) {
            const std::int64_t id = static_cast<std::int64_t>(i) + 1;
            curves.push_back({id, c.pieces[i].level});
            const auto more = chain(id, c.pieces[i].level, c.pieces[i].raw, false);
            points.insert(points.end(), more.begin(), more.end());
        }
        const ContourCurveSet set(curves, points);
        // contourLines at 1E-5 with step 10 leaves out the 1E-6 curve, so in the other-level case
        // curve 1 stays alone, from 10 to 90.
        const auto contours = contourLines(set, 1e-5f, 10);
        ASSERT_EQ(contours.size(), c.contours.size()) << c.name;
        for (std::size_t i = 0; i < contours.size(); ++i) {
            const Ends& ends = c.contours[i];
            EXPECT_FALSE(contours[i].closed) << c.name;
            EXPECT_FLOAT_EQ(contours[i].vertices.front().x, ends.x1) << c.name;
            EXPECT_FLOAT_EQ(contours[i].vertices.front().y, ends.y1) << c.name;
            EXPECT_FLOAT_EQ(contours[i].vertices.back().x, ends.x2) << c.name;
            EXPECT_FLOAT_EQ(contours[i].vertices.back().y, ends.y2) << c.name;
            // one line that never turns back: every segment goes on from the end of the one before
            const auto lines = contourDrawingLines(contours[i]);
            // An open contour of n vertices gives n − 1 segments, with no closing segment.
            ASSERT_EQ(lines.size() + 1, contours[i].vertices.size()) << c.name;
            for (std::size_t k = 0; k < lines.size(); ++k) {
                // The dot product of each segment with the first-to-last direction must be
                // positive, so a half joined the wrong way round would show up as a segment
                // pointing back.
                const float along = (lines[k].x2 - lines[k].x1) * (ends.x2 - ends.x1) +
                                    (lines[k].y2 - lines[k].y1) * (ends.y2 - ends.y1);
                EXPECT_GT(along, 0) << c.name << ", segment " << k;
                if (k > 0) {
                    EXPECT_EQ(lines[k].x1, lines[k - 1].x2) << c.name << ", segment " << k;
                    EXPECT_EQ(lines[k].y1, lines[k - 1].y2) << c.name << ", segment " << k;
                }
            }
        }
    }
}

// A walk longer than one curve holds is stored as curves of which each leads on to the next: the
// last point of one names the first of the next, and a closed walk's last point the first of its
// first curve. They are drawn as the one line the walk was, whatever their table order.
TEST(ContourDrawing, CurvesThatLeadOnIntoEachOtherAreOneLine)
{
    const auto raw = square(0, 0, 60, 6); // 24 points round a square, 12 in each curve
    for (const bool closed : {true, false}) {
        // The reference is the same 24 points stored as one curve.
        const ContourLine whole = contourLines(ContourCurveSet({{1, 1e-5f}}, chain(1, 1e-5f, raw, closed)), 1e-5f, 10).at(0);
        std::vector<StoredPoint> points = chain(1, 1e-5f, {raw.begin(), raw.begin() + 12}, false);
        // Curve 1's last point names curve 2's first point, 20001, instead of ending the chain.
        points.back().nextid = 2 * 10000 + 1;
        const auto rest = chain(2, 1e-5f, {raw.begin() + 12, raw.end()}, false);
        points.insert(points.end(), rest.begin(), rest.end());
        // When closed, the walk's last point names curve 1's first point, 10001.
        points.back().nextid = closed ? 1 * 10000 + 1 : 0;
        for (const bool firstCurveFirst : {true, false}) {
            const std::vector<StoredCurve> curves = firstCurveFirst ? std::vector<StoredCurve>{{1, 1e-5f}, {2, 1e-5f}}
                                                                    : std::vector<StoredCurve>{{2, 1e-5f}, {1, 1e-5f}};
            const std::string name = std::string(closed ? "a closed" : "an open") + " walk, " +
                                     (firstCurveFirst ? "its first curve first" : "its second curve first");
            const auto contours = contourLines(ContourCurveSet(curves, points), 1e-5f, 10);
            ASSERT_EQ(contours.size(), 1u) << name;
            EXPECT_EQ(contours[0].closed, closed) << name;
            EXPECT_EQ(contours[0].vertices.size(), whole.vertices.size()) << name;
            // With the second curve listed first, a closed walk is compared only by vertex count,
            // which leaves the ring free to start at another vertex.
            if (firstCurveFirst || !closed) {
                EXPECT_EQ(contours[0].vertices, whole.vertices) << name;
            }
        }
    }
}

TEST(ContourCad, ClosedCurveAndRepeatedPoints)
{
    // square(0, 0, 40, 3) gives 12 points 40/3 m apart, all in one closed curve.
    const auto raw = square(0, 0, 40, 3);
    const ContourCurveSet set({{1, 1e-5f}}, chain(1, 1e-5f, raw, true));
    const auto contours = contourLines(set, 1e-5f, 10);
    ASSERT_EQ(contours.size(), 1u);
    EXPECT_TRUE(contours[0].closed);
    // 400 and 600 are the CAD offsets, added to x and y respectively.
    const auto vertices = contourCadVertices(contours[0], 400, 600);
    ASSERT_GT(vertices.size(), 4u);
    EXPECT_NE(vertices.front(), vertices.back()) << "a closed contour does not repeat its first vertex";
    // The first vertex is the midpoint of (0, 0) and (13.33, 0), that is (6.67, 0), shifted to
    // (406.67, 600).
    EXPECT_NEAR(vertices.front().first, 40.0 / 3 / 2 + 400, 1e-4) << "shifted by the CAD offset";
    EXPECT_DOUBLE_EQ(vertices.front().second, 600);
    // the last vertex is the midpoint of the last raw point and the first
    EXPECT_NEAR(vertices.back().first, 400, 1e-4);
    EXPECT_NEAR(vertices.back().second, 40.0 / 3 / 2 + 600, 1e-4);

    // Point 4 is doubled, and the first point is appended after the last although the chain
    // already closes back to it; the CAD vertices must come out the same as before.
    auto repeated = raw;
    repeated.insert(repeated.begin() + 4, repeated[3]);
    repeated.push_back(repeated.front());
    const ContourCurveSet withRepeat({{1, 1e-5f}}, chain(1, 1e-5f, repeated, true));
    const auto again = contourLines(withRepeat, 1e-5f, 10);
    ASSERT_EQ(again.size(), 1u);
    EXPECT_EQ(contourCadVertices(again[0], 400, 600), vertices) << "a repeated raw point changes nothing";
}

TEST(DxfWriter, DrawingReadsBackWithAnIndependentReader)
{
    test::TempFolder folder;
    const auto file = folder.path() / "个人风险等值线（CAD）.dxf";
    DxfWriter dxf;
    dxf.addLayer("risk");
    // The drawing holds an open red polyline, a closed polyline with no colour and a green line,
    // all on layer risk.
    dxf.addPolyline("risk", {{510, 805}, {520, 805}, {520, 815}}, DxfWriter::Rgb{255, 0, 0}, 211);
    dxf.addPolyline("risk", {{0, 0}, {10, 0}, {10, 10}}, std::nullopt, 211, true);
    dxf.addLine("risk", 495, 800, 505, 800, DxfWriter::Rgb{0, 255, 0});
    dxf.save(file);
    // The reader prints the version code and whether the layer exists, then each model space
    // entity in order, with a missing true colour printed as None.
    const test::ReaderRun run = test::runPythonReader(folder.path(), "import sys, ezdxf\n"
                                                          "doc = ezdxf.readfile(sys.argv[1])\n"
                                                          "print(doc.dxfversion)\n"
                                                          "print('risk' in doc.layers)\n"
                                                          "for e in doc.modelspace():\n"
                                                          "    if e.dxftype() == 'LWPOLYLINE':\n"
                                                          "        print('P', e.dxf.layer, e.dxf.lineweight, e.dxf.true_color if e.dxf.hasattr('true_color') else None, e.closed, [tuple(round(v, 3) for v in p[:2]) for p in e.get_points()])\n"
                                                          "    else:\n"
                                                          "        print('L', e.dxf.layer, e.dxf.true_color, tuple(e.dxf.start)[:2], tuple(e.dxf.end)[:2])\n",
                                                          file);
    ASSERT_EQ(run.status, 0) << run.output;
    // Rgb{255, 0, 0} reads back as true colour 16711680 and Rgb{0, 255, 0} as 65280, the 0xRRGGBB
    // packing.
    EXPECT_EQ(run.output, "AC1018\nTrue\n"
                      "P risk 211 16711680 False [(510.0, 805.0), (520.0, 805.0), (520.0, 815.0)]\n"
                      "P risk 211 None True [(0.0, 0.0), (10.0, 0.0), (10.0, 10.0)]\n"
                      "L risk 65280 (495.0, 800.0) (505.0, 800.0)\n");
}

TEST(DxfWriter, NonFiniteCoordinateIsRefused)
{
    DxfWriter dxf;
    // addLine must accept the NaN here, since it is called outside EXPECT_THROW; the refusal comes
    // when text() writes the drawing.
    dxf.addLine("0", 0, 0, std::numeric_limits<double>::quiet_NaN(), 0, std::nullopt);
    EXPECT_THROW(dxf.text(), std::invalid_argument);
}

} // namespace
} // namespace quarnel::risk
