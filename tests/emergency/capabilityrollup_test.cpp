// The roll-up of emergency-capability scores and the grade colours of the result
// workbook: plain code over the indicator tree.
#include "emergency/capabilityrollup.h"
#include "emergency/indicatortree.h"
#include "platform/core/numtext.h"
#include "support/fixtureproject.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace emergency = quarnel::emergency;
using quarnel::emergency::IndicatorRow;

namespace {

// The grade colours as the integers scoreGradeColour returns. Every grade check in this file
// compares that result with one of these five values.
constexpr std::uint32_t kRed = 255;
constexpr std::uint32_t kOrange = 101631;
constexpr std::uint32_t kYellow = 65535;
constexpr std::uint32_t kBlue = 16711680;
constexpr std::uint32_t kGreen = 65280;

//! A small tree in stored order: root, two capabilities, their groups, then the leaves.
std::vector<IndicatorRow> workedTree()
{
    // Each row is code, parent code, text, score and weight. Only the leaves carry scores and only
    // the upper rows carry weights. The weights under each parent add to 1 (0.5 + 0.5 under the
    // root, 0.4 + 0.3 + 0.2 + 0.1 under each capability). C141 is left at 0, so group C14 shows
    // how an unscored leaf is treated.
    return {
        {"00", "", "区域", 0, 1.0},
        {"B1", "00", "甲", 0, 0.5},
        {"B2", "00", "乙", 0, 0.5},
        {"C11", "B1", "a", 0, 0.4},
        {"C12", "B1", "b", 0, 0.3},
        {"C13", "B1", "c", 0, 0.2},
        {"C14", "B1", "d", 0, 0.1},
        {"C21", "B2", "e", 0, 0.4},
        {"C22", "B2", "f", 0, 0.3},
        {"C23", "B2", "g", 0, 0.2},
        {"C24", "B2", "h", 0, 0.1},
        {"C111", "C11", "", 5, 0}, {"C112", "C11", "", 4, 0}, {"C113", "C11", "", 3, 0},
        {"C121", "C12", "", 1, 0}, {"C122", "C12", "", 2, 0},
        {"C131", "C13", "", 2, 0}, {"C132", "C13", "", 3, 0}, {"C133", "C13", "", 3, 0},
        {"C141", "C14", "", 0, 0}, {"C142", "C14", "", 2, 0},
        {"C211", "C21", "", 4, 0},
        {"C221", "C22", "", 3, 0},
        {"C231", "C23", "", 3, 0},
        {"C241", "C24", "", 2, 0},
    };
}

// Finds a row by code with a linear scan. On a miss it records a non-fatal failure and returns -1,
// so the caller's own expectation also fails while the test carries on.
float scoreOf(const std::vector<IndicatorRow>& tree, const std::string& code)
{
    for (const IndicatorRow& row : tree) {
        if (row.code == code) {
            return row.score;
        }
    }
    ADD_FAILURE() << "no row " << code;
    return -1;
}

}  // namespace

// Each grade runs up to and including its bound: 1.5, 2.5, 3.5 and 4.5 all take the lower colour,
// everything from 0 to 1.5 is red, and 1.51 is already orange.
TEST(ScoreGrade, BoundsBelongToTheLowerGrade)
{
    struct Case {
        const char* name;
        double score;
        std::uint32_t colour;
    };
    const Case cases[] = {
        {"nothing scored", 0, kRed},
        {"below the first bound", 1.49, kRed},
        {"at the first bound", 1.5, kRed},
        {"above the first bound", 1.51, kOrange},
        {"below the second bound", 2.49, kOrange},
        {"at the second bound", 2.5, kOrange},
        {"above the second bound", 2.51, kYellow},
        {"worked example 2.666667", 2.666667, kYellow},
        {"below the third bound", 3.49, kYellow},
        {"at the third bound", 3.5, kYellow},
        {"above the third bound", 3.51, kBlue},
        {"worked example 4", 4, kBlue},
        {"below the fourth bound", 4.49, kBlue},
        {"at the fourth bound", 4.5, kBlue},
        {"above the fourth bound", 4.51, kGreen},
        {"worked example 4.6", 4.6, kGreen},
        {"full marks", 5, kGreen},
    };
    // Each case is checked twice, as a double and cast to float. Values such as 2.666667 or 4.51
    // have no exact float, and the nearest float must still land in the same grade.
    for (const Case& c : cases) {
        EXPECT_EQ(emergency::scoreGradeColour(c.score), c.colour) << c.name;
        // a stored single-precision score grades as its value
        EXPECT_EQ(emergency::scoreGradeColour(static_cast<float>(c.score)), c.colour) << c.name << " as a Single";
    }
}

