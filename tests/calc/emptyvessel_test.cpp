// What an empty vessel releases: the example region with 总容积或总质量 0 on every source,
// through the release step. A liquid vessel's inventory is taken as at least its outlet pipe's
// maximum flow (管道最大流量, the number in kg), and a vessel's release is capped at its
// inventory; so an empty vessel under pressure releases the pipe's figure in each of its leak
// and rupture scenarios, its physical explosion 0 (the volume times the number of vessels),
// and a vessel without a pipe flow, or without pressure or liquid head to drive one, nothing.
#include "exampleregionfixture.h"

#include <string>
#include <vector>

namespace quarnel::test {
namespace {

class EmptyVessel : public ExampleRegionFixture {
protected:
    void SetUp() override
    {
        ExampleRegionFixture::SetUp();
        openExample();
        project().execute("UPDATE 危险源 SET 总容积或总质量=0");
        project().execute("UPDATE 事故情景 SET jindu=0");
        ASSERT_EQ(window->CalcLeakRelease(true), QString());
    }
    struct Row {
        std::string mode;
        double released = 0;
        double rate = 0;
        double cloud = 0;
    };
    //! The release rows of a source of the example, by its name, in table order.
    std::vector<Row> rowsOf(const char* source)
    {
        std::vector<Row> rows;
        db::Recordset rs = project().query(
            "SELECT s.失效模式, s.泄漏量kg, s.\"泄漏速率kg/s\", s.蒸气云质量kg FROM 事故情景 s JOIN 危险源 h ON h.id=s.id "
            "WHERE h.危险源名称=? ORDER BY s.rowid",
            {std::string(source)});
        for (rs.moveFirst(); !rs.eof(); rs.moveNext())
            rows.push_back({rs.field(0).toText(), rs.field(1).toDouble(), rs.field(2).toDouble(), rs.field(3).toDouble()});
        return rows;
    }
};

TEST_F(EmptyVessel, ALiquidVesselUnderPressureReleasesItsPipesFlowInEachLeak)
{
    struct Case {
        const char* source;
        int leaks; //!< the scenarios the generation writes besides the physical explosion
    };
    for (const Case& c : {Case{"液化石油气球罐", 7}, Case{"液氨储罐", 7}}) {
        SCOPED_TRACE(c.source);
        const double pipeFlow = number("SELECT 管道最大流量 FROM 危险源 WHERE 危险源名称=?", {std::string(c.source)});
        ASSERT_GT(pipeFlow, 0);
        int leaks = 0;
        for (const Row& row : rowsOf(c.source)) {
            SCOPED_TRACE(row.mode);
            if (row.mode == "容器物理爆炸") {
                EXPECT_EQ(row.released, 0) << "the volume of no vessel";
                continue;
            }
            ++leaks;
            // stored with two decimals, the inventory as it is
            EXPECT_EQ(row.released, pipeFlow) << "the inventory the pipe's flow gives";
            EXPECT_LE(row.rate, row.released);
            EXPECT_LE(row.cloud, row.released);
        }
        EXPECT_EQ(leaks, c.leaks);
    }
    EXPECT_EQ(number("SELECT 管道最大流量 FROM 危险源 WHERE 危险源名称='液化石油气球罐'"), 30) << "the example's";
    EXPECT_EQ(number("SELECT 管道最大流量 FROM 危险源 WHERE 危险源名称='液氨储罐'"), 10) << "the example's";
}

TEST_F(EmptyVessel, WithoutAPipeFlowOrAnythingToDriveItNothingIsReleased)
{
    // the chlorine store has no outlet pipe; the petrol tanks have one, but hold their liquid at
    // atmospheric pressure, and an empty tank has no liquid head
    EXPECT_TRUE(project().scalar("SELECT 管道最大流量 FROM 危险源 WHERE 危险源名称='液氯钢瓶库'").isNull());
    EXPECT_GT(number("SELECT 管道最大流量 FROM 危险源 WHERE 危险源名称='汽油储罐区'"), 0);
    for (const char* source : {"液氯钢瓶库", "汽油储罐区"}) {
        SCOPED_TRACE(source);
        const std::vector<Row> rows = rowsOf(source);
        ASSERT_FALSE(rows.empty());
        for (const Row& row : rows) {
            SCOPED_TRACE(row.mode);
            EXPECT_EQ(row.released, 0);
            EXPECT_EQ(row.rate, 0);
            EXPECT_EQ(row.cloud, 0);
        }
    }
}

} // namespace
} // namespace quarnel::test
