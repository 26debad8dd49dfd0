// The scenario editor's save without a window: what it writes (the boxes, the modes, the
// row's stage and the domino flag), the frequency of a changed hole size, and the
// refusals and failures that write nothing.
#include "hazards/scenarioedit.h"

#include "platform/db/recordset.h"
#include "support/fixtureproject.h"

#include <gtest/gtest.h>

#include <string>

using hazards::ScenarioEditForm;
using hazards::ScenarioEditOutcome;
using quarnel::db::Value;

namespace {

// `project` and `system` are declared before `source`, so both exist when the member initializer
// calls `addSource`. That call runs before `SetUp`.
struct ScenarioSave : ::testing::Test {
    quarnel::test::FixtureProject project;
    quarnel::test::FixtureSystem system;
    int source = addSource();

    int addSource()
    {
        quarnel::test::HazardSourceFields fields;
        fields.enterpriseId = project.addEnterprise("甲厂");
        return project.addHazardSource(fields);
    }

    void SetUp() override
    {
        // the rates of a pipe of 50 to 150 mm: small hole 1e-5, rupture 4e-7 per year
        system.addFailureRate("02", 1.0E-05, 2.0E-05, 3.0E-06, 4.0E-07);
        // Sets every domino flag to -1, so a save that resets it to 0 is visible through
        // `dominoFlag`.
        project.db().execute("UPDATE 风险等值 SET jisuan=-1");
    }

    //! A pipe scenario as the generation stores it, at `stage`.
    int scenario(const char* name, const char* componentId, int stage)
    {
        // Every scenario starts with a 25 mm hole at 1e-5, an amount of 500, allowed modes "23"
        // and one mode column at -1. Mode columns store -1 for ticked and 0 for unticked.
        return static_cast<int>(project.insert("事故情景", {{"id", source},
                                                             {"失效模式", name},
                                                             {"部件ID", componentId},
                                                             {"泄漏尺寸mm", 25.0},
                                                             {"失效概率", 1.0E-05},
                                                             {"泄漏量kg", 500.0},
                                                             {"可选灾害模式", "23"},
                                                             {"池火", -1},
                                                             {"jindu", stage}}));
    }

    //! The panel as loading the scenario fills it, for a source of one pipe of 80 mm.
    ScenarioEditForm loaded(int id)
    {
        // Null texts become empty strings. Unit count "1" and diameter "80" are filled in by hand,
        // since no source component is loaded here.
        const auto record = hazards::loadScenario(project.db(), id);
        EXPECT_TRUE(record.has_value());
        ScenarioEditForm form;
        for (std::size_t i = 0; i < form.texts.size(); ++i)
            form.texts[i] = record->texts[i].value_or("");
        form.modes = record->modes;
        form.amountLabel = hazards::scenarioAmountLabel(*record);
        form.unitCountText = "1";
        form.pipeDiameterText = "80";
        return form;
    }

    ScenarioEditOutcome save(int id, ScenarioEditForm& form)
    {
        return hazards::saveScenarioForm(project.db(), system.db(), id, form);
    }
    Value stored(int id, const std::string& column)
    {
        // The column name is quoted because some names contain "/", such as "云爆/LEF".
        return project.db().scalar("SELECT \"" + column + "\" FROM 事故情景 WHERE sgqjid=?", {id});
    }
    int dominoFlag() { return project.db().scalar("SELECT jisuan FROM 风险等值").toInt(); }
    //! The row as one text, to see that nothing was written.
    std::string row(int id)
    {
        // Every field, with Null marked, is written into one string. Comparing the strings from
        // before and after a save shows any write.
        const auto rs = project.db().query("SELECT * FROM 事故情景 WHERE sgqjid=?", {id});
        std::string text;
        for (int i = 0; i < rs.fieldCount(); ++i)
            text += (rs.field(i).isNull() ? "Null" : rs.field(i).toText()) + ";";
        return text;
    }
};

//! Slots of the form's texts (the order of scenarioTextBoxes).
constexpr std::size_t frequencySlot = 0;
constexpr std::size_t releaseRateSlot = 1;
constexpr std::size_t holeSlot = 4;
constexpr std::size_t amountSlot = 6;

} // namespace

