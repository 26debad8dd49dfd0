#pragma once
// Synthetic projects for the benchmarks of the calculation steps: a region of a few
// kilometres with enterprises, hazard sources of the usual mix, their accident
// scenarios, population areas and a regional weather, written into a fresh copy of
// the project template (and of the system database) in a temporary folder that is
// removed with the object.
//
//   quarnel::bench::SyntheticProject project(200);          // 200 hazard sources
//   quarnel::ModelObjects models = quarnel::bench::programModelObjects();
//   quarnel::calc::SilentRunControl run;
//   auto panel = project.weatherPanel();                    // what the window would show
//   ... run a step on project.projectDb(), project.systemDb(), models, panel, run ...
//   project.setAllStages(0);                                // run the step again
//
// The mix, cycled in this order so that any count holds every kind from 8 sources on:
//   LPG spheres (球形罐, liquid, 1.6 MPa, pipe + valve + the sphere itself),
//   ammonia tanks (卧罐, liquid, 1.5 MPa, some with gas mitigation),
//   chlorine cylinder stores (压力钢瓶, liquefied, 20-40 cylinders of 0.8 m³),
//   gasoline tanks with bunds (柱形罐, atmospheric, bund 2000-8000 m²),
//   natural-gas pipelines (长压力管道, gas, 4 MPa, a route of three points),
//   boilers (锅炉, water, physical explosion only; the release step skips them),
//   packaged explosives (爆炸品箱包, "2固态", exposure row only),
//   process units (连续进料 / 间歇进料, liquid or gas, with pipes, valves, pumps,
//     compressors, heat exchangers, columns and reactors).
// Sources are spread over ceil(n / 8) (at least 3) enterprises placed in a square region
// of `regionSize` metres; population areas (6 + n / 10) lie around and inside them.
//
// With `pipelines` set the region is instead one of natural-gas pipelines only: routes of
// 2-8 km in four to seven straight stretches leaving their enterprises, each with a village
// beside one of its stretches, 40-200 m from the line, in a region of 12 km.
//
// The scenario rows are those a hazard-source save writes: the substance classification
// and the scenario generation of src/hazards over each stored source and the system
// database's 部件故障率 (where a save would refuse the substance, as for a boiler's
// water, the kind's own disaster modes are used); every row at calculation stage 0.
//
// Values are stored as the program stores them: Single fields float-rounded, Yes/No as
// -1/0, empty texts as Null. Everything is written with bound values in one transaction.
// The same count and seed always give the same project.

#include "calc/weatherpanelinput.h"
#include "platform/core/modelobjects.h"
#include "platform/db/database.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>

namespace quarnel::bench {

enum class SourceKind {
    LpgSphere,
    AmmoniaTank,
    ChlorineCylinders,
    GasolineTank,
    GasPipeline,
    Boiler,
    PackagedExplosives,
    ProcessUnit,
};
inline constexpr int sourceKindCount = 8;

//! A short English name of a kind, for benchmark labels.
const char* sourceKindName(SourceKind kind);

struct SyntheticProjectOptions {
    int sourceCount = 50;
    std::uint32_t seed = 20261214;
    double regionSize = 4000; //!< side of the square region [m]
    bool pipelines = false;   //!< a region of long pipelines beside villages (see above)
};

class SyntheticProject {
public:
    explicit SyntheticProject(const SyntheticProjectOptions& options);
    explicit SyntheticProject(int sourceCount) : SyntheticProject(SyntheticProjectOptions{sourceCount}) {}
    ~SyntheticProject();
    SyntheticProject(const SyntheticProject&) = delete;
    SyntheticProject& operator=(const SyntheticProject&) = delete;

    //! The project database voxdball.mdb in the project folder, open.
    db::Database& projectDb() { return projectDb_; }
    //! A copy of the program's system database, open. It also holds the substance
    //! 9101 "工业炸药(按TNT计)" (W_no "11xxx"), which the packaged explosives use.
    db::Database& systemDb() { return systemDb_; }
    const std::filesystem::path& projectFolder() const { return projectFolder_; }

    int sourceCount() const { return sourceCount_; }
    int sourceCount(SourceKind kind) const { return kindCounts_[static_cast<std::size_t>(kind)]; }
    int scenarioCount() const { return scenarioCount_; }
    int enterpriseCount() const { return enterpriseCount_; }
    int populationAreaCount() const { return populationAreaCount_; }

    //! The weather panel as the window shows it after loading this project (the cell
    //! texts of the wind rose and the stability grid, mean wind speed, temperature, angle).
    calc::WeatherPanelInput weatherPanel();

    //! Sets 事故情景.jindu of every row, e.g. back to 0 before the release step runs again.
    void setAllStages(int stage);

private:
    std::filesystem::path root_;
    std::filesystem::path projectFolder_;
    db::Database projectDb_;
    db::Database systemDb_;
    int sourceCount_ = 0;
    int scenarioCount_ = 0;
    int enterpriseCount_ = 0;
    int populationAreaCount_ = 0;
    std::array<int, sourceKindCount> kindCounts_{};
};

//! The program folder of this build (programfolder.cpp).
std::filesystem::path programFolder();
//! The database key of this build's program folder.
const std::string& databaseKey();
//! The model objects of this build's libQuarn2.so, made as the window makes them at
//! start-up. Throws std::runtime_error when the library cannot be loaded.
ModelObjects programModelObjects();

} // namespace quarnel::bench
