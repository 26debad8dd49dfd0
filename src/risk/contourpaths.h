#pragma once
// The traced contours as lines: each stored curve walked along its point chain, the
// curves that hold pieces of one contour joined end to end, and the result smoothed
// once more; the map draws these lines and the CAD export writes them as polylines.

#include <cstdint>
#include <utility>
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

//! A point of a contour as drawn [world m].
struct ContourVertex {
    float x = 0;
    float y = 0;
    bool operator==(const ContourVertex&) const = default;
};

//! One traced contour as the map and the CAD drawing show it: the stored points of its
//! curves walked along their chains and smoothed once more. A closed contour runs from its
//! last vertex back to its first, which is not repeated.
struct ContourLine {
    std::vector<ContourVertex> vertices;
    bool closed = false;
};

//! The contours of `level`, in the order of their first curve. A walk longer than one curve
//! holds is stored as curves of which each leads on to the next (maxPointsPerCurve): they are
//! walked as one chain, closed where the walk closed. An open contour that the tracing walked
//! from an inner start in two halves is stored as open chains whose ends meet: they are joined
//! end to end, the two ends nearest to each other first, where they lie within 1.5 grid steps
//! (`step` [m]) in x and in y, so that each contour is one line. A contour whose curves hold
//! fewer than 8 points together is left out, and so is a curve without a first point.
std::vector<ContourLine> contourLines(const ContourCurveSet& set, float level, float step);

//! The straight lines that draw a contour on the map [world metres].
std::vector<WorldSegment> contourDrawingLines(const ContourLine& line);

//! The vertices of a contour's CAD polyline, shifted by the CAD offset.
std::vector<std::pair<double, double>> contourCadVertices(const ContourLine& line, double offsetX, double offsetY);

} // namespace quarnel::risk
