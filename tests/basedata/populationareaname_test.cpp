/*
 * Checks the rules for population-area names using only literal inputs. It covers how a typed name
 * is stored for an enterprise or a public owner, how its length is counted, and how owner and
 * prefix are read back. It also checks which types count as plant types and how enterprise hazard
 * ticks become a code and list texts.
 */
#include "basedata/populationareaname.h"
#include "platform/core/utf8text.h"

#include <gtest/gtest.h>

using namespace basedata;
using quarnel::characterCount;

TEST(PopulationAreaName, FormOfStoredName)
{
    struct Case {
        const char* name;
        const char* typed;
        bool enterprise;
        const char* owner;
        const char* expected;
    };
    // An enterprise owner puts "owner:" in front unless the typed text already holds a ':'. A
    // public owner drops just the first ':', so "化工厂:罐区:北" becomes "化工厂罐区:北".
    const Case cases[] = {
        {"enterprise owner puts its name in front", "办公楼", true, "化工厂", "化工厂:办公楼"},
        {"a name with ':' is kept whatever its prefix", "别的厂:罐区", true, "化工厂", "别的厂:罐区"},
        {"public owner removes the first ':' only", "化工厂:罐区:北", false, "公共区域", "化工厂罐区:北"},
        {"public plain name stays", "居民区", false, "公共区域", "居民区"},
        {"typed blanks stay behind the prefix", " 宿舍", true, "化工厂", "化工厂: 宿舍"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(toPopulationAreaName(c.typed, c.enterprise, c.owner), c.expected) << c.name;
    }
}

TEST(PopulationAreaName, LengthCountsCharactersNotBytes)
{
    // Each "区" is three bytes in UTF-8, so fifty of them are 150 bytes but still 50 characters,
    // the most a name may hold.
    std::string fifty;
    for (int i = 0; i < 50; ++i) {
        fifty += "区";
    }
    EXPECT_EQ(characterCount(fifty), 50u);
    EXPECT_TRUE(fitsPopulationAreaName(fifty));
    EXPECT_FALSE(fitsPopulationAreaName(fifty + "a"));
    // The prefix and the ':' count.
    EXPECT_FALSE(fitsPopulationAreaName(toPopulationAreaName(fifty.substr(0, 3 * 45), true, "12345")));
    // Here 3 * 45 bytes are 45 characters. With "1234" and the ':' the stored name has 50
    // characters and fits; with "12345" it has 51 and does not.
    EXPECT_TRUE(fitsPopulationAreaName(toPopulationAreaName(fifty.substr(0, 3 * 45), true, "1234")));
}

TEST(PopulationAreaName, OwnerOfAName)
{
    EXPECT_EQ(onSiteOwner("化工厂:罐区").value_or("-"), "化工厂");
    EXPECT_FALSE(onSiteOwner(":罐区").has_value()) << "a leading ':' counts as public";
    EXPECT_FALSE(onSiteOwner("居民区").has_value());
    EXPECT_EQ(onSitePrefix("  化工厂 "), "化工厂:");
}

TEST(PopulationAreaName, PlantTypesAndProposedNames)
{
    EXPECT_TRUE(isPlantType("厂区办公楼"));
    EXPECT_FALSE(isPlantType("居民区厂区"));
    EXPECT_FALSE(isPlantType("厂"));
    // An enterprise owner proposes "owner:type" and ignores the old name. A public owner keeps a
    // non-empty old name and otherwise proposes the type.
    EXPECT_EQ(proposedAreaName(true, "化工厂", "厂区道路", "旧名"), "化工厂:厂区道路");
    EXPECT_EQ(proposedAreaName(false, "公共区域", "学校", ""), "学校");
    EXPECT_EQ(proposedAreaName(false, "公共区域", "学校", "一中"), "一中");
}

TEST(EnterpriseHazardTypes, CodeAndTicks)
{
    EnterpriseHazardTicks ticks{};
    // No tick gives the empty code. Ticks set as 2 then 0 come out as "02", in index order.
    EXPECT_EQ(enterpriseHazardTypesCode(ticks), "");
    ticks[2] = true;
    ticks[0] = true;
    EXPECT_EQ(enterpriseHazardTypesCode(ticks), "02");
    const auto back = enterpriseHazardTicks("0x25");
    EXPECT_TRUE(back[0]);
    EXPECT_TRUE(back[2]);
    EXPECT_TRUE(back[5]);
    EXPECT_FALSE(back[1]);
    EXPECT_EQ(enterpriseListText("化工厂", "02"), "化工厂 ★");
    EXPECT_EQ(enterpriseListText("化工厂", ""), "化工厂");
    EXPECT_EQ(wholeRegionItemText(0), "还未添加任何企业");
    EXPECT_EQ(wholeRegionItemText(3), "全部企业(共3家，★为重大危险源企业)");
}
