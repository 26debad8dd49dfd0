/*
 * Runs the individual-risk step of a project and returns its status text, empty on success. It
 * checks the scenarios' stages and stored inputs before writing anything, lays out the risk grid,
 * reads every hazard source, its scenarios and their selected cloud records, and adds each
 * scenario's fire and explosion bands and cloud outcomes to the grid through a GridAccumulator.
 * The grid is stored only after a full, finite run. Every run that passes the gate ends through
 * finish, which hides the progress display and sets the scenarios' stage to 3 on success or 2 on a
 * stop or failure.
 */
#include "risk/individualrisk.h"

#include "basedata/calcstage.h"
#include "basedata/weathersheet.h"
#include "calc/cataloguesubstance.h"
#include "calc/releasecalculation.h"
#include "calc/runcontrol.h"
#include "calc/storeddatacheck.h"
#include "calc/unplacedsources.h"
#include "hazards/sourcelabel.h"
#include "map/geometry/pointlist.h"
#include "models/dispatch.h"
#include "platform/core/numtext.h"
#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "platform/db/schema.h"
#include "risk/cloudoutcomes.h"
#include "risk/gridaccumulation.h"
#include "risk/riskgrid.h"
#include "risk/sourceroute.h"
#include "risk/windclasses.h"

#include <chrono>
#include <cmath>
#include <map>
#include <optional>
#include <stdexcept>

