// How messages name a hazard source: by its name, or by its label when it has none.
#include "hazards/sourcelabel.h"

#include <gtest/gtest.h>

namespace hazards {
namespace {

TEST(SourceLabel, ASourceWithoutANameIsNamedByItsId)
{
    EXPECT_EQ(sourceLabel(3, " 甲罐 "), "甲罐");
    EXPECT_EQ(sourceLabel(3, ""), "(无名称)危险源3");
    EXPECT_EQ(sourceLabel(3, "  "), "(无名称)危险源3");
}

// The subject of a message that says 危险源 and the name: a source without a name is named by
// its label alone, which says 危险源 itself, and not in the quotes a name stands in.
TEST(SourceSubject, ANameFollowsTheWordAndALabelStandsAlone)
{
    struct Case { const char* name; const char* open; const char* close; const char* expected; };
    const Case cases[] = {
        {"天然气管道", "", "", "危险源天然气管道"},
        {"乙罐", "“", "”", "危险源“乙罐”"},
        {"", "", "", "(无名称)危险源7"},
        {" ", "“", "”", "(无名称)危险源7"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(sourceSubject(7, c.name, c.open, c.close), c.expected) << "name '" << c.name << "'";
}

} // namespace
} // namespace hazards
