#pragma once
// Point-list texts: the one text form in which geometry is stored and passed.
//
// Each point is written as x "," y "|", the last one too ("0.00,0.00|120.50,0.00|60,80.25|"),
// world metres with "." as decimal point; the empty text means no geometry. A closed outline
// does not repeat its first point.
//
// Reading rule, shared by every reader of such a text: split at "|"; an item that holds a ","
// is a point (x before the first ",", y after it, each read as a single-precision number);
// an item without "," is skipped; text after the last "|" is ignored, so a final point that
// lacks its "|" is not read. A part that is not a number ends the reading with
// PointListError; nothing is skipped silently.

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace quarnel::geometry {

//! A coordinate text of a point list that does not read as a number.
class PointListError : public std::runtime_error {
public:
    explicit PointListError(std::string_view part);
};

//! A computed coordinate beyond the single-precision range (Basic's overflow, "溢出"): no
//! text is written, since "Infinity" would never read back.
class PointListOverflow : public std::runtime_error {
public:
    PointListOverflow();
};

//! Points of a point-list text in text order, single precision.
struct PointList {
    std::vector<float> xs;
    std::vector<float> ys;
    int count() const { return static_cast<int>(xs.size()); }
};

//! One coordinate part of a point-list item read as a single-precision number.
//! Throws PointListError when it is not a number.
float readCoordinate(std::string_view part);

//! Calls item(xPart, yPart) for every item of the text that holds a ",", in text order.
template <typename Item>
void forEachPointItem(std::string_view text, Item&& item)
{
    size_t start = 0;
    for (size_t bar = text.find('|'); bar != std::string_view::npos; bar = text.find('|', start)) {
        const std::string_view entry = text.substr(start, bar - start);
        const size_t comma = entry.find(',');
        if (comma != std::string_view::npos) {
            item(entry.substr(0, comma), entry.substr(comma + 1));
        }
        start = bar + 1;
    }
}

//! Reads a text into xs and ys (cleared first; their capacity is kept for the next call).
void ParsePointList(std::string_view pointList, std::vector<float>& xs, std::vector<float>& ys);

//! Reads a text into a new point list.
PointList ParsePointList(std::string_view pointList);

//! Every coordinate times factor (formed in single precision), written as the general text of
//! a single; the readable points of the text are kept, text after the last "|" is dropped.
//! A product beyond the single range (or a factor that is not a number) throws
//! PointListOverflow.
std::string ScalePointList(std::string_view pointList, float factor);

//! Largest x of the text, at least 0; only the x parts are read.
float MaxPointListX(std::string_view pointList);

//! Appends x "," y "|" with both numbers as the general text of a single.
void appendSinglePoint(std::string& text, float x, float y);

} // namespace quarnel::geometry
