/*
 * Adds risk footprints to the node values of a RiskGrid, in batches spread over a pool of worker
 * threads. Circle footprints spread a table of radius bands around a centre and add the
 * interpolated band value to each node within reach. Outline footprints add each polygon's value
 * to the nodes it encloses, using a scanline per column and an exact kernel test only for rows
 * near an edge. GridAccumulator collects footprints and hands a full batch to the workers; these
 * first prepare the footprints in shares and then, after a barrier, each apply all of them to a
 * disjoint band of columns. A batch runs while the caller gathers the next one, and flush waits
 * for it and reports whether a stop happened.
 */
#include "risk/gridaccumulation.h"

#include "calc/runcontrol.h"
#include "map/geometry/pointlist.h"
#include "platform/core/numtext.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <exception>
#include <limits>
#include <mutex>
#include <thread>

namespace quarnel::risk {

namespace {

// A whole number from a double for index arithmetic, kept within int range.
int clampedIndex(double value)
{
    // The negated comparison also sends NaN to the low bound, so a non-finite value gives an index
    // far off the grid instead of a conversion out of int range.
    if (!(value > -1e9))
        return -1'000'000'000;
    if (value > 1e9)
        return 1'000'000'000;
    // Within ±1e9 the cast truncates toward zero.
    return static_cast<int>(value);
}

// Int((value - origin) / step), the first or last column or row of a bounding box.
int boxIndex(float value, float origin, int step)
{
    // The difference is taken in float, the precision of the coordinates, and is widened to double
    // only for the division.
    const float offset = value - origin;
    return clampedIndex(numtext::intFloor(static_cast<double>(offset) / step));
}

// ----------------------------------------------------------------------------- circles

// Keeps the bands at least one step apart: the first stays, a later one only when its radius
// is at least the last kept radius plus one step.
void thinBands(BandTable& bands, int step)
{
    // Zero or one band needs no thinning; the loop below also relies on radius[0] existing.
    if (bands.count() <= 1)
        return;
    std::size_t kept = 0;
    // This compacts in place: kept indexes the last band kept, and each accepted band is copied
    // down to the next slot. With step 10 and radii 10, 15, 22, 30 the result is 10, 22, because
    // 15 is below 20 and 30 is below 32.
    for (std::size_t k = 1; k < bands.radius.size(); ++k) {
        if (bands.radius[k] >= bands.radius[kept] + static_cast<float>(step)) {
            ++kept;
            bands.radius[kept] = bands.radius[k];
            bands.value[kept] = bands.value[k];
        }
    }
    // Both vectors are cut to the same length, so radius and value stay paired.
    bands.radius.resize(kept + 1);
    bands.value.resize(kept + 1);
}

// Adds a banded value around one centre. Each node within the outermost radius gets value[0]
// inside the first radius and a linear blend of the two enclosing bands farther out. The node
// offsets from the centre are computed once per column and row in the constructor.
class CircleFootprint final : public Footprint {
public:
    CircleFootprint(const RiskGrid& grid, const BandTable& bands, float centreX, float centreY)
        : bands_(bands), reach_(bands.radius.back())
    {
        const int step = grid.step;
        const float fstep = static_cast<float>(step);
        // First column and row one step before the square of side 2 × Rmax; the offsets then
        // grow by one step per column and row in single precision.
        auto start = [&](float centre, float origin, int last, std::vector<float>& offsets) {
            // Worked example: origin 0, step 10, centre 55 and reach 20 give low 35, first = 4 − 1
            // = 3, and offsets −25, −15, −5, 5, 15. The next offset, 25, exceeds the reach and
            // ends the list. The leading −25 lies outside the reach and is skipped in apply.
            const float low = centre - reach_ - origin;
            int first = clampedIndex(numtext::intFloor((static_cast<double>(low) + step / 2.0) / step) - 1);
            // A circle reaching past the start of the grid is cut to the grid, and the offsets
            // then start from node 0.
            if (first < 0)
                first = 0;
            // The first offset comes from the index with a single rounding; only the offsets after
            // it accumulate in float.
            float offset = static_cast<float>(static_cast<double>(origin) + static_cast<double>(first) * step - centre);
            offsets.clear();
            // The loop stops at the last grid index or once the offset passes the reach, so
            // offsets holds just the columns or rows the footprint visits.
            for (int i = first; i <= last; ++i) {
                if (offset > reach_)
                    break;
                offsets.push_back(offset);
                offset += fstep;
            }
            return first;
        };
        firstColumn = start(centreX, grid.originX, grid.lastColumn, columnOffsets_);
        // With no offsets, lastColumn ends one below firstColumn, which makeCircleFootprint treats
        // as an empty footprint.
        lastColumn = firstColumn + static_cast<int>(columnOffsets_.size()) - 1;
        firstRow_ = start(centreY, grid.originY, grid.lastRow, rowOffsets_);
        // rowsPerColumn feeds the accumulator's work estimate and its split of columns between
        // workers.
        rowsPerColumn = static_cast<double>(rowOffsets_.size());
    }

