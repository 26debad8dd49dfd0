#include "map/maptransform.h"

namespace quarnel {

MapTransform::MapTransform(float mapScale, float originX, float originY, float pictureHeight)
    : m_scale(mapScale), m_originX(originX), m_originY(originY), m_height(pictureHeight)
{
}

// Every step is rounded to single precision, as the stored scales and coordinates are
// Singles; nothing is snapped to whole units.
PicturePoint MapTransform::toPicture(float x, float y) const
{
    const float X = (x - m_originX) * m_scale;
    const float dy = (y - m_originY) * m_scale;
    return {X, m_height - dy};
}

WorldPoint MapTransform::toWorld(float X, float Y) const
{
    const float x = X / m_scale + m_originX;
    const float y = (m_height - Y) / m_scale + m_originY;
    return {x, y};
}

} // namespace quarnel
