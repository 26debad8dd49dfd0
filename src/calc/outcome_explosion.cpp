// Whole explosion of a released inventory and burst of a pressurised vessel.
#include "calc/consequencesteps.h"

#include "hazards/hazardcategory.h"

#include "platform/core/numtext.h"

#include <cmath>

namespace quarnel::calc {

namespace {

//! The text without its last character ("、" is three bytes in UTF-8).
std::string withoutLastCharacter(const std::string& text)
{
    // The loop steps back over UTF-8 continuation bytes (10xxxxxx) to the lead byte of the last
    // character, so "a、" yields "a" and an empty text stays empty.
    std::size_t end = text.size();
    while (end > 0) {
        --end;
        if ((static_cast<unsigned char>(text[end]) & 0xC0) != 0x80)
            break;
    }
    return text.substr(0, end);
}

OutcomeGroup groupOf(double weight, const FireResults& r)
{
    OutcomeGroup group;
    group.kind = OutcomeGroupKind::WholeExplosion;
    group.weight = weight;
    group.domino = r.quR0;
    group.radii = r.levels;
    return group;
}

// The domino factor of a blast that sets the largest radius is 1.
void recordBlast(OutcomeContext& c, OutcomeOutput& out, const char* mode, const FireResults& r)
{
    if (r.quR0 > c.sourceState.dominoRadius) {
        c.sourceState.dominoRadius = r.quR0;
        c.scenarioState.dominoFactor = 1;
    }
    // Unlike the BLEVE step, the test here is on swr or qsr.
    if (r.swr > 0 || r.qsr > 0) {
        out.rows.push_back(ConsequenceRow{mode, truncatedRadius(r.swr), truncatedRadius(r.zsr),
                                          truncatedRadius(r.qsr), truncatedRadius(r.quR0)});
        if (r.quR1 > c.sourceState.fireZoneMax) {
            c.sourceState.fireZoneMax = r.quR1;
            c.sourceState.fireWorstScenario = c.scenario.failureMode;
        }
    }
}

OutcomeOutput wholeExplosion(OutcomeContext& c)
{
    OutcomeOutput out;
    std::string complaints;
    // an empty volume or count leaves the quantity unknown: it counts as missing, since
    // neither the blast mass check nor the frequency can be made without it
    const double quantity = c.source.inventory.value_or(0) * c.source.unitCount.value_or(0);
    if (!c.source.inventory || !c.source.unitCount || quantity <= 0)
        complaints = "[" + c.substance.name + "]总量为空、";
    const double heat = c.substance.heatOfCombustion.value_or(0);
    if (heat <= 0)
        complaints += "燃烧(爆)热为空、";
    if (!complaints.empty()) {
        // This replaces the scenario log rather than appending to it. When both items are missing,
        // the trailing "、" of "…燃烧(爆)热为空、" is cut before the suffix is added.
        c.scenarioState.log = "----" + withoutLastCharacter(complaints) + "，整体爆炸计算被忽略！\r\n";
        return out;
    }

    ModelAccess model(c.models.explosion);
    // The blast mass is the scenario's released mass, not the checked quantity; an empty value
    // sends 0.
    model.set("explosionMass", static_cast<float>(c.scenario.releasedMass.value_or(0)));
    model.set("Qkj", static_cast<float>(heat));
    model.setBoolean("swbj", true);
    model.call("ExplosionCalculate", "整体爆炸");
    const FireResults r = model.fireResults();

    // The frequency is 1.5e-6 times the cube root of the unit count: 8 units give 3e-6.
    out.groups.push_back(groupOf(1.5e-6 * std::cbrt(*c.source.unitCount), r));
    recordBlast(c, out, "整体爆炸", r);
    return out;
}

OutcomeOutput physicalExplosion(OutcomeContext& c)
{
    OutcomeOutput out;
    // A pressure of 0.2 or less, an empty pressure or NaN returns nothing and logs nothing.
    if (!c.source.pressure || !(*c.source.pressure > 0.2))
        return out;
    if (!c.source.inventory || !(*c.source.inventory > 0)) {
        c.scenarioState.log = "----容器总容积为空，物理爆炸计算被忽略！\r\n";
        return out;
    }
    // The medium code is 1 for a stored liquid and 0 otherwise, and substance number 4050
    // overrides it to 2.
    int medium = hazards::storedMedium(c.source.phase) == hazards::Medium::Liquid ? 1 : 0;
    if (c.source.substanceNumber && *c.source.substanceNumber == 4050)
        medium = 2;

    ModelAccess model(c.models.vesselBurst);
    model.setInteger("RQc", medium);
    model.setBoolean("swbj", true);
    model.set("RQP", static_cast<float>(*c.source.pressure));
    model.set("RQv", static_cast<float>(*c.source.inventory));
    model.call("rqCalculate", "物理爆炸");
    const FireResults r = model.fireResults();

    out.groups.push_back(groupOf(1, r));
    recordBlast(c, out, "物理爆炸", r);
    return out;
}

} // namespace

OutcomeOutput explosionOutcome(OutcomeContext& context)
{
    if (!context.scenario.wholeExplosion)
        return {};
    // Only component "9" takes the whole-explosion path; every other component is treated as a
    // vessel burst.
    if (context.scenario.componentId == "9")
        return wholeExplosion(context);
    return physicalExplosion(context);
}

} // namespace quarnel::calc
