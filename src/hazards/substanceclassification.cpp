/*
 * Reads one substance's catalogue row and turns it, with the source's medium state, pressure and
 * temperatures, into disaster-mode switches, a unit-rupture flag, an evaporation fraction or a
 * refusal text. The helpers number and single read fields so that a missing column or a non-finite
 * value becomes nullopt. findSubstance fills SubstanceData from the first row with that number,
 * and classifySubstance then applies the rules by medium state.
 */
#include "hazards/substanceclassification.h"

#include "platform/core/numtext.h"
#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "platform/db/schema.h"

#include <cmath>
#include <limits>

namespace hazards {

namespace Substance = quarnel::db::schema::Substance;
namespace numtext = quarnel::numtext;
using quarnel::db::Recordset;
using quarnel::db::Value;

namespace {

// A field the row lacks and an infinite or NaN value give nullopt; otherwise the result is
// whatever toNumber yields.
std::optional<double> number(const Recordset& row, const char* field)
{
    if (!row.hasField(field)) {
        return std::nullopt;
    }
    auto v = row.field(field).toNumber();
    if (v && !std::isfinite(*v)) {
        return std::nullopt;
    }
    return v;
}

// The finite value is narrowed to single precision by numtext::toSingle, for the fields the rules
// compare as float.
std::optional<float> single(const Recordset& row, const char* field)
{
    const auto v = number(row, field);
    if (!v) {
        return std::nullopt;
    }
    return numtext::toSingle(*v);
}

bool startsWith(const std::optional<std::string>& text, char c)
{
    return text && !text->empty() && (*text)[0] == c;
}

} // namespace

std::optional<int> substanceNumberOf(const std::string& numberText)
{
    const auto v = numtext::parseNumber(numberText);
    // Only whole values inside int's range give a key: "12.5" gives nullopt.
    if (!v || *v != std::floor(*v) || *v > std::numeric_limits<int>::max() || *v < std::numeric_limits<int>::min()) {
        return std::nullopt;
    }
    return static_cast<int>(*v);
}

std::optional<SubstanceData> findSubstance(quarnel::db::Database& systemDb, const std::string& numberText)
{
    const auto key = substanceNumberOf(numberText);
    if (!key) {
        return std::nullopt;
    }
    // ORDER BY rowid LIMIT 1 resolves duplicate numbers to the earliest-inserted row.
    auto row = systemDb.query(std::string("SELECT * FROM ") + Substance::table + " WHERE " + Substance::number +
                                  "=? ORDER BY rowid LIMIT 1",
                              {*key});
    if (row.empty()) {
        return std::nullopt;
    }
    SubstanceData s;
    // A Null dangerous-goods number stays nullopt, so startsWith later treats it as having no
    // class.
    if (row.hasField(Substance::dangerousGoodsNumber) && !row.field(Substance::dangerousGoodsNumber).isNull()) {
        s.dangerousGoodsNumber = row.field(Substance::dangerousGoodsNumber).toText();
    }
    s.heatOfCombustion = number(row, Substance::heatOfCombustion);
    s.lowerExplosionLimit = single(row, Substance::lowerExplosionLimit);
    s.toxicA = number(row, Substance::toxicA);
    s.toxicB = number(row, Substance::toxicB);
    s.toxicN = number(row, Substance::toxicN);
    s.exposureLimit = single(row, Substance::exposureLimit);
    s.boilingPoint = single(row, Substance::boilingPoint);
    return s;
}

Classification classifySubstance(const std::optional<SubstanceData>& substance, const ClassificationInput& in)
{
    Classification c;
    // unitRupture starts from the vessel checkbox, and the liquid rules may clear or recompute it;
    // it is returned with the refusal too.
    c.unitRupture = in.vesselChecked;
    if (!substance) {
        c.refusal = "存储物质在库中没有数据！";
        return c;
    }
    const SubstanceData& s = *substance;
    const auto& wno = s.dangerousGoodsNumber;
    // Dangerous-goods numbers starting with 1 or 4 are refused unless the category is an
    // explosives package.
    if (!in.explosivesPackage && (startsWith(wno, '1') || startsWith(wno, '4'))) {
        c.refusal = "储罐、压力钢瓶或管道中不能存储常态为固态的物质！";
        return c;
    }
    const double hc = s.heatOfCombustion.value_or(0);
    const float lel = s.lowerExplosionLimit.value_or(0);
    // A missing B or N defaults to 1 and a missing A to 0, so the product is zero whenever A is
    // missing or zero, and only then does the exposure limit stand in as toxicity. Example: A =
    // -10, B = 1, N = 2 gives -20, which counts as probit-toxic.
    const double probit = s.toxicA.value_or(0) * s.toxicB.value_or(1) * s.toxicN.value_or(1);
    const bool probitToxic = probit != 0;
    const double toxicity = probitToxic ? probit : static_cast<double>(s.exposureLimit.value_or(0));
    const bool liquefiedGasClass = startsWith(wno, '2');
    const float p = in.workingPressure;
    const float t = in.ambientTemperature;
    auto& m = c.modes;

    if (in.mediumState == "0液态") {
        if (hc > 0) {
            m[2] = true;
            if (lel > 0) m[1] = true;
        }
        if (p >= 0.2F) m[4] = true;
        if (liquefiedGasClass) {
            if (hc <= 0) c.unitRupture = false;
            if (hc > 0 && lel > 0) {
                m[1] = true;
                m[0] = true;
            }
            if (toxicity != 0) m[3] = true;
        } else {
            // A missing boiling point defaults to 10000, which fails every bp < 25 and bp < 10000
            // test below.
            const float bp = s.boilingPoint.value_or(10000);
            if (bp < 25 && probitToxic) {
                if (bp > t + 1) {
                    // Example: t = 5, bp = 20 gives 0.2 × 24 / 16.5 ≈ 0.29. The fraction is capped
                    // at 1 and is computed only when bp exceeds t by more than 1.
                    float f = 0.2F * (29 - t) / (bp + 1.5F - t);
                    c.evaporationFraction = f > 1 ? 1 : f;
                }
                m[3] = true;
            }
            // Here unitRupture is recomputed and the vessel checkbox is dropped. Only a column or
            // reactor qualifies, with a known boiling point, pressure over 0.2 MPa, a flammable
            // substance and an internal temperature more than 5 °C above bp.
            c.unitRupture = in.columnOrReactor && bp < 10000 && p > 0.2F && hc > 0 &&
                            static_cast<float>(in.internalTemperature) > bp + 5;
        }
    } else if (in.mediumState == "2固态") {
        m[4] = true;
    } else if (in.mediumState == "1气态") {
        if (p >= 0.2F) m[4] = true;
        if (liquefiedGasClass) {
            if (hc > 0 && lel > 0) m[0] = true;
            if (toxicity != 0) m[3] = true;
        } else {
            const float bp = s.boilingPoint.value_or(1000);
            if (bp < 1000) {
                if (bp < 25 && probitToxic) m[3] = true;
                const float gasTemperature =
                    in.internalTemperature != 0.01 ? static_cast<float>(in.internalTemperature) : t;
                if (bp < gasTemperature && lel > 0 && hc > 0) m[0] = true;
            }
        }
    }
    bool any = false;
    for (bool on : m) any = any || on;
    // A medium state matching none of the three texts leaves every mode off and so ends in this
    // refusal.
    if (!any) {
        c.refusal = "您选择的物质不能进行风险评价，请重新选择物质或重填内部压力数！";
    }
    return c;
}

} // namespace hazards
