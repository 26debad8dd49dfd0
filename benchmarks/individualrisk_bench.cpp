// The individual-risk accumulation: one cloud footprint on one thread (time per covered node,
// fast path and the kernel at every node), and the whole step on the synthetic projects of 50,
// 200 and 500 sources with 1, 2 and every hardware thread (time per footprint node, speed-up of
// the accumulation and of the whole run; the read and the store run on one thread).

#include "calc/runcontrol.h"
#include "map/geometry/cloudoutlines.h"
#include "platform/core/numtext.h"
#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "support/syntheticproject.h"
#include "risk/gridaccumulation.h"
#include "risk/individualrisk.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <thread>

namespace {

using namespace quarnel;
using risk::RiskGrid;

constexpr double pi = 3.1415926;

RiskGrid grid(int columns, int rows, int step)
{
    RiskGrid g;
    g.step = step;
    g.lastColumn = columns - 1;
    g.lastRow = rows - 1;
    g.values.assign(static_cast<std::size_t>(columns) * rows, 0.0f);
    return g;
}

// The upper half of a cloud `reach` metres long and `width` wide at its widest, 12 points.
std::string cloudProfile(float reach, float width)
{
    std::string text = "0,0|";
    for (int p = 1; p <= 10; ++p) {
        const float x = reach * p / 11;
        const float y = width * std::sin(static_cast<float>(pi) * p / 11) * (1.0f - 0.3f * p / 11);
        text += numtext::singleText(x) + "," + numtext::singleText(y) + "|";
    }
    return text + numtext::singleText(reach) + ",0|";
}

// --------------------------------------------------------------------------- one footprint

struct FootprintCase {
    RiskGrid g = grid(800, 800, 5);
    std::unique_ptr<risk::Footprint> footprint;
    double covered = 0;
    double visited = 0;

