// The individual-risk contours of the example region, traced, drawn and exported as an analyst
// does it from the contour panel: the CAD drawing, read back with an independent DXF reader,
// holds the contours the map shows.
#include "exampleregionfixture.h"

#include "map/mappicture.h"
#include "platform/core/numtext.h"
#include "risk/contourcadexport.h"
#include "risk/contourlevels.h"
#include "risk/contourpaths.h"
#include "support/pythonreader.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace quarnel::test {
namespace {

using ExampleContours = ExampleRegionFixture;

void pressAndRelease(QWidget* button, int key)
{
    for (const QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
        QKeyEvent event(type, key, Qt::NoModifier);
        QApplication::sendEvent(button, &event);
    }
}

//! The separate pieces the map draws for a level: its lines, joined where they share an end.
int piecesOnTheMap(const std::vector<risk::ContourLine>& contours)
{
    std::map<std::pair<float, float>, int> ends;
    std::vector<int> parent;
    auto find = [&](int i) {
        while (parent[static_cast<std::size_t>(i)] != i)
            i = parent[static_cast<std::size_t>(i)];
        return i;
    };
    auto endIndex = [&](float x, float y) {
        const auto [it, added] = ends.try_emplace({x, y}, static_cast<int>(parent.size()));
        if (added)
            parent.push_back(it->second);
        return it->second;
    };
    for (const risk::ContourLine& contour : contours)
        for (const risk::WorldSegment& line : risk::contourDrawingLines(contour)) {
            const int a = find(endIndex(line.x1, line.y1));
            const int b = find(endIndex(line.x2, line.y2));
            parent[static_cast<std::size_t>(a)] = b;
        }
    int pieces = 0;
    for (std::size_t i = 0; i < parent.size(); ++i)
        pieces += parent[i] == static_cast<int>(i) ? 1 : 0;
    return pieces;
}

TEST_F(ExampleContours, EachContourOnTheMapIsOnePolylineOfTheCadDrawing)
{
    openExample();
    ASSERT_NO_FATAL_FAILURE(runRiskCalculation());
    window->mnu_huafxdzx_x_Click();
    dialogs.expectMessage(QStringLiteral("等值线追踪完毕！"));
    window->Cmddzcz->click();
    window->CMDFXDZ->click();

    // the CAD export: armed by a key on its button, then a map point given CAD (0, 0)
    pressAndRelease(window->Cmdoutdzx, Qt::Key_Space);
    window->Cmdoutdzx->click();
    ASSERT_EQ(window->mapMode, QStringLiteral("cad"));
    dialogs.answerInput(QStringLiteral("0,0"));
    dialogs.expectMessage(QStringLiteral("个人风险等值线文件生成完毕："));
    window->CadReferencePointPress(3000, window->Pic1->heightTwips() - 3000);
    const auto drawing = program.exampleDatabase().parent_path() / risk::contourCadFileName;
    ASSERT_TRUE(std::filesystem::exists(drawing));

    // every polyline: its colour, closed flag, whether its last vertex repeats its first, its ends
    const ReaderRun read = runPythonReader(program.path(),
                                           "import sys, ezdxf\n"
                                           "doc = ezdxf.readfile(sys.argv[1])\n"
                                           "for e in doc.modelspace().query('LWPOLYLINE'):\n"
                                           "    p = [q[:2] for q in e.get_points()]\n"
                                           "    print(e.dxf.true_color, int(e.closed), int(p[0] == p[-1]), len(p),\n"
                                           "          p[0][0], p[0][1], p[-1][0], p[-1][1])\n",
                                           drawing);
    ASSERT_EQ(read.status, 0) << read.output;
    struct Polyline {
        int closed = 0;
        int repeatsFirst = 0;
        int vertices = 0;
        double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    };
    std::map<long, std::vector<Polyline>> byColour;
    std::istringstream lines(read.output);
    long colour = 0;
    Polyline p;
    while (lines >> colour >> p.closed >> p.repeatsFirst >> p.vertices >> p.x0 >> p.y0 >> p.x1 >> p.y1)
        byColour[colour].push_back(p);

    const risk::ContourSettings settings = risk::readContourSettings(project());
    const risk::ContourCurveSet set = risk::ContourCurveSet::read(project());
    const std::vector<risk::ContourLevel> levels = risk::drawingLevels(settings);
    ASSERT_EQ(levels.size(), 5u) << "the example draws five levels";
    // the region's edge: the outermost grid nodes, in CAD coordinates
    const double step = settings.step;
    const double west = number("SELECT min(x) FROM 个人风险点 WHERE yselect<>0") + window->cadOffsetX;
    const double east = number("SELECT max(x) FROM 个人风险点 WHERE yselect<>0") + window->cadOffsetX;
    const double south = number("SELECT min(y) FROM 个人风险点 WHERE yselect<>0") + window->cadOffsetY;
    const double north = number("SELECT max(y) FROM 个人风险点 WHERE yselect<>0") + window->cadOffsetY;
    auto atTheEdge = [&](double x, double y) {
        return std::abs(x - west) <= step || std::abs(x - east) <= step || std::abs(y - south) <= step ||
               std::abs(y - north) <= step;
    };
    int open = 0;
    for (const risk::ContourLevel& level : levels) {
        const DxfWriter::Rgb rgb = risk::cadColour(level.colour);
        const long key = (static_cast<long>(rgb.red) << 16) | (rgb.green << 8) | rgb.blue;
        const std::vector<Polyline>& polylines = byColour[key];
        const std::string name = numtext::format(level.value, "0e+");
        EXPECT_EQ(static_cast<int>(polylines.size()),
                  piecesOnTheMap(risk::contourLines(set, level.value, static_cast<float>(settings.step))))
            << name << ": the drawing holds the contours the map shows";
        for (const Polyline& polyline : polylines) {
            EXPECT_GT(polyline.vertices, 2) << name;
            EXPECT_FALSE(polyline.repeatsFirst) << name << ": a ring is closed by its flag, not by a repeated vertex";
            if (polyline.closed)
                continue;
            // an open contour enters and leaves the region at its edge; a ring without its flag,
            // or a piece of a contour, has an end inside
            ++open;
            EXPECT_TRUE(atTheEdge(polyline.x0, polyline.y0)) << name << " begins inside: " << polyline.x0 << ", " << polyline.y0;
            EXPECT_TRUE(atTheEdge(polyline.x1, polyline.y1)) << name << " ends inside: " << polyline.x1 << ", " << polyline.y1;
        }
    }
    EXPECT_GT(open, 0) << "the example has contours cut by its edge";
}

} // namespace
} // namespace quarnel::test
