#pragma once
// Calibrating the regional map's scale by a measured distance: deciding what a typed real
// length means for the scale, and moving every stored world position so that each object
// keeps its place on the picture.
//
// Stored positions are world metres derived from picture positions by the scale, so with
// k = old scale ÷ new scale every position × k (every area × k²) lies on the same picture
// spot after the change. A layout registration places a drawing in the same world frame:
// its origin moves with the positions (× k) and its picture units per metre go with the
// new metres (÷ k).

#include <string_view>

namespace quarnel::db {
class Database;
}

namespace quarnel {

enum class CalibrationCheck {
    //! The typed length equals the shown one: nothing changes.
    Unchanged,
    //! Not a number, 0 for a measured length that is not 0, or no scale to start from:
    //! "输入错误！".
    NotANumber,
    //! The new scale would be below 0.5 picture units per metre.
    ScaleTooSmall,
    //! The new scale lies within 0.01 of the old one: nothing is rescaled.
    WithinTolerance,
    //! Rescale by `factor` to `newScale`.
    Rescale,
};

struct CalibrationDecision {
    CalibrationCheck check = CalibrationCheck::NotANumber;
    //! Picture units per metre at zoom 1 after the calibration.
    float newScale = 0;
    //! Old scale ÷ new scale: what every stored world coordinate is multiplied by.
    float factor = 1;
};

//! The smallest map scale the calibration accepts [picture units per metre].
inline constexpr float minimumCalibratedScale = 0.5f;

//! What the typed real length of a measured segment means.
//! @param typedText     the real length typed by the analyst [m]; its sign is ignored
//! @param shownText     the measured length shown beside it [m]
//! @param segmentLength length of the measuring line on the displayed picture [picture units]
//! @param mapZoom       zoom of the displayed picture
//! @param imageScale    current scale [picture units per metre at zoom 1]
CalibrationDecision decideCalibration(std::string_view typedText, std::string_view shownText,
                                      float segmentLength, float mapZoom, float imageScale);

//! Moves every stored world position by `factor` and records `newScale` in 地图.bili, in one
//! transaction: 危险源 (x1, y1, xy), 人口密度 (xy, mianji × k²), 企业 (xy; the layout
//! registration left, bott × k and bili ÷ k), the region corners 规划点, and the first
//! scenario's stage lowered to 2. Null and empty values stay as they are. Throws on any
//! failure (an unreadable point list, no 地图 row, a locked table), leaving everything as it
//! was.
void rescaleProjectGeometry(db::Database& projectDb, float factor, float newScale);

} // namespace quarnel
