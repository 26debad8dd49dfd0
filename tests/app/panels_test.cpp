// Panel commands, the two closing routines, the command lock and the guard flag.
#include "platform/listselection.h"
#include "platform/twipsgeometry.h"
#include "support/formtestfixture.h"

#include <QListWidget>
#include <QMenu>

using namespace quarnel;
using Panels = quarnel::test::FormtestFixture;

TEST_F(Panels, LockingLeavesFileMenuHelpAndPropertyPaneUsable)
{
    window->EnableMainCommands(true);
    // the hidden emergency menu is unlocked too, but Qt reports a hidden entry as disabled
    for (const char* name : {"mnu_data", "mnu_XZfx", "mnu_tc", "mnu_datawxy", "mnu_dataqxtj", "mnu_dataren"})
        EXPECT_TRUE(menuItem(name)->isEnabled()) << name;
    EXPECT_TRUE(control("Pictleft")->isEnabled());

    window->EnableMainCommands(false);
    for (const char* name : {"mnu_data", "mnu_XZfx", "mnu_yj", "mnu_tc", "mnu_datawxy", "mnu_dataqxtj", "mnu_dataren"})
        EXPECT_FALSE(menuItem(name)->isEnabled()) << name;
    EXPECT_FALSE(control("Pictleft")->isEnabled());
    for (const char* name : {"mnu_file", "mnu_new", "mnu_openpjxm", "mnu_exit", "mnu_hlp", "mnu_hlphlp"})
        EXPECT_TRUE(menuItem(name)->isEnabled()) << name;
    EXPECT_TRUE(control("Pictshuxing")->isEnabled());
    // the save-as entry keeps its own state: the lock does not touch it
    EXPECT_FALSE(menuItem("mnu_savepjxm")->isEnabled());
}

TEST_F(Panels, EnterpriseCommandOpensTheListPanelInASizedLeftPane)
{
    window->EnableMainCommands(true);
    window->mapMode = QStringLiteral("qy");
    window->mnu_datawxy_Click();
    EXPECT_EQ(window->mapMode, QString());
    EXPECT_TRUE(window->currentStateEditing);
    EXPECT_FALSE(control("Pictleft")->isHidden());
    EXPECT_FALSE(control("Framewxyname")->isHidden());
    // panel left 120 + width + strip 90 + 20
    QWidget* panel = control("Framewxyname");
    EXPECT_EQ(twipsWidth(control("Pictleft")), 120 + twipsWidth(panel) + 90 + 20);
    // no row selected: the enterprise handler did not run (it would have re-armed the flag)
    EXPECT_FALSE(window->controlEventsEnabled);
}

TEST_F(Panels, EnterpriseCommandShowsTheSelectedEnterpriseAgain)
{
    auto* list = control<QListWidget>("Listqy");
    list->addItems({QStringLiteral("整个区域"), QStringLiteral("甲厂")});
    clearSelection(list);
    {
        const QSignalBlocker quiet(list);
        list->setCurrentRow(1);
    }
    window->mnu_datawxy_Click();
    EXPECT_TRUE(window->controlEventsEnabled); // Listqy_Click ran
}

TEST_F(Panels, PopulationCommandReplacesTheEnterprisePanel)
{
    window->mnu_datawxy_Click();
    setTwipsWidth(control("Framerenname"), 3000);
    window->mnu_dataren_Click();
    EXPECT_TRUE(control("Framewxyname")->isHidden());
    EXPECT_FALSE(control("Framerenname")->isHidden());
    EXPECT_FALSE(control("Pictleft")->isHidden());
    EXPECT_EQ(twipsWidth(control("Pictleft")), 120 + 3000 + 90 + 20);
}

