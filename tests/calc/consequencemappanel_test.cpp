// The consequence map panel driven by its control names: the cascade of the four
// lists, the zone boxes and the wind list per outcome kind, the drawing on the map
// picture and the picture export.

#include "calc/storeddatacheck.h"
#include "map/mapviewfixture.h"
#include "models/modelreach.h"
#include "platform/core/numtext.h"
#include "platform/listselection.h"
#include "support/textdifference.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

using namespace quarnel;
using namespace quarnel::test;

namespace {

db::Value single(double v) { return db::Value(static_cast<float>(v)); }
const QColor deathRed(255, 0, 0);

class ConsequenceMapPanel : public MapViewFixture {
protected:
    void SetUp() override
    {
        MapViewFixture::SetUp();
        setLayer(2, 0, colourValue(hazardColour)); // the source markers would share the death zone's red
        enterprise = project.addEnterprise("甲化工");
        project.addEnterprise("乙公司"); // without sources
        HazardSourceFields fields;
        fields.enterpriseId = enterprise;
        fields.name = "液化气储罐";
        fields.x1 = 300;
        fields.y1 = 225;
        tank = project.addHazardSource(fields);
        fields.name = "输气管道";
        fields.category = "长压力管道";
        fields.x1 = 100;
        fields.y1 = 100;
        fields.route = "100,100|500,100|500,350|";
        pipeline = project.addHazardSource(fields);
        fields.name = "空罐";
        fields.category = "储罐";
        fields.route.clear();
        empty = project.addHazardSource(fields);
        tankScenario = project.insert("事故情景", {{"id", tank}, {"失效模式", "完全破裂"}, {"jindu", 2}});
        pipelineScenario = project.insert("事故情景", {{"id", pipeline}, {"失效模式", "管道断裂"}, {"jindu", 2}});
        project.insert("事故情景", {{"id", empty}, {"失效模式", "小孔泄漏"}, {"jindu", 2}});
        addOutcome(tankScenario, "池火", 40, 0, 0, 0);
        addOutcome(tankScenario, "闪火:4.9m/s,D类", 100);
        addOutcome(tankScenario, "中毒扩散:4.9m/s,D类", 60, 80, 100);
        addCloud(tankScenario, "闪火", 0, "0,0|50,12|100,0|");
        addCloud(tankScenario, "中毒", 0, "0,0|30,6|60,0|");
        addOutcome(pipelineScenario, "池火", 30, 0, 0, 0);
    }
    void TearDown() override
    {
        window->projectDb = nullptr;
        MapViewFixture::TearDown();
    }

    void addOutcome(std::int64_t scenario, const std::string& mode, double death, double injury = 0,
                    double light = 0, double domino = 0)
    {
        // the scenario's name, as the consequence step stores it
        const std::string name =
            project.db().scalar("SELECT 失效模式 FROM 事故情景 WHERE sgqjid=?", {scenario}).toText();
        project.insert("事故后果", {{"危险源名称", "x"}, {"ID", scenario}, {"事故情景", name}, {"灾害模式", mode},
                                    {"死亡半径", single(death)}, {"重伤半径", single(injury)},
                                    {"轻伤半径", single(light)}, {"多米诺半径", single(domino)},
                                    {"yselect", db::trueValue}});
    }
    void addCloud(std::int64_t scenario, const std::string& kind, int weatherCase, const std::string& profile)
    {
        project.insert("扩散结果", {{"qyID", enterprise}, {"sgqjID", scenario}, {"灾害模式", kind},
                                    {"风向", weatherCase}, {"大气稳定度", "4"}, {"风速", single(4.9)},
                                    {"云团范围2", profile}, {"云团范围3", profile}, {"云团范围4", profile},
                                    {"yselect", db::trueValue}});
    }

    void openPanel()
    {
        showProject();
        window->mnu_SGHG_x_Click();
        ASSERT_TRUE(control<QGroupBox>("Framehg")->isVisibleTo(window.get()));
    }

    //! Red pixels of the map image left and right of pixel column `column` (±2 for the pen).
    struct Split {
        int left = 0, right = 0;
    };
    Split redPixelsAround(int column) const
    {
        Split split;
        const QImage& image = window->Pic1->image();
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (image.pixelColor(x, y) == deathRed) {
                    if (x < column - 2)
                        ++split.left;
                    else if (x > column + 2)
                        ++split.right;
                }
        return split;
    }

