#pragma once
// The roll-up of the emergency-capability scores: groups get the mean of their scored
// leaves, capabilities and the root the weighted sums of their children; and the
// colours of the result workbook by score grade.

#include "emergency/indicatortree.h"

#include <cstdint>
#include <vector>

namespace quarnel::db {
class Database;
}

namespace quarnel::emergency {

//! The colour of a score's grade, blue-green-red: up to 1.5 red, up to 2.5 orange, up to
//! 3.5 yellow, up to 4.5 blue, above green; each bound belongs to the lower grade.
std::uint32_t scoreGradeColour(double score);

//! Some leaf still has the score 0 (not filled in).
bool hasUnscoredLeaves(db::Database& db);

//! The stored results are stale: the root (the first stored row) has a score of 0 or less.
bool rollUpNeeded(const std::vector<IndicatorRow>& tree);

//! Rolls the leaf scores of `tree` (stored order) up in place: every group the mean of
//! its leaves scored above 0, every capability the sum of score × weight of its groups
//! scored above 0, the root that of its capabilities. Results are single-precision
//! numbers as their seven-digit texts read back. A group without a scored leaf gets 0.
void rollUpScores(std::vector<IndicatorRow>& tree);

//! Rolls up the stored tree and writes the results of the root, the capabilities and the
//! groups; one transaction. Returns the tree as stored afterwards.
std::vector<IndicatorRow> rollUpEmergencyScores(db::Database& db);

//! One coloured cell of the result workbook's first sheet (row and column from 1).
struct GradedCell {
    int row = 0;
    int column = 0;
    std::uint32_t colour = 0;
};

//! The cells of the rows before the first leaf (root, capabilities, groups) in stored
//! order: B2; D2, D6, D10, D14, D17; then F2 downwards, one row per further row.
std::vector<GradedCell> gradedCells(const std::vector<IndicatorRow>& tree);

}  // namespace quarnel::emergency
