#pragma once
// The accident scenarios of one hazard source, generated from its stored values, the
// disaster modes its substance allows and the component failure rates of the catalogue.
// Plain code: the caller writes the rows (see hazardsourcestore.h), the release
// calculation and the benchmarks' synthetic projects call it directly.
//
//   hazards::ScenarioSource source;            // stored record + classification
//   source.category = hazards::Category::Pipeline;
//   source.pipeDiameter = 150;
//   source.components[0] = true;
//   source.modes = {true, false, true, false, false};
//   auto rows = hazards::generateScenarios(source, hazards::readFailureRates(systemDb));
//
// A rate that is missing, not a number, zero or negative gives no hole row; a component
// whose catalogue row is missing gives no row at all (it never borrows another row's
// rates); no frequency is NaN or infinite.

#include "hazards/hazardcategory.h"

#include <array>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace quarnel::db {
class Database;
}

namespace hazards {

//! The disaster-mode switches of a scenario, by index: 0 云爆/LEF, 1 BLEVE, 2 池火,
//! 3 有毒扩散, 4 整体爆炸.
using ModeSwitches = std::array<bool, 5>;

//! One row of 部件故障率 [per component and year]; Null or not a number = nullopt.
struct FailureRateRow {
    std::optional<double> small;   //!< 泄漏频率
    std::optional<double> medium;  //!< 中孔泄漏频率
    std::optional<double> large;   //!< 大孔泄漏频率
    std::optional<double> rupture; //!< 破裂频率
    //! The rate of hole class k (0 small .. 3 rupture).
    const std::optional<double>& ofClass(int k) const;
};

//! The catalogue by FailureRateId ("01", "0A", "42").
using FailureRateTable = std::map<std::string, FailureRateRow>;

//! Reads every row of 部件故障率. A text that is not a number counts as Null.
FailureRateTable readFailureRates(quarnel::db::Database& systemDb);

//! What the generation takes from one save: the stored record and the results of the
//! checks and the classification.
struct ScenarioSource {
    Category category = Category::VerticalTank;
    //! 管道直径mm as stored [mm]; nullopt when Null.
    std::optional<double> pipeDiameter;
    //! 内部压力 as stored [MPa]; nullopt when Null.
    std::optional<double> pressure;
    //! 总容积或总质量 [m³ or kg], read as a Single by the column and reactor blocks.
    float inventory = 0;
    //! Chkbj(0..10): the component may leak.
    std::array<bool, componentCount> components{};
    //! The modes the substance allows (hazardModeFlags).
    ModeSwitches modes{};
    //! A rupture of the whole unit is a BLEVE fireball.
    bool unitRupture = false;
    //! Airborne fraction of a volatile toxic liquid; 0 when it does not apply.
    float evaporationFraction = 0;
    //! 罐（包）数量 as a whole number.
    int unitCount = 1;
    //! 1, or 0.1 for a double wall with leak detection.
    float containmentFactor = 1;
};

//! One generated row of 事故情景 (without the source id, which the writer adds).
struct GeneratedScenario {
    std::string failureMode;   //!< 失效模式
    std::string frequencyText; //!< the frequency as written: "0.00e+" or, for 容器物理爆炸, in full
    double frequency = 0;      //!< 失效概率 as stored: the value of frequencyText [per year]
    int holeSize = 0;          //!< 泄漏尺寸mm
    bool continuous = true;    //!< 连续泄漏？
    std::string componentId;   //!< 部件ID
    ModeSwitches modes{};      //!< 云爆/LEF, BLEVE, 池火, 有毒扩散, 整体爆炸
    std::string allowedModes;  //!< 可选灾害模式
    int stage = 0;             //!< jindu
};

//! The hole diameters of the four hole classes [mm] for a pipe diameter D: 0 = the
//! class is not written (D = 100 gives 5, 25, 100, 0; D = 25 gives 5, 25, 0, 25). A
//! missing diameter, one of 0 or less, and one beyond largestHoleSize (hazardsourcebounds.h)
//! give no class, so no hole size of a row is ever beyond that bound.
std::array<float, 4> holeSizes(std::optional<double> pipeDiameter);

//! The scenario rows of the source, in the order they are inserted.
std::vector<GeneratedScenario> generateScenarios(const ScenarioSource& source, const FailureRateTable& rates);

} // namespace hazards
