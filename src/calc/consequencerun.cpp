/*
 * Runs the consequence step of a project: a gate first checks the scenario stages and the stored
 * inputs, then each hazard source is computed in its own transaction. For a source, the scenarios
 * are read in frequency order, the explosion, pool-fire, BLEVE, vapour-cloud and toxic outcomes
 * are computed in that order, and their groups are written into the scenario row. Their result
 * rows go into the consequence and dispersion tables through a cursor that overwrites the old rows
 * and then appends. A domino field collects across all sources and is written back after the loop,
 * together with the stage of every scenario.
 */
#include "calc/consequencerun.h"

#include "basedata/calcstage.h"
#include "calc/consequencebookkeeping.h"
#include "calc/consequencetable.h"
#include "calc/runcontrol.h"
#include "calc/staleworkbook.h"
#include "calc/storeddatacheck.h"
#include "calc/unplacedsources.h"
#include "hazards/hazardcategory.h"
#include "hazards/sourcelabel.h"
#include "platform/core/numtext.h"
#include "platform/core/replacingfile.h"
#include "platform/core/texttrim.h"
#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "platform/db/schema.h"

#include <optional>

namespace quarnel::calc {

namespace schema = db::schema;

namespace {

// Status text shown when the run starts, before any source is computed.
const char* const startCaption = "正在计算事故后果，请稍候.....";

//! A source whose outcome a model cannot compute: the run ends with this text as its status,
//! the way a gate's refusal ends it, naming the source, the scenario and the outcome.
class ConsequenceRefusal : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A column the table lacks reads as no number instead of failing, so readers tolerate tables
// without optional fields.
std::optional<double> fieldNumber(const db::Recordset& rows, const char* name)
{
    return rows.hasField(name) ? consequenceStepNumber(rows[name]) : std::nullopt;
}

// A column the table lacks reads as empty text.
std::string fieldText(const db::Recordset& rows, const char* name)
{
    return rows.hasField(name) ? rows[name].toText() : std::string();
}

// Only the id and the enterprise id are read without a field check, so those two columns must
// exist; every other field may be absent.
SourceData readSource(const db::Recordset& rows)
{
    namespace s = schema::HazardSource;
    SourceData source;
    source.id = rows[s::id].toInt64();
    source.enterpriseId = rows[s::enterpriseId].toInt64();
    source.name = fieldText(rows, s::name);
    source.category = fieldText(rows, s::category);
    source.phase = fieldText(rows, s::phase);
    source.substanceNumber = fieldNumber(rows, s::substanceNumber);
    source.temperature = fieldNumber(rows, s::temperature);
    source.pressure = fieldNumber(rows, s::pressure);
    source.inventory = fieldNumber(rows, s::inventory);
    source.unitCount = fieldNumber(rows, s::unitCount);
    source.x1 = fieldNumber(rows, s::x1);
    source.y1 = fieldNumber(rows, s::y1);
    source.route = fieldText(rows, s::route);
    return source;
}

} // namespace

// Names the substance by its trimmed name, or by its number when the name is blank: a blank name
// with substance number 12 gives "物质“序号12”…". It is used inside the refusal built when an outcome
// model fails.
std::string consequenceNotComputedReason(const std::string& substanceName, double substanceNumber,
                                         const std::string& failureMode, const std::string& outcome)
{
    const std::string substance = trimBlanks(substanceName);
    return "物质“" + (substance.empty() ? "序号" + numtext::format(substanceNumber, "0") : substance) +
           "”，事故情景“" + trimBlanks(failureMode) + "”，事故后果“" + outcome + "”";
}

namespace {

// The outcome switches count as on only when their column exists and holds true; a missing column
// switches that outcome off.
ScenarioData readScenario(const db::Recordset& rows)
{
    namespace s = schema::Scenario;
    ScenarioData scenario;
    scenario.key = rows[s::scenarioId].toInt64();
    scenario.failureMode = fieldText(rows, s::failureMode);
    scenario.frequency = fieldNumber(rows, s::frequency);
    scenario.componentId = fieldText(rows, s::componentId);
    auto on = [&rows](const char* name) { return rows.hasField(name) && rows[name].toBool(); };
    scenario.wholeExplosion = on(s::wholeExplosion);
    scenario.poolFire = on(s::poolFire);
    scenario.bleve = on(s::bleve);
    scenario.vapourCloud = on(s::vapourCloudExplosion);
    scenario.toxic = on(s::toxicDispersion);
    scenario.continuous = on(s::continuous);
    scenario.releasedMass = fieldNumber(rows, s::releasedMass);
    scenario.cloudMass = fieldNumber(rows, s::cloudMass);
    scenario.vapourRate = fieldNumber(rows, s::vapourRate);
    scenario.poolArea = fieldNumber(rows, s::poolArea);
    return scenario;
}

// Builds a result column name from the group's prefix, the suffix and, for k above 0, the case
// number. The prefix array is indexed by the enum value, so the two orders must match. With k left
// at 0, nothing is appended.
std::string groupField(OutcomeGroupKind kind, const char* suffix, int k = 0)
{
    std::string name = std::string(schema::Scenario::outcomeGroups[static_cast<int>(kind)]) + suffix;
    if (k > 0)
        name += std::to_string(k);
    return name;
}

//! Sets the 32 result columns of the current scenario row to 0.
void resetConsequenceResult(db::Recordset& scenarios)
{
    using K = OutcomeGroupKind;
    // Called for every scenario of a skipped source, and before each scenario is computed. Radii
    // that no outcome writes afterwards therefore stay 0 instead of keeping an earlier run's
    // figures.
    scenarios.edit();
    // Six radius columns per group, numbered 1 to 6.
    for (int k = 1; k <= 6; ++k)
        for (K kind : {K::PoolFire, K::Bleve, K::WholeExplosion, K::VapourCloud})
            scenarios.setField(groupField(kind, schema::Scenario::outcomeRadiusSuffix, k), 0);
    for (K kind : {K::WholeExplosion, K::PoolFire, K::Bleve, K::VapourCloud})
        scenarios.setField(groupField(kind, schema::Scenario::outcomeWeightSuffix), 0);
    for (K kind : {K::PoolFire, K::Bleve, K::WholeExplosion, K::VapourCloud})
        scenarios.setField(groupField(kind, schema::Scenario::outcomeDominoSuffix), 0);
    scenarios.update();
}

void writeGroup(db::Recordset& scenarios, const OutcomeGroup& group)
{
    // Weight and domino are always written. A radius is written only when above 0, so the other
    // radii keep the 0 set by resetConsequenceResult, which must run first.
    scenarios.edit();
    scenarios.setField(groupField(group.kind, schema::Scenario::outcomeWeightSuffix), group.weight);
    scenarios.setField(groupField(group.kind, schema::Scenario::outcomeDominoSuffix), group.domino);
    for (int k = 1; k <= 6; ++k)
        if (group.radii[static_cast<std::size_t>(k - 1)] > 0)
            scenarios.setField(groupField(group.kind, schema::Scenario::outcomeRadiusSuffix, k),
                               group.radii[static_cast<std::size_t>(k - 1)]);
    scenarios.update();
}

//! The rows of a result table overwritten in table order from the first, then appended.
class ResultRowReuse {
public:
    // An empty table starts in append mode at once. Otherwise the cursor stands on the first old
    // row, ready to be overwritten.
    explicit ResultRowReuse(db::Recordset rows) : rows_(std::move(rows)), append_(rows_.empty()) { rows_.moveFirst(); }

