#pragma once
// The contour settings: the one row of 风险等值 with up to five individual-risk
// levels, each with its colour, whether it is selected, and the level value it
// was last traced at; the grid step stands in its first column.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace quarnel::db {
class Database;
}

namespace quarnel::risk {

struct ContourSlot {
    //! `k线选`: 1 = selected; nullopt for Null.
    std::optional<std::int64_t> selected;
    //! `k线值` as stored, a level text such as "1E-5".
    std::string valueText;
    //! `k线色`, blue-green-red byte order.
    std::int64_t colour = 0;
    //! `追踪k` as stored: "0", or the level text that was traced.
    std::string tracedText;
};

struct ContourSettings {
    //! `间隔`, the grid step [m] as a whole number.
    int step = 0;
    std::array<ContourSlot, 5> levelSlots;
    bool dominoComputed = false;
};

//! A level to trace, draw or export: its value [per year] and colour.
struct ContourLevel {
    float value = 0;
    float colour = 0;
};

//! Reads the row; throws db::DbError when the table has no row.
ContourSettings readContourSettings(db::Database& db);

//! The refusal of opening the contour panel: the project has no scenario, or some
//! scenario's stage is Null, not a whole number or below 3 (individual risk not calculated);
//! empty when it may open.
std::optional<std::string> contourPanelRefusal(db::Database& db);
//! `jisuan` of the settings row: whether the domino effects were calculated.
//! Throws db::DbError when the table has no row.
bool contourDominoComputed(db::Database& db);

//! Writes `k线选` of slot `index` (0..4).
void writeContourSelected(db::Database& db, int index, bool selected);
//! Writes `k线值` of slot `index` and resets the domino flag, in one transaction: a new
//! level makes the domino results stale.
void writeContourLevel(db::Database& db, int index, const std::string& levelText);
//! Writes `k线色` of slot `index` (blue-green-red).
void writeContourColour(db::Database& db, int index, std::int64_t colour);

//! The level value a slot holds, read as a number in single precision (0 for a text that is not a number).
float slotLevelValue(const ContourSlot& slot);

//! The selected levels for tracing: levelSlots with `k线选` = 1, sorted by value, highest
//! first (exchange sort, so equal values keep their slot order).
std::vector<ContourLevel> tracingLevels(const ContourSettings& settings);
//! The selected levels for drawing and export: additionally 0 < value < 1.
std::vector<ContourLevel> drawingLevels(const ContourSettings& settings);
//! A level value counts as traced when some `追踪k` holds the same value (as a number).
bool levelTraced(const ContourSettings& settings, float level);

//! The level text of a mantissa 1..9 and an exponent −10..−1: 3, −7 → "3E-7".
std::string riskLevelText(int mantissa, int exponent);
//! The mantissa and exponent a stored level text fills the panel with: "2E-10" → (2, −10).
//! Nothing for a text that is not a level of that form.
std::optional<std::pair<int, int>> riskLevelParts(const std::string& text);

} // namespace quarnel::risk
