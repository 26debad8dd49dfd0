// The contour panel's gate and its writes of the settings row, without a window.
#include "risk/contourlevels.h"

#include "platform/db/recordset.h"
#include "support/fixtureproject.h"

#include <gtest/gtest.h>

namespace quarnel::risk {
namespace {

using test::FixtureProject;

// Reads one column of the settings table as text; the caller quotes column names that begin with a
// digit, as in "2线值".
std::string field(FixtureProject& project, const std::string& column)
{
    return project.db().scalar("SELECT " + column + " FROM 风险等值").toText();
}

TEST(ContourSettingsStore, PanelOpensOnlyWhenEveryScenarioHasItsIndividualRisk)
{
    FixtureProject project;
    // A fresh project has no scenario rows, so the gate's first refusal is the one asking for
    // hazard sources.
    EXPECT_EQ(contourPanelRefusal(project.db()), "没有危险源信息！请添加危险源。");
    project.insert("事故情景", {{"id", 1}, {"jindu", 3}});
    // A second row below stage 3 after a finished one: the gate must check every scenario, not
    // only the first.
    const std::int64_t second = project.insert("事故情景", {{"id", 1}, {"jindu", 2}});
    const std::string pending = "没有经过个人风险计算，不能输出个人风险等值线！";
    EXPECT_EQ(contourPanelRefusal(project.db()), pending) << "a later scenario below stage 3";
    project.db().execute("UPDATE 事故情景 SET jindu=NULL WHERE rowid=?", {second});
    EXPECT_EQ(contourPanelRefusal(project.db()), pending) << "Null is no stage";
    project.db().execute("UPDATE 事故情景 SET jindu=4 WHERE rowid=?", {second});
    // Stages 3 and 4 both pass, so the gate returns no refusal.
    EXPECT_EQ(contourPanelRefusal(project.db()), std::nullopt);
}

TEST(ContourSettingsStore, WritesOfTheSettingsRow)
{
    FixtureProject project;
    // jisuan=-1 is the value that contourDominoComputed reads as computed.
    project.db().execute("UPDATE 风险等值 SET \"2线值\"='1E-5', 追踪2='1E-5', jisuan=-1");
    EXPECT_TRUE(contourDominoComputed(project.db()));

    // Slot indexes are zero-based: 1 writes column "2线值", 4 writes "5线选" and 0 writes "1线色".
    writeContourLevel(project.db(), 1, "3E-7");
    EXPECT_EQ(field(project, "\"2线值\""), "3E-7");
    EXPECT_EQ(field(project, "jisuan"), "0") << "a new level makes the domino results stale";
    EXPECT_FALSE(contourDominoComputed(project.db()));
    EXPECT_EQ(field(project, "追踪2"), "1E-5") << "the traced column stays as it was";

    writeContourSelected(project.db(), 4, true);
    EXPECT_EQ(field(project, "\"5线选\""), "1");
    writeContourSelected(project.db(), 4, false);
    EXPECT_EQ(field(project, "\"5线选\""), "0");

    writeContourColour(project.db(), 0, 16711680);
    EXPECT_EQ(field(project, "\"1线色\""), "16711680");
    // Reading back uses the same zero-based slots as the writers.
    const ContourSettings settings = readContourSettings(project.db());
    EXPECT_EQ(settings.levelSlots[0].colour, 16711680);
    EXPECT_EQ(settings.levelSlots[1].valueText, "3E-7");
}

} // namespace
} // namespace quarnel::risk