    // Adds the circle's values to the nodes of columns from..to that the circle covers. Calls with
    // disjoint column ranges write disjoint grid columns.
    void apply(RiskGrid& grid, int from, int to) const override
    {
        const int begin = std::max(from, firstColumn);
        const int end = std::min(to, lastColumn);
        const int n = bands_.count();
        const float* radius = bands_.radius.data();
        const float* value = bands_.value.data();
        const double reach = reach_;
        for (int i = begin; i <= end; ++i) {
            // begin and end are clamped to the footprint's columns, so this index stays within
            // columnOffsets_.
            const float dx = columnOffsets_[static_cast<std::size_t>(i - firstColumn)];
            // An offset below −reach comes from the extra leading column and cannot be within
            // reach.
            if (dx < -reach_)
                continue;
            float* column = grid.column(i) + firstRow_;
            const double dx2 = static_cast<double>(dx) * dx;
            for (std::size_t r = 0; r < rowOffsets_.size(); ++r) {
                const float dy = rowOffsets_[r];
                if (dy < -reach_)
                    continue;
                // The distance is computed in double, and the test !(d <= reach) also drops a NaN
                // distance.
                const double d = std::sqrt(dx2 + static_cast<double>(dy) * dy);
                if (!(d <= reach))
                    continue;
                // Linear search for the first band whose radius holds d; since d ≤ reach =
                // radius.back(), k ends below n.
                int k = 0;
                while (k < n && !(d <= radius[k]))
                    ++k;
                double contribution;
                // Inside the first radius the value is flat. Beyond it the value falls linearly
                // from value[k−1] at radius[k−1] to value[k] at radius[k]. For radii 10, 20,
                // values 5, 1 and d = 15: drop 4, width 10, contribution 1 + 4 × 5 / 10 = 3.
                if (k == 0) {
                    contribution = value[0];
                } else {
                    const float drop = value[k - 1] - value[k];
                    // Thinning keeps the radii at least one step apart.
                    const float width = radius[k] - radius[k - 1];
                    contribution = value[k] + drop * (radius[k] - d) / width;
                }
                // The sum is formed in double and rounded to float once per node.
                column[r] = static_cast<float>(static_cast<double>(column[r]) + contribution);
            }
        }
    }

    void applyNodeByNode(RiskGrid& grid) const override { apply(grid, firstColumn, lastColumn); }

private:
    // A copy of the table, so later changes to the caller's table do not reach a queued footprint.
    BandTable bands_;
    // The outermost radius; nodes farther from the centre than this get nothing.
    float reach_;
    // The grid row of rowOffsets_[0]; apply touches no row before it.
    int firstRow_ = 0;
    // Per visited column, the node x minus the centre x, summed in float.
    std::vector<float> columnOffsets_;
    std::vector<float> rowOffsets_;
};

// ----------------------------------------------------------------------------- outlines

// Per thread: the column's crossings and near-outline intervals and the painted values.
struct Scratch {
    // Where an edge crosses the vertical line of the column: y relative to the reference point,
    // and +1 or −1 by the edge's direction in x.
    struct Crossing {
        double y;
        int sense;
    };
    struct Interval {
        double low;
        double high;
    };
    std::vector<Crossing> crossings;
    std::vector<Interval> uncertain;
    std::vector<Interval> inside;
    std::vector<std::pair<int, int>> uncertainRows; // row ranges (from the footprint's first row)
    // Holds all zeros between columns, because applyColumn clears every entry it painted before it
    // returns.
    std::vector<float> painted; // per grid row
};

Scratch& scratch()
{
    // thread_local gives each worker its own buffers, so concurrent apply calls never share them,
    // and their capacity is reused across columns.
    thread_local Scratch s;
    return s;
}

// Adds each outline's value to the grid nodes it encloses. The vertices are kept in world
// orientation so that each column can be cut along a vertical line. Rows well inside a cut stretch
// are filled directly; rows within margin_ of an edge get the exact polygon test on that outline's
// kernel. setRange fixes the nodes and the margin, and prepare then builds the per-column edge
// lists that apply reads.
class OutlineFootprint final : public Footprint {
public:
    struct Outline {
        geometry::PolygonSet kernel; // this outline alone, value 1, in the kernel's frame
        std::vector<double> wx, wy;  // vertices in world metres relative to the reference point
        float value = 0;
        std::vector<int> edgeStart;  // per column of the footprint: first entry in edges
        std::vector<int> edges;      // edge j runs from vertex j to vertex j + 1 (mod n)
    };

    //! `rotated`: the kernel's frame is the cloud's (turned by the angle around the source);
    //! otherwise it is world metres.
    OutlineFootprint(const RiskGrid& grid, bool rotated, double angle, float sourceX, float sourceY)
        : rotated_(rotated), cosA_(std::cos(angle)), sinA_(std::sin(angle)), sourceX_(sourceX), sourceY_(sourceY),
          referenceX_(rotated ? sourceX : 0.0), referenceY_(rotated ? sourceY : 0.0), originX_(grid.originX),
          originY_(grid.originY), step_(grid.step)
    {
    }

    //! Adds outline vertices given in the kernel's frame.
    void addOutline(std::span<const float> xs, std::span<const float> ys, float value)
    {
        // all_ keeps every outline with its value for the node-by-node path.
        all_.add(xs, ys, value);
        Outline outline;
        // The kernel copy carries value 1, so the exact test in applyColumn only asks whether a
        // node lies inside this one outline.
        outline.kernel.add(xs, ys, 1.0f);
        outline.value = value;
        // Only as many vertices are used as both spans hold.
        const std::size_t n = std::min(xs.size(), ys.size());
        outline.wx.resize(n);
        outline.wy.resize(n);
        for (std::size_t p = 0; p < n; ++p) {
            // A single non-finite vertex switches the whole footprint to node-by-node evaluation,
            // since the margin and crossing arithmetic need finite values.
            if (!std::isfinite(xs[p]) || !std::isfinite(ys[p]))
                finite_ = false;
            // This is the forward rotation by the angle, the one that kernelPoint undoes, so wx
            // and wy are world offsets from the source.
            if (rotated_) {
                outline.wx[p] = xs[p] * cosA_ - ys[p] * sinA_;
                outline.wy[p] = xs[p] * sinA_ + ys[p] * cosA_;
            } else {
                outline.wx[p] = xs[p];
                outline.wy[p] = ys[p];
            }
            // scale_ tracks the largest magnitude seen and feeds the margin.
            scale_ = std::max({scale_, std::fabs(static_cast<double>(xs[p])), std::fabs(static_cast<double>(ys[p]))});
        }
        outlines_.push_back(std::move(outline));
    }

