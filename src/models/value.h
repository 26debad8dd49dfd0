#pragma once
// The value type of the model library's dispatch interface: what a client sets
// into a property and reads back. It carries the types of the library's
// interface: Single (float), Integer (int), Boolean (16-bit, True = -1), Double,
// String, or nothing (an empty Variant).
//
// Header-only: the program side includes it without linking the library
// (both sides link quarnel_core for the number texts).

#include "platform/core/numtext.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>
#include <variant>

namespace quarn2 {

//! A 16-bit Boolean of the interface: True is -1, False is 0. A model that
//! tests for True compares with -1; any other value counts as False.
struct VbBoolean {
    std::int16_t raw = 0;

    constexpr bool isTrue() const { return raw == -1; }
    static constexpr VbBoolean of(bool value) { return VbBoolean{static_cast<std::int16_t>(value ? -1 : 0)}; }
    friend constexpr bool operator==(VbBoolean, VbBoolean) = default;
};

inline constexpr VbBoolean vbTrue{-1};
inline constexpr VbBoolean vbFalse{0};

enum class ValueType { Empty, Integer, Boolean, Single, Double, String };

class Value {
public:
    Value() = default;
    Value(int v) : data_(v) {}
    Value(VbBoolean v) : data_(v) {}
    Value(float v) : data_(v) {}
    Value(double v) : data_(v) {}
    Value(std::string v) : data_(std::move(v)) {}
    Value(const char* v) : data_(std::string(v)) {}

    ValueType type() const { return static_cast<ValueType>(data_.index()); }
    bool isEmpty() const { return type() == ValueType::Empty; }
    bool isNumber() const { return type() != ValueType::Empty && type() != ValueType::String; }

    // Coercions, as a property assignment of the interface performs them. An
    // empty value reads as 0 or an empty text; a Boolean as -1 or 0; a text as
    // the number it spells ("." as decimal point). nullopt: no such value
    // (a text that is not a number, an infinity or NaN, or a number out of
    // the target's range): the models never see a value that is not finite.
    std::optional<double> toDouble() const;
    std::optional<float> toSingle() const;
    //! Rounded to the nearest integer, halves to even.
    std::optional<int> toInteger() const;
    //! Any non-zero number is True (-1); the texts "True" and "False" in any letter case too.
    std::optional<VbBoolean> toBoolean() const;
    //! Numbers as their general text (a Single with up to 7 significant digits,
    //! a Double with up to 15), Booleans as "True" or "False".
    std::string toText() const;

    // Direct access to the held value, without coercion.
    const std::variant<std::monostate, int, VbBoolean, float, double, std::string>& data() const { return data_; }

    friend bool operator==(const Value&, const Value&) = default;

private:
    static std::optional<double> finiteOrNothing(double v)
    {
        return std::isfinite(v) ? std::optional<double>(v) : std::nullopt;
    }

    std::variant<std::monostate, int, VbBoolean, float, double, std::string> data_;
};

namespace detail {

inline bool equalsIgnoringCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
        if (x != y)
            return false;
    }
    return true;
}

inline std::optional<double> parseNumber(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    if (text.empty())
        return std::nullopt;
    double v = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(v))
        return std::nullopt;
    return v;
}

} // namespace detail

inline std::optional<double> Value::toDouble() const
{
    switch (type()) {
    case ValueType::Empty: return 0.0;
    case ValueType::Integer: return static_cast<double>(std::get<int>(data_));
    case ValueType::Boolean: return static_cast<double>(std::get<VbBoolean>(data_).raw);
    case ValueType::Single: return finiteOrNothing(static_cast<double>(std::get<float>(data_)));
    case ValueType::Double: return finiteOrNothing(std::get<double>(data_));
    case ValueType::String: return detail::parseNumber(std::get<std::string>(data_));
    }
    return std::nullopt;
}

inline std::optional<float> Value::toSingle() const
{
    const auto d = toDouble();
    if (!d || std::fabs(*d) > static_cast<double>(std::numeric_limits<float>::max()))
        return std::nullopt;
    return static_cast<float>(*d);
}

inline std::optional<int> Value::toInteger() const
{
    const auto d = toDouble();
    if (!d || !std::isfinite(*d))
        return std::nullopt;
    const double r = std::nearbyint(*d); // the default rounding mode: halves to even
    if (r < static_cast<double>(std::numeric_limits<int>::min()) || r > static_cast<double>(std::numeric_limits<int>::max()))
        return std::nullopt;
    return static_cast<int>(r);
}

inline std::optional<VbBoolean> Value::toBoolean() const
{
    if (type() == ValueType::Boolean)
        return std::get<VbBoolean>(data_);
    if (type() == ValueType::String) {
        const std::string& s = std::get<std::string>(data_);
        if (detail::equalsIgnoringCase(s, "true"))
            return vbTrue;
        if (detail::equalsIgnoringCase(s, "false"))
            return vbFalse;
    }
    const auto d = toDouble();
    if (!d)
        return std::nullopt;
    return VbBoolean::of(*d != 0.0);
}

inline std::string Value::toText() const
{
    char buffer[64];
    auto shortest = [&buffer](auto v) {
        const auto result = std::to_chars(buffer, buffer + sizeof buffer, v);
        return std::string(buffer, result.ptr);
    };
    switch (type()) {
    case ValueType::Empty: return {};
    case ValueType::Integer: return shortest(std::get<int>(data_));
    case ValueType::Boolean: return std::get<VbBoolean>(data_).raw != 0 ? "True" : "False";
    case ValueType::Single: return quarnel::numtext::singleText(std::get<float>(data_));
    case ValueType::Double: return quarnel::numtext::doubleText(std::get<double>(data_));
    case ValueType::String: return std::get<std::string>(data_);
    }
    return {};
}

} // namespace quarn2
