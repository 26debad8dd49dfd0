#include "platform/db/value.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace quarnel::db {

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// The number at the start of a text, after leading blanks; `consumed` tells how far it reached.
std::optional<double> leadingNumber(std::string_view text, std::size_t& consumed)
{
    std::size_t i = 0;
    while (i < text.size() && isBlank(text[i]))
        ++i;
    std::size_t start = i;
    if (i < text.size() && text[i] == '+')
        ++i; // from_chars takes no plus sign
    double v = 0;
    auto [ptr, ec] = std::from_chars(text.data() + i, text.data() + text.size(), v);
    if (ec != std::errc() || (i > start && i < text.size() && text[i] == '-'))
        return std::nullopt;
    consumed = static_cast<std::size_t>(ptr - text.data());
    return v;
}

} // namespace

std::int64_t Value::toInt64() const
{
    if (auto p = std::get_if<std::int64_t>(&data_))
        return *p;
    const double d = toDouble();
    if (!std::isfinite(d))
        return 0;
    // beyond the range the conversion is undefined: the nearest end instead
    constexpr double twoTo63 = 9223372036854775808.0;
    if (d >= twoTo63)
        return std::numeric_limits<std::int64_t>::max();
    if (d < -twoTo63)
        return std::numeric_limits<std::int64_t>::min();
    return static_cast<std::int64_t>(d);
}

std::optional<int> Value::toIntIfFits() const
{
    if (auto p = std::get_if<std::int64_t>(&data_)) {
        if (*p < std::numeric_limits<int>::min() || *p > std::numeric_limits<int>::max())
            return std::nullopt;
        return static_cast<int>(*p);
    }
    const double d = std::trunc(toDouble());
    if (!(d >= std::numeric_limits<int>::min() && d <= std::numeric_limits<int>::max()))
        return std::nullopt;
    return static_cast<int>(d);
}

double Value::toDouble() const
{
    if (auto p = std::get_if<std::int64_t>(&data_))
        return static_cast<double>(*p);
    if (auto p = std::get_if<double>(&data_))
        return *p;
    if (auto p = std::get_if<std::string>(&data_)) {
        std::size_t consumed = 0;
        return leadingNumber(*p, consumed).value_or(0.0);
    }
    return 0.0;
}

std::optional<double> Value::toNumber() const
{
    if (auto p = std::get_if<std::int64_t>(&data_))
        return static_cast<double>(*p);
    if (auto p = std::get_if<double>(&data_))
        return *p;
    if (auto p = std::get_if<std::string>(&data_)) {
        std::size_t consumed = 0;
        auto v = leadingNumber(*p, consumed);
        if (!v)
            return std::nullopt;
        for (std::size_t i = consumed; i < p->size(); ++i)
            if (!isBlank((*p)[i]))
                return std::nullopt;
        return v;
    }
    return std::nullopt;
}

std::string Value::toText() const
{
    if (auto p = std::get_if<std::string>(&data_))
        return *p;
    if (auto p = std::get_if<std::int64_t>(&data_))
        return std::to_string(*p);
    if (auto p = std::get_if<double>(&data_)) {
        char buffer[64];
        auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, *p);
        return ec == std::errc() ? std::string(buffer, end) : std::string();
    }
    return {};
}

bool Value::toBool() const
{
    if (auto p = std::get_if<std::int64_t>(&data_))
        return *p != 0;
    if (auto p = std::get_if<double>(&data_))
        return *p != 0.0;
    if (std::holds_alternative<std::string>(data_)) {
        auto v = toNumber();
        return v && *v != 0.0;
    }
    return false;
}

} // namespace quarnel::db
