#pragma once
// The regional weather in the project database: the 17 rows of 气象条件 (matched to
// the grid rows by table order) and the weather fields of the one row of 地图.

#include "basedata/weathersheet.h"

#include <array>
#include <optional>

namespace quarnel::db {
class Database;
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
    std::optional<int> terrainClass;       //!< 地貌
    std::optional<double> meanWindSpeed;   //!< 平均风速 [m/s]
    std::optional<double> meanTemperature; //!< 平均气温 [°C]
    std::optional<double> mapAngle;        //!< 地图偏移角度 [degrees]
};

//! Stores checked values: the wind rose, the stability classes, the map row's
//! weather fields, and every scenario back to "release pending"; one transaction,
//! nothing written when any step fails (also when the map row is missing).
void saveWeather(quarnel::db::Database& db, const WeatherValues& values);

StoredWeather loadWeather(quarnel::db::Database& db);

//! Puts stored weather into the sheet's cells the way a discard shows it: a Null
//! or 0 speed or frequency as an empty cell, fractions as percentages with three
//! decimals; the annual values as loading the project shows them: a Null mean wind speed
//! or temperature as an empty box, a Null angle as "0", a Null terrain class as the class
//! start-up selects. Column 0 and row 0 are untouched.
void showStoredWeather(const StoredWeather& stored, WeatherSheet& sheet);

}  // namespace basedata
