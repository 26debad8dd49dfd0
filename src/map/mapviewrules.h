#pragma once
// The rules of the map view that need no window: scroll ranges, the choice of the
// scale bar and the checks of a zoom factor. Plain C++.

#include <functional>
#include <optional>
#include <string>

namespace quarnel {

//! Range and steps of a map scroll bar; one unit of its value moves the picture 10 twips.
struct ScrollRange {
    int minimum = 0;
    int maximum = 0;
    int smallStep = 0;
    //! The large step is the bar's design value and never changes.
    static constexpr int largeStep = 50;
};

//! The range for a picture of this extent [twips] along the bar: the picture can be moved
//! until its far edge meets the viewport's near edge, and half its size the other way.
ScrollRange scrollRangeFor(float extentTwips);

//! The move of the picture's left or top edge for a bar value [twips].
inline float pictureOffsetForScrollValue(int value) { return -10.0f * static_cast<float>(value); }

struct ScaleBarChoice {
    long metres = 10;     //!< bar length L [m]
    float length = 0;     //!< bar length b on the picture [twips]
    std::string caption;  //!< L followed by "米"
};

//! Chooses the on-screen scale bar for a picture of `pictureHeight` twips at `mapScale`
//! twips per metre: 10 m on a picture at most 100 m high, else the first multiple of
//! 100 m whose bar is at least 10 twips longer than its caption, as `captionWidth`
//! measures it [twips].
ScaleBarChoice chooseScaleBar(float pictureHeight, float mapScale,
                              const std::function<float(const std::string&)>& captionWidth);

//! The caption of a bar of `metres` ("300米").
std::string scaleBarCaption(long metres);

enum class ZoomCheck { Accepted, OutOfRange, NotANumber };

//! Smallest and largest zoom factor the analyst may type.
inline constexpr float minimumTypedZoom = 0.2f;
inline constexpr float maximumTypedZoom = 2.5f;

//! A typed zoom factor read as a single-precision number; `zoom` is set only when accepted.
ZoomCheck checkTypedZoom(const std::string& text, float& zoom);

//! The zoom that fits a picture into the viewport: the smaller of the two ratios (on a
//! tie the horizontal one). Empty when a picture side is 0. Never range-checked.
std::optional<float> fitZoom(float viewportWidth, float viewportHeight, float pictureWidth,
                             float pictureHeight);

} // namespace quarnel
