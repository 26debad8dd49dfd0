#include "calc/cataloguecheck.h"

#include "basedata/substancebounds.h"
#include "calc/checkedsources.h"
#include "hazards/hazardcategory.h"
#include "hazards/sourcelabel.h"
#include "platform/core/numtext.h"
#include "platform/core/texttrim.h"
#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "platform/db/schema.h"

#include <cmath>
#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

namespace quarnel::calc {

namespace Source = db::schema::HazardSource;
namespace Scenario = db::schema::Scenario;

std::string checkSourceSubstances(db::Database& projectDb, db::Database& systemDb)
{
    db::Recordset rows = projectDb.query("SELECT " + db::quoteIdentifier(Source::id) + ", " +
                                         db::quoteIdentifier(Source::substanceNumber) + " FROM " +
                                         db::quoteIdentifier(Source::table));
    const std::string lookup = "SELECT count(*) FROM " + db::quoteIdentifier(db::schema::Substance::table) + " WHERE " +
                               db::quoteIdentifier(db::schema::Substance::number) + "=?";
    std::unordered_set<std::int64_t> refused;
    for (rows.moveFirst(); !rows.eof(); rows.moveNext()) {
        if (rows.field(0).isNull())
            continue;
        // as the consequence step looks it up: the number, a catalogue row of it, above 0
        const db::Value& stored = rows.field(1);
        const std::optional<double> number = stored.isNull() ? std::nullopt : storedNumber(stored);
        const bool found = number && *number > 0 && std::isfinite(*number) &&
                           systemDb.scalar(lookup, {*number}).toInt64() > 0;
        if (!found)
            refused.insert(rows.field(0).toInt64());
    }
    return sourcesRefusal(projectDb, "", refused, unknownSubstanceMessage);
}

std::string substanceSourceLabel(const std::string& substanceName, double substanceNumber, std::int64_t sourceId,
                                 const std::string& sourceName)
{
    const std::string name = trimBlanks(substanceName);
    return (name.empty() ? "序号" + numtext::format(substanceNumber, "0") : name) + "（" +
           hazards::sourceLabel(sourceId, sourceName) + "）";
}

namespace {

//! The outcomes a source's scenarios switch on, as the consequence step reads the switches.
struct SwitchedOutcomes {
    bool inventoryExplosion = false; //!< 整体爆炸 on a row coded "9": the whole explosion
    bool poolFire = false, bleve = false, vapourCloud = false, toxic = false;
};

std::unordered_map<std::int64_t, SwitchedOutcomes> switchedOutcomes(db::Database& projectDb)
{
    std::unordered_map<std::int64_t, SwitchedOutcomes> outcomes;
    db::Recordset rows = projectDb.query(
        "SELECT " + db::quoteIdentifier(Scenario::sourceId) + ", " + db::quoteIdentifier(Scenario::wholeExplosion) +
        ", " + db::quoteIdentifier(Scenario::componentId) + ", " + db::quoteIdentifier(Scenario::poolFire) + ", " +
        db::quoteIdentifier(Scenario::bleve) + ", " + db::quoteIdentifier(Scenario::vapourCloudExplosion) + ", " +
        db::quoteIdentifier(Scenario::toxicDispersion) + " FROM " + db::quoteIdentifier(Scenario::table));
    for (rows.moveFirst(); !rows.eof(); rows.moveNext()) {
        if (rows.field(0).isNull())
            continue;
        SwitchedOutcomes& on = outcomes[rows.field(0).toInt64()];
        // the physical explosion of a row not coded "9" reads no substance value
        on.inventoryExplosion = on.inventoryExplosion ||
                                (rows.field(1).toBool() && !rows.field(2).isNull() && rows.field(2).toText() == "9");
        on.poolFire = on.poolFire || rows.field(3).toBool();
        on.bleve = on.bleve || rows.field(4).toBool();
        on.vapourCloud = on.vapourCloud || rows.field(5).toBool();
        on.toxic = on.toxic || rows.field(6).toBool();
    }
    return outcomes;
}

//! A number of a step's own reading (a field of SubstanceData or ReleaseSubstance, or a text it
//! parses) of catalogue column `column` as a model can take it: absent in the catalogue, or read,
//! `usable` and within what a real substance can have in that column (basedata::catalogueBoundOf).
template <class Usable>
bool catalogueValueUsable(const db::Recordset& row, const char* column, const std::optional<double>& read,
                          Usable usable)
{
    if (catalogueValueAbsent(row[column]))
        return true;
    const basedata::CatalogueBound* bound = basedata::catalogueBoundOf(column);
    return read && usable(*read) && (!bound || bound->admits(*read));
}

//! The catalogue values of one substance that a step cannot compute with, each named as the
//! substance window names its box, with the text stored: 液体沸点(℃)为“-3300”.
class RefusedValues {
public:
    explicit RefusedValues(const db::Recordset& row) : row_(row) {}

