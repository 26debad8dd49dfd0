// The substance catalogue's search column without a window: the column list starts after
// 序号, so each item searches the catalogue column one place further on.
#include "basedata/substancecatalogue.h"

#include "support/fixtureproject.h"

#include <gtest/gtest.h>

#include <stdexcept>

TEST(SubstanceCatalogue, EachSearchItemNamesTheColumnAfterIt)
{
    quarnel::test::FixtureSystem system;
    struct Case {
        int item;
        const char* column;
    } cases[] = {
        {0, "C_name"}, {1, "E_name"}, {2, "分子式"}, {3, "Mw"}, {4, "CAS"}, {5, "RTECS"}, {6, "UN"}, {7, "W_no"},
        {-1, "序号"}, // no item chosen
    };
    for (const Case& c : cases)
        EXPECT_EQ(basedata::searchColumnOfItem(system.db(), c.item), c.column) << "item " << c.item;
    const int columns = static_cast<int>(system.db().fieldNames("危险化学品").size());
    EXPECT_THROW(basedata::searchColumnOfItem(system.db(), columns - 1), std::out_of_range) << "beyond the last";
}
