// The map view in the main window: rebuilding the picture, scroll bars, zoom panel,
// scale bar and the drawing of the layers.
#include "map/mapviewfixture.h"

#include "map/maptransform.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>

using namespace quarnel;
using MapView = quarnel::test::MapViewFixture;
using quarnel::test::enterpriseColour;
using quarnel::test::hazardColour;
using quarnel::test::populationColour;

namespace {
const QString rangeMessage = QStringLiteral("经验告诉我们：实用的缩放倍数应该在0.2至2.5之间！请重新输入。");
const QString notANumberMessage = QStringLiteral("缩放倍数输入错误！");
const QString tooLargeMessage = QStringLiteral("地图图片太大，系统内存不够，请将地图图片实际尺寸减小再试！");
} // namespace

TEST_F(MapView, RefreshShowsThePictureAtZoomOneWithScrollRanges)
{
    showProject();
    MapPicture* pic = window->Pic1;
    EXPECT_FLOAT_EQ(window->mapScale, 10);
    EXPECT_FLOAT_EQ(pic->widthTwips(), 6000);
    EXPECT_FLOAT_EQ(pic->heightTwips(), 4500);
    EXPECT_EQ(pic->picture().size(), QSize(400, 300));
    // 4500 units high: maximum 450, minimum -225, small step 45; large step stays 50
    auto* vs = control<QScrollBar>("VS");
    EXPECT_EQ(vs->maximum(), 450);
    EXPECT_EQ(vs->minimum(), -225);
    EXPECT_EQ(vs->singleStep(), 45);
    EXPECT_EQ(vs->pageStep(), 50);
    auto* hs = control<QScrollBar>("HS");
    EXPECT_EQ(hs->maximum(), 600);
    EXPECT_EQ(hs->minimum(), -300);
    EXPECT_EQ(hs->value(), 0);
    EXPECT_EQ(vs->value(), 0);
    EXPECT_TRUE(dialogs.shown().empty());
}

TEST_F(MapView, ScaleBarLiesOverTheDrawnBar)
{
    showProject();
    MapOverlayLabel* label = window->Lblbili;
    ASSERT_TRUE(label->isVisible());
    // a 450 m picture gets a bar of whole hundreds of metres at least 10 units longer than its caption
    const QString caption = label->caption();
    ASSERT_TRUE(caption.endsWith(QStringLiteral("米")));
    const float metres = caption.chopped(1).toFloat();
    EXPECT_EQ(std::fmod(metres, 100.0f), 0);
    const float b = metres * window->mapScale;
    EXPECT_GE(b, label->width() + 10);
    EXPECT_LT((metres - 100) * window->mapScale, label->width() + 10) << "the first that fits";

    MapOverlayLine* bar = window->Line3[0];
    EXPECT_FLOAT_EQ(bar->x1(), 100);
    EXPECT_FLOAT_EQ(bar->y1(), 600);
    EXPECT_FLOAT_EQ(bar->x2(), b + 100);
    EXPECT_FLOAT_EQ(window->Line3[1]->x1(), b + 110) << "the right tick stands 10 units beyond the bar";
    EXPECT_FLOAT_EQ(window->Line3[2]->x1(), 100);
    EXPECT_FLOAT_EQ(window->Line3[2]->y1(), 300);
    EXPECT_FLOAT_EQ(label->top(), 600 - label->height() - 50);
    // the bar is drawn into the picture in blue as well
    EXPECT_EQ(window->Pic1->image().pixelColor(int((100 + b / 2) / 15), 40), QColor(0, 0, 255));
}

TEST_F(MapView, SmallPictureGetsTheTenMetreBar)
{
    project.setMapField(db::schema::Map::scale, db::Value(100.0)); // 45 m high
    showProject();
    window->imageScale = 100;
    window->RefreshMapView();
    EXPECT_EQ(window->Lblbili->caption(), QStringLiteral("10米"));
    EXPECT_FLOAT_EQ(window->Line3[0]->x2(), 100 + 10 * 100);
}

TEST_F(MapView, ScrollValuesMoveThePicture)
{
    showProject();
    auto* hs = control<QScrollBar>("HS");
    auto* vs = control<QScrollBar>("VS");
    hs->setValue(37);
    EXPECT_FLOAT_EQ(window->Pic1->leftTwips(), -370);
    vs->setValue(-3);
    EXPECT_FLOAT_EQ(window->Pic1->topTwips(), 30);
    EXPECT_EQ(window->Pic1->y(), 2);

    // a zoom brings both bars and the picture back to the top left corner
    window->Optsf[1]->setChecked(true);
    window->Textsfbl->setText(QStringLiteral("0.5"));
    window->Cmdblok_Click();
    EXPECT_EQ(hs->value(), 0);
    EXPECT_EQ(vs->value(), 0);
    EXPECT_FLOAT_EQ(window->Pic1->leftTwips(), 0);
    EXPECT_FLOAT_EQ(window->Pic1->topTwips(), 0);
}

TEST_F(MapView, ADraggedPictureKeepsItsPlaceWhileTheBarsStayAtZero)
{
    showProject();
    window->Pic1->moveTwips(-450, -300); // as a drag moves it, without the bars
    window->RefreshMapView();
    EXPECT_FLOAT_EQ(window->Pic1->leftTwips(), -450);
    EXPECT_FLOAT_EQ(window->Pic1->topTwips(), -300);
}

