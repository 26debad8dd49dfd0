#include "map/mappicture.h"

#include <gtest/gtest.h>
#include <cmath>

using namespace quarnel;

namespace {

QImage filled(int w, int h, QColor color)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(color);
    return image;
}

} // namespace

TEST(MapPicture, KeepsTwipsAsSetAndSitsOnWholePixels)
{
    MapPicture pic;
    pic.setLeftTwips(-370);
    pic.setTopTwips(30);
    EXPECT_FLOAT_EQ(pic.leftTwips(), -370);
    EXPECT_FLOAT_EQ(pic.topTwips(), 30);
    EXPECT_EQ(pic.x(), -25); // -24.67 pixels, to the nearest
    EXPECT_EQ(pic.y(), 2);
    ASSERT_TRUE(pic.setSizeTwips(1000, 1005));
    EXPECT_FLOAT_EQ(pic.heightTwips(), 1005);
    EXPECT_EQ(pic.height(), 67);
    EXPECT_EQ(pic.image().size(), QSize(67, 67));
}

TEST(MapPicture, AutoSizeTakesThePicturesSize)
{
    MapPicture pic;
    pic.setAutoSize(true);
    ASSERT_TRUE(pic.setPicture(filled(40, 30, Qt::green)));
    EXPECT_FLOAT_EQ(pic.widthTwips(), 600);
    EXPECT_FLOAT_EQ(pic.heightTwips(), 450);
    EXPECT_EQ(pic.image().pixelColor(39, 29), QColor(Qt::green));
}

TEST(MapPicture, DrawingPersistsUntilCleared)
{
    MapPicture pic;
    ASSERT_TRUE(pic.setSizeTwips(600, 600));
    ASSERT_TRUE(pic.setPicture(filled(40, 40, Qt::white)));
    pic.setDrawWidth(2);
    pic.drawLine(0, 150, 600, 150, Qt::red); // the row of pixel 10
    EXPECT_EQ(pic.image().pixelColor(20, 10), QColor(Qt::red));
    EXPECT_EQ(pic.picture().pixelColor(20, 10), QColor(Qt::white)) << "the picture stays clean";
    pic.cls();
    EXPECT_EQ(pic.image().pixelColor(20, 10), QColor(Qt::white));
}

TEST(MapPicture, CircleRadiusInTwips)
{
    MapPicture pic;
    ASSERT_TRUE(pic.setSizeTwips(1500, 1500));
    pic.setFillCircles(true);
    pic.drawCircle(750, 750, 300, Qt::blue); // 20 pixels around pixel (50, 50)
    EXPECT_EQ(pic.image().pixelColor(50, 50), QColor(Qt::blue));
    EXPECT_EQ(pic.image().pixelColor(50 + 18, 50), QColor(Qt::blue));
    EXPECT_EQ(pic.image().pixelColor(50 + 23, 50), QColor(Qt::white));
}

TEST(MapPicture, StretchedCopyFillsTheTarget)
{
    QImage source = filled(10, 10, Qt::red);
    for (int y = 0; y < 10; ++y)
        for (int x = 5; x < 10; ++x)
            source.setPixelColor(x, y, Qt::blue);
    MapPicture pic;
    ASSERT_TRUE(pic.setSizeTwips(300, 300)); // 20 x 20 pixels
    pic.paintPicture(source, 0, 0, 300, 300);
    EXPECT_EQ(pic.image().pixelColor(2, 10), QColor(Qt::red));
    EXPECT_EQ(pic.image().pixelColor(17, 10), QColor(Qt::blue));
}

TEST(MapPicture, OverlaysAreNotDrawnIntoTheImage)
{
    MapPicture pic;
    ASSERT_TRUE(pic.setSizeTwips(600, 600));
    MapOverlayLine* line = pic.addLine("LineDK(0)");
    line->setPoints(0, 150, 600, 150);
    line->setColor(Qt::red);
    line->setBorderWidth(3);
    EXPECT_EQ(pic.findChild<MapOverlayLine*>("LineDK(0)"), line);
    EXPECT_EQ(pic.image().pixelColor(20, 10), QColor(Qt::white));

    // but they are seen above the image
    const QImage seen = pic.grab().toImage();
    EXPECT_EQ(seen.pixelColor(20, 10), QColor(Qt::red));
    line->hide();
    EXPECT_EQ(pic.grab().toImage().pixelColor(20, 10), QColor(Qt::white));
}

TEST(MapPicture, LabelSizesItselfToItsCaption)
{
    MapPicture pic;
    MapOverlayLabel* label = pic.addLabel("Lblbili");
    label->setCaption("100米");
    const float narrow = label->width();
    label->setCaption("100000米");
    EXPECT_GT(label->width(), narrow);
    EXPECT_GT(label->height(), 0);
    EXPECT_EQ(std::fmod(label->width(), 15.0f), 0) << "whole pixels";
}

TEST(MapPicture, TooLargeAPictureIsRefusedNotCrashed)
{
    MapPicture pic;
    ASSERT_TRUE(pic.setSizeTwips(600, 600));
    const float tooWide = (MapPicture::maxSidePixels + 1) * 15.0f;
    EXPECT_FALSE(pic.setSizeTwips(tooWide, 600));
    EXPECT_FLOAT_EQ(pic.widthTwips(), 600) << "the box keeps its size";
    EXPECT_EQ(pic.image().width(), 40);
}

TEST(MapPicture, PrintMovesToTheNextLine)
{
    MapPicture pic;
    ASSERT_TRUE(pic.setSizeTwips(3000, 3000));
    pic.setFontSize(24);
    pic.setCurrentPosition(500, 300);
    pic.print("现状缺少地图图片！");
    EXPECT_FLOAT_EQ(pic.currentX(), 0);
    EXPECT_FLOAT_EQ(pic.currentY(), 300 + pic.textHeight("x"));
    const float tall = pic.textHeight("x");
    pic.setFontSize(9);
    EXPECT_LT(pic.textHeight("x"), tall);
}

TEST(MapPicture, ReplacePictureIsAllOrNothing)
{
    MapPicture pic;
    ASSERT_TRUE(pic.replacePicture(600, 450, filled(40, 30, Qt::green)));
    EXPECT_FLOAT_EQ(pic.widthTwips(), 600);
    EXPECT_EQ(pic.image().pixelColor(10, 10), QColor(Qt::green));

    const float tooTall = (MapPicture::maxSidePixels + 1) * 15.0f;
    EXPECT_FALSE(pic.replacePicture(600, tooTall, filled(40, 30, Qt::red)));
    EXPECT_FLOAT_EQ(pic.heightTwips(), 450);
    EXPECT_EQ(pic.image().pixelColor(10, 10), QColor(Qt::green));
    EXPECT_EQ(pic.picture().pixelColor(10, 10), QColor(Qt::green));
}
