#include "map/geometry/polygonkernel.h"

#include "map/geometry/pointlist.h"

#include <algorithm>
#include <cmath>

namespace quarnel::geometry {

namespace {

enum class Interpolation { ProductFirst, SlopeFirst };

bool between(float v, float a, float b) { return (a <= v && v <= b) || (b <= v && v <= a); }

// Height of the crossing of the line "across = q" with edge j -> k (dq = qk - qj is not 0),
// kept within the edge's own range so that rounding cannot move it past an end.
float crossingAt(float q, float pj, float pk, float qj, float qk, Interpolation how)
{
    float c;
    if (how == Interpolation::ProductFirst) {
        const float product = (pk - pj) * (q - qj);
        const float quotient = product / (qk - qj);
        c = pj + quotient;
    } else {
        const float slope = (pk - pj) / (qk - qj);
        const float step = slope * (q - qj);
        c = pj + step;
    }
    if (!std::isfinite(c)) {
        // an edge almost along the line: its slope overflows (or meets a zero factor) in
        // single precision; the wider range of a double holds it
        const double wide = pj + (static_cast<double>(pk) - pj) * (static_cast<double>(q) - qj) /
                                     (static_cast<double>(qk) - qj);
        return static_cast<float>(std::clamp(wide, static_cast<double>(std::min(pj, pk)),
                                             static_cast<double>(std::max(pj, pk))));
    }
    return std::clamp(c, std::min(pj, pk), std::max(pj, pk));
}

// An edge crosses the line when exactly one of its ends lies beyond it. A vertex on the line
// then counts once where the outline passes through it and twice or not at all where the
// outline turns back there.
bool crosses(float q, float qj, float qk) { return (qj > q) != (qk > q); }

// The sense in which an edge crosses the line: +1 towards greater across coordinates.
int sense(float qj, float qk) { return qk > qj ? 1 : -1; }

// Is the point at p on the line "across = q" inside the closed polygon or on its outline?
// Inside means a winding number other than 0: the senses of the crossings before p do not
// cancel. For an outline that does not overlap itself this is the even-odd rule; where a
// corridor around a route that turns back overlaps itself, the doubly covered area stays
// inside.
bool insideAlongLine(float p, float q, int n, const float* ps, const float* qs, Interpolation how)
{
    if (n < 3) {
        return false;
    }
    int winding = 0;
    for (int j = 0; j < n; ++j) {
        const int k = j + 1 == n ? 0 : j + 1;
        const float qj = qs[j];
        const float qk = qs[k];
        if (qj == q) {
            if (ps[j] == p || (qk == q && between(p, ps[j], ps[k]))) {
                return true; // on a vertex or on an edge lying along the line
            }
        }
        if (crosses(q, qj, qk)) {
            const float c = crossingAt(q, ps[j], ps[k], qj, qk, how);
            if (c == p) {
                return true;
            }
            if (c < p) {
                winding += sense(qj, qk);
            }
        }
    }
    return winding != 0;
}

struct Stretch {
    float low;
    float high;
};

struct Crossing {
    float at; // along the line
    int sense;
};

// Working buffers of the line scans, one set per thread, grown to the largest polygon seen.
struct ScanBuffers {
    std::vector<Crossing> crossings;
    std::vector<Stretch> stretches;
    std::vector<float> xs;
    std::vector<float> ys;
};

ScanBuffers& scanBuffers()
{
    thread_local ScanBuffers buffers;
    return buffers;
}

enum class Stretches {
    // the closed polygon's part of the line, its sides lying along the line included
    Closed,
    // the limit of the polygon's part of lines just before the line (smaller across
    // coordinate): what a scan line stands for when it samples the strip that ends at it
    JustBefore,
};

// The stretches of the line "across = q" that belong to the polygon, sorted and disjoint.
void stretchesAlongLine(float q, int n, const float* ps, const float* qs, Interpolation how,
                     Stretches which, ScanBuffers& buffers)
{
    std::vector<Crossing>& crossings = buffers.crossings;
    std::vector<Stretch>& stretches = buffers.stretches;
    crossings.clear();
    stretches.clear();
    if (n < 3) {
        return;
    }
    bool onLineEdges = false;
    for (int j = 0; j < n; ++j) {
        const int k = j + 1 == n ? 0 : j + 1;
        const bool counts = which == Stretches::Closed ? crosses(q, qs[j], qs[k])
                                                       : (qs[j] < q) != (qs[k] < q);
        if (counts) {
            crossings.push_back({crossingAt(q, ps[j], ps[k], qs[j], qs[k], how), sense(qs[j], qs[k])});
        } else if (qs[j] == q && qs[k] == q && ps[j] != ps[k]) {
            onLineEdges = true;
        }
    }
    // Sorted along the line, the crossings open a stretch where the winding number leaves 0
    // and close it where it comes back to 0.
    std::sort(crossings.begin(), crossings.end(),
              [](const Crossing& a, const Crossing& b) { return a.at < b.at; });
    int winding = 0;
    float start = 0;
    for (const Crossing& c : crossings) {
        const int before = winding;
        winding += c.sense;
        if (before == 0 && winding != 0) {
            start = c.at;
        } else if (before != 0 && winding == 0) {
            stretches.push_back({start, c.at});
        }
    }
    if (which == Stretches::JustBefore || !onLineEdges) {
        return;
    }
    // Edges lying along the line belong to the polygon too (a scan line on its side).
    for (int j = 0; j < n; ++j) {
        const int k = j + 1 == n ? 0 : j + 1;
        if (qs[j] == q && qs[k] == q && ps[j] != ps[k]) {
            stretches.push_back({std::min(ps[j], ps[k]), std::max(ps[j], ps[k])});
        }
    }
    std::sort(stretches.begin(), stretches.end(), [](const Stretch& a, const Stretch& b) { return a.low < b.low; });
    size_t kept = 0;
    for (size_t i = 1; i < stretches.size(); ++i) {
        if (stretches[i].low <= stretches[kept].high) {
            stretches[kept].high = std::max(stretches[kept].high, stretches[i].high);
        } else {
            stretches[++kept] = stretches[i];
        }
    }
    stretches.resize(kept + 1);
}

} // namespace

bool VerticalLineCrossings(float x, int& i, int n, std::span<const float> xs,
                           std::span<const float> ys, float& y1, float& y2)
{
    if (n < 2 || i < 0 || i >= n) {
        i = n - 1;
        return false;
    }
    bool found = false;
    bool haveFirst = false;
    int j = i;
    int k = 0;
    for (;;) {
        k = (j + 1) % n;
        const bool passedBy = haveFirst && ys[j] == y1;
        if (!passedBy && between(x, xs[j], xs[k]) && xs[k] - xs[j] != 0) {
            const float product = (ys[k] - ys[j]) * (x - xs[j]);
            const float c = ys[j] + product / (xs[k] - xs[j]);
            const bool onEdge = between(c, ys[j], ys[k]);
            if (!haveFirst) {
                y1 = c;
                haveFirst = onEdge;
            } else {
                y2 = c;
                if (onEdge) {
                    found = true;
                    break;
                }
            }
        }
        if (k == 0) {
            break;
        }
        ++j;
    }
    i = found ? k : n - 1;
    return found;
}

bool PointInPolygonVertical(float p, float q, int n, std::span<const float> ps,
                            std::span<const float> qs)
{
    return insideAlongLine(p, q, n, ps.data(), qs.data(), Interpolation::SlopeFirst);
}

float PolygonChordAtX(float x, int n, std::span<const float> ys, std::span<const float> xs)
{
    ScanBuffers& buffers = scanBuffers();
    stretchesAlongLine(x, n, ys.data(), xs.data(), Interpolation::SlopeFirst, Stretches::Closed, buffers);
    float length = 0;
    for (const Stretch& stretch : buffers.stretches) {
        length += stretch.high - stretch.low;
    }
    return length;
}

void VerticalLineStretches(float x, int n, std::span<const float> xs, std::span<const float> ys,
                           std::vector<LineStretch>& stretches)
{
    stretches.clear();
    ScanBuffers& buffers = scanBuffers();
    stretchesAlongLine(x, n, ys.data(), xs.data(), Interpolation::ProductFirst, Stretches::Closed, buffers);
    for (const Stretch& stretch : buffers.stretches) {
        stretches.push_back({stretch.low, stretch.high});
    }
}

float ScanPolygonArea(std::span<const float> xs, std::span<const float> ys, float pictureWidth,
                      float mapScale, ChordSink chords)
{
    const int n = static_cast<int>(std::min(xs.size(), ys.size()));
    if (n < 3) {
        return 0;
    }
    const bool scaled = mapScale > 0 && std::isfinite(mapScale);
    float lo = scaled ? pictureWidth / mapScale : xs[0];
    float hi = scaled ? -pictureWidth / mapScale : xs[0];
    for (int j = 0; j < n; ++j) {
        if (xs[j] < lo) {
            lo = xs[j];
        }
        if (xs[j] > hi) {
            hi = xs[j];
        }
    }
    float step;
    if (scaled && 1.0f / mapScale < 0.2f) {
        step = 1;
    } else {
        const float width = hi - lo;
        step = width > 1000 ? 10.0f : width > 500 ? 5.0f : 2.0f;
    }

    ScanBuffers& buffers = scanBuffers();
    float area = 0;
    for (float x = lo + step; x <= hi; x += step) {
        stretchesAlongLine(x, n, ys.data(), xs.data(), Interpolation::ProductFirst, Stretches::JustBefore,
                        buffers);
        for (const Stretch& stretch : buffers.stretches) {
            const float strip = (stretch.high - stretch.low) * step;
            area += strip;
            if (chords) {
                chords(x, stretch.low, stretch.high);
            }
        }
        if (x + step == x) {
            break; // coordinates too large for the step: no further line can be told apart
        }
    }
    return area;
}

float ScanPolygonArea(std::string_view pointList, float pictureWidth, float mapScale, ChordSink chords)
{
    ScanBuffers& buffers = scanBuffers();
    ParsePointList(pointList, buffers.xs, buffers.ys);
    return ScanPolygonArea(buffers.xs, buffers.ys, pictureWidth, mapScale, chords);
}

bool SquareMostlyInPolygon(float x, float y, float size, std::string_view pointList)
{
    if (pointList.empty() || !(size > 0) || !std::isfinite(size)) {
        return false;
    }
    ScanBuffers& buffers = scanBuffers();
    ParsePointList(pointList, buffers.xs, buffers.ys);
    const std::vector<float>& xs = buffers.xs;
    const std::vector<float>& ys = buffers.ys;
    const int n = static_cast<int>(xs.size());
    if (n < 3) {
        return false;
    }
    const float h = size / 2;
    const float t = h / 10;
    float minX = xs[0];
    float maxX = xs[0];
    float minY = ys[0];
    float maxY = ys[0];
    for (int j = 1; j < n; ++j) {
        minX = xs[j] < minX ? xs[j] : minX;
        maxX = xs[j] > maxX ? xs[j] : maxX;
        minY = ys[j] < minY ? ys[j] : minY;
        maxY = ys[j] > maxY ? ys[j] : maxY;
    }
    if (!(minX < x + h && maxX > x - h && minY < y + h && maxY > y - h)) {
        return false;
    }
    const float left = std::max(x - h, minX);
    const float right = std::min(x + h, maxX);
    const float bottom = std::max(y - h, minY);
    const float top = std::min(y + h, maxY);

    float covered = 0;
    for (float c = left + t; c <= right; c += t) {
        stretchesAlongLine(c, n, ys.data(), xs.data(), Interpolation::ProductFirst, Stretches::Closed, buffers);
        for (const Stretch& stretch : buffers.stretches) {
            const float high = stretch.high > top ? top : stretch.high;
            const float low = stretch.low < bottom ? bottom : stretch.low;
            if (high > low) {
                const float strip = (high - low) * t;
                covered += strip;
            }
        }
        if (c + t == c) {
            break;
        }
    }
    const float half = size * size / 2;
    return half <= covered;
}

float NearestPointOnOutline(float x, float y, std::span<const float> xs, std::span<const float> ys,
                            int last, float& nx, float& ny)
{
    if (last < 2) {
        return -10;
    }
    bool haveBest = false;
    float best = 0;
    for (int i = 0; i <= last; ++i) {
        const int j = i + 1 > last ? 0 : i + 1;
        const double xi = xs[i];
        const double yi = ys[i];
        const double ex = static_cast<double>(xs[j]) - xi;
        const double ey = static_cast<double>(ys[j]) - yi;
        const double length2 = ex * ex + ey * ey;
        double cx = xi;
        double cy = yi;
        if (length2 > 0) {
            const double t = ((x - xi) * ex + (y - yi) * ey) / length2;
            if (t >= 1) {
                cx = xs[j];
                cy = ys[j];
            } else if (t > 0) {
                cx = xi + t * ex;
                cy = yi + t * ey;
            }
        }
        const float distance = static_cast<float>(std::sqrt((x - cx) * (x - cx) + (y - cy) * (y - cy)));
        if (!haveBest || distance < best) {
            haveBest = true;
            best = distance;
            nx = static_cast<float>(cx);
            ny = static_cast<float>(cy);
        }
    }
    return best;
}

void PolygonSet::clear()
{
    xs_.clear();
    ys_.clear();
    starts_.clear();
    counts_.clear();
    values_.clear();
    boxes_.clear();
}

void PolygonSet::reserve(int polygons, int vertices)
{
    xs_.reserve(vertices);
    ys_.reserve(vertices);
    starts_.reserve(polygons);
    counts_.reserve(polygons);
    values_.reserve(polygons);
    boxes_.reserve(polygons);
}

int PolygonSet::add(std::span<const float> xs, std::span<const float> ys, float value)
{
    PolygonBox box;
    const size_t n = std::min(xs.size(), ys.size());
    if (n > 0) {
        box = {xs[0], xs[0], ys[0], ys[0]};
        for (size_t j = 1; j < n; ++j) {
            box.minX = std::min(box.minX, xs[j]);
            box.maxX = std::max(box.maxX, xs[j]);
            box.minY = std::min(box.minY, ys[j]);
            box.maxY = std::max(box.maxY, ys[j]);
        }
    }
    return add(xs, ys, value, box);
}

int PolygonSet::add(std::span<const float> xs, std::span<const float> ys, float value, PolygonBox box)
{
    const size_t n = std::min(xs.size(), ys.size());
    starts_.push_back(static_cast<int>(xs_.size()));
    counts_.push_back(static_cast<int>(n));
    xs_.insert(xs_.end(), xs.begin(), xs.begin() + n);
    ys_.insert(ys_.end(), ys.begin(), ys.begin() + n);
    values_.push_back(value);
    boxes_.push_back(box);
    return static_cast<int>(counts_.size()) - 1;
}

float ValueOfEnclosingPolygon(float x, float y, const PolygonSet& polygons)
{
    const int m = polygons.size();
    for (int k = 0; k < m; ++k) {
        const PolygonBox& box = polygons.box(k);
        if (!(box.minX <= x && x <= box.maxX && box.minY <= y && y <= box.maxY)) {
            continue;
        }
        if (insideAlongLine(y, x, polygons.count(k), polygons.ys(k).data(), polygons.xs(k).data(),
                            Interpolation::ProductFirst)) {
            return polygons.value(k);
        }
    }
    return 0;
}

} // namespace quarnel::geometry