// A group's score is the mean of its leaves scored above 0. A capability's or the root's score is
// the weighted sum of its children. Traced: C11 (5+4+3)/3 = 4; C13 8/3 = 2.666667; C14 has leaves
// 0 and 2, so its mean is 2, not 1; B1 = 1.6 + 0.45 + 0.533333 + 0.2 = 2.783333; the root 0.5 ×
// 2.783333 + 0.5 × 3.3 = 3.041667.
TEST(CapabilityRollUp, WorkedValues)
{
    // rollUpScores writes its results into the vector it is given, so they are read back from
    // tree.
    std::vector<IndicatorRow> tree = workedTree();
    emergency::rollUpScores(tree);
    struct Case {
        const char* name;
        const char* code;
        const char* storedText;
    };
    const Case cases[] = {
        {"worked example: leaves 5, 4, 3", "C11", "4"},
        {"worked example: leaves 1, 2", "C12", "1.5"},
        {"worked example: leaves 2, 3, 3", "C13", "2.666667"},
        {"hand-worked: an unscored leaf is left out of the mean", "C14", "2"},
        {"hand-worked: 4×0.4 + 1.5×0.3 + 2.666667×0.2 + 2×0.1", "B1", "2.783333"},
        {"worked example: 4×0.4 + 3×0.3 + 3×0.2 + 2×0.1", "B2", "3.3"},
    };
    for (const Case& c : cases) {
        // Comparing the formatted single-precision score pins the stored digits, such as 2.666667
        // for 8/3, without needing a float tolerance.
        EXPECT_EQ(quarnel::numtext::singleText(scoreOf(tree, c.code)), c.storedText) << c.name;
    }
    // The root gets a tolerance because it combines two sums that were already rounded to single
    // precision.
    EXPECT_NEAR(scoreOf(tree, "00"), 2.783333 * 0.5 + 3.3 * 0.5, 1e-6) << "hand-worked: the root";
    // 4 is above 3.5 and not above 4.5, so blue. 1.5 sits on the first bound and stays red.
    // 2.666667 and 3.3 lie between 2.5 and 3.5, so yellow.
    EXPECT_EQ(emergency::scoreGradeColour(scoreOf(tree, "C11")), kBlue);
    EXPECT_EQ(emergency::scoreGradeColour(scoreOf(tree, "C12")), kRed);
    EXPECT_EQ(emergency::scoreGradeColour(scoreOf(tree, "C13")), kYellow);
    EXPECT_EQ(emergency::scoreGradeColour(scoreOf(tree, "B2")), kYellow);
    EXPECT_EQ(scoreOf(tree, "C111"), 5.0f) << "leaves keep their scores";
}

TEST(CapabilityRollUp, AGroupWithoutScoredLeavesGetsNothingAndAddsNothing)
{
    std::vector<IndicatorRow> tree = workedTree();
    for (IndicatorRow& row : tree) {
        if (row.parent == "C12") {
            row.score = 0;
        }
    }
    // Index 7 is just after C14, so C15 joins B1's groups in stored order, ahead of C21.
    tree.insert(tree.begin() + 7, IndicatorRow{"C15", "B1", "空组", 3, 0.5}); // no leaves at all
    emergency::rollUpScores(tree);
    EXPECT_EQ(scoreOf(tree, "C12"), 0.0f);
    EXPECT_EQ(scoreOf(tree, "C15"), 3.0f) << "a group without leaves keeps its stored score";
    // The weights are not rescaled: C15's 0.5 comes on top of B1's other 1.0. So B1 = 1.6 + 0 +
    // 0.533333 + 0.2 + 1.5 = 3.833333.
    EXPECT_NEAR(scoreOf(tree, "B1"), 4 * 0.4 + 2.666667 * 0.2 + 2 * 0.1 + 3 * 0.5, 1e-6)
        << "hand-worked: a group scored 0 adds nothing";
}

