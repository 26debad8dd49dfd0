/*
 * Reads and writes point-list texts. readCoordinate is the one place where a coordinate part
 * becomes a number, and it throws PointListError when the part is not one. The other routines walk
 * the text through forEachPointItem, which reads only the items that hold a comma.
 */
#include "map/geometry/pointlist.h"

#include "platform/core/numtext.h"

#include <cmath>

namespace quarnel::geometry {

PointListError::PointListError(std::string_view part)
    : std::runtime_error("类型不匹配：\"" + std::string(part) + "\" 不是数字")
{
}

PointListOverflow::PointListOverflow() : std::runtime_error("溢出") {}

float readCoordinate(std::string_view part)
{
    const std::optional<float> value = numtext::parseSingle(part);
    // parseSingle gives no value for a part that is not a number; the exception message quotes
    // that part.
    if (!value) {
        throw PointListError(part);
    }
    return *value;
}

void ParsePointList(std::string_view pointList, std::vector<float>& xs, std::vector<float>& ys)
{
    // Clearing first means the vectors hold only this text's points.
    xs.clear();
    ys.clear();
    forEachPointItem(pointList, [&](std::string_view x, std::string_view y) {
        xs.push_back(readCoordinate(x));
        ys.push_back(readCoordinate(y));
    });
}

PointList ParsePointList(std::string_view pointList)
{
    PointList points;
    ParsePointList(pointList, points.xs, points.ys);
    return points;
}

void appendSinglePoint(std::string& text, float x, float y)
{
    text += numtext::singleText(x);
    text += ',';
    text += numtext::singleText(y);
    // The bar follows every point, the last one too, since readers ignore text after the final
    // bar.
    text += '|';
}

std::string ScalePointList(std::string_view pointList, float factor)
{
    std::string result;
    forEachPointItem(pointList, [&](std::string_view x, std::string_view y) {
        const float sx = readCoordinate(x) * factor;
        const float sy = readCoordinate(y) * factor;
        if (!std::isfinite(sx) || !std::isfinite(sy)) {
            throw PointListOverflow(); // "Infinity" or "NaN" would never read back
        }
        appendSinglePoint(result, sx, sy);
    });
    return result;
}

float MaxPointListX(std::string_view pointList)
{
    // Starting at 0 keeps the result at least 0: an empty text, or one whose x values are all
    // negative, gives 0.
    float maxX = 0;
    forEachPointItem(pointList, [&](std::string_view x, std::string_view) {
        const float value = readCoordinate(x);
        if (value > maxX) {
            maxX = value;
        }
    });
    return maxX;
}

} // namespace quarnel::geometry