TEST_F(MapView, TypedZoomFactorsAcceptedAndRefused)
{
    showProject();
    struct Case { const char* text; const QString* message; float zoom; };
    const Case cases[] = {
        {"0.2", nullptr, 0.2f},
        {"2.5", nullptr, 2.5f},
        {"0.19", &rangeMessage, 0},
        {"2.51", &rangeMessage, 0},
        {"abc", &notANumberMessage, 0},
        {"", &notANumberMessage, 0},
    };
    window->mnu_masf_Click();
    EXPECT_FALSE(window->Framemapsf->isHidden());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        window->mapZoom = 1;
        window->RefreshMapView();
        window->Optsf[0]->setChecked(true);
        window->Textsfbl->setText(QString::fromUtf8(c.text));
        EXPECT_TRUE(window->Optsf[1]->isChecked()) << "typing chooses the typed zoom";
        if (c.message)
            dialogs.expectMessage(*c.message);
        window->Cmdblok_Click();
        if (c.message) {
            EXPECT_FLOAT_EQ(window->mapZoom, 1) << "a refused factor changes nothing";
            EXPECT_FLOAT_EQ(window->Pic1->widthTwips(), 6000);
        } else {
            EXPECT_FLOAT_EQ(window->mapZoom, c.zoom);
            EXPECT_FLOAT_EQ(window->mapScale, c.zoom * 10);
            EXPECT_FLOAT_EQ(window->Pic1->widthTwips(), 6000 * c.zoom);
        }
        EXPECT_FALSE(window->Framemapsf->isHidden()) << "the panel stays open";
    }
    EXPECT_EQ(dialogs.pendingAnswers(), 0u);
    window->Cmdblcancel_Click();
    EXPECT_TRUE(window->Framemapsf->isHidden());
    EXPECT_TRUE(window->Pictshuxing->isHidden());
}

TEST_F(MapView, StretchedPictureIsWhatClearsReturnTo)
{
    showProject();
    window->Optsf[1]->setChecked(true);
    window->Textsfbl->setText(QStringLiteral("2"));
    window->Cmdblok_Click();
    EXPECT_EQ(window->Pic1->picture().size(), QSize(800, 600));
    // the fixture's picture has a grey line every 50 pixels: at zoom 2 every 100
    const QColor background(230, 240, 220);
    EXPECT_LT(window->Pic1->picture().pixelColor(100, 200).green(), 200);
    EXPECT_EQ(window->Pic1->picture().pixelColor(150, 200), background);
}

TEST_F(MapView, FitToWindowTakesTheSmallerRatio)
{
    showProject();
    const double viewWidth = window->Pickuang->width() * 15.0;
    const double viewHeight = window->Pickuang->height() * 15.0;
    window->Optsf[0]->setChecked(true);
    window->Cmdblok_Click();
    const float expected = std::min(float(viewWidth) / 6000.0f, float(viewHeight) / 4500.0f);
    EXPECT_FLOAT_EQ(window->mapZoom, expected);
    EXPECT_TRUE(dialogs.shown().empty()) << "a fitted factor is never refused";

    // a picture twice as wide as the viewport and exactly as high gets 0.5
    QImage wide(int(viewWidth / 15) * 2, int(viewHeight / 15), QImage::Format_RGB32);
    wide.fill(Qt::white);
    window->Pictditu->setPicture(wide);
    window->Cmdblok_Click();
    EXPECT_NEAR(window->mapZoom, 0.5f, 1e-3f);
}

TEST_F(MapView, TooLargeAPictureIsRefusedAndTheViewStays)
{
    showProject();
    QImage wide(9000, 10, QImage::Format_RGB32); // at 2.5 wider than any picture box
    wide.fill(Qt::white);
    window->Pictditu->setPicture(wide);
    window->RefreshMapView();
    const float shownWidth = window->Pic1->widthTwips();
    window->Optsf[1]->setChecked(true);
    window->Textsfbl->setText(QStringLiteral("2.5"));
    dialogs.expectMessage(tooLargeMessage);
    window->Cmdblok_Click();
    EXPECT_FLOAT_EQ(window->mapZoom, 1);
    EXPECT_FLOAT_EQ(window->mapScale, 10);
    EXPECT_FLOAT_EQ(window->Pic1->widthTwips(), shownWidth);
}

TEST_F(MapView, UnregisteredDrawingAsksForTwoPoints)
{
    project.addEnterprise("甲厂", "", "100,100|200,100|200,200|100,200|");
    showProject();
    const int before = pixelsOf(enterpriseColour);
    ASSERT_GT(before, 0);
    window->imageScale = 0;
    dialogs.expectMessage(QStringLiteral("请在布局图上点击选择两点后，输入这两个点在地图上的相对坐标"));
    window->RefreshMapView();
    EXPECT_EQ(window->mapMode, QStringLiteral("bili"));
    EXPECT_EQ(window->Pic1->cursor().shape(), Qt::CrossCursor);
    EXPECT_EQ(pixelsOf(enterpriseColour), 0) << "no layer is drawn";
    EXPECT_EQ(control<QScrollBar>("VS")->maximum(), 450) << "the bars are set before the message";
}

TEST_F(MapView, ADrawingFailureShowsTheEnginesReasonWithoutTheStatement)
{
    showProject();
    project.db().execute("DROP TABLE 危险源");
    dialogs.expectMessage(QStringLiteral("no such table: 危险源"));
    window->RefreshMapView();
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_FALSE(dialogs.messages()[0].contains(QStringLiteral("SELECT"))) << dialogs.messages()[0].toStdString();
    EXPECT_FALSE(dialogs.messages()[0].contains(QLatin1Char('['))) << dialogs.messages()[0].toStdString();
}
