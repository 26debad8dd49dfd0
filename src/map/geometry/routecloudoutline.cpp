#include "map/geometry/routecloudoutline.h"

#include "map/geometry/pointlist.h"
#include "platform/core/numtext.h"

#include <algorithm>
#include <cmath>

namespace quarnel::geometry {

namespace {

// The segment directions of the sweep use this value of pi (held in single precision).
constexpr double pi = 3.1415926;

// Nearest hundredth, ties to the even hundredth, in single precision.
float roundToHundredth(float v)
{
    const float scaled = 100.0f * v;
    return std::nearbyint(scaled) / 100.0f;
}

// Down to the 0.01 grid, in single precision: -0.004 -> -0.01, 12.349 -> 12.34.
float floorToHundredth(float v)
{
    const float scaled = 100.0f * v;
    return std::floor(scaled) / 100.0f;
}

struct Edge {
    float x1, y1, x2, y2;
};

// Do the two edges cross (or touch, or overlap)? The crossing point is on the 0.01 grid.
bool edgesCross(const Edge& a, const Edge& b, float& x, float& y)
{
    const float aMinX = roundToHundredth(std::min(a.x1, a.x2));
    const float aMaxX = roundToHundredth(std::max(a.x1, a.x2));
    const float aMinY = roundToHundredth(std::min(a.y1, a.y2));
    const float aMaxY = roundToHundredth(std::max(a.y1, a.y2));
    const float bMinX = roundToHundredth(std::min(b.x1, b.x2));
    const float bMaxX = roundToHundredth(std::max(b.x1, b.x2));
    const float bMinY = roundToHundredth(std::min(b.y1, b.y2));
    const float bMaxY = roundToHundredth(std::max(b.y1, b.y2));
    if (aMaxX < bMinX || bMaxX < aMinX || aMaxY < bMinY || bMaxY < aMinY) {
        return false;
    }
    const float d = (b.y1 - b.y2) * (a.x1 - a.x2) - (b.x1 - b.x2) * (a.y1 - a.y2);
    if (d != 0) {
        const float ca = a.y2 * a.x1 - a.x2 * a.y1;
        const float cb = b.x1 * b.y2 - b.x2 * b.y1;
        const float nx = (b.x1 - b.x2) * ca - (a.x1 - a.x2) * cb;
        const float ny = (b.y1 - b.y2) * ca - (a.y1 - a.y2) * cb;
        x = roundToHundredth(nx / d);
        y = roundToHundredth(ny / d);
    } else {
        const bool aVertical = a.x1 == a.x2;
        const bool bVertical = b.x1 == b.x2;
        if (aVertical && bVertical) {
            return false;
        }
        const float mb = bVertical ? 0.0f : (b.y2 - b.y1) / (b.x2 - b.x1);
        const float ma = aVertical ? 0.0f : (a.y2 - a.y1) / (a.x2 - a.x1);
        if (mb != ma) {
            return false;
        }
        // overlapping parallel edges meet at the start of their common part
        const float startX = (bMinX <= aMinX && aMinX <= bMaxX) ? aMinX : bMinX;
        const float startY = b.y1 + (startX - b.x1) * mb;
        x = roundToHundredth(startX);
        y = roundToHundredth(startY);
    }
    return aMinX <= x && x <= aMaxX && bMinX <= x && x <= bMaxX && aMinY <= y && y <= aMaxY &&
           bMinY <= y && y <= bMaxY;
}

Edge edgeOf(const Outline& p, int i)
{
    const int k = i + 1 == p.size() ? 0 : i + 1;
    return {p.xs[i], p.ys[i], p.xs[k], p.ys[k]};
}

// Direction of a segment, in single precision; a segment of zero length gets -pi / 2.
float direction(float dx, float dy)
{
    if (dx == 0) {
        return static_cast<float>(dy > 0 ? pi / 2 : -pi / 2);
    }
    const float slope = dy / dx;
    double d = std::atan(static_cast<double>(slope));
    if (dx < 0) {
        d += pi;
    }
    return static_cast<float>(d);
}

// The cloud outline around the source, closed and turned to the wind.
Outline closedCloud(std::string_view profileText, double rotation)
{
    Outline p;
    forEachPointItem(profileText, [&](std::string_view xText, std::string_view yText) {
        const float x = readCoordinate(xText);
        const float y = readCoordinate(yText);
        if (!p.xs.empty() && p.xs.back() == x && p.ys.back() == y) {
            return; // a repeated point adds nothing
        }
        p.xs.push_back(x);
        p.ys.push_back(y);
    });
    int j = p.size() - 1;
    if (j == 1) {
        // two points: widen into a slender spindle so that the sweep has a width
        const float reach = p.xs[1];
        const float yReach = p.ys[1];
        const float q = reach / 4;
        p.xs = {p.xs[0], q, 2 * q, 3 * q, reach};
        p.ys = {p.ys[0], 1.0f, 1.5f, 1.0f, yReach};
        j = 4;
    }
    for (int m = j - 1; m >= 1; --m) {
        p.xs.push_back(p.xs[m]);
        p.ys.push_back(-p.ys[m]);
    }
    const double c = std::cos(rotation);
    const double s = std::sin(rotation);
    for (int m = 0; m < p.size(); ++m) {
        const double x = p.xs[m] * c - p.ys[m] * s;
        const double y = p.xs[m] * s + p.ys[m] * c;
        p.xs[m] = static_cast<float>(x);
        p.ys[m] = static_cast<float>(y);
    }
    return p;
}

// The polygon swept by the cloud while its source moves from (sx, sy) by (dx, dy).
Outline sweep(const Outline& cloud, float sx, float sy, float dx, float dy)
{
    const float d = direction(dx, dy);
    const double c = std::cos(static_cast<double>(d));
    const double s = std::sin(static_cast<double>(d));
    const float length = static_cast<float>(dx * c + dy * s);
    const int count = cloud.size();
    std::vector<float> us(count);
    std::vector<float> vs(count);
    int kMax = 0;
    int kMin = 0;
    float vMax = -100000;
    float vMin = 100000;
    for (int k = 0; k < count; ++k) {
        us[k] = static_cast<float>(cloud.xs[k] * c + cloud.ys[k] * s);
        vs[k] = static_cast<float>(-cloud.xs[k] * s + cloud.ys[k] * c);
        if (vs[k] > vMax) {
            vMax = vs[k];
            kMax = k;
        }
        if (vs[k] < vMin) {
            vMin = vs[k];
            kMin = k;
        }
    }
    Outline swept;
    const auto take = [&](int k, float shift) {
        const float u = us[k] + shift;
        const float v = vs[k];
        swept.xs.push_back(static_cast<float>(sx + (u * c - v * s)));
        swept.ys.push_back(static_cast<float>(sy + (u * s + v * c)));
    };
    // the rear part stays at the segment's start, the front part moves to its end
    for (int k = kMin;; k = (k + 1) % count) {
        take(k, 0);
        if (k == kMax) {
            break;
        }
    }
    for (int k = kMax;; k = (k + 1) % count) {
        take(k, length);
        if (k == kMin) {
            break;
        }
    }
    return swept;
}

} // namespace

bool JoinOutlinesAtCrossings(const Outline& a, const Outline& b, Outline& joined)
{
    const PolygonCrossings x = FindPolygonIntersections(a, b);
    if (x.nextA1 == -1 || x.nextA2 == -1) {
        return false;
    }
    // Both crossings on the same edge of a: the walk would come back to the first crossing
    // after the second for ever (or, on the closing edge, lose all of a).
    if (x.nextA1 == x.nextA2) {
        return false;
    }
    joined.xs.clear();
    joined.ys.clear();
    const int nA = a.size();
    const int nB = b.size();
    const int limit = 2 * (nA + nB) + 4; // a proper walk takes each vertex at most once
    bool onA = true;
    int v = 0;
    int passStart = 0;
    for (int steps = 0;; ++steps) {
        if (steps > limit) {
            return false;
        }
        if (onA) {
            if (v >= nA) {
                break;
            }
            if (v == x.nextA1) {
                joined.xs.push_back(x.x1);
                joined.ys.push_back(x.y1);
                onA = false;
                v = x.nextB1;
                passStart = v;
                continue;
            }
            joined.xs.push_back(a.xs[v]);
            joined.ys.push_back(a.ys[v]);
            ++v;
        } else {
            if (v >= nB) {
                if (passStart == 0) {
                    break;
                }
                v = 0;
                passStart = 0;
            }
            if (v == x.nextB2) {
                joined.xs.push_back(x.x2);
                joined.ys.push_back(x.y2);
                if (x.nextA2 == 0) {
                    break; // back at a's start vertex
                }
                onA = true;
                v = x.nextA2;
                continue;
            }
            joined.xs.push_back(b.xs[v]);
            joined.ys.push_back(b.ys[v]);
            ++v;
        }
    }
    return true;
}

PolygonCrossings FindPolygonIntersections(const Outline& a, const Outline& b)
{
    PolygonCrossings r;
    const int nA = a.size();
    const int nB = b.size();
    if (nA < 1 || nB < 1) {
        return r;
    }
    bool haveFirst = false;
    float refX = -100000;
    float refY = -100000;
    for (int i = 0; i < nA && !haveFirst; ++i) {
        const Edge ea = edgeOf(a, i);
        for (int j = 0; j < nB; ++j) {
            float x = 0;
            float y = 0;
            if (!edgesCross(ea, edgeOf(b, j), x, y)) {
                continue;
            }
            if (!haveFirst) {
                haveFirst = true;
                refX = x;
                refY = y;
            } else if (x == refX || y == refY) {
                continue;
            }
            r.nextA1 = (i + 1) % nA;
            r.nextB1 = (j + 1) % nB;
            r.x1 = x;
            r.y1 = y;
        }
    }
    if (!haveFirst) {
        return r;
    }
    for (int i = nA - 1; i >= 1; --i) {
        const Edge ea = edgeOf(a, i);
        for (int j = r.nextB1 == 0 ? nB - 2 : nB - 1; j >= 1; --j) {
            float x = 0;
            float y = 0;
            if (edgesCross(ea, edgeOf(b, j), x, y) && (j + 1) % nB != r.nextB1) {
                r.nextA2 = (i + 1) % nA;
                r.nextB2 = (j + 1) % nB;
                r.x2 = x;
                r.y2 = y;
                return r;
            }
        }
    }
    return r;
}

std::string BuildRouteCloudOutline(std::string_view profile, double rotation, std::string_view route)
{
    std::vector<float> routeX;
    std::vector<float> routeY;
    ParsePointList(route, routeX, routeY);
    const Outline cloud = closedCloud(profile, rotation);
    const int segments = static_cast<int>(routeX.size()) - 1;
    if (segments < 1 || cloud.size() == 0) {
        return {};
    }

    std::vector<Outline> swept;
    swept.reserve(segments);
    int largest = 1; // the largest last vertex index seen so far
    for (int s = 0; s < segments; ++s) {
        swept.push_back(sweep(cloud, routeX[s], routeY[s], routeX[s + 1] - routeX[s], routeY[s + 1] - routeY[s]));
        largest = std::max(largest, swept.back().size() - 1);
    }
    Outline accumulated = swept[0];
    Outline joined;
    for (int s = 1; s < segments; ++s) {
        if (!JoinOutlinesAtCrossings(accumulated, swept[s], joined)) {
            continue;
        }
        // a join that does not add vertices is taken for a failed one
        if (joined.size() - 1 > largest) {
            largest = joined.size() - 1;
            std::swap(accumulated, joined);
        }
    }

    std::string text;
    for (int k = 0; k < accumulated.size(); ++k) {
        appendSinglePoint(text, floorToHundredth(accumulated.xs[k]), floorToHundredth(accumulated.ys[k]));
    }
    return text;
}

} // namespace quarnel::geometry
