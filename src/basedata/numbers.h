#pragma once
// The number texts of the base-data editors, in one place: reading a typed text as
// a number and writing the texts the panels show.

#include <optional>
#include <string>
#include <string_view>

namespace basedata {

//! The single-precision number a typed text holds in full (blanks around it allowed),
//! or nothing for a text that is no number.
std::optional<float> readSingle(std::string_view text);
//! The same in double precision.
std::optional<double> readDouble(std::string_view text);
//! The plain text of a single-precision number ("92.5", "100.0001").
std::string singleText(float value);
//! A number with three decimals ("7.500").
std::string formatFixed3(double value);
//! A number with two decimals ("12.00").
std::string formatFixed2(double value);

}  // namespace basedata
