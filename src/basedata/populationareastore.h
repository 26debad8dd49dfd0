#pragma once
// Reading and writing the population areas of a project (table 人口密度) and the
// area types of the system catalogue (table 区域属性).

#include "basedata/enterprisestore.h"

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace quarnel::db {
class Database;
}

namespace basedata {

//! The editable fields of an area as the panel's boxes hold them.
struct PopulationAreaTexts {
    std::string name;           //!< 名称
    std::string headCount;      //!< 人口数
    std::string presenceRate;   //!< 人员存在率
    std::string thermalFactor;  //!< 抗热辐射系数
    std::string blastFactor;    //!< 抗冲击波系数
    std::string type;           //!< 类型
    bool onSite = false;        //!< 厂内
};

struct PopulationAreaRecord {
    int id = 0;
    //! The five boxes' texts (Null as empty), the type and the on-site switch
    //! (a Null switch reads as on-site, as the panel shows it).
    PopulationAreaTexts texts;
    std::optional<std::string> outline;  //!< xy, Null until drawn
};

struct AreaType {
    std::string name;
    std::optional<double> presenceRate;
    std::optional<double> thermalFactor;
    std::optional<double> blastFactor;
};

//! A value the database would not take: a box whose text is no number for a number column.
class ValueRefused : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

std::optional<PopulationAreaRecord> findPopulationArea(quarnel::db::Database& db, int id);

//! Ids and names of every area in table order.
std::vector<IdAndName> listPopulationAreas(quarnel::db::Database& db);

//! Adds an area with the texts as typed and lowers the stage to "individual risk
//! done", in one transaction; returns the new row's id. A key beyond 2³¹ − 1 throws
//! db::IdRangeError and adds nothing.
int insertPopulationArea(quarnel::db::Database& db, const PopulationAreaTexts& texts);

//! Writes the trimmed texts into area `id` and lowers the stage, in one transaction.
void updatePopulationArea(quarnel::db::Database& db, int id, const PopulationAreaTexts& texts);

//! 人口数 of an area: from 0 to this many people, more than any place holds; a head count
//! beyond it is a slip of the keyboard, and the societal risk would grow with it.
inline constexpr double largestHeadCount = 1e8;

//! Whether a head count lies from 0 to largestHeadCount, both as typed and as a single (what
//! is stored and computed).
bool headCountWithinBound(double headCount);

//! The refusal of a head count beyond its bound, worded as the panel words its other ranges:
//! the box's caption + "必须在0和100000000之间！".
std::string headCountRangeRefusal(const std::string& caption);

//! The first of the three factors (0 presence rate, 1 thermal-radiation factor, 2 blast
//! factor) that is not a number from 0 to 1, or nothing when all three are: the societal
//! risk multiplies by them, so a rate of 2 or a factor of -1 is never stored.
std::optional<int> firstFactorOutsideZeroToOne(const PopulationAreaTexts& texts);

//! Stores a drawn outline (a point-list text in world metres) for area `id` with its
//! area, measured by the polygon scan of the map (`pictureWidth` in picture units and
//! `mapScale` as the map shows them) and written with two decimals, and lowers the stage
//! for a map edit to "individual risk done" (Null to "release pending"), in one
//! transaction. Returns the area in square metres; nothing, and nothing written, when there
//! is no row `id` (a row added here would hold no name).
std::optional<float> storePopulationAreaOutline(quarnel::db::Database& db, int id, const std::string& outline,
                                                float pictureWidth, float mapScale);

//! Deletes area `id` and lowers the stage, in one transaction.
void deletePopulationArea(quarnel::db::Database& db, int id);

//! The catalogue's types in table order: the plant types (names beginning with
//! "厂区") or the others.
std::vector<std::string> listAreaTypes(quarnel::db::Database& systemDb, bool plantTypes);

//! The first catalogue row of that type name.
std::optional<AreaType> findAreaType(quarnel::db::Database& systemDb, const std::string& name);

}  // namespace basedata
