// The societal-risk panel of the main window: opening, the criteria editor, the F-N
// chart with its curve, clearing and export, and the step run from the window.
#include "app/formtest.h"
#include "map/mappicture.h"
#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "platform/picturebox.h"
#include "platform/db/schema.h"
#include "platform/flexgrid.h"
#include "platform/listselection.h"
#include "support/fixtureproject.h"
#include "support/formtestfixture.h"
#include "support/tempfolder.h"

#include <QComboBox>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>

namespace quarnel::test {
namespace {

using db::Value;
namespace Scenario = db::schema::Scenario;
namespace Result = db::schema::SocietalRisk;

// Drives a main window over a fixture project and system database: openProject loads the project,
// and each test then edits the project database directly and calls the window's click handlers.
class SocietalRiskPanel : public FormtestFixture {
protected:
    void TearDown() override
    {
        // The window lives in the base fixture and outlives the project and system members, so its
        // pointers into them are cleared first.
        window->projectDb = nullptr;
        window->systemDb = nullptr;
        FormtestFixture::TearDown();
    }
    void openProject()
    {
        Formtest& w = *window;
        w.systemDb = &system.db();
        w.projectDbPath = QString::fromStdString(project.databasePath().string());
        // A map picture is added and the fixture's connection is closed before LoadProject opens
        // the same file by its path.
        project.addMapPicture();
        project.close();
        ASSERT_TRUE(w.LoadProject());
    }
    void addScenario(int stage)
    {
        // Every scenario uses source id 1; only the stage varies.
        project.insert(Scenario::table, {{Scenario::sourceId, Value(1)}, {Scenario::stage, Value(stage)}});
    }
    void addResult(int enterprise, const std::string& area, bool onSite, float deaths, float probability)
    {
        // Each row is marked selected, which is what makes it part of the curve.
        project.insert(Result::table, {{Result::sourceId, Value(1)},
                                       {Result::enterpriseId, Value(enterprise)},
                                       {Result::area, Value(area)},
                                       {Result::probability, Value(probability)},
                                       {Result::deaths, Value(deaths)},
                                       {Result::onSite, Value::boolean(onSite)},
                                       {Result::selected, Value::boolean(true)}});
    }
    //! Dark pixels of the chart in the column of twips x, between the heights y1 and y2.
    int darkPixelsAt(float x, float y1, float y2) const
    {
        const QImage& image = window->Pictshfxtu->image();
        // Twips become pixels at 15 per pixel. The column and its two neighbours are scanned, so a
        // line one pixel off still counts. image.valid keeps the edges in range, and a gray level
        // below 100 counts as dark.
        const int column = static_cast<int>(x / 15);
        int dark = 0;
        for (int dx = -1; dx <= 1; ++dx)
            for (int y = static_cast<int>(y1 / 15); y <= static_cast<int>(y2 / 15); ++y)
                if (image.valid(column + dx, y) && qGray(image.pixel(column + dx, y)) < 100)
                    ++dark;
        return dark;
    }
    FixtureProject project;
    FixtureSystem system;
};

TEST_F(SocietalRiskPanel, OpensOnlyWhenEveryScenarioIsAtStageFour)
{
    const int a = project.addEnterprise("甲厂");
    project.addEnterprise("乙厂");
    (void)a;
    openProject();
    // With enterprises but no scenario rows, the command shows the empty-project refusal and the
    // frame stays hidden.
    dialogs.expectMessage(QStringLiteral("没有危险源！请到[信息管理]->[企业与危险源信息]中添加危险源。"));
    window->mnu_huafxqx_x_Click();
    EXPECT_FALSE(window->Frameshfx->isVisible());

    addScenario(4);
    addScenario(3); // not the first row: the curve command would pass, the panel does not
    dialogs.expectMessage(QStringLiteral("没有经过社会风险计算，不能输出社会风险曲线！"));
    window->mnu_huafxqx_x_Click();
    EXPECT_FALSE(window->Frameshfx->isVisible());

    project.db().execute(std::string("UPDATE ") + Scenario::table + " SET jindu=4");
    // The window is shown first, because isVisible on the frame also needs a visible parent.
    window->show();
    window->mnu_huafxqx_x_Click();
    EXPECT_TRUE(window->Frameshfx->isVisible());
    EXPECT_FALSE(window->Pictleft->isVisible());
    QStringList items;
    for (int i = 0; i < window->Cmbqy->count(); ++i)
        items << window->Cmbqy->itemText(i);
    // The whole-region entry comes first, then the enterprises in insertion order, with the whole
    // region selected.
    EXPECT_EQ(items, (QStringList{QStringLiteral("整个区域"), QStringLiteral("甲厂"), QStringLiteral("乙厂")}));
    EXPECT_EQ(window->Cmbqy->currentIndex(), 0);
    window->Cmdcloseshfx_Click();
    EXPECT_FALSE(window->Frameshfx->isVisible());
    EXPECT_FALSE(window->Pictshuxing->isVisible());
}

TEST_F(SocietalRiskPanel, CriteriaEditor)
{
    openProject();
    Formtest& w = *window;
    // After loading, the save button is disabled and the labels show their defaults.
    EXPECT_FALSE(w.Cmdshfxbz->isEnabled()) << "clean after loading";
    EXPECT_EQ(w.LblfE[0]->text(), QStringLiteral("1E-9"));
    EXPECT_EQ(w.LblfRen[0]->text(), QStringLiteral("1"));

    // worked examples of the N bars: the moved bar is pushed back
    w.HSfRen[0]->setValue(3);
    // Bar 1 is at 4, so moving bar 0 to 4 would tie with it and bar 0 is pushed back to 3.
    // LblfRen[k+1] shows 10^HSfRen[k]: position 3 gives 1000.
    w.HSfRen[1]->setValue(4);
    w.HSfRen[0]->setValue(4);
    EXPECT_EQ(w.HSfRen[0]->value(), 3);
    EXPECT_EQ(w.LblfRen[1]->text(), QStringLiteral("1000"));
    EXPECT_TRUE(w.Cmdshfxbz->isEnabled());
    EXPECT_TRUE(w.Cmdshfxbzc->isEnabled());
    // Bar 1 below bar 0 is pushed back to 4, so label 2 stays 10^4.
    w.HSfRen[1]->setValue(3);
    EXPECT_EQ(w.HSfRen[1]->value(), 4);
    EXPECT_EQ(w.LblfRen[2]->text(), QStringLiteral("10000"));
    // and of the F bars
    w.VSFE[0]->setValue(37);
    // F bar position 37 reads 3.70E-4; after discarding, position 2 reads 2.00E-5.
    EXPECT_EQ(w.LblfE[1]->text(), QStringLiteral("3.70E-4"));
    w.VSFE[1]->setValue(100);
    EXPECT_EQ(w.LblfE[2]->text(), QStringLiteral("1.00E-1"));

    // discarding restores the stored positions
    w.Cmdshfxbzc_Click();
    // These are the stored positions: F bar 0 at 2, N bars at 4 and 7, giving label 2 the value
    // 10^7.
    EXPECT_EQ(w.VSFE[0]->value(), 2);
    EXPECT_EQ(w.HSfRen[0]->value(), 4);
    EXPECT_EQ(w.HSfRen[1]->value(), 7);
    EXPECT_EQ(w.LblfE[1]->text(), QStringLiteral("2.00E-5"));
    EXPECT_EQ(w.LblfRen[2]->text(), QStringLiteral("10000000"));
    EXPECT_FALSE(w.Cmdshfxbz->isEnabled());
    EXPECT_FALSE(w.Cmdshfxbzc->isEnabled());

    // saving writes the four positions and redraws the chart with the new tolerable line
    w.VSFE[0]->setValue(37);
    w.HSfRen[0]->setValue(2);
    w.Cmdshfxbz_Click();
    EXPECT_FALSE(w.Cmdshfxbz->isEnabled());
    // The columns hold the two F positions and then the two N positions, in that order.
    auto stored = project.db().query("SELECT 风险1, 风险2, 人数1, 人数2 FROM 社会风险标准");
    EXPECT_EQ(stored.field(0).toInt(), 37);
    EXPECT_EQ(stored.field(1).toInt(), 2);
    EXPECT_EQ(stored.field(2).toInt(), 2);
    EXPECT_EQ(stored.field(3).toInt(), 7);
    // the green line now ends at N = 100 on the N axis, 2 decades right of the F axis
    const QImage& image = w.Pictshfxtu->image();
    // greenNear checks the 7×7 pixel box that ends at the point, up and to the left, for a
    // strongly green pixel.
    auto greenNear = [&image](float x, float y) {
        for (int dx = -6; dx <= 0; ++dx)
            for (int dy = -6; dy <= 0; ++dy) {
                const QColor c = image.pixelColor(static_cast<int>(x / 15) + dx, static_cast<int>(y / 15) + dy);
                if (c.green() > 200 && c.red() < 100 && c.blue() < 100)
                    return true;
            }
        return false;
    };
    // The F axis is at x = 1080 twips and each N decade is 2040 twips wide. N = 10^2 therefore
    // lies at 1080 + 2 × 2040 = 5160, and 10^4 at 9240.
    EXPECT_TRUE(greenNear(1080 + 2 * 2040, 5040));
    EXPECT_FALSE(greenNear(1080 + 4 * 2040, 5040)) << "not where the stored N of 10^4 would end it";
}

TEST_F(SocietalRiskPanel, CurveDrawnClearedAndExported)
{
    const int a = project.addEnterprise("甲厂");
    addScenario(3);
    openProject();
    // At stage 3 the draw command refuses with its own message, which differs from the panel's.
    dialogs.expectMessage(QStringLiteral("没有经过社会风险计算，不能绘制风险曲线！"));
    window->Cmdshfxtu_Click();

    project.db().execute(std::string("UPDATE ") + Scenario::table + " SET jindu=4");
    selectItem(window->Combcn, 2);
    // With stage 4 but no result rows, drawing reports that there is no societal risk.
    dialogs.expectMessage(QStringLiteral("没有社会风险。"));
    window->Cmdshfxtu_Click();

    // worked example: (N = 10, 1E-4) and (N = 1, 1E-3): a drop at x = 3120 from 1E-4 to the N axis
    addResult(a, "居民区", false, 10, 1e-4f);
    addResult(a, "甲厂:车间", true, 1, 1e-3f);
    // The baseline is counted before drawing, so axis and grid pixels in that column cancel out.
    // Drawing must add more than 100 dark pixels, and clearing must return exactly to the
    // baseline.
    const int before = darkPixelsAt(3120, 2100, 5000);
    window->Cmdshfxtu_Click();
    EXPECT_GT(darkPixelsAt(3120, 2100, 5000), before + 100) << "the drop of the first point";
    window->Cmdqkqx_Click();
    EXPECT_EQ(darkPixelsAt(3120, 2100, 5000), before) << "clearing redraws the empty chart";

    TempFolder folder;
    const QString file = QString::fromStdString((folder.path() / "曲线.bmp").string());
    dialogs.answerSaveFile(file);
    window->Cmdshfxtup_Click();
    ASSERT_FALSE(dialogs.shown().empty());
    // The save dialog proposes a fixed file name, and the saved bitmap keeps the chart's pixel
    // size.
    EXPECT_EQ(dialogs.shown().back().fileName, QStringLiteral("厂内、外社会风险.bmp"));
    QImage saved(file);
    EXPECT_EQ(saved.size(), window->Pictshfxtu->image().size());

    // A path inside a missing folder makes the write fail, and the window reports it with a
    // message instead of failing silently.
    dialogs.answerSaveFile(QString::fromStdString((folder.path() / "无此目录" / "x.bmp").string()));
    dialogs.expectMessage(QStringLiteral("图片文件存盘失败！"));
    window->Cmdshfxtup_Click();
}

TEST_F(SocietalRiskPanel, StepFromTheWindowWritesTheRaisedSpeedsBack)
{
    HazardSourceFields placed; // at the origin, where an unplaced one would be counted (and named)
    placed.category = "柱形罐";
    placed.x1 = 0;
    placed.y1 = 0;
    const int source = project.addHazardSource(placed);
    // A stage of 3 leaves the societal step still to run.
    project.insert(Scenario::table, {{Scenario::sourceId, Value(source)}, {Scenario::stage, Value(3)}});
    PopulationAreaFields area;
    area.outline = "0,0|10,0|10,10|";
    area.area = 50;
    project.addPopulationArea(area);
    openProject();
    // Direction 1's speed is set to 0.5 in the grid. The run raises speeds below 1.2 and writes
    // them back, so the grid then reads 1.2.
    setCellText(window->gdqx, 1, 1, QStringLiteral("0.5"));
    // A run that succeeds returns an empty status.
    const QString status = window->CalcSocietalRisk(true);
    EXPECT_EQ(status, QString());
    EXPECT_EQ(cellText(window->gdqx, 1, 1), QStringLiteral("1.2"));
    EXPECT_FALSE(window->runActive());
    EXPECT_TRUE(window->mnu_data->menuAction()->isEnabled()) << "the commands are unlocked after the run";
    // A second call returns a non-empty status instead of running again.
    EXPECT_EQ(window->CalcSocietalRisk(true), QStringLiteral("已计算"));
}

} // namespace
} // namespace quarnel::test
