// The example region's map and the pictures exported from it show what is stored, as an analyst
// sees it through the window: an outline stored with Enter joins the contours drawn before it
// (they stay), a route stored with Enter replaces the old one and the contours drawn from it, and
// a deleted enterprise, population area or hazard source leaves the map at once and is in no
// picture exported afterwards.
//
// What a picture should hold is the map drawn afresh from the tables (地图缩放's redraw, with the
// source layer of every enterprise, as the example opens) with the same contours drawn over it:
// the exported picture is compared with that, pixel by pixel.
#include "exampleregionfixture.h"

#include "map/mappicture.h"
#include "map/maptransform.h"
#include "platform/listselection.h"

#include <QComboBox>
#include <QGroupBox>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

namespace quarnel::test {
namespace {

//! The pixels of two pictures of one size that differ, within `box` [pixels] when one is given.
struct Difference {
    int count = 0;
    QPoint first;
    std::string text() const
    {
        std::ostringstream out;
        out << count << " pixels differ";
        if (count > 0)
            out << ", the first at (" << first.x() << ", " << first.y() << ")";
        return out.str();
    }
};

Difference difference(const QImage& a, const QImage& b, QRect box = QRect())
{
    const QImage x = a.convertToFormat(QImage::Format_RGB32);
    const QImage y = b.convertToFormat(QImage::Format_RGB32);
    Difference d;
    if (x.size() != y.size()) {
        d.count = -1;
        return d;
    }
    box = box.isNull() ? x.rect() : box.intersected(x.rect());
    for (int row = box.top(); row <= box.bottom(); ++row)
        for (int column = box.left(); column <= box.right(); ++column)
            if ((x.pixel(column, row) & 0xFFFFFF) != (y.pixel(column, row) & 0xFFFFFF)) {
                if (d.count++ == 0)
                    d.first = QPoint(column, row);
            }
    return d;
}

int rowNamed(const QListWidget* list, const QString& name)
{
    for (int i = 0; i < list->count(); ++i)
        if (list->item(i)->text().trimmed() == name || list->item(i)->text().startsWith(name + QStringLiteral(" ★")))
            return i;
    return -1;
}

class ExampleMapPictures : public ExampleRegionFixture {
protected:
    //! 个人风险等值线: 等值线追踪, then 等值线绘制.
    void traceAndDrawContours()
    {
        window->mnu_huafxdzx_x_Click();
        ASSERT_TRUE(window->Framefxren->isVisibleTo(window.get())) << "the contour panel opens";
        dialogs.expectMessage(QStringLiteral("等值线追踪完毕！"));
        window->Cmddzcz->click();
        window->CMDFXDZ->click();
    }
    //! 导出等值线图 (or 导出后果图 with `consequences`) under `name` in the project folder, read back.
    QImage exportedPicture(const std::string& name, bool consequences = false)
    {
        const fs::path file = program.path() / exampleFolderName / fs::u8path(name);
        dialogs.answerSaveFile(QString::fromStdString(file.string()));
        (consequences ? window->Cmdhgout : window->Cmdoutdzx)->click();
        return QImage(QString::fromStdString(file.string()), "BMP");
    }
    //! The map drawn afresh from the tables, with the source layer of every enterprise, and with
    //! `contours` the contours drawn over it again.
    QImage freshMap(bool contours)
    {
        selectItem(window->Listqy, 0);
        window->RefreshMapView();
        if (contours)
            window->CMDFXDZ->click();
        return window->Pic1->image();
    }
    //! The box [pixels of the picture] around a stored point list, widened by `margin` pixels.
    QRect boxOf(const std::string& pointList, int margin = 4)
    {
        const MapTransform transform = window->mapTransform();
        QRect box;
        std::istringstream items(pointList);
        std::string item;
        while (std::getline(items, item, '|')) {
            const std::size_t comma = item.find(',');
            if (comma == std::string::npos)
                continue;
            const PicturePoint p = transform.toPicture(std::stof(item.substr(0, comma)), std::stof(item.substr(comma + 1)));
            const QRect at(QPoint(int(p.x / 15), int(p.y / 15)), QSize(1, 1));
            box = box.isNull() ? at : box.united(at);
        }
        return box.adjusted(-margin, -margin, margin, margin);
    }
    //! Draws an outline with four presses at the world points `corners` and stores it with Enter.
    void drawOutline(const std::vector<WorldPoint>& corners)
    {
        const MapTransform transform = window->mapTransform();
        for (const WorldPoint& corner : corners) {
            const PicturePoint p = transform.toPicture(corner);
            window->Pic1_MouseMove(Qt::NoButton, Qt::NoModifier, p.x, p.y);
            window->Pic1_MouseDown(Qt::LeftButton, Qt::NoModifier, p.x, p.y);
            window->Pic1_MouseUp(Qt::LeftButton, Qt::NoModifier, p.x, p.y);
        }
        window->Pic1_KeyUp(Qt::Key_Return, Qt::NoModifier);
    }
    std::string text(const std::string& sql) { return project().scalar(sql).toText(); }
    void answerYes(const QString& question) { dialogs.answerMessage(DialogAnswer::Yes, question); }
};

const std::vector<WorldPoint> newOutline = {{600, 2400}, {1000, 2400}, {1000, 2700}, {600, 2700}};

TEST_F(ExampleMapPictures, AnAreaStoredWithEnterJoinsTheContoursInTheExportedPicture)
{
    openExample();
    ASSERT_NO_FATAL_FAILURE(runRiskCalculation());
    const QImage plain = window->Pic1->image();
    ASSERT_NO_FATAL_FAILURE(traceAndDrawContours());
    ASSERT_GT(difference(plain, window->Pic1->image()).count, 1000) << "the contours are drawn";
    window->Cmdclosefx->click();

    // 人口分布信息 → 添加 → 存盘 → 在图上标定区域, four presses, Enter
    window->mnu_dataren_Click();
    window->mnu_renADD->trigger();
    // the type proposes the presence rate and the protection factors
    QComboBox* type = window->findChild<QComboBox*>(QStringLiteral("Cmbren"));
    const int village = type->findText(QStringLiteral("农村居民点"));
    ASSERT_GE(village, 0);
    type->setCurrentIndex(village);
    emit type->activated(village);
    window->Textren[0]->setText(QStringLiteral("新村"));
    window->Textren[1]->setText(QStringLiteral("300"));
    window->Cmdeditrenms->click();
    ASSERT_EQ(window->Cmdeditrenms->text(), QStringLiteral("修改")) << "the area is saved";
    window->mnu_renbd_Click();
    drawOutline(newOutline);
    ASSERT_EQ(text("SELECT xy FROM 人口密度 WHERE 名称='新村'"), "600,2700|1000,2700|1000,2400|600,2400|");
    window->Cmdcloseren_Click();

    window->mnu_huafxdzx_x_Click();
    const QImage exported = exportedPicture("等值线与新村.bmp");
    ASSERT_FALSE(exported.isNull());
    const QImage expected = freshMap(true);
    EXPECT_EQ(difference(exported, expected).count, 0)
        << difference(exported, expected).text() << ": the contours and the new area, as a fresh map draws them";
    EXPECT_GT(difference(plain, expected, boxOf("600,2700|1000,2700|1000,2400|600,2400|")).count, 0)
        << "the new area is on the map";
}

TEST_F(ExampleMapPictures, ANewEnterprisesBoundaryLeavesTheOtherSourcesAndTheContoursOnTheMap)
{
    openExample();
    ASSERT_NO_FATAL_FAILURE(runRiskCalculation());
    ASSERT_NO_FATAL_FAILURE(traceAndDrawContours());
    window->Cmdclosefx->click();

    // 企业与危险源信息 → 添加 → 存盘 → 在图上标定边界, four presses, Enter
    window->mnu_datawxy_Click();
    window->mnu_qyADD->trigger();
    window->findChild<QLineEdit*>(QStringLiteral("TextQY(0)"))->setText(QStringLiteral("新建化工厂"));
    window->Cmdeditqy->click();
    ASSERT_EQ(window->Cmdeditqy->text(), QStringLiteral("修改")) << "the enterprise is saved";
    window->mnu_qybd_Click();
    drawOutline(newOutline);
    ASSERT_EQ(text("SELECT xy FROM 企业 WHERE 企业名称='新建化工厂'"), "600,2700|1000,2700|1000,2400|600,2400|");

    window->mnu_huafxdzx_x_Click();
    const QImage exported = exportedPicture("等值线与新建化工厂.bmp");
    ASSERT_FALSE(exported.isNull());
    const QImage expected = freshMap(true);
    EXPECT_EQ(difference(exported, expected).count, 0)
        << difference(exported, expected).text()
        << ": every source's marker and route, the contours and the new boundary, as a fresh map draws them";
}

// The three deletions, each of an object the example shows: the map loses the object at once,
// and the next picture exported, at the stage the deletion leaves, shows the map drawn afresh.
TEST_F(ExampleMapPictures, ADeletedPopulationAreaLeavesTheMapAndTheContoursStay)
{
    openExample();
    ASSERT_NO_FATAL_FAILURE(runRiskCalculation());
    ASSERT_NO_FATAL_FAILURE(traceAndDrawContours());
    const QImage before = window->Pic1->image();
    const std::string outline = text("SELECT xy FROM 人口密度 WHERE 名称='江南村'");

    window->mnu_dataren_Click();
    selectItem(window->Listren, rowNamed(window->Listren, QStringLiteral("江南村")));
    answerYes(QStringLiteral("确定要删除该人口区域吗？"));
    window->mnu_renDEL_Click();
    ASSERT_EQ(project().scalar("SELECT count(*) FROM 人口密度 WHERE 名称='江南村'").toInt(), 0);
    EXPECT_GT(difference(before, window->Pic1->image(), boxOf(outline)).count, 0) << "the area leaves the map at once";

    // the societal risk is due again; the contours stand, and so does their picture
    window->mnu_huafxdzx_x_Click();
    const QImage exported = exportedPicture("删除江南村后.bmp");
    ASSERT_FALSE(exported.isNull());
    const QImage expected = freshMap(true);
    EXPECT_EQ(difference(exported, expected).count, 0) << difference(exported, expected).text();
}

TEST_F(ExampleMapPictures, ADeletedHazardSourceLeavesTheMapWithTheContoursDrawnFromIt)
{
    openExample();
    ASSERT_NO_FATAL_FAILURE(runRiskCalculation());
    ASSERT_NO_FATAL_FAILURE(traceAndDrawContours());
    const QImage before = window->Pic1->image();
    const std::string route = text("SELECT xy FROM 危险源 WHERE 危险源名称='天然气管道'");

    window->mnu_datawxy_Click();
    selectItem(window->Listqy, rowNamed(window->Listqy, QStringLiteral("华东油气储运有限公司")));
    selectItem(window->Listwxy, rowNamed(window->Listwxy, QStringLiteral("天然气管道")));
    answerYes(QStringLiteral("确定要删除该危险源吗？"));
    window->mnu_wxyDEL_Click();
    ASSERT_EQ(project().scalar("SELECT count(*) FROM 危险源 WHERE 危险源名称='天然气管道'").toInt(), 0);
    const QImage afterDeletion = window->Pic1->image();
    EXPECT_GT(difference(before, afterDeletion, boxOf(route)).count, 0) << "the route leaves the map at once";

    // the consequences of the other sources stand: 事故后果图 → 导出后果图
    window->mnu_SGHG_x_Click();
    const QImage exported = exportedPicture("删除天然气管道后.bmp", true);
    ASSERT_FALSE(exported.isNull());
    const QImage expected = freshMap(false);
    EXPECT_EQ(difference(exported, expected).count, 0)
        << difference(exported, expected).text() << ": the map without the route and without the contours it was in";
}

// A route stored with Enter moves the source: the map's picture shows the new route in place of the
// old one at once, and the contours drawn from the risk of the old route go with it, as for a
// deleted source. 导出后果图 at the stage the store leaves, and after 风险计算 导出等值线图 with the
// new contours, both show the map drawn afresh.
TEST_F(ExampleMapPictures, AStoredRouteReplacesTheOldOneInEveryPictureExportedAfterwards)
{
    openExample();
    ASSERT_NO_FATAL_FAILURE(runRiskCalculation());
    const QImage plain = window->Pic1->image();
    ASSERT_NO_FATAL_FAILURE(traceAndDrawContours());
    window->Cmdclosefx->click();
    const QImage before = window->Pic1->image();
    const std::string oldRoute = text("SELECT xy FROM 危险源 WHERE 危险源名称='天然气管道'");
    ASSERT_EQ(oldRoute, "0,680|1700,680|1900,760|2050,900|");
    const std::vector<WorldPoint> vertices = {{600, 2450}, {1000, 2450}, {1000, 2650}};
    const std::string newRoute = "600,2450|1000,2450|1000,2650|";

    // 企业与危险源信息 → 天然气管道 → 在图上标定位置, three presses, Enter
    window->mnu_datawxy_Click();
    selectItem(window->Listqy, rowNamed(window->Listqy, QStringLiteral("华东油气储运有限公司")));
    selectItem(window->Listwxy, rowNamed(window->Listwxy, QStringLiteral("天然气管道")));
    window->mnu_wxybd_Click();
    ASSERT_EQ(window->mapMode, QStringLiteral("wxy"));
    const MapTransform transform = window->mapTransform();
    for (const WorldPoint& vertex : vertices) {
        const PicturePoint p = transform.toPicture(vertex);
        window->Pic1_MouseMove(Qt::NoButton, Qt::NoModifier, p.x, p.y);
        window->Pic1_MouseDown(Qt::LeftButton, Qt::NoModifier, p.x, p.y);
        window->Pic1_MouseUp(Qt::LeftButton, Qt::NoModifier, p.x, p.y);
    }
    window->Pic1_KeyUp(Qt::Key_Return, Qt::NoModifier);
    ASSERT_EQ(text("SELECT xy FROM 危险源 WHERE 危险源名称='天然气管道'"), newRoute);
    ASSERT_EQ(project().scalar("SELECT jindu FROM 事故情景 ORDER BY rowid LIMIT 1").toInt(), 2)
        << "the risk is due again, the consequences stand";
    const QImage stored = window->Pic1->image();
    EXPECT_GT(difference(before, stored, boxOf(oldRoute)).count, 0) << "the old route leaves the map at once";
    EXPECT_GT(difference(plain, stored, boxOf(newRoute)).count, 0) << "the new route is drawn into the map at once";

    // 事故后果图 → 导出后果图: the map with the new route and without the contours of the old one;
    // the panel opens on the pipeline's first scenario, a small leak with no zone to draw
    dialogs.expectMessage(QStringLiteral("当前事故情景没有灾害模式，或其后果小到可以忽略！"));
    window->mnu_SGHG_x_Click();
    ASSERT_EQ(window->Cmbwxy->currentText().section(QStringLiteral("->"), 1), QStringLiteral("天然气管道"));
    const QImage consequences = exportedPicture("新管线后果图.bmp", true);
    ASSERT_FALSE(consequences.isNull());
    const QImage expected = freshMap(false);
    EXPECT_EQ(difference(consequences, expected).count, 0)
        << difference(consequences, expected).text() << ": the map with the new route and no contour";
    EXPECT_GT(difference(plain, consequences, boxOf(newRoute)).count, 0) << "the new route is in the picture";
    window->Cmdclosehg_Click();

    // 风险计算, 追踪, 绘制, 导出等值线图: the contours of the new route over the map that shows it
    ASSERT_NO_FATAL_FAILURE(runRiskCalculation());
    ASSERT_NO_FATAL_FAILURE(traceAndDrawContours());
    const QImage contours = exportedPicture("新管线等值线图.bmp");
    ASSERT_FALSE(contours.isNull());
    const QImage expectedContours = freshMap(true);
    EXPECT_EQ(difference(contours, expectedContours).count, 0)
        << difference(contours, expectedContours).text() << ": the new contours over the map with the new route";
}

TEST_F(ExampleMapPictures, ADeletedEnterpriseIsInNoPictureExportedAfterwards)
{
    openExample();
    ASSERT_NO_FATAL_FAILURE(runRiskCalculation());
    // the contours drawn now ring the magazine too
    ASSERT_NO_FATAL_FAILURE(traceAndDrawContours());
    window->Cmdclosefx->click();
    const QImage before = window->Pic1->image();
    const std::string boundary = text("SELECT xy FROM 企业 WHERE 企业名称='北山民爆器材仓库'");
    const std::string marker =
        text("SELECT x1 || ',' || y1 || '|' FROM 危险源 WHERE 危险源名称='工业炸药库'");

    window->mnu_datawxy_Click();
    selectItem(window->Listqy, rowNamed(window->Listqy, QStringLiteral("北山民爆器材仓库")));
    answerYes(QStringLiteral("确定要删除企业["));
    window->mnu_qydel_Click();
    ASSERT_EQ(project().scalar("SELECT count(*) FROM 企业 WHERE 企业名称='北山民爆器材仓库'").toInt(), 0);
    EXPECT_GT(difference(before, window->Pic1->image(), boxOf(boundary)).count, 0)
        << "the boundary leaves the map at once";
    EXPECT_GT(difference(before, window->Pic1->image(), boxOf(marker, 6)).count, 0)
        << "the magazine's marker leaves the map at once";

    // 风险计算, 追踪, 绘制, 导出等值线图: the new contours, and none of those drawn before
    ASSERT_NO_FATAL_FAILURE(runRiskCalculation());
    ASSERT_NO_FATAL_FAILURE(traceAndDrawContours());
    const QImage exported = exportedPicture("删除北山民爆器材仓库后.bmp");
    ASSERT_FALSE(exported.isNull());
    const QImage expected = freshMap(true);
    EXPECT_EQ(difference(exported, expected).count, 0)
        << difference(exported, expected).text() << ": the new contours over the map without the magazine";
}

} // namespace
} // namespace quarnel::test
