#pragma once
// Polygon routines that cross a polygon with a line parallel to an axis.
//
// A polygon is two parallel arrays of single-precision vertex coordinates, vertices 0 to n - 1;
// edge j runs from vertex j to vertex (j + 1) mod n, so the last edge closes the outline. All
// crossings, lengths and sums are single-precision numbers, rounded after every operation.
//
// Crossing of edge j by the vertical line at x: the edge takes part when x lies between its
// end abscissae; a vertical edge never yields a crossing; the height is interpolated from
// the edge's start vertex, either "product first" (Y(j) + (Y(k) - Y(j)) * (x - X(j)) / dX) or
// "slope first" (the slope rounded to single, then multiplied), as each routine states.
//
// Inside and outside along a line (PointInPolygonVertical, PolygonChordAtX, ScanPolygonArea,
// ValueOfEnclosingPolygon): the crossings of the line are sorted along it, and a stretch of
// the line is inside where the outline winds around it (the senses of the crossings before it
// do not cancel); a point on the outline counts as inside. For an outline that does not
// overlap itself this is the even-odd rule: the crossings are paired first with second, third
// with fourth. A ∩-, ⊃- or U-shaped outline cut four times thus gives two separate stretches,
// where pairing the crossings in the order the edges meet them joined the wrong ones; and the
// corridor around a route that turns back or crosses itself, which overlaps itself, keeps its
// doubly covered area inside. An edge that merely touches the line at one end vertex is
// counted so that a line through a vertex where the outline passes from one side to the
// other crosses once, and a line through a vertex where the outline turns back touches it
// there; an edge lying on the line belongs to the polygon. For an outline that a line cuts
// at most twice the result is that of the two crossings as they are.
//
// No routine here allocates per call once its working buffers (one per thread) have grown to
// the largest polygon seen; ValueOfEnclosingPolygon allocates nothing at all.

#include <span>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace quarnel::geometry {

//! A non-owning callable taking a vertical chord: x and the chord's low and high y
//! (world metres). It refers to the caller's callable (a lambda passed in the call lives
//! long enough).
class ChordSink {
public:
    ChordSink() = default;
    template <typename F>
        requires(!std::is_same_v<std::remove_cvref_t<F>, ChordSink>)
    ChordSink(F&& f) // NOLINT(google-explicit-constructor): passed like a callback
        : object_(const_cast<void*>(static_cast<const void*>(&f))),
          call_([](void* o, float x, float low, float high) {
              (*static_cast<std::remove_reference_t<F>*>(o))(x, low, high);
          })
    {
    }
    explicit operator bool() const { return call_ != nullptr; }
    void operator()(float x, float low, float high) const { call_(object_, x, low, high); }

private:
    void* object_ = nullptr;
    void (*call_)(void*, float, float, float) = nullptr;
};

//! Next pair of crossings of the vertical line at x, walking the edges from edge i to the
//! closing edge (crossing height product first). Once the first crossing is held, an edge
//! whose start vertex lies at that height is passed by, so a line through a vertex yields it
//! once. Returns found; y1 and y2 are the first and second crossing in walk order. On return
//! i is the vertex ending the edge of the second crossing (0 after the closing edge), or
//! n - 1 when fewer than two crossings were found. Pairs are in walk order: callers that need
//! inside chords of outlines cut more than twice test each pair themselves.
bool VerticalLineCrossings(float x, int& i, int n, std::span<const float> xs,
                           std::span<const float> ys, float& y1, float& y2);

//! Is the point inside the polygon, judged along the line through it on which the across
//! coordinate is q (p: the point's coordinate along that line; ps, qs: the vertex coordinates
//! along and across it; crossings slope first)? Called as (x, y, n, xs, ys) it judges along
//! the horizontal line through (x, y). A point on the outline is inside. Fewer than three
//! vertices enclose nothing.
bool PointInPolygonVertical(float p, float q, int n, std::span<const float> ps,
                            std::span<const float> qs);

//! Length of the polygon's part of the vertical line at x (crossings slope first): the sum
//! of the inside stretches; 0 when the line misses the polygon or n < 3.
float PolygonChordAtX(float x, int n, std::span<const float> ys, std::span<const float> xs);

//! A stretch of a line that lies inside a polygon, from low to high along the line.
struct LineStretch {
    float low;
    float high;
};

