// Toxic dispersion of the released vapour in each weather case, with one rerun
// as the other kind of release when the first run reaches no harm level.
#include "calc/consequencesteps.h"

#include "models/dispatch.h"
#include "models/toxicprobit.h"

#include <cmath>

namespace quarnel::calc {

OutcomeOutput toxicOutcome(OutcomeContext& c)
{
    OutcomeOutput out;
    if (!c.scenario.toxic)
        return out;

    ModelAccess model(c.models.toxicCloud);
    std::string& log = c.scenarioState.log;
    const std::string name = c.substance.name;
    bool complete = true;
    if (c.scenarioState.molarMass > 0) {
        model.set("Mw", c.scenarioState.molarMass);
    } else if (toxicityGiven(c.substance)) {
        // a toxic substance's cloud left out for want of it would take its harm from the risk
        throw MissingMolarMass(name);
    } else {
        complete = false;
        log += "----物质[" + name + "]的分子量为空，";
    }
    model.set("cAA", 0.0f);
    model.set("cBB", 0.0f);
    model.set("cNN", 0.0f);
    if (c.substance.toxicA)
        model.set("cAA", static_cast<float>(*c.substance.toxicA));
    if (c.substance.toxicB)
        model.set("cBB", static_cast<float>(*c.substance.toxicB));
    if (c.substance.toxicN)
        model.set("cNN", static_cast<float>(*c.substance.toxicN));
    model.set("IDLHV", 0.0f);
    const float limit = c.substance.exposureLimit ? std::fabs(static_cast<float>(*c.substance.exposureLimit)) : 0.0f;
    if (!vapourReleased(c.scenario)) {
        log += complete ? "----蒸发速率为0，" : "蒸发速率为0，";
        complete = false;
    }
    // the constants as the model holds them
    const float a = model.single("cAA");
    const float b = model.single("cBB");
    const float n = model.single("cNN");
    if (a == 0 && b == 0 && n == 0 && !(limit > 0)) {
        log += complete ? "----物质[" + name + "]的毒性系数为空，" : std::string("毒性系数为空，");
        complete = false;
    } else if (complete && quarn2::probitConstantsFromExposureLimit(a, b, n, limit)) {
        // wherever the model takes the constants from the limit, given ones beside a 0 too
        log += "----物质[" + name + "]的毒性系数为空，系统参考接触限值计算毒性系数，中毒计算结果准确性下降！";
    }
    if (!complete) {
        log += "中毒扩散计算被忽略！\r\n";
        return out;
    }

    outcomeProgressDot(c.run);
    model.setBoolean("continnue", c.scenario.continuous);
    model.setInteger("groundCode", c.terrainCode);
    model.set("cND", limit);
    model.set("IDLHV", 0.0f);
    const float weight = c.scenarioState.noIgnitionRemainder;
    // an empty cloud mass gives no cloud
    const double cloudMass = c.scenario.cloudMass.value_or(0);

    for (int k = 0; k < 4; ++k) {
        const WeatherCase& weatherCase = c.weather.cases[static_cast<std::size_t>(k)];
        model.set("averspeedA", weatherCase.speed);
        model.setText("stableProbA", weatherCase.stability);
        model.setDouble("successMass", c.scenario.continuous ? cloudMass / 600 : cloudMass);
        const std::string mode = cloudModeText("中毒扩散:", weatherCase);
        model.call("CpoisonCalculate", mode);
        auto reached = [&model] {
            return model.single("FxD") > 0 || model.single("FxB") > 0 || model.single("FxC") > 0;
        };
        auto reachedAnyLevel = [&model, &reached] {
            return reached() || model.single("FxA") > 0 || model.single("FxE") > 0;
        };
        // A cloud cut short keeps the zones it reached up to where it was cut: only one that
        // reached no level at all is computed again as the other kind of release.
        float cutAt = model.cloudCutAt();
        if (cutAt > 0 ? !reachedAnyLevel() : !reached()) {
            const auto continuous = c.models.toxicCloud->get("continnue");
            const auto amount = c.models.toxicCloud->get("successMass");
            const bool plume = continuous && continuous->toDouble().value_or(0) != 0;
            const double mass = amount ? amount->toDouble().value_or(0) : 0;
            if (!plume) {
                model.setDouble("successMass", mass / 720);
                model.setBoolean("continnue", true);
            } else {
                model.setDouble("successMass", mass * 120);
                model.setBoolean("continnue", false);
            }
            model.call("CpoisonCalculate", mode);
            model.setBoolean("continnue", c.scenario.continuous);
            cutAt = model.cloudCutAt();
        }
        if (cutAt > 0)
            logCloudCut(log, mode, cutAt);
        const std::string outlines[5] = {model.text("FnAS"), model.text("FnBS"), model.text("FnCS"),
                                         model.text("FnDS"), model.text("FnES")};
        const float fxB = model.single("FxB");
        const float fxC = model.single("FxC");
        const float fxD = model.single("FxD");
        if (!outlines[0].empty() || !outlines[1].empty() || !outlines[2].empty()) {
            DispersionRow dispersion;
            dispersion.mode = "中毒";
            dispersion.weatherCase = k;
            dispersion.stability = weatherCase.stability;
            dispersion.speed = weatherCase.speed;
            dispersion.releaseProbability = c.scenarioState.releaseProbability;
            dispersion.ignitionProbability = weight;
            dispersion.centre = fxB;
            dispersion.outlines = {outlines[0], outlines[1], outlines[2], outlines[3], outlines[4], ""};
            out.rows.push_back(dispersion);
        }
        if (fxD > 0 || fxB > 0 || fxC > 0) {
            // the death, serious-injury and light-injury zones are the levels FxB, FxC and FxD
            const int open = model.cloudOpenLevels();
            int openZones = 0;
            for (int zone = 0; zone < 3; ++zone)
                if (open & (2 << zone))
                    openZones |= cutZoneBits[zone];
            out.rows.push_back(ConsequenceRow{mode, fxB, fxC, fxD, 0, cutAt, openZones});
            if (fxB > c.sourceState.toxicZoneMax) {
                c.sourceState.toxicZoneMax = fxB;
                c.sourceState.toxicWorstScenario = c.scenario.failureMode;
            }
        }
    }
    return out;
}

} // namespace quarnel::calc
