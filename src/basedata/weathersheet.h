#pragma once
// The regional weather as the weather panel holds it (cell texts of the two grids
// and the three boxes), the checks a save runs on it and the values it stores.
// Plain C++: the panel copies its controls into a sheet, checks it, copies the
// (trimmed) texts back and stores the values.

#include <array>
#include <optional>
#include <string>

namespace basedata {

struct WeatherSheet {
    static constexpr int kWindRows = 18;        // header, 16 directions, calm
    static constexpr int kWindCols = 3;         // direction, speed, frequency
    static constexpr int kDirectionCount = 16;
    static constexpr int kCalmRow = 17;
    static constexpr int kStabilityRows = 7;    // header, classes A to F
    static constexpr int kStabilityCols = 2;
    static constexpr int kStabilityClassCount = 6;
    static constexpr int kTerrainClassCount = 5; // items of the terrain box

    //! Texts of the wind grid, row × kWindCols + column, row 0 the headers.
    std::array<std::string, kWindRows * kWindCols> wind;
    //! Texts of the stability grid, row × kStabilityCols + column, row 0 the headers.
    std::array<std::string, kStabilityRows * kStabilityCols> stability;
    std::string meanWindSpeed;    //!< annual mean wind speed [m/s]
    std::string meanTemperature;  //!< annual mean air temperature [°C]
    std::string mapAngle;         //!< map offset angle [degrees], west negative
    int terrainClass = 3;         //!< item index of the terrain box, −1 when it shows none

    std::string& windCell(int row, int column) { return wind[row * kWindCols + column]; }
    const std::string& windCell(int row, int column) const { return wind[row * kWindCols + column]; }
    std::string& stabilityCell(int row, int column) { return stability[row * kStabilityCols + column]; }
    const std::string& stabilityCell(int row, int column) const
    {
        return stability[row * kStabilityCols + column];
    }
};

//! What a save writes: the 17 rows of the wind rose, the six stability classes and
//! the weather fields of the map row.
struct WeatherValues {
    //! Mean wind speed per row [m/s]; the calm row's speed is empty when its cell is
    //! empty (it is stored as Null then).
    std::array<std::optional<double>, WeatherSheet::kDirectionCount + 1> speed;
    //! True when the calm speed cell holds a text that is no number: the stored value stays.
    bool keepStoredCalmSpeed = false;
    //! Frequency of each row as a fraction (the calm row last).
    std::array<float, WeatherSheet::kDirectionCount + 1> frequency{};
    //! Frequencies of the stability classes A to F as fractions.
    std::array<float, WeatherSheet::kStabilityClassCount> stability{};
    int terrainClass = 3;
    float meanWindSpeed = 0;    //!< [m/s]
    float meanTemperature = 0;  //!< [°C]
    float mapAngle = 0;         //!< [degrees]
};

//! The box of the panel a failing check refuses, where the panel puts the focus: a cell of the
//! wind rose or of the stability grid (row and column as the sheet's), or one of the four boxes.
//! A sum of frequencies names the frequency column, from its first row.
struct WeatherBox {
    enum class Kind { None, WindCell, StabilityCell, MeanWindSpeed, MeanTemperature, MapAngle, TerrainClass };
    Kind kind = Kind::None;
    int row = 0;
    int column = 0;
    bool operator==(const WeatherBox&) const = default;
};

struct WeatherCheck {
    //! Empty when every check passed; otherwise the message of the first failing one.
    std::string message;
    //! The box that message refuses.
    WeatherBox box;
    WeatherValues values;
    bool passed() const { return message.empty(); }
};

//! 全年平均气温 [°C]: an annual mean of the air a region can have. The coldest places on Earth,
//! on the Antarctic plateau, average about −58 °C over the year, the warmest, Dallol in the
//! Afar depression, 34.4 °C; the bound leaves room around both. A value beyond it is a typing
//! slip or a temperature in another unit (kelvin), which the steps would take for the ground
//! and the air of every release.
inline constexpr float lowestMeanTemperature = -70;
inline constexpr float highestMeanTemperature = 45;

//! The save's refusal of an annual mean temperature beyond those bounds (NaN included), "" within.
std::string meanTemperatureMessage(float temperature);

//! The save's refusal of the annual mean wind speed as the panel shows it: "全年平均风速没有填写！"
//! when the box holds nothing but blanks, "全年平均风速输入格式错误！" when it is no number,
//! "全年平均风速必须大于0！" for 0 or less; "" for a speed the save stores. (The steps would take the
//! midpoint of the low and high wind for each of these.)
std::string meanWindSpeedTextMessage(const std::string& text);

//! The save's refusal of the terrain box showing no class of its list (item index `index` outside
//! 0..4, −1 for none): "周边地貌没有选择！"; "" for a class. (Stored, it would be refused by the next
//! load; computed, the clouds would take the ground of another class.)
std::string terrainClassMessage(int index);

//! The save's refusal of the annual mean temperature as the panel shows it: "全年平均气温没有填写！"
//! when the box holds nothing but blanks, "全年平均气温输入格式错误！" when it is no number (a text
//! the steps would take their default for), meanTemperatureMessage beyond the bounds; "" for a
//! temperature the save stores.
std::string meanTemperatureTextMessage(const std::string& text);

//! 地图偏移角度 [degrees]: how far the map is turned against north, east positive, west negative.
//! An angle lies within one full turn either way; one beyond it is a typing slip, which the risk
//! steps would take for a turn of every wind.
inline constexpr float largestMapAngle = 360;

//! The save's refusal of the map offset angle as the panel shows it: "" for a box holding nothing
//! but blanks (stored as 0), "地图偏移角度输入格式错误！" when it is no number (NaN and infinities
//! included), "地图偏移角度必须在-360°至360°之间！" beyond one turn; "" for an angle the save stores.
std::string mapAngleTextMessage(const std::string& text);

//! The angle [degrees] the save stores for the box's text, and the risk steps turn their winds by:
//! 0 for a box holding nothing but blanks, the number as a single otherwise; nothing where
//! mapAngleTextMessage refuses it.
std::optional<float> mapAngleOf(const std::string& text);

//! Runs the save's checks in order on the sheet. Like the panel, it writes each
//! checked cell back trimmed and, once the wind rose has passed, the derived calm
//! frequency; it stops at the first failing check.
WeatherCheck checkWeather(WeatherSheet& sheet);

//! The save's checks of the wind rose alone: every one of the 16 directions has a speed and
//! a frequency above 0, and the frequencies add up to 50 to 100 %. The message of the first
//! failing check, or an empty text. The calculation steps apply it to the panel they read.
std::string windRoseMessage(WeatherSheet sheet);

//! The save's checks of the stability classes alone: each a number of at least 0, adding up
//! to 80 to 100 %. The message of the first failing check, or an empty text.
std::string stabilityMessage(WeatherSheet sheet);

}  // namespace basedata
