#pragma once
// The bookkeeping around the outcome steps of the consequence calculation: the
// calculation log, the spread of the domino probability to the other hazard
// sources and the worst scenario of a source.

#include "calc/consequencesteps.h"

#include <string>
#include <utility>
#include <vector>

namespace quarnel::calc {

//! The log file the consequence step writes into the project folder.
inline constexpr const char* calculationLogFileName = "计算1.dat";

//! End of a scenario: its messages, if any, join the source's log text under its name
//! (control characters in the name written as visible escapes, so a name starts no line).
void appendScenarioLog(std::string& sourceLog, const std::string& failureMode, const std::string& scenarioLog);

//! One record of the log file for a source with a non-empty log text: an empty line, the
//! source's name (control characters as visible escapes) with "：", the log text and a line
//! end (CR LF throughout).
std::string sourceLogRecord(const std::string& sourceName, const std::string& sourceLog);

//! The domino probability of every hazard source (by its position in the table) and
//! where each stands.
struct DominoField {
    std::vector<std::pair<float, float>> positions;
    std::vector<float> probabilities;
};

//! End of a scenario: a scenario whose outcome raised the source's domino radius `radius`
//! spreads its strength `releaseProbability` × `factor` to the other sources within
//! 1.5 × `radius` of (x, y), fully within half the radius and decaying as (1.5 − d/R)²
//! beyond. Nothing happens with fewer than two sources or without a radius.
void spreadDomino(DominoField& field, int sourceIndex, float x, float y, float radius, float releaseProbability,
                  float factor);

//! `最大后果情景` of a source: the worst fire scenario when its zone is at least the toxic
//! one (a tie goes to the fire), else the worst toxic scenario, "没有" when both are 0.
std::string worstScenarioOf(const SourceState& state);

} // namespace quarnel::calc
