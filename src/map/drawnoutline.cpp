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

std::vector<int> outlineStoreOrder(const std::vector<WorldPoint>& vertices)
{
    // picture Y grows southwards: the negated y orders the vertices exactly as the picture
    // would, whatever the scale the vertices were pressed at
    std::vector<PicturePoint> mirrored;
    mirrored.reserve(vertices.size());
    for (const WorldPoint& p : vertices)
        mirrored.push_back({p.x, -p.y});
    return outlineStoreOrder(mirrored);
}

float roundedCoordinate(float metres)
{
    const std::optional<float> value = numtext::parseSingle(numtext::format(metres, "0.00"));
    return value.value_or(metres);
}

std::string roundedPointListText(const std::vector<PicturePoint>& points, const MapTransform& transform,
                                 std::vector<WorldPoint>* world)
{
    std::vector<WorldPoint> metres;
    metres.reserve(points.size());
    for (const PicturePoint& p : points)
        metres.push_back(transform.toWorld(p.x, p.y));
    return roundedPointListText(metres, world);
}

std::string roundedPointListText(const std::vector<WorldPoint>& points, std::vector<WorldPoint>* rounded)
{
    std::string text;
    if (rounded)
        rounded->clear();
    for (const WorldPoint& p : points) {
        const WorldPoint r{roundedCoordinate(p.x), roundedCoordinate(p.y)};
        geometry::appendSinglePoint(text, r.x, r.y);
        if (rounded)
            rounded->push_back(r);
    }
    return text;
}

} // namespace quarnel
