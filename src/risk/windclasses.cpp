/*
 * Splits each wind-rose direction's frequency among three speed classes. It first raises low
 * direction speeds to 1.2 in the panel. It then derives the class speeds S0, S1 and S2 from those
 * speeds and the mean-speed box. For each direction it looks for a split of its observation count
 * whose class speeds average to the direction's own speed.
 */
#include "risk/windclasses.h"

#include "platform/core/numtext.h"
#include "platform/core/texttrim.h"

#include <algorithm>
#include <cmath>

namespace quarnel::risk {

namespace {

using calc::WeatherPanelInput;

float readSpeedRaised(const WeatherPanelInput& panel, int row)
{
    float speed = static_cast<float>(WeatherPanelInput::cellNumber(panel.windRose, row, 1));
    return speed < 1.2f ? 1.2f : speed;
}

} // namespace

WindClassTable buildWindClassTable(WeatherPanelInput& panel, UpperClassRule rule)
{
    WindClassTable table;
    // There are at most 16 directions, and a shorter rose gives fewer: for example, 10 rows give
    // directions 1 to 8.
    const int lastDirection = std::min(static_cast<int>(panel.windRose.size()) - 2, 16);

    // Column 2 of row 17 holds the calm percentage; for example, 12.5 becomes 0.125.
    table.calmFraction = static_cast<float>(WeatherPanelInput::cellNumber(panel.windRose, 17, 2)) / 100.0f;

    float largest = 0;
    float smallest = 10000;
    for (int d = 1; d <= lastDirection; ++d) {
        float speed = static_cast<float>(WeatherPanelInput::cellNumber(panel.windRose, d, 1));
        if (speed < 1.2f) {
            speed = 1.2f;
            auto& cells = panel.windRose[static_cast<std::size_t>(d)];
            if (cells.size() < 2)
                cells.resize(2);
            cells[1] = "1.2";
        }
        largest = std::max(largest, speed);
        smallest = std::min(smallest, speed);
    }

    float s0 = smallest;
    float s2 = 0;
    if (rule == UpperClassRule::IndividualRisk) {
        if (largest - smallest < 1)
            largest += 0.5f;
        // For example, with speeds from 2 to 4 the spread is not below 1, so S2 = Int((6 +
        // 0.05)·10)/10 = 6.0.
        s2 = static_cast<float>(numtext::intFloor((1.5 * largest + 0.05) * 10) / 10);
    } else {
        if (largest - smallest < 1)
            largest *= 2;
        // For example, with speeds from 3 to 3.5 the largest doubles to 7, so S2 = 14.
        s2 = 2 * largest;
    }
    // an empty or blank box reads as 0 and so gives the midpoint below
    const bool blank = isSpaceAndTabOnly(panel.meanWindSpeed);
    float s1 = blank ? 0.0f : static_cast<float>(numtext::val(panel.meanWindSpeed));
    // The box's value is kept only strictly between S0 + 0.5 and S2; otherwise S1 is the midpoint.
    // For example, S0 = 2 and S2 = 8 give S1 = 5.
    if (!(s0 + 0.5f < s1 && s1 < s2))
        s1 = (s0 + s2) / 2;
    table.speeds[0] = s0;
    table.speeds[1] = s1;
    table.speeds[2] = s2;

    for (int d = 1; d <= lastDirection; ++d) {
        const float speed = readSpeedRaised(panel, d);
        const float frequency = static_cast<float>(WeatherPanelInput::cellNumber(panel.windRose, d, 2));
        // The count N is the frequency, as a percent of 1825, floored; for example, 10 % gives
        // 182.
        const float count = static_cast<float>(numtext::intFloor(static_cast<double>(frequency) * 1825 / 100));
        if (!(count > 0) || !std::isfinite(count) || !(s2 > s0))
            continue; // no observations: no defined split, the direction keeps 0 in every class

        // Try k = Int(N/2) down to 0; the first k with both outer counts at least 1
        // wins, otherwise the values of k = 0 stand. A frequency far above 100 %
        // cannot come from a checked panel; the bound keeps it from running away.
        constexpr long maxTries = 1000000;
        const long start = static_cast<long>(std::min<double>(numtext::intFloor(static_cast<double>(count) / 2), maxTries));
        auto split = [&](float k, float& middle, float& high, float& low) {
            middle = k;
            // high is chosen so that low·S0 + k·S1 + high·S2 equals speed·N, so the class counts
            // average to the direction's speed.
            high = ((speed - s0) * count + (s0 - s1) * k) / (s2 - s0);
            low = count - k - high;
        };
        float middle = 0;
        float high = 0;
        float low = 0;
        bool found = false;
        for (long k = start; k >= 0; --k) {
            split(static_cast<float>(k), middle, high, low);
            if (high >= 1 && low >= 1) {
                found = true;
                break;
            }
        }
        if (!found)
            split(0, middle, high, low);
        // Since low + middle + high = N, the three shares add up to the direction's frequency as a
        // fraction.
        table.probability[0][static_cast<std::size_t>(d)] = frequency * (low / count) / 100;
        table.probability[1][static_cast<std::size_t>(d)] = frequency * (middle / count) / 100;
        table.probability[2][static_cast<std::size_t>(d)] = frequency * (high / count) / 100;
    }
    return table;
}

} // namespace quarnel::risk
