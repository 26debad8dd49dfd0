#pragma once
// What a real substance can hold in each catalogue column that a calculation step reads as a
// number, in the column's unit (see the head of the catalogue's SQL). One table for every
// place that meets the values: the substance window's save refuses a typed number outside its
// bound before anything is stored, and the release and consequence steps refuse a stored one
// (a catalogue written before, or by another program) before they write anything.
//
// Each bound is wide enough that every substance that exists passes (the lightest and the
// densest, helium's tiny heat of vaporisation, mercury's small specific heat) and, where a
// value is commonly written in a neighbouring unit, narrow enough to catch it: a density in
// kg/m³, a molar mass in kg/mol, a heat in kJ. The boiling point's bound reaches 6 000 °C,
// above the highest boiling points there are, so the metals and salts of the catalogue pass it.
// The placeholders "无资料" and "无意义" and an empty value are no number and meet no bound:
// the steps treat them as missing.

#include <optional>
#include <string>
#include <string_view>

namespace basedata {

//! The numbers a catalogue column may hold: from `low` to `high`, each end included or not.
struct CatalogueBound {
    const char* column;   //!< the column of 危险化学品
    double low;
    bool lowIncluded;
    double high;
    bool highIncluded;
    const char* lowText;  //!< the ends as a refusal states them
    const char* highText;
    const char* unit;     //!< as the refusal follows the range with it
    const char* caption;  //!< the caption of the column's box in the substance window
    //! The steps read a 0 in this column as no value (they take their default, or leave out
    //! what needs it and say so in the calculation log), as they read an empty one.
    bool zeroMeansNone = false;

