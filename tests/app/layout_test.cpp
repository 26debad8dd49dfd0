// The panes placed from the window's outer size, and the splitter drag.
#include "platform/twipsgeometry.h"
#include "support/formtestfixture.h"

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
