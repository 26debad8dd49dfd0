// Fireball of a boiling-liquid expanding-vapour explosion.
#include "calc/cataloguesubstance.h"
#include "calc/consequencesteps.h"

#include "platform/core/numtext.h"

#include <cmath>

namespace quarnel::calc {

OutcomeOutput bleveOutcome(OutcomeContext& c, bool poolFireSkippedForInput)
{
    OutcomeOutput out;
    std::string& log = c.scenarioState.log;
    // With BLEVE off, the only effect is an extra line break in the log when the pool fire was
    // skipped for missing input.
    if (!c.scenario.bleve) {
        if (poolFireSkippedForInput)
            log += "\r\n";
        return out;
    }

    ModelAccess model(c.models.bleve);
    // Stored values are taken as absolute floats, so a negative value counts as given; an empty
    // value gives 0.
    auto magnitude = [](const std::optional<double>& v) { return v ? std::fabs(static_cast<float>(*v)) : 0.0f; };
    bool complete = true;
    const float heat = magnitude(c.substance.heatOfCombustion);
    // The negated test also treats NaN as missing.
    if (!(heat > 0)) {
        complete = false;
        log += "----物质[" + c.substance.name + "]的燃烧热为空，";
    } else {
        model.set("Hc", heat);
    }
    // The vapour pressure is only checked for presence; it is never passed to the model.
    if (!(magnitude(c.substance.vapourPressure) > 0)) {
        complete = false;
        log += "----物质[" + c.substance.name + "]的饱和蒸汽压为空，";
    }
    // the boiling point the release computed with: a stored 0 is 0 °C, and a substance without
    // one that is no liquefied gas boils at the release's default
    const std::optional<float> boilingPoint =
        releasedBoilingPoint(c.substance.boilingPoint, c.substance.dangerousGoodsNumber);
    if (!boilingPoint) {
        complete = false;
        log += "----物质[" + c.substance.name + "]的沸点为空，";
    }
    // All three checks run before this return, so the log names every missing property in one
    // line.
    if (!complete) {
        log += "BLEVE计算被忽略！\r\n";
        return out;
    }

    // an empty volume gives no fireball mass, which skips the outcome below
    float mass = static_cast<float>(c.source.inventory.value_or(0) * static_cast<double>(c.sourceState.liquidDensity));
    const double t = c.meanTemperature;
    // For example, t = 100 gives exp(4884.6 × (1/373.2 − 1/373)) ≈ 0.993, so Pa ≈ 97,300.
    const double pa = 98000 * std::exp((40630 / 8.318) * (1 / 373.2 - 1 / (t + 273)));
    model.set("Pa", static_cast<float>(pa));
    // Below the boiling point the fireball mass is halved, so 1000 becomes 500.
    if (c.meanTemperature < *boilingPoint)
        mass = mass / 2;
    model.set("FireBallMass", mass);
    outcomeProgressDot(c.run);

    // An empty count becomes 1. A count that rounds to 0, a negative count or NaN also becomes 1.
    double count = c.source.unitCount ? numtext::roundToEven(*c.source.unitCount) : 1;
    if (!(count > 0))
        count = 1;
    const bool sphere = numtext::like(c.source.category, "*球形*");
    model.setInteger("cylinderNum", 0);
    model.setInteger("sphereNum", 0);
    // Both counts are zeroed first, so only one of them is nonzero. The value is capped at 32767,
    // so 40000 units sends 32767.
    model.setInteger(sphere ? "sphereNum" : "cylinderNum", static_cast<int>(std::fmin(count, 32767)));
    model.setBoolean("swbj", true);
    // The inputs are already set on the model, but with no mass the model is never run and no
    // group or row is produced.
    if (!(mass > 0))
        return out;
    model.call("FireBallCalculate", "BLEVE");
    const FireResults r = model.fireResults();

    const double p = c.sourceState.routeSource ? 2 * ignitionProbability : ignitionProbability;
    // The weight is p's share of the not-yet-ignited remainder: a remainder of 0.8 and p = 0.1
    // give a weight of 0.08 and a new remainder of 0.72.
    const double probability = c.scenarioState.noIgnitionRemainder * p;
    c.scenarioState.noIgnitionRemainder = static_cast<float>(c.scenarioState.noIgnitionRemainder * (1 - p));
    OutcomeGroup group;
    group.kind = OutcomeGroupKind::Bleve;
    group.weight = probability;
    group.domino = r.quR0;
    group.radii = r.levels;
    out.groups.push_back(group);

    // The source keeps the largest domino radius over all outcomes, and a BLEVE that sets it
    // records a factor of 0.09.
    if (r.quR0 > c.sourceState.dominoRadius) {
        c.sourceState.dominoRadius = r.quR0;
        c.scenarioState.dominoFactor = 0.09f;
    }
    // A row is added only when the swr or zsr radius is positive.
    if (r.swr > 0 || r.zsr > 0) {
        out.rows.push_back(ConsequenceRow{"BLEVE", truncatedRadius(r.swr), truncatedRadius(r.zsr),
                                          truncatedRadius(r.qsr), truncatedRadius(r.quR0)});
        if (r.quR1 > c.sourceState.fireZoneMax) {
            c.sourceState.fireZoneMax = r.quR1;
            c.sourceState.fireWorstScenario = c.scenario.failureMode;
        }
    }
    return out;
}

} // namespace quarnel::calc
