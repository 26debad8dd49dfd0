#pragma once
// Which disaster modes a hazard source's substance may take, from its catalogue row,
// its medium state, the category, the working pressure and temperature.

#include "hazards/hazardcategory.h"
#include "hazards/scenariogeneration.h"

#include <optional>
#include <string>

namespace quarnel::db {
class Database;
}

namespace hazards {

//! The catalogue values the classification reads. A Null field, and a text that is not a
//! number ("无意义", "无资料", empty), is nullopt; the rules give each its default.
struct SubstanceData {
    std::optional<std::string> dangerousGoodsNumber; //!< W_no
    std::optional<double> heatOfCombustion;          //!< hc; > 0 flammable
    std::optional<float> lowerExplosionLimit;        //!< 爆炸下限(V%)
    std::optional<double> toxicA, toxicB, toxicN;    //!< probit coefficients
    std::optional<float> exposureLimit;              //!< 接触限值
    std::optional<float> boilingPoint;               //!< Tb [°C]
};

//! The substance numbered by `numberText` (the hidden box of the panel or a stored
//! 物质编号): a text that is not a whole number finds none.
std::optional<SubstanceData> findSubstance(quarnel::db::Database& systemDb, const std::string& numberText);

//! The number a substance-number text stands for, when it is a whole number.
std::optional<int> substanceNumberOf(const std::string& numberText);

struct ClassificationInput {
    bool explosivesPackage = false;   //!< the category is 爆炸品箱包
    std::string mediumState;          //!< "0液态", "1气态", "2固态"
    float workingPressure = 0;        //!< [MPa]
    double internalTemperature = 0;   //!< 内部温度 as typed [°C]; 0.01 = ambient
    float ambientTemperature = 5;     //!< annual mean [°C]
    bool columnOrReactor = false;     //!< 塔器 or 反应器 checked
    bool vesselChecked = false;       //!< 容器本身 checked
};

struct Classification {
    std::optional<std::string> refusal;
    ModeSwitches modes{};
    bool unitRupture = false;
    float evaporationFraction = 0;
};

//! The modes of the source. `substance` is nullopt when the catalogue has no row.
Classification classifySubstance(const std::optional<SubstanceData>& substance, const ClassificationInput& in);

} // namespace hazards
