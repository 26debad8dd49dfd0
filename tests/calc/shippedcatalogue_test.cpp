// Every substance of the catalogue as built, as a liquid and as a gas, through the consequence
// step with every outcome switched on, whatever its classification allows, for a continuous and
// an instantaneous release as the release step leaves them: each model the step drives
// computes it, none reports a call it cannot compute, so real work is never refused.
#include "consequencefixture.h"

#include "support/textdifference.h"

#include <gtest/gtest.h>

#include <string>

namespace quarnel::test {
namespace {

class ShippedCatalogue : public ConsequenceFixture {
protected:
    ShippedCatalogue() : ConsequenceFixture(FixtureSystem::Catalogue::AsBuilt) {}
};

TEST_F(ShippedCatalogue, EverySubstanceAsLiquidAndGasComputesEveryOutcome)
{
    db::Recordset numbers = system.db().query("SELECT 序号 FROM 危险化学品 ORDER BY rowid");
    int sources = 0;
    for (numbers.moveFirst(); !numbers.eof(); numbers.moveNext()) {
        for (const char* phase : {"0液态", "1气态"}) {
            HazardSourceFields f;
            f.name = "源" + std::to_string(++sources);
            f.category = "卧罐";
            f.phase = phase;
            f.substanceNumber = static_cast<int>(numbers.field(0).toInt64());
            f.pressure = 1.6; // a physical explosion too
            f.inventory = 50;
            f.x1 = 100.0 * (sources % 20);
            f.y1 = 100.0 * (sources / 20);
            const int id = addSource(f);
            for (const bool continuous : {true, false}) {
                ScenarioFields sc;
                sc.failureMode = continuous ? "容器中孔泄漏" : "容器整体破裂";
                sc.wholeExplosion = sc.poolFire = sc.bleve = sc.vapourCloud = sc.toxic = true;
                sc.continuous = continuous;
                sc.releasedMass = continuous ? 3000 : 25000;
                sc.cloudMass = continuous ? 600 : 5000;
                sc.vapourRate = continuous ? 1 : 8;
                sc.poolArea = continuous ? 150 : 900;
                addScenario(id, sc);
            }
        }
    }
    ASSERT_GT(sources, 100) << "the catalogue as built";

    {
        // one transaction around the run: its commits per source nest in it
        db::Database::Transaction once(project.db());
        EXPECT_SAME_TEXT(run().status, "") << "no model refuses a substance of the catalogue";
        once.commit();
    }
    EXPECT_EQ(project.db().scalar("SELECT count(*) FROM 事故情景 WHERE jindu<>2").toInt(), 0);
    for (const char* mode : {"中毒", "闪火"})
        EXPECT_GT(project.db().scalar("SELECT count(*) FROM 扩散结果 WHERE yselect<>0 AND 灾害模式=?", {mode}).toInt(), 0)
            << mode;
    for (const char* mode : {"池火", "BLEVE", "云爆", "物理爆炸"})
        EXPECT_GT(project.db().scalar("SELECT count(*) FROM 事故后果 WHERE yselect<>0 AND 灾害模式=?", {mode}).toInt(), 0)
            << mode;
}

} // namespace
} // namespace quarnel::test
