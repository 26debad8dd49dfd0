#include "map/geometry/zoneoutlines.h"

#include "map/geometry/pointlist.h"
#include "platform/core/numtext.h"

#include <algorithm>
#include <cmath>

namespace quarnel::geometry {

namespace {

// The outlines' own constants: their texts are stored and compared, so they stay as they are.
constexpr double pi = 3.14159;
constexpr double halfPi = pi / 2; // 1.570795
constexpr double squareRootOfTwo = 1.414;
constexpr int maxArcSteps = 8;

void appendPoint(std::string& text, const std::string& x, const std::string& y)
{
    text += x;
    text += ',';
    text += y;
    text += '|';
}

struct Route {
    std::vector<float> xs;
    std::vector<float> ys;
};

Route readDisplacedRoute(std::string_view route, float sourceX, float sourceY, float centreX, float centreY)
{
    const float shiftX = centreX - sourceX;
    const float shiftY = centreY - sourceY;
    Route r;
    forEachPointItem(route, [&](std::string_view x, std::string_view y) {
        const std::optional<double> px = numtext::parseNumber(x);
        if (!px) {
            throw PointListError(x);
        }
        const std::optional<double> py = numtext::parseNumber(y);
        if (!py) {
            throw PointListError(y);
        }
        r.xs.push_back(static_cast<float>(*px + shiftX));
        r.ys.push_back(static_cast<float>(*py + shiftY));
    });
    return r;
}

// Direction of a segment: pi / 2 due north, -pi / 2 due south and for a segment of length 0.
double direction(float dx, float dy)
{
    if (dx == 0) {
        return dy > 0 ? halfPi : -halfPi;
    }
    const float slope = dy / dx;
    double theta = std::atan(static_cast<double>(slope));
    if (dx < 0) {
        theta += pi;
    }
    return theta;
}

struct WorldPoint {
    double x;
    double y;
};

// A point given in the frame of a segment (u along it, v to its left, origin at a route
// point), back in world metres and floored to hundredths.
WorldPoint framePoint(double u, double v, double theta, float originX, float originY)
{
    const double c = std::cos(theta);
    const double s = std::sin(theta);
    const double x = u * c - v * s + originX;
    const double y = u * s + v * c + originY;
    return {std::floor(x * 100) / 100, std::floor(y * 100) / 100};
}

class CorridorBuilder {
public:
    CorridorBuilder(const Route& route, float halfWidth, const std::function<bool()>& stop)
        : xs_(route.xs), ys_(route.ys), r_(halfWidth), h_(halfWidth / squareRootOfTwo), stop_(stop)
    {
    }

    //! The build ended at a stop.
    bool stopped() const { return stopped_; }

    std::string build()
    {
        const int n = static_cast<int>(xs_.size());
        if (n < 2 || !(r_ > 0) || !std::isfinite(r_)) {
            return {};
        }
        for (int i = 0; i + 1 < n; ++i) {
            if (stopAsked())
                return {};
            segment(i, n);
        }
        const auto finite = [](const WorldPoint& p) { return std::isfinite(p.x) && std::isfinite(p.y); };
        if (!std::all_of(left_.begin(), left_.end(), finite) ||
            !std::all_of(rightReversed_.begin(), rightReversed_.end(), finite)) {
            return {}; // a route beyond the range of the numbers: no outline rather than "NaN"
        }
        std::string text;
        std::size_t written = 0;
        for (const WorldPoint& p : left_) {
            if (++written % pointsPerStopTest == 0 && stopAsked())
                return {};
            appendPoint(text, numtext::doubleText(p.x), numtext::doubleText(p.y));
        }
        for (auto it = rightReversed_.rbegin(); it != rightReversed_.rend(); ++it) {
            if (++written % pointsPerStopTest == 0 && stopAsked())
                return {};
            appendPoint(text, numtext::doubleText(it->x), numtext::doubleText(it->y));
        }
        return text;
    }

private:
    //! Points written between two stop tests: about what one segment adds.
    static constexpr std::size_t pointsPerStopTest = 4;

    bool stopAsked()
    {
        if (!stopped_ && stop_ && stop_())
            stopped_ = true;
        return stopped_;
    }