    FootprintCase(int levels, double angle)
    {
        std::vector<std::string> profiles;
        std::vector<float> values;
        for (int k = 0; k < levels; ++k) {
            profiles.push_back(cloudProfile(400.0f + 400.0f * k, 60.0f + 40.0f * k));
            values.push_back(1e-6f / (k + 1));
        }
        geometry::CloudOutlineTables tables;
        geometry::BuildCloudOutlines(profiles, tables, pi / 16);
        footprint = risk::makeCloudFootprint(g, tables, levels, values, 2000.3f, 2000.7f, angle);
        footprint->apply(g, 0, g.lastColumn);
        for (float v : g.values)
            covered += v > 0;
        visited = (footprint->lastColumn - footprint->firstColumn + 1) * footprint->rowsPerColumn;
    }
};

void report(benchmark::State& state, const FootprintCase& c)
{
    state.counters["covered_nodes"] = c.covered;
    state.counters["box_nodes"] = c.visited;
    state.counters["per_covered_node"] =
        benchmark::Counter(c.covered, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// args: outline count, direction k (θ = π − (k − 1)·π/8; k = 1 and 9 lie along the grid)
void BM_CloudFootprint_FastPath(benchmark::State& state)
{
    FootprintCase c(static_cast<int>(state.range(0)), pi - (state.range(1) - 1) * pi / 8);
    for (auto _ : state)
        c.footprint->apply(c.g, 0, c.g.lastColumn);
    report(state, c);
}
BENCHMARK(BM_CloudFootprint_FastPath)->Args({1, 1})->Args({1, 3})->Args({1, 4})->Args({4, 3})->Unit(benchmark::kMicrosecond);

void BM_CloudFootprint_KernelAtEveryNode(benchmark::State& state)
{
    FootprintCase c(static_cast<int>(state.range(0)), pi - (state.range(1) - 1) * pi / 8);
    for (auto _ : state)
        c.footprint->applyNodeByNode(c.g);
    report(state, c);
}
BENCHMARK(BM_CloudFootprint_KernelAtEveryNode)->Args({1, 3})->Args({4, 3})->Unit(benchmark::kMillisecond);

// One point source's bands (a fire outcome): time per node inside the outer radius.
void BM_CircleFootprint(benchmark::State& state)
{
    RiskGrid g = grid(800, 800, 5);
    risk::BandTable bands;
    for (float r : {40.0f, 80.0f, 120.0f, 160.0f})
        bands.add(r, 1e-6f / r);
    auto footprint = risk::makeCircleFootprint(g, bands, 2000.3f, 2000.7f);
    const double covered = pi * 160 * 160 / 25;
    for (auto _ : state)
        footprint->apply(g, 0, g.lastColumn);
    state.counters["per_covered_node"] =
        benchmark::Counter(covered, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_CircleFootprint)->Unit(benchmark::kMicrosecond);

// One fire outcome of a pipeline over a region of 50 m × 50 m (a grid of 5 m): a ring main of
// 10.2 km crossing it, and a straight route of 10⁷ m passing it, cut into pieces of the grid
// step. Nearly every piece lies far off the grid and is passed by before any footprint is
// built: time per piece.
void BM_RouteOutcomeOverASmallRegion(benchmark::State& state)
{
    const std::string text = state.range(0) == 0 ? "0,25|2000,25|2000,1125|-2000,1125|-2000,25|0,25|"
                                                 : "-5000000,25|5000000,25|";
    const risk::RoutePieces pieces = risk::cutRoute(*risk::readSourceRoute(text), 5);
    RiskGrid g = grid(17, 17, 5);
    g.originX = -15;
    g.originY = -15;
    for (auto _ : state) {
        risk::GridAccumulator accumulator(g, 1, nullptr);
        risk::BandTable bands;
        bands.add(30, 1e-5f);
        bands.add(60, 1e-6f);
        accumulator.addOutcomeRisk(bands, 0, 25, 0, 25, &pieces);
        accumulator.flush();
    }
    state.counters["pieces"] = static_cast<double>(pieces.middles.size());
    state.counters["per_piece"] = benchmark::Counter(static_cast<double>(pieces.middles.size()),
                                                     benchmark::Counter::kIsIterationInvariantRate |
                                                         benchmark::Counter::kInvert);
}
BENCHMARK(BM_RouteOutcomeOverASmallRegion)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// How soon a stop ends the work of a long route: a pipeline zigzagging 4 545 times across a
// region of 2 200 m × 300 m (a 10 m grid), about 10⁷ m, cut into the most pieces a route is cut
// into, 10⁷ of 1 m, every one over the grid. The stop button is pressed 100 ms after the start
// and, like a click, reaches the work at its next turn of the event loop. Time from the press to
// the end of the cut (0) or of placing a fire outcome's bands at every piece, its batches in
// flight ended (1).
class StopPressedAt : public calc::SilentRunControl {
public:
    using Clock = std::chrono::steady_clock;
    explicit StopPressedAt(std::chrono::milliseconds after) : pressAt(Clock::now() + after) {}
    void yieldNow() override
    {
        SilentRunControl::yieldNow();
        if (Clock::now() >= pressAt)
            requestStop();
    }
    const Clock::time_point pressAt;
};

void BM_StopEndsALongRoutesWork(benchmark::State& state)
{
    std::string text;
    for (int pass = 0; pass <= 4545; ++pass)
        text += (pass % 2 == 0 ? "0," : "2200,") + std::to_string(100 + pass % 50) + "|";
    const risk::SourceRoute route = *risk::readSourceRoute(text);
    const risk::RoutePieces pieces = state.range(0) == 1 ? risk::cutRoute(route, 1) : risk::RoutePieces{};
    for (auto _ : state) {
        StopPressedAt control(std::chrono::milliseconds(100));
        if (state.range(0) == 0) {
            calc::StopPoll poll(control);
            benchmark::DoNotOptimize(risk::cutRoute(route, 1, [&poll] { return poll(); }));
        } else {
            RiskGrid g = grid(223, 33, 10);
            g.originX = -30;
            g.originY = -30;
            risk::GridAccumulator accumulator(g, 2, &control);
            risk::BandTable bands;
            bands.add(30, 1e-5f);
            accumulator.addOutcomeRisk(bands, 0, 100, 0, 100, &pieces);
        }
        const auto ended = StopPressedAt::Clock::now();
        if (!control.stopRequested()) {
            state.SkipWithError("the work ended before the press");
            break;
        }
        state.SetIterationTime(std::chrono::duration<double>(ended - control.pressAt).count());
    }
}
BENCHMARK(BM_StopEndsALongRoutesWork)->Arg(0)->Arg(1)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);

// The accumulation alone: 2000 turned flash-fire and toxic clouds over a 600 × 600 grid,
// applied by 1, 2 or every thread (footprints prepared outside the timing).
void BM_AccumulatorThreads(benchmark::State& state)
{
    const int threads = state.range(0) > 0 ? static_cast<int>(state.range(0))
                                           : static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    RiskGrid g = grid(600, 600, 10);
    geometry::CloudOutlineTables flash, toxic;
    const std::string flashProfile[1] = {cloudProfile(300, 40)};
    const std::string toxicProfiles[3] = {cloudProfile(400, 30), cloudProfile(800, 60), cloudProfile(1500, 120)};
    geometry::BuildCloudOutlines(flashProfile, flash, pi / 16);
    geometry::BuildCloudOutlines(toxicProfiles, toxic, pi / 16);
    std::mt19937 random(3);
    std::uniform_real_distribution<float> unit(0, 1);
    std::vector<std::unique_ptr<risk::Footprint>> footprints;
    double nodes = 0;
    for (int n = 0; n < 2000; ++n) {
        const float x = 500 + unit(random) * 5000, y = 500 + unit(random) * 5000;
        const float values[3] = {1e-6f, 1e-7f, 1e-8f};
        auto f = n % 4 == 0 ? risk::makeCloudFootprint(g, toxic, 3, values, x, y, pi - (n % 16) * pi / 8)
                            : risk::makeCloudFootprint(g, flash, 1, values, x, y, pi - (n % 16) * pi / 8);
        if (f) {
            f->prepare();
            nodes += (f->lastColumn - f->firstColumn + 1) * f->rowsPerColumn;
            footprints.push_back(std::move(f));
        }
    }
    for (auto _ : state) {
        risk::GridAccumulator accumulator(g, threads, nullptr);
        for (auto& f : footprints)
            accumulator.add(std::move(f));
        accumulator.flush();
        state.PauseTiming();
        // the accumulator consumed the footprints: make them again for the next iteration
        footprints.clear();
        random.seed(3);
        for (int n = 0; n < 2000; ++n) {
            const float x = 500 + unit(random) * 5000, y = 500 + unit(random) * 5000;
            const float values[3] = {1e-6f, 1e-7f, 1e-8f};
            auto f = n % 4 == 0 ? risk::makeCloudFootprint(g, toxic, 3, values, x, y, pi - (n % 16) * pi / 8)
                                : risk::makeCloudFootprint(g, flash, 1, values, x, y, pi - (n % 16) * pi / 8);
            if (f) {
                f->prepare();
                footprints.push_back(std::move(f));
            }
        }
        state.ResumeTiming();
    }
    state.counters["threads"] = threads;
    state.counters["per_box_node"] =
        benchmark::Counter(nodes, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_AccumulatorThreads)->Arg(1)->Arg(2)->Arg(0)->UseRealTime()->Unit(benchmark::kMillisecond);

// --------------------------------------------------------------------------- whole step

// The shared synthetic project (sources of the usual mix with their scenarios) with consequence
// results made up here while the consequence step is not there to compute them: per scenario the
// outcome weights and harm radii of its modes, scaled by the hole size, and per weather case a
// flash-fire record (vapour-cloud explosion scenarios) and a toxic record (toxic scenarios).
class RiskBenchProject {
public:
    explicit RiskBenchProject(int sources) : project_(sources) { addConsequences(); }
    db::Database& db() { return project_.projectDb(); }
    calc::WeatherPanelInput weather() { return project_.weatherPanel(); }
    int scenarios() const { return project_.scenarioCount(); }

private:
    void addConsequences()
    {
        db::Database& db = project_.projectDb();
        struct Row { long long id; double hole; bool cloud; bool toxic; };
        std::vector<Row> rows;
        {
            db::Recordset rs = db.query("SELECT sgqjid, 泄漏尺寸mm, \"云爆/LEF\", 有毒扩散 FROM 事故情景 ORDER BY rowid");
            for (rs.moveFirst(); !rs.eof(); rs.moveNext())
                rows.push_back({rs.field(0).toInt64(), rs.field(1).toDouble(), rs.field(2).toBool(), rs.field(3).toBool()});
        }
        db::Database::Transaction transaction(db);
        std::string set;
        auto columns = [&](const char* group, int radii) {
            set += std::string(set.empty() ? "" : ", ") + group + "全概率=?";
            for (int k = 1; k <= radii; ++k)
                set += std::string(", ") + group + "风险半径" + std::to_string(k) + "=?";
        };
        columns("整体爆炸", 4);
        columns("池火", 4);
        columns("BLEVE", 4);
        columns("云爆", 5);
        db::Database::RepeatedStatement update(db, "UPDATE 事故情景 SET " + set + ", jindu=2 WHERE sgqjid=?");
        db::Database::RepeatedStatement cloud(db,
            "INSERT INTO 扩散结果 (sgqjID, 灾害模式, 风向, 点火概率, 云团中心, 云团范围1, 云团范围2, 云团范围3, 云团范围4, yselect) "
            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, -1)");
        for (const Row& row : rows) {
            const double size = std::clamp(std::sqrt(std::max(row.hole, 1.0) / 25), 0.4, 3.0);
            auto r = [&](double base) { return db::Value(static_cast<float>(std::round(base * size))); };
            db::Params values = {db::Value(0.5f), r(30), r(60), r(90), r(120),
                                 db::Value(0.3f), r(15), r(30), r(45), r(60),
                                 db::Value(0.05f), r(25), r(50), r(80), r(110),
                                 db::Value(0.2f), r(20), r(40), r(70), r(110), r(160),
                                 db::Value(row.id)};
            update.run(values);
            for (int c = 0; c < 4; ++c) {
                if (row.cloud) {
                    const float reach = static_cast<float>((60 + 90 * (c % 3)) * size);
                    cloud.run({row.id, "闪火", c, 0.1f, reach / 3, db::Value(), cloudProfile(reach, reach / 8), db::Value(), db::Value()});
                }
                if (row.toxic) {
                    const float toxic = static_cast<float>((250 + 200 * (c % 3)) * size);
                    cloud.run({row.id, "中毒", c, 1.0f, 0.0f, cloudProfile(toxic * 0.3f, toxic / 20), cloudProfile(toxic * 0.5f, toxic / 14),
                               cloudProfile(toxic * 0.75f, toxic / 10), cloudProfile(toxic, toxic / 8)});
                }
            }
        }
        transaction.commit();
    }

    bench::SyntheticProject project_;
};

risk::IndividualRiskInput weather(RiskBenchProject& p, int threads, risk::IndividualRiskFigures* figures)
{
    risk::IndividualRiskInput input;
    input.weather = p.weather();
    input.threads = threads;
    input.figures = figures;
    return input;
}

RiskBenchProject& project(int sources)
{
    static std::map<int, std::unique_ptr<RiskBenchProject>> projects;
    auto& p = projects[sources];
    if (!p)
        p = std::make_unique<RiskBenchProject>(sources);
    return *p;
}

std::map<int, double> serialAccumulation; // sources → seconds on one thread
std::map<int, double> serialRun;

// args: sources, threads (0 = every hardware thread)
void BM_IndividualRiskRun(benchmark::State& state)
{
    const int sources = static_cast<int>(state.range(0));
    const int threads = state.range(1) > 0 ? static_cast<int>(state.range(1))
                                           : static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    RiskBenchProject& p = project(sources);
    risk::IndividualRiskFigures figures;
    double total = 0;
    for (auto _ : state) {
        state.PauseTiming();
        p.db().execute("UPDATE 事故情景 SET jindu=2");
        // every run starts from an empty result table, so that runs compare alike (a table
        // full of the last grid makes the reset and the store slower)
        p.db().execute("DELETE FROM 个人风险点");
        state.ResumeTiming();
        calc::SilentRunControl control;
        risk::IndividualRiskInput input = weather(p, threads, &figures);
        const auto started = std::chrono::steady_clock::now();
        const std::string status = risk::CalcIndividualRisk(p.db(), nullptr, input, control);
        total += std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        if (!status.empty())
            state.SkipWithError(status.c_str());
    }
    const double run = total / static_cast<double>(state.iterations());
    if (threads == 1) {
        serialAccumulation[sources] = figures.accumulateSeconds;
        serialRun[sources] = run;
    }
    state.counters["threads"] = threads;
    state.counters["scenarios"] = p.scenarios();
    state.counters["grid_nodes"] = figures.gridNodes;
    state.counters["footprint_nodes"] = figures.nodesVisited;
    state.counters["read_s"] = figures.readSeconds;
    state.counters["accumulate_s"] = figures.accumulateSeconds;
    state.counters["store_s"] = figures.storeSeconds;
    state.counters["ns_per_footprint_node"] = figures.accumulateSeconds * 1e9 / std::max(1.0, figures.nodesVisited);
    if (serialAccumulation.count(sources) && figures.accumulateSeconds > 0) {
        state.counters["accumulate_speedup"] = serialAccumulation[sources] / figures.accumulateSeconds;
        state.counters["run_speedup"] = serialRun[sources] / run;
    }
}
BENCHMARK(BM_IndividualRiskRun)
    ->ArgsProduct({{50, 200, 500}, {1, 2, 0}})
    ->Iterations(1)
    ->UseRealTime()
    ->Unit(benchmark::kSecond);

} // namespace

BENCHMARK_MAIN();