    int enterprise = 0, tank = 0, pipeline = 0, empty = 0;
    std::int64_t tankScenario = 0, pipelineScenario = 0;
};

QStringList itemsOf(QComboBox* box)
{
    QStringList items;
    for (int i = 0; i < box->count(); ++i)
        items << box->itemText(i);
    return items;
}

} // namespace

TEST_F(ConsequenceMapPanel, RefusesBeforeTheConsequencesAreCalculated)
{
    project.db().execute("UPDATE 事故情景 SET jindu=NULL WHERE sgqjid=?", {pipelineScenario});
    showProject();
    dialogs.expectMessage(QStringLiteral("没有经过事故后果计算，不能事故后果图！"));
    window->mnu_SGHG_x_Click();
    EXPECT_FALSE(window->Framehg->isVisibleTo(window.get()));

    project.db().execute("DELETE FROM 事故情景");
    dialogs.expectMessage(QStringLiteral("没有危险源！请到[信息管理]->[企业与危险源信息]中添加危险源。"));
    window->mnu_SGHG_x_Click();
    EXPECT_FALSE(window->Framehg->isVisibleTo(window.get()));
}

TEST_F(ConsequenceMapPanel, CascadeKeepsIdsAsItemData)
{
    openPanel();
    Formtest& w = *window;
    for (QComboBox* box : {w.Cmbqysel, w.Cmbwxy, w.Cmbsgqjname, w.Cmbzhms, w.CMBF})
        EXPECT_FALSE(box->isEditable()) << box->objectName().toStdString();
    EXPECT_EQ(itemsOf(w.Cmbqysel), (QStringList{"甲化工", "乙公司"}));
    EXPECT_EQ(w.Cmbqysel->currentData().toInt(), enterprise);
    EXPECT_EQ(itemsOf(w.Cmbwxy), (QStringList{QStringLiteral("%1->液化气储罐").arg(tank),
                                              QStringLiteral("%1->输气管道").arg(pipeline),
                                              QStringLiteral("%1->空罐").arg(empty)}));
    EXPECT_EQ(w.Cmbwxy->currentData().toInt(), tank);
    EXPECT_EQ(itemsOf(w.Cmbsgqjname), QStringList{"完全破裂"});
    EXPECT_EQ(w.Cmbsgqjname->currentData().toLongLong(), tankScenario);
    EXPECT_EQ(itemsOf(w.Cmbzhms), (QStringList{"池火", "闪火:4.9m/s,D类", "中毒扩散:4.9m/s,D类"}));
    EXPECT_TRUE(w.Cmdhuahg->isEnabled());
    EXPECT_TRUE(w.controlEventsEnabled);

    // fire: every zone, no wind list
    EXPECT_FALSE(w.CMBF->isVisibleTo(&w));
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(w.Chkhg[std::size_t(i)]->isEnabled()) << i;
    // flash fire: the death zone only, the wind list on "全风向"
    selectItem(w.Cmbzhms, 1);
    EXPECT_TRUE(w.CMBF->isVisibleTo(&w));
    EXPECT_EQ(w.CMBF->currentIndex(), 0);
    EXPECT_EQ(w.CMBF->currentText(), QStringLiteral("全风向"));
    EXPECT_TRUE(w.Chkhg[0]->isEnabled());
    for (int i = 1; i < 4; ++i)
        EXPECT_FALSE(w.Chkhg[std::size_t(i)]->isEnabled()) << i;
    // toxic: no domino zone
    selectItem(w.Cmbzhms, 2);
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(w.Chkhg[std::size_t(i)]->isEnabled()) << i;
    EXPECT_FALSE(w.Chkhg[3]->isEnabled());
    // back to the fire outcome
    selectItem(w.Cmbzhms, 0);
    EXPECT_FALSE(w.CMBF->isVisibleTo(&w));
    EXPECT_TRUE(w.Chkhg[3]->isEnabled());

    // a source whose scenario has no outcome
    dialogs.expectMessage(QStringLiteral("当前事故情景没有灾害模式，或其后果小到可以忽略！"));
    selectItem(w.Cmbwxy, 2);
    EXPECT_EQ(w.Cmbzhms->count(), 0);
    EXPECT_FALSE(w.Cmdhuahg->isEnabled());

    // an enterprise without sources empties the lists below it
    dialogs.expectMessage(QStringLiteral("所选的企业没有添加危险源！"));
    selectItem(w.Cmbqysel, 1);
    EXPECT_EQ(w.Cmbwxy->count(), 0);
    EXPECT_EQ(w.Cmbsgqjname->count(), 0);
    EXPECT_FALSE(w.Cmdhuahg->isEnabled());
    // and another choice refills them
    selectItem(w.Cmbqysel, 0);
    EXPECT_EQ(w.Cmbwxy->count(), 3);
    EXPECT_TRUE(w.Cmdhuahg->isEnabled());

    w.Cmdclosehg_Click();
    EXPECT_FALSE(w.Framehg->isVisibleTo(&w));
}