    //! Fixes the node range and prepares the per-column edge lists.
    void setRange(const RiskGrid& grid, int firstColumnIndex, int lastColumnIndex, int firstRowIndex, int lastRowIndex)
    {
        firstColumn = firstColumnIndex;
        lastColumn = lastColumnIndex;
        firstRow_ = firstRowIndex;
        lastRow_ = lastRowIndex;
        rowsPerColumn = lastRow_ - firstRow_ + 1;
        if (firstColumn > lastColumn || firstRow_ > lastRow_)
            return;
        // The largest coordinate the kernel meets decides its rounding error, and so the margin.
        for (double x : {static_cast<double>(grid.nodeX(firstColumn)), static_cast<double>(grid.nodeX(lastColumn))})
            scale_ = std::max(scale_, std::fabs(x - (rotated_ ? sourceX_ : 0.0f)));
        for (double y : {static_cast<double>(grid.nodeY(firstRow_)), static_cast<double>(grid.nodeY(lastRow_))})
            scale_ = std::max(scale_, std::fabs(y - (rotated_ ? sourceY_ : 0.0f)));
        // For a scale of 10 000 m the margin is 0.001 + 0.1 = 0.101 m, and rows that close to an
        // edge get the exact test.
        margin_ = 1e-3 + 1e-5 * scale_;
        // A non-finite margin also sends the footprint to node-by-node evaluation.
        if (!std::isfinite(margin_))
            finite_ = false;
        originRowY_ = static_cast<double>(grid.originY);
        step_ = grid.step;
    }

    void prepare() override
    {
        // Runs once per footprint; in a batch, each footprint is prepared by one worker before the
        // barrier.
        if (prepared_)
            return;
        prepared_ = true;
        // An empty range needs no row table and no edge lists.
        if (firstColumn > lastColumn || firstRow_ > lastRow_)
            return;
        rowY_.resize(static_cast<std::size_t>(lastRow_ - firstRow_ + 1));
        for (int j = firstRow_; j <= lastRow_; ++j) {
            // The row y is rounded to float before the reference is subtracted, like the float y
            // that kernelPoint uses. With a positive step, rowY_ ascends, which the binary
            // searches in applyColumn need.
            const float y = static_cast<float>(originRowY_ + static_cast<double>(j) * step_);
            rowY_[static_cast<std::size_t>(j - firstRow_)] = static_cast<double>(y) - referenceY_;
        }
        // Without finite coordinates, apply evaluates node by node and never reads the edge lists.
        if (!finite_)
            return;
        const int columnCount = lastColumn - firstColumn + 1;
        for (Outline& outline : outlines_) {
            const int n = static_cast<int>(outline.wx.size());
            // edgeStart is a prefix table: after the passes below, the edges of column c are
            // edges[edgeStart[c]] up to edgeStart[c + 1].
            outline.edgeStart.assign(static_cast<std::size_t>(columnCount) + 1, 0);
            // Fewer than three vertices enclose nothing; the lists stay empty and applyColumn
            // skips the outline.
            if (n < 3)
                continue;
            // Columns an edge's band may reach, one more on each side; the exact test per column follows.
            auto columnsOf = [&](int j, int& from, int& to) {
                const int k = j + 1 == n ? 0 : j + 1;
                const double low = std::min(outline.wx[j], outline.wx[k]) - margin_ + referenceX_;
                const double high = std::max(outline.wx[j], outline.wx[k]) + margin_ + referenceX_;
                // Column indices are relative to firstColumn; an edge wholly outside the range
                // gives from > to and is listed nowhere.
                from = std::max(firstColumn, clampedIndex(std::floor((low - originX_) / step_)) - 1) - firstColumn;
                to = std::min(lastColumn, clampedIndex(std::floor((high - originX_) / step_)) + 1) - firstColumn;
            };
            for (int j = 0; j < n; ++j) {
                int from = 0, to = 0;
                columnsOf(j, from, to);
                // The first pass counts per column, shifted by one so that the prefix sums below
                // turn counts into start offsets.
                for (int c = from; c <= to; ++c)
                    ++outline.edgeStart[static_cast<std::size_t>(c) + 1];
            }
            // For two columns, with edge 0 in both and edge 1 in column 1, the counts 0, 1, 2
            // become 0, 1, 3, and the second pass stores edges 0, 0, 1.
            for (int c = 0; c < columnCount; ++c)
                outline.edgeStart[static_cast<std::size_t>(c) + 1] += outline.edgeStart[static_cast<std::size_t>(c)];
            outline.edges.resize(static_cast<std::size_t>(outline.edgeStart.back()));
            // fill is a write cursor per column that starts at the column's offset. The second
            // pass repeats the same columnsOf ranges, so it places exactly as many entries as were
            // counted.
            std::vector<int> fill(outline.edgeStart.begin(), outline.edgeStart.end() - 1);
            for (int j = 0; j < n; ++j) {
                int from = 0, to = 0;
                columnsOf(j, from, to);
                for (int c = from; c <= to; ++c)
                    outline.edges[static_cast<std::size_t>(fill[static_cast<std::size_t>(c)]++)] = j;
            }
        }
    }

