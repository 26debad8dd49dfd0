/*
 * Turns point-list profiles into closed outlines that are mirrored about the x axis.
 * BuildCloudOutlines fills one row per profile in a pair of coordinate tables and ends each row
 * with a (-1, -1) marker, which CloudOutlineVertexCount looks for. BuildCloudOutlineText rewrites
 * one profile text as the text of its outline. Both read points through readProfile. When the
 * widening angle is nonzero, both turn the profile points with Turn before mirroring, so the
 * mirrored lower half turns the opposite way.
 */
#include "map/geometry/cloudoutlines.h"

#include "map/geometry/pointlist.h"
#include "platform/core/numtext.h"

#include <algorithm>
#include <cmath>

namespace quarnel::geometry {

namespace {

struct Profile {
    std::vector<float> xs;
    std::vector<float> ys;
    // The largest x of the profile as read. It starts at 0, so it is never negative.
    float reach = 0;
    int last() const { return static_cast<int>(xs.size()) - 1; }
};

Profile readProfile(std::string_view text)
{
    Profile p;
    ParsePointList(text, p.xs, p.ys);
    for (const float x : p.xs) {
        if (x > p.reach) {
            p.reach = x;
        }
    }
    return p;
}

struct Turn {
    // The cosine and sine are taken of the angle after it is narrowed to float, not of the double
    // that was passed in.
    explicit Turn(double angle)
        : single(static_cast<float>(angle)),
          cosine(std::cos(static_cast<double>(single))),
          sine(std::sin(static_cast<double>(single)))
    {
    }
    float single;
    double cosine;
    double sine;
    // A standard rotation by the angle in radians, worked in double and narrowed back to float.
    void apply(float& x, float& y) const
    {
        const double tx = x * cosine - y * sine;
        const double ty = x * sine + y * cosine;
        x = static_cast<float>(tx);
        y = static_cast<float>(ty);
    }
};

} // namespace

void OutlineTable::resize(int rows, int columns)
{
    rows_ = rows;
    columns_ = columns;
    // Every cell is reset to 0, so row 0 and the cells after a row's marker read as 0.
    values_.assign(size_t(rows) * columns, 0.0f);
}

void BuildCloudOutlines(std::span<const std::string> profiles, CloudOutlineTables& tables, double widening)
{
    std::vector<Profile> clouds;
    clouds.reserve(profiles.size());
    int longest = 0;
    for (const std::string& text : profiles) {
        clouds.push_back(readProfile(text));
        longest = std::max(longest, clouds.back().last());
    }
    const int n = static_cast<int>(clouds.size());
    // Columns 0..2c + 2; at least 0..2 so that every row can hold the source point and the
    // end marker even when no profile has two points.
    const int columns = std::max(2 * longest + 2, 2) + 1;
    tables.x.resize(n + 1, columns);
    tables.y.resize(n + 1, columns);

    const bool widen = widening != 0;
    const Turn turn(widening);
    for (int k = 1; k <= n; ++k) {
        const Profile& p = clouds[k - 1];
        const int c = p.last();
        // This marker survives only when the profile has fewer than two points. Column 0 stays 0,
        // so CloudOutlineVertexCount returns 1 for such a row.
        tables.x(k, 1) = -1;
        tables.y(k, 1) = -1;
        if (c < 1) {
            continue;
        }
        // Profile point 0 is not used: column 0 is always the origin.
        tables.x(k, 0) = 0;
        tables.y(k, 0) = 0;
        for (int j = 1; j <= c; ++j) {
            float x = p.xs[j];
            float y = p.ys[j];
            if (widen) {
                turn.apply(x, y);
            }
            tables.x(k, j) = x;
            tables.y(k, j) = y;
        }
        // For c = 2 the row becomes origin, P1, P2, (reach, 0), P2 mirrored, P1 mirrored, marker,
        // which is 6 vertices.
        tables.x(k, c + 1) = p.reach;
        tables.y(k, c + 1) = 0;
        for (int j = 1; j <= c; ++j) {
            tables.x(k, c + 1 + j) = tables.x(k, c + 1 - j);
            tables.y(k, c + 1 + j) = -tables.y(k, c + 1 - j);
        }
        tables.x(k, 2 * c + 2) = -1;
        tables.y(k, 2 * c + 2) = -1;
    }
}

int CloudOutlineVertexCount(const CloudOutlineTables& tables, int k)
{
    // The count is the index of the first column whose x and y are both -1. If no column has the
    // marker, the count is the full width.
    for (int j = 0; j < tables.x.columns(); ++j) {
        if (tables.x(k, j) == -1 && tables.y(k, j) == -1) {
            return j;
        }
    }
    return tables.x.columns();
}

void BuildCloudOutlineText(std::string& text, double widening, double rotation)
{
    Profile p = readProfile(text);
    int n = p.last();
    if (n > 1) {
        // interior points on the axis are dropped; the first and the last stay
        size_t kept = 1;
        for (int j = 1; j < n; ++j) {
            if (p.ys[j] != 0) {
                p.xs[kept] = p.xs[j];
                p.ys[kept] = p.ys[j];
                ++kept;
            }
        }
        p.xs[kept] = p.xs[n];
        p.ys[kept] = p.ys[n];
        p.xs.resize(kept + 1);
        p.ys.resize(kept + 1);
        n = static_cast<int>(kept);
    }
    if (n <= 1) {
        text.clear();
        return;
    }

    std::vector<float> qx(p.xs);
    std::vector<float> qy(p.ys);
    // Continuing that example with widening: the three turned points, then (20,0), then mirrors of
    // turned points 2 and 1, for 6 vertices. Without widening only (10,-3) is added, for 4
    // vertices.
    if (widening != 0) {
        const Turn turn(widening);
        for (int j = 0; j <= n; ++j) {
            turn.apply(qx[j], qy[j]);
        }
        qx.push_back(p.reach);
        qy.push_back(0);
        for (int j = n; j >= 1; --j) {
            qx.push_back(qx[j]);
            qy.push_back(-qy[j]);
        }
    } else {
        for (int j = n - 1; j >= 1; --j) {
            qx.push_back(qx[j]);
            qy.push_back(-qy[j]);
        }
    }

    std::string outline;
    const double cosine = std::cos(rotation);
    const double sine = std::sin(rotation);
    // every coordinate must read back as a single: beyond that range there is no outline
    const auto readable = [](double v) { return numtext::fitsSingle(v); };
    for (size_t j = 0; j < qx.size(); ++j) {
        if (rotation != 0) {
            const double x = qx[j] * cosine - qy[j] * sine;
            const double y = qx[j] * sine + qy[j] * cosine;
            if (!readable(x) || !readable(y)) {
                text.clear();
                return;
            }
            outline += numtext::format(x, "0.00");
            outline += ',';
            outline += numtext::format(y, "0.00");
        } else {
            if (!readable(qx[j]) || !readable(qy[j])) {
                text.clear();
                return;
            }
            outline += numtext::format(qx[j], "0.00");
            outline += ',';
            outline += numtext::format(qy[j], "0.00");
        }
        outline += '|';
    }
    text = std::move(outline);
}

} // namespace quarnel::geometry
