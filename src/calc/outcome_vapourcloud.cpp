// Vapour-cloud explosion and flash fire of the released vapour, the flash fire in
// each weather case.
#include "calc/cataloguesubstance.h"
#include "calc/consequencesteps.h"

#include <cmath>

namespace quarnel::calc {

OutcomeOutput vapourCloudOutcome(OutcomeContext& c)
{
    OutcomeOutput out;
    // the molar mass is read for every scenario: the toxic step uses it too
    c.scenarioState.molarMass = c.substance.molarMass ? static_cast<float>(*c.substance.molarMass) : 0.0f;
    if (!c.scenario.vapourCloud)
        return out;
    // the cloud burns as it was released: with the molar mass the release models took, their
    // default for a substance without one (a gas of class 2 without one is refused, as there)
    const std::optional<float> released = releasedMolarMass(c.substance.molarMass, c.substance.dangerousGoodsNumber);
    // A missing molar mass aborts the step by throwing instead of logging a skip.
    if (!released)
        throw MissingMolarMass(c.substance.name);
    const float molarMass = *released;

    std::string& log = c.scenarioState.log;
    const std::string name = c.substance.name;
    bool first = true;
    // The first complaint uses firstForm and later ones use laterForm. Once anything is appended,
    // first becomes false, which is the skip test below.
    auto append = [&](const std::string& firstForm, const std::string& laterForm) {
        log += first ? firstForm : laterForm;
        first = false;
    };
    ModelAccess cloud(c.models.flammableCloud);
    double limitConcentration = 0;
    if (c.substance.lowerExplosionLimit)
        limitConcentration = std::fabs(static_cast<float>(*c.substance.lowerExplosionLimit) * 10000.0 *
                                       static_cast<double>(molarMass) / 22.4);
    if (limitConcentration > 0)
        cloud.set("cND", static_cast<float>(limitConcentration));
    if (!(limitConcentration > 0))
        append("----物质[" + name + "]的爆炸下限为空，", "----物质[" + name + "]的爆炸下限为空，");
    const double heat = c.substance.heatOfCombustion.value_or(0);
    // NaN also fails this test and counts as missing.
    if (!(heat > 0))
        append("----物质[" + name + "]的燃烧(爆)热为空，", "燃烧(爆)热为0，");
    if (!vapourReleased(c.scenario))
        append("----蒸发速率为0，", "蒸发速率为0，");
    if (!(limitConcentration > 0))
        append("----物质[" + name + "]的爆炸下线为空，", "----物质[" + name + "]的爆炸下线为空，");
    if (!first) {
        log += "云爆(闪火)计算被忽略！\r\n";
        return out;
    }

    // an empty cloud mass gives no blast and no cloud
    const double cloudMass = c.scenario.cloudMass.value_or(0);
    ModelAccess blast(c.models.vapour);
    blast.set("VaporMass", static_cast<float>(cloudMass));
    blast.set("Qkj", static_cast<float>(heat));
    blast.setBoolean("swbj", true);
    blast.call("VaporCalculate", "云爆");
    const FireResults r = blast.fireResults();

    // The flash fire's weight is the ignition probability's share of the remainder, and the
    // remainder then shrinks by (1 − ignitionProbability).
    const double flashWeight = ignitionProbability * c.scenarioState.noIgnitionRemainder;
    c.scenarioState.noIgnitionRemainder =
        static_cast<float>(c.scenarioState.noIgnitionRemainder * (1 - ignitionProbability));
    int casesWithOutlineA = 0;
    for (int k = 0; k < 4; ++k) {
        const WeatherCase& weatherCase = c.weather.cases[static_cast<std::size_t>(k)];
        cloud.set("averspeedA", weatherCase.speed);
        cloud.setText("stableProbA", weatherCase.stability);
        cloud.setBoolean("continnue", c.scenario.continuous);
        // A continuous release passes cloudMass/600, and a wind below 1.5 quarters a continuous
        // amount or halves an instantaneous one. A continuous 6000 becomes 10, then 2.5 at speed
        // 1.0; an instantaneous 6000 becomes 3000 at speed 1.0.
        double amount = c.scenario.continuous ? cloudMass / 600 : cloudMass;
        if (weatherCase.speed < 1.5f)
            amount = c.scenario.continuous ? amount / 4 : amount / 2;
        cloud.setDouble("successMass", amount);
        const std::string mode = cloudModeText("闪火:", weatherCase);
        cloud.call("CpoisonCalculate", mode);
        const float cutAt = cloud.cloudCutAt();
        if (cutAt > 0)
            logCloudCut(log, mode, cutAt);
        const std::string outlineA = cloud.text("ZNDXYA");
        const std::string outlineB = cloud.text("ZNDXYB");
        // Counted before the skip below; the blast row at the end is written only if at least one
        // weather case gave outline A.
        if (!outlineA.empty())
            ++casesWithOutlineA;
        // A case with neither outline adds no rows and also skips the domino and fire-zone updates
        // below.
        if (outlineA.empty() && outlineB.empty())
            continue;
        const float centreA = cloud.single("CenterA");
        const float centreB = cloud.single("CenterB");
        DispersionRow dispersion;
        dispersion.mode = "闪火";
        dispersion.weatherCase = k;
        dispersion.stability = weatherCase.stability;
        dispersion.speed = weatherCase.speed;
        dispersion.releaseProbability = c.scenarioState.releaseProbability;
        dispersion.ignitionProbability = flashWeight;
        dispersion.centre = centreA;
        dispersion.outlines = {outlineA, outlineB};
        out.rows.push_back(dispersion);
        // its death zone is the half-LEL outline (B)
        const int openZones = (cloud.cloudOpenLevels() & 2) != 0 ? cutZoneBits[0] : 0;
        // The death radius reported is twice CenterB.
        out.rows.push_back(ConsequenceRow{mode, 2 * centreB, 0, 0, 0, cutAt, openZones});
        // Only weather cases slower than 1.2 let the blast raise the domino radius (factor 0.09)
        // and the fire zone, whose candidate is quR1 plus CenterA.
        if (weatherCase.speed < 1.2f) {
            if (r.quR0 > c.sourceState.dominoRadius) {
                c.sourceState.dominoRadius = r.quR0;
                c.scenarioState.dominoFactor = 0.09f;
            }
            const float candidate = r.quR1 + centreA;
            if (candidate > c.sourceState.fireZoneMax) {
                c.sourceState.fireZoneMax = candidate;
                c.sourceState.fireWorstScenario = c.scenario.failureMode;
            }
        }
    }

    OutcomeGroup group;
    group.kind = OutcomeGroupKind::VapourCloud;
    // The group weight is the route-adjusted probability, not the flashWeight used in the
    // dispersion rows.
    group.weight = routeAdjustedProbability(c.source, c.sourceState, c.substance);
    group.domino = r.quR0;
    group.radii = r.levels;
    out.groups.push_back(group);

    // The blast row needs a positive swr or zsr and at least one weather case with outline A.
    if ((r.swr > 0 || r.zsr > 0) && casesWithOutlineA > 0)
        out.rows.push_back(ConsequenceRow{"云爆", truncatedRadius(r.swr), truncatedRadius(r.zsr),
                                          truncatedRadius(r.qsr), truncatedRadius(r.quR0)});
    return out;
}

} // namespace quarnel::calc