    void apply(RiskGrid& grid, int from, int to) const override
    {
        const int begin = std::max(from, firstColumn);
        const int end = std::min(to, lastColumn);
        if (begin > end || firstRow_ > lastRow_)
            return;
        // Non-finite coordinates take the slow path through all_.
        if (!finite_) {
            applyNodes(grid, begin, end);
            return;
        }
        if (!prepared_)
            const_cast<OutlineFootprint*>(this)->prepare(); // a direct call from one thread
        Scratch& s = scratch();
        // Grown once per thread to the grid's row count and zeroed; applyColumn indexes it by grid
        // row.
        if (s.painted.size() < static_cast<std::size_t>(grid.rows()))
            s.painted.assign(static_cast<std::size_t>(grid.rows()), 0.0f);
        for (int i = begin; i <= end; ++i)
            applyColumn(grid, i, s);
    }

    void applyNodeByNode(RiskGrid& grid) const override { applyNodes(grid, firstColumn, lastColumn); }

private:
    // The kernel's point for node (i, j): the node itself, or the node in the cloud's frame.
    void kernelPoint(const RiskGrid& grid, int i, int j, float& u, float& v) const
    {
        const float x = grid.nodeX(i);
        const float y = grid.nodeY(j);
        if (!rotated_) {
            u = x;
            v = y;
            return;
        }
        const float dx = x - sourceX_;
        const float dy = y - sourceY_;
        u = static_cast<float>(static_cast<double>(dx) * cosA_ + static_cast<double>(dy) * sinA_);
        v = static_cast<float>(-static_cast<double>(dx) * sinA_ + static_cast<double>(dy) * cosA_);
    }

    // Tests every node of the range against all_; nodes whose value is zero or less add nothing.
    void applyNodes(RiskGrid& grid, int begin, int end) const
    {
        for (int i = begin; i <= end; ++i) {
            float* column = grid.column(i);
            for (int j = firstRow_; j <= lastRow_; ++j) {
                float u, v;
                kernelPoint(grid, i, j, u, v);
                const float value = geometry::ValueOfEnclosingPolygon(u, v, all_);
                if (value > 0)
                    column[j] += value;
            }
        }
    }

