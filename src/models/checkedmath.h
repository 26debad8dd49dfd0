#pragma once
// Arithmetic that stops where the models' arithmetic must stop: a division by
// zero, an overflow, an invalid power or square root or logarithm throws
// ArithmeticFailure instead of carrying an infinity or NaN into a result. A
// calculate method catches it at its own boundary and ends the call the way
// its model prescribes.

#include <cmath>
#include <limits>

namespace quarn2 {

struct ArithmeticFailure {};

namespace checked {

inline double finite(double v)
{
    if (!std::isfinite(v))
        throw ArithmeticFailure{};
    return v;
}

//! Rounds to a Single; a value beyond the range of a Single is an overflow.
inline float single(double v)
{
    if (!std::isfinite(v) || std::fabs(v) > static_cast<double>(std::numeric_limits<float>::max()))
        throw ArithmeticFailure{};
    return static_cast<float>(v);
}

inline double divide(double numerator, double denominator)
{
    if (denominator == 0.0)
        throw ArithmeticFailure{};
    return finite(numerator / denominator);
}

//! base ^ exponent: a negative base needs a whole exponent, zero a non-negative one.
inline double power(double base, double exponent)
{
    if (base < 0.0 && std::trunc(exponent) != exponent)
        throw ArithmeticFailure{};
    if (base == 0.0 && exponent < 0.0)
        throw ArithmeticFailure{};
    return finite(std::pow(base, exponent));
}

inline double squareRoot(double v)
{
    if (v < 0.0 || std::isnan(v))
        throw ArithmeticFailure{};
    return finite(std::sqrt(v));
}

inline double logarithm(double v)
{
    if (!(v > 0.0))
        throw ArithmeticFailure{};
    return finite(std::log(v));
}

inline double exponential(double v) { return finite(std::exp(v)); }

} // namespace checked
} // namespace quarn2
