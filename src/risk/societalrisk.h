#pragma once
// The societal-risk step, the fourth of the calculation chain: the harm zones of every
// outcome of every accident scenario laid over the population areas, one result row per
// zone and area reached (厂内社会风险), the potential loss of life of every hazard source
// (危险源.pll, expected deaths per year), and the stage raised to "societal risk done".

#include "calc/weatherpanelinput.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace quarnel::db {
class Database;
}
namespace quarnel::calc {
class RunControl;
class UnplacedSources;
}

namespace quarnel::risk {

//! The ranking workbook in the project folder, deleted by the step so that the ranking
//! command fills it afresh from the new values.
inline constexpr const char* rankingWorkbookFile = "pll表OK.xlsx";
//! The step's refusal when there is no scenario to count.
inline constexpr const char* noScenariosText = "没有可以进行计算的危险源！请到[信息管理]->[企业与危险源信息]中添加危险源。";

struct SocietalRiskInput {
    //! The weather panel as it stands on screen.
    calc::WeatherPanelInput weather;
    std::filesystem::path projectFolder;
    //! The current-situation tables (else the tables of planned new construction, "新建").
    bool currentSituation = true;
    //! The category text of a pipeline, whose route is its place.
    std::string pipelineCategory = "长压力管道";
    //! The longest piece a pipeline's route is cut into, m (ℓmax).
    double routePieceLength = 25;
    //! The map's size in world metres (Pic1's width and height over mapScale), for a missing
    //! corner 2 of the assessed region, as the individual-risk step takes it.
    double mapWidth = 0;
    double mapHeight = 0;
    //! When not null, gets the sources counted at (0, 0) for want of a position on the map.
    calc::UnplacedSources* unplaced = nullptr;
};

struct SocietalRiskResult {
    //! Empty after a complete run, "已计算" when there was nothing to do, else the text to
    //! show (a refusal, the stop, a failure).
    std::string status;
    //! The weather panel as the wind classes left it (low speeds raised to "1.2"), for the
    //! window to show; written back whatever the status.
    calc::WeatherPanelInput weather;
    //! Messages for the window to show once each, before the status: a pipeline whose route
    //! the route rule refuses (risk/sourceroute.h) is left out and named here.
    std::vector<std::string> messages;
    //! The potential loss of life of every source counted, by 危险源.id, before it is rounded
    //! to the three figures stored [deaths/year].
    std::map<std::int64_t, double> lossOfLife;
};

//! Runs the step on the open project. Writes nothing before its gates have passed; the
//! result rows and the loss of life of each hazard source are committed source by source.
//! Never throws: a failure of the database, also in a gate or the final stage write, ends
//! the step with "计算出错：" and the reason, the stage left as it was.
SocietalRiskResult CalcSocietalRisk(db::Database& projectDb, const SocietalRiskInput& input,
                                    calc::RunControl& run);

} // namespace quarnel::risk