    // Works per outline on the vertical line x = xr. Edges near the line give margin-padded y
    // intervals where the answer is uncertain, edges that cross it give crossings, and nonzero
    // winding between sorted crossings marks the inside stretches.
    void applyColumn(RiskGrid& grid, int i, Scratch& s) const
    {
        // xr is in the same frame as wx: world x relative to the reference point.
        const double xr = static_cast<double>(grid.nodeX(i)) - referenceX_;
        const std::size_t c = static_cast<std::size_t>(i - firstColumn);
        int paintedLow = std::numeric_limits<int>::max();
        int paintedHigh = -1;
        // Later outlines first, so that the first outline enclosing a node leaves its value.
        for (std::size_t k = outlines_.size(); k-- > 0;) {
            const Outline& outline = outlines_[k];
            const int n = static_cast<int>(outline.wx.size());
            if (n < 3)
                continue;
            s.crossings.clear();
            s.uncertain.clear();
            s.inside.clear();
            for (int e = outline.edgeStart[c]; e < outline.edgeStart[c + 1]; ++e) {
                const int j = outline.edges[static_cast<std::size_t>(e)];
                const int q = j + 1 == n ? 0 : j + 1;
                const double xj = outline.wx[j], xq = outline.wx[q];
                const double yj = outline.wy[j], yq = outline.wy[q];
                const double low = std::min(xj, xq);
                const double high = std::max(xj, xq);
                // The edge list spreads each edge one column to either side, so edges not within
                // margin_ of this line are dropped here.
                if (high < xr - margin_ || low > xr + margin_)
                    continue;
                double y0, y1;
                // A vertical edge has no single y at this x, so its whole y span is uncertain.
                if (xj == xq) {
                    y0 = yj;
                    y1 = yq;
                } else {
                    // t0 and t1 clamp the strip [xr − margin, xr + margin] to the edge, which
                    // gives the y span of the part of the edge inside the strip.
                    const double t0 = std::clamp((xr - margin_ - xj) / (xq - xj), 0.0, 1.0);
                    const double t1 = std::clamp((xr + margin_ - xj) / (xq - xj), 0.0, 1.0);
                    y0 = yj + (yq - yj) * t0;
                    y1 = yj + (yq - yj) * t1;
                }
                s.uncertain.push_back({std::min(y0, y1) - margin_, std::max(y0, y1) + margin_});
                // The half-open test counts a vertex lying exactly on the line once. It also
                // implies xj ≠ xq, so the division below is defined.
                if ((xj > xr) != (xq > xr))
                    s.crossings.push_back({yj + (yq - yj) * (xr - xj) / (xq - xj), xq > xj ? 1 : -1});
            }
            // A crossing edge also adds an interval, so no interval means that no edge of this
            // outline crosses or nears the line.
            if (s.uncertain.empty())
                continue;
            std::sort(s.uncertain.begin(), s.uncertain.end(),
                      [](const Scratch::Interval& a, const Scratch::Interval& b) { return a.low < b.low; });
            // Merges overlapping intervals in place; [1, 3], [2, 5], [7, 8] become [1, 5], [7, 8].
            std::size_t merged = 0;
            for (std::size_t t = 1; t < s.uncertain.size(); ++t) {
                if (s.uncertain[t].low <= s.uncertain[merged].high)
                    s.uncertain[merged].high = std::max(s.uncertain[merged].high, s.uncertain[t].high);
                else
                    s.uncertain[++merged] = s.uncertain[t];
            }
            s.uncertain.resize(merged + 1);
            std::sort(s.crossings.begin(), s.crossings.end(),
                      [](const Scratch::Crossing& a, const Scratch::Crossing& b) { return a.y < b.y; });
            int winding = 0;
            // Nonzero winding rule: the stretch between two crossings is inside when the running
            // sum after the lower crossing is not zero. Crossings at the same y give no stretch.
            for (std::size_t t = 0; t + 1 < s.crossings.size(); ++t) {
                winding += s.crossings[t].sense;
                if (winding != 0 && s.crossings[t].y < s.crossings[t + 1].y)
                    s.inside.push_back({s.crossings[t].y, s.crossings[t + 1].y});
            }

            // Rows near the outline are decided by the kernel, the rows of an inside stretch away
            // from it are inside. With one outline the values go straight into the grid; with
            // several they are painted, later outlines first, and added at the end.
            const bool direct = outlines_.size() == 1;
            const float value = outline.value;
            float* column = grid.column(i) + firstRow_;
            float* painted = s.painted.data() + firstRow_;
            // Rows a..b are relative to firstRow_.
            auto fill = [&](int a, int b) {
                if (a > b)
                    return;
                if (direct) {
                    // A value of zero or less adds nothing, the same rule as in applyNodes.
                    if (value > 0)
                        for (int r = a; r <= b; ++r)
                            column[r] += value;
                } else {
                    // Overwriting lets an earlier outline, painted later, replace the value of a
                    // later one. An earlier outline with value 0 therefore masks later outlines at
                    // the nodes it covers.
                    std::fill(painted + a, painted + b + 1, value);
                    paintedLow = std::min(paintedLow, firstRow_ + a);
                    paintedHigh = std::max(paintedHigh, firstRow_ + b);
                }
            };
            const auto rowsBegin = rowY_.begin();
            s.uncertainRows.clear();
            for (const Scratch::Interval& near : s.uncertain) {
                // The rows whose y lies in [low, high]; a > b when no row falls inside.
                const int a = static_cast<int>(std::lower_bound(rowsBegin, rowY_.end(), near.low) - rowsBegin);
                const int b = static_cast<int>(std::upper_bound(rowsBegin, rowY_.end(), near.high) - rowsBegin) - 1;
                if (a <= b)
                    s.uncertainRows.push_back({a, b});
            }
            std::size_t u = 0;
            for (const Scratch::Interval& stretch : s.inside) {
                // The rows strictly between the two crossings.
                int a = static_cast<int>(std::upper_bound(rowsBegin, rowY_.end(), stretch.low) - rowsBegin);
                const int b = static_cast<int>(std::lower_bound(rowsBegin, rowY_.end(), stretch.high) - rowsBegin) - 1;
                // Inside stretches come in ascending y, so u only moves forward.
                while (u < s.uncertainRows.size() && s.uncertainRows[u].second < a)
                    ++u;
                // Fills the stretch's rows around the uncertain row ranges. Those ranges are left
                // to the exact test below, so in direct mode no row is added twice.
                for (std::size_t v = u; a <= b; ++v) {
                    if (v < s.uncertainRows.size() && s.uncertainRows[v].first <= b) {
                        fill(a, s.uncertainRows[v].first - 1);
                        a = std::max(a, s.uncertainRows[v].second + 1);
                    } else {
                        fill(a, b);
                        break;
                    }
                }
            }
            // Each uncertain row is decided by this outline's kernel alone, whatever the scanline
            // found.
            for (const auto& [a, b] : s.uncertainRows) {
                for (int r = a; r <= b; ++r) {
                    float pu, pv;
                    kernelPoint(grid, i, firstRow_ + r, pu, pv);
                    if (geometry::ValueOfEnclosingPolygon(pu, pv, outline.kernel) != 0)
                        fill(r, r);
                }
            }
        }
        // paintedHigh stays −1 in direct mode or when nothing was painted.
        if (paintedHigh < 0)
            return;
        float* column = grid.column(i);
        for (int j = paintedLow; j <= paintedHigh; ++j) {
            const float value = s.painted[static_cast<std::size_t>(j)];
            if (value > 0)
                column[j] += value;
            // Clearing keeps the scratch buffer at zero for this thread's next column.
            s.painted[static_cast<std::size_t>(j)] = 0;
        }
    }

    bool rotated_;
    double cosA_, sinA_;
    float sourceX_, sourceY_;
    // The source point when rotated, otherwise zero. wx, wy, rowY_ and xr are all offsets from it.
    double referenceX_, referenceY_;
    double originX_, originY_;
    int step_;
    int firstRow_ = 0;
    // An empty range until setRange is called; apply returns early on it.
    int lastRow_ = -1;
    double scale_ = 0;
    // The half-width of the band around the edges inside which the exact kernel test decides.
    double margin_ = 0;
    // False after a non-finite vertex or margin; apply then goes node by node.
    bool finite_ = true;
    bool prepared_ = false;
    double originRowY_ = 0;
    geometry::PolygonSet all_; // every outline with its value: the node-by-node evaluation
    std::vector<Outline> outlines_;
    std::vector<double> rowY_; // per row of the range: world y relative to the reference point
};

} // namespace

// ----------------------------------------------------------------------------- footprints

namespace {

// The point case's table: radius 1 at least one step, the bands at least one step apart.
void prepareCircleBands(const RiskGrid& grid, BandTable& bands)
{
    if (bands.count() <= 0)
        return;
    // The first radius is raised to one step, changing the caller's table in place.
    if (bands.radius[0] < static_cast<float>(grid.step))
        bands.radius[0] = static_cast<float>(grid.step);
    thinBands(bands, grid.step);
}

} // namespace

// Builds a circle footprint and prepares the caller's table in place. Returns null for an empty
// table, a NaN, infinite or negative outer radius, or a circle that touches no grid node.
std::unique_ptr<Footprint> makeCircleFootprint(const RiskGrid& grid, BandTable& bands, float centreX, float centreY)
{
    if (bands.count() <= 0)
        return nullptr;
    prepareCircleBands(grid, bands);
    if (!(bands.radius.back() >= 0) || !std::isfinite(bands.radius.back()))
        return nullptr; // a band without a reach touches no node
    auto footprint = std::make_unique<CircleFootprint>(grid, bands, centreX, centreY);
    if (footprint->firstColumn > footprint->lastColumn || footprint->rowsPerColumn == 0)
        return nullptr;
    return footprint;
}

namespace {

//! The smallest box around the points given so far (world metres).
struct PointBox {
    // False until the first point; the extents mean nothing before it.
    bool any = false;
    float minX = 0, maxX = 0, minY = 0, maxY = 0;

