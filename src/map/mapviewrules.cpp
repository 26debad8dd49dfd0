#include "map/mapviewrules.h"

#include <cmath>

#include "platform/core/numtext.h"

namespace quarnel {

ScrollRange scrollRangeFor(float extentTwips)
{
    ScrollRange range;
    range.maximum = static_cast<int>(numtext::intFloor(extentTwips / 10.0f));
    // the half goes to the even neighbour: maximum 5 gives -2, maximum 7 gives -4
    range.minimum = static_cast<int>(numtext::roundToEven(-range.maximum / 2.0));
    range.smallStep = static_cast<int>(numtext::intFloor(range.maximum / 10.0));
    return range;
}

std::string scaleBarCaption(long metres)
{
    return std::to_string(metres) + "米";
}

ScaleBarChoice chooseScaleBar(float pictureHeight, float mapScale,
                              const std::function<float(const std::string&)>& captionWidth)
{
    ScaleBarChoice choice;
    const float heightMetres = pictureHeight / mapScale;
    if (!(heightMetres > 100.0f)) {
        choice.metres = 10;
        choice.caption = scaleBarCaption(10);
        choice.length = 10.0f * mapScale;
        return choice;
    }
    for (long i = 1; i <= 100000; ++i) {
        const long metres = 100 * i;
        choice.metres = metres;
        choice.caption = scaleBarCaption(metres);
        choice.length = static_cast<float>(metres) * mapScale;
        if (captionWidth(choice.caption) + 10.0f <= choice.length)
            return choice;
    }
    choice.metres = 10000000;
    choice.caption = scaleBarCaption(choice.metres);
    choice.length = static_cast<float>(choice.metres) * mapScale;
    return choice;
}

ZoomCheck checkTypedZoom(const std::string& text, float& zoom)
{
    const std::optional<float> value = numtext::parseSingle(text);
    if (!value)
        return ZoomCheck::NotANumber;
    if (*value < minimumTypedZoom || *value > maximumTypedZoom)
        return ZoomCheck::OutOfRange;
    zoom = *value;
    return ZoomCheck::Accepted;
}

std::optional<float> fitZoom(float viewportWidth, float viewportHeight, float pictureWidth,
                             float pictureHeight)
{
    if (pictureWidth == 0.0f || pictureHeight == 0.0f)
        return std::nullopt;
    const float a = viewportWidth / pictureWidth;
    const float b = viewportHeight / pictureHeight;
    return b < a ? b : a;
}

} // namespace quarnel
