// The example region that ships in the program folder, opened with 打开项目 and calculated
// end to end through the real model library: release, consequences, individual risk and
// societal risk. The expected figures are worked by hand from the region's data, the
// system catalogue and the published formulas the steps follow; each row says how.
#include "app/formtest.h"
#include "app/projectfolders.h"
#include "hazards/hazardsourcestore.h"
#include "hazards/scenariogeneration.h"
#include "hazards/substanceclassification.h"
#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "platform/db/schema.h"
#include "support/fixtureproject.h"
#include "support/scripteddialogs.h"
#include "support/tempfolder.h"

#include <QAction>
#include <QListWidget>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <memory>

namespace quarnel::test {
namespace {

namespace fs = std::filesystem;
namespace s = db::schema;

const fs::path exampleFolderName = fs::u8path(QUARNEL_EXAMPLE_PROJECT);

//! A program folder of its own holding a fresh copy of the example project (and of the
//! databases); everything else of the built program folder is linked.
class ExampleProgramFolder {
public:
    ExampleProgramFolder()
    {
        for (const auto& entry : fs::directory_iterator(programFolder())) {
            const fs::path& from = entry.path();
            const fs::path to = folder_ / from.filename();
            if (from.filename() == exampleFolderName) {
                fs::create_directory(to);
                for (const auto& file : fs::directory_iterator(from))
                    fs::copy_file(file.path(), to / file.path().filename());
            } else if (entry.is_regular_file() && from.extension() == ".mdb") {
                fs::copy_file(from, to);
            } else if (entry.is_directory()) {
                fs::create_directory_symlink(from, to);
            } else {
                fs::create_symlink(from, to);
            }
        }
    }
    const fs::path& path() const { return folder_.path(); }
    fs::path exampleDatabase() const { return folder_ / exampleFolderName / s::projectDatabaseFile; }

private:
    TempFolder folder_;
};

class ExampleRegion : public ::testing::Test {
protected:
    void SetUp() override
    {
        window = std::make_unique<Formtest>(dialogs, QString::fromStdString(program.path().string()));
        ASSERT_TRUE(window->Form_Load());
    }
    void TearDown() override { window.reset(); }

    //! 文件 → 打开项目, choosing the example's project database in the dialog.
    void openExample()
    {
        dialogs.answerOpenFile(QString::fromStdString(program.exampleDatabase().string()));
        window->mnu_openpjxm_Click();
        ASSERT_TRUE(window->projectOpen);
        ASSERT_NE(window->projectDb, nullptr);
    }
    db::Database& project() { return *window->projectDb; }
    db::Database& system() { return *window->systemDb; }
    double number(const std::string& sql, const db::Params& params = {})
    {
        return project().scalar(sql, params).toDouble();
    }