namespace quarnel::risk {

namespace {

namespace Scenario = db::schema::Scenario;
namespace Source = db::schema::HazardSource;
namespace Dispersion = db::schema::Dispersion;
namespace Contour = db::schema::RiskContour;
namespace RiskPoint = db::schema::RiskPoint;

// Lethality at harm radius 1..5 of a fire or explosion outcome.
constexpr float radiusLevelFactor[5] = {1.0f, 0.1f, 0.01f, 0.001f, 0.0001f};

// The double read from the field is rounded to single precision, so later arithmetic sees the same
// float whichever field type stored it.
float fieldFloat(const db::Recordset& rs, std::string_view name)
{
    // beyond the range of a float: an infinity, which the run refuses
    return numtext::roundedToSingle(rs[name].toDouble());
}

//! The failure message of a run that met a value that is no number: "计算出错：" and the reason.
std::string notANumberFailure(const std::string& reason)
{
    return std::string(calc::stepFailedPrefix) + reason;
}

// One fire or explosion outcome of a scenario.
struct OutcomeRule {
    const char* group;     // field prefix: 整体爆炸, 池火, BLEVE, 云爆
    const char* modeSwitch;
    int radii;             // radius fields read
    double stopValue;      // a level below it (strictly) ends the table
};

// The stop values differ per outcome: whole explosion and BLEVE end at 1e-10, pool fire and
// vapour-cloud explosion at 1e-12; only the vapour-cloud explosion reads a fifth radius.
constexpr OutcomeRule wholeExplosion{"整体爆炸", Scenario::wholeExplosion, 4, 1e-10};
constexpr OutcomeRule poolFire{"池火", Scenario::poolFire, 4, 1e-12};
constexpr OutcomeRule bleve{"BLEVE", Scenario::bleve, 4, 1e-10};
constexpr OutcomeRule vapourCloudExplosion{"云爆", Scenario::vapourCloudExplosion, 5, 1e-12};

//! What one scenario row gives the grid: its frequencies and the death radii of its outcomes.
struct ScenarioRiskInputs {
    std::int64_t scenarioId = 0;
    float failureFrequency = 0;
    // Indexed like readScenarios' rules array: 0 whole explosion, 1 pool fire, 2 BLEVE, 3
    // vapour-cloud explosion; radius[o][i] is radius field i + 1 of outcome o.
    bool modes[4] = {false, false, false, false}; // whole explosion, pool fire, BLEVE, VCE
    bool toxic = false;
    float outcomeFrequency[4] = {0, 0, 0, 0};
    float radius[4][5] = {};
};

struct SourceRow {
    bool placed = false;
    float x = 0, y = 0;
    bool isRoute = false;
    std::optional<SourceRoute> route; //!< null for a route that is Null or cannot be laid out
    //! why a route source is left out; a route that is Null has fewer than two points
    RouteFault routeFault = RouteFault::None;
    // Set from the phase and pressure fields; a low-pressure gas source has its failure frequency
    // scaled by 0.1 in the main loop.
    bool lowPressureGas = false;
    std::int64_t id = 0;
    std::string name;
};

// The levels of an outcome: F = frequency field × P; radius field i (not 0) gives level
// F × B(i), and a level below the stop value ends the table.
BandTable gatherLevels(const ScenarioRiskInputs& row, int outcome, const OutcomeRule& rule, float p)
{
    BandTable levels;
    // The product is taken in double and rounded once to float.
    const float f = static_cast<float>(static_cast<double>(row.outcomeFrequency[outcome]) * p);
    for (int i = 0; i < rule.radii; ++i) {
        const float r = row.radius[outcome][i];
        // A zero radius is skipped without ending the table. Example: f = 2e-9 with every radius
        // set gives 2e-9, 2e-10 and then 2e-11; the third is below 1e-10 for a whole explosion, so
        // it is removed and the table keeps two bands.
        if (r != 0) {
            levels.add(r, f * radiusLevelFactor[i]);
            if (levels.value.back() < rule.stopValue) {
                levels.radius.pop_back();
                levels.value.pop_back();
                break;
            }
        }
    }
    return levels;
}

std::vector<SourceRow> readSources(db::Database& project, const std::string& routeCategory)
{
    std::vector<SourceRow> sources;
    db::Recordset rs = project.table(Source::table);
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        SourceRow s;
        s.id = rs[Source::id].toInt64();
        // A source without both coordinates stays unplaced; the main loop reports it as unplaced
        // instead of computing it.
        s.placed = !rs[Source::x1].isNull() && !rs[Source::y1].isNull();
        if (s.placed) {
            // cut down to 0.01 m
            s.x = static_cast<float>(numtext::intFloor(fieldFloat(rs, Source::x1) * 100.0f) / 100.0);
            s.y = static_cast<float>(numtext::intFloor(fieldFloat(rs, Source::y1) * 100.0f) / 100.0);
        }
        const db::Value& category = rs[Source::category];
        s.isRoute = !category.isNull() && category.toText() == routeCategory;
        if (s.isRoute) {
            // A route field that is Null gets the Unreadable fault, so the main loop reports it
            // like a route that cannot be read.
            RouteForRisk read = rs[Source::route].isNull() ? RouteForRisk{std::nullopt, RouteFault::Unreadable}
                                                           : routeForRisk(rs[Source::route].toText());
            s.route = std::move(read.route);
            s.routeFault = read.fault;
        }
        s.name = rs[Source::name].isNull() ? std::string() : rs[Source::name].toText();
        // as the consequence step weighs the scenarios' release
        const db::Value& medium = rs[Source::phase];
        s.lowPressureGas = calc::lowPressureGas(medium.isNull() ? std::string() : medium.toText(),
                                                calc::consequenceStepNumber(rs[Source::pressure]));
        sources.push_back(std::move(s));
    }
    return sources;
}

std::map<std::int64_t, std::vector<ScenarioRiskInputs>> readScenarios(db::Database& project)
{
    std::map<std::int64_t, std::vector<ScenarioRiskInputs>> bySource;
    db::Recordset rs = project.table(Scenario::table);
    // Same order as ScenarioRiskInputs' mode and radius arrays.
    const OutcomeRule* rules[4] = {&wholeExplosion, &poolFire, &bleve, &vapourCloudExplosion};
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        ScenarioRiskInputs row;
        row.scenarioId = rs[Scenario::scenarioId].toInt64();
        // the step's data check has refused what is no frequency
        row.failureFrequency = calc::storedFailureFrequency(rs[Scenario::frequency]).value_or(0.0f);
        row.toxic = rs[Scenario::toxicDispersion].toBool();
        for (int o = 0; o < 4; ++o) {
            const OutcomeRule& rule = *rules[o];
            row.modes[o] = rs[rule.modeSwitch].toBool();
            // Field names are built from the outcome's prefix and the schema suffix, with the
            // radius index counted from 1.
            row.outcomeFrequency[o] = fieldFloat(rs, std::string(rule.group) + Scenario::outcomeWeightSuffix);
            for (int i = 0; i < rule.radii; ++i)
                row.radius[o][i] = fieldFloat(rs, std::string(rule.group) + Scenario::outcomeRadiusSuffix + std::to_string(i + 1));
        }
        // Scenarios are grouped by source id and keep their table order within a source.
        bySource[rs[Scenario::sourceId].toInt64()].push_back(row);
    }
    return bySource;
}

