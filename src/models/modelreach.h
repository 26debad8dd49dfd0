#pragma once
// How far from its source a result of the consequence models can lie. The dispersion core
// marches a cloud downwind and sideways, the fire models scan the heat flux outwards and the
// blast model the overpressure: none goes beyond this distance, so that what the consequence
// step writes (a harm radius, a cloud's centre, a point of its outline) lies within it by
// construction, and a stored result beyond it cannot be one of theirs.

namespace quarn2 {

//! The farthest distance [m] from its source that a march or scan of a consequence model
//! reaches. Positions are whole metres held as Singles and written as the general text of a
//! Single: from 10⁷ m on that text no longer tells whole metres apart (and a Single soon stops
//! counting them). A cloud, a fireball's flux or a blast that would reach farther ends its
//! model's calculation as an arithmetic failure. Ordinary clouds come near it: a toxic plume
//! of 100 t over 10 minutes, followed down to the levels of a 30 mg/m³ exposure limit in
//! stable air, reaches 8.7·10⁶ m in the model.
inline constexpr double farthestReach = 1.0e7;

} // namespace quarn2
