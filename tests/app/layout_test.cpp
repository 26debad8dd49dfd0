// The panes placed from the window's outer size, and the splitter drag.
#include "calc/consequencemap.h"
#include "models/modelreach.h"
#include "platform/twipsgeometry.h"
#include "support/formtestfixture.h"

#include <QFontMetrics>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

using namespace quarnel;
using Layout = quarnel::test::FormtestFixture;

TEST_F(Layout, HeightPartRunsOnlyAboveThreeThousand)
{
    window->layoutPanes(16000, 9000);
    const double frameHeight = twipsHeight(control("Pickuang"));
    const double barTop = twipsTop(control("HS"));
    EXPECT_EQ(barTop, 9000 - 255 - 1100);
    EXPECT_EQ(twipsTop(control("Pickuang")), 1125); // under the top bar
    EXPECT_EQ(frameHeight, barTop - 1125);
    EXPECT_EQ(twipsTop(control("VS")), 1125 + 10);
    EXPECT_EQ(twipsHeight(control("VS")), barTop - 1135);

    window->layoutPanes(16000, 3000); // exactly 3000: the vertical placement stays
    EXPECT_EQ(twipsTop(control("HS")), barTop);
    EXPECT_EQ(twipsHeight(control("Pickuang")), frameHeight);

    window->layoutPanes(16000, 3001);
    EXPECT_EQ(twipsTop(control("HS")), 3001 - 255 - 1100);
    EXPECT_EQ(twipsHeight(control("Pickuang")), 3001 - 255 - 1100 - 1125);
}

TEST_F(Layout, WidthPartRunsOnlyAboveSixThousand)
{
    window->layoutPanes(16000, 9000);
    EXPECT_EQ(twipsWidth(control("Pictbar")), 16000);
    EXPECT_EQ(twipsLeft(control("VS")), 16000 - 255 - 100);
    EXPECT_EQ(twipsWidth(control("Pickuang")), 16000 - 355);

    window->layoutPanes(6000, 9000);
    EXPECT_EQ(twipsWidth(control("Pictbar")), 16000);
    EXPECT_EQ(twipsLeft(control("VS")), 16000 - 355);
    window->layoutPanes(6001, 9000);
    EXPECT_EQ(twipsWidth(control("Pictbar")), 6001);
}

// A hint over the map can be long (a zone covering the whole map and where its cloud was cut):
// the hint label reaches across the bar, and the stop button, shown during a run, stays above it
// and takes the pointer's presses.
TEST_F(Layout, TheHintLabelHasTheBarsWidthUnderTheStopButton)
{
    window->layoutPanes(21600, 13500); // a screen of 1440 pixels
    EXPECT_EQ(twipsWidth(window->Lbltishi), 21600 - twipsLeft(window->Lbltishi) - 200);
    window->layoutPanes(9000, 9000);
    EXPECT_EQ(twipsWidth(window->Lbltishi), 5800) << "never narrower than designed";

    window->layoutPanes(21600, 13500);
    window->CMDBREAK->setVisible(true);
    window->Lbltishi->setVisible(true);
    const QPoint onBoth(window->CMDBREAK->geometry().center().x(), window->CMDBREAK->geometry().top() + 3);
    ASSERT_TRUE(window->Lbltishi->geometry().contains(onBoth)) << "the label passes under the button";
    EXPECT_EQ(window->Pictbar->childAt(onBoth), window->CMDBREAK);
}

namespace {

//! How many pixels of the widget's own painting differ between two texts, inside `inside` and
//! outside it (widget pixels); a painting is compared, not a count of characters.
struct Ink {
    int inside = 0, outside = 0;
};
Ink inkBetween(QLabel* label, const QString& a, const QString& b, const QRect& inside)
{
    label->setText(a);
    const QImage first = label->grab().toImage().convertToFormat(QImage::Format_RGB32);
    label->setText(b);
    const QImage second = label->grab().toImage().convertToFormat(QImage::Format_RGB32);
    Ink ink;
    for (int y = 0; y < first.height(); ++y)
        for (int x = 0; x < first.width(); ++x)
            if (first.pixel(x, y) != second.pixel(x, y))
                ++(inside.contains(x, y) ? ink.inside : ink.outside);
    return ink;
}

} // namespace