    //! Notes `column` unless catalogueValueUsable takes `read`.
    template <class Usable>
    void check(const char* column, const std::optional<double>& read, Usable&& usable)
    {
        if (!catalogueValueUsable(row_, column, read, usable))
            add(column);
    }
    //! As check, where a step reads a text that is no number as a default or as none (the
    //! boiling point): such a text is the step's own.
    template <class Usable>
    void checkNumber(const char* column, const std::optional<double>& read, Usable&& usable)
    {
        if (read)
            check(column, read, std::forward<Usable>(usable));
    }
    void add(const char* column) { columns_.push_back(column); }
    bool empty() const { return columns_.empty(); }
    std::size_t count() const { return columns_.size(); }
    //! The values joined, after the source's label.
    std::string text() const
    {
        std::string joined;
        for (const char* column : columns_) {
            const basedata::CatalogueBound* bound = basedata::catalogueBoundOf(column);
            const db::Value& stored = row_[column];
            const std::string text = stored.isNull() ? std::string() : stored.toText();
            const std::string name = bound ? bound->caption : column;
            joined += (joined.empty() ? "：" : "，") + (text.empty() ? name + "为空" : name + "为“" + text + "”");
        }
        return joined;
    }

private:
    const db::Recordset& row_;
    std::vector<const char*> columns_;
};

bool fitsSingle(double value)
{
    return numtext::fitsSingle(value);
}

//! A value a model divides by or takes as a mass or density: a single above 0.
bool positiveSingle(double value)
{
    return numtext::fitsSingle(value) && static_cast<float>(value) > 0;
}

//! A molar mass as the steps take it: a single above 0, or 0, which they read as none.
bool molarMassUsable(double mw)
{
    return mw == 0 || positiveSingle(mw);
}

//! Notes in `refused` every catalogue value the switched-on outcomes read that cannot be computed
//! with: each rule below, and the value within what a real substance can have
//! (catalogueValueUsable).
void checkOutcomeValues(RefusedValues& refused, const SubstanceData& substance, const SwitchedOutcomes& on,
                        bool liquid)
{
    namespace Sub = db::schema::Substance;
    if (on.vapourCloud || on.toxic)
        // the toxic model converts concentrations with it, the explosion limit is scaled by it
        refused.check(Sub::molarMass, substance.molarMass, molarMassUsable);
    if (on.inventoryExplosion || on.poolFire || on.bleve || on.vapourCloud)
        refused.check(Sub::heatOfCombustion, substance.heatOfCombustion, [&on](double hc) {
            // the pool fire takes it in J/kg as a single
            return fitsSingle(hc) && (!on.poolFire || fitsSingle(std::fabs(hc) * 1000));
        });
    if (on.poolFire)
        // the flame height is a power of it
        refused.check(Sub::burningRate, substance.burningRate, [](double rate) { return fitsSingle(rate) && rate >= 0; });
    if (on.bleve) {
        refused.check(Sub::vapourPressure, substance.vapourPressure, fitsSingle);
        // a boiling point that is no number is none, for which the fireball takes the release's
        // default (releasedBoilingPoint)
        refused.checkNumber(Sub::boilingPoint, substance.boilingPoint, fitsSingle);
        if (liquid) {
            // read as the run reads it for a liquid: kg/m³ as a single, the fireball's mass per
            // unit of inventory (one not above 0 would leave the fireball out)
            const std::string density = trimBlanks(substance.relativeLiquidDensity);
            refused.check(Sub::liquidDensity, numtext::parseNumber(density),
                          [](double relative) { return positiveSingle(relative * 1000); });
        }
    }
    if (on.vapourCloud)
        refused.check(Sub::lowerExplosionLimit, substance.lowerExplosionLimit, [&substance](double limit) {
            // scaled by a molar mass that is itself usable (one that is not is named for itself)
            const double mw = substance.molarMass.value_or(0);
            const bool scaled = mw > 0 && basedata::molarMassBound.admits(mw);
            return fitsSingle(limit) && (!scaled || fitsSingle(limit * 10000.0 * mw / 22.4));
        });
    if (on.toxic) {
        const std::size_t before = refused.count();
        refused.check(Sub::toxicA, substance.toxicA, fitsSingle);
        refused.check(Sub::toxicB, substance.toxicB, fitsSingle);
        refused.check(Sub::toxicN, substance.toxicN, fitsSingle);
        // coefficients given in part, each readable: all three are named, since any may be the
        // one to mend
        if (refused.count() == before &&
            !basedata::probitCoefficientsConsistent(substance.toxicA, substance.toxicB, substance.toxicN))
            for (const char* coefficient : {Sub::toxicA, Sub::toxicB, Sub::toxicN})
                refused.add(coefficient);
        refused.check(Sub::exposureLimit, substance.exposureLimit, fitsSingle);
    }
}

//! Notes in `refused` every catalogue value the release step reads that cannot be computed with,
//! each as its reader takes it (readReleaseSubstance): the molar mass, which the gas model takes
//! under a root, a single above 0 (or 0, none, for which the step takes its default or refuses a
//! gas of class 2 by name); for a liquid the density above 0 in kg/m³ as a single (the model
//! divides by it), the boiling point (a text that is no number is none to the step), the
//! specific heat and the heat of vaporisation singles (0 is none to the model, which flashes by
//! its own factor without them; the step refuses by name a pool that would boil without a heat
//! of vaporisation); for a gas the density as for a liquid and the specific heat a single. Each,
//! too, within what a real substance can have (catalogueValueUsable), which no negative specific
//! heat or heat of vaporisation is. The inventory's mass, the density times 总容积或总质量, is
//! a single for every inventory the source's own bound admits (1e8 m³ of the densest liquid weigh
//! 2.5e12 kg); a larger inventory is the source's to mend, and the source's check names it.
void checkReleaseValues(RefusedValues& refused, const ReleaseSubstance& substance, bool liquid)
{
    namespace Sub = db::schema::Substance;
    auto densityRule = [](double scale) { return [scale](double relative) { return positiveSingle(relative * scale); }; };
    refused.check(Sub::molarMass, substance.molarMass, molarMassUsable);
    if (liquid) {
        refused.check(Sub::liquidDensity, substance.relativeLiquidDensity, densityRule(liquidDensityScale));
        refused.checkNumber(Sub::boilingPoint, substance.boilingPoint, fitsSingle);
        refused.check(Sub::liquidSpecificHeat, substance.liquidSpecificHeat, fitsSingle);
        refused.check(Sub::heatOfVaporisation, substance.heatOfVaporisation, fitsSingle);
    } else {
        refused.check(Sub::gasDensity, substance.relativeGasDensity, densityRule(gasDensityScale));
        refused.check(Sub::gasSpecificHeat, substance.gasSpecificHeat, fitsSingle);
    }
}

} // namespace

std::string checkSubstanceValues(db::Database& projectDb, db::Database& systemDb, CatalogueReaders readers)
{
    const std::unordered_map<std::int64_t, SwitchedOutcomes> outcomes = switchedOutcomes(projectDb);
    const std::string pipeline = hazards::categoryLayout(hazards::Category::Pipeline).storedText;
    db::Recordset sources = projectDb.query(
        "SELECT " + db::quoteIdentifier(Source::id) + ", " + db::quoteIdentifier(Source::name) + ", " +
        db::quoteIdentifier(Source::category) + ", " + db::quoteIdentifier(Source::phase) + ", " +
        db::quoteIdentifier(Source::substanceNumber) + ", " + db::quoteIdentifier(Source::x1) + ", " +
        db::quoteIdentifier(Source::y1) + ", " + db::quoteIdentifier(Source::route) + " FROM " +
        db::quoteIdentifier(Source::table) + " ORDER BY rowid");
    const std::string lookup = "SELECT * FROM " + db::quoteIdentifier(db::schema::Substance::table) + " WHERE " +
                               db::quoteIdentifier(db::schema::Substance::number) + "=? ORDER BY rowid LIMIT 1";
    std::vector<std::string> names;
    // the sources whose toxic cloud lacks the molar mass it converts its concentrations with
    std::vector<std::string> withoutMolarMass;
    for (sources.moveFirst(); !sources.eof(); sources.moveNext()) {
        if (sources.field(0).isNull())
            continue;
        const std::int64_t id = sources.field(0).toInt64();
        const std::string phase = sources.field(3).isNull() ? std::string() : sources.field(3).toText();
        auto label = [&](const db::Recordset& found, double number) {
            return substanceSourceLabel(readCatalogueSubstance(found).name, number, id,
                                        sources.field(1).isNull() ? std::string() : sources.field(1).toText());
        };

        // as the release step prepares a source: every source of a substance of the catalogue (but
        // water and the inert gas, which it passes over) and of a liquid or gaseous medium, whether
        // placed or not, with or without scenarios
        if (readers == CatalogueReaders::ReleaseAndConsequenceSteps && !sources.field(4).isNull()) {
            const std::int64_t number = sources.field(4).toInt64();
            const hazards::Medium medium = hazards::storedMedium(phase);
            const bool liquid = medium == hazards::Medium::Liquid;
            const bool prepared = medium != hazards::Medium::Neither && number != waterOrSteamSubstance &&
                                  number != inertCompressedGasSubstance;
            const db::Recordset found = prepared ? systemDb.query(lookup, {number}) : db::Recordset();
            if (prepared && !found.empty()) {
                RefusedValues refused(found);
                checkReleaseValues(refused, readReleaseSubstance(found), liquid);
                if (!refused.empty()) {
                    names.push_back(label(found, static_cast<double>(number)) + refused.text());
                    continue;
                }
            }
        }

        const auto on = outcomes.find(id);
        if (on == outcomes.end())
            continue;
        // as the consequence step leaves a source out: without a position (or a pipeline without
        // a route), or without a substance of the catalogue (checkSourceSubstances names it)
        const std::string category = sources.field(2).isNull() ? std::string() : sources.field(2).toText();
        const bool routeless = category == pipeline && (sources.field(7).isNull() || sources.field(7).toText().empty());
        if (routeless || !consequenceStepNumber(sources.field(5)) || !consequenceStepNumber(sources.field(6)))
            continue;
        const std::optional<double> number = consequenceStepNumber(sources.field(4));
        if (!number || !(*number > 0))
            continue;
        const db::Recordset found = systemDb.query(lookup, {*number});
        if (found.empty())
            continue;
        RefusedValues refused(found);
        const SubstanceData substance = readCatalogueSubstance(found);
        checkOutcomeValues(refused, substance, on->second, hazards::storedMedium(phase) == hazards::Medium::Liquid);
        if (!refused.empty())
            names.push_back(label(found, *number) + refused.text());
        else if ((on->second.toxic && toxicityGiven(substance) && !(substance.molarMass.value_or(0) > 0)) ||
                 (on->second.vapourCloud &&
                  !releasedMolarMass(substance.molarMass, substance.dangerousGoodsNumber)))
            withoutMolarMass.push_back(label(found, *number));
    }
    if (!names.empty())
        return listRefusal(unusableSubstanceMessage, names);
    return withoutMolarMass.empty() ? std::string() : listRefusal(missingMolarMassMessage, withoutMolarMass);
}

} // namespace quarnel::calc