TEST_F(ConsequenceMapPanel, DrawsThePoolFireCircleAndClearsIt)
{
    openPanel();
    Formtest& w = *window;
    EXPECT_EQ(pixelsOf(deathRed), 0);
    w.Cmdhuahg->click();
    // a circle of 40 m = 26.7 pixels around the source at pixel (200, 150)
    const QImage& image = w.Pic1->image();
    EXPECT_EQ(image.pixelColor(200 + 27, 150), deathRed);
    EXPECT_EQ(image.pixelColor(200, 150 - 27), deathRed);
    EXPECT_NE(image.pixelColor(200, 150), deathRed) << "outline only";
    const int once = pixelsOf(deathRed);
    w.Cmdhuahg->click(); // drawn again over the first, nothing erased
    EXPECT_EQ(pixelsOf(deathRed), once);
    w.Cmdqkmap->click();
    EXPECT_EQ(pixelsOf(deathRed), 0);
}

TEST_F(ConsequenceMapPanel, FlashFireCloudTurnedByTheWind)
{
    openPanel();
    Formtest& w = *window;
    w.Txtjiaodu->setText(QStringLiteral("0"));
    selectItem(w.Cmbzhms, 1);
    selectItem(w.CMBF, 1); // E(正东风): the cloud lies west of the source
    w.Cmdhuahg->click();
    auto split = redPixelsAround(200);
    EXPECT_GT(split.left, 50);
    EXPECT_EQ(split.right, 0);

    w.Cmdqkmap->click();
    selectItem(w.CMBF, 9); // W(正西风): east
    w.Cmdhuahg->click();
    split = redPixelsAround(200);
    EXPECT_EQ(split.left, 0);
    EXPECT_GT(split.right, 50);

    // all directions: a circle of the cloud's reach, 100 m = 66.7 pixels
    w.Cmdqkmap->click();
    selectItem(w.CMBF, 0);
    w.Cmdhuahg->click();
    EXPECT_EQ(w.Pic1->image().pixelColor(200 - 67, 150), deathRed);
    EXPECT_EQ(w.Pic1->image().pixelColor(200 + 67, 150), deathRed);
}

