#include "risk/societalrisk.h"

#include "basedata/calcstage.h"
#include "basedata/weathersheet.h"
#include "calc/releasecalculation.h"
#include "calc/runcontrol.h"
#include "calc/staleworkbook.h"
#include "calc/storeddatacheck.h"
#include "calc/unplacedsources.h"
#include "hazards/sourcelabel.h"
#include "map/geometry/pointlist.h"
#include "platform/core/numtext.h"
#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "platform/db/schema.h"
#include "risk/harmzones.h"
#include "risk/societalriskrows.h"
#include "risk/sourceroute.h"
#include "risk/windclasses.h"
#include "risk/zonefatalities.h"

#include <cmath>
#include <optional>
#include <unordered_map>

namespace quarnel::risk {

namespace {

namespace Source = db::schema::HazardSource;
namespace Scenario = db::schema::Scenario;
namespace Dispersion = db::schema::Dispersion;
namespace Result = db::schema::SocietalRisk;

constexpr const char* noScenarios = noScenariosText;
constexpr const char* beforeIndividualRisk = "没有经过个人风险计算，不能进行社会风险计算！";
constexpr const char* alreadyDone = "已计算";
constexpr const char* noAreas = "没有添加人口区域不能计算社会风险！请到[信息管理]->[人口分布信息]中添加人口区域。";
constexpr const char* interrupted = "社会风险计算被中断！";

std::optional<float> optionalSingle(const db::Value& value)
{
    if (value.isNull())
        return std::nullopt;
    // beyond the range of a float: an infinity, which the run refuses
    return numtext::roundedToSingle(value.toDouble());
}

bool finiteOrEmpty(const std::optional<float>& value)
{
    return !value || std::isfinite(*value);
}

//! Whether every value the scenario's zones are built from is a finite number (or empty).
bool scenarioValuesFinite(const ScenarioOutcomes& o, const std::vector<CloudRecord>& clouds)
{
    for (const OutcomeFields* outcome : {&o.wholeExplosion, &o.fireball, &o.poolFire, &o.vapourCloud}) {
        if (!finiteOrEmpty(outcome->weight))
            return false;
        for (const std::optional<float>& radius : outcome->radius)
            if (!finiteOrEmpty(radius))
                return false;
    }
    for (const CloudRecord& cloud : clouds)
        if (!finiteOrEmpty(cloud.ignition) || !finiteOrEmpty(cloud.centre))
            return false;
    return true;
}

std::string notANumberFailure(std::int64_t sourceId, const std::string& sourceName)
{
    return std::string(calc::stepFailedPrefix) + hazards::sourceSubject(sourceId, sourceName, "“", "”")
           + "的社会风险计算数据不是有效数字";
}

std::string textOf(const db::Value& value)
{
    return value.isNull() ? std::string() : value.toText();
}

OutcomeFields outcomeFields(const db::Recordset& rows, const char* switchField, const char* group, int radii)
{
    OutcomeFields outcome;
    outcome.on = rows.field(switchField).toBool();
    outcome.weight = optionalSingle(rows.field(std::string(group) + Scenario::outcomeWeightSuffix));
    for (int k = 1; k <= radii; ++k)
        outcome.radius[static_cast<std::size_t>(k - 1)] =
            optionalSingle(rows.field(std::string(group) + Scenario::outcomeRadiusSuffix + std::to_string(k)));
    return outcome;
}

//! One scenario row with the outcomes that the zone counters weigh.
struct ScenarioOutcomeRow {
    std::int64_t scenarioId = 0;
    ScenarioOutcomes outcomes;
};

struct SourceRow {
    db::Value id;
    std::string name;
    db::Value enterpriseId;
    SourcePlace place;
    //! A pipeline's route, cut into place.route only while the source is counted: a long
    //! route's pieces take memory, and no two routes need theirs at once.
    std::optional<SourceRoute> route;
    //! why a pipeline is not counted (its route cannot be laid out or has no length)
    RouteFault routeFault = RouteFault::None;
};

//! Hands each zone set to the counters after pre-filling the current result row.
class CountingSink : public ZoneSetSink {
public:
    CountingSink(SocietalRiskRows& rows, ZoneFatalityCounter& counter, calc::RunControl& run)
        : rows_(rows), counter_(counter), run_(run)
    {
    }
    void startSource(const SourceRow& source)
    {
        source_ = &source;
        pll = 0;
    }
    void handOver(const ZoneSet& set) override
    {
        if (run_.stopRequested())
            return; // the run ends at its next check; nothing more is counted meanwhile
        rows_.prefill(source_->id, source_->enterpriseId);
        if (set.alongRoute) {
            counter_.countAlongRoute(set.outlines, set.dx, set.dy, *source_->place.route, set.kind, pll);
        } else {
            counter_.count(set.zones, set.values, set.dx, set.dy, set.kind, pll);
        }
    }
    float pll = 0;

private:
    SocietalRiskRows& rows_;
    ZoneFatalityCounter& counter_;
    calc::RunControl& run_;
    const SourceRow* source_ = nullptr;
};

//! Restores the status label, the bars and the pointer however the run ends.
class RunDisplay {
public:
    explicit RunDisplay(calc::RunControl& run) : run_(run) {}
    ~RunDisplay()
    {
        run_.setBusyPointer(false);
        run_.setProgressVisible(calc::RunControl::Bar::Outer, false);
        run_.setProgressVisible(calc::RunControl::Bar::Inner, false);
        run_.setStatusText("");
        run_.setStatusVisible(false);
    }

private:
    calc::RunControl& run_;
};

//! The step; a failure outside the source loop (the gates, the resets, the stage) is
//! left to CalcSocietalRisk.
SocietalRiskResult runSocietalRisk(db::Database& projectDb, const SocietalRiskInput& input, calc::RunControl& run)
{
    SocietalRiskResult result;
    result.weather = input.weather;
    SocietalWind wind;
    wind.classes = buildWindClassTable(result.weather, UpperClassRule::SocietalRisk);

    const std::string suffix = input.currentSituation ? "" : "新建";
    const std::string scenarioTable = db::quoteIdentifier(std::string(Scenario::table) + suffix);
    const std::string sourceTable = db::quoteIdentifier(std::string(Source::table) + suffix);
    const std::string cloudTable = db::quoteIdentifier(std::string(Dispersion::table) + suffix);
    const std::string resultTable = std::string(Result::table) + suffix;

    // gates: nothing is written before they pass
    {
        db::Recordset first =
            projectDb.query("SELECT " + std::string(Scenario::stage) + " FROM " + scenarioTable + " ORDER BY rowid LIMIT 1");
        if (first.empty()) {
            result.status = noScenarios;
            return result;
        }
        if (basedata::stageDamaged(first.field(0))) {
            result.status = basedata::damagedStageMessage;
            return result;
        }
        const std::optional<int> stage = basedata::storedStage(first.field(0));
        if (!stage || *stage < basedata::kStageIndividualRiskDone) {
            result.status = beforeIndividualRisk;
            return result;
        }
        if (*stage == basedata::kStageSocietalRiskDone) {
            result.status = alreadyDone;
            return result;
        }
    }
    std::vector<PopulationArea> areas;
    try {
        areas = loadPopulationAreas(projectDb);
    } catch (const PopulationAreaError& e) {
        result.status = e.what();
        return result;
    }
    if (areas.empty()) {
        result.status = noAreas;
        return result;
    }
    // what no save could have written is refused before anything is written
    for (const std::string& refused : {calc::weatherRefusal(input.weather, false),
                                       calc::mapAngleRefusal(input.weather),
                                       calc::checkPopulationAreas(projectDb),
                                       calc::checkRiskStepInputs(
                                           projectDb, calc::MapExtent{input.mapWidth, input.mapHeight}, suffix)}) {
        if (!refused.empty()) {
            result.status = refused;
            return result;
        }
    }
    if (std::string inUse = calc::removeStaleWorkbook(input.projectFolder, rankingWorkbookFile); !inUse.empty()) {
        result.status = std::move(inUse);
        return result;
    }

    RunDisplay display(run);
    // the angle as the weather panel's save stores it, which the gate above has checked
    const float offsetAngle = basedata::mapAngleOf(input.weather.mapOffsetAngle).value_or(0.0f);
    wind.theta0 = societalPi + offsetAngle * societalPi / 180;
    run.setStatusText("正要计算社会风险，请稍候.....");
    run.setStatusVisible(true);
    run.setBusyPointer(true);
    run.yieldNow();

    try {
        {
            db::Database::Transaction resets(projectDb);
            projectDb.execute("UPDATE " + sourceTable + " SET " + Source::pll + "=0");
            projectDb.execute("UPDATE " + db::quoteIdentifier(resultTable) + " SET " + Result::selected + "=0");
            resets.commit();
        }

        // everything the loops read, read once
        std::vector<SourceRow> sources;
        {
            db::Recordset rows = projectDb.query("SELECT * FROM " + sourceTable + " ORDER BY rowid");
            for (rows.moveFirst(); !rows.eof(); rows.moveNext()) {
                SourceRow source;
                source.id = rows.field(Source::id);
                source.enterpriseId = rows.field(Source::enterpriseId);
                source.name = textOf(rows.field(Source::name));
                source.place.x = optionalSingle(rows.field(Source::x1)).value_or(0.0f);
                source.place.y = optionalSingle(rows.field(Source::y1)).value_or(0.0f);
                if ((rows.field(Source::x1).isNull() || rows.field(Source::y1).isNull()) && input.unplaced)
                    input.unplaced->add(calc::UnplacedStep::SocietalRisk, source.id.toInt64(), source.name);
                // a pipeline without a route is a point source at (x1, y1)
                const std::string route = textOf(rows.field(Source::route));
                if (textOf(rows.field(Source::category)) == input.pipelineCategory && !route.empty()) {
                    RouteForRisk read = routeForRisk(route);
                    source.routeFault = read.fault;
                    source.route = std::move(read.route);
                }
                sources.push_back(std::move(source));
            }
        }
        std::unordered_map<std::int64_t, std::vector<ScenarioOutcomeRow>> scenarios;
        {
            db::Recordset rows = projectDb.query("SELECT * FROM " + scenarioTable + " ORDER BY rowid");
            for (rows.moveFirst(); !rows.eof(); rows.moveNext()) {
                ScenarioOutcomeRow scenario;
                scenario.scenarioId = rows.field(Scenario::scenarioId).toInt64();
                ScenarioOutcomes& o = scenario.outcomes;
                // an empty frequency counts as 0: the scenario then reaches no zone threshold; what
                // is no frequency was refused before the run
                o.frequency = calc::storedFailureFrequency(rows.field(Scenario::frequency)).value_or(0.0f);
                o.wholeExplosion = outcomeFields(rows, Scenario::wholeExplosion, "整体爆炸", 3);
                o.fireball = outcomeFields(rows, Scenario::bleve, "BLEVE", 3);
                o.poolFire = outcomeFields(rows, Scenario::poolFire, "池火", 3);
                o.vapourCloud = outcomeFields(rows, Scenario::vapourCloudExplosion, "云爆", 4);
                o.toxic = rows.field(Scenario::toxicDispersion).toBool();
                scenarios[rows.field(Scenario::sourceId).toInt64()].push_back(std::move(scenario));
            }
        }
        std::unordered_map<std::int64_t, std::vector<CloudRecord>> clouds;
        {
            db::Recordset rows = projectDb.query("SELECT * FROM " + cloudTable + " WHERE " + Dispersion::selected +
                                                 "<>0 ORDER BY rowid");
            for (rows.moveFirst(); !rows.eof(); rows.moveNext()) {
                CloudRecord cloud;
                cloud.mode = textOf(rows.field(Dispersion::disasterMode));
                cloud.weatherCase = calc::storedWeatherCase(rows.field(Dispersion::weatherCase));
                cloud.ignition = optionalSingle(rows.field(Dispersion::ignitionProbability));
                cloud.centre = optionalSingle(rows.field(Dispersion::cloudCentre));
                for (std::size_t i = 0; i < 4; ++i)
                    cloud.outlines[i] = textOf(rows.field(Dispersion::cloudExtent[i]));
                clouds[rows.field(Dispersion::scenarioId).toInt64()].push_back(std::move(cloud));
            }
        }

        SocietalRiskRows resultRows(projectDb, resultTable);
        ZoneFatalityCounter counter(areas, resultRows, run);
        CountingSink sink(resultRows, counter, run);
        const std::vector<CloudRecord> noClouds;

        run.setProgressValue(calc::RunControl::Bar::Outer, 0);
        run.setProgressValue(calc::RunControl::Bar::Inner, 0);
        if (!sources.empty()) {
            run.setProgressMaximum(calc::RunControl::Bar::Outer, static_cast<int>(sources.size()));
            run.setProgressVisible(calc::RunControl::Bar::Outer, true);
        }
        for (std::size_t s = 0; s < sources.size(); ++s) {
            if (s > 0)
                sources[s - 1].place.route.reset(); // the pieces of one route at a time
            SourceRow& source = sources[s];
            sink.startSource(source);
            run.setStatusText("正在计算社会风险，请稍候.....");
            run.yieldNow();
            if (run.stopRequested())
                break;
            run.setProgressValue(calc::RunControl::Bar::Outer, static_cast<int>(s) + 1);
            run.setProgressValue(calc::RunControl::Bar::Inner, 0);
            if (source.route) {
                calc::StopPoll cutStop(run);
                std::optional<RoutePieces> pieces =
                    cutRoute(*source.route, input.routePieceLength, [&cutStop] { return cutStop(); });
                if (!pieces)
                    break;
                if (pieces->middles.empty())
                    source.routeFault = RouteFault::Unreadable; // no piece length to cut by
                else
                    source.place.route = std::move(*pieces);
            }
            if (source.routeFault != RouteFault::None) {
                result.messages.push_back(routeFaultMessage(source.routeFault, source.id.toInt64(), source.name));
                continue;
            }

            const auto found = scenarios.find(source.id.toInt64());
            if (found != scenarios.end() && !source.id.isNull()) {
                const std::vector<ScenarioOutcomeRow>& rows = found->second;
                run.setProgressMaximum(calc::RunControl::Bar::Inner, static_cast<int>(rows.size()));
                run.setProgressVisible(calc::RunControl::Bar::Inner, true);
                for (std::size_t i = 0; i < rows.size(); ++i) {
                    const auto cloudRows = clouds.find(rows[i].scenarioId);
                    const std::vector<CloudRecord>& scenarioClouds =
                        cloudRows == clouds.end() ? noClouds : cloudRows->second;
                    if (run.appendDotAndYield(30, 17))
                        break;
                    run.setProgressValue(calc::RunControl::Bar::Inner, static_cast<int>(i) + 1);
                    if (!std::isfinite(source.place.x) || !std::isfinite(source.place.y)
                        || !scenarioValuesFinite(rows[i].outcomes, scenarioClouds)) {
                        result.status = notANumberFailure(source.id.toInt64(), source.name);
                        return result;
                    }
                    BuildScenarioHarmZones(rows[i].outcomes, scenarioClouds, source.place, wind, sink, run);
                    if (run.stopRequested())
                        break;
                }
            }

            // No NaN or infinity is stored: the stage stays, so the next chain run repeats the step.
            // The rows are finite by making (the counter passes a value that is no finite number
            // by, and deaths are at most an area's head count); their products may not be.
            if (!std::isfinite(sink.pll)) {
                result.status = notANumberFailure(source.id.toInt64(), source.name);
                return result;
            }
            result.lossOfLife[source.id.toInt64()] = sink.pll;
            // the source's rows and its loss of life, all or nothing
            db::Database::Transaction transaction(projectDb);
            resultRows.flush();
            if (sink.pll > 0) {
                const double rounded = numtext::val(numtext::format(sink.pll, "0.00e+"));
                projectDb.execute("UPDATE " + sourceTable + " SET " + Source::pll + "=? WHERE " + Source::id + "=?",
                                  {rounded, source.id});
            }
            transaction.commit();
        }
    } catch (const std::exception& e) {
        // the sources committed so far keep their rows; the stage stays where it was, so
        // the next chain run repeats the step
        result.status = calc::stepFailureText(e);
        return result;
    }

    const bool stopped = run.stopRequested();
    projectDb.execute("UPDATE " + scenarioTable + " SET " + Scenario::stage + "=" + (stopped ? "3" : "4"));
    result.status = stopped ? interrupted : "";
    return result;
}

} // namespace

SocietalRiskResult CalcSocietalRisk(db::Database& projectDb, const SocietalRiskInput& input, calc::RunControl& run)
{
    try {
        return runSocietalRisk(projectDb, input, run);
    } catch (const std::exception& error) {
        // the sources committed so far keep their rows; the stage stays where it was
        SocietalRiskResult result;
        result.weather = input.weather;
        buildWindClassTable(result.weather, UpperClassRule::SocietalRisk);
        result.status = calc::stepFailureText(error);
        return result;
    }
}

} // namespace quarnel::risk