//! The stretches of the vertical line at x that lie inside the polygon or on its outline,
//! sorted along the line and disjoint (crossings product first, as VerticalLineCrossings
//! computes them; inside by the rule above). Clears and fills stretches, whose capacity is
//! kept for the next call; no stretch for n < 3.
void VerticalLineStretches(float x, int n, std::span<const float> xs, std::span<const float> ys,
                           std::vector<LineStretch>& stretches);

//! Area of a closed polygon by vertical scan lines (square metres).
//! The lines lie at lo + s, lo + 2s, ... while not beyond hi; each stands for the strip of
//! width s that ends at it and adds the length of its inside stretches times s (a line along a
//! side of the outline takes the stretches of the strip's side). lo and hi are the polygon's
//! least and greatest x, widened to at least -pictureWidth / mapScale ... pictureWidth /
//! mapScale; s is 1 m when 1 / mapScale < 0.2 and otherwise 2, 5 or 10 m for hi - lo up to
//! 500, up to 1000 and above 1000 m. pictureWidth is the map picture's width in picture
//! units and mapScale its picture units per metre; without a scale (mapScale not above 0)
//! the range is the polygon's own. Fewer than three points give 0. Every inside stretch of
//! every line is passed to chords (x, low y, high y), for hatching.
float ScanPolygonArea(std::span<const float> xs, std::span<const float> ys, float pictureWidth,
                      float mapScale, ChordSink chords = {});
//! As above for a point-list text; a coordinate that is not a number throws PointListError.
float ScanPolygonArea(std::string_view pointList, float pictureWidth, float mapScale,
                      ChordSink chords = {});

//! Does at least half of the square of side size centred on (x, y) lie inside the polygon?
//! Summed over vertical strips of width size / 20 inside the square and the polygon's box:
//! each strip adds the inside stretches of its line (crossings product first, sorted along the
//! line, nonzero winding, the outline inside) clipped to the square. False for fewer than
//! three points, for a size that is not a positive number, or when the boxes do not overlap
//! strictly.
bool SquareMostlyInPolygon(float x, float y, float size, std::string_view pointList);

//! Nearest point of the closed outline of vertices 0 to last, and its distance.
//! Per edge the clamped projection of the point onto it (an end vertex when the foot lies
//! off the edge, the vertex itself for an edge of zero length); the first edge's candidate
//! is taken and a later one replaces it only when strictly nearer. When last < 2 the result
//! is -10 and nx, ny are left unchanged.
float NearestPointOnOutline(float x, float y, std::span<const float> xs, std::span<const float> ys,
                            int last, float& nx, float& ny);

//! Bounding box of a polygon, bounds included.
struct PolygonBox {
    float minX = 0;
    float maxX = 0;
    float minY = 0;
    float maxY = 0;
};

//! Many polygons with a value each, in the order they are tested. Build it once (clear()
//! keeps the storage for the next set) and test many points against it.
class PolygonSet {
public:
    void clear();
    void reserve(int polygons, int vertices);
    //! Adds a polygon with the bounding box of its vertices; returns its index (from 0).
    int add(std::span<const float> xs, std::span<const float> ys, float value);
    //! Adds a polygon with a box prepared by the caller.
    int add(std::span<const float> xs, std::span<const float> ys, float value, PolygonBox box);

    int size() const { return static_cast<int>(counts_.size()); }
    int count(int k) const { return counts_[k]; }
    float value(int k) const { return values_[k]; }
    const PolygonBox& box(int k) const { return boxes_[k]; }
    std::span<const float> xs(int k) const { return {xs_.data() + starts_[k], size_t(counts_[k])}; }
    std::span<const float> ys(int k) const { return {ys_.data() + starts_[k], size_t(counts_[k])}; }

private:
    std::vector<float> xs_;
    std::vector<float> ys_;
    std::vector<int> starts_;
    std::vector<int> counts_;
    std::vector<float> values_;
    std::vector<PolygonBox> boxes_;
};

//! Value of the first polygon of the set, in order, that encloses (x, y) (a point on an
//! outline is enclosed), or 0. A polygon is tested only when the point lies in its box;
//! crossings of the vertical line at x product first; fewer than three vertices enclose
//! nothing.
float ValueOfEnclosingPolygon(float x, float y, const PolygonSet& polygons);

} // namespace quarnel::geometry
