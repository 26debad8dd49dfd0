#include "hazards/hazardsourcesave.h"

#include "basedata/weathersheet.h"
#include "hazards/hazardsourcebounds.h"
#include "hazards/substanceclassification.h"
#include "platform/core/numtext.h"
#include "platform/db/database.h"

namespace hazards {

HazardSourceSaveOutcome saveHazardSourceForm(quarnel::db::Database& projectDb, quarnel::db::Database& systemDb,
                                             HazardSourceForm& form, const std::string& meanTemperatureText,
                                             std::optional<int> id, int enterpriseId,
                                             const HazardSourcePlacement& placement)
{
    HazardSourceSaveOutcome outcome;
    const CheckResult check = checkHazardSource(form, meanTemperatureText);
    if (check.refusal) {
        outcome.refusal = check.refusal;
        return outcome;
    }
    const SaveValues& v = check.values;
    // the classification takes it for the air around the source: one no region has, or a default
    // for a box that holds no temperature, would decide the disaster modes and the frequencies of
    // the scenarios stored now
    if (std::string message = basedata::meanTemperatureTextMessage(meanTemperatureText); !message.empty()) {
        outcome.refusal = message + meanTemperatureAdvice;
        return outcome;
    }
    ClassificationInput in;
    in.explosivesPackage = form.categoryText == categoryLayout(Category::Explosives).itemText;
    in.mediumState = form.mediumState;
    in.workingPressure = v.workingPressure;
    in.internalTemperature = quarnel::numtext::parseNumber(form.texts[5]).value_or(0);
    in.ambientTemperature = v.ambientTemperature;
    in.columnOrReactor = form.components[9] || form.components[10];
    in.vesselChecked = v.unitRupture;
    const Classification classification = classifySubstance(findSubstance(systemDb, form.texts[6]), in);
    if (classification.refusal) {
        outcome.refusal = classification.refusal;
        return outcome;
    }
    // what cannot be physical is refused, not calculated, once every other check passed
    if (auto refusal = sourceBoundsRefusal(form)) {
        outcome.refusal = refusal;
        return outcome;
    }
    HazardSourceRecord record;
    record.texts = form.texts;
    record.categoryText = form.categoryText;
    record.mediumState = form.mediumState;
    record.containment = containmentText(form.containmentIndex, form.mitigationText);
    record.components = form.components;
    GenerationValues generation;
    generation.modes = classification.modes;
    generation.unitRupture = classification.unitRupture;
    generation.evaporationFraction = classification.evaporationFraction;
    generation.unitCount = v.unitCount;
    generation.containmentFactor = v.containmentFactor;
    try {
        outcome.saved = saveHazardSource(projectDb, id, enterpriseId, record, placement, generation,
                                         readFailureRates(systemDb));
    } catch (const quarnel::db::IdRangeError& error) {
        outcome.refusal = error.what();
        return outcome;
    }
    if (outcome.saved.unitCountLimit) {
        // a count whose scenarios would happen once a year or more
        outcome.refusal = unitCountRefusal(form.captions[8], *outcome.saved.unitCountLimit);
        outcome.saved = {};
    }
    return outcome;
}

} // namespace hazards
