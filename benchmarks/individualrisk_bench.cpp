// The individual-risk accumulation: one cloud footprint on one thread (time per covered node,
// fast path and the kernel at every node), and the whole step on synthetic projects of 50, 200
// and 500 sources with 1, 2 and every hardware thread (time per footprint node, speed-up).

#include "calc/runcontrol.h"
#include "map/geometry/cloudoutlines.h"
#include "platform/core/numtext.h"
#include "platform/core/settings.h"
#include "platform/db/database.h"
#include "risk/gridaccumulation.h"
#include "risk/individualrisk.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <unistd.h>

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

// --------------------------------------------------------------------------- whole step

// A synthetic project: a 6 × 4 km region, sources spread over it (one in seven a pipeline),
// eight scenarios each with pool fire, vapour-cloud explosion and flash-fire records for the four
// weather cases, toxic records on every third source, BLEVE on every fifth.
class SyntheticProject {
public:
    explicit SyntheticProject(int sources)
    {
        folder_ = std::filesystem::temp_directory_path() / ("quarnel-ir-bench-" + std::to_string(::getpid()) + "-" + std::to_string(sources));
        std::filesystem::create_directories(folder_);
        const std::filesystem::path programFolder(QUARNEL_PROGRAM_DIR);
        path_ = folder_ / "voxdball.mdb";
        std::filesystem::copy_file(programFolder / "voxdba.mdb", path_, std::filesystem::copy_options::overwrite_existing);
        const auto settings = readDeploymentSettings(settingsFile(programFolder));
        if (!settings)
            throw std::runtime_error("no settings in the program folder");
        db_ = db::Database::open(path_, settings->databasePassword);
        fill(sources);
    }
    ~SyntheticProject()
    {
        db_.close();
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }
    db::Database& db() { return db_; }

private:
    void fill(int sources)
    {
        std::mt19937 random(static_cast<unsigned>(sources));
        std::uniform_real_distribution<double> unit(0, 1);
        db::Database::Transaction transaction(db_);
        db_.execute("INSERT INTO 规划点 (x, y) VALUES (0, 0), (6000, 4000)");
        db::Database::RepeatedStatement source(db_, "INSERT INTO 危险源 (qyid, 危险源名称, 危险源类别, 介质状态, 内部压力, x1, y1, xy) VALUES (1, ?, ?, '0液态', 1.0, ?, ?, ?)");
        db::Database::RepeatedStatement scenario(db_,
            "INSERT INTO 事故情景 (id, 失效概率, jindu, 池火, \"云爆/LEF\", 有毒扩散, BLEVE, 池火全概率, 池火风险半径1, 池火风险半径2, "
            "池火风险半径3, 池火风险半径4, 云爆全概率, 云爆风险半径1, 云爆风险半径2, 云爆风险半径3, 云爆风险半径4, 云爆风险半径5, "
            "BLEVE全概率, BLEVE风险半径1, BLEVE风险半径2, BLEVE风险半径3) VALUES (?, ?, 2, -1, -1, ?, ?, 0.3, ?, ?, ?, ?, 0.2, ?, ?, ?, ?, ?, 0.05, ?, ?, ?)");
        db::Database::RepeatedStatement cloud(db_,
            "INSERT INTO 扩散结果 (sgqjID, 灾害模式, 风向, 点火概率, 云团中心, 云团范围1, 云团范围2, 云团范围3, 云团范围4, yselect) "
            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, -1)");
        for (int s = 0; s < sources; ++s) {
            const double x = 300 + unit(random) * 5400;
            const double y = 300 + unit(random) * 3400;
            const bool pipeline = s % 7 == 6;
            std::string route;
            if (pipeline) {
                for (int p = 0; p < 4; ++p)
                    route += numtext::doubleText(std::round((x + p * 150 * unit(random)) * 100) / 100) + ","
                             + numtext::doubleText(std::round((y + p * 120) * 100) / 100) + "|";
            }
            source.run({"源" + std::to_string(s), pipeline ? "长压力管道" : "柱形罐", static_cast<float>(x), static_cast<float>(y),
                        pipeline ? db::Value(route) : db::Value()});
            const long long id = db_.lastInsertRowid();
            for (int n = 0; n < 8; ++n) {
                const double size = 0.5 + n / 4.0 + unit(random); // larger holes, larger zones
                const float f = static_cast<float>(1e-5 * std::pow(0.3, n % 4));
                auto r = [&](double base) { return static_cast<float>(std::round(base * size)); };
                scenario.run({id, f, s % 3 == 0 ? -1 : 0, s % 5 == 0 ? -1 : 0, r(15), r(30), r(45), r(60), r(20), r(40), r(70),
                              r(110), r(160), r(25), r(50), r(80)});
                const long long sg = db_.lastInsertRowid();
                for (int c = 0; c < 4; ++c) {
                    const float reach = static_cast<float>((60 + 90 * c) * size);
                    cloud.run({sg, "闪火", c, 0.1f, reach / 3, "", cloudProfile(reach, reach / 8), "", ""});
                    if (s % 3 == 0) {
                        const float toxic = static_cast<float>((250 + 200 * c) * size);
                        cloud.run({sg, "中毒", c, 1.0f, 0.0f, cloudProfile(toxic * 0.3f, toxic / 20), cloudProfile(toxic * 0.5f, toxic / 14),
                                   cloudProfile(toxic * 0.75f, toxic / 10), cloudProfile(toxic, toxic / 8)});
                    }
                }
            }
        }
        transaction.commit();
    }

    std::filesystem::path folder_;
    std::filesystem::path path_;
    db::Database db_;
};

risk::IndividualRiskInput weather(int threads, risk::IndividualRiskFigures* figures)
{
    risk::IndividualRiskInput input;
    const char* speeds[16] = {"2.1", "2.4", "3.0", "2.2", "1.8", "1.5", "2.6", "3.4", "3.1", "2.9", "2.0", "1.0", "2.5", "2.8", "3.3", "2.7"};
    const char* frequencies[16] = {"8", "6", "5", "4", "5", "6", "7", "9", "8", "7", "6", "5", "4", "5", "6", "5"};
    input.weather.windRose.assign(18, std::vector<std::string>(3));
    for (int d = 1; d <= 16; ++d) {
        input.weather.windRose[d][1] = speeds[d - 1];
        input.weather.windRose[d][2] = frequencies[d - 1];
    }
    input.weather.windRose[17][2] = "4";
    input.weather.meanWindSpeed = "2.4";
    input.weather.mapOffsetAngle = "0";
    input.threads = threads;
    input.figures = figures;
    return input;
}

SyntheticProject& project(int sources)
{
    static std::map<int, std::unique_ptr<SyntheticProject>> projects;
    auto& p = projects[sources];
    if (!p)
        p = std::make_unique<SyntheticProject>(sources);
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
    SyntheticProject& p = project(sources);
    risk::IndividualRiskFigures figures;
    double total = 0;
    for (auto _ : state) {
        state.PauseTiming();
        p.db().execute("UPDATE 事故情景 SET jindu=2");
        state.ResumeTiming();
        calc::SilentRunControl control;
        risk::IndividualRiskInput input = weather(threads, &figures);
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
