#pragma once
// Twips are the picture unit everywhere in code and in stored scales.
// The program fixes 15 twips per screen pixel, whatever the screen.

namespace quarnel {

inline constexpr int twipsPerPixel = 15;

constexpr double pixelsToTwips(double pixels) { return pixels * twipsPerPixel; }
constexpr double twipsToPixels(double twips) { return twips / twipsPerPixel; }

//! Whole pixels of a twips length, rounded to the nearest pixel (halves away from zero).
constexpr int twipsToWholePixels(double twips)
{
    const double p = twips / twipsPerPixel;
    return static_cast<int>(p < 0 ? p - 0.5 : p + 0.5);
}

} // namespace quarnel