std::map<std::int64_t, std::vector<CloudRecord>> readCloudRecords(db::Database& project)
{
    std::map<std::int64_t, std::vector<CloudRecord>> byScenario;
    // Only cloud records whose selection flag is nonzero are read.
    db::Recordset rs = project.table(Dispersion::table, db::quoteIdentifier(Dispersion::selected) + "<>0");
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        CloudRecord record;
        record.disasterMode = rs[Dispersion::disasterMode].toText();
        // a record of no scenario is read too: what is no weather case is none (-1), never converted
        record.weatherCase = calc::storedWeatherCase(rs[Dispersion::weatherCase]).value_or(-1);
        record.ignitionWeight = fieldFloat(rs, Dispersion::ignitionProbability);
        record.centreDistance = fieldFloat(rs, Dispersion::cloudCentre);
        for (int j = 0; j < 4; ++j)
            record.outlines[static_cast<std::size_t>(j)] = rs[Dispersion::cloudExtent[j]].toText();
        // Grouped by scenario id, whether or not such a scenario exists.
        byScenario[rs[Dispersion::scenarioId].toInt64()].push_back(std::move(record));
    }
    return byScenario;
}

//! Whether every value the scenario adds to the grid with is a finite number.
bool scenarioValuesFinite(const ScenarioRiskInputs& row, const std::vector<CloudRecord>* records)
{
    // Radii of fields an outcome does not read stay 0 and pass the test.
    for (int o = 0; o < 4; ++o) {
        if (!std::isfinite(row.outcomeFrequency[o]))
            return false;
        for (float r : row.radius[o])
            if (!std::isfinite(r))
                return false;
    }
    if (records)
        for (const CloudRecord& record : *records)
            if (!std::isfinite(record.ignitionWeight) || !std::isfinite(record.centreDistance))
                return false;
    return true;
}

//! Whether every node sum of the grid is a finite number.
bool gridFinite(const RiskGrid& grid)
{
    // lastColumn and lastRow are inclusive bounds.
    for (int i = 0; i <= grid.lastColumn; ++i)
        for (int j = 0; j <= grid.lastRow; ++j)
            if (!std::isfinite(grid.at(i, j)))
                return false;
    return true;
}

void setStage(db::Database& project, int stage)
{
    // Sets the stage of every scenario row at once.
    project.execute(std::string("UPDATE ") + Scenario::table + " SET " + db::quoteIdentifier(Scenario::stage) + "=?",
                    {stage});
}

// The end of every run that passed the gate.
std::string finish(db::Database& project, calc::RunControl& control, bool stopped, const std::string& failure = {})
{
    control.setBusyPointer(false);
    control.setProgressVisible(calc::RunControl::Bar::Outer, false);
    control.setProgressVisible(calc::RunControl::Bar::Inner, false);
    std::string status;
    // On a failure the stage store is tried but a database error there is swallowed, so the
    // failure text is still returned; the stopped path does not catch.
    if (!failure.empty()) {
        try {
            setStage(project, 2);
        } catch (const db::DbError&) {
            // the database already refused the store; the message below says so
        }
        status = failure;
    } else if (stopped) {
        setStage(project, 2);
        status = stoppedText;
    } else {
        // Stage 3 marks the individual risk as done, which the gate reads on the next run.
        setStage(project, 3);
    }
    control.setStatusText("");
    control.setStatusVisible(false);
    return status;
}

} // namespace