TEST_F(ScenarioSave, WritesTheBoxesAndModesWithTheStageAndResetsTheDominoFlag)
{
    const int id = scenario("管道中孔泄漏", "0", 3);
    ScenarioEditForm form = loaded(id);
    form.texts[amountSlot] = "1234";
    form.modes = {true, false, false, false, false};
    const ScenarioEditOutcome out = save(id, form);
    EXPECT_TRUE(out.saved);
    EXPECT_TRUE(out.messages.empty());
    EXPECT_FALSE(out.failure);
    EXPECT_EQ(stored(id, "泄漏量kg").toDouble(), 1234);
    // Mode 0 ticked writes -1 to "云爆/LEF". The mode column set to -1 at insert is written back as
    // 0, so a save rewrites every mode column.
    EXPECT_EQ(stored(id, "云爆/LEF").toInt(), -1);
    EXPECT_EQ(stored(id, "池火").toInt(), 0);
    // The frequency is recomputed only when the hole size changes. Here it stays at 25, so 1e-5 is
    // kept.
    EXPECT_EQ(stored(id, "失效概率").toDouble(), 1.0E-05) << "the hole size is unchanged: the frequency stays";
    EXPECT_EQ(stored(id, "jindu").toInt(), 1) << "the values typed are kept from the release step";
    // A successful save resets the domino flag from -1 to 0.
    EXPECT_EQ(dominoFlag(), 0);

    // no mode ticked: a reminder, and the save goes on
    form.modes = {};
    const ScenarioEditOutcome reminded = save(id, form);
    EXPECT_TRUE(reminded.saved);
    EXPECT_EQ(reminded.messages, std::vector<std::string>{hazards::noModeReminder});
    EXPECT_EQ(stored(id, "云爆/LEF").toInt(), 0);
}

TEST_F(ScenarioSave, APendingReleaseStaysPendingUnlessAReleaseValueIsTyped)
{
    const int id = scenario("管道中孔泄漏", "0", 0);
    ScenarioEditForm modesOnly = loaded(id);
    modesOnly.modes[3] = true;
    // The typed frequency and the ticked mode 3 alone do not move a stage-0 scenario forward. Only
    // a release value, such as the release rate below, sets the stage to 1.
    modesOnly.texts[frequencySlot] = "2E-05";
    ASSERT_TRUE(save(id, modesOnly).saved);
    EXPECT_EQ(stored(id, "jindu").toInt(), 0);
    EXPECT_EQ(stored(id, "有毒扩散").toInt(), -1);

    ScenarioEditForm typed = loaded(id);
    typed.texts[releaseRateSlot] = "3.5";
    ASSERT_TRUE(save(id, typed).saved);
    EXPECT_EQ(stored(id, "jindu").toInt(), 1);
    EXPECT_EQ(stored(id, "泄漏速率kg/s").toDouble(), 3.5);
}

TEST_F(ScenarioSave, AChangedHoleSizeGetsItsFrequencyAndGoesBackToTheRelease)
{
    struct Case {
        const char* from;
        const char* hole;
        int containment;
        const char* unitCount;
        const char* frequency;
        const char* holeAfter;
    } cases[] = {
        {"worked example: pipe D 80, size 40", "40", 0, "1", "6.73E-07", "40"},
        {"hand-worked: two units behind a double wall", "40", 1, "2", "1.35E-07", "40"},
        {"capped at the pipe's diameter", "150", 0, "1", "4E-07", "80"},
    };
    for (const Case& c : cases) {
        const int id = scenario("管道中孔泄漏", "0", 3);
        ScenarioEditForm form = loaded(id);
        form.texts[holeSlot] = c.hole;
        form.containmentIndex = c.containment;
        form.unitCountText = c.unitCount;
        const ScenarioEditOutcome out = save(id, form);
        ASSERT_TRUE(out.saved) << c.from;
        // `form` is passed by reference, and the save writes the new frequency and any capped hole
        // size back into its texts.
        EXPECT_EQ(form.texts[frequencySlot], c.frequency) << c.from << ": the box shows the new frequency";
        EXPECT_EQ(form.texts[holeSlot], c.holeAfter) << c.from;
        EXPECT_FLOAT_EQ(static_cast<float>(stored(id, "失效概率").toDouble()), std::stof(c.frequency)) << c.from;
        EXPECT_EQ(stored(id, "泄漏尺寸mm").toDouble(), std::stod(c.holeAfter)) << c.from;
        // A changed hole size sends the scenario back to stage 0 from stage 3, even though values
        // were typed.
        EXPECT_EQ(stored(id, "jindu").toInt(), 0) << c.from;
    }
}

