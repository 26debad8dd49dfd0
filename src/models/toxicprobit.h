#pragma once
// When the toxic cloud takes its probit constants from the exposure limit. The consequence
// step says so in its calculation log under this same rule, so the log and the model cannot
// tell two stories.

namespace quarn2 {

//! [mg/m³] An exposure limit not above this is none to the toxic cloud.
inline constexpr float exposureLimitFloor = 0.00001f;

//! Whether the toxic cloud makes its probit constants A, B and n up from the exposure limit
//! `limit` [mg/m³]: one of them is 0 (all three are then made up, given ones too) and the
//! limit lies above exposureLimitFloor. With a constant 0 and no such limit the cloud cannot
//! form its thresholds.
constexpr bool probitConstantsFromExposureLimit(float a, float b, float n, float limit)
{
    return !(a != 0 && b != 0 && n != 0) && limit > exposureLimitFloor;
}

} // namespace quarn2
