#include "calc/weathercases.h"

#include "platform/core/numtext.h"
#include "platform/core/texttrim.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace quarnel::calc {

namespace {

//! A cell read as "0" followed by its text; a text that is not a number counts as empty.
float cellSingle(const std::string& text)
{
    const std::string t = trimSpaceAndTab(text);
    if (t.empty())
        return 0;
    if (auto value = numtext::parseSingle("0" + t))
        return *value;
    if (auto value = numtext::parseSingle(t)) // a sign: "-1" is a number, "0-1" is not
        return *value;
    return 0;
}

} // namespace

std::string stabilityCode(float s, const StabilityFrequencies& f)
{
    const float a = f[0], b = f[1], c = f[2], d = f[3], e = f[4];
    if (s <= 1.5f)
        return "5";
    if (s <= 2.5f)
        return d > e ? "4" : "5";
    if (s <= 3.5f)
        return c > d ? "3" : "4";
    if (s <= 5.5f)
        return b > c ? "2" : "3";
    if (s <= 7.5f) {
        std::string code = b > c ? "2" : "3";
        if (a > b)
            code = "1";
        return code;
    }
    return "1";
}

std::string stabilityLetter(const std::string& code)
{
    const int digit = static_cast<int>(numtext::val(code));
    return std::string(1, static_cast<char>('A' + digit - 1));
}

WeatherCases deriveWeatherCases(WeatherPanelInput& panel)
{
    WeatherCases result;
    float largest = 0;
    float smallest = 10000;
    const int rows = static_cast<int>(panel.windRose.size());
    for (int row = 1; row <= rows - 2; ++row) {
        float v = cellSingle(WeatherPanelInput::cell(panel.windRose, row, 1));
        if (v < 1.2f) {
            v = 1.2f;
            auto& cells = panel.windRose[static_cast<std::size_t>(row)];
            if (cells.size() < 2)
                cells.resize(2);
            cells[1] = "1.2";
        }
        if (v > largest)
            largest = v;
        if (v < smallest)
            smallest = v;
    }
    if (largest - smallest < 1)
        largest = largest + 0.5f;

    auto& cases = result.cases;
    cases[0].speed = smallest;
    cases[2].speed = static_cast<float>(numtext::intFloor((1.5 * static_cast<double>(largest) + 0.05) * 10) / 10);
    const std::string mean = trimSpaceAndTab(panel.meanWindSpeed);
    cases[1].speed = mean.empty() ? 0.0f : numtext::parseSingle(mean).value_or(0.0f);
    if (!(cases[0].speed + 0.5f < cases[1].speed && cases[1].speed < cases[2].speed))
        cases[1].speed = (cases[0].speed + cases[2].speed) / 2;
    cases[3].speed = 1.0f;

    StabilityFrequencies frequencies{};
    for (int row = 1; row <= 5; ++row)
        frequencies[static_cast<std::size_t>(row - 1)] = cellSingle(WeatherPanelInput::cell(panel.stability, row, 1));
    for (auto& weatherCase : cases)
        weatherCase.stability = stabilityCode(weatherCase.speed, frequencies);

    result.meanTemperature = numtext::parseSingle(panel.meanTemperature).value_or(0.0f);
    return result;
}

int regionGridStep(const RegionGridInput& input)
{
    const int start = input.singleTransportEnterprise ? 2 : 5;
    double x2 = input.x2;
    double y2 = input.y2;
    if (input.mapScale > 0) {
        if (input.x2 == 0)
            x2 = static_cast<float>(input.pictureWidth / input.mapScale);
        if (input.y2 == 0)
            y2 = static_cast<float>(input.pictureHeight / input.mapScale);
    }
    const double width = x2 - input.x1;
    const double height = y2 - input.y1;
    double step = start;
    const double nx = numtext::intFloor((width + 50) / step) + 1;
    const double ny = numtext::intFloor((height + 50) / step) + 1;
    if (nx * ny > 200000) {
        // nx·ny > 200000 needs both of one sign; two negative counts mean a negative
        // width and height, whose product is positive again
        const double area = width * height;
        step = area > 0 ? numtext::intFloor(std::sqrt(area / 200000)) + 1 : start;
    }
    if (step > 5 && step < 10)
        step = 10;
    // corners far apart (10¹² m, or a product beyond a double) ask for a step no int holds:
    // the widest step is still a step, and the individual-risk step caps its own nodes
    return static_cast<int>(std::min(step, static_cast<double>(std::numeric_limits<int>::max())));
}

} // namespace quarnel::calc
