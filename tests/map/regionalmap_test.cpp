// Bringing the regional map back while an enterprise layout drawing is shown.
#include "map/mapviewfixture.h"

#include <QPushButton>

using namespace quarnel;
using RegionalMap = quarnel::test::MapViewFixture;

namespace {
const QString backCaption = QStringLiteral("调出整个区域地图");

void showLayoutDrawing(Formtest& w)
{
    QImage drawing(50, 40, QImage::Format_RGB32);
    drawing.fill(Qt::yellow);
    w.Pictditu->setPicture(drawing);
    w.regionalMapShown = false;
    w.mapOriginX = 250;
    w.mapOriginY = 80;
    w.imageScale = 40;
    w.mapZoom = 1;
    w.RefreshMapView();
}
} // namespace

TEST_F(RegionalMap, ComesBackWithItsScaleAtZoomOne)
{
    showProject();
    project.setMapField(db::schema::Map::scale, db::Value(0.0));
    showLayoutDrawing(*window);
    window->CMDbuju->setText(backCaption);
    window->CMDbuju_Click();
    EXPECT_TRUE(window->regionalMapShown);
    EXPECT_FLOAT_EQ(window->mapOriginX, 0);
    EXPECT_FLOAT_EQ(window->mapOriginY, 0);
    EXPECT_FLOAT_EQ(window->imageScale, 10) << "a stored 0 becomes 10";
    EXPECT_DOUBLE_EQ(project.db().scalar("SELECT bili FROM 地图").toDouble(), 10);
    EXPECT_FLOAT_EQ(window->Pic1->widthTwips(), 6000);
    EXPECT_EQ(window->CMDbuju->text(), backCaption) << "the caption is the caller's";
}

TEST_F(RegionalMap, NothingToDoWhileTheRegionalMapIsShown)
{
    showProject();
    window->Pic1->drawLine(0, 1500, 6000, 1500, Qt::cyan);
    window->CMDbuju->setText(backCaption);
    window->CMDbuju_Click();
    EXPECT_GT(pixelsOf(QColor(Qt::cyan)), 0) << "not redrawn";
}

TEST_F(RegionalMap, WithoutAMapNameThePromptIsPrinted)
{
    showProject();
    project.db().execute("UPDATE 地图 SET 地图名=NULL");
    showLayoutDrawing(*window);
    window->CMDbuju->setText(backCaption);
    window->CMDbuju_Click();
    EXPECT_TRUE(window->regionalMapShown);
    EXPECT_FLOAT_EQ(window->imageScale, 40) << "not changed without a map row's picture";
    EXPECT_FALSE(window->Pic1->hasPicture());
    EXPECT_GT(pixelsOf(QColor(Qt::black)), 0) << "the prompt's text";
    EXPECT_EQ(pixelsOf(QColor(Qt::yellow)), 0);
}

TEST_F(RegionalMap, AStoredPathIsNotFollowedOutOfTheProjectFolder)
{
    showProject();
    project.setMapField(db::schema::Map::picture, db::Value("../elsewhere/MAP.BMP"));
    showLayoutDrawing(*window);
    window->CMDbuju->setText(backCaption);
    window->CMDbuju_Click();
    EXPECT_FALSE(window->Pic1->hasPicture());
    EXPECT_EQ(pixelsOf(QColor(Qt::yellow)), 0);
}