// gradedCells yields one cell per non-leaf row, in stored order. The root goes at (2, 2), the five
// capabilities down column 4 at rows 2, 6, 10, 14 and 17, and the groups down column 6 from row 2.
// These columns are the B, D and F columns the export test reads.
TEST(CapabilityRollUp, CellsOfTheShippedTree)
{
    quarnel::test::FixtureProject project;
    const std::vector<IndicatorRow> tree = emergency::loadIndicatorTree(project.db());
    // Leaf codes have four characters, so this holds exactly when the shipped tree has 25 non-leaf
    // rows.
    ASSERT_EQ(tree.size(), 25u + static_cast<std::size_t>(std::count_if(tree.begin(), tree.end(), [](const auto& r) {
                                     return r.code.size() == 4;
                                 })));
    const std::vector<emergency::GradedCell> cells = emergency::gradedCells(tree);
    ASSERT_EQ(cells.size(), 25u);
    const std::pair<int, int> expected[] = {{2, 2}, {2, 4}, {6, 4}, {10, 4}, {14, 4}, {17, 4}};
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        EXPECT_EQ(std::make_pair(cells[i].row, cells[i].column), expected[i]) << "row " << i;
    }
    // Group i (from i = 6) lands on row i - 4, so the first group is on row 2 and the nineteenth
    // (i = 24) on row 20. Reading tree[i] this way relies on the non-leaf rows coming first in the
    // loaded tree.
    for (std::size_t i = 6; i < cells.size(); ++i) {
        EXPECT_EQ(std::make_pair(cells[i].row, cells[i].column), std::make_pair(static_cast<int>(i) - 4, 6))
            << tree[i].code;
    }
    // a further non-leaf row goes one row further down column 6
    std::vector<IndicatorRow> longer = tree;
    // Inserting at index 25 puts C55 after the last group and before the leaves, so it becomes
    // cell 25. Its score of 5 is above 4.5, hence green.
    longer.insert(longer.begin() + 25, IndicatorRow{"C55", "B5", "额外", 5, 0});
    const auto more = emergency::gradedCells(longer);
    ASSERT_EQ(more.size(), 26u);
    EXPECT_EQ(std::make_pair(more[25].row, more[25].column), std::make_pair(21, 6));
    EXPECT_EQ(more[25].colour, kGreen);
}

// The fixture starts with every leaf unscored, so all 19 groups are incomplete.
TEST(CapabilityRollUp, StoredScoresAreSavedRolledUpAndReadBack)
{
    quarnel::test::FixtureProject project;
    auto& db = project.db();
    EXPECT_TRUE(emergency::hasUnscoredLeaves(db));
    EXPECT_EQ(emergency::groupCompletion(db), std::vector<bool>(19, false));

    // The scores go to C11's leaves in their stored order. Completion index 0 turns true once all
    // three are above 0.
    emergency::saveGroupScores(db, "C11", {5, 4, 3});
    auto leaves = emergency::loadGroupLeaves(db, "C11");
    ASSERT_EQ(leaves.size(), 3u);
    EXPECT_EQ(leaves[0].score, 5.0f);
    EXPECT_EQ(leaves[2].score, 3.0f);
    EXPECT_EQ(emergency::capabilityScoreText(leaves[2].score), "3有一定能力");
    auto completion = emergency::groupCompletion(db);
    EXPECT_TRUE(completion[0]);
    EXPECT_FALSE(completion[1]);

    // every leaf scored 4: groups 4, capabilities and root the weighted sums of 4
    db.execute("UPDATE 应急能力 SET 得分=4 WHERE length(指标代码)=4");
    EXPECT_FALSE(emergency::hasUnscoredLeaves(db));
    // Every leaf was set to 4, so saving C11 as 5, 4, 3 keeps its mean at 4. The expected 4 for B1
    // and the root then depends on each parent's weights adding to 1.
    emergency::saveGroupScores(db, "C11", {5, 4, 3});
    EXPECT_EQ(db.scalar("SELECT 得分 FROM 应急能力 WHERE 指标代码='00'").toDouble(), 0.0) << "a save resets the root";
    // rollUpEmergencyScores writes the rolled-up scores to the database and returns the tree it
    // computed. The last line checks that the two agree.
    const auto rolled = emergency::rollUpEmergencyScores(db);
    EXPECT_EQ(db.scalar("SELECT 得分 FROM 应急能力 WHERE 指标代码='C11'").toDouble(), 4.0);
    EXPECT_EQ(db.scalar("SELECT 得分 FROM 应急能力 WHERE 指标代码='C12'").toDouble(), 4.0);
    EXPECT_NEAR(db.scalar("SELECT 得分 FROM 应急能力 WHERE 指标代码='B1'").toDouble(), 4.0, 1e-6);
    EXPECT_NEAR(db.scalar("SELECT 得分 FROM 应急能力 WHERE 指标代码='00'").toDouble(), 4.0, 1e-5);
    EXPECT_FALSE(emergency::rollUpNeeded(emergency::loadIndicatorTree(db)));
    EXPECT_EQ(emergency::loadIndicatorTree(db).front().score, rolled.front().score);
}