    // Segment i runs from route point i to i + 1 (0-based here).
    void segment(int i, int n)
    {
        const float dx = xs_[i + 1] - xs_[i];
        const float dy = ys_[i + 1] - ys_[i];
        const double theta1 = direction(dx, dy);
        const double length = std::sqrt(static_cast<double>(dx) * dx + static_cast<double>(dy) * dy);
        const bool last = i + 2 == n;

        double theta2 = 0;
        double leftLength = length;
        double rightLength = length;
        bool bevel = false;
        if (!last) {
            const float dx2 = xs_[i + 2] - xs_[i + 1];
            const float dy2 = ys_[i + 2] - ys_[i + 1];
            theta2 = direction(dx2, dy2);
            const double turn = theta2 - theta1;
            const double t = r_ * std::tan(turn / 2);
            leftLength = length - t;
            rightLength = length + t;
            // A bend that turns almost back puts the inner crossing point far out along the
            // segment lines (millions of metres for a full reversal): cut the inner side
            // off instead when that point lies beyond the shorter of the two segments.
            const double nextLength =
                std::sqrt(static_cast<double>(dx2) * dx2 + static_cast<double>(dy2) * dy2);
            bevel = std::fabs(t) > std::min(length, nextLength);
        }

        const auto at = [&](double u, double v) { return framePoint(u, v, theta1, xs_[i], ys_[i]); };
        const auto next = [&](double u, double v) {
            return framePoint(u, v, theta2, xs_[i + 1], ys_[i + 1]);
        };

        if (i == 0) {
            left_ = {at(-r_, 0), at(-h_, h_), at(0, r_)};
            rightReversed_ = {at(-h_, -h_), at(0, -r_)};
        }

        // Left side at the end of the segment.
        if (leftLength > length) {
            outerSide(at(length, r_), i, theta2, +1, left_);
        } else if (bevel) {
            left_.push_back(at(length, r_));
            left_.push_back(next(0, r_));
        } else {
            left_.push_back(at(leftLength, r_));
        }

        // Right side, mirrored; its points go in front of the right text.
        if (rightLength > length) {
            outerSide(at(length, -r_), i, theta2, -1, rightReversed_);
        } else if (bevel) {
            rightReversed_.push_back(at(length, -r_));
            rightReversed_.push_back(next(0, -r_));
        } else {
            rightReversed_.push_back(at(rightLength, -r_));
        }

        if (last) {
            left_.push_back(at(length + h_, h_));
            rightReversed_.push_back(at(length + h_, -h_));
            left_.push_back(at(length + r_, 0));
        }
    }

    // The outer side of a bend: the end of the incoming edge q, the arc points around the
    // route point, the start of the outgoing edge. side is +1 on the left, -1 on the right.
    void outerSide(WorldPoint q, int i, double theta2, int side, std::vector<WorldPoint>& out)
    {
        out.push_back(q);
        const float bx = xs_[i + 1];
        const float by = ys_[i + 1];
        const double start = std::cos(theta2) * (q.x - bx) + std::sin(theta2) * (q.y - by);
        const double arcStep = r_ / 4;
        const double rSquared = static_cast<double>(r_) * r_;
        // the edge end lies at most a half-width before the route point: four steps reach it,
        // the rest is room for the flooring of q; far out (1e20) u no longer moves by a step
        for (int k = 1; k <= maxArcSteps; ++k) {
            const double u = start + k * arcStep;
            if (!(u < 0)) {
                break;
            }
            if (u * u > rSquared) {
                continue; // q's flooring put it before the arc: no point of the circle here
            }
            const double v = std::sqrt(rSquared - u * u);
            out.push_back(framePoint(u, side * v, theta2, bx, by));
        }
        out.push_back(framePoint(0, side * r_, theta2, bx, by));
    }

    const std::vector<float>& xs_;
    const std::vector<float>& ys_;
    float r_;
    double h_;
    const std::function<bool()>& stop_;
    bool stopped_ = false;
    std::vector<WorldPoint> left_;
    std::vector<WorldPoint> rightReversed_; // the right text read backwards
};

} // namespace

std::string CircleToOctagonText(float r, float x, float y)
{
    if (!(r > 0)) {
        return {};
    }
    // h is rounded to hundredths through its text and used as that number from then on.
    const double h = numtext::val(numtext::format(r / squareRootOfTwo, "0.00"));
    const auto single = [](float v) { return numtext::singleText(v); };
    const auto wide = [](double v) { return numtext::doubleText(v); };
    std::string text;
    appendPoint(text, single(x - r), single(y));
    appendPoint(text, wide(x - h), wide(y + h));
    appendPoint(text, single(x), single(y + r));
    appendPoint(text, wide(x + h), wide(y + h));
    appendPoint(text, single(x + r), single(y));
    appendPoint(text, wide(x + h), wide(y - h));
    appendPoint(text, single(x), single(y - r));
    appendPoint(text, wide(x - h), wide(y - h));
    return text;
}

std::string BuildRouteCorridorText(float halfWidth, float sourceX, float sourceY, float centreX,
                                   float centreY, std::string_view route, const std::function<bool()>& stop)
{
    const Route points = readDisplacedRoute(route, sourceX, sourceY, centreX, centreY);
    return CorridorBuilder(points, halfWidth, stop).build();
}

std::vector<std::string> BuildRouteCorridors(std::span<const float> halfWidths, float sourceX,
                                             float sourceY, float centreX, float centreY,
                                             std::string_view route, const std::function<bool()>& stop)
{
    const Route points = readDisplacedRoute(route, sourceX, sourceY, centreX, centreY);
    std::vector<std::string> outlines;
    outlines.reserve(halfWidths.size());
    bool stopped = false;
    for (const float halfWidth : halfWidths) {
        if (stopped) {
            outlines.emplace_back();
            continue;
        }
        CorridorBuilder builder(points, halfWidth, stop);
        outlines.push_back(builder.build());
        stopped = builder.stopped();
    }
    return outlines;
}

} // namespace quarnel::geometry
