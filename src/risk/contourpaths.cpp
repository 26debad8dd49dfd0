#include "risk/contourpaths.h"

#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "platform/db/schema.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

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

struct Point2 {
    float x = 0;
    float y = 0;
    bool operator==(const Point2&) const = default;
};

Point2 smoothPoint(const Point2& p1, const Point2& p2, const Point2& p3, double t)
{
    const double w1 = (t - 1) * (t - 1) / 2;
    const double w2 = (-2 * t * t + 2 * t + 1) / 2;
    const double w3 = t * t / 2;
    return {static_cast<float>(w1 * p1.x + w2 * p2.x + w3 * p3.x), static_cast<float>(w1 * p1.y + w2 * p2.y + w3 * p3.y)};
}

bool skipped(const ContourCurveSet& set, const StoredCurve& curve)
{
    if (set.points().empty())
        return true;
    const int count = set.pointCount(curve.id);
    return count < 8;
}

} // namespace

std::vector<WorldSegment> contourDrawingLines(const ContourCurveSet& set, const StoredCurve& curve, float level,
                                              float step)
{
    std::vector<WorldSegment> lines;
    if (skipped(set, curve))
        return lines;
    int current = set.firstPoint(curve.id);
    if (current < 0)
        return lines;

    Point2 p[5];
    int cnt = 0;
    int nb = 0;
    Point2 b0, b1;
    auto smoothAndDraw = [&]() {
        for (double t : {0.0, 0.5, 1.0}) {
            const Point2 s = smoothPoint(p[1], p[2], p[3], t);
            ++nb;
            if (nb == 1) {
                b0 = s;
                b1 = s;
                continue;
            }
            if (!(s == b1)) {
                lines.push_back({b1.x, b1.y, s.x, s.y});
                b1 = s;
            }
            nb = 1;
        }
    };

    std::int64_t stopId = -1;
    const std::size_t bound = set.points().size() + 2;
    for (std::size_t steps = 0; current >= 0 && steps < bound; ++steps) {
        const StoredPoint& point = set.points()[static_cast<std::size_t>(current)];
        if (point.myid == stopId) {
            // the chain has closed: one straight line back to the first smoothed point
            lines.push_back({b1.x, b1.y, b0.x, b0.y});
            cnt = 0;
            break;
        }
        ++cnt;
        p[cnt] = {point.x, point.y};
        if (cnt == 2)
            stopId = point.myid;
        if (cnt == 3) {
            smoothAndDraw();
            cnt = 2;
            p[1] = p[2];
            p[2] = p[3];
        }
        current = set.findPoint(point.nextid);
    }

    if (cnt == 2) {
        // an open curve continues into a curve of the same level within 1.5 steps of its end
        const Point2 last = p[2];
        const double reach = 1.5 * static_cast<double>(step);
        int partner = -1;
        for (std::size_t i = 0; i < set.points().size(); ++i) {
            const StoredPoint& q = set.points()[i];
            if (std::abs(static_cast<double>(q.x) - last.x) <= reach && std::abs(static_cast<double>(q.y) - last.y) <= reach &&
                q.curveId != curve.id && q.risk == level) {
                partner = static_cast<int>(i);
                break;
            }
        }
        if (partner >= 0) {
            const StoredPoint& q1 = set.points()[static_cast<std::size_t>(partner)];
            p[3] = p[4] = {q1.x, q1.y};
            cnt = 4;
            const int q2 = set.findPoint(q1.nextid, partner + 1);
            if (q2 >= 0)
                p[4] = {set.points()[static_cast<std::size_t>(q2)].x, set.points()[static_cast<std::size_t>(q2)].y};
            while (cnt >= 3) {
                smoothAndDraw();
                --cnt;
                p[1] = p[2];
                p[2] = p[3];
                p[3] = p[4];
            }
            const Point2 b2{static_cast<float>((static_cast<double>(p[1].x) + p[2].x) / 2),
                            static_cast<float>((static_cast<double>(p[1].y) + p[2].y) / 2)};
            if (!(b2 == b1))
                lines.push_back({b1.x, b1.y, b2.x, b2.y});
        }
    }
    return lines;
}

std::vector<std::pair<double, double>> contourCadVertices(const ContourCurveSet& set, const StoredCurve& curve,
                                                          double offsetX, double offsetY)
{
    std::vector<std::pair<double, double>> vertices;
    if (skipped(set, curve))
        return vertices;
    int current = set.firstPoint(curve.id);
    if (current < 0)
        return vertices;

    Point2 p[4];
    int cnt = 0;
    bool haveFirst = false;
    Point2 first;
    auto append = [&](const Point2& s) {
        if (!haveFirst) {
            haveFirst = true;
            first = s;
        } else if (s == first) {
            return;
        }
        vertices.emplace_back(s.x + offsetX, s.y + offsetY);
    };

    std::int64_t stopId = -1;
    const std::size_t bound = set.points().size() + 2;
    for (std::size_t steps = 0; current >= 0 && steps < bound; ++steps) {
        const StoredPoint& point = set.points()[static_cast<std::size_t>(current)];
        if (point.myid == stopId) {
            if (haveFirst)
                vertices.emplace_back(first.x + offsetX, first.y + offsetY);
            break;
        }
        const Point2 raw{point.x, point.y};
        // a repeated raw point is dropped: the window waits for the next one
        if (!(cnt > 0 && raw == p[cnt])) {
            ++cnt;
            p[cnt] = raw;
            if (cnt == 2)
                stopId = point.myid;
            if (cnt == 3) {
                for (double t : {0.0, 0.5, 1.0})
                    append(smoothPoint(p[1], p[2], p[3], t));
                cnt = 2;
                p[1] = p[2];
                p[2] = p[3];
            }
        }
        current = set.findPoint(point.nextid);
    }
    return vertices;
}

} // namespace quarnel::risk
