#pragma once
// The individual-risk step of the calculation chain: the risk of every outcome of every scenario
// summed over the grid of the region and stored in 个人风险点; the stage of every scenario is
// raised to 3.

#include "calc/weatherpanelinput.h"

#include <string>
#include <vector>

namespace quarnel::db {
class Database;
}
namespace quarn2 {
class Dispatch;
}
namespace quarnel::calc {
class RunControl;
class UnplacedSources;
}

namespace quarnel::risk {

//! Where a run spends its time, for the benchmarks.
struct IndividualRiskFigures {
    double readSeconds = 0;       //!< gate, settings and every input row
    double accumulateSeconds = 0; //!< the source loop and the last batch of footprints
    double storeSeconds = 0;      //!< the store of the grid
    double nodesVisited = 0;      //!< nodes within the footprints' bounding boxes
    int gridNodes = 0;
};

struct IndividualRiskInput {
    //! The weather panel as shown; the step raises speeds below 1.2 m/s and writes "1.2" into
    //! `weather.windRose`, which the window then shows (also when the gate refuses the run).
    calc::WeatherPanelInput weather;
    //! 1 or 3 writes the effective grid step back into 风险等值.间隔.
    int mode = 1;
    //! The map's size in world metres (Pic1's width and height over mapScale), for a missing corner 2.
    double mapWidth = 0;
    double mapHeight = 0;
    //! The category text of a route source (item 4 of the hazard-source category list).
    std::string routeCategory = "长压力管道";
    //! The longest piece a route is cut into, m (ℓmax); 0 takes the grid step.
    double routePieceLength = 0;
    //! Worker threads of the accumulation; 0 takes every hardware thread.
    int threads = 0;
    //! Filled when not null.
    IndividualRiskFigures* figures = nullptr;
    //! When not null, gets the messages for the window to show once each after the run: a
    //! route source whose route the route rule refuses (risk/sourceroute.h) is left out and
    //! named here.
    std::vector<std::string>* messages = nullptr;
    //! When not null, gets the sources left out for want of a position on the map.
    calc::UnplacedSources* unplaced = nullptr;
};

//! Status texts of the step.
inline constexpr const char* noSourcesText = "无危险源可计算！";
inline constexpr const char* notReadyText = "不能计算";
//! A region whose corners lie so far apart that no grid covers it: only a damaged file holds
//! such corners, and no command edits them. Loading the regional map deletes them (the region
//! becomes the whole map); the consequence step has written its grid step for the old region,
//! so the chain is sent back to its first step by saving the weather panel.
inline constexpr const char* regionTooLargeText =
    "计算区域过大（评价区域的角点相距过远），无法划分个人风险计算网格！请到[信息管理]->[地图管理]->[加载新的地图图片]中"
    "加载区域地图：原有的评价区域角点随之删除，评价区域即整幅地图；再到[信息管理]->[区域气象信息]中按“修改”再按“存盘”，"
    "然后重新计算。";
inline constexpr const char* alreadyDoneText = "已计算";
inline constexpr const char* stoppedText = "计算被中断！";

//! Runs the step: the empty text when the grid was computed and stored, else a status text (one
//! of the above, a refusal of the stored data it reads (calc/storeddatacheck.h), or "计算出错："
//! with the reason, naming the source whose values are no finite number).
//! `toxicCloudModel` (may be null) has its input Zzz set to 0.
std::string CalcIndividualRisk(db::Database& project, quarn2::Dispatch* toxicCloudModel, IndividualRiskInput& input,
                               calc::RunControl& control);

} // namespace quarnel::risk