// The map offset angle of the weather panel turns the clouds as it turns the risk steps' winds.
// A text its save refuses was read by its leading number ('30abc' and '30,5' as 30°, 'abc' and
// 'NaN' as 0°, 1e30 as whatever direction that makes): it draws nothing, and says so in the
// save's own words with the advice the risk steps give.
TEST_F(ConsequenceMapPanel, AMapAngleTheWeatherSaveRefusesDrawsNoCloud)
{
    const std::string format = "地图偏移角度输入格式错误！";
    const std::string range = "地图偏移角度必须在-360°至360°之间！";
    enum class Lies { West, East, Nowhere };
    struct Case {
        const char* text;     //!< Txtjiaodu
        std::string refusal;  //!< the save's message, "" for an angle it stores
        Lies cloud;           //!< where the cloud of the east wind is drawn
    };
    const Case cases[] = {
        {"0", "", Lies::West},
        {"", "", Lies::West}, // stored as 0
        {" 180 ", "", Lies::East},
        {"-180", "", Lies::East},
        {"30abc", format, Lies::Nowhere},
        {"30,5", format, Lies::Nowhere},
        {"abc", format, Lies::Nowhere},
        {"NaN", format, Lies::Nowhere},
        {"inf", format, Lies::Nowhere},
        {"３０", format, Lies::Nowhere}, // full-width digits
        {"1e30", range, Lies::Nowhere},
        {"390", range, Lies::Nowhere},
        {"-360.5", range, Lies::Nowhere},
    };
    openPanel();
    Formtest& w = *window;
    selectItem(w.Cmbzhms, 1);
    selectItem(w.CMBF, 1); // E(正东风): at 0° the cloud lies west of the source
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("Txtjiaodu “") + c.text + "”");
        w.Cmdqkmap->click();
        w.Txtjiaodu->setText(QString::fromUtf8(c.text));
        const std::string refusal =
            c.refusal.empty() ? std::string() : calc::unusableWeatherPrefix + c.refusal + calc::unusableWeatherSuffix;
        if (!refusal.empty())
            dialogs.expectMessage(QString::fromStdString(refusal));
        const auto shown = dialogs.messages().size();
        w.Cmdhuahg->click();
        const QStringList said = dialogs.messages().mid(static_cast<int>(shown));
        EXPECT_SAME_TEXT(said, refusal.empty() ? QStringList() : QStringList{QString::fromStdString(refusal)});
        const Split split = redPixelsAround(200);
        switch (c.cloud) {
        case Lies::West:
            EXPECT_GT(split.left, 50);
            EXPECT_EQ(split.right, 0);
            break;
        case Lies::East:
            EXPECT_EQ(split.left, 0);
            EXPECT_GT(split.right, 50);
            break;
        case Lies::Nowhere:
            EXPECT_EQ(split.left + split.right, 0) << "nothing drawn";
            break;
        }
    }
}

TEST_F(ConsequenceMapPanel, PictureExportToAWritableAndAnUnwritableFolder)
{
    openPanel();
    Formtest& w = *window;
    w.Cmdhuahg->click();
    const auto file = project.folder() / "后果图.bmp";
    dialogs.answerSaveFile(QString::fromStdString(file.string()));
    w.Cmdhgout->click();
    ASSERT_FALSE(dialogs.shown().empty());
    const ShownDialog& shown = dialogs.shown().back();
    EXPECT_EQ(shown.kind, DialogKind::SaveFile);
    EXPECT_EQ(shown.text, QStringLiteral("*.bmp(*.bmp)|*.bmp"));
    EXPECT_EQ(shown.folder, w.projectFolder);
    EXPECT_EQ(shown.fileName, QStringLiteral("甲化工：液化气储罐_后果图"));
    QImage saved(QString::fromStdString(file.string()), "BMP");
    ASSERT_FALSE(saved.isNull());
    EXPECT_EQ(saved.size(), w.Pic1->image().size());
    EXPECT_EQ(saved.pixelColor(200 + 27, 150), deathRed) << "the drawn zones are part of the picture";

    // a folder that cannot take the file
    dialogs.answerSaveFile(QString::fromStdString((project.folder() / "没有此文件夹" / "图.bmp").string()));
    dialogs.expectMessage(QStringLiteral("图片文件存盘失败！"));
    w.Cmdhgout->click();

    // cancelled: nothing saved, nothing said
    const auto before = dialogs.messages().size();
    dialogs.answerSaveFile(std::nullopt);
    w.Cmdhgout->click();
    EXPECT_EQ(dialogs.messages().size(), before);
}