    template <class Fill>
    void write(Fill fill)
    {
        // The mode is captured before the write, because reaching the end of the old rows switches
        // later writes to appending. With 2 old rows, the first two writes overwrite them and the
        // third one adds a row. Old rows past the last write keep their content, but the run has
        // already cleared their selection flag.
        const bool appended = append_;
        if (appended)
            rows_.addNew();
        else
            rows_.edit();
        fill(rows_);
        rows_.update();
        if (!appended) {
            rows_.moveNext();
            if (rows_.eof())
                append_ = true;
        }
    }

private:
    db::Recordset rows_;
    bool append_;
};

// One instance serves the whole run, so row reuse carries on in table order from one source to the
// next.
struct RunTables {
    ResultRowReuse consequences;
    ResultRowReuse dispersions;
};

void writeRows(RunTables& tables, const std::vector<ResultRow>& rows, const SourceData& source,
               const SubstanceData& substance, const ScenarioData& scenario)
{
    // A row holds either a consequence row or a dispersion row, and each kind goes to its own
    // table.
    for (const ResultRow& row : rows) {
        if (const auto* c = std::get_if<ConsequenceRow>(&row)) {
            namespace s = schema::Consequence;
            tables.consequences.write([&](db::Recordset& r) {
                r.setField(s::sourceName, trimBlanks(source.name));
                r.setField(s::scenarioId, static_cast<long long>(scenario.key));
                r.setField(s::substance, substance.name);
                r.setField(s::scenario, trimBlanks(scenario.failureMode));
                r.setField(s::disasterMode, c->mode);
                r.setField(s::deathRadius, c->death);
                r.setField(s::injuryRadius, c->seriousInjury);
                r.setField(s::lightInjuryRadius, c->lightInjury);
                r.setField(s::dominoRadius, c->domino);
                r.setField(s::cutDistance, c->cutAt);
                r.setField(s::cutZones, c->openZones);
                // Marks the row as written by this run; the reset at the start clears this flag on
                // every row.
                r.setField(s::selected, db::Value::boolean(true));
            });
        } else {
            const auto& d = std::get<DispersionRow>(row);
            namespace s = schema::Dispersion;
            tables.dispersions.write([&](db::Recordset& r) {
                r.setField(s::enterpriseId, static_cast<long long>(source.enterpriseId));
                r.setField(s::scenarioId, static_cast<long long>(scenario.key));
                r.setField(s::disasterMode, d.mode);
                r.setField(s::weatherCase, d.weatherCase);
                r.setField(s::stability, d.stability);
                r.setField(s::windSpeed, d.speed);
                r.setField(s::releaseProbability, d.releaseProbability);
                r.setField(s::ignitionProbability, d.ignitionProbability);
                r.setField(s::cloudCentre, d.centre);
                // At most six cloud outlines are stored; any further ones are dropped.
                for (std::size_t i = 0; i < d.outlines.size() && i < 6; ++i)
                    r.setField(s::cloudExtent[i], d.outlines[i]);
                r.setField(s::selected, db::Value::boolean(true));
            });
        }
    }
}

//! Writes the log records; a failure is remembered once and the run goes on. The log takes
//! its place in the project folder when it is closed, also when the run ends by a failure.
class CalculationLog {
public:
    explicit CalculationLog(const std::filesystem::path& file)
    {
        try {
            // If opening the file throws, failed_ is set and every later write and commit is
            // skipped.
            file_.emplace(file);
        } catch (const FileWriteError&) {
            failed_ = true;
        }
    }
    ~CalculationLog() { close(); }
    CalculationLog(const CalculationLog&) = delete;
    CalculationLog& operator=(const CalculationLog&) = delete;
    void write(const std::string& record)
    {
        // Empty records are not written.
        if (failed_ || record.empty())
            return;
        try {
            file_->write(record);
        } catch (const FileWriteError&) {
            failed_ = true;
        }
    }
    // Commits at most once, so the destructor's call after an explicit close does nothing more.
    // Returns false when any earlier open, write or commit failed.
    bool close()
    {
        if (file_ && !failed_ && !file_->committed()) {
            try {
                file_->commit();
            } catch (const FileWriteError&) {
                failed_ = true;
            }
        }
        return !failed_;
    }
    bool failed() const { return failed_; }

private:
    std::optional<ReplacingFile> file_;
    bool failed_ = false;
};

//! Restores the status bar when the run ends, however it ends.
class RunDisplay {
public:
    // Built before the busy pointer is set, so the destructor puts the bars, pointer and status
    // back even when the run throws.
    explicit RunDisplay(RunControl& run) : run_(run) {}
    ~RunDisplay()
    {
        run_.setProgressVisible(RunControl::Bar::Outer, false);
        run_.setProgressVisible(RunControl::Bar::Inner, false);
        run_.setBusyPointer(false);
        run_.setStatusVisible(false);
        run_.setStatusText("");
    }
    RunDisplay(const RunDisplay&) = delete;
    RunDisplay& operator=(const RunDisplay&) = delete;

private:
    RunControl& run_;
};

// Result of reading the stages of all scenario rows; Open is the only case that lets the run go
// on.
enum class Gate { Open, NoScenario, StageDamaged, ReleaseMissing, AlreadyDone };

// A damaged stage ends the scan at once. A Null or unreadable stage counts as release pending. Any
// pending row gives ReleaseMissing, ahead of Open. Open needs at least one row at release done.
// Rows all past release done give AlreadyDone.
Gate stageGate(db::Database& projectDb)
{
    namespace s = schema::Scenario;
    db::Recordset stages = projectDb.query("SELECT " + db::quoteIdentifier(s::stage) + " FROM " +
                                           db::quoteIdentifier(s::table) + " ORDER BY rowid");
    if (stages.empty())
        return Gate::NoScenario;
    bool releaseMissing = false;
    bool pending = false;
    for (stages.moveFirst(); !stages.eof(); stages.moveNext()) {
        const db::Value& stage = stages.field(0);
        // a damaged stage is no missing release: the release step alone would not mend it
        if (basedata::stageDamaged(stage))
            return Gate::StageDamaged;
        const int value = basedata::storedStage(stage).value_or(basedata::kStageReleasePending);
        if (value == basedata::kStageReleasePending)
            releaseMissing = true;
        if (value == basedata::kStageReleaseDone)
            pending = true;
    }
    if (releaseMissing)
        return Gate::ReleaseMissing;
    return pending ? Gate::Open : Gate::AlreadyDone;
}

// Only the first two corner rows are read. A missing corner leaves that corner of the grid input
// at its default, and the coordinates are narrowed to float.
int gridStepOf(db::Database& projectDb, const ConsequenceRunInput& input)
{
    namespace s = schema::RegionCorner;
    db::Recordset corners = projectDb.query("SELECT " + db::quoteIdentifier(s::x) + ", " + db::quoteIdentifier(s::y) +
                                            " FROM " + db::quoteIdentifier(s::table) + " ORDER BY rowid");
    RegionGridInput grid;
    auto single = [](const db::Value& v) { return static_cast<float>(v.toDouble()); };
    if (corners.recordCount() >= 1) {
        corners.moveTo(0);
        grid.x1 = single(corners.field(0));
        grid.y1 = single(corners.field(1));
    }
    if (corners.recordCount() >= 2) {
        corners.moveTo(1);
        grid.x2 = single(corners.field(0));
        grid.y2 = single(corners.field(1));
    }
    // Holds only when there are exactly 2 enterprise rows and the first entry contains "运输".
    grid.singleTransportEnterprise =
        input.enterpriseRows == 2 && input.firstEnterpriseEntry.find("运输") != std::string::npos;
    grid.pictureWidth = input.pictureWidth;
    grid.pictureHeight = input.pictureHeight;
    grid.mapScale = input.mapScale;
    return regionGridStep(grid);
}

//! What the run reads and no save could have written: refused before anything is written.
//! A source the run would leave out or compute as something else is refused by name.
std::string refusalOfStoredData(db::Database& projectDb, db::Database& systemDb, const ConsequenceRunInput& input)
{
    // The checks run in order, and the first non-empty refusal is returned.
    if (std::string refused = weatherRefusal(input.weather, true); !refused.empty())
        return refused;
    // the fireball's air pressure and whether its liquid boils
    if (std::string refused = meanTemperatureRefusal(input.weather.meanTemperature); !refused.empty())
        return refused;
    // the angle the consequence map and the risk steps turn the clouds and the winds by
    if (std::string refused = mapAngleRefusal(input.weather); !refused.empty())
        return refused;
    // the ground the clouds disperse over
    if (std::string refused = terrainRefusal(input.weather); !refused.empty())
        return refused;
    // the map's size as the grid takes it for a missing corner: none without a scale
    const double mapWidth = input.mapScale > 0 ? static_cast<float>(input.pictureWidth / input.mapScale) : 0.0;
    // Picture size divided by scale, rounded through float; a picture 1000 units high at scale 2
    // gives 500 m. Without a scale the extent is 0.
    const double mapHeight = input.mapScale > 0 ? static_cast<float>(input.pictureHeight / input.mapScale) : 0.0;
    // a source's kind and substance first: the bound of a scenario's frequency depends on its category
    const MapExtent map{mapWidth, mapHeight};
    // Both strings are built before the loop, so the scenario values are checked even when a
    // source is refused. Only the first non-empty refusal is returned.
    for (std::string refused : {checkComputedSources(projectDb, systemDb, CatalogueReaders::ConsequenceStep, &map),
                                checkScenarioValues(projectDb)})
        if (!refused.empty())
            return refused;
    return {};
}

// stopped: a stop was requested during the loop; logFailed: the log could not be written or put in
// place.
struct RunOutcome {
    bool stopped = false;
    bool logFailed = false;
};

//! The run proper, from the reset of the result tables to the domino probabilities;
//! throws on a database or model failure (what each source committed stays).
RunOutcome runSources(db::Database& projectDb, db::Database& systemDb, const ConsequenceModels& models,
                      const ConsequenceRunInput& input, const WeatherCases& weather, int gridStep, RunControl& run)
{
    namespace hs = schema::HazardSource;
    namespace sc = schema::Scenario;
    RunOutcome outcome;
    {
        // Committed before any source is computed: the grid step is written to every risk contour
        // row, and every consequence and dispersion row is deselected.
        db::Database::Transaction reset(projectDb);
        projectDb.execute("UPDATE " + db::quoteIdentifier(schema::RiskContour::table) + " SET " +
                              db::quoteIdentifier(schema::RiskContour::step) + "=?",
                          {gridStep});
        for (const char* table : {schema::Consequence::table, schema::Dispersion::table})
            projectDb.execute("UPDATE " + db::quoteIdentifier(table) + " SET yselect=?", {db::Value::boolean(false)});
        reset.commit();
    }
    // The stored terrain index is 0-based and the models take a 1-based code: index 0 gives code
    // 1.
    const int terrainCode = input.weather.terrainIndex + 1;
    {
        // Model settings are made once per run, and the block ends the accessors before the source
        // loop uses the models.
        ModelAccess flammable(models.flammableCloud);
        ModelAccess toxic(models.toxicCloud);
        flammable.set("Zzz", 0.2f);
        toxic.set("Zzz", 1.4f);
        toxic.setInteger("groundCode", terrainCode);
        flammable.setInteger("groundCode", terrainCode);
        flammable.setBoolean("continnue", true);
    }

    db::Recordset sources = projectDb.table(hs::table);
    const int sourceCount = sources.recordCount();
    DominoField domino;
    // Domino positions are kept only for two or more sources. A source lacking either coordinate
    // is placed at (0, 0), so the indices still match the source order.
    if (sourceCount >= 2) {
        for (sources.moveFirst(); !sources.eof(); sources.moveNext()) {
            const auto x = fieldNumber(sources, hs::x1);
            const auto y = fieldNumber(sources, hs::y1);
            domino.positions.emplace_back(x && y ? static_cast<float>(*x) : 0.0f, x && y ? static_cast<float>(*y) : 0.0f);
        }
        domino.probabilities.assign(static_cast<std::size_t>(sourceCount), 0.0f);
    }
    RunTables tables{ResultRowReuse(projectDb.table(schema::Consequence::table)),
                     ResultRowReuse(projectDb.table(schema::Dispersion::table))};

    run.setProgressValue(RunControl::Bar::Outer, 0);
    // The outer bar gets a maximum and is shown only when there is a source.
    if (sourceCount > 0) {
        run.setProgressMaximum(RunControl::Bar::Outer, sourceCount);
        run.setProgressVisible(RunControl::Bar::Outer, true);
    }
    run.setStatusText(startCaption);
    run.setStatusVisible(true);
    CalculationLog log(input.projectFolder / calculationLogFileName);

    for (int i = 0; i < sourceCount; ++i) {
        sources.moveTo(i);
        run.yieldNow();
        // Checked before each source, so after a stop no further source is started.
        if (run.stopRequested()) {
            outcome.stopped = true;
            break;
        }
        run.setProgressValue(RunControl::Bar::Outer, i + 1);
        run.setProgressValue(RunControl::Bar::Inner, 0);

        // One transaction per source. A throw below leaves it uncommitted, so that source's rows
        // go back while earlier sources stay committed.
        db::Database::Transaction transaction(projectDb);
        const SourceData source = readSource(sources);
        std::string sourceLog;
        SubstanceData substance;
        bool processed = false;
        if (!source.substanceNumber) {
            sourceLog = "物质没有填写，计算被忽略！";
        } else {
            const db::Recordset found = systemDb.query("SELECT * FROM " + db::quoteIdentifier(schema::Substance::table) +
                                                           " WHERE " + db::quoteIdentifier(schema::Substance::number) +
                                                           "=? ORDER BY rowid LIMIT 1",
                                                       {*source.substanceNumber});
            // The substance must be found in the catalogue and its number must be above 0;
            // otherwise the source is logged and skipped.
            if (!found.empty() && *source.substanceNumber > 0) {
                substance = readCatalogueSubstance(found);
                processed = true;
            } else {
                sourceLog = "物质在物质库中不存在，计算被忽略！";
            }
        }
        SourceState state;
        state.routeSource = source.category == "长压力管道";
        // A missing position overrides a found substance: the source is skipped with this log
        // text. Pipeline sources also need a route.
        if ((state.routeSource && source.route.empty()) || !source.x1 || !source.y1) {
            sourceLog = "位置没有标定，计算被忽略！";
            processed = false;
        }
        // Recorded as unplaced whenever a coordinate is missing, whether or not the substance was
        // found.
        if ((!source.x1 || !source.y1) && input.unplaced)
            input.unplaced->add(UnplacedStep::Consequences, source.id, source.name);
        // Low-pressure gas scales every scenario's frequency by 0.1: a frequency of 1e-4 enters
        // the cap as 1e-5.
        const float releaseFactor = lowPressureGas(source.phase, source.pressure) ? 0.1f : 1.0f;

        // The source's scenarios ordered by frequency, then by rowid.
        db::Recordset scenarios = projectDb.table(sc::table, db::quoteIdentifier(sc::sourceId) + "=?", {source.id},
                                                  db::quoteIdentifier(sc::frequency) + ", rowid");
        if (!processed) {
            // a skipped source feeds nothing of an earlier run to the risk steps
            for (scenarios.moveFirst(); !scenarios.eof(); scenarios.moveNext())
                resetConsequenceResult(scenarios);
        } else {
            if (hazards::storedMedium(source.phase) == hazards::Medium::Liquid) {
                const std::string density = trimBlanks(substance.relativeLiquidDensity);
                // The relative density times 1000: "0.8" gives 800. Unreadable text gives 0, while
                // blank or "无资料" leaves the state's default.
                if (!density.empty() && density != "无资料")
                    state.liquidDensity = static_cast<float>(1000 * numtext::parseNumber(density).value_or(0));
            }
            if (!scenarios.empty()) {
                run.setProgressMaximum(RunControl::Bar::Inner, scenarios.recordCount());
                run.setProgressVisible(RunControl::Bar::Inner, true);
            }
            for (int j = 0; j < scenarios.recordCount(); ++j) {
                scenarios.moveTo(j);
                const ScenarioData scenario = readScenario(scenarios);
                ScenarioState scenarioState;
                // A scenario without a frequency keeps the default release probability.
                if (scenario.frequency) {
                    float p = static_cast<float>(*scenario.frequency * static_cast<double>(releaseFactor));
                    scenarioState.releaseProbability = cappedScenarioProbability(p);
                }
                // True when a stop is requested. The loop ends with the remaining scenarios
                // untouched, and the source's row is still written and committed below.
                if (run.appendDotAndYield(30, 17)) {
                    outcome.stopped = true;
                    break;
                }
                run.setProgressValue(RunControl::Bar::Inner, j + 1);
                // Clears the scenario's result columns before the outcomes write only the groups
                // they produce.
                resetConsequenceResult(scenarios);

                OutcomeContext context{models, weather, terrainCode, weather.meanTemperature, run,
                                       source, substance, scenario, state, scenarioState};
                auto store = [&](const OutcomeOutput& output) {
                    for (const OutcomeGroup& group : output.groups)
                        writeGroup(scenarios, group);
                    writeRows(tables, output.rows, source, substance, scenario);
                };
                // Pool fire must run before the BLEVE, which reads the skipped flag that pool fire
                // sets. Each outcome's groups and rows are stored as soon as it returns.
                try {
                    store(explosionOutcome(context));
                    bool poolFireSkipped = false;
                    store(poolFireOutcome(context, poolFireSkipped));
                    store(bleveOutcome(context, poolFireSkipped));
                    store(vapourCloudOutcome(context));
                    store(toxicOutcome(context));
                } catch (const MissingMolarMass&) {
                    // as the gate refuses it: nothing of the source is written
                    throw ConsequenceRefusal(std::string(missingMolarMassMessage) +
                                             substanceSourceLabel(substance.name, source.substanceNumber.value_or(0),
                                                                  source.id, source.name));
                } catch (const OutcomeNotComputed& failed) {
                    // the source's transaction goes back with the run: nothing of it is written
                    throw ConsequenceRefusal(std::string(consequenceNotComputedMessage) +
                                             hazards::sourceLabel(source.id, source.name) + "（" +
                                             consequenceNotComputedReason(substance.name,
                                                                          source.substanceNumber.value_or(0),
                                                                          scenario.failureMode, failed.what()) +
                                             "）");
                }

                appendScenarioLog(sourceLog, scenario.failureMode, scenarioState.log);
                // x1 and y1 are present here, because a processed source must have both
                // coordinates.
                spreadDomino(domino, i, static_cast<float>(*source.x1), static_cast<float>(*source.y1),
                             state.dominoRadius, scenarioState.releaseProbability, scenarioState.dominoFactor);
            }
        }
        sources.edit();
        // A skipped source gets "没有" and a domino radius of 0.
        sources.setField(hs::worstScenario, processed ? worstScenarioOf(state) : std::string("没有"));
        sources.setField(hs::dominoRadius, processed ? state.dominoRadius : 0.0f);
        sources.update();
        // The log record is written only after the source's rows are committed.
        transaction.commit();
        log.write(sourceLogRecord(source.name, sourceLog));
        // After a stop, the interrupted source is committed before the loop ends.
        if (outcome.stopped)
            break;
    }
    // The log is closed before the domino pass, so a failure there still leaves the log in place.
    outcome.logFailed = !log.close();

    db::Database::Transaction closing(projectDb);
    // Runs also after a stop; with fewer than two sources every probability is 0.
    for (int i = 0; i < sourceCount; ++i) {
        sources.moveTo(i);
        sources.edit();
        sources.setField(hs::dominoProbability,
                         sourceCount >= 2 ? domino.probabilities[static_cast<std::size_t>(i)] : 0.0f);
        sources.update();
    }
    closing.commit();
    return outcome;
}

// Every scenario row gets the same stage.
void setStage(db::Database& projectDb, int stage)
{
    projectDb.execute("UPDATE " + db::quoteIdentifier(schema::Scenario::table) + " SET " +
                          db::quoteIdentifier(schema::Scenario::stage) + "=?",
                      {stage});
}

} // namespace

// Returns a result carrying a refusal status when the run must not go on, and nothing when it may.
// The weather cases are derived into the result, so a refusal also carries them.
std::optional<ConsequenceRunResult> consequenceRunGate(db::Database& projectDb, db::Database& systemDb,
                                                       const ConsequenceRunInput& input)
{
    ConsequenceRunResult result;
    result.weather = input.weather;
    deriveWeatherCases(result.weather);
    try {
        switch (stageGate(projectDb)) {
        case Gate::NoScenario:
            result.status = "无危险源可计算！";
            return result;
        case Gate::StageDamaged:
            result.status = basedata::damagedStageMessage;
            return result;
        case Gate::ReleaseMissing:
            result.releaseMissing = true;
            result.status = "不能计算后果";
            return result;
        case Gate::AlreadyDone:
            result.status = "已计算";
            return result;
        case Gate::Open:
            break;
        }
        if (const std::string refused = refusalOfStoredData(projectDb, systemDb, input); !refused.empty()) {
            result.status = refused;
            return result;
        }
        // the table of the previous results would be shown as this run's
        if (std::string inUse = removeStaleWorkbook(input.projectFolder, consequenceTableCopyName); !inUse.empty()) {
            result.status = std::move(inUse);
            return result;
        }
    } catch (const std::exception& e) {
        result.status = stepFailureText(e);
        return result;
    }
    return std::nullopt;
}

ConsequenceRunResult CalcConsequences(db::Database& projectDb, db::Database& systemDb,
                                      const ConsequenceModels& models, const ConsequenceRunInput& input,
                                      RunControl& run)
{
    if (auto refused = consequenceRunGate(projectDb, systemDb, input))
        return *refused;
    ConsequenceRunResult result;
    result.weather = input.weather;
    // Derived again here, because the gate's result is discarded when the run goes on.
    const WeatherCases weather = deriveWeatherCases(result.weather);

    int gridStep = 5;
    try {
        gridStep = gridStepOf(projectDb, input);
    } catch (const std::exception& e) {
        result.status = stepFailureText(e);
        return result;
    }

    RunDisplay display(run);
    run.setBusyPointer(true);
    run.yieldNow();
    try {
        const RunOutcome outcome = runSources(projectDb, systemDb, models, input, weather, gridStep, run);
        result.logWriteFailed = outcome.logFailed;
        // A stop requested after the last source has been computed also counts as a stop.
        const bool stopped = outcome.stopped || run.stopRequested();
        // Stage 1 after a stop, 2 when the loop went through every source.
        setStage(projectDb, stopped ? 1 : 2);
        result.status = stopped ? "计算被中断！" : "";
    } catch (const ConsequenceRefusal& refusal) {
        // the failing source's rows went back, the sources before it stay written (right
        // figures, as after a stop) and every stage stays as it was: the step is still pending
        result.status = refusal.what();
    } catch (const std::exception& e) {
        // ends like a stop: the stages go back so that the next run computes everything
        try {
            // A failure while writing the stage is swallowed, so that the status reports the first
            // failure.
            setStage(projectDb, 1);
        } catch (const std::exception&) {
        }
        result.status = stepFailureText(e);
    }
    return result;
}

} // namespace quarnel::calc
