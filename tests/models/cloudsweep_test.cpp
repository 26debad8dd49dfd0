// The ordinary cloud sweep: both cloud classes over the inputs the consequence step gives
// them (the substances' thresholds, plume rates and puff masses over five decades, the
// weather cases' speeds and classes, every terrain), each call's results written as text.
// The texts are frozen in cloudsweep_frozen.txt: a change of the core's caps, or of anything
// else, that moves one digit or one outline point of an ordinary cloud fails here.
//
// To write the file afresh (only for a change meant to move ordinary results), run
//   QUARNEL_FREEZE_CLOUD_SWEEP=1 models_tests --gtest_filter=OrdinaryCloudSweep.*
#include "models/cpoisonndclass.h"
#include "models/cpoisonr.h"
#include "support/buildfolders.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

using namespace quarn2;

namespace {

const std::string frozenFile = (quarnel::test::testDataFolder() / "models" / "cloudsweep_frozen.txt").string();

//! A Single as its shortest text that reads back to the same Single.
std::string singleText(float value)
{
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.9g", static_cast<double>(value));
    return buffer;
}

// The weather cases the consequence step makes: speeds from the calm 1.2 m/s up to the
// upper speed class, the classes as the digits "1" (A) to "5" (E).
const float speeds[] = {1.2f, 3.5f, 12.0f};
const char* const stabilities[] = {"1", "2", "3", "4", "5"};
const int terrains[] = {1, 4};
// Cloud masses of 1 kg to 100 t: a puff releases the mass, a plume the mass over 600 s.
const double cloudMasses[] = {1.0, 100.0, 10000.0, 100000.0};

struct FlammableSubstance {
    const char* name;
    float lowerLimit; //!< [% by volume]
    float molarMass;  //!< [g/mol]
};
const FlammableSubstance flammables[] = {
    {"hydrogen", 4.0f, 2.016f},
    {"propane", 2.1f, 44.1f},
};

struct ToxicSubstance {
    const char* name;
    float molarMass;     //!< [g/mol]
    float a, b, n;       //!< probit constants (ppm, min); all 0: made up from the exposure limit
    float exposureLimit; //!< [mg/m³]
};
const ToxicSubstance toxics[] = {
    {"chlorine", 70.9f, -8.29f, 0.92f, 2.0f, 1.0f},
    {"ammonia", 17.03f, -35.9f, 1.85f, 2.0f, 20.0f},
    {"limit 1 mg/m3 only", 64.0f, 0, 0, 0, 1.0f},
    {"limit 30 mg/m3 only", 30.0f, 0, 0, 0, 30.0f},
};

//! One line per call: its inputs, then every result the class leaves.
std::vector<std::string> sweepLines()
{
    std::vector<std::string> lines;
    for (const bool plume : {true, false}) {
        for (const double mass : cloudMasses) {
            for (const float speed : speeds) {
                for (const char* stability : stabilities) {
                    for (const int terrain : terrains) {
                        const std::string inputs = std::string(plume ? "plume" : "puff") + " " + singleText(static_cast<float>(mass)) +
                                                   " kg, " + singleText(speed) + " m/s, class " + stability +
                                                   ", terrain " + std::to_string(terrain);
                        for (const FlammableSubstance& s : flammables) {
                            CpoisonNDClass cloud;
                            cloud.continnue = VbBoolean::of(plume);
                            cloud.cND = static_cast<float>(
                                std::abs(s.lowerLimit * 10000.0 * static_cast<double>(s.molarMass) / 22.4));
                            cloud.averspeedA = speed;
                            cloud.stableProbA = stability;
                            cloud.groundCode = terrain;
                            cloud.Zzz = 0.2f;
                            double amount = plume ? mass / 600 : mass;
                            if (speed < 1.5f)
                                amount = plume ? amount / 4 : amount / 2;
                            cloud.successMass = amount;
                            cloud.CpoisonCalculate();
                            std::ostringstream line;
                            line << "flammable " << s.name << ", " << inputs << ": " << singleText(cloud.CenterA) << " "
                                 << singleText(cloud.CenterB) << " " << singleText(cloud.CenterAy) << " "
                                 << singleText(cloud.CenterBy) << " A " << cloud.ZNDXYA.toText() << " B "
                                 << cloud.ZNDXYB.toText();
                            lines.push_back(line.str());
                        }
                        for (const ToxicSubstance& s : toxics) {
                            CpoisonR cloud;
                            cloud.Zzz = 1.4f;
                            cloud.Mw = s.molarMass;
                            cloud.continnue = VbBoolean::of(plume);
                            cloud.cND = s.exposureLimit;
                            cloud.averspeedA = Value(static_cast<double>(speed));
                            cloud.stableProbA = Value(stability);
                            cloud.groundCode = terrain;
                            cloud.cAA = s.a;
                            cloud.cBB = s.b;
                            cloud.cNN = s.n;
                            cloud.successMass = plume ? mass / 600 : mass;
                            cloud.CpoisonCalculate();
                            std::ostringstream line;
                            line << "toxic " << s.name << ", " << inputs << ":";
                            for (const float reach : {cloud.FxA, cloud.FxB, cloud.FxC, cloud.FxD, cloud.FxE, cloud.FxF})
                                line << " " << singleText(reach);
                            for (const std::string* outline :
                                 {&cloud.FnAS, &cloud.FnBS, &cloud.FnCS, &cloud.FnDS, &cloud.FnES, &cloud.FnFS})
                                line << " | " << *outline;
                            lines.push_back(line.str());
                        }
                    }
                }
            }
        }
    }
    return lines;
}

} // namespace

TEST(OrdinaryCloudSweep, ResultsAreThoseFrozen)
{
    const std::vector<std::string> lines = sweepLines();
    if (std::getenv("QUARNEL_FREEZE_CLOUD_SWEEP")) {
        std::ofstream out(frozenFile, std::ios::binary | std::ios::trunc);
        for (const std::string& line : lines)
            out << line << '\n';
        ASSERT_TRUE(out.good()) << "cannot write " << frozenFile;
        GTEST_SKIP() << "written afresh: " << frozenFile;
    }
    std::ifstream in(frozenFile, std::ios::binary);
    ASSERT_TRUE(in.good()) << "cannot read " << frozenFile;
    std::vector<std::string> frozen;
    for (std::string line; std::getline(in, line);)
        frozen.push_back(line);
    ASSERT_EQ(lines.size(), frozen.size());
    int differing = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i] == frozen[i])
            continue;
        // the first few tell what moved; the count tells how much
        if (++differing <= 5)
            ADD_FAILURE() << "call " << i + 1 << " now:\n  " << lines[i] << "\nfrozen:\n  " << frozen[i];
    }
    EXPECT_EQ(differing, 0) << "calls whose results differ from the frozen sweep";
}
