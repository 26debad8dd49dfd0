#pragma once
// Closing a cloud profile into an outline around its source at the origin.
//
// A cloud profile (CloudProfileText) is a point-list text holding the upper edge of a cloud
// symmetric about its downwind axis, in the cloud's own frame: x metres downwind of the
// source, y metres crosswind (y >= 0), points from the source end to the far end. The lower
// edge is its mirror image. The cloud's reach is its largest x, at least 0.
//
// Widening by a half-angle a (radians, counterclockwise; 0 for none) turns every upper-edge
// point by a (a first rounded to single precision) and takes the mirror images of the turned
// points as the lower edge, so the outline covers the cloud swinging over the sector -a..+a;
// the tip (reach, 0) stays on the axis.

#include <span>
#include <string>
#include <vector>

namespace quarnel::geometry {

//! A table of single-precision numbers with rows 0..rows-1 and columns 0..columns-1.
class OutlineTable {
public:
    void resize(int rows, int columns);
    int rows() const { return rows_; }
    int columns() const { return columns_; }
    float& operator()(int row, int column) { return values_[size_t(row) * columns_ + column]; }
    float operator()(int row, int column) const { return values_[size_t(row) * columns_ + column]; }

private:
    int rows_ = 0;
    int columns_ = 0;
    std::vector<float> values_;
};

//! The outlines of several clouds: row k (1..n) holds cloud k's vertices from column 0 on,
//! ending before the first column whose x and y are both -1 (the end marker); row 0 and the
//! columns after the end marker stay 0.
struct CloudOutlineTables {
    OutlineTable x;
    OutlineTable y;
};

//! Closes the profiles (cloud k = profiles[k - 1]) into the tables, which are dimensioned
//! afresh: rows 0..n, columns 0..2c + 2 for the longest profile's last index c (at least
//! columns 0..2, so that a set of profiles without two points still holds, per cloud, the
//! source point and the end marker). Row k holds: the source (0, 0) (the profile's own first
//! point is not used), profile points 1..c_k (widened), the tip (reach, 0), the mirror
//! images of the points in columns c_k..1, the end marker. A profile of fewer than two points
//! gives the source point and the end marker at column 1: an outline without area.
//! A coordinate that is not a number throws PointListError.
void BuildCloudOutlines(std::span<const std::string> profiles, CloudOutlineTables& tables,
                        double widening);

//! Number of vertices of cloud k's outline in the tables (the column of its end marker).
int CloudOutlineVertexCount(const CloudOutlineTables& tables, int k);

//! Replaces the profile in text by the closed outline as a point-list text, widened by a and
//! then turned counterclockwise by r (radians; 0 for none). Interior profile points on the
//! axis (y exactly 0) are dropped; fewer than three remaining points give the empty text.
//! Without widening: p0..pn, then the mirror images of p(n-1)..p1; with widening: the turned
//! p0..pn, the tip (reach, 0), the mirror images of the turned pn..p1. Every vertex is written
//! with the format "0.00" (turned in double precision when r is not 0). An outline with a
//! vertex beyond the single range (or not a number) gives the empty text: no zone.
//! A coordinate that is not a number throws PointListError and leaves text unchanged.
void BuildCloudOutlineText(std::string& text, double widening, double rotation);

} // namespace quarnel::geometry
