/*
 * Exercises MapPicture, a picture box whose position, size and drawing coordinates are given in
 * twips and rounded to whole pixels at 15 twips a pixel. Drawing goes into image(), while
 * picture() keeps the clean source that cls() restores. Overlay lines and labels are named child
 * widgets that show in grab() but never in image(). Sizes past maxSidePixels are refused, leaving
 * box and image as they were. keepDrawing records later drawing so that redrawUnderneath can lay
 * it again over a freshly drawn underlay.
 */
#include "map/mappicture.h"

#include <gtest/gtest.h>
#include <cmath>

using namespace quarnel;

namespace {

// An RGB32 image of a single colour, used as a source picture.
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
    // 1005 / 15 is exactly 67, and the width 1000 / 15 = 66.67 also rounds to 67, so the image is
    // square.
    EXPECT_EQ(pic.height(), 67);
    EXPECT_EQ(pic.image().size(), QSize(67, 67));
}

TEST(MapPicture, AutoSizeTakesThePicturesSize)
{
    MapPicture pic;
    pic.setAutoSize(true);
    ASSERT_TRUE(pic.setPicture(filled(40, 30, Qt::green)));
    // Auto-size takes the 40 x 30 pixels of the picture as 600 x 450 twips.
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
    // 18 pixels to the right lies inside the filled radius of 20 pixels, and 23 pixels lies
    // outside it.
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
    // The 10-pixel source is stretched to 20 pixels: its red left half fills columns 0 to 9 and
    // its blue right half fills columns 10 to 19.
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
    // grab() renders the box together with its children, and that is where the overlay line shows.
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
    // Label widths are in twips, so a multiple of 15 means a whole number of pixels.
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
    // print sets the current X back to 0 and moves down by one text line.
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
    // Size and picture are refused together: height, image and picture all stay as the first
    // replace left them.
    EXPECT_FALSE(pic.replacePicture(600, tooTall, filled(40, 30, Qt::red)));
    EXPECT_FLOAT_EQ(pic.heightTwips(), 450);
    EXPECT_EQ(pic.image().pixelColor(10, 10), QColor(Qt::green));
    EXPECT_EQ(pic.picture().pixelColor(10, 10), QColor(Qt::green));
}

// What lies beneath drawn lines can be drawn anew: the map's layers under its contours.
TEST(MapPicture, WhatIsKeptIsLaidAgainOverANewUnderlay)
{
    MapPicture pic;
    ASSERT_TRUE(pic.replacePicture(300, 300, filled(20, 20, Qt::white)));
    // Reads one pixel of the composed image as a colour.
    const auto at = [&](int x, int y) { return QColor(pic.image().pixel(x, y)); };
    // the underlay: a blue line across row 5, drawn before keeping starts
    pic.drawLine(0, 75, 300, 75, Qt::blue);
    // Each drawing call from here on is recorded for redrawUnderneath, and the blue line drawn
    // before this point counts only as underlay.
    pic.keepDrawing();
    // kept: a red line down column 10 and a translucent wash
    pic.setDrawWidth(1);
    pic.drawLine(150, 0, 150, 300, Qt::red);
    // A fully transparent fill is recorded as well; when it is laid again it hides nothing, so the
    // yellow underlay still shows beside the red line.
    pic.fillPicture(QColor(0, 0, 0, 0));
    // not kept: a green line down column 3
    pic.drawUnkept([&] { pic.drawLine(45, 0, 45, 300, Qt::green); });
    pic.setForeColor(Qt::magenta);
    pic.setDrawWidth(4);

    // the underlay drawn anew: a yellow line across row 15 in place of the blue one
    pic.redrawUnderneath([&] {
        pic.setForeColor(Qt::yellow);
        pic.setDrawWidth(1);
        // No colour is given, so the line takes the yellow set two lines above.
        pic.drawLine(0, 225, 300, 225);
    }, true);
    // redrawUnderneath drew the callback as the new underlay and, given true, laid the recorded
    // drawing over it; the caller's fore colour and draw width are restored afterwards.
    EXPECT_EQ(at(0, 5), QColor(Qt::white)) << "the old underlay is gone";
    EXPECT_EQ(at(0, 15), QColor(Qt::yellow)) << "the new underlay is drawn";
    EXPECT_EQ(at(10, 15), QColor(Qt::red)) << "what was kept lies over the new underlay";
    EXPECT_EQ(at(3, 0), QColor(Qt::white)) << "what was drawn unkept is gone";
    EXPECT_EQ(pic.foreColor(), QColor(Qt::magenta)) << "the drawing state is the caller's";
    EXPECT_EQ(pic.drawWidth(), 4);
    EXPECT_TRUE(pic.keepsDrawing());

    // twice over, and then without what was kept
    pic.redrawUnderneath([] {}, true);
    EXPECT_EQ(at(10, 15), QColor(Qt::red));
    // With false the recorded drawing is dropped, and only the new underlay remains.
    pic.redrawUnderneath([] {}, false);
    EXPECT_EQ(at(10, 15), QColor(Qt::white)) << "dropped";
    // Keeping continues after the drop, so this line is recorded until the clear.
    pic.drawLine(0, 15, 300, 15, Qt::red); // kept from here
    pic.cls();
    EXPECT_FALSE(pic.keepsDrawing()) << "a clear ends the keeping";
    pic.redrawUnderneath([] {}, true);
    // Row 1 would be red if the line drawn before cls had stayed recorded.
    EXPECT_EQ(at(0, 1), QColor(Qt::white)) << "nothing kept across a clear";
}
