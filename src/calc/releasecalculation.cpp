#include "calc/releasecalculation.h"
#include "basedata/calcstage.h"
#include "calc/storeddatacheck.h"

#include "hazards/hazardcategory.h"
#include "hazards/hazardsourcebounds.h"
#include "hazards/sourcelabel.h"
#include "models/dispatch.h"
#include "platform/core/numtext.h"
#include "platform/core/texttrim.h"
#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "platform/db/schema.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <stdexcept>
#include <vector>

namespace quarnel::calc {

namespace {

using db::Value;
namespace Source = db::schema::HazardSource;
namespace Scenario = db::schema::Scenario;
namespace Substance = db::schema::Substance;

constexpr float atmosphereKpa = 101.325f;
constexpr float longestDuration = 600.0f; // [s]
constexpr float instantaneousLimit = 120.0f; // [s]: a release this short or shorter is instantaneous

//! A failure of the run, with the reason the analyst is shown.
class RunFailure : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

//! A source the release models cannot compute: the run ends with this text as its status, the
//! way a gate's refusal ends it, the source named and what it lacks said.
class ReleaseRefusal : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

//! The number as stored through a format: the formatted text read back.
double stored(float value, const char* pattern)
{
    return numtext::parseNumber(numtext::format(value, pattern)).value_or(0);
}
double stored(double value, const char* pattern)
{
    return numtext::parseNumber(numtext::format(value, pattern)).value_or(0);
}

//! The members of a model object by name; a member that cannot be read or set ends the run.
class Model {
public:
    explicit Model(quarn2::Dispatch& object) : object_(object) {}

    void put(const char* property, float value)
    {
        if (!std::isfinite(value) || !object_.set(property, quarn2::Value(value)))
            throw RunFailure(std::string(object_.className()) + "." + property + " 不能设置");
    }
    void put(const char* property, int value)
    {
        if (!object_.set(property, quarn2::Value(value)))
            throw RunFailure(std::string(object_.className()) + "." + property + " 不能设置");
    }
    void put(const char* property, bool value)
    {
        if (!object_.set(property, quarn2::Value(quarn2::VbBoolean::of(value))))
            throw RunFailure(std::string(object_.className()) + "." + property + " 不能设置");
    }
    float get(const char* property) const
    {
        const auto value = object_.get(property);
        const auto number = value ? value->toSingle() : std::nullopt;
        if (!number)
            throw RunFailure(std::string(object_.className()) + "." + property + " 没有有效的结果");
        return *number;
    }
    bool getBoolean(const char* property) const
    {
        const auto value = object_.get(property);
        const auto flag = value ? value->toBoolean() : std::nullopt;
        if (!flag)
            throw RunFailure(std::string(object_.className()) + "." + property + " 没有有效的结果");
        return flag->isTrue();
    }
    //! Calls the calculate method; false when the model reports a failed call, its results
    //! then being no release.
    [[nodiscard]] bool calculate() { return object_.invoke("ContinousMassCalculate"); }

private:
    quarn2::Dispatch& object_;
};

//! Whether a failed call of the liquid model is its division by a heat of vaporisation the
//! substance lacks. The model puts its own pair in for a missing heat capacity, so an Hv of 0
//! after the call is a heat capacity given without one; the model then flashes by its factor,
//! as without a heat capacity, and reads Hv nowhere but where its pool boils on ground warmer
//! than the boiling point, dividing by it. The gates keep every other input within what the
//! model computes, so a call that fails without Hv failed there: the model's own branch
//! decides, row by row, and a row it computes without Hv is computed as it computes it.
bool heatOfVaporisationLacking(const Model& m)
{
    return m.get("Hv") == 0;
}

//! A scenario row whose release is still to be computed, as read.
struct PendingRelease {
    std::int64_t rowid = 0;
    Value stage;
    Value componentId;
    Value failureMode;
    Value holeSize;
    bool toxic = false;
};

struct ReleaseFields {
    Value releasedMass, releaseRate, cloudMass, vapourRate, poolArea;
    std::optional<double> flashRate; //!< written by the liquid rule only
    bool continuous = false;
};

//! Puts every row whose release was pending (basedata::releasePending) at "release done".
void raisePendingReleases(db::Database& projectDb)
{
    std::vector<std::int64_t> rowids;
    {
        db::Recordset stages = projectDb.query("SELECT rowid, " + db::quoteIdentifier(Scenario::stage) + " FROM " +
                                               db::quoteIdentifier(Scenario::table) + " ORDER BY rowid");
        for (stages.moveFirst(); !stages.eof(); stages.moveNext())
            if (basedata::releasePending(stages.field(1)))
                rowids.push_back(stages.field(0).toInt64());
    }
    db::Database::Transaction transaction(projectDb);
    for (const std::int64_t rowid : rowids)
        projectDb.execute("UPDATE " + db::quoteIdentifier(Scenario::table) + " SET " +
                              db::quoteIdentifier(Scenario::stage) + "=? WHERE rowid=?",
                          {static_cast<int>(basedata::kStageReleaseDone), rowid});
    transaction.commit();
}

class ReleaseRun {
public:
    ReleaseRun(db::Database& projectDb, db::Database& systemDb, const ReleaseModels& models,
               const ReleaseInput& input, RunControl& run)
        : projectDb_(projectDb), systemDb_(systemDb), liquid_(models.liquid), gas_(models.gas), input_(input),
          run_(run)
    {
    }