// The narrowest window the program supports fills a screen 1024 pixels wide. The longest hint the
// program writes is that of a toxic cloud whose three zones cover the whole map and were cut at
// the models' reach: longer than the label's one line there, it is shown whole, clear of the
// pointer read-out and of the stop button.
TEST_F(Layout, TheLongestHintIsShownWholeAtTheNarrowestWindow)
{
    window->layoutPanes(1024 * 15, 768 * 15 - 100);
    const std::vector<std::string> zones = {"死亡区", "重伤区", "轻伤区"};
    const QString hint = QString::fromStdString(zoneDrawingHint(zones, zones, quarn2::farthestReach));
    QLabel* label = window->Lbltishi;
    label->setVisible(true);
    window->Lblnddhy->setVisible(true);
    window->Lblnddhy->setText(QStringLiteral("x=123456.78m  y=123456.78m"));
    ASSERT_GT(QFontMetrics(label->font()).horizontalAdvance(hint), label->width()) << "a hint longer than a line";
    ASSERT_TRUE(window->Pictbar->rect().contains(label->geometry())) << "the bar shows the whole label";

    // the last character is painted: what comes before it is painted too
    const QRect whole = label->rect();
    const Ink last = inkBetween(label, hint, hint.chopped(1), whole);
    EXPECT_GT(last.inside, 0) << "the end of the hint is shown";

    // nothing of the hint lies under the read-out, nor under the stop button while it shows
    window->CMDBREAK->setVisible(true);
    for (const QWidget* over : {static_cast<QWidget*>(window->Lblnddhy), static_cast<QWidget*>(window->CMDBREAK)}) {
        const QRect under = over->geometry().translated(-label->pos()).intersected(whole);
        ASSERT_FALSE(under.isEmpty()) << over->objectName().toStdString() << " lies over the label";
        const Ink ink = inkBetween(label, hint, QString(), under);
        EXPECT_EQ(ink.inside, 0) << "hint painted under " << over->objectName().toStdString();
        EXPECT_GT(ink.outside, 0);
    }
    EXPECT_GT(inkBetween(label, hint, hint.chopped(1), whole).inside, 0) << "the end of the hint beside the button";
}

TEST_F(Layout, HiddenLeftPaneGivesTheMapTheWholeWidth)
{
    ASSERT_TRUE(control("Pictleft")->isHidden());
    window->layoutPanes(16000, 9000);
    EXPECT_EQ(twipsLeft(control("Pickuang")), 0);
    EXPECT_EQ(twipsLeft(control("HS")), 0);
    EXPECT_EQ(twipsWidth(control("HS")), twipsLeft(control("VS")));
}

TEST_F(Layout, ShownLeftPanePushesTheMapAndSizesItsStrip)
{
    control("Pictleft")->setVisible(true);
    setTwipsWidth(control("Pictleft"), 3855);
    window->layoutPanes(16000, 9000);
    EXPECT_EQ(twipsLeft(control("Pictright")), 3855 - 90);
    EXPECT_EQ(twipsHeight(control("Pictleft")), 255 + twipsHeight(control("Pickuang")) + 50);
    EXPECT_EQ(twipsHeight(control("Pictright")), twipsHeight(control("Pictleft")) + 100);
    EXPECT_EQ(twipsLeft(control("Pickuang")), 3855);
    EXPECT_EQ(twipsLeft(control("HS")), 3855);
}

TEST_F(Layout, SplitterMovesThePanesAndResizesListsOnlyBeyond2800)
{
    window->mnu_datawxy_Click();
    window->layoutPanes(16000, 9000);
    const double listWidth = twipsWidth(control("Listqy"));
    const double stripLeft = twipsLeft(control("Pictright"));

    // a drag that ends with the strip at exactly 2800
    window->Pictright_MouseDown(Qt::LeftButton, {}, 45, 100);
    window->Pictright_MouseUp(Qt::LeftButton, {}, 45 + (2800 - stripLeft), 100);
    EXPECT_EQ(twipsLeft(control("Pictright")), 2800);
    EXPECT_EQ(twipsWidth(control("Pictleft")), 2890);
    EXPECT_EQ(twipsLeft(control("Pickuang")), 2890);
    EXPECT_EQ(twipsLeft(control("HS")), 2890);
    EXPECT_EQ(twipsWidth(control("Pickuang")), twipsLeft(control("VS")) - 2890);
    EXPECT_EQ(twipsWidth(control("Listqy")), listWidth);

    window->Pictright_MouseDown(Qt::LeftButton, {}, 10, 100);
    window->Pictright_MouseUp(Qt::LeftButton, {}, 11, 100); // to 2801
    EXPECT_EQ(twipsWidth(control("Pictleft")), 2891);
    const double panelWidth = 2801 - twipsLeft(control("Framewxyname"));
    EXPECT_EQ(twipsWidth(control("Framewxyname")), panelWidth);
    const double expectedList = panelWidth - twipsLeft(control("Listwxy")) - 40;
    EXPECT_EQ(twipsWidth(control("Listwxy")), expectedList);
    EXPECT_EQ(twipsWidth(control("Listqy")), expectedList);
    EXPECT_EQ(twipsWidth(control("Listren")), expectedList);
    EXPECT_EQ(twipsWidth(control("Framerenname")), panelWidth);
}

TEST_F(Layout, SplitterStaysBetweenTheWindowEdgeAndTheScrollBar)
{
    window->mnu_datawxy_Click();
    window->layoutPanes(16000, 9000);
    window->Pictright_MouseDown(Qt::LeftButton, {}, 0, 0);
    window->Pictright_MouseUp(Qt::LeftButton, {}, -100000, 0);
    EXPECT_EQ(twipsLeft(control("Pictright")), 0);
    EXPECT_EQ(twipsWidth(control("Pictleft")), 90);

    window->Pictright_MouseDown(Qt::LeftButton, {}, 0, 0);
    window->Pictright_MouseUp(Qt::LeftButton, {}, 100000, 0);
    EXPECT_GE(twipsWidth(control("Pickuang")), 0);
    EXPECT_EQ(twipsLeft(control("Pickuang")), twipsLeft(control("VS")));
}