// A zone wider than the map: its outline lies wholly off the picture, so the zone shows as a
// wash of its colour over the whole map, which the exported picture keeps, and the hint says
// so; a cloud the models followed to their reach (quarn2::farthestReach) says where it was cut.
TEST_F(ConsequenceMapPanel, AZoneWiderThanTheMapCoversItAndACutZoneSaysWhere)
{
    const float reach = static_cast<float>(quarn2::farthestReach);
    const std::string reachText = numtext::singleText(reach);
    // a toxic plume at the reach: crosswind 1999 m at most, the map 600 m x 450 m
    const std::string cutProfile = "0,0|5000," + std::string("1999|") + reachText + ",0|";
    const QString covering = QStringLiteral("死亡区、重伤区、轻伤区的伤害范围覆盖整个地图");
    const QString cut = QStringLiteral("死亡区、重伤区、轻伤区的云团扩散计算在距泄漏点10000000m处截断，伤害范围只计到该处");
    struct Case {
        const char* name;
        int mode;          //!< item of Cmbzhms: 0 池火, 2 中毒扩散
        double poolRadius; //!< the pool fire's death radius [m]
        int direction;     //!< item of CMBF
        QString hint;
        bool washed;
    };
    const Case cases[] = {
        {"a pool fire of 40 m, on the map", 0, 40, 0, QString(), false},
        // from the tank at (300 m, 225 m) the farthest corner lies 375 m away
        {"a pool fire of 376 m around the tank", 0, 376, 0, QStringLiteral("提示：死亡区的伤害范围覆盖整个地图！"),
         true},
        {"a pool fire of 360 m: the corners lie outside it", 0, 360, 0, QString(), false},
        {"a toxic plume cut at the models' reach, all directions", 2, 0, 0,
         QStringLiteral("提示：") + covering + QStringLiteral("；") + cut + QStringLiteral("！"), true},
        {"the same plume blown from the east: a band across the map", 2, 0, 1,
         QStringLiteral("提示：") + cut + QStringLiteral("！"), false},
    };
    project.db().execute("UPDATE 事故后果 SET 死亡半径=?, 重伤半径=?, 轻伤半径=? WHERE 灾害模式 LIKE '中毒%'",
                         {single(reach), single(reach), single(reach)});
    project.db().execute("UPDATE 扩散结果 SET 云团范围2=?, 云团范围3=?, 云团范围4=? WHERE 灾害模式='中毒'",
                         {cutProfile, cutProfile, cutProfile});
    openPanel();
    Formtest& w = *window;
    w.Txtjiaodu->setText(QStringLiteral("0"));
    for (int i = 0; i < 3; ++i)
        w.Chkhg[std::size_t(i)]->setChecked(true);
    const QColor ground = w.Pic1->image().pixelColor(10, 10);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        project.db().execute("UPDATE 事故后果 SET 死亡半径=? WHERE 灾害模式='池火' AND ID=?",
                             {single(c.poolRadius), tankScenario});
        w.Cmdqkmap->click();
        selectItem(w.Cmbzhms, c.mode);
        if (c.mode == 2)
            selectItem(w.CMBF, c.direction);
        w.Cmdhuahg->click();
        EXPECT_EQ(w.Lbltishi->isHidden() ? QString() : w.Lbltishi->text(), c.hint);
        // the four corners of the picture, under the wash or not
        const QImage& image = w.Pic1->image();
        for (const QPoint corner : {QPoint(0, 0), QPoint(image.width() - 1, 0), QPoint(0, image.height() - 1),
                                    QPoint(image.width() - 1, image.height() - 1)}) {
            const QColor shown = image.pixelColor(corner);
            const bool asItIs = shown == ground || shown == QColor(120, 120, 120);
            if (c.washed) {
                EXPECT_FALSE(asItIs) << "the zones' colours over the corner";
            } else if (corner != QPoint(0, 0)) { // the scale bar stands at the top left
                EXPECT_TRUE(asItIs) << "the map as it is";
            }
        }
        if (c.washed) {
            const auto file = project.folder() / "覆盖.bmp";
            dialogs.answerSaveFile(QString::fromStdString(file.string()));
            w.Cmdhgout->click();
            const QImage saved(QString::fromStdString(file.string()), "BMP");
            ASSERT_FALSE(saved.isNull());
            EXPECT_EQ(saved.pixelColor(image.width() - 1, image.height() - 1),
                      image.pixelColor(image.width() - 1, image.height() - 1))
                << "the exported picture shows the zone over the map";
        }
    }
    // one direction: the band is drawn where it crosses the map (the light-injury zone's green,
    // drawn last over the others' same outline)
    EXPECT_GT(pixelsOf(QColor(0, 192, 0)), 100);
    w.Cmdqkmap->click();
    EXPECT_TRUE(w.Lbltishi->isHidden()) << "the zones cleared, the hint goes with them";
}
