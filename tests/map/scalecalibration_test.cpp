// Calibrating the map scale: what a typed length means, and the rescale of every stored
// position in one transaction.
#include "map/maptransform.h"
#include "map/scalecalibration.h"
#include "platform/db/recordset.h"
#include "support/fixtureproject.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace quarnel;
using quarnel::test::FixtureProject;

TEST(ScaleCalibration, TypedLengthsDecideTheNewScale)
{
    // the measured segment: 2000 picture units at zoom 1 and scale 10 shows 200.00 m
    struct Case {
        const char* name;
        const char* typed;
        const char* shown;
        float length, zoom, scale;
        CalibrationCheck check;
        float newScale;
    };
    const Case cases[] = {
        {"worked example: 100 m for 200 m doubles the scale", "100", "200.00", 2000, 1, 10, CalibrationCheck::Rescale, 20},
        {"worked example at zoom 2: the same result", "100", "200.00", 4000, 2, 10, CalibrationCheck::Rescale, 20},
        {"worked example: a negative length acts as its size", "-100", "200.00", 2000, 1, 10, CalibrationCheck::Rescale, 20},
        {"worked example: the shown length changes nothing", "200", "200.00", 2000, 1, 10, CalibrationCheck::Unchanged, 0},
        {"worked example: 10.005 lies within 0.01 of 10", "199.9", "200.00", 2000, 1, 10, CalibrationCheck::WithinTolerance, 10.005f},
        {"worked example: 4001 m gives a scale below 0.5", "4001", "200.00", 2000, 1, 10, CalibrationCheck::ScaleTooSmall, 0},
        {"worked example: 4000 m gives exactly 0.5", "4000", "200.00", 2000, 1, 10, CalibrationCheck::Rescale, 0.5f},
        {"not a number", "abc", "200.00", 2000, 1, 10, CalibrationCheck::NotANumber, 0},
        {"0 for a length that is not 0", "0", "200.00", 2000, 1, 10, CalibrationCheck::NotANumber, 0},
        {"no scale to start from: positions would collapse", "100", "", 2000, 1, 0, CalibrationCheck::NotANumber, 0},
        {"no scale, a number shown: positions would collapse", "100", "50", 2000, 1, 0, CalibrationCheck::NotANumber, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CalibrationDecision d = decideCalibration(c.typed, c.shown, c.length, c.zoom, c.scale);
        EXPECT_EQ(d.check, c.check);
        if (c.check == CalibrationCheck::Rescale || c.check == CalibrationCheck::WithinTolerance) {
            EXPECT_FLOAT_EQ(d.newScale, c.newScale);
            EXPECT_FLOAT_EQ(d.factor, c.scale / c.newScale);
        }
    }
}

namespace {

//! A project with one of every kind of stored position, at scale 10.
struct CalibrationProject {
    FixtureProject project;
    int enterprise = 0;
    int source = 0;
    int route = 0;
    int emptyRouteSource = 0;
    int area = 0;

    CalibrationProject()
    {
        project.setMapField("bili", db::Value(10.0));
        enterprise = project.addEnterprise("甲化工厂", "", "100,100|300,100|300,250|100,250|");
        project.db().execute("UPDATE 企业 SET 布局图='PLAN.BMP', left=80, bott=90, bili=40 WHERE id=?", {enterprise});
        test::HazardSourceFields point;
        point.enterpriseId = enterprise;
        point.x1 = 150;
        point.y1 = 40;
        source = project.addHazardSource(point);
        test::HazardSourceFields pipe = point;
        pipe.name = "管道";
        pipe.x1 = 10;
        pipe.y1 = 20;
        pipe.route = "10,20|110,20|110,60.5|";
        route = project.addHazardSource(pipe);
        test::HazardSourceFields unplaced = point;
        unplaced.name = "未标定";
        unplaced.x1.reset();
        unplaced.y1.reset();
        emptyRouteSource = project.addHazardSource(unplaced);
        project.db().execute("UPDATE 危险源 SET xy='' WHERE id=?", {emptyRouteSource});
        test::PopulationAreaFields people;
        people.outline = "0,0|100,0|100,100|";
        people.area = 1000;
        area = project.addPopulationArea(people);
        project.db().execute("DELETE FROM 规划点");
        project.insert("规划点", {{"x", 20.0}, {"y", 30.0}});
        project.insert("规划点", {{"x", 500.0}, {"y", 400.0}});
        project.insert("事故情景", {{"sgqjid", 1}, {"id", source}, {"jindu", 4}});
        project.insert("事故情景", {{"sgqjid", 2}, {"id", source}, {"jindu", 1}});
    }

    //! Every value the rescale may touch, as text, in a fixed order.
    std::vector<std::string> snapshot()
    {
        std::vector<std::string> values;
        for (const char* sql : {"SELECT x1, y1, xy FROM 危险源 ORDER BY rowid", "SELECT xy, mianji FROM 人口密度 ORDER BY rowid",
                                "SELECT xy, left, bott, bili, 布局图 FROM 企业 ORDER BY rowid",
                                "SELECT x, y FROM 规划点 ORDER BY rowid", "SELECT jindu FROM 事故情景 ORDER BY rowid",
                                "SELECT bili FROM 地图"}) {
            db::Recordset rs = project.db().query(sql);
            for (rs.moveFirst(); !rs.eof(); rs.moveNext())
                for (int f = 0; f < rs.fieldCount(); ++f)
                    values.push_back(rs.field(f).isNull() ? std::string("Null") : rs.field(f).toText());
        }
        return values;
    }

    double number(const std::string& sql, int id) { return project.db().scalar(sql, {id}).toDouble(); }
    std::string text(const std::string& sql, int id) { return project.db().scalar(sql, {id}).toText(); }
};

} // namespace

TEST(ScaleCalibration, EveryStoredPositionKeepsItsPlaceOnThePicture)
{
    CalibrationProject p;
    // worked example: 100 m typed for 200 m at scale 10 gives scale 20, k = 0.5
    rescaleProjectGeometry(p.project.db(), 0.5f, 20);

    EXPECT_DOUBLE_EQ(p.number("SELECT x1 FROM 危险源 WHERE id=?", p.source), 75);
    EXPECT_DOUBLE_EQ(p.number("SELECT y1 FROM 危险源 WHERE id=?", p.source), 20);
    EXPECT_EQ(p.text("SELECT xy FROM 危险源 WHERE id=?", p.route), "5,10|55,10|55,30.25|");
    EXPECT_EQ(p.text("SELECT xy FROM 危险源 WHERE id=?", p.emptyRouteSource), "") << "an empty route stays empty";
    EXPECT_TRUE(p.project.db().scalar("SELECT x1 FROM 危险源 WHERE id=?", {p.emptyRouteSource}).isNull())
        << "an unplaced source stays unplaced";
    EXPECT_DOUBLE_EQ(p.number("SELECT mianji FROM 人口密度 WHERE id=?", p.area), 250) << "areas go with k²";
    EXPECT_EQ(p.text("SELECT xy FROM 人口密度 WHERE id=?", p.area), "0,0|50,0|50,50|");
    // boundaries and registrations follow the new scale, and so do the region corners
    EXPECT_EQ(p.text("SELECT xy FROM 企业 WHERE id=?", p.enterprise), "50,50|150,50|150,125|50,125|");
    EXPECT_DOUBLE_EQ(p.number("SELECT left FROM 企业 WHERE id=?", p.enterprise), 40);
    EXPECT_DOUBLE_EQ(p.number("SELECT bott FROM 企业 WHERE id=?", p.enterprise), 45);
    EXPECT_DOUBLE_EQ(p.number("SELECT bili FROM 企业 WHERE id=?", p.enterprise), 80);
    EXPECT_DOUBLE_EQ(p.project.db().scalar("SELECT x FROM 规划点 ORDER BY rowid DESC LIMIT 1").toDouble(), 250);
    EXPECT_DOUBLE_EQ(p.project.db().scalar("SELECT y FROM 规划点 ORDER BY rowid LIMIT 1").toDouble(), 15);
    // the first scenario at stage 4 goes back to 2; the others are not the stage's row
    EXPECT_EQ(p.number("SELECT jindu FROM 事故情景 WHERE sgqjid=?", 1), 2);
    EXPECT_EQ(p.number("SELECT jindu FROM 事故情景 WHERE sgqjid=?", 2), 1);
    EXPECT_DOUBLE_EQ(p.project.db().scalar("SELECT bili FROM 地图").toDouble(), 20);

    // hand-worked: the source at world (150, 40) on a 4500-unit picture at scale 10 and the
    // rescaled one at scale 20 lie on the same picture spot; so does a boundary corner on
    // the enterprise's layout drawing
    const PicturePoint before = MapTransform(10, 0, 0, 4500).toPicture(150, 40);
    const PicturePoint after = MapTransform(20, 0, 0, 4500).toPicture(75, 20);
    EXPECT_FLOAT_EQ(after.x, before.x);
    EXPECT_FLOAT_EQ(after.y, before.y);
    const PicturePoint onDrawingBefore = MapTransform(40, 80, 90, 9000).toPicture(300, 250);
    const PicturePoint onDrawingAfter = MapTransform(80, 40, 45, 9000).toPicture(150, 125);
    EXPECT_FLOAT_EQ(onDrawingAfter.x, onDrawingBefore.x);
    EXPECT_FLOAT_EQ(onDrawingAfter.y, onDrawingBefore.y);
}

TEST(ScaleCalibration, AFailureOnTheWayChangesNothing)
{
    struct Case {
        const char* name;
        const char* sabotage;
    };
    const Case cases[] = {
        {"the last write (地图) is refused", "CREATE TRIGGER refuse BEFORE UPDATE ON 地图 "
                                             "BEGIN SELECT RAISE(ABORT, 'locked'); END"},
        {"the region corners are refused after sources, areas and enterprises",
         "CREATE TRIGGER refuse BEFORE UPDATE ON 规划点 BEGIN SELECT RAISE(ABORT, 'locked'); END"},
        {"an enterprise boundary that does not read", "UPDATE 企业 SET xy='1,2|x,3|'"},
        {"no map row", "DELETE FROM 地图"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CalibrationProject p;
        p.project.db().execute(c.sabotage);
        const std::vector<std::string> before = p.snapshot();
        EXPECT_ANY_THROW(rescaleProjectGeometry(p.project.db(), 0.5f, 20));
        EXPECT_EQ(p.snapshot(), before);
    }
}