    void include(float x, float y)
    {
        // The first point sets all four extents, and the min and max below then leave them as set.
        if (!any) {
            minX = maxX = x;
            minY = maxY = y;
            any = true;
        }
        minX = std::min(minX, x);
        maxX = std::max(maxX, x);
        minY = std::min(minY, y);
        maxY = std::max(maxY, y);
    }
};

//! The footprint limited to the grid nodes of `box`; nothing when the box is empty or lies
//! off the grid.
std::unique_ptr<Footprint> rangedOverBox(std::unique_ptr<OutlineFootprint> footprint, const RiskGrid& grid,
                                         const PointBox& box)
{
    if (!box.any)
        return nullptr;
    // Each box edge maps to the index of its offset over the step, clamped to the grid. A box
    // wholly before or past the grid gives an empty range and null.
    const int firstColumn = std::max(0, boxIndex(box.minX, grid.originX, grid.step));
    const int lastColumn = std::min(grid.lastColumn, boxIndex(box.maxX, grid.originX, grid.step));
    const int firstRow = std::max(0, boxIndex(box.minY, grid.originY, grid.step));
    const int lastRow = std::min(grid.lastRow, boxIndex(box.maxY, grid.originY, grid.step));
    if (firstColumn > lastColumn || firstRow > lastRow)
        return nullptr;
    footprint->setRange(grid, firstColumn, lastColumn, firstRow, lastRow);
    return footprint;
}

} // namespace

std::unique_ptr<Footprint> makePolygonFootprint(const RiskGrid& grid, std::span<const std::string> outlines,
                                                std::span<const float> values)
{
    if (outlines.empty())
        return nullptr;
    // Unrotated: the outline vertices are in world metres, so the reference point is zero.
    auto footprint = std::make_unique<OutlineFootprint>(grid, false, 0.0, 0.0f, 0.0f);
    PointBox box;
    geometry::PointList points;
    for (std::size_t k = 0; k < outlines.size(); ++k) {
        // Each outline string is parsed into points, which also widen the box that limits the
        // nodes visited.
        geometry::ParsePointList(outlines[k], points.xs, points.ys);
        for (int p = 0; p < points.count(); ++p) {
            box.include(points.xs[static_cast<std::size_t>(p)], points.ys[static_cast<std::size_t>(p)]);
        }
        // Outlines beyond the given values get value 0.
        footprint->addOutline(points.xs, points.ys, k < values.size() ? values[k] : 0.0f);
    }
    return rangedOverBox(std::move(footprint), grid, box);
}

std::unique_ptr<Footprint> makeCloudFootprint(const RiskGrid& grid, const geometry::CloudOutlineTables& outlines, int m,
                                              std::span<const float> values, float sourceX, float sourceY, double angle)
{
    // m counts the outlines wanted; table rows 1..m hold them, row 0 is not read, and rows past
    // the table are skipped.
    if (m < 1)
        return nullptr;
    auto footprint = std::make_unique<OutlineFootprint>(grid, true, angle, sourceX, sourceY);
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    PointBox box;
    std::vector<float> xs, ys;
    for (int k = 1; k <= m && k < outlines.x.rows(); ++k) {
        const int count = geometry::CloudOutlineVertexCount(outlines, k);
        xs.resize(static_cast<std::size_t>(count));
        ys.resize(static_cast<std::size_t>(count));
        for (int p = 0; p < count; ++p) {
            const float x = outlines.x(k, p);
            const float y = outlines.y(k, p);
            xs[static_cast<std::size_t>(p)] = x;
            ys[static_cast<std::size_t>(p)] = y;
            // The box is in world metres: each vertex in the cloud frame is rotated by the angle
            // and moved to the source, the same transform that addOutline applies.
            box.include(static_cast<float>(sourceX + x * c - y * s), static_cast<float>(sourceY + x * s + y * c));
        }
        // Row k takes values[k − 1]; a missing value gives 0.
        footprint->addOutline(xs, ys, static_cast<std::size_t>(k - 1) < values.size() ? values[static_cast<std::size_t>(k - 1)] : 0.0f);
    }
    return rangedOverBox(std::move(footprint), grid, box);
}

// ----------------------------------------------------------------------------- accumulator

struct GridAccumulator::Pool {
    // Guards every field below except cancel, which the workers read without it.
    std::mutex mutex;
    std::condition_variable start;
    std::condition_variable done;
    std::vector<std::thread> workers;
    // Raised once per batch; a worker runs a batch when this differs from the value it last saw.
    long generation = 0;
    bool quit = false;
    // Counts the workers still busy with the current batch; the last one to finish wakes done.
    int remaining = 0;
    // Set on a failure, a stop request or in the destructor. Workers check it between footprints,
    // so a footprint already started still finishes.
    std::atomic<bool> cancel{false};
    const std::vector<std::unique_ptr<Footprint>>* batch = nullptr;
    std::vector<int> bounds; // worker t takes columns bounds[t] .. bounds[t + 1] − 1
    RiskGrid* grid = nullptr;
    // The first exception from any worker; later ones are dropped.
    std::exception_ptr failure;
    int workerCount = 1;
    int arrived = 0;
    // Waiters leave when the phase changes, so the barrier can be reused for every batch without a
    // reset.
    long barrierPhase = 0;
    std::condition_variable barrier;

