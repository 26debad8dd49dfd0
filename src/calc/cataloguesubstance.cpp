/*
 * Reads a catalogue row of 危险化学品 into the values the release step (readReleaseSubstance) and the
 * consequence step (readCatalogueSubstance) compute with, each in its own way. Both number readers
 * give none for Null and parse a text with numtext::parseNumber; they differ only in how they
 * convert a stored number. The densities and the boiling point are trimmed of spaces and tabs
 * before parsing. readCatalogueSubstance reads a column the row lacks as none or "", while
 * readReleaseSubstance indexes every column directly. The released molar mass and boiling point
 * fall back to defaults, except for a gas of class 2.
 */
#include "calc/cataloguesubstance.h"

#include "platform/core/numtext.h"
#include "platform/core/texttrim.h"
#include "platform/db/recordset.h"
#include "platform/db/schema.h"

namespace quarnel::calc {

namespace {

using db::Value;
namespace Substance = db::schema::Substance;


// A column the row lacks reads as none, the same as a Null.
std::optional<double> fieldNumber(const db::Recordset& rows, const char* name)
{
    return rows.hasField(name) ? consequenceStepNumber(rows[name]) : std::nullopt;
}

// A column the row lacks reads as "".
std::string fieldText(const db::Recordset& rows, const char* name)
{
    return rows.hasField(name) ? rows[name].toText() : std::string();
}

} // namespace

std::optional<double> releaseStepNumber(const db::Value& value)
{
    if (value.isNull())
        return std::nullopt;
    if (!value.isText())
        return value.toDouble();
    return numtext::parseNumber(value.toText());
}

// Absent means Null, or a text that, trimmed of blanks, is empty, "无意义" or "无资料".
bool catalogueValueAbsent(const db::Value& value)
{
    if (value.isNull())
        return true;
    const std::string text = trimBlanks(value.toText());
    return text.empty() || text == "无意义" || text == "无资料";
}

ReleaseSubstance readReleaseSubstance(const db::Recordset& substance)
{
    ReleaseSubstance read;
    read.dangerousGoodsNumber = substance[Substance::dangerousGoodsNumber].toText();
    read.molarMass = releaseStepNumber(substance[Substance::molarMass]);
    // the densities and the boiling point are read without the spaces and tabs around them
    auto trimmed = [&substance](const char* column) { return trimmedCatalogueNumber(substance[column]); };
    read.relativeLiquidDensity = trimmed(Substance::liquidDensity);
    read.relativeGasDensity = trimmed(Substance::gasDensity);
    read.boilingPoint = trimmed(Substance::boilingPoint);
    read.liquidSpecificHeat = releaseStepNumber(substance[Substance::liquidSpecificHeat]);
    read.heatOfVaporisation = releaseStepNumber(substance[Substance::heatOfVaporisation]);
    read.gasSpecificHeat = releaseStepNumber(substance[Substance::gasSpecificHeat]);
    return read;
}

std::optional<double> trimmedCatalogueNumber(const db::Value& value)
{
    if (value.isNull())
        return std::nullopt;
    // The trimmed text is wrapped back in a Value so that releaseStepNumber parses it as a text,
    // even when the column stored a number.
    return releaseStepNumber(Value(trimSpaceAndTab(value.toText())));
}

bool classTwoGas(const std::string& dangerousGoodsNumber)
{
    // rfind from position 0 matches only a prefix: "21001" is class 2, "12001" is not, and "" is
    // not.
    return dangerousGoodsNumber.rfind('2', 0) == 0;
}

std::optional<float> releasedMolarMass(const std::optional<double>& molarMass, const std::string& dangerousGoodsNumber)
{
    // a molar mass of 0 stands for no value
    if (molarMass && *molarMass != 0)
        return static_cast<float>(*molarMass);
    // a gas's flow and flash depend on it too much for a default
    if (classTwoGas(dangerousGoodsNumber))
        return std::nullopt;
    return defaultMolarMass;
}

std::optional<float> releasedBoilingPoint(const std::optional<double>& boilingPoint,
                                          const std::string& dangerousGoodsNumber)
{
    // unlike a molar mass, 0 is a boiling point (0 °C), not the lack of one
    if (boilingPoint)
        return numtext::roundedToSingle(*boilingPoint);
    // a liquefied gas flashes and boils off by its boiling point: 80 °C would make it a liquid
    // that neither flashes nor boils
    if (classTwoGas(dangerousGoodsNumber))
        return std::nullopt;
    return defaultBoilingPoint;
}

std::optional<double> consequenceStepNumber(const db::Value& value)
{
    if (value.isNull())
        return std::nullopt;
    if (value.isText())
        return numtext::parseNumber(value.toText());
    return value.toNumber();
}

SubstanceData readCatalogueSubstance(const db::Recordset& rows)
{
    SubstanceData substance;
    substance.name = trimBlanks(fieldText(rows, Substance::chineseName));
    substance.molarMass = fieldNumber(rows, Substance::molarMass);
    substance.heatOfCombustion = fieldNumber(rows, Substance::heatOfCombustion);
    substance.burningRate = fieldNumber(rows, Substance::burningRate);
    substance.lowerExplosionLimit = fieldNumber(rows, Substance::lowerExplosionLimit);
    substance.vapourPressure = fieldNumber(rows, Substance::vapourPressure);
    // Unlike the other numbers here, the boiling point is trimmed of spaces and tabs first, as the
    // release step reads it.
    substance.boilingPoint =
        rows.hasField(Substance::boilingPoint) ? trimmedCatalogueNumber(rows[Substance::boilingPoint]) : std::nullopt;
    substance.toxicA = fieldNumber(rows, Substance::toxicA);
    substance.toxicB = fieldNumber(rows, Substance::toxicB);
    substance.toxicN = fieldNumber(rows, Substance::toxicN);
    substance.exposureLimit = fieldNumber(rows, Substance::exposureLimit);
    substance.dangerousGoodsNumber = fieldText(rows, Substance::dangerousGoodsNumber);
    substance.fireHazardClass = trimBlanks(fieldText(rows, Substance::fireHazardClass));
    // Kept as stored text; the checks trim and parse it themselves, scaled to kg/m³.
    substance.relativeLiquidDensity = fieldText(rows, Substance::liquidDensity);
    return substance;
}

} // namespace quarnel::calc
