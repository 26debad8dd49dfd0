// Pool fire of the scenario's pool: the outcome, its ignition probability and its
// share of the release.
#include "calc/consequencesteps.h"

#include "platform/core/numtext.h"

#include <cmath>

namespace quarnel::calc {

namespace {

//! The burning rate used when the catalogue has none, by dangerous-goods number.
float defaultBurningRate(const std::string& dangerousGoodsNumber)
{
    struct Rule { const char* pattern; float rate; };
    // The rules are tried in order and the first match wins, so "21*" must come before "2*". A
    // number like 2105 gets 0.1, 2200 gets 0.05, 3100 gets 0.025, 3250 gets 0.015 and anything
    // else gets 0.01.
    const Rule rules[] = {{"21*", 0.1f}, {"2*", 0.05f}, {"31*", 0.025f}, {"32*", 0.015f}};
    for (const Rule& rule : rules)
        if (numtext::like(dangerousGoodsNumber, rule.pattern))
            return rule.rate;
    return 0.01f;
}

} // namespace

//! The ignition probability of a fire or explosion of a route source, by its working
//! temperature and fire-hazard class; 0.09 for every other source.
double routeAdjustedProbability(const SourceData& source, const SourceState& state, const SubstanceData& substance)
{
    double p = ignitionProbability;
    if (!state.routeSource)
        return p;
    // The adjustments combine: a source below −100 with class "甲" gives p/2 × 2 = p, and any other
    // nonempty class multiplies by 1.5.
    if (source.temperature && *source.temperature < -100)
        p = p / 2;
    if (!substance.fireHazardClass.empty())
        p = p * (substance.fireHazardClass == "甲" ? 2 : 1.5);
    return p;
}

OutcomeOutput poolFireOutcome(OutcomeContext& c, bool& skippedForInput)
{
    OutcomeOutput out;
    // The flag is cleared before any return, so a caller sees false whenever the fire was not
    // skipped for input.
    skippedForInput = false;
    const float heat = c.substance.heatOfCombustion ? std::fabs(static_cast<float>(*c.substance.heatOfCombustion)) : 0.0f;
    if (!c.scenario.poolFire)
        return out;
    outcomeProgressDot(c.run);

    std::string& log = c.scenarioState.log;
    bool complete = true;
    // Only an empty or zero area is refused; a negative area passes through to the model.
    if (!c.scenario.poolArea || *c.scenario.poolArea == 0) {
        complete = false;
        log += "----液池面积为0，";
    }
    if (!(heat > 0)) {
        // The "----" prefix goes only on the first complaint of the line.
        log += (complete ? "----物质[" : "物质[") + c.substance.name + "]的燃烧热为空，";
        complete = false;
    }
    if (!complete) {
        log += "池火灾计算被忽略！\r\n";
        skippedForInput = true;
        return out;
    }

    ModelAccess model(c.models.poolFire);
    model.set("DamS", static_cast<float>(*c.scenario.poolArea));
    model.set("HFj", heat * 1000.0f);
    float rate = c.substance.burningRate ? static_cast<float>(*c.substance.burningRate) : 0.0f;
    // A missing or zero burning rate is logged and replaced by the default for the substance's
    // dangerous-goods number.
    if (rate == 0) {
        log += "----物质[" + c.substance.name + "]的燃烧速率空，系统自动选取了常用值代替，池火灾计算结果准确性降低！\r\n";
        rate = defaultBurningRate(c.substance.dangerousGoodsNumber);
    }
    model.set("mf", rate);
    model.setBoolean("swbj", true);
    model.call("PoolFireCalculate", "池火");
    const FireResults r = model.fireResults();

    // Unlike the BLEVE and flash-fire steps, the group weight is p itself, not p times the
    // remainder, although the remainder is still reduced by (1 − p).
    const double p = routeAdjustedProbability(c.source, c.sourceState, c.substance);
    c.scenarioState.noIgnitionRemainder = static_cast<float>(c.scenarioState.noIgnitionRemainder * (1 - p));
    OutcomeGroup group;
    group.kind = OutcomeGroupKind::PoolFire;
    group.weight = p;
    group.domino = r.quR0;
    group.radii = r.levels;
    out.groups.push_back(group);

    if (r.quR0 > c.sourceState.dominoRadius) {
        c.sourceState.dominoRadius = r.quR0;
        // The domino factor stored is this fire's ignition probability.
        c.scenarioState.dominoFactor = static_cast<float>(p);
    }
    if (r.swr > 0 || r.qsr > 0) {
        out.rows.push_back(ConsequenceRow{"池火", truncatedRadius(r.swr), truncatedRadius(r.zsr),
                                          truncatedRadius(r.qsr), truncatedRadius(r.quR0)});
        // The fire-zone candidate is quR1 plus 50, so a quR1 of 30 competes as 80.
        const float candidate = r.quR1 + 50;
        if (candidate > c.sourceState.fireZoneMax) {
            c.sourceState.fireZoneMax = candidate;
            c.sourceState.fireWorstScenario = c.scenario.failureMode;
        }
    }
    return out;
}

} // namespace quarnel::calc
