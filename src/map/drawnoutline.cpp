#include "map/drawnoutline.h"

#include "map/geometry/pointlist.h"
#include "platform/core/numtext.h"

namespace quarnel {

std::vector<int> outlineStoreOrder(const std::vector<PicturePoint>& vertices)
{
    const int n = static_cast<int>(vertices.size());
    std::vector<int> order;
    if (n == 0)
        return order;
    int start = 0;
    for (int i = 1; i < n; ++i) {
        // "<=": among vertices at the same X the one drawn last starts
        if (vertices[i].x <= vertices[start].x)
            start = i;
    }
    const int next = (start + 1) % n;
    const int previous = start == 0 ? n - 1 : start - 1;
    // the next vertex lies further south: walk backwards, so the northern neighbour comes first
    const int step = vertices[next].y > vertices[previous].y ? n - 1 : 1;
    order.reserve(n);
    for (int k = 0, i = start; k < n; ++k, i = (i + step) % n)
        order.push_back(i);
    return order;
}

float roundedCoordinate(float metres)
{
    const std::optional<float> value = numtext::parseSingle(numtext::format(metres, "0.00"));
    return value.value_or(metres);
}

std::string roundedPointListText(const std::vector<PicturePoint>& points, const MapTransform& transform,
                                 std::vector<WorldPoint>* world)
{
    std::string text;
    if (world)
        world->clear();
    for (const PicturePoint& p : points) {
        const WorldPoint w = transform.toWorld(p.x, p.y);
        const WorldPoint rounded{roundedCoordinate(w.x), roundedCoordinate(w.y)};
        geometry::appendSinglePoint(text, rounded.x, rounded.y);
        if (world)
            world->push_back(rounded);
    }
    return text;
}

} // namespace quarnel
