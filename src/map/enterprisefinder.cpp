/*
 * Scans enterprise boundaries in table order and returns at once the first that mostly covers the
 * spot, or else the row whose outline passes nearest. xs and ys are shared buffers that each parse
 * refills.
 */
#include "map/enterprisefinder.h"

#include "map/geometry/pointlist.h"
#include "map/geometry/polygonkernel.h"

namespace quarnel {

EnterpriseAtSpot findEnterpriseAt(float x, float y, const std::vector<EnterpriseBoundary>& rows)
{
    EnterpriseAtSpot best;
    float bestDistance = 1.0e9f;
    std::vector<float> xs;
    std::vector<float> ys;
    for (int i = 0; i < static_cast<int>(rows.size()); ++i) {
        const std::string& pts = rows[i].boundary;
        if (pts.empty())
            continue;
        try {
            geometry::ParsePointList(pts, xs, ys);
        } catch (const geometry::PointListError&) {
            continue;
        }
        if (xs.size() < 3)
            continue;
        if (geometry::SquareMostlyInPolygon(x, y, enterpriseTestSquare, pts))
            return {i, true};
        float nx = 0;
        float ny = 0;
        const float distance =
            geometry::NearestPointOnOutline(x, y, xs, ys, static_cast<int>(xs.size()) - 1, nx, ny);
        // Only a strictly smaller distance replaces the best, so among equal distances the earlier
        // row is kept. Starting at 1e9 lets any distance under that qualify.
        if (distance < bestDistance) {
            best.row = i;
            bestDistance = distance;
        }
    }
    return best;
}

} // namespace quarnel
