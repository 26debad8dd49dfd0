#include "models/cpoisonndclass.h"

#include "models/dispatch.h"
#include "models/gaussiancloudcore.h"

#include <array>

namespace quarn2 {

bool CpoisonNDClass::CpoisonCalculate()
{
    marchCounts = {};
    cloudCutAt = 0;
    cloudOpenLevels = 0;
    ZNDXYA = Value(std::string());
    ZNDXYB = Value(std::string());
    CenterA = 0;
    CenterB = 0;
    if (!(cND > 0.00001f))
        return true;

    const std::array<float, 2> thresholds{cND, cND / 2.0f};
    CloudCoreInput input;
    input.plume = continnue.isTrue();
    input.successMass = successMass;
    input.windSpeed = averspeedA;
    input.stability = stableProbA;
    input.groundCode = groundCode;
    input.releaseHeight = Zzz;
    input.thresholds = thresholds;
    input.referenceConcentration = cND;
    input.options = {.upperCaseStability = false, .puffTimeWidening = false, .puffCrosswindCap = 20000};
    input.counts = &marchCounts;
    double cutAt = 0;
    input.cutAt = &cutAt;

    std::vector<CloudLevelResult> levels;
    // an arithmetic failure: the caller is told; a cloud the march cannot follow to its end
    // keeps what was followed (see the toxic cloud)
    if (!runGaussianCloudCore(input, levels))
        return false;
    cloudCutAt = static_cast<float>(cutAt);
    if (cutAt > 0)
        cloudOpenLevels = (levels[0].openAtCut ? 1 : 0) | (levels[1].openAtCut ? 2 : 0);

    if (levels[0].farthestX != 0)
        CenterA = levels[0].farthestX / 2.0f;
    if (levels[1].farthestX != 0)
        CenterB = levels[1].farthestX / 2.0f;
    if (levels[0].cloudWidestY > 0) {
        CenterAy = levels[0].widestY;
        ZNDXYA = Value(levels[0].profile);
    }
    if (levels[1].cloudWidestY > 0) {
        CenterBy = levels[1].widestY;
        ZNDXYB = Value(levels[1].profile);
    }
    return true;
}

namespace {
const ModelClassRegistration<CpoisonNDClass> registration{
    "CpoisonNDClass",
    {
        {"continnue", 0x00, &CpoisonNDClass::continnue},
        {"cND", 0x01, &CpoisonNDClass::cND},
        {"averspeedA", 0x02, &CpoisonNDClass::averspeedA},
        {"stableProbA", 0x03, &CpoisonNDClass::stableProbA},
        {"groundCode", 0x04, &CpoisonNDClass::groundCode},
        {"Zzz", 0x05, &CpoisonNDClass::Zzz},
        {"successMass", 0x06, &CpoisonNDClass::successMass},
        {"ZNDXYA", 0x07, &CpoisonNDClass::ZNDXYA},
        {"ZNDXYB", 0x08, &CpoisonNDClass::ZNDXYB},
        {"CenterA", 0x09, &CpoisonNDClass::CenterA},
        {"CenterB", 0x0A, &CpoisonNDClass::CenterB},
        {"CenterAy", 0x0B, &CpoisonNDClass::CenterAy},
        {"CenterBy", 0x0C, &CpoisonNDClass::CenterBy},
    },
    "CpoisonCalculate", &CpoisonNDClass::CpoisonCalculate,
    {{"cloudCutAt", &CpoisonNDClass::cloudCutAt}, {"cloudOpenLevels", &CpoisonNDClass::cloudOpenLevels}}};
} // namespace

} // namespace quarn2
