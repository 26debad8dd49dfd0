#pragma once
// Adding the risk of one outcome to the grid: lethality bands around a point or along a route,
// cloud outlines turned by the wind, and zone outlines with a value each. Every routine only
// adds: a node gains the value of the first outline (or band) that reaches it, and outcomes,
// weather cases and directions accumulate in one grid.
//
// The inside rule is that of ValueOfEnclosingPolygon (crossings of the vertical line through the
// point in the outline's frame, nonzero winding, a point on the outline inside). The fast path
// gives the same answer node for node without asking the kernel at every node: per grid column it
// finds, in double precision in world metres, where the outline crosses the column and which
// nodes lie within a safety margin of the outline; those few nodes are decided by the kernel
// itself, the others are inside or outside by the column's crossings. The margin (1 mm plus
// 1e-5 of the largest coordinate) is many times the rounding error of the kernel's single-
// precision arithmetic, so a node the fast path decides without the kernel is one the kernel
// decides the same way. Tests compare the two node for node.
//
// Footprints are gathered into a batch and applied by worker threads, each owning a strip of
// grid columns; every thread applies the batch's footprints in the order they were added, so a
// node's sum is taken in the same order as one thread would take it and the grid does not depend
// on the thread count.

#include "calc/runcontrol.h"
#include "map/geometry/cloudoutlines.h"
#include "map/geometry/polygonkernel.h"
#include "risk/riskgrid.h"
#include "risk/sourceroute.h"

#include <atomic>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace quarnel::risk {

//! The lethality bands of a fire or explosion outcome, innermost first: the risk per year a
//! point exactly at radius[k] receives is value[k]. Radii increase and values decrease.
struct BandTable {
    std::vector<float> radius; //!< [m]
    std::vector<float> value;  //!< [per year]
    int count() const { return static_cast<int>(radius.size()); }
    void clear() { radius.clear(); value.clear(); }
    void add(float r, float v) { radius.push_back(r); value.push_back(v); }
};

//! One outcome's contribution, prepared for application to a range of grid columns.
class Footprint {
public:
    virtual ~Footprint() = default;
    //! Columns the footprint may touch (first > last: none).
    int firstColumn = 0;
    int lastColumn = -1;
    //! Estimated nodes visited per column, for splitting the columns between threads.
    double rowsPerColumn = 0;
    //! Builds the working tables of apply(); called once before any apply() (the accumulator
    //! calls it from a worker thread; a direct apply() prepares on first use).
    virtual void prepare() {}
    //! Adds the contribution to the columns [from, to] of the grid (clipped to its own range).
    virtual void apply(RiskGrid& grid, int from, int to) const = 0;
    //! The node-by-node evaluation of the same contribution (the kernel at every node of the
    //! range), for tests and benchmarks.
    virtual void applyNodeByNode(RiskGrid& grid) const = 0;
};

//! The point-source bands (AddOutcomeRiskToGrid, route flag False): thins `bands` in place
//! (radius 1 at least one step; a band stays only one step beyond the last kept one) and returns
//! the footprint of its circles around (centreX, centreY), or null when there are no bands.
std::unique_ptr<Footprint> makeCircleFootprint(const RiskGrid& grid, BandTable& bands, float centreX, float centreY);

//! Zone outlines in world metres (AddPolygonValuesToGrid): outline k as a point-list text with
//! its value; null when there is no outline or the outlines miss the grid.
std::unique_ptr<Footprint> makePolygonFootprint(const RiskGrid& grid, std::span<const std::string> outlines,
                                                std::span<const float> values);

//! Cloud outlines in their own frame (AddCloudRiskToGrid): rows 1..m of `outlines` as
//! BuildCloudOutlines fills them, placed at the source and turned by `angle` (radians,
//! counterclockwise); null when m < 1 or the placed outlines miss the grid.
std::unique_ptr<Footprint> makeCloudFootprint(const RiskGrid& grid, const geometry::CloudOutlineTables& outlines, int m,
                                              std::span<const float> values, float sourceX, float sourceY, double angle);

//! Gathers footprints and applies them to the grid with worker threads. Not thread-safe itself:
//! one thread (the one that owns the window) adds and flushes.
class GridAccumulator {
public:
    //! `threads` 0 takes every hardware thread. `control` (may be null) gets a dot and a yield
    //! while a batch is being applied, and its stop request ends the application.
    GridAccumulator(RiskGrid& grid, int threads, calc::RunControl* control);
    ~GridAccumulator();
    GridAccumulator(const GridAccumulator&) = delete;
    GridAccumulator& operator=(const GridAccumulator&) = delete;

    int threads() const { return threads_; }
    RiskGrid& grid() { return grid_; }

    //! AddOutcomeRiskToGrid: the bands around the centre; for a route source (`route` not
    //! null) the same bands around the middle of every piece of the route, moved by
    //! (centre − source), each with its values times the piece's share. `bands` is thinned in
    //! place (as for a point source, once for all pieces). A piece whose bands cannot reach the
    //! grid builds no footprint; the stop is asked at every piece (the event loop once every so
    //! many pieces), and a stop ends the call and the accumulation.
    void addOutcomeRisk(BandTable& bands, float sourceX, float sourceY, float centreX, float centreY,
                        const RoutePieces* route);
    //! AddCloudRiskToGrid.
    void addCloudRisk(const geometry::CloudOutlineTables& outlines, int m, std::span<const float> values, float sourceX,
                      float sourceY, double angle);
    //! AddPolygonValuesToGrid.
    void addPolygonValues(std::span<const std::string> outlines, std::span<const float> values);
    //! Queues a prepared footprint (null: nothing).
    void add(std::unique_ptr<Footprint> footprint);

    //! Applies every queued footprint and waits for it. False when a stop was requested while
    //! applying (the grid then holds part of the batches, and later footprints are dropped).
    //! Batches started by add() are applied by the workers while the caller gathers the next.
    bool flush();
    bool stopped() const { return stopped_; }
    //! Nodes visited so far by applied footprints (their bounding boxes), for the benchmarks.
    double nodesVisited() const { return nodesVisited_; }

private:
    struct Pool;
    //! Starts applying the pending footprints (after the batch still being applied, if any).
    void applyBatch();
    //! Waits for the batch being applied; `yield`: with dots and yields of the run control.
    void waitForBatch(bool yield);

    RiskGrid& grid_;
    int threads_;
    calc::RunControl* control_;
    //! Asked at every piece of a route: a long route's pieces may run for seconds between batches.
    std::optional<calc::StopPoll> stopPoll_;
    std::vector<std::unique_ptr<Footprint>> pending_;
    std::vector<std::unique_ptr<Footprint>> inFlight_; // being applied by the workers
    bool running_ = false;
    double pendingWork_ = 0;
    double nodesVisited_ = 0;
    bool stopped_ = false;
    std::unique_ptr<Pool> pool_;
};

} // namespace quarnel::risk
