// The layer panel: switching layers and choosing their colours, stored at once and
// shown on the map by "实施".
#include "map/mapviewfixture.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>

using namespace quarnel;
using LayerPanel = quarnel::test::MapViewFixture;
using quarnel::test::enterpriseColour;
using quarnel::test::PopulationAreaFields;
using quarnel::test::populationColour;

namespace {

db::Value storedLayerField(test::FixtureProject& project, int id, const char* field)
{
    return project.db().scalar(std::string("SELECT ") + db::quoteIdentifier(field)
                                   + " FROM 图层 WHERE id=?",
                               {id});
}

} // namespace

class LayerPanelOpen : public LayerPanel {
protected:
    void SetUp() override
    {
        LayerPanel::SetUp();
        project.addEnterprise("甲厂", "", "100,100|200,100|200,200|100,200|");
        PopulationAreaFields area;
        area.outline = "300,100|400,100|400,200|";
        project.addPopulationArea(area);
        showProject();
        menuItem("mnu_tc")->trigger();
        ASSERT_FALSE(window->Frametc->isHidden());
        ASSERT_FALSE(window->Pictleft->isHidden());
        okButton = control<QPushButton>("CmdTCok");
        ASSERT_EQ(okButton->text(), QStringLiteral("关闭"));
    }
    QPushButton* okButton = nullptr;
};

TEST_F(LayerPanelOpen, TickingAndUntickingStoresAtOnceAndApplyRedrawsOnce)
{
    window->CheckTC[0]->click(); // untick
    EXPECT_EQ(storedLayerField(project, 0, "是否显示").toInt(), 0);
    EXPECT_EQ(okButton->text(), QStringLiteral("实施"));
    EXPECT_GT(pixelsOf(enterpriseColour), 0) << "the map waits for the button";
    window->CheckTC[0]->click(); // tick again
    EXPECT_EQ(storedLayerField(project, 0, "是否显示").toInt(), 1);
    window->CheckTC[0]->click();
    EXPECT_EQ(okButton->text(), QStringLiteral("实施"));

    okButton->click();
    EXPECT_EQ(okButton->text(), QStringLiteral("关闭"));
    EXPECT_EQ(pixelsOf(enterpriseColour), 0);
    EXPECT_GT(pixelsOf(populationColour), 0);
    EXPECT_TRUE(window->Frametc->isHidden());
    EXPECT_TRUE(window->Pictleft->isHidden());
}

TEST_F(LayerPanelOpen, NewColourIsStoredAndDrawnAfterApply)
{
    const QColor orange(255, 128, 0);
    dialogs.answerColour(orange);
    window->PicTC_Click(1);
    EXPECT_EQ(window->PicTC[1]->backColor(), orange);
    EXPECT_EQ(storedLayerField(project, 1, "颜色").toInt64(), colourValue(orange));
    EXPECT_EQ(okButton->text(), QStringLiteral("实施"));
    okButton->click();
    EXPECT_GT(pixelsOf(orange), 0);
    EXPECT_EQ(pixelsOf(populationColour), 0);
}

TEST_F(LayerPanelOpen, SameColourOrCancelStoresNothing)
{
    dialogs.answerColour(populationColour);
    window->PicTC_Click(1);
    dialogs.answerColour(std::nullopt);
    window->PicTC_Click(1);
    EXPECT_EQ(okButton->text(), QStringLiteral("关闭"));
    EXPECT_EQ(window->PicTC[1]->backColor(), populationColour);
}

TEST_F(LayerPanelOpen, CloseWithoutChangeDoesNotRedraw)
{
    window->Pic1->drawLine(0, 3000, 6000, 3000, Qt::cyan); // stays until the next refresh
    okButton->click();
    EXPECT_GT(pixelsOf(QColor(Qt::cyan)), 0);
    EXPECT_TRUE(window->Frametc->isHidden());
}

TEST_F(LayerPanelOpen, NullRowsAreWrittenLikeAnyOther)
{
    project.db().execute("UPDATE 图层 SET 是否显示=NULL, 颜色=NULL WHERE id=2");
    window->CheckTC[2]->click(); // ticked -> unticked
    EXPECT_FALSE(storedLayerField(project, 2, "是否显示").isNull());
    EXPECT_EQ(storedLayerField(project, 2, "是否显示").toInt(), 0);
    dialogs.answerColour(QColor(255, 0, 0));
    window->PicTC_Click(2);
    EXPECT_EQ(storedLayerField(project, 2, "颜色").toInt64(), 255);
}

TEST_F(LayerPanelOpen, DatabaseErrorPutsTheControlBackWithAMessage)
{
    project.db().execute("DROP TABLE 图层");
    dialogs.answerColour(QColor(0, 0, 128));
    dialogs.expectMessage(QStringLiteral("图层颜色保存失败"));
    window->PicTC_Click(0);
    EXPECT_EQ(window->PicTC[0]->backColor(), enterpriseColour);

    dialogs.expectMessage(QStringLiteral("图层设置保存失败"));
    window->CheckTC[0]->click();
    EXPECT_EQ(window->CheckTC[0]->checkState(), Qt::Checked);
    EXPECT_EQ(okButton->text(), QStringLiteral("关闭"));
}

TEST_F(LayerPanel, BoxesSetWhilePanelIsHiddenWriteNothing)
{
    showProject();
    ASSERT_TRUE(window->Frametc->isHidden());
    window->CheckTC[1]->setCheckState(Qt::Unchecked);
    EXPECT_EQ(storedLayerField(project, 1, "是否显示").toInt(), 1);
    EXPECT_EQ(control<QPushButton>("CmdTCok")->text(), QStringLiteral("关闭"));
}

TEST_F(LayerPanelOpen, LoadingAProjectLeavesNothingToApply)
{
    window->CheckTC[0]->click();
    ASSERT_EQ(okButton->text(), QStringLiteral("实施"));
    window->projectDb = nullptr; // the fixture's connection stays the fixture's
    project.close();
    dialogs.answerOpenFile(test::qpath(project.databasePath()));
    window->mnu_openpjxm_Click();
    ASSERT_TRUE(window->projectOpen);
    EXPECT_EQ(okButton->text(), QStringLiteral("关闭"));
    EXPECT_EQ(window->CheckTC[0]->checkState(), Qt::Unchecked) << "the stored change is loaded";
}
