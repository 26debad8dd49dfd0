// The individual-risk read-out at the pointer, answered from the grid held in memory: the
// same answers as the stored grid's query, and a grid read again after it changed.
#include "risk/riskreadout.h"

#include "platform/core/numtext.h"
#include "platform/db/recordset.h"
#include "support/fixtureproject.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace quarnel::risk {
namespace {

//! The read-out as the stored grid's query gives it: the first node with yselect<>0 at or
//! north-east of the point, ordered by x then y, refused beyond one step.
std::string readoutByQuery(db::Database& db, float x, float y, int step)
{
    if (step <= 0)
        return noRiskText;
    db::Recordset node = db.query("SELECT x, y, risk FROM 个人风险点 WHERE yselect<>0 AND x>=? AND y>=? "
                                  "ORDER BY x, y LIMIT 1",
                                  {x, y});
    if (node.empty())
        return noRiskText;
    if (node.field(0).toDouble() - x > step || node.field(1).toDouble() - y > step)
        return noRiskText;
    return numtext::format(static_cast<float>(node.field(2).toDouble()), "0.00E+");
}

void addNode(db::Database& db, float x, float y, float risk, int selected)
{
    // stored as the risk step stores them: the double of each Single
    db.execute("INSERT INTO 个人风险点 (x, y, risk, yselect) VALUES (?, ?, ?, ?)",
               {static_cast<double>(x), static_cast<double>(y), static_cast<double>(risk), selected});
}

//! A 10 m grid from (-20, -10) to (60, 40), written in a scrambled table order, with gaps: the
//! column x = 0 only up to y = 10, the column x = 20 only from y = 20, no column x = 40, the
//! node (50, 30) missing; rows of an older run (yselect 0) lie in the gaps and between nodes.
void storeGappyGrid(db::Database& db)
{
    db.execute("DELETE FROM 个人风险点");
    std::vector<std::pair<float, float>> nodes;
    for (int i = 0; i <= 8; ++i)
        for (int j = 0; j <= 5; ++j) {
            const float x = -20.0f + 10.0f * static_cast<float>(i);
            const float y = -10.0f + 10.0f * static_cast<float>(j);
            if ((x == 0 && y > 10) || (x == 20 && y < 20) || x == 40 || (x == 50 && y == 30))
                continue;
            nodes.push_back({x, y});
        }
    // table order: every third node first, then the others backwards
    std::vector<std::size_t> order;
    for (std::size_t k = 0; k < nodes.size(); k += 3)
        order.push_back(k);
    for (std::size_t k = nodes.size(); k-- > 0;)
        if (k % 3 != 0)
            order.push_back(k);
    db::Database::Transaction tx(db);
    for (std::size_t k : order)
        addNode(db, nodes[k].first, nodes[k].second, 1.0e-7f * static_cast<float>(k + 1), -1);
    for (const auto& [x, y] : {std::pair{0.0f, 30.0f}, std::pair{20.0f, 0.0f}, std::pair{40.0f, 10.0f},
                               std::pair{50.0f, 30.0f}, std::pair{5.0f, 5.0f}, std::pair{33.3f, 21.7f}})
        addNode(db, x, y, 9.9e-3f, 0);
    tx.commit();
}

TEST(RiskReadout, AnswersAsTheStoredGridsQueryOnAGridWithGaps)
{
    test::FixtureProject project;
    db::Database& db = project.db();
    storeGappyGrid(db);
    const RiskReadoutGrid grid = RiskReadoutGrid::load(db);
    EXPECT_EQ(grid.nodeCount(), static_cast<std::size_t>(db.scalar("SELECT count(*) FROM 个人风险点 WHERE yselect<>0").toInt()));

    // every pointer position on a 2.5 m raster around the grid, and just beside each node
    std::vector<std::pair<float, float>> points;
    for (float x = -35; x <= 75; x += 2.5f)
        for (float y = -25; y <= 55; y += 2.5f)
            points.push_back({x, y});
    for (float x = -20; x <= 60; x += 10)
        for (float y = -10; y <= 40; y += 10)
            for (const float dx : {-1.0f, 0.0f, 1.0f})
                for (const float dy : {-1.0f, 0.0f, 1.0f})
                    points.push_back({std::nextafter(x, x + dx), std::nextafter(y, y + dy)});

    int answered = 0;
    int refused = 0;
    for (const int step : {0, 5, 10, 25}) {
        for (const auto& [x, y] : points) {
            const std::string expected = readoutByQuery(db, x, y, step);
            ASSERT_EQ(grid.readout(x, y, step), expected) << "pointer (" << x << ", " << y << "), step " << step;
            (expected == noRiskText ? refused : answered) += 1;
        }
    }
    // both kinds of answer occur, so the comparison says something
    EXPECT_GT(answered, 1000);
    EXPECT_GT(refused, 1000);

    // hand-worked: north of the top of the column x = 0 the node (10, 20) of the next column
    // answers; beside the missing column x = 40 nothing lies within one step
    EXPECT_EQ(grid.readout(0, 12, 10), readoutByQuery(db, 10, 20, 10));
    EXPECT_NE(grid.readout(0, 12, 10), std::string(noRiskText));
    EXPECT_EQ(grid.readout(35, 5, 10), std::string(noRiskText));
}

TEST(RiskReadout, HeldGridIsReadAgainWhenTheDatabaseChanges)
{
    test::FixtureProject project;
    db::Database& db = project.db();
    db.execute("DELETE FROM 个人风险点");
    addNode(db, 100, 100, 2.0e-5f, -1);
    RiskReadoutCache cache;
    EXPECT_EQ(cache.readout(db, 95, 95, 10), "2.00E-5");

    // a new calculation overwrites the rows
    db.execute("UPDATE 个人风险点 SET risk=?", {static_cast<double>(3.0e-6f)});
    EXPECT_EQ(cache.readout(db, 95, 95, 10), "3.00E-6") << "written by the same connection";

    // another connection commits a change
    {
        db::Database other = db::Database::open(project.databasePath(), test::databaseKey());
        other.execute("UPDATE 个人风险点 SET yselect=0");
    }
    EXPECT_EQ(cache.readout(db, 95, 95, 10), std::string(noRiskText)) << "committed by another connection";

    // a project whose grid table is gone: the read-out fails as the query did
    db.execute("DROP TABLE 个人风险点");
    EXPECT_THROW(cache.readout(db, 95, 95, 10), db::DbError);
}

} // namespace
} // namespace quarnel::risk