    //! The source loop; returns false when it was stopped.
    bool sources();

private:
    void source(const db::Recordset& sources);
    void prepareLiquid(const db::Recordset& source, const ReleaseSubstance& substance);
    void prepareGas(const db::Recordset& source, const ReleaseSubstance& substance);
    //! The molar mass [g/mol] the models take: the catalogue's, or the default where a substance
    //! other than a gas of class 2 has none; a gas of class 2 without one is refused.
    float molarMass(const ReleaseSubstance& substance) const;
    //! The refusal of the current source, `message` followed by its substance and itself.
    ReleaseRefusal refusal(const char* message) const;
    //! The scenario loop of a usable source; false when it was stopped.
    bool scenarios(const db::Recordset& source);
    void exposurePass(const db::Recordset& source);
    ReleaseFields liquidRow(const PendingRelease& row);
    ReleaseFields gasRow(const PendingRelease& row, const db::Recordset& source);
    ReleaseFields wholeInventoryRow(const db::Recordset& source);
    void write(std::int64_t rowid, const ReleaseFields& fields);
    //! The refusal of the current source, whose model failed on `row`.
    ReleaseRefusal notComputed(bool liquid, const PendingRelease& row) const;

    //! `Textpjwd` as a number; `fallback` when it is empty or not a number.
    float panelTemperature(float fallback) const
    {
        return numtext::parseSingle(input_.meanTemperatureText).value_or(fallback);
    }

    db::Database& projectDb_;
    db::Database& systemDb_;
    Model liquid_;
    Model gas_;
    const ReleaseInput& input_;
    RunControl& run_;

