// The layer settings as the layer panel stores them, without a window: a value is written
// only when the row holds another one, and a failure writes nothing.
#include "app/layerstore.h"

#include "support/fixtureproject.h"

#include <gtest/gtest.h>

using namespace quarnel;

namespace {

db::Value stored(test::FixtureProject& project, int layer, const char* field)
{
    return project.db().scalar(std::string("SELECT ") + db::quoteIdentifier(field) + " FROM 图层 WHERE id=?",
                               {layer});
}

} // namespace

TEST(LayerStore, WritesOnlyAValueTheRowDoesNotHold)
{
    test::FixtureProject project; // the template's rows: shown 1, colours 49152, 49152, 255
    EXPECT_FALSE(storeLayerShown(project.db(), 0, 1)) << "already shown";
    EXPECT_FALSE(storeLayerColour(project.db(), 2, 255)) << "already red";

    EXPECT_TRUE(storeLayerShown(project.db(), 0, 0));
    EXPECT_EQ(stored(project, 0, "是否显示").toInt(), 0);
    EXPECT_TRUE(storeLayerShown(project.db(), 1, 2)) << "a grey box is a value of its own";
    EXPECT_EQ(stored(project, 1, "是否显示").toInt(), 2);
    EXPECT_TRUE(storeLayerColour(project.db(), 2, 0xFF8000));
    EXPECT_EQ(stored(project, 2, "颜色").toInt64(), 0xFF8000);
    EXPECT_EQ(stored(project, 0, "颜色").toInt64(), 49152) << "only the named row and field";
}

TEST(LayerStore, NullDiffersFromEveryValueAndAMissingRowTakesNothing)
{
    test::FixtureProject project;
    project.db().execute("UPDATE 图层 SET 是否显示=NULL, 颜色=NULL WHERE id=1");
    EXPECT_TRUE(storeLayerShown(project.db(), 1, 0));
    EXPECT_EQ(stored(project, 1, "是否显示").toInt(), 0);
    EXPECT_FALSE(stored(project, 1, "是否显示").isNull());
    EXPECT_TRUE(storeLayerColour(project.db(), 1, 0));
    EXPECT_FALSE(stored(project, 1, "颜色").isNull());

    EXPECT_FALSE(storeLayerShown(project.db(), 7, 1));
    EXPECT_EQ(project.db().scalar("SELECT count(*) FROM 图层").toInt(), 3) << "no row is added";
}

TEST(LayerStore, AFailedWriteThrowsAndLeavesTheRow)
{
    test::FixtureProject project;
    // the row is read, then its write is refused
    project.db().execute("CREATE TRIGGER refuse BEFORE UPDATE ON 图层 BEGIN SELECT RAISE(ABORT, 'refused'); END");
    EXPECT_ANY_THROW(storeLayerColour(project.db(), 0, 123));
    EXPECT_EQ(stored(project, 0, "颜色").toInt64(), 49152);
    project.db().execute("DROP TABLE 图层");
    EXPECT_ANY_THROW(storeLayerShown(project.db(), 0, 0));
}
