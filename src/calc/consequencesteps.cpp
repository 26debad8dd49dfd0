/*
 * Implements the helpers that the consequence outcome steps share, and ModelAccess, the typed
 * wrapper through which a step sets a model object's inputs, calls its calculate method and reads
 * its results. Any setter or getter that the dispatch object refuses throws ModelCallError naming
 * the class and the member, so a step either gets a finite number or stops. A calculate call that
 * fails on a method the object has throws OutcomeNotComputed with the outcome's mode text instead.
 * The cut notes are read after a cloud call, and cloudOpenLevels reports levels only when
 * cloudCutAt reports a cut.
 */
#include "calc/consequencesteps.h"

#include "calc/runcontrol.h"
#include "hazards/hazardcategory.h"
#include "models/dispatch.h"
#include "platform/core/numtext.h"
#include "platform/core/utf8text.h"

#include <cmath>

namespace quarnel::calc {

bool lowPressureGas(const std::string& medium, const std::optional<double>& pressure)
{
    // A missing pressure never counts as low. For example, a gas at 0.25 gives true, while one at
    // exactly 0.3 gives false.
    return hazards::storedMedium(medium) == hazards::Medium::Gas && pressure && *pressure < 0.3;
}

bool vapourReleased(const ScenarioData& scenario)
{
    // A missing value counts as 0. A vapour rate stored as 0 with a cloud mass of 0.1 still gives
    // true.
    return scenario.vapourRate.value_or(0) > 0 || scenario.cloudMass.value_or(0) > 0;
}

bool toxicityGiven(const SubstanceData& substance)
{
    // A stored 0 counts the same as an empty field, so a row of zeros shows no toxicity.
    const auto given = [](const std::optional<double>& value) { return value && *value != 0; };
    return given(substance.toxicA) || given(substance.toxicB) || given(substance.toxicN) ||
           given(substance.exposureLimit);
}

float truncatedRadius(float radius)
{
    // The product is floored, not rounded: 12.3456 becomes 1234.56, which floors to 1234 and gives
    // 12.34.
    return std::floor(radius * 100.0f) / 100.0f;
}

std::string cloudModeText(const std::string& prefix, const WeatherCase& weatherCase)
{
    std::string text = prefix;
    // Speeds below 1.2 are named calm. A case at 0.8 with stability E gives "中毒扩散:静风,E类" for the
    // prefix "中毒扩散:".
    if (weatherCase.speed < 1.2f)
        text += "静风,";
    else
        text += numtext::singleText(weatherCase.speed) + "m/s,";
    return text + stabilityLetter(weatherCase.stability) + "类";
}

void outcomeProgressDot(RunControl& run)
{
    run.setStatusText(cutStatusText(run.statusText() + ".", 30, 17));
}

void logCloudCut(std::string& log, const std::string& mode, float cutAt)
{
    // This starts the note on a fresh line unless the log is empty or already ends a line, so an
    // empty log gets no leading break.
    if (!log.empty() && log.back() != '\n')
        log += "\r\n";
    // The cut distance is written with the pattern "0", so the log shows it without decimals.
    log += "----" + mode + "的云团扩散计算在距泄漏点" + numtext::format(static_cast<double>(cutAt), "0") +
           "m处截断，伤害范围只计到该处！\r\n";
}

ModelAccess::ModelAccess(quarn2::Dispatch* model) : model_(model)
{
    // A null model is rejected here, so the members below can dereference model_ without checking
    // it.
    if (!model_)
        throw ModelCallError("模型对象不存在");
}

namespace {
[[noreturn]] void refused(const quarn2::Dispatch* model, const char* member)
{
    // The message is the class name and the member joined by a dot, the same form for properties
    // and methods.
    throw ModelCallError(std::string(model->className()) + "." + member);
}
} // namespace

void ModelAccess::set(const char* property, float value)
{
    if (!model_->set(property, quarn2::Value(value)))
        refused(model_, property);
}

void ModelAccess::setDouble(const char* property, double value)
{
    if (!model_->set(property, quarn2::Value(value)))
        refused(model_, property);
}

void ModelAccess::setInteger(const char* property, int value)
{
    if (!model_->set(property, quarn2::Value(value)))
        refused(model_, property);
}

void ModelAccess::setBoolean(const char* property, bool value)
{
    // Booleans go to the model wrapped in quarn2::VbBoolean, not as a plain bool.
    if (!model_->set(property, quarn2::Value(quarn2::VbBoolean::of(value))))
        refused(model_, property);
}

void ModelAccess::setText(const char* property, const std::string& value)
{
    if (!model_->set(property, quarn2::Value(value)))
        refused(model_, property);
}

float ModelAccess::single(const char* property) const
{
    const auto value = model_->get(property);
    if (!value)
        refused(model_, property);
    // A missing property, a value that is not a number, and NaN or infinity all throw, so no step
    // ever receives a non-finite result.
    const auto number = value->toSingle();
    if (!number || !std::isfinite(*number))
        refused(model_, property);
    return *number;
}

std::string ModelAccess::text(const char* property) const
{
    const auto value = model_->get(property);
    if (!value)
        refused(model_, property);
    return value->toText();
}

float ModelAccess::cloudCutAt() const
{
    const auto note = model_->callNote("cloudCutAt");
    const auto number = note ? note->toSingle() : std::nullopt;
    // A missing note, a non-number, a non-finite value and any value at or below 0 all read as 0,
    // meaning no cut.
    return number && std::isfinite(*number) && *number > 0 ? *number : 0.0f;
}

int ModelAccess::cloudOpenLevels() const
{
    // Without a reported cut the answer is 0, whatever the levels note holds.
    if (!(cloudCutAt() > 0))
        return 0;
    const auto note = model_->callNote("cloudOpenLevels");
    const auto number = note ? note->toInteger() : std::nullopt;
    return number ? *number : 0;
}

void ModelAccess::call(const char* method, const std::string& outcome)
{
    if (model_->invoke(method))
        return;
    // the object has the method, so the call itself failed: the model cannot compute
    if (model_->dispatchId(method) == quarn2::methodDispatchId)
        throw OutcomeNotComputed(outcome);
    // Here the method is absent from the object, which is a refused call rather than a failed
    // computation.
    refused(model_, method);
}

FireResults ModelAccess::fireResults() const
{
    FireResults r;
    r.swr = single("swr");
    r.zsr = single("zsr");
    r.qsr = single("qsr");
    r.quR0 = single("quR0");
    r.quR1 = single("quR1");
    // The six levels go to levels[0..5] in this order; if any one is missing, the whole read
    // throws.
    const char* levels[] = {"FxA", "FxB", "FxC", "FxD", "FxE", "FxF"};
    for (std::size_t k = 0; k < 6; ++k)
        r.levels[k] = single(levels[k]);
    return r;
}

} // namespace quarnel::calc
