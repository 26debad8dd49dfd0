#pragma once
// Contour tracing: for every selected level, find start crossings in the stored
// individual-risk grid, follow each iso-risk line from grid cell to grid cell
// through edge midpoints, smooth the crossings with a quadratic B-spline and
// store each walk as one row of 风险曲线 with its chained points in 风险线交点.
//
// The grid nodes are read once into memory, sorted by (x, y), and neighbours are
// found by exact single-precision coordinates. The crossing register (a crossing
// may be passed at most twice per level) lives in memory. Curve and point rows
// are reused in table order; the rows of a level are written in one transaction
// when the level ends (and at a stop, so curves traced so far stay).

#include "calc/runcontrol.h"

#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

namespace quarnel::db {
class Database;
}

namespace quarnel::risk {

//! A node of the stored grid.
struct GridNode {
    float x = 0;
    float y = 0;
    float risk = 0;
};

//! The grid nodes ordered by x, then y, with exact-coordinate lookup.
class ContourNodeSet {
public:
    explicit ContourNodeSet(std::vector<GridNode> nodes);
    int size() const { return static_cast<int>(nodes_.size()); }
    bool empty() const { return nodes_.empty(); }
    const GridNode& operator[](int index) const { return nodes_[static_cast<std::size_t>(index)]; }
    //! Index of the node at exactly (x, y), or −1.
    int find(float x, float y) const;

private:
    std::vector<GridNode> nodes_;
};

//! A smoothed point as stored in 风险线交点.
struct ContourPoint {
    std::int64_t curveId = 0;
    std::int64_t myid = 0;
    std::int64_t nextid = 0;
    float x = 0;
    float y = 0;
    float risk = 0;
};

//! Where the point chain writes: curve rows and point rows, reused in table order.
//! The tracing run gives it the database; tests may give it their own.
class ContourSink {
public:
    virtual ~ContourSink() = default;
    //! A curve row of level `risk` taken (the first row marked stale, else a new one); returns its id.
    virtual std::int64_t newCurve(float risk) = 0;
    virtual void writePoint(const ContourPoint& point) = 0;
    //! Changes the `nextid` of the point written last.
    virtual void setLastNextId(std::int64_t nextid) = 0;
};

//! In-memory sink, for tests: curve ids count from `firstId`.
class MemoryContourSink : public ContourSink {
public:
    explicit MemoryContourSink(std::int64_t firstId = 1) : nextCurveId_(firstId) {}
    std::int64_t newCurve(float risk) override;
    void writePoint(const ContourPoint& point) override { points.push_back(point); }
    void setLastNextId(std::int64_t nextid) override { points.back().nextid = nextid; }
    std::vector<std::pair<std::int64_t, float>> curves;
    std::vector<ContourPoint> points;

private:
    std::int64_t nextCurveId_;
};

//! The longest curve a point chain writes: myid = curve id × 10000 + n stays unique. A longer
//! walk goes on as a new curve: the full curve's last point leads (nextid) to the new curve's
//! first, and the walk's closing point leads back to its first curve's first point.
inline constexpr int maxPointsPerCurve = 9999;

//! The crossing register of one level: a crossing may be registered twice.
class CrossingRegister {
public:
    void clear() { counts_.clear(); }
    //! Registers (x, y); false when it is already registered twice.
    bool store(float x, float y);
    //! How often (x, y) is registered: 0, 1 or 2.
    int count(float x, float y) const;

private:
    // keyed by the exact bits of the two coordinates: crossings are compared exactly
    static std::uint64_t key(float x, float y);
    std::unordered_map<std::uint64_t, int> counts_;
};

//! Smooths the crossings of one walk and writes its points.
class ContourPointChain {
public:
    ContourPointChain(ContourSink& sink, float level, int step);
    //! The start crossing of the walk.
    void start(float x, float y);
    //! A crossing after a step taken.
    void add(double x, double y);
    //! The walk ended closed or at a dead end; `lastX`, `lastY` is the last crossing computed.
    void finish(float lastX, float lastY);
    //! Number of points written for the walk.
    long pointCount() const { return totalPoints_; }

private:
    void bufferPoint(float x, float y);
    void writeHeld(std::int64_t nextid);
    ContourSink& sink_;
    float level_;
    int step_;
    float startX_ = 0, startY_ = 0;
    float windowX_[4] = {0, 0, 0, 0};
    float windowY_[4] = {0, 0, 0, 0};
    int fill_ = 1;
    std::int64_t curveId_ = -1;
    float firstX_ = 0, firstY_ = 0;
    float heldX_ = 0, heldY_ = 0;
    int bufferCount_ = 0;
    std::int64_t firstId_ = 0;
    long n_ = 0;
    long totalPoints_ = 0;
};

//! The direction of the follower's last step on the stored coordinates.
enum class TraceDirection { Right, Left, Down, Up };

//! The edge crossed last: A has the smaller coordinate along the edge.
struct CrossedEdge {
    GridNode a;
    GridNode b;
};

//! Follows one contour of `level` from the start edge `edge`, entered in
//! `direction`; updates both to the last edge crossed and direction moved.
//! Returns whether the curve written has more than 3 points. A walk that registers
//! no crossing for the first time (a second lap over a contour already traced)
//! writes no curve and returns false. `stopped` is set
//! when the stop was seen; `endedOpen`, when given, tells whether the walk ended
//! without coming back to its start.
bool traceRiskContour(const ContourNodeSet& nodes, int step, float level, CrossedEdge& edge,
                      TraceDirection& direction, CrossingRegister& crossings, ContourSink& sink,
                      calc::RunControl& run, bool& stopped, bool* endedOpen = nullptr);

//! Messages of the tracing run, shown to the analyst in order.
using ContourMessage = std::function<void(const std::string&)>;

//! The tracing run over the project database. Gates, per-level messages and the
//! closing message go through `message`. Returns when done, refused or stopped.
void traceRiskContours(db::Database& db, calc::RunControl& run, const ContourMessage& message);

} // namespace quarnel::risk
