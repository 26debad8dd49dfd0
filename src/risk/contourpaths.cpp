#include "risk/contourpaths.h"

#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "platform/db/schema.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <unordered_set>

namespace quarnel::risk {

namespace schema = db::schema;

ContourCurveSet::ContourCurveSet(std::vector<StoredCurve> curves, std::vector<StoredPoint> points)
    : curves_(std::move(curves)), points_(std::move(points))
{
    std::stable_sort(points_.begin(), points_.end(),
                     [](const StoredPoint& a, const StoredPoint& b) { return a.myid < b.myid; });
}

ContourCurveSet ContourCurveSet::read(db::Database& db)
{
    std::vector<StoredCurve> curves;
    db::Recordset curveRows = db.query(std::string("SELECT id, risk FROM ") + schema::RiskCurve::table +
                                       " WHERE yselect<>0 ORDER BY rowid");
    for (curveRows.moveFirst(); !curveRows.eof(); curveRows.moveNext())
        curves.push_back({curveRows.field(0).toInt64(), static_cast<float>(curveRows.field(1).toDouble())});
    std::vector<StoredPoint> points;
    db::Recordset pointRows = db.query(std::string("SELECT id, myid, nextid, x, y, risk FROM ") +
                                       schema::RiskCurvePoint::table + " WHERE yselect<>0 ORDER BY myid, rowid");
    for (pointRows.moveFirst(); !pointRows.eof(); pointRows.moveNext()) {
        points.push_back({pointRows.field(0).toInt64(), pointRows.field(1).toInt64(), pointRows.field(2).toInt64(),
                          static_cast<float>(pointRows.field(3).toDouble()),
                          static_cast<float>(pointRows.field(4).toDouble()),
                          static_cast<float>(pointRows.field(5).toDouble())});
    }
    return ContourCurveSet(std::move(curves), std::move(points));
}

int ContourCurveSet::pointCount(std::int64_t curveId) const
{
    return static_cast<int>(std::count_if(points_.begin(), points_.end(),
                                          [&](const StoredPoint& p) { return p.curveId == curveId; }));
}

int ContourCurveSet::firstPoint(std::int64_t curveId) const
{
    for (std::size_t i = 0; i < points_.size(); ++i)
        if (points_[i].curveId == curveId)
            return static_cast<int>(i);
    return -1;
}

int ContourCurveSet::findPoint(std::int64_t myid, int from) const
{
    auto begin = points_.begin() + std::clamp(from, 0, static_cast<int>(points_.size()));
    auto it = std::lower_bound(begin, points_.end(), myid,
                               [](const StoredPoint& p, std::int64_t id) { return p.myid < id; });
    if (it == points_.end() || it->myid != myid)
        return -1;
    return static_cast<int>(it - points_.begin());
}

namespace {

ContourVertex smoothPoint(const ContourVertex& p1, const ContourVertex& p2, const ContourVertex& p3, double t)
{
    const double w1 = (t - 1) * (t - 1) / 2;
    const double w2 = (-2 * t * t + 2 * t + 1) / 2;
    const double w3 = t * t / 2;
    return {static_cast<float>(w1 * p1.x + w2 * p2.x + w3 * p3.x), static_cast<float>(w1 * p1.y + w2 * p2.y + w3 * p3.y)};
}

//! A curve's stored points in chain order, a point equal to the one before it left out, or
//! the curves of one contour joined.
struct RawChain {
    std::vector<ContourVertex> points;
    bool closed = false;
    int rows = 0; //!< the stored points of its curves
};

//! A contour of fewer stored points is left out: a speck, not a line.
constexpr int fewestPointsDrawn = 8;

//! Walks the chain of a curve from its first point; nothing for a curve without one. A walk
//! longer than one curve holds goes on into the curve its last point leads to: the curves the
//! chain passes through are added to `walked`, and their points count as the chain's rows.
std::optional<RawChain> walkCurve(const ContourCurveSet& set, const StoredCurve& curve,
                                  std::unordered_set<std::int64_t>& walked)
{
    const int first = set.firstPoint(curve.id);
    if (first < 0)
        return std::nullopt;
    RawChain chain;
    const std::int64_t firstId = set.points()[static_cast<std::size_t>(first)].myid;
    std::unordered_set<std::int64_t> visited;
    int current = first;
    // every point is visited once: a chain that comes back to its first point is closed, one
    // that runs out or comes back to a later point ends there
    while (current >= 0) {
        const StoredPoint& point = set.points()[static_cast<std::size_t>(current)];
        if (!visited.insert(point.myid).second)
            break;
        if (walked.insert(point.curveId).second)
            chain.rows += set.pointCount(point.curveId);
        const ContourVertex raw{point.x, point.y};
        if (chain.points.empty() || !(raw == chain.points.back()))
            chain.points.push_back(raw);
        if (point.nextid == firstId) {
            chain.closed = true;
            break;
        }
        current = set.findPoint(point.nextid);
    }
    if (chain.closed)
        while (chain.points.size() > 1 && chain.points.back() == chain.points.front())
            chain.points.pop_back();
    return chain;
}

//! The smoothed line of a chain: the quadratic B-spline of every window of three points,
//! from the midpoint of the first two points to that of the last two, or on a closed chain
//! round to the midpoint of the last and the first.
ContourLine smoothChain(const RawChain& chain)
{
    ContourLine line;
    line.closed = chain.closed;
    const std::vector<ContourVertex>& p = chain.points;
    const std::size_t n = p.size();
    const std::size_t windows = n < 3 ? 0 : chain.closed ? n - 1 : n - 2;
    for (std::size_t i = 0; i < windows; ++i) {
        for (double t : {0.0, 0.5, 1.0}) {
            const ContourVertex s = smoothPoint(p[i], p[(i + 1) % n], p[(i + 2) % n], t);
            if (line.vertices.empty() || !(s == line.vertices.back()))
                line.vertices.push_back(s);
        }
    }
    if (line.closed && line.vertices.size() > 1 && line.vertices.back() == line.vertices.front())
        line.vertices.pop_back();
    if (line.vertices.size() < 2)
        line.vertices.clear();
    return line;
}

//! Whether two ends lie within `reach` of each other in x and in y.
bool within(const ContourVertex& a, const ContourVertex& b, double reach)
{
    return std::abs(static_cast<double>(a.x) - b.x) <= reach && std::abs(static_cast<double>(a.y) - b.y) <= reach;
}

double distance(const ContourVertex& a, const ContourVertex& b)
{
    return std::hypot(static_cast<double>(a.x) - b.x, static_cast<double>(a.y) - b.y);
}

//! Joins the open chains whose ends meet: the two ends nearest to each other first, each end
//! joined once, never a chain to itself. Returns the joined chains in the order of the first
//! chain of each (its index in `open` given with it), which keeps its direction.
std::vector<std::pair<std::size_t, RawChain>> joinOpenChains(const std::vector<RawChain>& open, double reach)
{
    // end 2i is the first point of chain i, end 2i + 1 its last
    const std::size_t ends = 2 * open.size();
    auto point = [&](std::size_t end) -> const ContourVertex& {
        const std::vector<ContourVertex>& p = open[end / 2].points;
        return end % 2 == 0 ? p.front() : p.back();
    };
    struct Pair {
        double distance;
        std::size_t a, b;
    };
    std::vector<Pair> pairs;
    for (std::size_t a = 0; a < ends; ++a)
        for (std::size_t b = a + 1; b < ends; ++b)
            if (a / 2 != b / 2 && within(point(a), point(b), reach))
                pairs.push_back({distance(point(a), point(b)), a, b});
    std::stable_sort(pairs.begin(), pairs.end(), [](const Pair& x, const Pair& y) { return x.distance < y.distance; });

    constexpr std::size_t none = static_cast<std::size_t>(-1);
    std::vector<std::size_t> link(ends, none);
    // which joined line a chain belongs to, so that no line is joined into a ring
    std::vector<std::size_t> group(open.size());
    for (std::size_t i = 0; i < group.size(); ++i)
        group[i] = i;
    auto root = [&](std::size_t i) {
        while (group[i] != i)
            i = group[i] = group[group[i]];
        return i;
    };
    for (const Pair& pair : pairs) {
        if (link[pair.a] != none || link[pair.b] != none)
            continue;
        const std::size_t ra = root(pair.a / 2);
        const std::size_t rb = root(pair.b / 2);
        if (ra == rb)
            continue;
        group[ra] = rb;
        link[pair.a] = pair.b;
        link[pair.b] = pair.a;
    }

    std::vector<std::pair<std::size_t, RawChain>> joined;
    std::vector<bool> taken(open.size(), false);
    for (std::size_t i = 0; i < open.size(); ++i) {
        if (taken[i])
            continue;
        // back from the first point of chain i to the line's far end, then forward along the line
        std::size_t entry = 2 * i;
        for (std::size_t steps = 0; steps < open.size() && link[entry] != none; ++steps)
            entry = link[entry] ^ 1;
        // chain i is entered at its first point: it keeps its direction
        RawChain line;
        for (std::size_t steps = 0; steps < open.size() && entry != none; ++steps) {
            const std::size_t chain = entry / 2;
            taken[chain] = true;
            line.rows += open[chain].rows;
            const std::vector<ContourVertex>& p = open[chain].points;
            std::vector<ContourVertex>& into = line.points;
            // where two pieces meet at one point, the point is kept once
            const std::size_t skip = !into.empty() && into.back() == point(entry) ? 1 : 0;
            if (entry % 2 == 0)
                into.insert(into.end(), p.begin() + static_cast<std::ptrdiff_t>(skip), p.end());
            else
                into.insert(into.end(), p.rbegin() + static_cast<std::ptrdiff_t>(skip), p.rend());
            entry = link[entry ^ 1];
        }
        joined.emplace_back(i, std::move(line));
    }
    return joined;
}

} // namespace

std::vector<ContourLine> contourLines(const ContourCurveSet& set, float level, float step)
{
    // A walk longer than one curve holds was stored as several curves, each leading on to the
    // next: the curves a point of another curve leads to are walked as part of that curve's
    // chain, not on their own. Only the curves of a closed walk all have such a predecessor:
    // they are walked in a second round, from the first of them in table order.
    std::unordered_set<std::int64_t> continued;
    for (const StoredPoint& point : set.points()) {
        const int next = point.nextid == 0 ? -1 : set.findPoint(point.nextid);
        if (next >= 0 && set.points()[static_cast<std::size_t>(next)].curveId != point.curveId)
            continued.insert(set.points()[static_cast<std::size_t>(next)].curveId);
    }

    // each contour takes the place of its first curve in table order
    std::vector<std::pair<std::size_t, ContourLine>> placed;
    std::vector<RawChain> open;
    std::vector<std::size_t> openPlace;
    std::unordered_set<std::int64_t> walked;
    for (const bool secondRound : {false, true}) {
        for (std::size_t place = 0; place < set.curves().size(); ++place) {
            const StoredCurve& curve = set.curves()[place];
            if (curve.risk != level || walked.count(curve.id) != 0 || (!secondRound && continued.count(curve.id) != 0))
                continue;
            std::optional<RawChain> chain = walkCurve(set, curve, walked);
            if (!chain)
                continue;
            if (chain->closed) {
                if (chain->rows >= fewestPointsDrawn)
                    placed.emplace_back(place, smoothChain(*chain));
            } else {
                openPlace.push_back(place);
                open.push_back(std::move(*chain));
            }
        }
    }
    // the halves of a contour are joined before the size is judged: a short half is part of a line
    for (auto& [first, joined] : joinOpenChains(open, 1.5 * static_cast<double>(step)))
        if (joined.rows >= fewestPointsDrawn)
            placed.emplace_back(openPlace[first], smoothChain(joined));
    std::stable_sort(placed.begin(), placed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });

    std::vector<ContourLine> lines;
    for (auto& [where, line] : placed)
        if (!line.vertices.empty())
            lines.push_back(std::move(line));
    return lines;
}

std::vector<WorldSegment> contourDrawingLines(const ContourLine& line)
{
    std::vector<WorldSegment> segments;
    const std::vector<ContourVertex>& v = line.vertices;
    for (std::size_t i = 1; i < v.size(); ++i)
        segments.push_back({v[i - 1].x, v[i - 1].y, v[i].x, v[i].y});
    if (line.closed && v.size() > 2)
        segments.push_back({v.back().x, v.back().y, v.front().x, v.front().y});
    return segments;
}

std::vector<std::pair<double, double>> contourCadVertices(const ContourLine& line, double offsetX, double offsetY)
{
    std::vector<std::pair<double, double>> vertices;
    vertices.reserve(line.vertices.size());
    for (const ContourVertex& v : line.vertices)
        vertices.emplace_back(v.x + offsetX, v.y + offsetY);
    return vertices;
}

} // namespace quarnel::risk
