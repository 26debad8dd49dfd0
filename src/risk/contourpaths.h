#pragma once
// The traced contours as lines: each stored curve walked along its point chain
// and smoothed once more, for drawing on the map (with the end join of an open
// curve to a nearby curve of the same level) and as polylines for the CAD export.

#include <cstdint>
#include <vector>

namespace quarnel::db {
class Database;
}

namespace quarnel::risk {

struct StoredCurve {
    std::int64_t id = 0;
    float risk = 0;
};

struct StoredPoint {
    std::int64_t curveId = 0;
    std::int64_t myid = 0;
    std::int64_t nextid = 0;
    float x = 0;
    float y = 0;
    float risk = 0;
};

//! The curves and points of the latest tracing run.
class ContourCurveSet {
public:
    ContourCurveSet(std::vector<StoredCurve> curves, std::vector<StoredPoint> points);
    //! Reads the rows with `yselect` True: curves in table order, points by `myid`.
    static ContourCurveSet read(db::Database& db);

    const std::vector<StoredCurve>& curves() const { return curves_; }
    const std::vector<StoredPoint>& points() const { return points_; }
    //! Number of points of a curve.
    int pointCount(std::int64_t curveId) const;
    //! Index of the curve's first point (smallest `myid`), or −1.
    int firstPoint(std::int64_t curveId) const;
    //! Index of the first point in `myid` order, from index `from` on, whose `myid` is `myid`; −1 if none.
    int findPoint(std::int64_t myid, int from = 0) const;

private:
    std::vector<StoredCurve> curves_;
    std::vector<StoredPoint> points_;
};

struct WorldSegment {
    float x1, y1, x2, y2;
};

//! The lines that draw one curve of `level` on the map [world metres], or nothing
//! for a curve that is skipped (fewer than 8 points, no first point). `step` is the
//! grid step [m] that sets the reach of the end join.
std::vector<WorldSegment> contourDrawingLines(const ContourCurveSet& set, const StoredCurve& curve, float level,
                                              float step);

//! The vertices of one curve's CAD polyline, shifted by the CAD offset; empty for a
//! curve that is skipped.
std::vector<std::pair<double, double>> contourCadVertices(const ContourCurveSet& set, const StoredCurve& curve,
                                                          double offsetX, double offsetY);

} // namespace quarnel::risk
