/*
 * Implements the checks declared with the bounds. contains and admits test one number against a
 * CatalogueBound. catalogueBoundOf finds a column's bound in a fixed table, and the refusal
 * builders put the range into messages. catalogueTextRefusal ties these together for typed text.
 * probitCoefficientsConsistent checks the three toxic coefficients as a group.
 */
#include "basedata/substancebounds.h"

#include "platform/core/numtext.h"
#include "platform/db/database.h"

#include <cmath>

namespace basedata {

namespace {

// The table catalogueBoundOf searches; a bound left out of it is never applied to typed text.
const CatalogueBound* const catalogueBounds[] = {
    &molarMassBound,        &liquidDensityBound,    &gasDensityBound,          &heatOfVaporisationBound,
    &liquidHeatCapacityBound, &gasHeatCapacityBound, &boilingPointBound,       &lowerExplosionLimitBound,
    &vapourPressureBound,   &heatOfCombustionBound, &burningRateBound,         &exposureLimitBound,
    &toxicABound,           &toxicBBound,           &toxicNBound,
};

} // namespace

bool CatalogueBound::contains(double value) const
{
    if (!std::isfinite(value))
        return false;
    // Example with Tb: -273.15 fails because that end is excluded, while 6000 passes because that
    // end is included.
    const bool aboveLow = lowIncluded ? value >= low : value > low;
    const bool belowHigh = highIncluded ? value <= high : value < high;
    return aboveLow && belowHigh;
}

bool CatalogueBound::admits(double value) const
{
    // Zero passes before the range test, so Hv admits 0 although its range starts at 5000; ytmd
    // lacks the flag, so 0 fails its 0.05 low end.
    if (zeroMeansNone && value == 0)
        return true;
    return contains(value);
}

bool probitCoefficientsConsistent(std::optional<double> a, std::optional<double> b, std::optional<double> n)
{
    // Absent and 0 count the same: neither is given.
    const auto given = [](const std::optional<double>& value) { return value && *value != 0; };
    const int count = int(given(a)) + int(given(b)) + int(given(n));
    // Example: A=-10, B=2 and n absent count two and are refused; all three absent count zero and
    // pass.
    return count == 0 || count == 3;
}

const CatalogueBound* catalogueBoundOf(std::string_view column)
{
    // Compares names as the database compares field names; the first matching entry wins.
    for (const CatalogueBound* bound : catalogueBounds)
        if (quarnel::db::sameFieldName(bound->column, column))
            return bound;
    return nullptr;
}

bool cataloguePlaceholder(std::string_view text)
{
    return text == "无资料" || text == "无意义";
}

std::string catalogueBoundRange(const CatalogueBound& bound)
{
    std::string range;
    if (bound.lowIncluded && bound.highIncluded) {
        // With both ends included the short form is used, as in "0.05～25"; otherwise each end is
        // worded by whether it is included.
        range = std::string(bound.lowText) + "～" + bound.highText;
    } else {
        range = std::string(bound.lowIncluded ? "不小于" : "大于") + bound.lowText + "且" +
                (bound.highIncluded ? "不超过" : "小于") + bound.highText;
    }
    // where the steps read 0 as none, the analyst who has no value must learn how to say so,
    // not pick the nearest end of the range (a heat of combustion of 500 makes chlorine burn)
    return range + bound.unit + (bound.zeroMeansNone ? "；没有该值时填0、“无意义”或“无资料”" : "");
}

std::string catalogueBoundRefusal(const CatalogueBound& bound)
{
    return "超出实际物质的范围（" + catalogueBoundRange(bound) + "）！";
}

std::string catalogueNumberRefusal(const CatalogueBound& bound, std::string_view text)
{
    return "“" + std::string(text) + "”不是一个数（应为" + catalogueBoundRange(bound) + "）！";
}

std::optional<std::string> catalogueTextRefusal(std::string_view column, std::string_view trimmedText)
{
    const CatalogueBound* bound = catalogueBoundOf(column);
    // A column without a bound, an empty text and a placeholder return before parsing.
    if (!bound || trimmedText.empty() || cataloguePlaceholder(trimmedText))
        return std::nullopt;
    const std::optional<double> number = quarnel::numtext::parseNumber(trimmedText);
    if (!number)
        return catalogueNumberRefusal(*bound, trimmedText);
    // Uses admits, not contains, so a typed 0 passes in columns where 0 means no value.
    if (!bound->admits(*number))
        return catalogueBoundRefusal(*bound);
    return std::nullopt;
}

} // namespace basedata
