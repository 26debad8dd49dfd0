#include "basedata/weathersheet.h"

#include "basedata/populationareaname.h"
#include "platform/core/texttrim.h"
#include "platform/core/numtext.h"

#include <cmath>

namespace basedata {

using quarnel::trimBlanks;

namespace {

using Sheet = WeatherSheet;
using quarnel::numtext::parseNumber;
using quarnel::numtext::parseSingle;
using quarnel::numtext::singleText;

//! "<row label>的<column header><ending>", the wording of every cell message.
std::string cellMessage(const std::string& rowLabel, const std::string& header, const char* ending)
{
    return rowLabel + "的" + header + ending;
}

//! Trims a cell in place (the panel writes the trimmed text back) and returns it.
const std::string& trimCell(std::string& cell)
{
    cell = trimBlanks(cell);
    return cell;
}

//! Steps 1 and 2 of the save: every direction's speed and frequency, then their sum. Writes
//! the trimmed cells back and fills the speeds and frequencies of `values`; returns the
//! message of the first failing check, or an empty text, and puts the cell it refuses in `box`.
std::string checkWindRose(WeatherSheet& sheet, WeatherValues& values, float& frequencySum, WeatherBox& box)
{
    frequencySum = 0;
    for (int row = 1; row <= Sheet::kDirectionCount; ++row) {
        for (int column = 1; column <= 2; ++column) {
            const std::string& text = trimCell(sheet.windCell(row, column));
            const std::string& label = sheet.windCell(row, 0);
            const std::string& header = sheet.windCell(0, column);
            box = {WeatherBox::Kind::WindCell, row, column};
            if (text.empty()) {
                return cellMessage(label, header, "不能为空！");
            }
            const std::optional<float> value = parseSingle(text);
            if (!value) {
                return cellMessage(label, header, "输入格式有误！");
            }
            if (*value <= 0) {
                return cellMessage(label, header, "必须大于0！");
            }
            if (column == 1) {
                values.speed[row - 1] = parseNumber(text);
            } else {
                frequencySum += *value;
                values.frequency[row - 1] = *value / 100.0f;
            }
        }
    }
    // a sum is mended in any frequency: the first of them
    box = {WeatherBox::Kind::WindCell, 1, 2};
    if (frequencySum > 100.0f) {
        return "各风向的风频(%)累计为" + singleText(frequencySum) + "大于100,不符合要求！";
    }
    if (frequencySum < 50.0f) {
        return "各风向的风频(%)累计" + singleText(frequencySum) + "，小于50,不符合要求！";
    }
    box = {};
    return {};
}

//! Steps 4 and 5 of the save: each stability class, then their sum; the cell refused in `box`.
std::string checkStability(WeatherSheet& sheet, WeatherValues& values, WeatherBox& box)
{
    float stabilitySum = 0;
    for (int row = 1; row <= Sheet::kStabilityClassCount; ++row) {
        const std::string& text = trimCell(sheet.stabilityCell(row, 1));
        const std::string& label = sheet.stabilityCell(row, 0);
        const std::string& header = sheet.stabilityCell(0, 1);
        box = {WeatherBox::Kind::StabilityCell, row, 1};
        if (text.empty()) {
            return cellMessage(label, header, "不能为空！");
        }
        const std::optional<float> value = parseSingle(text);
        if (!value) {
            return label + "的频率输入格式有误！";
        }
        if (*value < 0) {
            return cellMessage(label, header, "不能小于0！");
        }
        stabilitySum += *value;
        values.stability[row - 1] = *value / 100.0f;
    }
    box = {WeatherBox::Kind::StabilityCell, 1, 1};
    if (stabilitySum > 100.0f) {
        return "各大气稳定度风频(%)累计>100,不符合要求！";
    }
    if (stabilitySum < 80.0f) {
        return "各大气稳定度风频(%)累计<80,不符合要求！";
    }
    box = {};
    return {};
}

}  // namespace

std::string meanTemperatureMessage(float temperature)
{
    if (temperature >= lowestMeanTemperature && temperature <= highestMeanTemperature) {
        return {};
    }
    return "全年平均气温必须在" + singleText(lowestMeanTemperature) + "℃至" + singleText(highestMeanTemperature) +
           "℃之间！";
}

std::string meanWindSpeedTextMessage(const std::string& text)
{
    const std::string speedText = trimBlanks(text);
    if (speedText.empty()) {
        return "全年平均风速没有填写！";
    }
    const std::optional<float> speed = parseSingle(speedText);
    if (!speed) {
        return "全年平均风速输入格式错误！";
    }
    if (*speed <= 0) {
        return "全年平均风速必须大于0！";
    }
    return {};
}

std::string terrainClassMessage(int index)
{
    return index >= 0 && index < WeatherSheet::kTerrainClassCount ? std::string() : std::string("周边地貌没有选择！");
}

std::string meanTemperatureTextMessage(const std::string& text)
{
    const std::string temperatureText = trimBlanks(text);
    if (temperatureText.empty()) {
        return "全年平均气温没有填写！";
    }
    const std::optional<float> temperature = parseSingle(temperatureText);
    if (!temperature) {
        return "全年平均气温输入格式错误！";
    }
    return meanTemperatureMessage(*temperature);
}

std::string windRoseMessage(WeatherSheet sheet)
{
    WeatherValues values;
    float sum = 0;
    WeatherBox box;
    return checkWindRose(sheet, values, sum, box);
}

std::string stabilityMessage(WeatherSheet sheet)
{
    WeatherValues values;
    WeatherBox box;
    return checkStability(sheet, values, box);
}

std::string mapAngleTextMessage(const std::string& text)
{
    const std::string angleText = trimBlanks(text);
    if (angleText.empty()) {
        return {};
    }
    const std::optional<double> angle = parseNumber(angleText);
    if (!angle) {
        return "地图偏移角度输入格式错误！";
    }
    if (!(std::fabs(*angle) <= largestMapAngle)) {
        return "地图偏移角度必须在" + singleText(-largestMapAngle) + "°至" + singleText(largestMapAngle) + "°之间！";
    }
    return {};
}

std::optional<float> mapAngleOf(const std::string& text)
{
    if (!mapAngleTextMessage(text).empty()) {
        return std::nullopt;
    }
    // an empty box is stored as 0 while it stays empty
    return parseSingle(trimBlanks(text)).value_or(0.0f);
}

WeatherCheck checkWeather(WeatherSheet& sheet)
{
    WeatherCheck check;
    WeatherValues& values = check.values;
    const auto fail = [&check](std::string message, WeatherBox::Kind kind = WeatherBox::Kind::None) {
        check.message = std::move(message);
        if (kind != WeatherBox::Kind::None) {
            check.box = {kind, 0, 0};
        }
        return check;
    };

    float frequencySum = 0;
    if (std::string message = checkWindRose(sheet, values, frequencySum, check.box); !message.empty()) {
        return fail(std::move(message));
    }
    const float calmPercent = 100.0f - frequencySum;
    sheet.windCell(Sheet::kCalmRow, 2) = quarnel::numtext::format(calmPercent, "0.000");
    // The stored calm share is read back from the text the cell shows.
    values.frequency[Sheet::kDirectionCount] =
        parseSingle(sheet.windCell(Sheet::kCalmRow, 2)).value_or(calmPercent) / 100.0f;

    // The calm speed is never edited here: an empty cell is stored as Null, and a
    // text that is no number leaves the stored speed alone.
    const std::string calmSpeedText = trimBlanks(sheet.windCell(Sheet::kCalmRow, 1));
    if (!calmSpeedText.empty()) {
        values.speed[Sheet::kDirectionCount] = parseNumber(calmSpeedText);
        values.keepStoredCalmSpeed = !values.speed[Sheet::kDirectionCount].has_value();
    }

    if (std::string message = checkStability(sheet, values, check.box); !message.empty()) {
        return fail(std::move(message));
    }

    if (std::string message = meanWindSpeedTextMessage(sheet.meanWindSpeed); !message.empty()) {
        return fail(std::move(message), WeatherBox::Kind::MeanWindSpeed);
    }
    values.meanWindSpeed = *parseSingle(trimBlanks(sheet.meanWindSpeed));

    if (std::string message = meanTemperatureTextMessage(sheet.meanTemperature); !message.empty()) {
        return fail(std::move(message), WeatherBox::Kind::MeanTemperature);
    }
    values.meanTemperature = *parseSingle(trimBlanks(sheet.meanTemperature));

    // An empty angle counts as 0; the box itself stays empty.
    if (std::string message = mapAngleTextMessage(sheet.mapAngle); !message.empty()) {
        return fail(std::move(message), WeatherBox::Kind::MapAngle);
    }
    values.mapAngle = *mapAngleOf(sheet.mapAngle);
    // a box showing no class (a project that stores none) is not saved as a class
    if (std::string message = terrainClassMessage(sheet.terrainClass); !message.empty()) {
        return fail(std::move(message), WeatherBox::Kind::TerrainClass);
    }
    values.terrainClass = sheet.terrainClass;
    return check;
}

}  // namespace basedata