    // run values
    float ambientTemperature_ = 5;
    // per source
    float mitigationRate_ = 0;
    float maxPipeFlow_ = 0;
    float leakDuration_ = longestDuration;
    bool substanceUsable_ = false;
    float substanceGasDensity_ = 0;
    float tankSize_ = 0;
    float dikeArea_ = 0;
    bool continuousFeed_ = false;
    bool liquidMedium_ = false;
    std::optional<double> inventory_; //!< 总容积或总质量
    std::optional<double> unitCount_; //!< 罐（包）数量
    // the current source and its substance, as a refusal names them
    std::int64_t sourceId_ = 0;
    std::string sourceName_;
    std::string substanceName_;
    double substanceNumber_ = 0;
    std::unique_ptr<db::Database::Transaction> transaction_;
};

bool ReleaseRun::sources()
{
    db::Recordset sources = projectDb_.query(std::string("SELECT * FROM ") + db::quoteIdentifier(Source::table) +
                                             " ORDER BY rowid");
    if (!sources.empty()) {
        run_.setProgressMaximum(RunControl::Bar::Outer, sources.recordCount());
        run_.setProgressVisible(RunControl::Bar::Outer, true);
    }
    ambientTemperature_ = panelTemperature(5);
    int position = 0;
    for (sources.moveFirst(); !sources.eof(); sources.moveNext()) {
        if (run_.stopRequested())
            return false;
        run_.setProgressValue(RunControl::Bar::Outer, ++position);
        run_.setProgressValue(RunControl::Bar::Inner, 0);
        transaction_ = std::make_unique<db::Database::Transaction>(projectDb_);
        source(sources);
        // a stop inside the scenarios keeps the rows already written for this source
        transaction_->commit();
        transaction_.reset();
    }
    return !run_.stopRequested();
}

void ReleaseRun::source(const db::Recordset& s)
{
    const Value& containment = s[Source::containment];
    const auto containmentValue = releaseStepNumber(containment);
    mitigationRate_ = containmentValue && *containmentValue < 0 ? static_cast<float>(*containmentValue) : 0.0f;
    maxPipeFlow_ = static_cast<float>(s[Source::pipeMaxFlow].toDouble());
    const Value& leakMinutes = s[Source::leakDuration];
    leakDuration_ = input_.useSourceLeakTime && !leakMinutes.isNull() && leakMinutes.toDouble() > 0
                        ? static_cast<float>(leakMinutes.toDouble() * 60)
                        : longestDuration;
    inventory_ = s[Source::inventory].isNull() ? std::nullopt : std::optional<double>(s[Source::inventory].toDouble());
    unitCount_ = s[Source::unitCount].isNull() ? std::nullopt : std::optional<double>(s[Source::unitCount].toDouble());
    const std::string category = s[Source::category].toText();
    continuousFeed_ = isContinuousFeedSource(category);
    substanceUsable_ = true;
    sourceId_ = s[Source::id].toInt64();
    sourceName_ = s[Source::name].isNull() ? std::string() : s[Source::name].toText();
    substanceName_.clear();
    substanceNumber_ = 0;

    const Value& number = s[Source::substanceNumber];
    db::Recordset substance;
    if (number.isNull()) {
        substanceUsable_ = false;
    } else {
        const std::int64_t substanceNumber = number.toInt64();
        if (substanceNumber == waterOrSteamSubstance || substanceNumber == inertCompressedGasSubstance)
            return; // boilers and inert pressure vessels have no release to calculate
        substance = systemDb_.query(std::string("SELECT * FROM ") + db::quoteIdentifier(Substance::table) + " WHERE " +
                                        db::quoteIdentifier(Substance::number) + "=?",
                                    {substanceNumber});
        if (substance.empty())
            substanceUsable_ = false;
    }
    // the gate has refused a medium the panel does not save for the category: what is neither
    // liquid nor gas here is the magazine's, whose exposure rows read no substance data
    const hazards::Medium medium = hazards::storedMedium(s[Source::phase].isNull() ? std::string() : s[Source::phase].toText());
    liquidMedium_ = medium == hazards::Medium::Liquid;
    if (medium == hazards::Medium::Neither)
        substanceUsable_ = false;
    if (substanceUsable_) {
        substance.moveFirst();
        substanceName_ = substance[Substance::chineseName].isNull() ? std::string()
                                                                    : substance[Substance::chineseName].toText();
        substanceNumber_ = static_cast<double>(number.toInt64());
        // a value the models need and the catalogue lacks refuses the source by name: passed
        // over, its rows would keep what an earlier run wrote, or nothing
        const ReleaseSubstance read = readReleaseSubstance(substance);
        if (liquidMedium_)
            prepareLiquid(s, read);
        else
            prepareGas(s, read);
    }
    if (!substanceUsable_) {
        exposurePass(s);
        return;
    }
    const auto bund = releaseStepNumber(s[Source::bundArea]);
    dikeArea_ = static_cast<float>(bund.value_or(0));
    if (!(dikeArea_ > 0))
        dikeArea_ = static_cast<float>(3.14 * tankSize_ * tankSize_ * unitCount_.value_or(0) * 2);
    scenarios(s);
}

//! The pressure both media take: 内部压力 in kPa, atmospheric at least.
float pressureKpa(const db::Recordset& source)
{
    const float pressure = static_cast<float>(source[Source::pressure].toDouble() * 1000);
    return pressure < atmosphereKpa ? atmosphereKpa : pressure;
}

//! The source's working temperature replaces `temperature` when it is set (not the
//! ambient sentinel 0.01 nor 0).
float workingTemperature(const db::Recordset& source, float temperature)
{
    const Value& stored = source[Source::temperature];
    if (!stored.isNull()) {
        const double t = stored.toDouble();
        if (t > 0.1 || t < 0)
            return static_cast<float>(t);
    }
    return temperature;
}

float ReleaseRun::molarMass(const ReleaseSubstance& substance) const
{
    if (const std::optional<float> mw = releasedMolarMass(substance.molarMass, substance.dangerousGoodsNumber))
        return *mw;
    throw refusal(missingMolarMassMessage);
}

ReleaseRefusal ReleaseRun::refusal(const char* message) const
{
    return ReleaseRefusal(std::string(message) +
                          substanceSourceLabel(substanceName_, substanceNumber_, sourceId_, sourceName_));
}

void ReleaseRun::prepareLiquid(const db::Recordset& source, const ReleaseSubstance& substance)
{
    const float mw = molarMass(substance);

    // without it neither the rate through the hole nor the inventory's mass can be computed: the
    // source would be passed over as if it released nothing
    const auto& relative = substance.relativeLiquidDensity;
    const float density = relative ? static_cast<float>(*relative * liquidDensityScale) : 0.0f;
    if (!(density > 0))
        throw refusal(missingLiquidDensityMessage);

    const std::optional<float> tb = releasedBoilingPoint(substance.boilingPoint, substance.dangerousGoodsNumber);
    if (!tb)
        throw refusal(missingBoilingPointMessage);
    liquid_.put("boilpoint", *tb);

    // heat capacity and heat of vaporisation: a value that is no number counts as none
    const auto& cp = substance.liquidSpecificHeat;
    const float heatCapacity = cp && *cp > 0 ? static_cast<float>(*cp) : 0.0f;
    const auto& hv = substance.heatOfVaporisation;
    const float heatOfVaporisation = hv ? static_cast<float>(*hv) : 0.0f;

    const float ground = panelTemperature(30);
    liquid_.put("Tt", ground);
    liquid_.put("dimiaN", 0);
    const double volume = inventory_.value_or(0);
    liquid_.put("massguan", static_cast<float>(volume * density));
    liquid_.put("liquidDensity", density);
    liquid_.put("Cp", heatCapacity);
    tankSize_ = tankSize(source[Source::category].toText(), volume);
    liquid_.put("Hv", heatOfVaporisation);
    liquid_.put("Mw", mw);
    liquid_.put("operationTemp", workingTemperature(source, liquid_.get("Tt")));
    liquid_.put("P", pressureKpa(source));
}

void ReleaseRun::prepareGas(const db::Recordset& source, const ReleaseSubstance& substance)
{
    const float mw = molarMass(substance);

    // without it the inventory's mass cannot be computed: the source would be passed over as if
    // it released nothing
    const auto& relative = substance.relativeGasDensity;
    substanceGasDensity_ = relative ? static_cast<float>(*relative * gasDensityScale) : 0.0f;
    if (!(substanceGasDensity_ > 0))
        throw refusal(missingGasDensityMessage);

    gas_.put("Mw", mw);
    gas_.put("massguan", static_cast<float>(inventory_.value_or(0)));
    gas_.put("gasDensity", substanceGasDensity_);
    gas_.put("Cv", 0.0f);
    gas_.put("Cp", 0.0f);
    const auto& cv = substance.gasSpecificHeat;
    if (cv && *cv > 0)
        gas_.put("Cp", static_cast<float>(*cv));
    const float cpBack = gas_.get("Cp");
    if (cpBack != 0) {
        const float mwBack = gas_.get("Mw");
        float cvValue = mwBack != 0 ? static_cast<float>(cpBack - 8314.0 / mwBack) : 0.0f;
        if (!(cvValue >= 0))
            cvValue = 0;
        gas_.put("Cv", cvValue);
    }
    gas_.put("operationTemp", workingTemperature(source, panelTemperature(30)));
    gas_.put("P", pressureKpa(source));
    tankSize_ = 0;
}

bool ReleaseRun::scenarios(const db::Recordset& source)
{
    db::Recordset rows = projectDb_.query(
        std::string("SELECT rowid, ") + db::quoteIdentifier(Scenario::stage) + ", " +
            db::quoteIdentifier(Scenario::componentId) + ", " + db::quoteIdentifier(Scenario::failureMode) + ", " +
            db::quoteIdentifier(Scenario::holeSize) + ", " + db::quoteIdentifier(Scenario::toxicDispersion) +
            " FROM " + db::quoteIdentifier(Scenario::table) + " WHERE " + db::quoteIdentifier(Scenario::sourceId) +
            "=? ORDER BY rowid",
        {source[Source::id]});
    if (!rows.empty()) {
        run_.setProgressMaximum(RunControl::Bar::Inner, rows.recordCount());
        run_.setProgressVisible(RunControl::Bar::Inner, true);
    }
    int position = 0;
    for (rows.moveFirst(); !rows.eof(); rows.moveNext()) {
        ++position;
        if (run_.appendDotAndYield(progressCaptionLimit, progressCaptionKeep))
            return false;
        PendingRelease row{rows.field(0).toInt64(), rows.field(1), rows.field(2), rows.field(3), rows.field(4),
                        rows.field(5).toBool()};
        if (!basedata::releasePending(row.stage))
            continue;
        run_.setProgressValue(RunControl::Bar::Inner, position);
        const bool wholeInventory = row.componentId.isNull() || row.failureMode.isNull() ||
                                    row.componentId.toText() == "A" || row.failureMode.toText() == "容器物理爆炸";
        if (wholeInventory)
            write(row.rowid, wholeInventoryRow(source));
        else if (liquidMedium_)
            write(row.rowid, liquidRow(row));
        else
            write(row.rowid, gasRow(row, source));
    }
    return true;
}

ReleaseFields ReleaseRun::liquidRow(const PendingRelease& row)
{
    Model& m = liquid_;
    m.put("continnue", false);
    if (continuousFeed_) {
        m.put("continnue", true);
        m.put("LiuLiang", maxPipeFlow_);
        m.put("H", 0.0f);
    } else {
        m.put("H", tankSize_);
        m.put("LiuLiang", maxPipeFlow_);
    }
    if (m.get("massguan") < maxPipeFlow_)
        m.put("massguan", maxPipeFlow_);

    m.put("rectangleBreath", 0.0f);
    m.put("circleBreath", 0.0f);
    const double d = row.holeSize.toDouble();
    if (numtext::like(row.failureMode.toText(), "*破裂"))
        m.put("circleBreath", static_cast<float>(3.14159 * (d / 2) * (d / 2) / 1e6));
    else
        m.put("rectangleBreath", static_cast<float>(d * d / 2 / 1e6));

    m.put("Tt", ambientTemperature_);
    m.put("DamS", dikeArea_);
    if (m.get("Tt") < m.get("boilpoint"))
        m.put("operationTemp", m.get("Tt"));
    if (row.toxic && m.get("Tt") < m.get("boilpoint")) {
        m.put("Tt", m.get("boilpoint") + 2.5f);
        m.put("operationTemp", m.get("Tt"));
    }
    if (!m.calculate()) {
        if (heatOfVaporisationLacking(m))
            throw refusal(missingHeatOfVaporisationMessage);
        throw notComputed(true, row);
    }
    if (m.get("outT") > leakDuration_)
        m.put("outT", leakDuration_);

    const float rate = m.get("outAllmass");
    const float duration = m.get("outT");
    double q = stored(rate * duration, "0.00");
    double r = stored(rate, "0.00");
    if (!continuousFeed_) {
        const float inventory = m.get("massguan");
        if (q > inventory)
            q = stored(inventory, "0.00");
        if (r > q) {
            // the release lasts less than a second: it is taken as lasting one
            m.put("outGas", m.get("outGas") - m.get("SHANgas"));
            m.put("SHANgas", static_cast<float>(m.get("SHANgas") / r * q));
            m.put("outGas", m.get("outGas") + m.get("SHANgas"));
            r = q;
        }
    }

    // the vapour cloud; its formation time decides the continuity of this row alone
    const float g = m.get("outGas");
    float t = 0;
    if (duration > 0)
        t = g > 0 ? std::min(static_cast<float>(q / g), longestDuration) : duration;
    double cloud = 0, vapour = 0;
    if (t > 0 && g > 0) {
        if (mitigationRate_ == 0) {
            cloud = stored(g * t, "0.00");
            vapour = stored(g, "0.000");
        } else {
            const MitigatedCloud c = mitigatedLiquidCloud(g, t, mitigationRate_);
            cloud = c.mass;
            vapour = c.rate;
            t = c.formationTime;
        }
    }
    if (!continuousFeed_) {
        if (cloud > q)
            cloud = q;
        if (vapour > q)
            vapour = q;
    }

    ReleaseFields fields;
    fields.releasedMass = q;
    fields.releaseRate = r;
    fields.cloudMass = cloud;
    fields.vapourRate = vapour;
    fields.poolArea = stored(m.get("DamS"), "0.00");
    fields.flashRate = static_cast<double>(m.get("SHANgas"));
    fields.continuous = t > instantaneousLimit;
    return fields;
}

ReleaseFields ReleaseRun::gasRow(const PendingRelease& row, const db::Recordset& source)
{
    Model& m = gas_;
    m.put("continnue", false);
    if (continuousFeed_) {
        m.put("continnue", true);
        m.put("LiuLiang", maxPipeFlow_);
    } else {
        m.put("LiuLiang", 0.0f);
    }
    m.put("rectangleBreath", 0.0f);
    m.put("circleBreath", 0.0f);
    const double d = row.holeSize.toDouble();
    m.put("rectangleBreath", static_cast<float>(d * d / 1e6));
    if (!m.calculate())
        throw notComputed(false, row);
    const float mass = m.get("outMass");
    if (m.get("outT") > leakDuration_)
        m.put("outT", leakDuration_);

    ReleaseFields fields;
    fields.poolArea = 0.0;
    if (!(mass > 0)) {
        fields.releasedMass = 0.0;
        fields.releaseRate = 0.0;
        fields.cloudMass = 0.0;
        fields.vapourRate = 0.0;
        fields.continuous = false;
        return fields;
    }
    // an instantaneous release: the model's mass is the whole inventory, whatever the
    // emptying time (below one second the product with it would understate it)
    const bool instantaneous = !m.getBoolean("continnue");
    double q = instantaneous ? stored(mass, "0.000") : stored(mass * m.get("outT"), "0.000");
    double r = stored(mass, "0.000");
    double cloud, vapour;
    if (mitigationRate_ < 0) {
        m.put("outT", longestDuration);
        const MitigatedCloud c = mitigatedGasCloud(q, mitigationRate_);
        cloud = c.mass;
        vapour = c.rate;
    } else {
        cloud = q;
        vapour = r;
    }
    fields.continuous = m.get("outT") > instantaneousLimit;
    if (!continuousFeed_) {
        if (inventory_) {
            const double inventory = *inventory_ * substanceGasDensity_;
            if (q > inventory)
                q = inventory;
        }
        if (cloud > q)
            cloud = q;
        if (r > q)
            r = q;
        if (vapour > q)
            vapour = q;
    }
    if (row.failureMode.toText() == "容器整体破裂")
        fields.continuous = false;
    fields.releasedMass = q;
    fields.releaseRate = r;
    fields.cloudMass = cloud;
    fields.vapourRate = vapour;
    (void)source;
    return fields;
}

ReleaseFields ReleaseRun::wholeInventoryRow(const db::Recordset&)
{
    ReleaseFields fields;
    fields.releasedMass = inventory_ && unitCount_ ? Value(*inventory_ * *unitCount_) : Value();
    fields.releaseRate = 0.0;
    fields.cloudMass = 0.0;
    fields.vapourRate = 0.0;
    fields.poolArea = 0.0;
    fields.continuous = false;
    return fields;
}

void ReleaseRun::exposurePass(const db::Recordset& source)
{
    db::Recordset rows = projectDb_.query(
        std::string("SELECT rowid FROM ") + db::quoteIdentifier(Scenario::table) + " WHERE " +
            db::quoteIdentifier(Scenario::sourceId) + "=? AND " + db::quoteIdentifier(Scenario::componentId) +
            "='9' ORDER BY rowid",
        {source[Source::id]});
    ReleaseFields fields;
    if (inventory_ && unitCount_) {
        // the package mass times the cube root of the package count, cut to two decimals
        fields.releasedMass = numtext::intFloor(*inventory_ * std::pow(*unitCount_, 1.0 / 3.0) * 100) / 100;
    }
    fields.releaseRate = 0.0;
    fields.cloudMass = 0.0;
    fields.vapourRate = 0.0;
    fields.poolArea = 0.0;
    fields.continuous = false;
    for (rows.moveFirst(); !rows.eof(); rows.moveNext())
        write(rows.field(0).toInt64(), fields);
}

ReleaseRefusal ReleaseRun::notComputed(bool liquid, const PendingRelease& row) const
{
    return ReleaseRefusal(std::string(releaseNotComputedMessage) + hazards::sourceLabel(sourceId_, sourceName_) + "（" +
                          releaseNotComputedReason(liquid, row.failureMode.toText()) + "）");
}

void ReleaseRun::write(std::int64_t rowid, const ReleaseFields& f)
{
    for (const Value* v : {&f.releasedMass, &f.releaseRate, &f.cloudMass, &f.vapourRate, &f.poolArea})
        if (v->isReal() && !std::isfinite(v->toDouble()))
            throw RunFailure("释放量计算结果不是有效数字");
    if (f.flashRate && !std::isfinite(*f.flashRate))
        throw RunFailure("释放量计算结果不是有效数字");
    const auto q = [](const char* name) { return db::quoteIdentifier(name); };
    std::string sql = "UPDATE " + q(Scenario::table) + " SET " + q(Scenario::releasedMass) + "=?, " +
                      q(Scenario::releaseRate) + "=?, " + q(Scenario::cloudMass) + "=?, " + q(Scenario::vapourRate) +
                      "=?, " + q(Scenario::poolArea) + "=?, " + q(Scenario::continuous) + "=?";
    db::Params params{f.releasedMass, f.releaseRate, f.cloudMass, f.vapourRate, f.poolArea, Value::boolean(f.continuous)};
    if (f.flashRate) {
        sql += ", " + q(Scenario::flashRate) + "=?";
        params.emplace_back(*f.flashRate);
    }
    sql += " WHERE rowid=?";
    params.emplace_back(rowid);
    projectDb_.execute(sql, params);
}

//! Back to rest: bars, pointer and status label as before the run.
void restoreDisplay(RunControl& run)
{
    run.setProgressVisible(RunControl::Bar::Outer, false);
    run.setProgressVisible(RunControl::Bar::Inner, false);
    run.setBusyPointer(false);
    run.setStatusVisible(false);
    run.setStatusText("");
}

} // namespace

std::string releaseNotComputedReason(bool liquid, const std::string& failureMode)
{
    return std::string(liquid ? "液体泄漏模型" : "气体泄漏模型") + "计算事故情景“" + failureMode +
           "”时出现除以零或数值超出范围";
}

float tankSize(const std::string& category, double volume)
{
    constexpr double pi = 3.14159;
    if (category == "柱形罐")
        return static_cast<float>(std::cbrt(3 * volume / pi));
    if (category == "卧罐")
        return static_cast<float>(std::cbrt(2 * volume / pi));
    if (category == "球形罐")
        return static_cast<float>(std::cbrt(4 * volume / 3 / pi));
    return 0;
}

bool isContinuousFeedSource(const std::string& category)
{
    static const std::string continuouslyFed = "连续进料工艺装置";
    return category == "长压力管道" || (!category.empty() && continuouslyFed.rfind(category, 0) == 0);
}

MitigatedCloud mitigatedLiquidCloud(float g, float t, float m)
{
    // the facility acts after the first 60 s; 0.6 of the vapour rate counts
    MitigatedCloud c;
    double cloud;
    if (t > 300) {
        const float gm = static_cast<float>(0.6 * g + m);
        if (gm > 0)
            cloud = 0.6 * 60 * g + static_cast<float>((t - 60) * gm);
        else
            cloud = 0.6 * 60 * g + 0.6 * g * (t - 60) * 0.1;
        c.rate = stored(cloud / t, "0.000");
        c.formationTime = t;
    } else {
        // a short cloud is spread over 300 s
        const double e = static_cast<double>(g * t) / 300;
        const float gm = static_cast<float>(0.6 * e + m);
        if (gm > 0)
            cloud = 0.6 * 60 * e + static_cast<float>((300.0f - 60.0f) * gm);
        else
            cloud = 0.6 * 60 * e + 0.6 * e * (300 - 60) * 0.1;
        c.rate = stored(cloud / 300, "0.000");
        c.formationTime = 300;
    }
    c.mass = stored(cloud, "0.00");
    return c;
}

MitigatedCloud mitigatedGasCloud(double q, float m)
{
    MitigatedCloud c;
    const double rate = q / 600;
    const float gm = static_cast<float>(rate + m);
    const double cloud = gm > 0 ? rate * 60 + static_cast<float>(gm * 540.0f) : rate * 114;
    c.rate = stored(cloud / 600, "0.000");
    c.mass = stored(cloud, "0.000");
    c.formationTime = longestDuration;
    return c;
}

std::optional<std::string> releaseGate(db::Database& projectDb)
{
    db::Recordset stages = projectDb.query("SELECT " + db::quoteIdentifier(Scenario::stage) + " FROM " +
                                           db::quoteIdentifier(Scenario::table) + " ORDER BY rowid");
    if (stages.empty())
        return std::string(releaseNoScenarios);
    // a damaged stage counts as pending: computing its release again is where the chain mends it
    for (stages.moveFirst(); !stages.eof(); stages.moveNext())
        if (basedata::releasePending(stages.field(0)))
            return std::nullopt;
    return std::string(stepAlreadyCalculated);
}

std::optional<std::string> sourceValuesRefusal(db::Database& projectDb, db::Database& systemDb,
                                               const std::optional<std::pair<double, double>>& mapSize)
{
    // what is wrong with a source's kind or substance first: the bounds of its boxes and of its
    // scenarios' frequencies depend on its category, and would name it for the wrong reason
    const std::optional<MapExtent> map =
        mapSize ? std::optional<MapExtent>(MapExtent{mapSize->first, mapSize->second}) : std::nullopt;
    if (std::string refused = checkComputedSources(projectDb, systemDb, CatalogueReaders::ReleaseAndConsequenceSteps,
                                                   map ? &*map : nullptr);
        !refused.empty())
        return refused;
    const std::vector<std::string> names = hazards::sourcesOutOfBounds(projectDb);
    if (!names.empty())
        return listRefusal(unreasonableSourcesMessage, names);
    if (std::string refused = checkScenarioValues(projectDb); !refused.empty())
        return refused;
    return std::nullopt;
}

std::string calcLeakRelease(db::Database& projectDb, db::Database& systemDb, const ReleaseModels& models,
                            const ReleaseInput& input, RunControl& run)
{
    bool displayShown = false;
    try {
        if (auto text = releaseGate(projectDb))
            return *text;
        if (input.weather)
            if (std::string refused = weatherRefusal(*input.weather, true); !refused.empty())
                return refused;
        // the ground and air temperature of every liquid and gas release
        if (std::string refused = meanTemperatureRefusal(input.meanTemperatureText); !refused.empty())
            return refused;
        // the angle the risk steps turn the winds by, and the ground the clouds disperse over, in
        // the order the weather panel's save checks them
        if (input.weather)
            for (std::string refused : {mapAngleRefusal(*input.weather), terrainRefusal(*input.weather)})
                if (!refused.empty())
                    return refused;
        if (auto refusal = sourceValuesRefusal(projectDb, systemDb, input.mapSize))
            return *refusal;
        run.setStatusText(releaseCaption);
        run.setStatusVisible(true);
        run.setBusyPointer(true);
        displayShown = true;
        run.yieldNow();
        run.setProgressValue(RunControl::Bar::Outer, 0);

        ReleaseRun release(projectDb, systemDb, models, input, run);
        const bool finished = release.sources();
        restoreDisplay(run);
        if (!finished)
            return stepInterrupted;
        raisePendingReleases(projectDb);
        return {};
    } catch (const ReleaseRefusal& refusal) {
        // the failing source's transaction went back with the run; nothing of it is written
        if (displayShown)
            restoreDisplay(run);
        return refusal.what();
    } catch (const std::exception& failure) {
        if (displayShown)
            restoreDisplay(run);
        return stepFailureText(failure);
    } catch (...) {
        if (displayShown)
            restoreDisplay(run);
        return std::string(stepFailedPrefix) + "未知错误";
    }
}

} // namespace quarnel::calc
