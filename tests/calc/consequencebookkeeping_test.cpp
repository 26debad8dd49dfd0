// The bookkeeping of the consequence step: the domino spread with its worked
// values, the worst scenario of a source and the log records.
#include "calc/consequencebookkeeping.h"

#include <gtest/gtest.h>

namespace quarnel::calc {
namespace {

DominoField twoSourcesApart(float distance)
{
    DominoField field;
    field.positions = {{0, 0}, {distance, 0}};
    field.probabilities = {0, 0};
    return field;
}

TEST(DominoSpread, WorkedValues)
{
    struct Row {
        const char* label;
        float distance;
        double expected;
    };
    // release probability 1E-4, BLEVE factor 0.09, domino radius 80 m: strength 9E-6
    const Row rows[] = {
        {"worked example: 100 m lies between R/2 and 1.5 R", 100, 9e-6 * 0.25 * 0.25},
        {"worked example: 30 m lies within R/2", 30, 9e-6},
        {"worked example: 130 m lies beyond 1.5 R", 130, 0},
        {"hand-worked: exactly R/2 gives the full strength", 40, 9e-6},
        {"hand-worked: exactly 1.5 R gives 0", 120, 0},
    };
    for (const Row& row : rows) {
        DominoField field = twoSourcesApart(row.distance);
        spreadDomino(field, 0, 0, 0, 80, 1e-4f, 0.09f);
        EXPECT_NEAR(field.probabilities[1], row.expected, 1e-12) << row.label;
        EXPECT_EQ(field.probabilities[0], 0) << row.label << ": the spreading source itself";
    }
}

TEST(DominoSpread, OnlyARiseCountsAndNothingWithoutARadiusOrASecondSource)
{
    DominoField field = twoSourcesApart(100);
    field.probabilities[1] = 1e-6f;
    spreadDomino(field, 0, 0, 0, 80, 1e-4f, 0.09f);
    EXPECT_FLOAT_EQ(field.probabilities[1], 1e-6f) << "5.625E-7 does not replace a larger value";

    field.probabilities[1] = 1e-7f;
    spreadDomino(field, 0, 0, 0, 80, 1e-4f, 0.09f);
    EXPECT_FLOAT_EQ(field.probabilities[1], 5.625e-7f) << "a larger value replaces a smaller one";

    DominoField none = twoSourcesApart(10);
    spreadDomino(none, 0, 0, 0, 80, 0, 0.09f);
    EXPECT_EQ(none.probabilities[1], 0) << "release probability 0";
    spreadDomino(none, 0, 0, 0, 80, 1e-4f, 0);
    EXPECT_EQ(none.probabilities[1], 0) << "no outcome of the scenario raised the radius";
    spreadDomino(none, 0, 0, 0, 0, 1e-4f, 0.09f);
    EXPECT_EQ(none.probabilities[1], 0) << "no domino radius";

    DominoField single;
    single.positions = {{0, 0}};
    single.probabilities = {0};
    spreadDomino(single, 0, 0, 0, 80, 1e-4f, 1);
    EXPECT_EQ(single.probabilities[0], 0) << "a single source";
}

TEST(SourceSummary, WorstScenario)
{
    struct Row {
        const char* label;
        float fire, toxic;
        const char* expected;
    };
    const Row rows[] = {
        {"worked example: a tie goes to the fire", 120, 120, "火"},
        {"worked example: both 0", 0, 0, "没有"},
        {"hand-worked: fire larger", 80, 50, "火"},
        {"hand-worked: toxic larger", 80, 500, "毒"},
        {"hand-worked: only toxic", 0, 5, "毒"},
    };
    for (const Row& row : rows) {
        SourceState state;
        state.fireZoneMax = row.fire;
        state.fireWorstScenario = "火";
        state.toxicZoneMax = row.toxic;
        state.toxicWorstScenario = "毒";
        EXPECT_EQ(worstScenarioOf(state), row.expected) << row.label;
    }
}

TEST(CalculationLog, RecordOfASourceWithOneScenario)
{
    std::string sourceLog;
    appendScenarioLog(sourceLog, "S1", "");
    EXPECT_EQ(sourceLog, "") << "a scenario without messages adds nothing";
    EXPECT_EQ(sourceLogRecord("A", sourceLog), "") << "no record for a source without messages";

    appendScenarioLog(sourceLog, "S", "----液池面积为0，池火灾计算被忽略！\r\n");
    EXPECT_EQ(sourceLogRecord("A", sourceLog),
              "\r\nA：\r\n->S：\r\n----液池面积为0，池火灾计算被忽略！\r\n\r\n\r\n");
    EXPECT_EQ(sourceLogRecord("B", "位置没有标定，计算被忽略！"), "\r\nB：\r\n位置没有标定，计算被忽略！\r\n");
}

} // namespace
} // namespace quarnel::calc
