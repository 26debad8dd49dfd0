#pragma once
// The checks of where the steps compute: the assessed region they lay their grids over, and the
// places of the hazard sources.

#include <string>

namespace quarnel::db {
class Database;
}

namespace quarnel::calc {

//! Refusals of the release, consequence and risk steps when the assessed region they lay their
//! grids over (规划点: row 1 the lower left corner, row 2 the upper right one, a missing row 2 or
//! a 0 in it standing for the map's edge) has no extent, each naming what was found. No command
//! edits the corners: they come with the project, and loading a regional map deletes them, which
//! makes the region the whole new map; so the advice says both.
//! Two corners given, the second not above and to the right of the first.
inline constexpr const char* regionCornersSwappedMessage =
    "评价区域没有范围：规划点的两个角点颠倒或重合（第一行应为左下角，第二行为右上角），不能计算！"
    "程序中没有修改规划点的命令：请用项目的备份替换本项目，或到[信息管理]->[地图管理]->[加载新的地图图片]中"
    "重新加载区域地图：原有的评价区域角点随之删除，评价区域即整幅地图。";
//! The upper right corner taken from the map's edge (规划点 of one row, or a 0 in row 2), and
//! the lower left corner at or beyond that edge.
inline constexpr const char* regionCornerBeyondMapMessage =
    "评价区域没有范围：规划点只给出左下角（只有一行，或第二行的坐标为0），右上角取地图的边缘，"
    "而左下角位于地图的右边缘或上边缘上，或在其外，不能计算！"
    "程序中没有修改规划点的命令：请用项目的备份替换本项目，或到[信息管理]->[地图管理]->[加载新的地图图片]中"
    "重新加载区域地图：原有的评价区域角点随之删除，评价区域即整幅地图。";
//! The upper right corner taken from the map's edge, and no map picture to give it.
inline constexpr const char* regionWithoutMapMessage =
    "评价区域没有范围：项目没有区域地图，而规划点没有给出评价区域的右上角（没有规划点，或只有一行，"
    "或第二行的坐标为0时，右上角取地图的边缘），不能计算！"
    "请到[信息管理]->[地图管理]->[加载新的地图图片]中加载区域地图：原有的评价区域角点随之删除，评价区域即整幅地图。";
//! 规划点 of three rows or more: which two the analyst meant, nothing tells.
inline constexpr const char* regionOfManyCornersMessage =
    "规划点多于两行（评价区域只有第一行的左下角和第二行的右上角两个角点），无法确定评价区域，不能计算！"
    "程序中没有修改规划点的命令：请用项目的备份替换本项目，或到[信息管理]->[地图管理]->[加载新的地图图片]中"
    "重新加载区域地图：原有的评价区域角点随之删除，评价区域即整幅地图。";
//! A corner coordinate that is no finite number once read as a single.
inline constexpr const char* regionCornerNotNumberMessage =
    "规划点的角点坐标不是有效数字，不能计算！"
    "程序中没有修改规划点的命令：请用项目的备份替换本项目，或到[信息管理]->[地图管理]->[加载新的地图图片]中"
    "重新加载区域地图：原有的评价区域角点随之删除，评价区域即整幅地图。";
//! Refusal of the risk steps: sources placed farther off the map than any consequence model
//! reaches, which no real source of a regional assessment is: a mistyped or damaged position.
//! A real source off the map is computed where it stands (moving it onto the map would give
//! wrong figures), so the message says the position is impossible and asks for the right one.
inline constexpr const char* farSourcesMessage =
    "以下危险源的位置（管道为其管线走向）离地图远到任何事故后果都不可能到达，是错误的坐标，不可能是危险源的实际位置。"
    "请到[信息管理]->[企业与危险源信息]中选中危险源，在危险源列表上点击鼠标右键，选择“在图上标定位置”，"
    "在危险源的实际位置重新标定后再计算：";
//! The refusal when the assessed region (readAssessedRegion with the map's size [m]: 0 where
//! there is no map) cannot have a grid laid over it, naming what was found:
//! regionOfManyCornersMessage when 规划点 holds more than two rows; regionCornerNotNumberMessage
//! when a corner the steps read is no finite number as a single; when the region has no width
//! or no height, regionWithoutMapMessage where the missing side's corner 2 is the edge of a map
//! there is none of, regionCornerBeyondMapMessage where it is the map's edge (a lone row, or a 0
//! in row 2) and corner 1 lies at or beyond it, regionCornersSwappedMessage where both corners
//! are given. "" otherwise: no rows and a map make the region the whole map, a lone row the
//! region from that corner to the map's upper right corner, and a small region is a region.
std::string checkAssessedRegion(db::Database& projectDb, double mapWidth, double mapHeight);

//! The assessed region in world metres, as the consequence and individual-risk steps lay their
//! grids over it: 规划点 rows 1 (lower left) and 2 (upper right), 0 where a row is missing,
//! and a row-2 x or y of 0 standing for the map's width or height.
struct AssessedRegion {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    double width() const { return x2 - x1; }
    double height() const { return y2 - y1; }
};

//! The region of `projectDb`; `mapWidth` and `mapHeight` [m], as singles like the grids take
//! them, stand in for a row-2 value of 0.
AssessedRegion readAssessedRegion(db::Database& projectDb, double mapWidth, double mapHeight);

//! The map picture in world metres: from (0, 0), its lower left corner, to (width, height). A
//! width or height that is no positive number is none.
struct MapExtent {
    double width = 0;
    double height = 0;
};

//! The refusal (farSourcesMessage and the names) when a placed hazard source (x1 and y1 not
//! Null) holds a position no model could reach the assessment from: an x1 or y1 that is no
//! finite number as a single (as the steps read them), or a place farther from `map`'s extent
//! (with the assessed region where that lies beyond the map, read with `map`'s size) than the
//! consequence models reach (quarn2::farthestReach). Every other placed source passes, on the
//! map or off it: one whose harm reaches nothing the steps count contributes nothing, which is
//! its right figure. A pipeline (长压力管道) with a route is judged by every point of its route
//! as the risk steps read it (geometry::routeForRisk), not by x1 and y1, which need only be
//! finite: a route may begin and end far off the region it crosses; a route the steps cannot
//! lay out they name themselves. "" otherwise.
std::string checkSourcePositions(db::Database& projectDb, const MapExtent& map, const std::string& tableSuffix = "");

} // namespace quarnel::calc
