#pragma once
// A substance of the catalogue (危险化学品) as the calculation steps read it: the release step's
// reading and the consequence step's, and the placeholders both take for no value. The steps
// compute with these readings, and the checks before them (storeddatacheck.h) refuse what the
// steps could not compute with, read the same way: both sit above this file, so that the
// number checked is the number computed with.

#include "calc/consequencesteps.h"

#include <cstdint>
#include <optional>
#include <string>

namespace quarnel::db {
class Recordset;
class Value;
}

namespace quarnel::calc {

//! The substances of boilers and inert pressure vessels (water or steam, a non-flammable
//! non-toxic compressed gas): the release step passes their sources over.
inline constexpr std::int64_t waterOrSteamSubstance = 4050;
inline constexpr std::int64_t inertCompressedGasSubstance = 4053;

//! What the release step multiplies the relative densities by: the liquid's (water = 1) to
//! kg/m³, the gas's (air = 1) to kg/m³.
inline constexpr double liquidDensityScale = 1000;
inline constexpr double gasDensityScale = 1.29;

//! A catalogue text that stands for no value ("无意义": does not apply, "无资料": no data); the
//! steps read it, as an empty value, as missing.
bool catalogueValueAbsent(const db::Value& value);

//! The number a stored value stands for as the release step converts it, as Basic converts it:
//! a number as it is, a text when all of it is one number; nothing for Null or a text such as
//! "无资料".
std::optional<double> releaseStepNumber(const db::Value& value);

//! A substance of the catalogue (危险化学品) as the release step reads it: a number is what the
//! stored value converts to (a text only when all of it is one number, ytmd, qtmd and Tb after
//! spaces and tabs are trimmed), nothing for Null or a text that is no number ("无资料",
//! "无意义", a range such as "-33~-30"). What the step then makes of a missing number (a
//! default, or a refusal naming the source) is its own.
struct ReleaseSubstance {
    std::string dangerousGoodsNumber;            //!< W_no; "2…" marks a gas of class 2
    std::optional<double> molarMass;             //!< mw [g/mol]
    std::optional<double> relativeLiquidDensity; //!< ytmd, water = 1
    std::optional<double> relativeGasDensity;    //!< qtmd, air = 1
    std::optional<double> boilingPoint;          //!< Tb [°C]
    std::optional<double> liquidSpecificHeat;    //!< Cp; one not above 0 counts as none
    std::optional<double> heatOfVaporisation;    //!< Hv
    std::optional<double> gasSpecificHeat;       //!< cv, the gas model's Cp; one not above 0 counts as none
};

//! The current row of the substance catalogue as the release step reads it.
ReleaseSubstance readReleaseSubstance(const db::Recordset& substance);

//! Whether the substance is a gas of class 2 (W_no beginning with "2": compressed, liquefied or
//! dissolved): the release step takes no default for its molar mass or boiling point, which
//! decide how much of it flashes and how it flows.
bool classTwoGas(const std::string& dangerousGoodsNumber);
inline bool classTwoGas(const ReleaseSubstance& substance) { return classTwoGas(substance.dangerousGoodsNumber); }

//! What the release step takes for a missing molar mass [g/mol] and boiling point [°C] of a
//! substance that is no gas of class 2.
inline constexpr float defaultMolarMass = 30;
inline constexpr float defaultBoilingPoint = 80;

//! The molar mass [g/mol] the release models compute with, and so the one the cloud they release
//! burns with (the vapour-cloud explosion and the flash fire): the catalogue's when it is a number
//! other than 0, or defaultMolarMass for a substance without one (Null, empty, "无资料", "无意义",
//! 0, a text that is no number) that is no gas of class 2; nothing for a gas of class 2 without
//! one, which the steps refuse by name (missingMolarMassMessage). `molarMass` is mw as the step
//! read it, `dangerousGoodsNumber` W_no.
std::optional<float> releasedMolarMass(const std::optional<double>& molarMass, const std::string& dangerousGoodsNumber);

//! The boiling point [°C] the release step computes with, and so the one the fireball of the
//! liquid it released boils at: the catalogue's when it is a number (a stored 0 is 0 °C), or
//! defaultBoilingPoint for a substance without one (Null, empty, "无资料", "无意义", a text that
//! is no number such as the range "35~40") that is no gas of class 2; nothing for a gas of
//! class 2 without one, whose release the release step refuses by name
//! (missingBoilingPointMessage). `boilingPoint` is Tb as the step read it (trimmedCatalogueNumber),
//! `dangerousGoodsNumber` W_no.
std::optional<float> releasedBoilingPoint(const std::optional<double>& boilingPoint,
                                          const std::string& dangerousGoodsNumber);

//! A catalogue value as the release step reads its densities and boiling point: the stored text
//! without the spaces and tabs around it, a number when all of it is one (releaseStepNumber);
//! nothing for Null. The consequence step reads the boiling point so too, so that the fireball
//! takes the boiling point the release took.
std::optional<double> trimmedCatalogueNumber(const db::Value& value);

//! A stored number of a hazard source as the consequence step reads it: Null is none, a text
//! only when it is one number in full (numtext::parseNumber).
std::optional<double> consequenceStepNumber(const db::Value& value);

//! The current row of the substance catalogue (危险化学品) as the consequence step reads it: a
//! property that is Null or no number in full (numtext::parseNumber) is missing; the boiling
//! point as the release step reads it (trimmedCatalogueNumber).
SubstanceData readCatalogueSubstance(const db::Recordset& rows);

} // namespace quarnel::calc
