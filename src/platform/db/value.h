#pragma once
// A field value as the database holds it: Null, a whole number, a real number or a text.
// Conversions follow what readers of stored project files need: Null reads as 0 or "",
// a text reads as the number it starts with, and any non-zero value is True.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace quarnel::db {

//! Yes/No fields hold -1 for True and 0 for False, as the stored files always have.
inline constexpr int trueValue = -1;
inline constexpr int falseValue = 0;

class Value {
public:
    Value() = default;
    Value(std::nullptr_t) {}
    Value(int v) : data_(static_cast<std::int64_t>(v)) {}
    Value(long v) : data_(static_cast<std::int64_t>(v)) {}
    Value(long long v) : data_(static_cast<std::int64_t>(v)) {}
    Value(double v) : data_(v) {}
    Value(float v) : data_(static_cast<double>(v)) {}
    Value(std::string v) : data_(std::move(v)) {}
    Value(std::string_view v) : data_(std::string(v)) {}
    Value(const char* v) : data_(std::string(v)) {}
    // A bool would become 1; Yes/No fields need -1. Use Value::boolean.
    Value(bool) = delete;
    // A bool is stored the way Yes/No fields are: -1 or 0. Explicit to keep a
    // pointer or a stray conversion from turning silently into a Boolean.
    static Value boolean(bool v) { return Value(v ? trueValue : falseValue); }

    bool isNull() const { return std::holds_alternative<std::monostate>(data_); }
    bool isInteger() const { return std::holds_alternative<std::int64_t>(data_); }
    bool isReal() const { return std::holds_alternative<double>(data_); }
    bool isText() const { return std::holds_alternative<std::string>(data_); }

    //! Whole number: Null is 0, a real is truncated toward zero, a text is read as a number;
    //! a real beyond the 64-bit range gives the nearest end of it, not a number gives 0.
    std::int64_t toInt64() const;
    int toInt() const { return static_cast<int>(toInt64()); }
    //! As toInt64, when the whole number fits an int (32 bits); nothing when it lies beyond
    //! (or is not a number at all: NaN or an infinity).
    std::optional<int> toIntIfFits() const;
    //! Real number: Null is 0, a text is read as the number it starts with (else 0).
    double toDouble() const;
    //! Text: Null is "", a number in the shortest form that reads back exactly ("2.5",
    //! "1e-05"). Where a number is shown as the program's own number text, use numtext.
    std::string toText() const;
    //! Yes/No: any non-zero number is True; Null and 0 are False; a text is True when it reads as a non-zero number.
    bool toBool() const;
    //! The number a text holds in full (surrounding blanks allowed), or nothing.
    std::optional<double> toNumber() const;

    Value(const Value& other) = default;
    Value& operator=(const Value& other) = default;
    Value(Value&& other) noexcept { take(other); }
    Value& operator=(Value&& other) noexcept
    {
        if (this != &other) {
            data_.emplace<std::monostate>();
            take(other);
        }
        return *this;
    }

    bool operator==(const Value& other) const = default;

private:
    // A move constructs the alternative the index names. The variant's own move goes through
    // a visit over every alternative, and GCC 12 then warns that the string of a moved value
    // holding a number (Value(3) pushed into a vector) may be read uninitialised; a switch on
    // the index lets it see which alternative the value holds.
    void take(Value& other) noexcept
    {
        switch (other.data_.index()) {
        case 1:
            data_.emplace<1>(*std::get_if<1>(&other.data_));
            break;
        case 2:
            data_.emplace<2>(*std::get_if<2>(&other.data_));
            break;
        case 3:
            data_.emplace<3>(std::move(*std::get_if<3>(&other.data_)));
            break;
        default:
            break; // Null
        }
    }

    std::variant<std::monostate, std::int64_t, double, std::string> data_;
};

} // namespace quarnel::db
