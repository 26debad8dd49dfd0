// The contours' CAD export without a window: reading the reference point's answer and
// the drawing's contents, read back with an independent DXF reader.
#include "risk/contourcadexport.h"

#include "calc/runcontrol.h"
#include "platform/db/database.h"
#include "risk/contourtracing.h"
#include "support/fixtureproject.h"
#include "support/pythonreader.h"
#include "support/tempfolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

namespace quarnel::risk {
namespace {

using Outcome = CadPointAnswer::Outcome;

//! The CAD drawing of the project's traced contours at its drawn levels, as the export makes it.
DxfWriter tracedContourDrawing(db::Database& projectDb, double offsetX = 0, double offsetY = 0, double datumX = 0,
                               double datumY = 0)
{
    const ContourCurveSet set = ContourCurveSet::read(projectDb);
    const ContourSettings settings = readContourSettings(projectDb);
    return contourCadDrawing(set, drawingLevels(settings), static_cast<float>(settings.step), offsetX, offsetY,
                             datumX, datumY);
}

TEST(ContourCadExport, ReferencePointAnswers)
{
    struct Case {
        const char* answer;
        Outcome outcome;
        float x;
        float y;
        const char* message;
    };
    const Case cases[] = {
        {"", Outcome::Cancelled, 0, 0, ""},
        {"500 800", Outcome::AskAgain, 0, 0, ""},
        {"500,", Outcome::AskAgain, 0, 0, ""},
        {",800", Outcome::AskAgain, 0, 0, ""},
        {"abc,800", Outcome::NotANumber, 0, 0, "“abc”不是数字  输入的坐标值有问题！"},
        {"500,8o0", Outcome::NotANumber, 0, 0, "“8o0”不是数字  输入的坐标值有问题！"},
        {"1,2,3", Outcome::NotANumber, 0, 0, "“2,3”不是数字  输入的坐标值有问题！"},
        {"500，800", Outcome::Point, 500, 800, ""},
        {"63965.58,192963.29", Outcome::Point, 63965.58f, 192963.29f, ""},
        {"-1.5E2, 7", Outcome::Point, -150, 7, ""},
    };
    for (const Case& c : cases) {
        const CadPointAnswer read = readCadPointAnswer(c.answer);
        EXPECT_EQ(read.outcome, c.outcome) << c.answer;
        EXPECT_EQ(read.message, c.message) << c.answer;
        if (c.outcome == Outcome::Point) {
            EXPECT_FLOAT_EQ(read.x, c.x) << c.answer;
            EXPECT_FLOAT_EQ(read.y, c.y) << c.answer;
        }
    }
}

TEST(ContourCadExport, StoredColoursAreBlueGreenRed)
{
    struct Case { float stored; int red, green, blue; };
    const Case cases[] = {{255, 255, 0, 0}, {16711680, 0, 0, 255}, {0x00C000, 0, 192, 0}, {0x123456, 0x56, 0x34, 0x12}};
    for (const Case& c : cases) {
        const DxfWriter::Rgb rgb = cadColour(c.stored);
        EXPECT_EQ(rgb.red, c.red) << c.stored;
        EXPECT_EQ(rgb.green, c.green) << c.stored;
        EXPECT_EQ(rgb.blue, c.blue) << c.stored;
    }
}

//! A closed chain of points p1 … pm of curve `curve` with ids curve × 10000 + n.
std::vector<StoredPoint> closedChain(std::int64_t curve, float level, const std::vector<std::pair<float, float>>& raw)
{
    std::vector<StoredPoint> points;
    for (std::size_t i = 0; i < raw.size(); ++i) {
        const std::int64_t myid = curve * 10000 + static_cast<std::int64_t>(i) + 1;
        const std::int64_t next = i + 1 == raw.size() ? curve * 10000 + 1 : myid + 1;
        points.push_back({curve, myid, next, raw[i].first, raw[i].second, level});
    }
    return points;
}

std::vector<std::pair<float, float>> square(float x0, float y0, float side)
{
    std::vector<std::pair<float, float>> raw;
    const float d = side / 3;
    for (int i = 0; i < 3; ++i) raw.emplace_back(x0 + i * d, y0);
    for (int i = 0; i < 3; ++i) raw.emplace_back(x0 + side, y0 + i * d);
    for (int i = 0; i < 3; ++i) raw.emplace_back(x0 + side - i * d, y0 + side);
    for (int i = 0; i < 3; ++i) raw.emplace_back(x0, y0 + side - i * d);
    return raw;
}

TEST(ContourCadExport, DrawingReadsBackWithLevelColoursOffsetAndDatumCross)
{
    // two levels drawn (red 1E-5, blue 1E-6), a third curve of an undrawn level
    std::vector<StoredPoint> points = closedChain(1, 1e-5f, square(0, 0, 30));
    for (const auto& more : {closedChain(2, 1e-6f, square(100, 0, 30)), closedChain(3, 1e-7f, square(200, 0, 30))})
        points.insert(points.end(), more.begin(), more.end());
    const ContourCurveSet set({{1, 1e-5f}, {2, 1e-6f}, {3, 1e-7f}}, points);
    const std::vector<ContourLevel> levels{{1e-6f, 16711680}, {1e-5f, 255}};
    const DxfWriter drawing = contourCadDrawing(set, levels, 10, 400, 600, 500, 800);

    test::TempFolder folder;
    const auto file = folder.path() / contourCadFileName;
    drawing.save(file);
    const test::ReaderRun run = test::runPythonReader(folder.path(), "import sys, ezdxf\n"
                                                          "doc = ezdxf.readfile(sys.argv[1])\n"
                                                          "for e in doc.modelspace():\n"
                                                          "    if e.dxftype() == 'LWPOLYLINE':\n"
                                                          "        pts = [p[:2] for p in e.get_points()]\n"
                                                          "        print('P', e.dxf.layer, e.dxf.lineweight, hex(e.dxf.true_color), len(pts) > 4, e.closed, pts[0] == pts[-1],\n"
                                                          "              round(min(p[0] for p in pts)), round(min(p[1] for p in pts)))\n"
                                                          "    else:\n"
                                                          "        print('L', e.dxf.layer, hex(e.dxf.true_color), tuple(e.dxf.start)[:2], tuple(e.dxf.end)[:2])\n",
                                                          file);
    ASSERT_EQ(run.status, 0) << run.output;
    // levels in their given order; each closed curve shifted by (400, 600); the smoothed
    // outline starts at the midpoint of its first side, 5 m in from the square's corner
    // a closed curve is a closed polyline that does not repeat its first vertex
    EXPECT_EQ(run.output, "P risk 211 0xff True True False 500 600\n"
                      "P risk 211 0xff0000 True True False 400 600\n"
                      "L risk 0xff00 (495.0, 800.0) (505.0, 800.0)\n"
                      "L risk 0xff00 (500.0, 795.0) (500.0, 805.0)\n");
}

//! Two hills 200 m apart on a 10 m grid, traced at 1E-5 (red) and 1E-6 (blue): at 1E-5
//! each has a ring of its own (about 68 m round its top), at 1E-6 the two have merged into
//! one ring round both. Every ring is a closed contour that the tracing meets again from a
//! second start.
void traceTwoHills(test::FixtureProject& project)
{
    project.insert("事故情景", {{"id", 1}, {"jindu", 3}});
    {
        db::Database::Transaction tx(project.db());
        for (float x = -250; x <= 250; x += 10)
            for (float y = -150; y <= 150; y += 10) {
                auto hill = [&](float cx) { return 1e-4f * std::exp(-((x - cx) * (x - cx) + y * y) / 2000.0f); };
                project.insert("个人风险点", {{"x", x}, {"y", y}, {"risk", hill(-100) + hill(100)}, {"yselect", -1}});
            }
        tx.commit();
    }
    project.db().execute("UPDATE 风险等值 SET 间隔=10, \"1线选\"=1, \"1线值\"='1E-5', \"1线色\"=255, "
                         "\"2线选\"=1, \"2线值\"='1E-6', \"2线色\"=16711680, \"3线选\"=0, \"4线选\"=0, "
                         "\"5线选\"=0, 追踪1='0', 追踪2='0'");
    calc::SilentRunControl run;
    std::vector<std::string> messages;
    traceRiskContours(project.db(), run, [&](const std::string& m) { messages.push_back(m); });
    ASSERT_EQ(messages, std::vector<std::string>{"等值线追踪完毕！"});
}

TEST(ContourCadExport, EachTracedContourIsOnePolylineOfTheDrawing)
{
    test::FixtureProject project;
    traceTwoHills(project);
    ASSERT_FALSE(HasFatalFailure());

    test::TempFolder folder;
    const auto file = folder.path() / contourCadFileName;
    tracedContourDrawing(project.db()).save(file);
    // per level colour: the number of polylines, and how many of them close on themselves
    const test::ReaderRun read = test::runPythonReader(folder.path(), "import sys, ezdxf\n"
                                                           "doc = ezdxf.readfile(sys.argv[1])\n"
                                                           "count = {}\n"
                                                           "for e in doc.modelspace().query('LWPOLYLINE'):\n"
                                                           "    n, closed = count.get(hex(e.dxf.true_color), (0, 0))\n"
                                                           "    count[hex(e.dxf.true_color)] = (n + 1, closed + e.closed)\n"
                                                           "for colour in sorted(count):\n"
                                                           "    print(colour, *count[colour])\n",
                                                           file);
    ASSERT_EQ(read.status, 0) << read.output;
    EXPECT_EQ(read.output, "0xff 1 1\n"      // 1E-6 (blue): one ring round both hills
                           "0xff0000 2 2\n") // 1E-5 (red): one ring round each hill
        << "each contour once, not once more from its second start";
}

TEST(ContourCadExport, AContourCutByTheEdgeIsOneOpenPolyline)
{
    // a hill whose top lies 30 m beyond the north edge of the grid: at each of three levels the
    // contour enters and leaves at that edge, and the tracing walks it from a start inside, one
    // half each way; at 1E-6 and 1E-7 one half is shorter than the 8 points a curve drawn alone needs
    test::FixtureProject project;
    project.insert("事故情景", {{"id", 1}, {"jindu", 3}});
    {
        db::Database::Transaction tx(project.db());
        for (float x = -250; x <= 250; x += 10)
            for (float y = -150; y <= 150; y += 10) {
                const float r2 = x * x + (y - 180) * (y - 180);
                project.insert("个人风险点", {{"x", x}, {"y", y}, {"risk", 1e-4f * std::exp(-r2 / 8000.0f)}, {"yselect", -1}});
            }
        tx.commit();
    }
    project.db().execute("UPDATE 风险等值 SET 间隔=10, \"1线选\"=1, \"1线值\"='1E-5', \"1线色\"=255, "
                         "\"2线选\"=1, \"2线值\"='1E-6', \"2线色\"=65280, \"3线选\"=1, \"3线值\"='1E-7', "
                         "\"3线色\"=16711680, \"4线选\"=0, \"5线选\"=0, 追踪1='0', 追踪2='0', 追踪3='0'");
    calc::SilentRunControl run;
    std::vector<std::string> messages;
    traceRiskContours(project.db(), run, [&](const std::string& m) { messages.push_back(m); });
    ASSERT_EQ(messages, std::vector<std::string>{"等值线追踪完毕！"});

    test::TempFolder folder;
    const auto file = folder.path() / contourCadFileName;
    tracedContourDrawing(project.db()).save(file);
    // per polyline: its colour, closed flag, and whether each end lies within a step of the north edge
    const test::ReaderRun read = test::runPythonReader(folder.path(), "import sys, ezdxf\n"
                                                           "doc = ezdxf.readfile(sys.argv[1])\n"
                                                           "for e in doc.modelspace().query('LWPOLYLINE'):\n"
                                                           "    p = e.get_points()\n"
                                                           "    print(hex(e.dxf.true_color), e.closed, p[0][1] >= 140, p[-1][1] >= 140)\n",
                                                           file);
    ASSERT_EQ(read.status, 0) << read.output;
    EXPECT_EQ(read.output, "0xff0000 False True True\n" // 1E-5 (red)
                           "0xff00 False True True\n"   // 1E-6 (green)
                           "0xff False True True\n")    // 1E-7 (blue)
        << "one open polyline per level, from the edge to the edge";
}

TEST(ContourCadExport, AClosedContourLongerThanOneCurveIsOneClosedLine)
{
    // A comb of 45 teeth, 600 m long and one node wide, on a 10 m grid: its contour at 1E-5 is
    // one ring of about 5 600 crossings, which the tracing writes as more points than one curve
    // holds (maxPointsPerCurve). The map and the CAD drawing show it as one closed line.
    test::FixtureProject project;
    project.insert("事故情景", {{"id", 1}, {"jindu", 3}});
    {
        db::Database::Transaction tx(project.db());
        for (int i = -2; i <= 90; ++i)
            for (int j = -2; j <= 62; ++j) {
                const bool base = j == 0 && i >= 0 && i <= 88;
                const bool tooth = i >= 0 && i <= 88 && i % 2 == 0 && j >= 0 && j <= 60;
                project.insert("个人风险点", {{"x", 10.0F * static_cast<float>(i)}, {"y", 10.0F * static_cast<float>(j)},
                                              {"risk", base || tooth ? 1e-4F : 5e-6F}, {"yselect", -1}});
            }
        tx.commit();
    }
    project.db().execute("UPDATE 风险等值 SET 间隔=10, \"1线选\"=1, \"1线值\"='1E-5', \"1线色\"=255, \"2线选\"=0, "
                         "\"3线选\"=0, \"4线选\"=0, \"5线选\"=0, 追踪1='0'");
    calc::SilentRunControl run;
    std::vector<std::string> messages;
    traceRiskContours(project.db(), run, [&](const std::string& m) { messages.push_back(m); });
    ASSERT_EQ(messages, std::vector<std::string>{"等值线追踪完毕！"});
    ASSERT_GT(project.db().scalar("SELECT COUNT(*) FROM 风险线交点 WHERE yselect<>0").toInt64(), maxPointsPerCurve);
    ASSERT_GE(project.db().scalar("SELECT COUNT(*) FROM 风险曲线 WHERE yselect<>0").toInt64(), 2)
        << "the ring is stored as more than one curve";

    // the map: one closed line, no stretch of it left undrawn
    const std::vector<ContourLine> lines = contourLines(ContourCurveSet::read(project.db()), 1e-5F, 10);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_TRUE(lines[0].closed);
    EXPECT_GT(lines[0].vertices.size(), static_cast<std::size_t>(maxPointsPerCurve));
    const std::vector<WorldSegment> segments = contourDrawingLines(lines[0]);
    ASSERT_FALSE(segments.empty());
    EXPECT_EQ(segments.back().x2, segments.front().x1) << "the last line ends where the first begins";
    EXPECT_EQ(segments.back().y2, segments.front().y1);
    double longest = 0;
    for (const WorldSegment& s : segments)
        longest = std::max(longest, std::hypot(double{s.x2} - s.x1, double{s.y2} - s.y1));
    EXPECT_LT(longest, 10) << "no line spans a grid step";

    // the CAD drawing: one closed polyline
    test::TempFolder folder;
    const auto file = folder.path() / contourCadFileName;
    tracedContourDrawing(project.db()).save(file);
    const test::ReaderRun read = test::runPythonReader(folder.path(), "import sys, ezdxf\n"
                                                           "doc = ezdxf.readfile(sys.argv[1])\n"
                                                           "for e in doc.modelspace().query('LWPOLYLINE'):\n"
                                                           "    print(e.closed, len(e) > 9999)\n",
                                                           file);
    ASSERT_EQ(read.status, 0) << read.output;
    EXPECT_EQ(read.output, "True True\n");
}

TEST(ContourCadExport, DrawnLevelsAreChosenAndTraced)
{
    //! One slot selected at `value`, traced at `traced`; the others not selected.
    const auto settings = [](const char* value, const char* traced) {
        ContourSettings s;
        s.step = 10;
        for (ContourSlot& slot : s.levelSlots)
            slot = {0, "1E-6", 255, "0"};
        s.levelSlots[1] = {1, value, 16711680, traced};
        return s;
    };
    struct Case {
        const char* from;
        ContourSettings settings;
        const char* refusal; //!< nullptr: drawn
    } cases[] = {
        {"traced at its value", settings("1E-5", "1E-5"), nullptr},
        {"traced at the same value written otherwise", settings("1E-5", "0.00001"), nullptr},
        {"never traced", settings("1E-5", "0"), contourLevelNotTracedMessage},
        {"traced at another value", settings("1E-5", "1E-6"), contourLevelNotTracedMessage},
        {"a level of 1 or more is not drawn", settings("1", "1"), noContourLevelChosenMessage},
    };
    for (const Case& c : cases) {
        const DrawnContourLevels drawn = drawnContourLevels(c.settings);
        EXPECT_EQ(drawn.refusal.value_or("drawn"), c.refusal ? c.refusal : "drawn") << c.from;
        EXPECT_EQ(drawn.levels.size(), c.refusal ? 0U : 1U) << c.from;
    }
    ContourSettings none = settings("1E-5", "1E-5");
    none.levelSlots[1].selected = 0;
    EXPECT_EQ(drawnContourLevels(none).refusal, noContourLevelChosenMessage);
}

TEST(ContourCadExport, TheExportWritesOnlyPastItsGate)
{
    test::FixtureProject project;
    const auto file = project.folder() / contourCadFileName;
    int writing = 0;
    const auto exportNow = [&] {
        return exportContourCad(project.db(), project.folder(), test::programFolder(), {400, 600, 500, 800},
                                [&] { ++writing; });
    };
    // the template's five levels are chosen but none is traced
    ContourCadExport refused = exportNow();
    EXPECT_FALSE(refused.written);
    EXPECT_EQ(refused.message, contourLevelNotTracedMessage);
    project.db().execute("UPDATE 风险等值 SET 追踪1='1E-4', 追踪2='1E-5', 追踪3='1E-6', 追踪4='1E-7', 追踪5='1E-8'");
    refused = exportNow();
    EXPECT_EQ(refused.message, noTracedContoursMessage) << "traced, but no curve is stored";
    EXPECT_EQ(writing, 0);
    EXPECT_FALSE(std::filesystem::exists(file));

    traceTwoHills(project);
    ASSERT_FALSE(HasFatalFailure());
    const ContourCadExport exported = exportNow();
    EXPECT_TRUE(exported.written) << exported.message;
    EXPECT_EQ(exported.file, file);
    EXPECT_EQ(exported.message, "个人风险等值线文件生成完毕：" + file.string());
    EXPECT_EQ(writing, 1);
    // the drawing as contourCadDrawing makes it, at the placement given
    std::ifstream written(file, std::ios::binary);
    const std::string text{std::istreambuf_iterator<char>(written), std::istreambuf_iterator<char>()};
    EXPECT_EQ(text, tracedContourDrawing(project.db(), 400, 600, 500, 800).text());
}

TEST(ContourCadExport, AFailedExportSaysWhyAndLeavesTheFolder)
{
    test::FixtureProject project;
    traceTwoHills(project);
    ASSERT_FALSE(HasFatalFailure());

    // the file's name is taken by a folder with a file in it: refused by name before anything is written
    const auto file = project.folder() / contourCadFileName;
    std::filesystem::create_directory(file);
    std::ofstream(file / "keep.txt") << "kept";
    const ContourCadExport blocked = exportContourCad(project.db(), project.folder(), test::programFolder(), {});
    EXPECT_FALSE(blocked.written);
    EXPECT_EQ(blocked.message, std::string("“") + contourCadFileName + "”是一个文件夹，导出不能写成文件夹。请把它移走或改名后再试！");
    EXPECT_TRUE(std::filesystem::exists(file / "keep.txt"));

    // the settings cannot be read
    project.db().execute("DELETE FROM 风险等值");
    const ContourCadExport unread = exportContourCad(project.db(), project.folder(), test::programFolder(), {});
    EXPECT_FALSE(unread.written);
    EXPECT_TRUE(unread.message.ends_with(":等值线各点连接时发生错误")) << unread.message;
}

} // namespace
} // namespace quarnel::risk