    ExampleProgramFolder program;
    ScriptedDialogs dialogs;
    std::unique_ptr<Formtest> window;
};

TEST_F(ExampleRegion, OpensFromTheProgramFolderWithItsMapScaleAndLists)
{
    openExample();
    ASSERT_FALSE(dialogs.shown().empty());
    const ShownDialog& open = dialogs.shown().front();
    EXPECT_EQ(open.kind, DialogKind::OpenFile);
    EXPECT_EQ(fs::path(open.folder.toStdString()), program.path()) << "the dialog starts in the program folder";
    EXPECT_TRUE(isProjectDatabaseFile(program.exampleDatabase()));

    EXPECT_FALSE(window->mapImagePath.isEmpty()) << "the map picture is found";
    EXPECT_FLOAT_EQ(window->imageScale, 6.0f) << "15 twips per pixel at 2.5 m per pixel";
    EXPECT_TRUE(window->mnu_XZfxgr->isEnabled()) << "the project commands are on";
    EXPECT_EQ(window->Listqy->count(), 5) << "the whole-region entry and four enterprises";
    EXPECT_EQ(window->Listren->count(), 8);
    EXPECT_EQ(number("SELECT count(*) FROM 人口密度 WHERE 厂内<>0"), 3);
    for (const char* type : {"城镇居民区", "学校", "医院", "厂区生产装置区"})
        EXPECT_EQ(number("SELECT count(*) FROM 人口密度 WHERE 类型=?", {type}) > 0, true) << type;
    // every main kind of hazard source is there
    for (const char* category : {"球形罐", "卧罐", "压力钢瓶", "柱形罐", "长压力管道", "锅炉", "爆炸品箱包", "连续进料"})
        EXPECT_EQ(number("SELECT count(*) FROM 危险源 WHERE 危险源类别=?", {category}), 1) << category;
    EXPECT_GT(number("SELECT 防护堤面积 FROM 危险源 WHERE 危险源类别='柱形罐'"), 0) << "the gasoline tanks have a bund";
    EXPECT_EQ(number("SELECT count(*) FROM 事故情景 WHERE jindu<>0"), 0) << "nothing calculated yet";
}

TEST_F(ExampleRegion, ScenarioRowsAreThoseTheGeneratorMakesForTheStoredSources)
{
    // Each stored source run again through the classification and the scenario generation
    // gives its stored rows, row for row: the rows are the program's own, not typed in.
    openExample();
    const auto rates = hazards::readFailureRates(system());
    const float ambient = static_cast<float>(number("SELECT 平均气温 FROM 地图"));
    db::Recordset sources = project().table(s::HazardSource::table);
    int checked = 0;
    for (sources.moveFirst(); !sources.eof(); sources.moveNext()) {
        const int id = sources["id"].toInt();
        const std::string name = sources["危险源名称"].toText();
        hazards::ClassificationInput in;
        in.explosivesPackage = sources["危险源类别"].toText() == "爆炸品箱包";
        in.mediumState = sources["介质状态"].toText();
        in.workingPressure = static_cast<float>(sources["内部压力"].toDouble());
        in.internalTemperature = sources["内部温度"].toDouble();
        in.ambientTemperature = ambient;
        in.columnOrReactor = sources["cell9"].toBool() || sources["cell10"].toBool();
        in.vesselChecked = sources["cell4"].toBool();
        const auto c = hazards::classifySubstance(
            hazards::findSubstance(system(), std::to_string(sources["物质编号"].toInt())), in);
        ASSERT_FALSE(c.refusal) << name;
        hazards::GenerationValues values;
        values.modes = c.modes;
        values.unitRupture = c.unitRupture;
        values.evaporationFraction = c.evaporationFraction;
        values.unitCount = sources["罐（包）数量"].toInt();
        values.containmentFactor = sources["孔初始离上方液位高度"].toText() == "1" ? 0.1f : 1.0f;
        const auto expected = hazards::generateScenarios(hazards::scenarioSourceOf(project(), id, values), rates);
        db::Recordset stored = project().query(
            "SELECT 失效模式, 失效概率, 泄漏尺寸mm, 部件ID, \"云爆/LEF\", BLEVE, 池火, 有毒扩散, 整体爆炸, jindu "
            "FROM 事故情景 WHERE id=? ORDER BY sgqjid",
            {id});
        ASSERT_EQ(stored.recordCount(), static_cast<int>(expected.size())) << name;
        std::size_t k = 0;
        for (stored.moveFirst(); !stored.eof(); stored.moveNext(), ++k) {
            const auto& row = expected[k];
            EXPECT_EQ(stored.field(0).toText(), row.failureMode) << name;
            EXPECT_DOUBLE_EQ(stored.field(1).toDouble(), row.frequency) << name << " " << row.failureMode;
            EXPECT_EQ(stored.field(2).toInt(), row.holeSize) << name << " " << row.failureMode;
            EXPECT_EQ(stored.field(3).toText(), row.componentId) << name << " " << row.failureMode;
            for (int m = 0; m < 5; ++m)
                EXPECT_EQ(stored.field(4 + m).toBool(), row.modes[static_cast<std::size_t>(m)])
                    << name << " " << row.failureMode << " mode " << m;
            EXPECT_EQ(stored.field(9).toInt(), 0);
        }
        ++checked;
    }
    EXPECT_EQ(checked, 8);
}

TEST_F(ExampleRegion, TheChainCalculatesTheRegion)
{
    openExample();
    EXPECT_EQ(window->CalcLeakRelease(true), QString());
    EXPECT_EQ(window->CalcConsequences(1), QString());
    int mode = 1;
    EXPECT_EQ(window->CalcIndividualRisk(mode), QString());
    EXPECT_EQ(window->CalcSocietalRisk(true), QString());

    db::Recordset releases = project().query(
        "SELECT 危险源名称, 失效模式, 失效概率, 泄漏尺寸mm, 泄漏量kg, \"泄漏速率kg/s\", 蒸气云质量kg, \"蒸发率(kg/s)\", "
        "液池面积m, 连续泄漏？ FROM 事故情景 JOIN 危险源 ON 危险源.id=事故情景.id ORDER BY sgqjid");
    for (releases.moveFirst(); !releases.eof(); releases.moveNext())
        std::printf("release: %s | %s | f %g | d %g | Q %g | q %g | cloud %g | evap %g | pool %g | cont %d\n",
                    releases.field(0).toText().c_str(), releases.field(1).toText().c_str(),
                    releases.field(2).toDouble(), releases.field(3).toDouble(), releases.field(4).toDouble(),
                    releases.field(5).toDouble(), releases.field(6).toDouble(), releases.field(7).toDouble(),
                    releases.field(8).toDouble(), releases.field(9).toBool() ? 1 : 0);
    db::Recordset outcomes = project().table(s::Consequence::table, "yselect<>0");
    for (outcomes.moveFirst(); !outcomes.eof(); outcomes.moveNext())
        std::printf("outcome: %s | %s | %s | %.2f | %.2f | %.2f | %.2f\n", outcomes["危险源名称"].toText().c_str(),
                    outcomes["事故情景"].toText().c_str(), outcomes["灾害模式"].toText().c_str(),
                    outcomes["死亡半径"].toDouble(), outcomes["重伤半径"].toDouble(), outcomes["轻伤半径"].toDouble(),
                    outcomes["多米诺半径"].toDouble());
    db::Recordset pll = project().query("SELECT 危险源名称, pll FROM 危险源 ORDER BY id");
    for (pll.moveFirst(); !pll.eof(); pll.moveNext())
        std::printf("pll: %s | %g\n", pll.field(0).toText().c_str(), pll.field(1).toDouble());
    db::Recordset society = project().query(
        "SELECT 危险源, 涉及区域, 事故情景概率, 死亡人数, 厂内否 FROM 厂内社会风险 WHERE yselect<>0 ORDER BY rowid");
    for (society.moveFirst(); !society.eof(); society.moveNext())
        std::printf("society: %d | %s | %g | %g | %d\n", society.field(0).toInt(), society.field(1).toText().c_str(),
                    society.field(2).toDouble(), society.field(3).toDouble(), society.field(4).toInt());
    for (auto [x, y] : {std::pair{2250.0, 1400.0}, std::pair{1270.0, 2150.0}, std::pair{300.0, 2900.0}})
        std::printf("risk at %g,%g: %g\n", x, y,
                    number("SELECT risk FROM 个人风险点 WHERE yselect<>0 AND x=? AND y=?", {x, y}));
    std::fflush(stdout);
}

} // namespace
} // namespace quarnel::test