    // Blocks until all workers have arrived; the last to arrive resets the count and advances the
    // phase.
    void arriveAndWait()
    {
        std::unique_lock lock(mutex);
        const long phase = barrierPhase;
        if (++arrived == workerCount) {
            arrived = 0;
            ++barrierPhase;
            barrier.notify_all();
        } else {
            barrier.wait(lock, [&] { return barrierPhase != phase; });
        }
    }

    // Worker loop: wait for a new generation or for quit, prepare this worker's share, meet the
    // others at the barrier, apply every footprint to this worker's columns, then report done.
    void run(int t)
    {
        long seen = 0;
        for (;;) {
            {
                std::unique_lock lock(mutex);
                start.wait(lock, [&] { return quit || generation != seen; });
                if (quit)
                    return;
                seen = generation;
            }
            try {
                // every worker prepares its share of the batch, then all apply it
                const std::size_t count = batch->size();
                // Footprints t, t + W, t + 2W and so on, so each footprint is prepared by one
                // worker only.
                for (std::size_t k = static_cast<std::size_t>(t); k < count; k += static_cast<std::size_t>(workerCount))
                    if (!cancel.load(std::memory_order_relaxed))
                        (*batch)[k]->prepare();
            } catch (...) {
                std::lock_guard lock(mutex);
                if (!failure)
                    failure = std::current_exception();
                cancel = true;
            }
            // Reached even after a failure, so no worker waits forever. After the barrier, every
            // footprint is prepared before any apply reads its edge lists.
            arriveAndWait();
            try {
                const int from = bounds[static_cast<std::size_t>(t)];
                const int to = bounds[static_cast<std::size_t>(t) + 1] - 1;
                if (from <= to) {
                    // All footprints, in the order added, on this worker's columns only. The
                    // column bands are disjoint, so no two workers write the same node, and each
                    // node sees its footprints in order.
                    for (const auto& footprint : *batch) {
                        if (cancel.load(std::memory_order_relaxed))
                            break;
                        footprint->apply(*grid, from, to);
                    }
                }
            } catch (...) {
                std::lock_guard lock(mutex);
                if (!failure)
                    failure = std::current_exception();
                cancel = true;
            }
            std::lock_guard lock(mutex);
            if (--remaining == 0)
                done.notify_all();
        }
    }
};

GridAccumulator::GridAccumulator(RiskGrid& grid, int threads, calc::RunControl* control)
    : grid_(grid), threads_(threads), control_(control), pool_(std::make_unique<Pool>())
{
    if (control_)
        stopPoll_.emplace(*control_);
    // Zero or a negative count asks for one worker per hardware thread, at least one; the count is
    // then capped at 64.
    if (threads_ <= 0)
        threads_ = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    threads_ = std::min(threads_, 64);
    pool_->grid = &grid_;
    pool_->workerCount = threads_;
    // Workers start idle and wait for the first generation.
    for (int t = 0; t < threads_; ++t)
        pool_->workers.emplace_back([this, t] { pool_->run(t); });
}

GridAccumulator::~GridAccumulator()
{
    // A running batch is cancelled and waited for without yielding. Any exception from it is
    // dropped, so the destructor does not throw.
    if (running_) {
        pool_->cancel = true;
        try {
            waitForBatch(false);
        } catch (...) {
            // a failure of a batch nobody waits for any more
        }
    }
    {
        // quit is set under the mutex, so an idle worker cannot miss it between its check and its
        // wait.
        std::lock_guard lock(pool_->mutex);
        pool_->quit = true;
    }
    pool_->start.notify_all();
    for (std::thread& worker : pool_->workers)
        worker.join();
}

void GridAccumulator::add(std::unique_ptr<Footprint> footprint)
{
    if (!footprint || stopped_)
        return;
    // The work estimate is the column count times the rows per column.
    pendingWork_ += (footprint->lastColumn - footprint->firstColumn + 1) * footprint->rowsPerColumn;
    pending_.push_back(std::move(footprint));
    // A batch is sent at 512 footprints or at about four million node visits.
    if (pending_.size() >= 512 || pendingWork_ >= 4e6)
        applyBatch();
}

void GridAccumulator::addOutcomeRisk(BandTable& bands, float sourceX, float sourceY, float centreX, float centreY,
                                     const RoutePieces* route)
{
    if (bands.count() <= 0 || stopped_)
        return;
    // Without a route, the table is used at the centre itself.
    if (!route) {
        add(makeCircleFootprint(grid_, bands, centreX, centreY));
        return;
    }
    // thinned once: every piece takes the same table, its values times the piece's share
    prepareCircleBands(grid_, bands);
    const float reach = bands.radius.back();
    if (!(reach >= 0) || !std::isfinite(reach))
        return; // a band without a reach touches no node
    // The copy is already thinned, so the preparation in makeCircleFootprint leaves it unchanged.
    BandTable shared = bands;
    for (float& value : shared.value)
        value = static_cast<float>(value * route->share);
    // Each piece's circle keeps the centre's offset from the source.
    const float moveX = centreX - sourceX;
    const float moveY = centreY - sourceY;
    // The nodes a piece's circles can reach lie within its reach of the piece; a step more on
    // each side covers the single-precision offsets of the footprint. Most pieces of a long
    // route lie far off the grid: they are passed by before any footprint is built.
    const double margin = static_cast<double>(reach) + grid_.step;
    const double lowX = static_cast<double>(grid_.originX) - margin;
    const double highX = static_cast<double>(grid_.nodeX(grid_.lastColumn)) + margin;
    const double lowY = static_cast<double>(grid_.originY) - margin;
    const double highY = static_cast<double>(grid_.nodeY(grid_.lastRow)) + margin;
    for (const RoutePiece& middle : route->middles) {
        if (stopped_)
            return;
        if (stopPoll_ && (*stopPoll_)()) {
            stopped_ = true;
            return;
        }
        const float x = middle.x + moveX;
        const float y = middle.y + moveY;
        // The negated test also skips a NaN position.
        if (!(x >= lowX && x <= highX && y >= lowY && y <= highY))
            continue;
        add(makeCircleFootprint(grid_, shared, x, y));
    }
}

void GridAccumulator::addCloudRisk(const geometry::CloudOutlineTables& outlines, int m, std::span<const float> values,
                                   float sourceX, float sourceY, double angle)
{
    add(makeCloudFootprint(grid_, outlines, m, values, sourceX, sourceY, angle));
}

void GridAccumulator::addPolygonValues(std::span<const std::string> outlines, std::span<const float> values)
{
    add(makePolygonFootprint(grid_, outlines, values));
}

// Sends what is pending, waits for it while yielding, and returns false once a stop or a cancel
// has happened. Footprints still pending after a stop are dropped.
bool GridAccumulator::flush()
{
    if (!pending_.empty() && !stopped_)
        applyBatch();
    waitForBatch(true);
    pending_.clear();
    pendingWork_ = 0;
    return !stopped_;
}

void GridAccumulator::waitForBatch(bool yield)
{
    if (!running_)
        return;
    Pool& pool = *pool_;
    std::unique_lock lock(pool.mutex);
    while (pool.remaining > 0) {
        // Wakes every 50 ms so the control can be serviced while the workers run.
        if (pool.done.wait_for(lock, std::chrono::milliseconds(50), [&] { return pool.remaining == 0; }))
            break;
        if (yield && control_) {
            // The mutex is released during the control call so that workers can take it to finish.
            lock.unlock();
            if (control_->appendDotAndYield(30, 17))
                pool.cancel = true;
            lock.lock();
        }
    }
    running_ = false;
    // The footprints are released only here, after every worker is done with them.
    inFlight_.clear();
    if (pool.cancel)
        stopped_ = true;
    if (pool.failure) {
        std::exception_ptr failure = pool.failure;
        pool.failure = nullptr;
        // The failure is cleared before it is rethrown, so it is reported once.
        std::rethrow_exception(failure);
    }
}

void GridAccumulator::applyBatch()
{
    // the previous batch first: a node's footprints are applied in the order they were added
    waitForBatch(true);
    if (stopped_)
        return;
    if (control_ && control_->stopRequested()) {
        stopped_ = true;
        return;
    }
    // Columns split so that every worker gets about the same number of nodes to visit.
    int low = grid_.lastColumn;
    int high = 0;
    for (const auto& footprint : pending_) {
        low = std::min(low, footprint->firstColumn);
        high = std::max(high, footprint->lastColumn);
    }
    // Only an empty pending list leaves low above high.
    if (low > high) {
        pending_.clear();
        pendingWork_ = 0;
        return;
    }
    // Difference array: +rows at a footprint's first column and −rows just past its last; the
    // prefix sums below give the node visits of each column.
    std::vector<double> work(static_cast<std::size_t>(high - low + 2), 0.0);
    for (const auto& footprint : pending_) {
        work[static_cast<std::size_t>(footprint->firstColumn - low)] += footprint->rowsPerColumn;
        work[static_cast<std::size_t>(footprint->lastColumn - low) + 1] -= footprint->rowsPerColumn;
        nodesVisited_ += (footprint->lastColumn - footprint->firstColumn + 1) * footprint->rowsPerColumn;
    }
    double total = 0;
    for (std::size_t c = 0; c + 1 < work.size(); ++c) {
        if (c > 0)
            work[c] += work[c - 1];
        total += work[c];
    }
    Pool& pool = *pool_;
    // Bounds that are never set stay at high + 1, so workers past the split get an empty range.
    pool.bounds.assign(static_cast<std::size_t>(threads_) + 1, high + 1);
    pool.bounds[0] = low;
    {
        double running = 0;
        int t = 1;
        // Footprints over columns 2..4 with 10 rows and 3..5 with 6 rows give per-column work 10,
        // 16, 16, 6 and a total of 48. With two workers, the running sum first reaches 24 at
        // column 3, so the bounds are 2, 4, 6.
        for (int c = low; c <= high && t < threads_; ++c) {
            running += work[static_cast<std::size_t>(c - low)];
            while (t < threads_ && running >= total * t / threads_)
                pool.bounds[static_cast<std::size_t>(t++)] = c + 1;
        }
    }

    // Applied while the caller gathers the next batch.
    inFlight_.swap(pending_);
    pending_.clear();
    pendingWork_ = 0;
    {
        std::lock_guard lock(pool.mutex);
        // Published under the mutex together with the new generation, so a waking worker sees this
        // batch, a clear cancel flag and no old failure.
        pool.batch = &inFlight_;
        pool.remaining = threads_;
        pool.cancel = false;
        pool.failure = nullptr;
        ++pool.generation;
    }
    running_ = true;
    pool.start.notify_all();
}

} // namespace quarnel::risk
