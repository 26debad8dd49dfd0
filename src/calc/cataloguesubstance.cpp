#include "calc/cataloguesubstance.h"

#include "platform/core/numtext.h"
#include "platform/core/texttrim.h"
#include "platform/db/recordset.h"
#include "platform/db/schema.h"

namespace quarnel::calc {

namespace {

using db::Value;
namespace Substance = db::schema::Substance;

constexpr const char* noData = "无资料";

//! The number a stored value stands for, as Basic converts it: a number as it is, a text
//! when all of it is one number; nothing for Null or a text such as "无资料".
std::optional<double> convert(const Value& value)
{
    if (value.isNull())
        return std::nullopt;
    if (!value.isText())
        return value.toDouble();
    return numtext::parseNumber(value.toText());
}

std::optional<double> fieldNumber(const db::Recordset& rows, const char* name)
{
    return rows.hasField(name) ? consequenceStepNumber(rows[name]) : std::nullopt;
}

std::string fieldText(const db::Recordset& rows, const char* name)
{
    return rows.hasField(name) ? rows[name].toText() : std::string();
}

} // namespace

bool catalogueValueAbsent(const db::Value& value)
{
    if (value.isNull())
        return true;
    const std::string text = trimBlanks(value.toText());
    return text.empty() || text == "无意义" || text == noData;
}

ReleaseSubstance readReleaseSubstance(const db::Recordset& substance)
{
    ReleaseSubstance read;
    read.dangerousGoodsNumber = substance[Substance::dangerousGoodsNumber].toText();
    const Value& mw = substance[Substance::molarMass];
    read.molarMassGiven = !mw.isNull();
    read.molarMass = convert(mw);
    // the densities' "无资料" is no value; any other text must be a number
    auto density = [&substance](const char* column, bool& given, std::optional<double>& number) {
        const Value& stored = substance[column];
        const std::string text = stored.isNull() ? std::string() : trimSpaceAndTab(stored.toText());
        given = !stored.isNull() && text != noData;
        if (given)
            number = convert(Value(text));
    };
    density(Substance::liquidDensity, read.liquidDensityGiven, read.relativeLiquidDensity);
    density(Substance::gasDensity, read.gasDensityGiven, read.relativeGasDensity);
    const Value& tb = substance[Substance::boilingPoint];
    read.boilingPointGiven = !tb.isNull();
    if (read.boilingPointGiven)
        read.boilingPoint = convert(Value(trimSpaceAndTab(tb.toText())));
    read.liquidSpecificHeat = convert(substance[Substance::liquidSpecificHeat]);
    read.heatOfVaporisation = convert(substance[Substance::heatOfVaporisation]);
    read.gasSpecificHeat = convert(substance[Substance::gasSpecificHeat]);
    return read;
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
    substance.boilingPoint = fieldNumber(rows, Substance::boilingPoint);
    substance.toxicA = fieldNumber(rows, Substance::toxicA);
    substance.toxicB = fieldNumber(rows, Substance::toxicB);
    substance.toxicN = fieldNumber(rows, Substance::toxicN);
    substance.exposureLimit = fieldNumber(rows, Substance::exposureLimit);
    substance.dangerousGoodsNumber = fieldText(rows, Substance::dangerousGoodsNumber);
    substance.fireHazardClass = trimBlanks(fieldText(rows, Substance::fireHazardClass));
    substance.relativeLiquidDensity = fieldText(rows, Substance::liquidDensity);
    return substance;
}

} // namespace quarnel::calc