std::string CalcIndividualRisk(db::Database& project, quarn2::Dispatch* toxicCloudModel, IndividualRiskInput& input,
                               calc::RunControl& control)
{
    using Clock = std::chrono::steady_clock;
    const auto started = Clock::now();
    auto seconds = [](Clock::time_point from) { return std::chrono::duration<double>(Clock::now() - from).count(); };
    IndividualRiskFigures ignored;
    // When the caller asks for no figures they are written to a local object that is discarded.
    IndividualRiskFigures& figures = input.figures ? *input.figures : ignored;
    const WindClassTable wind = buildWindClassTable(input.weather, UpperClassRule::IndividualRisk);
    if (toxicCloudModel)
        toxicCloudModel->set("Zzz", quarn2::Value(0));

    // Gate: every scenario at stage 2 or above, and one at 2 unless a recalculation is asked for.
    {
        db::Recordset stages = project.query(std::string("SELECT ") + db::quoteIdentifier(Scenario::stage) + " FROM "
                                             + Scenario::table + " ORDER BY rowid");
        // A project with no scenario rows returns before any write and without finish.
        if (stages.empty())
            return noSourcesText;
        bool atTwo = false;
        bool notReady = false;
        for (stages.moveFirst(); !stages.eof(); stages.moveNext()) {
            const db::Value& stage = stages.field(0);
            if (basedata::stageDamaged(stage))
                return basedata::damagedStageMessage;
            const std::optional<int> value = basedata::storedStage(stage);
            // A stage that is missing or below the consequences-done stage blocks the run, even if
            // other scenarios are ready.
            if (!value || *value < basedata::kStageConsequencesDone)
                notReady = true;
            else if (*value == basedata::kStageConsequencesDone)
                atTwo = true;
        }
        if (notReady)
            return notReadyText;
        db::Recordset settings = project.table(Contour::table);
        const bool recalculate = !settings.empty() && settings[Contour::dominoComputed].toBool();
        // With every scenario already past stage 2 the run goes ahead only when the contour
        // settings ask for a recalculation.
        if (!atTwo && !recalculate)
            return alreadyDoneText;
    }
    // what no save could have written is refused before anything is written
    for (const std::string& refused :
         {calc::weatherRefusal(input.weather, false), calc::mapAngleRefusal(input.weather),
          calc::checkRiskStepInputs(project, calc::MapExtent{input.mapWidth, input.mapHeight})})
        if (!refused.empty())
            return refused;

    GridLayoutInput layout;
    {
        db::Recordset settings = project.table(Contour::table);
        if (!settings.empty()) {
            const double step = settings.field(0).toDouble();
            // The first settings field is taken as the requested step, rounded half to even; a
            // non-finite value or one of 1e9 or more in magnitude is replaced by 0.
            layout.requestedStep = std::isfinite(step) && std::fabs(step) < 1e9 ? static_cast<long>(numtext::roundToEven(step)) : 0;
        } else {
            layout.requestedStep = 0;
        }
    }
    {
        // Resets every traced flag and the recalculation flag after the gate, so a recalculation
        // request is used up once the run has started.
        std::string clear = std::string("UPDATE ") + Contour::table + " SET ";
        for (const char* traced : Contour::traced)
            clear += db::quoteIdentifier(traced) + "='0', ";
        clear += db::quoteIdentifier(Contour::dominoComputed) + "=?";
        project.execute(clear, {db::Value::boolean(false)});
    }
    readRegionCorners(project, layout);
    layout.mapWidth = input.mapWidth;
    layout.mapHeight = input.mapHeight;

    control.setStatusText("正在计算个人风险，请稍候.....");
    control.setStatusVisible(true);
    control.setBusyPointer(true);
    control.yieldNow();

    // Every risk point is unselected before the sources are read.
    project.execute(std::string("UPDATE ") + RiskPoint::table + " SET " + db::quoteIdentifier(RiskPoint::selected) + "=?",
                    {db::Value::boolean(false)});

    const std::vector<SourceRow> sources = readSources(project, input.routeCategory);
    auto scenarios = readScenarios(project);
    auto clouds = readCloudRecords(project);
    control.setProgressValue(calc::RunControl::Bar::Outer, 0);
    control.setProgressValue(calc::RunControl::Bar::Inner, 0);
    if (!sources.empty()) {
        control.setProgressMaximum(calc::RunControl::Bar::Outer, static_cast<int>(sources.size()));
        control.setProgressVisible(calc::RunControl::Bar::Outer, true);
    }

    RiskGrid grid;
    try {
        // A region whose grid cannot be allocated ends through finish with its own message.
        grid = layoutRiskGrid(layout);
    } catch (const std::length_error&) {
        return finish(project, control, false, regionTooLargeText);
    }
    // Only modes 1 and 3 store the step the layout chose.
    if (input.mode == 1 || input.mode == 3) {
        project.execute(std::string("UPDATE ") + Contour::table + " SET " + db::quoteIdentifier(Contour::step) + "=?",
                        {grid.step});
    }

    figures.readSeconds = seconds(started);
    figures.gridNodes = grid.columns() * grid.rows();
    const auto accumulating = Clock::now();
    // the angle as the weather panel's save stores it, which the gate above has checked
    const WindGeometry geometry(basedata::mapAngleOf(input.weather.mapOffsetAngle).value_or(0.0f));
    GridAccumulator accumulator(grid, input.threads, &control);
    bool stopped = false;
    try {
        // A stop inside the scenario loop breaks only that loop; the `!stopped` condition ends
        // this one.
        for (std::size_t index = 0; index < sources.size() && !stopped; ++index) {
            if (control.stopRequested()) {
                stopped = true;
                break;
            }
            const SourceRow& source = sources[index];
            control.setProgressValue(calc::RunControl::Bar::Outer, static_cast<int>(index) + 1);
            control.setProgressValue(calc::RunControl::Bar::Inner, 0);
            if (!source.placed) {
                if (input.unplaced)
                    input.unplaced->add(calc::UnplacedStep::IndividualRisk, source.id, source.name);
                continue;
            }
            // a pipeline without a route (Null) has fewer than two points like an unreadable one:
            // left out, but not without a word
            if (source.isRoute && !source.route) {
                if (input.messages)
                    input.messages->push_back(routeFaultMessage(source.routeFault, source.id, source.name));
                continue;
            }
            RoutePieces pieces;
            if (source.isRoute) {
                // Cutting a long route polls for a stop; a stop returns no pieces and ends the
                // run.
                calc::StopPoll cutStop(control);
                std::optional<RoutePieces> cut =
                    cutRoute(*source.route,
                             input.routePieceLength > 0 ? input.routePieceLength : static_cast<double>(grid.step),
                             [&cutStop] { return cutStop(); });
                if (!cut) {
                    stopped = true;
                    break;
                }
                pieces = std::move(*cut);
                // A route that cuts into no pieces is reported as unreadable and skipped.
                if (pieces.middles.empty()) {
                    if (input.messages)
                        input.messages->push_back(routeFaultMessage(RouteFault::Unreadable, source.id, source.name));
                    continue;
                }
            }
            const RoutePieces* route = source.isRoute ? &pieces : nullptr;
            const float gasFactor = source.lowPressureGas ? 0.1f : 1.0f;
            const auto found = scenarios.find(source.id);
            // A placed source with no scenario rows adds nothing.
            if (found == scenarios.end())
                continue;
            const std::vector<ScenarioRiskInputs>& rows = found->second;
            control.setProgressMaximum(calc::RunControl::Bar::Inner, static_cast<int>(rows.size()));
            control.setProgressVisible(calc::RunControl::Bar::Inner, true);
            for (std::size_t n = 0; n < rows.size(); ++n) {
                const ScenarioRiskInputs& row = rows[n];
                const auto records = clouds.find(row.scenarioId);
                // not capped: the whole-exposure row of an explosives source holds 1, its frequency
                // being in 整体爆炸全概率
                const float p = static_cast<float>(static_cast<double>(row.failureFrequency) * gasFactor);
                // Checked before anything of the scenario is added; a value that is no number ends
                // the run through finish, and the grid is not stored.
                if (!std::isfinite(source.x) || !std::isfinite(source.y)
                    || !scenarioValuesFinite(row, records == clouds.end() ? nullptr : &records->second)) {
                    return finish(project, control, false,
                                  notANumberFailure(hazards::sourceSubject(source.id, source.name, "“", "”")
                                                    + "的事故后果数据不是有效数字"));
                }
                // One dot per scenario; a stop already seen by the accumulator also ends the run
                // here.
                if (control.appendDotAndYield(30, 17) || accumulator.stopped()) {
                    stopped = true;
                    break;
                }
                control.setProgressValue(calc::RunControl::Bar::Inner, static_cast<int>(n) + 1);

                const OutcomeRule* fires[3] = {&wholeExplosion, &poolFire, &bleve};
                for (int o = 0; o < 3; ++o) {
                    if (!row.modes[o])
                        continue;
                    if (o == 0 && control.appendDotAndYield(30, 17))
                        stopped = true;
                    BandTable levels = gatherLevels(row, o, *fires[o], p);
                    // A fire outcome is centred on the source itself, so centre and source are the
                    // same point.
                    if (levels.count() > 0)
                        accumulator.addOutcomeRisk(levels, source.x, source.y, source.x, source.y, route);
                }
                CloudScenario cloud;
                cloud.route = route;
                cloud.sourceX = source.x;
                cloud.sourceY = source.y;
                cloud.frequency = p;
                const bool hasRecords = records != clouds.end() && !records->second.empty();
                if (row.modes[3]) {
                    const float f = static_cast<float>(static_cast<double>(row.outcomeFrequency[3]) * p);
                    // A non-positive outcome frequency leaves the explosion table empty, while the
                    // flash-fire records are still walked.
                    if (f > 0)
                        cloud.explosion = gatherLevels(row, 3, vapourCloudExplosion, p);
                    // Along a route the explosion keeps at most its first four bands.
                    if (route && cloud.explosion.count() > 4) {
                        cloud.explosion.radius.resize(4);
                        cloud.explosion.value.resize(4);
                    }
                    // Flash-fire records are walked only when the vapour-cloud explosion is
                    // switched on; a false return means a stop.
                    if (hasRecords && !stopped
                        && !walkCloudRecords(records->second, "闪火", cloud, wind, geometry, accumulator, control))
                        stopped = true;
                }
                // The toxic records are walked with the same cloud settings.
                if (row.toxic && hasRecords && !stopped
                    && !walkCloudRecords(records->second, "中毒", cloud, wind, geometry, accumulator, control))
                    stopped = true;
                if (stopped || control.stopRequested() || accumulator.stopped()) {
                    stopped = true;
                    break;
                }
            }
        }
        // A stop inside the flush leaves the grid partly filled, and it is then not stored.
        if (!stopped && !accumulator.flush())
            stopped = true;
    } catch (const geometry::PointListError& error) {
        // A cloud outline that cannot be parsed ends the run with the reason of the parse error.
        return finish(project, control, false, std::string("扩散结果中的云团范围无法读取，个人风险计算未完成！") + db::reasonText(error));
    }

    figures.accumulateSeconds = seconds(accumulating);
    figures.nodesVisited = accumulator.nodesVisited();
    if (!stopped) {
        const auto storing = Clock::now();
        control.setProgressVisible(calc::RunControl::Bar::Outer, false);
        control.setProgressVisible(calc::RunControl::Bar::Inner, false);
        // Node sums are checked before storing, so a grid holding a non-finite value is never
        // written.
        if (!gridFinite(grid))
            return finish(project, control, false, notANumberFailure("个人风险计算结果不是有效数字"));
        try {
            // The store can itself be stopped, which makes the run end as stopped.
            if (storeRiskGrid(project, grid, control) == StoreResult::Stopped)
                stopped = true;
        } catch (const db::DbError& error) {
            return finish(project, control, false, std::string("个人风险计算结果存盘失败！") + db::reasonText(error));
        }
        figures.storeSeconds = seconds(storing);
    }
    // A success or a stop both end here; only the stage and the status text differ.
    return finish(project, control, stopped);
}

} // namespace quarnel::risk