    //! Whether `value` lies within; a NaN or an infinity never does.
    bool contains(double value) const;
    //! Whether the column may hold `value`: within, or 0 where that means no value.
    bool admits(double value) const;
};

//! Mw [g/mol]. Hydrogen, 2.016, is the lightest substance there is, so any molar mass written
//! in kg/mol (ammonia's 0.017) falls below 2. Polymers of the catalogue of hazardous chemicals
//! (nitrocellulose) reach some 10⁶ and the longest industrial polymers 10⁷, so the upper end
//! lies above every real substance rather than at a unit.
//! An Mw of 0 is none, as an empty one: the release takes 30 g/mol for it (and refuses a gas of
//! class 2 without one), the vapour-cloud explosion is left out with a line in the log, and a
//! toxic cloud is refused by name.
inline constexpr CatalogueBound molarMassBound{"Mw", 2, true, 1e8, true, "2", "100000000", " g/mol", "分子量(g/mol)",
                                               true};

//! ytmd, the liquid's density relative to water. Liquid hydrogen (0.071 at its boiling point)
//! is the lightest liquid, mercury (13.6) the densest at ordinary temperatures; 25 lies above
//! osmium (22.6), the densest matter of all. Any density in kg/m³ is at least liquid
//! hydrogen's 70.8 and so beyond 25.
inline constexpr CatalogueBound liquidDensityBound{"ytmd", 0.05, true, 25, true, "0.05", "25", "，以水为1", "相对水密度"};

//! qtmd, the gas's density relative to air. Hydrogen (0.0695) is the lightest gas, so 0.06
//! catches nothing real; a vapour weighs its molar mass over air's 28.96 g/mol, and 175 is a
//! vapour of 5 000 g/mol: the heaviest real gases (tungsten and uranium hexafluorides, 10 to
//! 12) and the vapours of the heaviest molecules that boil undecomposed are far below.
inline constexpr CatalogueBound gasDensityBound{"qtmd", 0.06, true, 175, true, "0.06", "175", "，以空气为1", "相对空气密度"};

//! Hv [J/kg] at the boiling point. Helium has the smallest heat of vaporisation (20 900 J/kg;
//! its light isotope 8 500), water the largest of every substance liquid or gaseous at
//! ordinary temperatures (2 257 000 J/kg), so every such value written in kJ/kg (2 257 at
//! most) falls below 5 000. The light elements boiling far above hold the most: beryllium
//! 3.3·10⁷, boron 4.5·10⁷, carbon about 6·10⁷ J/kg; 10⁸ lies above them all.
//! An Hv of 0 is none, as an empty one: the liquid release then flashes by its factor for a
//! substance without heat capacities, and refuses by name a pool that would boil.
inline constexpr CatalogueBound heatOfVaporisationBound{"Hv", 5000, true, 1e8, true, "5000", "100000000", " J/kg",
                                                        "液体汽化热(J/kg)", true};

//! Cp [J/(kg·K)], the liquid's specific heat. Mercury has the smallest (140), liquid
//! hydrogen the largest (9 700), so every value written in kJ/(kg·K) (9.7 at most) falls
//! below 100, and every value written in J/(kmol·K) (ammonia's 75 600; none of a liquid below
//! 25 000) lies above 20 000.
//! A Cp of 0 is none to the release step, which then takes the model's own pair of heats.
inline constexpr CatalogueBound liquidHeatCapacityBound{"Cp", 100, true, 20000, true, "100", "20000",
                                                        " J/(kg·K)", "液体定压比热(J/(kg.K))", true};

//! Cv [J/(kg·K)], the gas's specific heat at constant pressure. Radon has the smallest (94)
//! and hydrogen the largest (14 300, 15 000 at 1 000 K), so every value written in kJ/(kg·K)
//! (15 at most) falls below 50; no gas holds less than 20.8 J/(mol·K), so a value written in
//! J/(kmol·K) lies above 20 000.
//! A Cv of 0 is none to the release step, which then takes the gas model's defaults.
inline constexpr CatalogueBound gasHeatCapacityBound{"Cv", 50, true, 20000, true, "50", "20000", " J/(kg·K)",
                                                     "气体定压比热(J/(kg.K))", true};

//! Tb [°C]: above absolute zero (helium boils at −268.9 °C) and at most 6 000 °C, above the
//! highest boiling points there are (tungsten 5 555 °C, rhenium 5 596 °C). A boiling point
//! that is no number is the steps' own: the release takes 80 °C (a liquefied gas then
//! computes nothing but its whole-inventory rows), the fireball leaves it out.
inline constexpr CatalogueBound boilingPointBound{"Tb", -273.15, false, 6000, true, "-273.15", "6000", " ℃",
                                                  "液体沸点(℃)"};

//! 爆炸下限(V%) [% by volume]: below 100 (the substance alone). The lower explosion limit times
//! the fuel's molar heat of combustion is nearly the same for every fuel (about 4 400 kJ/mol
//! by volume percent), so a limit of 0.1 % would take a vapour releasing 44 000 kJ/mol, a
//! hydrocarbon of some 70 carbon atoms (1 000 g/mol) that forms no vapour; the lowest real
//! limits, of heavy hydrocarbons, are near 0.5 %.
//! A limit of 0 is none, as an empty one: the substance forms no explosive cloud (the
//! classification and the vapour-cloud explosion read it so).
inline constexpr CatalogueBound lowerExplosionLimitBound{"爆炸下限(V%)", 0.1, true, 100, false, "0.1", "100",
                                                         " V%", "爆炸下限(v%)", true};

//! Pv [kPa], the saturated vapour pressure at 20 °C: above 0. A substance above its critical
//! temperature at 20 °C has none, and of the others carbon dioxide's 5 730 kPa is the highest,
//! so a value written in Pa above 10 000 is caught.
//! A Pv of 0 is none to the fireball, which is then left out with a line in the calculation log.
inline constexpr CatalogueBound vapourPressureBound{"Pv", 0, false, 10000, true, "0", "10000", " kPa",
                                                    "饱和蒸汽压(Kpa)", true};

//! Hc [kJ/kg], the heat of combustion (for explosives the explosion energy). Hydrogen has the
//! largest (120 000, 141 800 with its water condensed), the weakest explosives the smallest
//! (about 1 500), so a value written in MJ/kg (142 at most) falls below 500 and one written in
//! J/kg lies above 150 000.
//! An Hc of 0 is none, as an empty one: the substance does not burn (the classification gives
//! it no fire or explosion, and the outcomes that need it are left out with a line in the log).
inline constexpr CatalogueBound heatOfCombustionBound{"Hc", 500, true, 150000, true, "500", "150000", " kJ/kg",
                                                      "燃烧(爆)热(KJ/kg)", true};

//! 燃烧速率 [kg/(m²·s)], the burning rate of a pool: the alcohols burn slowest (0.015),
//! liquefied hydrogen and natural gas fastest (0.1 to 0.2, below 0.3 even on water); a rate
//! written in g/(m²·s) (15 at least) lies above 1.
//! A rate of 0, like an empty one, takes the pool fire's default rate for the substance's class.
inline constexpr CatalogueBound burningRateBound{"燃烧速率", 0.001, true, 1, true, "0.001", "1", " kg/(m²·s)",
                                                 "燃烧速率(kg/m2/s)", true};

//! 接触限值 [mg/m³], the occupational exposure limit: above 0; the largest, carbon dioxide's
//! short-term limit, is 54 000. A negative limit is no concentration; the toxic cloud would
//! compute with its magnitude, a figure nobody wrote.
//! A limit of 0 is none to the toxic cloud, as an empty one.
inline constexpr CatalogueBound exposureLimitBound{"接触限值", 0, false, 1e5, true, "0", "100000", " mg/m³",
                                                   "接触限值(mg/m3)", true};

//! The toxic probit Y = A + B·ln(Cⁿ·t), C in ppm, t in minutes. B is the rise of the probit
//! per unit of ln(Cⁿ·t): published values lie between 0.4 and 6. Below 0.1 the step from 1 %
//! to 99 % lethality (4.65 probits) would spread over a load ratio of e^46.5, more than lies
//! between a trace and the pure gas; above 100 it would lie within 5 % of load, finer than
//! any toxicity test tells.
//! A 0 is none when A, B and n all are (probitCoefficientsConsistent).
inline constexpr CatalogueBound toxicBBound{"毒性系数B", 0.1, true, 100, true, "0.1", "100", "", "毒性系数B", true};
//! n, the weight of concentration against time: published values lie between 0.5 and 4. At
//! 0.1 a tenfold concentration would weigh 1.26 times, at 10 a doubled one a thousand times.
inline constexpr CatalogueBound toxicNBound{"毒性系数N", 0.1, true, 10, true, "0.1", "10", "", "毒性系数n", true};
//! A = 5 − B·ln(L), L the load (ppmⁿ·min) that kills half. With B and n within their bounds
//! and L anywhere from a thousandth of a ppm for a minute to the pure gas (10⁶ ppm) for a day,
//! A lies between 5 − 100·(10·ln 10⁶ + ln 1 440) = −14 538 and 5 + 100·10·ln 1 000 = 6 913.
//! Published values lie between about −110 and 0.
inline constexpr CatalogueBound toxicABound{"毒性系数A", -15000, true, 7000, true, "-15000", "7000", "", "毒性系数A"};

//! Whether the probit coefficients A, B and n, each as the steps read it (nothing when absent),
//! are given together or not at all: all three numbers other than 0, or all three 0 or
//! absent, when the toxic cloud has no coefficients and derives them from the exposure limit.
//! The cloud derives all three from the limit as soon as one of them is 0, so coefficients
//! given in part would be set aside without a word, and a B or n of 0 makes the probit no
//! function of the dose.
bool probitCoefficientsConsistent(std::optional<double> a, std::optional<double> b, std::optional<double> n);

//! The refusal, after the caption of the box of a coefficient that is 0 or absent beside one
//! that is given, of what probitCoefficientsConsistent refuses.
inline constexpr const char* probitPartRefusal =
    "为0或无资料，而另有毒性系数已给出：毒性系数A、B、n须都给出，或都为0或无资料（表示没有毒性系数，由接触限值估算）！";

//! The bound of catalogue column `column` (its name compared as the database compares field
//! names), or nothing for a column no step reads as a number.
const CatalogueBound* catalogueBoundOf(std::string_view column);

//! Whether `text` (trimmed) is one of the catalogue's placeholders, "无资料" or "无意义".
bool cataloguePlaceholder(std::string_view text);

//! The range of `bound` as the refusals state it, with its unit and, where 0 means no value,
//! how to write none: "0.05～25，以水为1".
std::string catalogueBoundRange(const CatalogueBound& bound);

//! The refusal of a value outside `bound`, after the caption of its box:
//! "超出实际物质的范围（0.05～25，以水为1）！".
std::string catalogueBoundRefusal(const CatalogueBound& bound);

//! The refusal of `text`, typed into `bound`'s column, that is no number, after the caption of
//! its box, naming the text ("“1,5”不是一个数（应为…）！"): every step reads the column as a
//! number, and reads such a text as none or as a default of its own, not as what was meant.
std::string catalogueNumberRefusal(const CatalogueBound& bound, std::string_view text);

//! The refusal of a typed text of column `column`: nothing when the column has no bound, or the
//! text is empty or a placeholder; catalogueNumberRefusal when it is no number
//! (numtext::parseNumber); catalogueBoundRefusal when the number is not one the column admits.
std::optional<std::string> catalogueTextRefusal(std::string_view column, std::string_view trimmedText);

} // namespace basedata
