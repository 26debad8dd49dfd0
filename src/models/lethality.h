#pragma once
// What the fire and blast models share: the probability of a probit, the six
// lethality levels kept per object, the damage-zone thresholds kept per object,
// and the heat-flux thresholds of the burn probits for an exposure time.

#include <array>
#include <optional>

namespace quarn2 {

//! Probability of the probit Y: the standard normal distribution function at
//! Y - 5, with |Y - 5| cut to hundredths toward zero (sign kept), so the result
//! moves in steps of 0.01 in Y; 1 when Y - 5 >= 5, 0 when Y - 5 <= -5 (and for
//! a Y that is not a number).
float ProbitToProbability(float probit);

//! The lethality of each level of the fire and blast classes, in level order
//! (100 %, 10 %, 1 %, 0.1 %, 0.01 %, 0.001 %).
inline constexpr int lethalityLevelCount = 6;

//! The 1 % probit: from 2.651 upward in steps of `step` (0.002; 0.005 for the
//! fireball) until ProbitToProbability reaches 1 %; ends at 2.671.
float searchOnePercentProbit(float step);

//! The six probits of the lethality levels: 10, 3.723, the searched 1 % probit,
//! 1.921, 1.281, 0.742.
std::array<float, lethalityLevelCount> lethalityLevelProbits(float searchStep);

//! Per object of the fire and blast classes: one Single per lethality level,
//! entry k belonging to result k of FxA .. FxF. Blast classes hold overpressures
//! (Pa), fire classes probits. Built on the first call that needs it, kept for
//! the object's life.
class LethalityLevelTable {
public:
    //! Blast classes check level 5, fire classes level 4: the table is (re)built
    //! whenever that entry is below 1, so in practice once per object.
    bool needsBuild(int checkLevel) const { return entries_[checkLevel - 1] < 1.0f; }

    //! Overpressure of each level by the death probit Y = -8.2513 + 1.1183 ln dP;
    //! level 1 is 250000 Pa rather than the overpressure of probit 10.
    void buildBlast();
    //! The probits themselves; `searchStep` is the step of the 1 % search.
    void buildFire(float searchStep);

    //! Entry of level 1 .. 6.
    float level(int level) const { return entries_[level - 1]; }
    const std::array<float, lethalityLevelCount>& entries() const { return entries_; }

private:
    std::array<float, lethalityLevelCount> entries_{};
};

//! Per object of the blast and fire classes: the thresholds of the damage zones
//! quR0 .. quR4 (overpressure in Pa or heat flux in W/m²). Each model fills it
//! by its own rule.
struct DamageZoneThresholds {
    std::array<float, 5> entries{};

    //! Fills every entry that is not greater than 0 from `values`; entries
    //! already set are kept.
    void fillWhereNotPositive(const std::array<float, 5>& values);
};

//! Heat-flux thresholds (W/m², each rounded to a Single) of the burn probits.
struct BurnProbitThresholds {
    float death = 0;          //!< swr: Y = -37.23 + 2.56 ln(t q^(4/3)) at Y = 5
    float seriousInjury = 0;  //!< zsr: Y = -43.14 + 3.0188 ln(t q^(4/3)) at Y = 5
    float lightInjury = 0;    //!< qsr: Y = -39.83 + 3.0186 ln(t q^(4/3)) at Y = 5
    float propertyDamage = 0; //!< ccr: q = 6730 t^-0.8 + 25400
    //! Level k by the death equation solved for the level's probit; 0 for a level whose probit is 0.
    std::array<float, lethalityLevelCount> levels{};
};

//! The thresholds for the casualty exposure time and the property-damage
//! exposure time (s), with the level probits of a fire class's table. nullopt
//! when a time is not positive or a threshold is not a finite Single (the
//! arithmetic failure that ends the caller's call).
std::optional<BurnProbitThresholds> burnProbitThresholds(double casualtyTime, double propertyTime,
                                                         const LethalityLevelTable& probits);

//! The most severe of the six levels whose heat-flux threshold q reaches (index 0 to 5),
//! or -1 for none. A level without a threshold (0) is never reached.
int firstLevelReached(const std::array<float, lethalityLevelCount>& levelFlux, double q);

//! Writes the six level distances into a fire class's results FxA to FxF.
template <class FireModel>
void setLevelDistances(FireModel& model, const std::array<float, lethalityLevelCount>& distance)
{
    model.FxA = distance[0];
    model.FxB = distance[1];
    model.FxC = distance[2];
    model.FxD = distance[3];
    model.FxE = distance[4];
    model.FxF = distance[5];
}

} // namespace quarn2
