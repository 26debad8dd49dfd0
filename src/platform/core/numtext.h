#pragma once
// Number texts as the stored data and the messages of this system write and read them.
//
// Everything here is locale-independent: "." is always the decimal point, there are no
// thousands separators, and the results do not depend on the user's regional settings.
//
// Digits and rounding
//   A number is first turned into its significant decimal digits: 15 for a double, 7 for a
//   float (single precision). These are the digits of the general text below. Every rounding
//   of this module goes halves away from zero, judged on the exact binary value: 0.5 -> 1,
//   2.5 -> 3, -2.5 -> -3; a float whose exact value is 0.00048828125 has the general text
//   "0.0004882813". format() then rounds those digits again, halves away from zero, to the
//   decimals of its pattern. Going through the general digits first is what makes
//   format(2.675, "0.00") give "2.68" although the double nearest 2.675 lies just below it,
//   and what makes a float keep its seven significant digits: format(2.675f, "0.00") is "2.68".
//
// General text of a number (singleText, doubleText)
//   Up to 7 (float) or 15 (double) significant digits, trailing zeros and a trailing decimal
//   point dropped, "-" for negative values, no leading blank, "0" before a leading decimal
//   point ("0.5", never ".5"). A number whose decimal exponent X (the power of ten of its first
//   significant digit, after rounding) is below -4, or is at least the digit count (7 or 15),
//   is written in E notation: mantissa with its digits, "E", the exponent's sign and at least
//   two exponent digits: 1E-05, 1.5E+07, 8.64192E-06. So for a float:
//     350 -> "350", 1.5 -> "1.5", 0.0001 -> "0.0001", 0.00001 -> "1E-05",
//     1234567 -> "1234567", 12345678 -> "1.234568E+07", -0.25 -> "-0.25", 0 -> "0".
//   Searches for a point in a stored trace ("risk=1E-05", "|350,") rely on this one rule.
//   Negative zero is written "0". NaN and infinities are written "NaN", "Infinity" and
//   "-Infinity", texts that no reader of this module accepts as a number.
//
// Patterns of format()
//   "0", "0.0", "0.00", "0.000", ...  fixed decimals: the integer part in full (at least one
//       digit; "00.0" asks for at least two), then exactly that many decimals.
//       format(0.000015, "0.00") is "0.00"; format(-0.004, "0.00") is "0.00": a value that
//       rounds to zero is written without a sign.
//   "0e+", "0.00e+", "0.00E+", "0.00e-", "0.00e+00", ...  scientific: one integer digit
//       (not 0 unless the value is 0), the decimals, the letter as written in the pattern,
//       the exponent's sign ("+" patterns write "+" and "-", "-" patterns only "-"), and the
//       exponent digits without leading zeros unless the pattern asks for more digits with
//       zeros after the sign: 0.000015 -> "1.50e-5", 1E-6 -> "1e-6", 2E-10 -> "2e-10",
//       0 -> "0.00e+0", 123 -> "1.23e+2", 9.995E-5 -> "1.00e-4".
//   Any other pattern is a programming error and throws std::invalid_argument.
//
// Reading texts
//   val()        the leading number of a text (the rule of Basic's Val): blanks, tabs and line
//                feeds anywhere in the text are ignored; reading stops at the first character
//                that cannot continue a number; "1.5e3x" -> 1500, "  -2 5" -> -25, "abc" -> 0,
//                "" -> 0, "1,5" -> 1, ".5" -> 0.5, "1d2" -> 100 ("D" marks an exponent as
//                "E" does). "&H"/"&O" prefixes are not recognised (they read as 0). A text
//                whose number is beyond the range of a double gives +-infinity.
//   parseNumber() the strict reading of a number typed or stored as text: the whole text,
//                blanks at both ends allowed, must be one number (sign, digits with at most
//                one ".", optional exponent "E"/"D" with optional sign and digits). Empty
//                texts, junk, "1,5", "." and out-of-range values are not numbers (nullopt).
//   parseSingle() the same, then rounded to a float (the text is read as a double first,
//                as Basic's conversion of a text to a Single does); values beyond the float
//                range (fitsSingle) are not numbers.
//
// The single range
//   A double fits a single when it is finite and rounds to a finite float: its magnitude is
//   below the largest float plus half the float's last step there (FLT_MAX + 2^103), so that
//   3.40282356e38 reads as the largest float and 3.4028235677973366e38 does not fit. Every
//   reader of this system that turns a double into a single judges it by fitsSingle; only
//   then is the conversion defined.
//
// Other helpers
//   intFloor()   Basic's Int: the largest whole number not above x (Int(-2.5) = -3).
//   roundToEven() Basic's CInt/CLng rounding: nearest whole number, halves to the even one.
//   like()       Basic's Like operator (case-sensitive, on characters, UTF-8 aware):
//                "*" any run of characters, "?" one character, "#" one digit 0-9,
//                "[abc]", "[a-z]", "[!abc]" one character of (or not of) the set.
//                like("厂区:车间", "厂区*") is true.

#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

namespace quarnel::numtext {

//! General text of a single-precision number: up to 7 significant digits.
std::string singleText(float x);

//! General text of a double-precision number: up to 15 significant digits.
std::string doubleText(double x);

//! General text of a value stored in a Single column and read back as a double: the text of
//! its float (2.29999995231628 -> "2.3"); a value beyond the float range keeps its double text.
std::string storedSingleText(double x);

//! The number written by a pattern ("0.00", "0.000", "0.00e+", "0e+", "0.00E+").
std::string format(double x, std::string_view pattern);
//! As format(double), starting from the 7 significant digits of a float.
std::string format(float x, std::string_view pattern);
//! Whole numbers are exact in either form.
template <typename I>
    requires std::is_integral_v<I>
std::string format(I x, std::string_view pattern)
{
    return format(static_cast<double>(x), pattern);
}

//! Leading number of a text (Basic's Val).
double val(std::string_view text);

//! Whole text as one number, or nullopt when it is not a number.
std::optional<double> parseNumber(std::string_view text);
//! Whole text as one single-precision number, or nullopt when it is not a number.
std::optional<float> parseSingle(std::string_view text);

//! Whether x is finite and rounds to a finite single (see "The single range" above).
bool fitsSingle(double x);
//! x rounded to a single, or nullopt when it does not fit one.
std::optional<float> toSingle(double x);
//! x rounded to a single as the hardware rounds, defined for every double: beyond the
//! single range the infinity of its sign, NaN and the infinities as they are.
float roundedToSingle(double x);

//! Largest whole number not above x (Basic's Int).
double intFloor(double x);
float intFloor(float x);

//! Nearest whole number, halves to the even neighbour (Basic's CInt and CLng).
double roundToEven(double x);

//! Basic's Like pattern test.
bool like(std::string_view text, std::string_view pattern);

} // namespace quarnel::numtext
