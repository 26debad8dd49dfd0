// What the F-N chart panel and the ranking workbook read before they show anything,
// without a window.
#include "risk/societalriskgates.h"

#include "support/fixtureproject.h"

#include <gtest/gtest.h>

namespace quarnel::risk {
namespace {

using test::FixtureProject;

// With no scenario rows, firstScenarioStage gives nullopt and the panel shows its empty-project
// refusal. Once rows exist, the first-row stage and the every-row check can disagree.
TEST(SocietalRiskGates, PanelNeedsEveryScenarioTheCommandsTheFirst)
{
    FixtureProject project;
    EXPECT_EQ(firstScenarioStage(project.db()), std::nullopt);
    EXPECT_EQ(societalRiskPanelRefusal(project.db()), "没有危险源！请到[信息管理]->[企业与危险源信息]中添加危险源。");

    // Both rows carry id 1, so the panel check is made per row, not per id. The first inserted
    // row's stage of 4 is the one firstScenarioStage reports.
    const std::int64_t first = project.insert("事故情景", {{"id", 1}, {"jindu", 4}});
    const std::int64_t second = project.insert("事故情景", {{"id", 1}, {"jindu", 3}});
    const std::string pending = "没有经过社会风险计算，不能输出社会风险曲线！";
    EXPECT_EQ(firstScenarioStage(project.db()), 4.0) << "the curve and the ranking look at the first row only";
    EXPECT_EQ(societalRiskPanelRefusal(project.db()), pending) << "the panel at every row";

    // Raising the second row to 4 clears the refusal. Nulling it again brings the pending message
    // back.
    project.db().execute("UPDATE 事故情景 SET jindu=4 WHERE rowid=?", {second});
    EXPECT_EQ(societalRiskPanelRefusal(project.db()), std::nullopt);
    project.db().execute("UPDATE 事故情景 SET jindu=NULL WHERE rowid=?", {second});
    EXPECT_EQ(societalRiskPanelRefusal(project.db()), pending) << "Null is no stage";
    // A Null stage on the first row gives -1.0, so nullopt is left to mean an empty table.
    project.db().execute("UPDATE 事故情景 SET jindu=NULL WHERE rowid=?", {first});
    EXPECT_EQ(firstScenarioStage(project.db()), -1.0) << "a Null first stage reads as −1";
}

TEST(SocietalRiskGates, ScopesAreTheEnterprisesInTableOrder)
{
    FixtureProject project;
    EXPECT_TRUE(fnScopeEnterpriseNames(project.db()).empty());
    project.addEnterprise("乙厂");
    // A Null name keeps its table position and is listed as an empty string between the two named
    // enterprises.
    project.insert("企业", {{"企业名称", nullptr}});
    project.addEnterprise("甲厂");
    EXPECT_EQ(fnScopeEnterpriseNames(project.db()), (std::vector<std::string>{"乙厂", "", "甲厂"}));
}

} // namespace
} // namespace quarnel::risk
