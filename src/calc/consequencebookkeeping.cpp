/*
 * Formats the consequence step's log text by scenario and by source, spreads a scenario's domino
 * probability to the other sources by distance, and picks a source's worst scenario.
 * appendScenarioLog gathers scenario texts into a source's log, and sourceLogRecord then turns
 * that log into one record of the file.
 */
#include "calc/consequencebookkeeping.h"

#include "platform/core/utf8text.h"

#include <cmath>

namespace quarnel::calc {

void appendScenarioLog(std::string& sourceLog, const std::string& failureMode, const std::string& scenarioLog)
{
    // A scenario without messages adds nothing, so its failure mode is not logged.
    if (!scenarioLog.empty())
        sourceLog += "->" + visibleControlCharacters(failureMode) + "：\r\n" + scenarioLog + "\r\n";
}

std::string sourceLogRecord(const std::string& sourceName, const std::string& sourceLog)
{
    // An empty log gives no record at all, not even the line ends.
    if (sourceLog.empty())
        return {};
    return "\r\n" + visibleControlCharacters(sourceName) + "：\r\n" + sourceLog + "\r\n";
}

void spreadDomino(DominoField& field, int sourceIndex, float x, float y, float radius, float releaseProbability,
                  float factor)
{
    const int count = static_cast<int>(field.probabilities.size());
    // `!(radius > 0)` also rejects a NaN radius; positions must hold at least as many entries as
    // probabilities.
    if (!(radius > 0) || count < 2)
        return;
    const float strength = releaseProbability * factor;
    const float half = radius / 2;
    for (int j = 0; j < count; ++j) {
        const auto index = static_cast<std::size_t>(j);
        // The source itself, and any source already at or above the strength, is skipped, since a
        // value is only ever raised.
        if (j == sourceIndex || !(field.probabilities[index] < strength))
            continue;
        const double dx = static_cast<double>(field.positions[index].first) - x;
        const double dy = static_cast<double>(field.positions[index].second) - y;
        const double d = std::sqrt(dx * dx + dy * dy);
        double v = 0;
        if (d < half) {
            v = strength;
        } else if (d <= 1.5 * static_cast<double>(radius)) {
            // Both pieces meet at half the radius: with R = 10, d = 5 gives share 1.0 and d = 10
            // gives 0.5, so strength 0.2 yields 0.05; at d = 15 the value reaches 0.
            const double share = 1.5 - d / radius;
            v = strength * share * share;
        }
        if (v > field.probabilities[index])
            field.probabilities[index] = static_cast<float>(v);
    }
}

std::string worstScenarioOf(const SourceState& state)
{
    if (state.fireZoneMax > 0 && state.fireZoneMax >= state.toxicZoneMax)
        return state.fireWorstScenario;
    if (state.toxicZoneMax > 0 && state.toxicZoneMax >= state.fireZoneMax)
        return state.toxicWorstScenario;
    return "没有";
}

} // namespace quarnel::calc
