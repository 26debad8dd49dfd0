// What an empty vessel releases: the example region with 总容积或总质量 0 on every source,
// through the release step. A liquid vessel's inventory is taken as at least its outlet pipe's
// maximum flow (管道最大流量, the number in kg), and a vessel's release is capped at its
// inventory; so an empty vessel under pressure releases the pipe's figure in each of its leak
// and rupture scenarios, its physical explosion 0 (the volume times the number of vessels),
// and a vessel without a pipe flow, or without pressure or liquid head to drive one, nothing.
#include "exampleregionfixture.h"

#include <QFile>
#include <QRegularExpression>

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

// The help in the program folder tells what an empty vessel releases with the example's own
// figures: the pipe's flow of the LPG sphere, how many leak scenarios it has and what each
// releases, what the ammonia tank releases, and the sources that release nothing. Each figure
// is the one the release step computes here.
TEST_F(EmptyVessel, TheHelpsFiguresAreThoseTheReleaseStepComputes)
{
    QFile file(QString::fromStdString((program.path() / "help" / "index.html").string()));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString html = QString::fromUtf8(file.readAll());
    const qsizetype start = html.indexOf(QStringLiteral("总容积或总质量为 0（空容器）时"));
    ASSERT_GE(start, 0) << "the help's paragraph on an empty vessel";
    const QString paragraph = html.mid(start, html.indexOf(QStringLiteral("</p>"), start) - start);
    static const QRegularExpression figures(QStringLiteral(
        "液化石油气球罐的管道最大流量为 ([0-9.]+) kg/s，其 ([0-9]+) 个泄漏情景各泄漏 ([0-9.]+) kg；液氨储罐为 ([0-9.]+) kg"));
    const QRegularExpressionMatch told = figures.match(paragraph);
    ASSERT_TRUE(told.hasMatch()) << paragraph.toStdString();

    EXPECT_EQ(told.captured(1).toDouble(), number("SELECT 管道最大流量 FROM 危险源 WHERE 危险源名称='液化石油气球罐'"))
        << "the sphere's pipe flow";
    struct Told {
        const char* source;
        int leaks;       //!< as the help says, -1 where it gives no number
        double released; //!< in each leak
    };
    const Told sources[] = {
        {"液化石油气球罐", told.captured(2).toInt(), told.captured(3).toDouble()},
        {"液氨储罐", -1, told.captured(4).toDouble()},
    };
    for (const Told& t : sources) {
        SCOPED_TRACE(t.source);
        int leaks = 0;
        for (const Row& row : rowsOf(t.source)) {
            if (row.mode == "容器物理爆炸")
                continue;
            ++leaks;
            EXPECT_EQ(row.released, t.released) << row.mode;
        }
        if (t.leaks >= 0) {
            EXPECT_EQ(leaks, t.leaks);
        }
        EXPECT_GT(leaks, 0);
    }
    // the sources the paragraph names as releasing nothing
    for (const char* source : {"汽油储罐区", "液氯钢瓶库"}) {
        SCOPED_TRACE(source);
        EXPECT_TRUE(paragraph.contains(QString::fromUtf8(source)));
        EXPECT_EQ(number("SELECT total(s.泄漏量kg) FROM 事故情景 s JOIN 危险源 h ON h.id=s.id WHERE h.危险源名称=?",
                         {std::string(source)}),
                  0);
    }
}

} // namespace
} // namespace quarnel::test