TEST_F(Panels, WeatherCommandHidesTheLeftPaneAndSizesThePropertyPane)
{
    window->mnu_datawxy_Click();
    window->mnu_dataqxtj_Click();
    EXPECT_TRUE(control("Pictleft")->isHidden());
    EXPECT_EQ(twipsLeft(control("Pickuang")), 0);
    QWidget* weather = control("Frameqx");
    EXPECT_FALSE(weather->isHidden());
    EXPECT_FALSE(control("Pictshuxing")->isHidden());
    // margin 40 left and top, 60 right and bottom
    EXPECT_EQ(twipsWidth(control("Pictshuxing")), twipsWidth(weather) + 100);
    EXPECT_EQ(twipsHeight(control("Pictshuxing")), twipsHeight(weather) + 100);
    EXPECT_EQ(twipsLeft(control("Pictshuxing")), 20);
}

TEST_F(Panels, HazardAndScenarioRecordsReplaceEachOther)
{
    window->mnu_datawxy_Click();
    window->mnu_wxyms_Click();
    EXPECT_FALSE(control("Framewxy")->isHidden());
    EXPECT_TRUE(control("Framesg")->isHidden());
    EXPECT_FALSE(control("Framewxyname")->isHidden()); // the list stays open
    window->mnu_sgqj_Click();
    EXPECT_TRUE(control("Framewxy")->isHidden());
    EXPECT_FALSE(control("Framesg")->isHidden());
    EXPECT_EQ(twipsWidth(control("Pictshuxing")), twipsWidth(control("Framesg")) + 100);
    window->mnu_wxyms_Click();
    EXPECT_FALSE(control("Framewxy")->isHidden());
    EXPECT_TRUE(control("Framesg")->isHidden());
}

TEST_F(Panels, PopulationRecordOpensBesideItsList)
{
    window->mnu_dataren_Click();
    window->mnu_renms_Click();
    EXPECT_FALSE(control("Frameren")->isHidden());
    EXPECT_FALSE(control("Pictshuxing")->isHidden());
    EXPECT_FALSE(control("Framerenname")->isHidden());
}

TEST_F(Panels, CloseAllPanelsLeavesThePlainMap)
{
    window->mnu_datawxy_Click();
    window->mnu_wxyms_Click();
    control("Frametc")->setVisible(true);
    control("Frfindqy")->setVisible(true);
    window->CloseAllPanels();
    for (const char* name : {"Pictshuxing", "Framewxyname", "Framerenname", "FrameZB", "Frcd", "Frameqy", "Frameqx",
                             "Framewxy", "Framesg", "Frameren", "Framefxren", "Framemapsf", "Frameshfx",
                             "Framehg", "Frametc"})
        EXPECT_TRUE(control(name)->isHidden()) << name;
    EXPECT_FALSE(control("Lblnddhy")->isHidden());
    // the left pane is the caller's, the search panel goes only with its pane
    EXPECT_FALSE(control("Pictleft")->isHidden());
    EXPECT_FALSE(control("Frfindqy")->isHidden());
}

TEST_F(Panels, CloseEditPanelsKeepsTheListPanels)
{
    window->mnu_datawxy_Click();
    control("Frametc")->setVisible(true);
    control("Framehg")->setVisible(true);
    control("Framefxren")->setVisible(true);
    window->mnu_wxyms_Click();
    control("Frfindqy")->setVisible(true);
    window->CloseEditPanels();
    for (const char* name : {"Pictshuxing", "Framewxy", "Framehg", "Framefxren", "Frfindqy"})
        EXPECT_TRUE(control(name)->isHidden()) << name;
    EXPECT_FALSE(control("Framewxyname")->isHidden());
    EXPECT_FALSE(control("Frametc")->isHidden());
}

TEST_F(Panels, EnterpriseListSwallowsExactlyOneCodeRaisedClick)
{
    auto* list = control<QListWidget>("Listqy");
    list->addItems({QStringLiteral("整个区域"), QStringLiteral("甲厂")});
    ASSERT_FALSE(window->controlEventsEnabled);
    selectItem(list, 0); // swallowed: re-arms the flag
    EXPECT_TRUE(window->controlEventsEnabled);
    selectItem(list, 1); // runs with the flag set, which it leaves set
    EXPECT_TRUE(window->controlEventsEnabled);
    window->controlEventsEnabled = false;
    selectItem(list, 1); // the same row again still clicks, and is swallowed once more
    EXPECT_TRUE(window->controlEventsEnabled);
}
