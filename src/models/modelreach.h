#pragma once
// How far from its source a result of the consequence models can lie. The dispersion core
// marches a cloud downwind and sideways, the fire models scan the heat flux outwards and the
// blast model the overpressure: none goes beyond this distance, so that what the consequence
// step writes (a harm radius, a cloud's centre, a point of its outline) lies within it by
// construction, and a stored result beyond it cannot be one of theirs.

#include <algorithm>
#include <cmath>

namespace quarn2 {

//! The farthest distance [m] from its source that a march or scan of a consequence model
//! reaches. Positions are whole metres held as Singles and written as the general text of a
//! Single: from 10⁷ m on that text no longer tells whole metres apart (and a Single soon stops
//! counting them). A cloud that would reach farther is cut there, keeping its zones up to it; a
//! fireball's flux or a blast that would reach farther ends its model's calculation as an
//! arithmetic failure. Ordinary clouds come near it: a toxic plume
//! of 100 t over 10 minutes, followed down to the levels of a 30 mg/m³ exposure limit in
//! stable air, reaches 8.7·10⁶ m in the model.
inline constexpr double farthestReach = 1.0e7;

//! How far a pool fire's scans of the heat flux reach [m]: its lethality levels 2 to 6 (FxB to
//! FxF) and its radii lie before it.
inline constexpr double poolFireScanEnd = 2000;
static_assert(poolFireScanEnd <= farthestReach);

//! The diameter [m] of the pool fire's flame over a pool of `area` [m²]: three times (not two
//! times) the radius of the pool, 3·sqrt(area / π), rounded to three decimals; 10 when that is 0.
inline double poolFlameDiameter(float area)
{
    const double raw = 3.0 * std::sqrt(static_cast<double>(area) / 3.1415927);
    const double d = std::nearbyint(raw * 1000.0) / 1000.0;
    return d == 0 ? 10 : d;
}

//! The farthest from the pool's centre [m] that the pool fire over a pool of `area` [m²] puts
//! its lethality level 1 (FxA): where its scan ends, or the flame's half diameter (the pool's
//! own 1.5·sqrt(area / π)) when that is larger, as the single the model sets the level to. A
//! bound of what the model writes, never less.
inline double poolFireLevelOneReach(float area)
{
    const double half = poolFlameDiameter(area) / 2.0;
    // a pool beyond the models' reach fails the call and writes no level
    const double level = std::isfinite(half) && half <= farthestReach ? static_cast<double>(static_cast<float>(half)) : 0;
    return std::max(poolFireScanEnd, level);
}

} // namespace quarn2
