#pragma once
// The regional weather in the project database: the 17 rows of 气象条件 (matched to
// the grid rows by table order) and the weather fields of the one row of 地图.

#include "basedata/weathersheet.h"

#include <array>
#include <optional>
#include <string>

namespace quarnel::db {
class Database;
class Value;
}

namespace basedata {

struct StoredWeatherRow {
    std::optional<double> speed;      //!< 风速 [m/s]
    std::optional<double> frequency;  //!< 风频, fraction
    std::optional<double> stability;  //!< 稳定度频率, fraction (rows 1 to 6)
};

struct StoredWeather {
    //! The first 17 rows of 气象条件 in table order; rows the table lacks stay empty.
    std::array<std::optional<StoredWeatherRow>, WeatherSheet::kDirectionCount + 1> rows;
    //! 地貌 as an item index of the terrain box (storedTerrainClass).
    std::optional<int> terrainClass;
    //! The annual values as their boxes show them (annualValueText); none for a Null.
    std::optional<std::string> meanWindSpeed;   //!< 平均风速 [m/s]
    std::optional<std::string> meanTemperature; //!< 平均气温 [°C]
    std::optional<std::string> mapAngle;        //!< 地图偏移角度 [degrees]
};

//! A stored annual value (平均风速, 平均气温, 地图偏移角度) as its box shows it, when the project is
//! loaded and after a discard alike: a number as the Single it is stored as ("2.3", not
//! "2.29999995231628"), a text as it is stored (one a foreign tool wrote, "abc", too, which the
//! save and the steps then refuse by name rather than compute as 0).
std::string annualValueText(const quarnel::db::Value& stored);

//! A stored 地貌 as the item index of the terrain box: a number rounded to a whole one (half to
//! even) within 0..4; none for a Null, or a value that is no class of the list (which the load
//! refuses).
std::optional<int> storedTerrainClass(const quarnel::db::Value& stored);

//! Stores checked values: the wind rose, the stability classes, the map row's
//! weather fields, and every scenario back to "release pending"; one transaction,
//! nothing written when any step fails (also when the map row is missing).
void saveWeather(quarnel::db::Database& db, const WeatherValues& values);

StoredWeather loadWeather(quarnel::db::Database& db);

//! Puts stored weather into the sheet's cells the way a discard shows it: a Null
//! or 0 speed or frequency as an empty cell, fractions as percentages with three
//! decimals; the annual values as loading the project shows them: a Null mean wind speed
//! or temperature as an empty box, a Null angle as "0", a Null terrain class as no class
//! (−1: the box shows its prompt "周边地形"). Column 0 and row 0 are untouched.
void showStoredWeather(const StoredWeather& stored, WeatherSheet& sheet);

}  // namespace basedata