TEST_F(ScenarioSave, RefusalsAndFailuresWriteNothing)
{
    const int pipe = scenario("管道中孔泄漏", "0", 3);
    const int exposure = scenario("物质整体暴露", "9", 3);
    // The fixture's catalogue holds only row "02", so the valve's hole cannot be re-rated.
    const int unrated = scenario("阀门中孔泄漏", "1", 3); // no rates for valves in this catalogue
    struct Case {
        const char* from;
        int id;
        std::size_t slot;
        const char* text;
        const char* message;
    } cases[] = {
        {"an amount that is no number", pipe, amountSlot, "abc", "泄漏总量是数值，您输入的不符合要求！请修改它。"},
        {"a hole size that is no number", pipe, holeSlot, "2o", "泄漏孔径是数值，您输入的不符合要求！请修改它。"},
        {"a negative amount", pipe, amountSlot, "-3", "泄漏总量(kg) 超出允许范围（不小于0）！"},
        // a number no single holds is a number out of range, not a text
        {"an amount of 1e39", pipe, amountSlot, "1e39", "泄漏总量(kg) 超出允许范围（不小于0）！"},
        {"a hole size of 1e39", pipe, holeSlot, "1e39", "泄漏孔尺寸mm 超出允许范围（0～10000）！"},
        {"the amount by its label", exposure, amountSlot, "-3", "暴露总量(kg) 超出允许范围（不小于0）！"},
        {"a frequency of once a year", pipe, frequencySlot, "1", "泄漏概率 超出允许范围（不小于0且小于1）！"},
        {"a changed hole without rates", unrated, holeSlot, "40", hazards::incompleteRatesMessage},
        {"a hole below 1 mm", pipe, holeSlot, "0.5", "泄漏孔尺寸必须不小于1mm，才能计算失效概率！"},
    };
    for (const Case& c : cases) {
        const std::string before = row(c.id);
        ScenarioEditForm form = loaded(c.id);
        form.texts[c.slot] = c.text;
        const ScenarioEditOutcome out = save(c.id, form);
        EXPECT_FALSE(out.saved) << c.from;
        EXPECT_FALSE(out.failure) << c.from;
        EXPECT_EQ(out.messages, std::vector<std::string>{c.message}) << c.from;
        EXPECT_EQ(row(c.id), before) << c.from;
    }
    // A refused save leaves the domino flag at -1 as well as leaving the row unchanged.
    EXPECT_EQ(dominoFlag(), -1);

    // the database refuses the write: the failure with its reason, nothing written
    const std::string before = row(pipe);
    // The trigger fails any update of the domino flag table. The test expects the whole save to
    // fail with the database's reason.
    project.db().execute("CREATE TRIGGER refuse BEFORE UPDATE ON 风险等值 BEGIN SELECT RAISE(ABORT, 'refused'); END");
    ScenarioEditForm form = loaded(pipe);
    form.texts[amountSlot] = "99";
    const ScenarioEditOutcome refused = save(pipe, form);
    EXPECT_FALSE(refused.saved);
    ASSERT_TRUE(refused.failure);
    EXPECT_NE(refused.failure->find("refused"), std::string::npos) << *refused.failure;
    EXPECT_EQ(row(pipe), before) << "the row's write is undone with the flag's";

    // a scenario deleted since it was loaded
    project.db().execute("DELETE FROM 事故情景 WHERE sgqjid=?", {pipe});
    const ScenarioEditOutcome gone = save(pipe, form);
    EXPECT_FALSE(gone.saved);
    ASSERT_TRUE(gone.failure);
    EXPECT_NE(gone.failure->find("没有找到该事故情景的记录"), std::string::npos) << *gone.failure;
    EXPECT_EQ(project.db().scalar("SELECT count(*) FROM 事故情景 WHERE sgqjid=?", {pipe}).toInt(), 0);
}

TEST(ScenarioAmountLabel, ByTheKindOfRow)
{
    struct Case {
        const char* componentId;
        const char* failureMode;
        const char* label;
    } cases[] = {
        {"9", "物质整体暴露", "暴露总量(kg)："},
        {"9", "容器物理爆炸", "暴露总量(kg)："}, // an exposure row whatever its name
        {"4", "容器物理爆炸", "总容积(m3)："},
        {"4", "容器整体破裂", "泄漏总量(kg)："},
        {"", "管道中孔泄漏", "泄漏总量(kg)："},
    };
    for (const Case& c : cases) {
        hazards::ScenarioRecord record;
        record.componentId = c.componentId;
        record.failureMode = c.failureMode;
        EXPECT_EQ(hazards::scenarioAmountLabel(record), c.label) << c.componentId << " " << c.failureMode;
    }
}
