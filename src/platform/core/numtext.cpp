#include "platform/core/numtext.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>
#include <stdexcept>
#include <vector>

namespace quarnel::numtext {

namespace {

constexpr int singleDigits = 7;
constexpr int doubleDigits = 15;

// The first `count` significant decimal digits of |value|, rounded halves away from zero on
// the exact binary value; value = d[0].d[1]d[2]... x 10^exponent.
struct Digits {
    std::array<char, 24> d{};
    int count = 0;
    int exponent = 0;
    bool negative = false;
    bool zero = true;
};

// towardZero: the digits are cut instead of rounded (for the top of the double range, where
// rounding up would write a number beyond it).
Digits significantDigits(double value, int count, bool towardZero = false)
{
    Digits r;
    r.count = count;
    r.d.fill('0');
    if (value == 0) {
        return r;
    }
    r.zero = false;
    r.negative = std::signbit(value);
    const double magnitude = std::fabs(value);

    // Twenty digits more than needed, correctly rounded, decide the rounding unless they
    // read "5000...": then the value may lie just below, on or just above the half, and
    // only the exact expansion (a double has at most 767 significant digits) can tell.
    constexpr int extra = 20;
    // to_chars gives the same correctly rounded digits as printf's "%.*e", several times faster
    // (tables of result rows format hundreds of thousands of numbers).
    char buffer[64];
    const auto written = std::to_chars(buffer, buffer + sizeof buffer - 1, magnitude,
                                       std::chars_format::scientific, count + extra - 1);
    *written.ptr = '\0';
    std::array<char, 48> m{};
    int n = 0;
    const char* p = buffer;
    for (; *p != 'e'; ++p) {
        if (*p != '.') {
            m[n++] = *p;
        }
    }
    r.exponent = std::atoi(p + 1);

    bool up;
    if (towardZero) {
        up = false;
    } else if (m[count] != '5') {
        up = m[count] > '5';
    } else {
        bool restZero = true;
        for (int i = count + 1; i < n; ++i) {
            restZero = restZero && m[i] == '0';
        }
        if (!restZero) {
            up = true;
        } else {
            std::vector<char> exact(1200);
            std::snprintf(exact.data(), exact.size(), "%.*e", 1100, magnitude);
            // the leading digits agree with the short form here: no carry reached them
            const char digitAt = count == 0 ? exact[0] : exact[count + 1];
            up = digitAt >= '5';
        }
    }
    for (int i = 0; i < count; ++i) {
        r.d[i] = m[i];
    }
    if (up) {
        int i = count - 1;
        while (i >= 0 && r.d[i] == '9') {
            r.d[i--] = '0';
        }
        if (i >= 0) {
            ++r.d[i];
        } else {
            r.d[0] = '1';
            ++r.exponent;
        }
    }
    return r;
}

std::string nonFiniteText(double x)
{
    if (std::isnan(x)) {
        return "NaN";
    }
    return x < 0 ? "-Infinity" : "Infinity";
}

std::string exponentDigits(int magnitude, int minDigits)
{
    std::string s = std::to_string(magnitude);
    if (static_cast<int>(s.size()) < minDigits) {
        s.insert(0, minDigits - s.size(), '0');
    }
    return s;
}

// Below this magnitude no rounding of a double to its digits can pass the largest double.
constexpr double topOfRange = 1.7e308;

// Is the text of a number at the top of the double range beyond it (unreadable)?
bool beyondRange(const std::string& text);

std::string generalDigitsText(double x, int digits, bool towardZero);

std::string generalText(double x, int digits)
{
    if (!std::isfinite(x)) {
        return nonFiniteText(x);
    }
    std::string text = generalDigitsText(x, digits, false);
    if (std::fabs(x) > topOfRange && beyondRange(text)) {
        text = generalDigitsText(x, digits, true); // rounded past the largest double: cut instead
    }
    return text;
}

std::string generalDigitsText(double x, int digits, bool towardZero)
{
    const Digits g = significantDigits(x, digits, towardZero);
    if (g.zero) {
        return "0";
    }
    int used = g.count;
    while (used > 1 && g.d[used - 1] == '0') {
        --used;
    }
    std::string s = g.negative ? "-" : "";
    const int e = g.exponent;
    if (e < -4 || e >= digits) {
        s += g.d[0];
        if (used > 1) {
            s += '.';
            s.append(g.d.data() + 1, used - 1);
        }
        s += 'E';
        s += e < 0 ? '-' : '+';
        s += exponentDigits(std::abs(e), 2);
        return s;
    }
    if (e < 0) {
        s += "0.";
        s.append(-e - 1, '0');
        s.append(g.d.data(), used);
        return s;
    }
    for (int i = 0; i <= e; ++i) {
        s += i < used ? g.d[i] : '0';
    }
    if (used > e + 1) {
        s += '.';
        s.append(g.d.data() + e + 1, used - e - 1);
    }
    return s;
}

struct Pattern {
    int integerDigits = 0;   // zeros before the point (or before the exponent)
    int decimals = 0;        // zeros after the point
    bool scientific = false;
    char letter = 'e';
    bool alwaysSign = false; // "e+" writes "+" too; "e-" only "-"
    int exponentDigits = 1;
};

Pattern parsePattern(std::string_view pattern)
{
    Pattern p;
    size_t i = 0;
    while (i < pattern.size() && pattern[i] == '0') {
        ++p.integerDigits;
        ++i;
    }
    if (i < pattern.size() && pattern[i] == '.') {
        ++i;
        while (i < pattern.size() && pattern[i] == '0') {
            ++p.decimals;
            ++i;
        }
    }
    if (i < pattern.size() && (pattern[i] == 'e' || pattern[i] == 'E')) {
        p.scientific = true;
        p.letter = pattern[i++];
        if (i >= pattern.size() || (pattern[i] != '+' && pattern[i] != '-')) {
            throw std::invalid_argument("number pattern without exponent sign: " + std::string(pattern));
        }
        p.alwaysSign = pattern[i++] == '+';
        int zeros = 0;
        while (i < pattern.size() && pattern[i] == '0') {
            ++zeros;
            ++i;
        }
        p.exponentDigits = zeros > 0 ? zeros : 1;
    }
    if (i != pattern.size() || p.integerDigits == 0 || (p.scientific && p.integerDigits != 1)) {
        throw std::invalid_argument("unsupported number pattern: " + std::string(pattern));
    }
    return p;
}

std::string formatFixed(const Digits& g, const Pattern& p)
{
    // Digits of the positions from 10^top down to 10^-decimals, then one rounding digit.
    const int top = g.zero ? 0 : std::max(g.exponent, 0);
    auto digitAt = [&](int position) {
        const int index = g.exponent - position;
        return (!g.zero && index >= 0 && index < g.count) ? g.d[index] : '0';
    };
    std::string s;
    for (int position = top; position >= -p.decimals; --position) {
        s += digitAt(position);
    }
    if (digitAt(-p.decimals - 1) >= '5') {
        int i = static_cast<int>(s.size()) - 1;
        while (i >= 0 && s[i] == '9') {
            s[i--] = '0';
        }
        if (i >= 0) {
            ++s[i];
        } else {
            s.insert(s.begin(), '1');
        }
    }
    // Integer part without leading zeros beyond the pattern's minimum.
    const int integerLength = static_cast<int>(s.size()) - p.decimals;
    int start = 0;
    while (integerLength - start > p.integerDigits && s[start] == '0') {
        ++start;
    }
    std::string integerPart = s.substr(start, integerLength - start);
    if (static_cast<int>(integerPart.size()) < p.integerDigits) {
        integerPart.insert(0, p.integerDigits - integerPart.size(), '0');
    }
    std::string out;
    const bool nonZero = s.find_first_not_of('0') != std::string::npos;
    if (g.negative && nonZero) {
        out += '-';
    }
    out += integerPart;
    if (p.decimals > 0) {
        out += '.';
        out += s.substr(integerLength);
    }
    return out;
}

std::string formatScientific(const Digits& g, const Pattern& p, bool towardZero)
{
    const int mantissaDigits = 1 + p.decimals;
    std::string m;
    int exponent = 0;
    if (!g.zero) {
        exponent = g.exponent;
        for (int i = 0; i < mantissaDigits; ++i) {
            m += i < g.count ? g.d[i] : '0';
        }
        if (!towardZero && mantissaDigits < g.count && g.d[mantissaDigits] >= '5') {
            int i = mantissaDigits - 1;
            while (i >= 0 && m[i] == '9') {
                m[i--] = '0';
            }
            if (i >= 0) {
                ++m[i];
            } else {
                m[0] = '1';
                ++exponent;
            }
        }
    } else {
        m.assign(mantissaDigits, '0');
    }
    std::string out = (g.negative && !g.zero) ? "-" : "";
    out += m[0];
    if (p.decimals > 0) {
        out += '.';
        out += m.substr(1);
    }
    out += p.letter;
    if (exponent < 0) {
        out += '-';
    } else if (p.alwaysSign) {
        out += '+';
    }
    out += exponentDigits(std::abs(exponent), p.exponentDigits);
    return out;
}

std::string formatWithDigits(double x, std::string_view pattern, int digits)
{
    const Pattern p = parsePattern(pattern);
    if (!std::isfinite(x)) {
        return nonFiniteText(x);
    }
    const auto write = [&](bool towardZero) {
        const Digits g = significantDigits(x, digits, towardZero);
        return p.scientific ? formatScientific(g, p, towardZero) : formatFixed(g, p);
    };
    std::string text = write(false);
    if (std::fabs(x) > topOfRange && beyondRange(text)) {
        text = write(true); // rounded up past the largest double: cut instead, so it reads back
    }
    return text;
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isBlank(char c) { return c == ' ' || c == '\t'; }

// Reads a number from s starting at 0 by the grammar
//   [sign] digits [. digits] | [sign] . digits, then optionally (e|E|d|D) [sign] digits.
// Returns how many characters form the number (0 when none) and writes the ASCII text that
// from_chars understands into normalized.
size_t scanNumber(std::string_view s, std::string& normalized)
{
    normalized.clear();
    size_t i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
        if (s[i] == '-') {
            normalized += '-';
        }
        ++i;
    }
    size_t mantissaDigits = 0;
    while (i < s.size() && isDigit(s[i])) {
        normalized += s[i++];
        ++mantissaDigits;
    }
    if (i < s.size() && s[i] == '.') {
        size_t j = i + 1;
        std::string fraction;
        while (j < s.size() && isDigit(s[j])) {
            fraction += s[j++];
        }
        if (mantissaDigits > 0 || !fraction.empty()) {
            normalized += '.';
            normalized += fraction;
            mantissaDigits += fraction.size();
            i = j;
        }
    }
    if (mantissaDigits == 0) {
        normalized.clear();
        return 0;
    }
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E' || s[i] == 'd' || s[i] == 'D')) {
        size_t j = i + 1;
        std::string exponent = "e";
        if (j < s.size() && (s[j] == '+' || s[j] == '-')) {
            exponent += s[j++];
        }
        const size_t firstDigit = j;
        while (j < s.size() && isDigit(s[j])) {
            exponent += s[j++];
        }
        if (j > firstDigit) {
            normalized += exponent;
            i = j;
        }
    }
    return i;
}

double convertNormalized(const std::string& normalized, bool& outOfRange)
{
    double value = 0;
    const char* first = normalized.data();
    const char* last = first + normalized.size();
    const auto [ptr, ec] = std::from_chars(first, last, value, std::chars_format::general);
    outOfRange = false;
    if (ec == std::errc::result_out_of_range) {
        outOfRange = true;
        // Decide between overflow and underflow by the decimal magnitude of the text.
        const bool negative = normalized[0] == '-';
        long magnitude = 0;
        size_t i = negative ? 1 : 0;
        bool seenNonZero = false;
        bool afterPoint = false;
        for (; i < normalized.size() && normalized[i] != 'e'; ++i) {
            const char c = normalized[i];
            if (c == '.') {
                afterPoint = true;
            } else if (!seenNonZero && c == '0') {
                if (afterPoint) {
                    --magnitude;
                }
            } else {
                if (!seenNonZero && afterPoint) {
                    --magnitude;
                }
                seenNonZero = true;
                if (!afterPoint) {
                    ++magnitude;
                }
            }
        }
        if (i < normalized.size()) {
            // the typed exponent saturates: far beyond any double either way, and never an
            // overflow of the sum (a text of digits cannot bring magnitude near these bounds)
            constexpr long exponentBound = 1'000'000'000L;
            const long exponent = std::strtol(normalized.c_str() + i + 1, nullptr, 10);
            magnitude += std::clamp(exponent, -exponentBound, exponentBound);
        }
        const double huge = std::numeric_limits<double>::infinity();
        value = magnitude > 0 ? (negative ? -huge : huge) : (negative ? -0.0 : 0.0);
    }
    return value;
}

bool beyondRange(const std::string& text)
{
    std::string normalized;
    if (scanNumber(text, normalized) != text.size()) {
        return true;
    }
    bool outOfRange = false;
    const double value = convertNormalized(normalized, outOfRange);
    return !std::isfinite(value);
}

// One character of a UTF-8 text (a malformed byte stands for itself).
std::u32string decodeUtf8(std::string_view s)
{
    std::u32string out;
    size_t i = 0;
    while (i < s.size()) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        int length = 1;
        char32_t code = c;
        if (c >= 0xF0 && c < 0xF8) {
            length = 4;
            code = c & 0x07;
        } else if (c >= 0xE0) {
            length = 3;
            code = c & 0x0F;
        } else if (c >= 0xC0) {
            length = 2;
            code = c & 0x1F;
        }
        bool ok = length > 1 && i + length <= s.size();
        for (int k = 1; ok && k < length; ++k) {
            const unsigned char t = static_cast<unsigned char>(s[i + k]);
            ok = (t & 0xC0) == 0x80;
            code = (code << 6) | (t & 0x3F);
        }
        if (length > 1 && !ok) {
            out += c;
            ++i;
            continue;
        }
        out += code;
        i += length;
    }
    return out;
}

struct LikeToken {
    enum Kind { Literal, AnyOne, Digit, Set, AnyRun } kind = Literal;
    char32_t literal = 0;
    bool negated = false;
    std::vector<std::pair<char32_t, char32_t>> ranges;

    bool matches(char32_t c) const
    {
        switch (kind) {
        case Literal: return c == literal;
        case AnyOne: return true;
        case Digit: return c >= U'0' && c <= U'9';
        case Set: {
            bool in = false;
            for (const auto& [lo, hi] : ranges) {
                in = in || (c >= lo && c <= hi);
            }
            return in != negated;
        }
        case AnyRun: return false;
        }
        return false;
    }
};

std::vector<LikeToken> compileLike(const std::u32string& p)
{
    std::vector<LikeToken> tokens;
    for (size_t i = 0; i < p.size(); ++i) {
        LikeToken t;
        const char32_t c = p[i];
        if (c == U'*') {
            t.kind = LikeToken::AnyRun;
        } else if (c == U'?') {
            t.kind = LikeToken::AnyOne;
        } else if (c == U'#') {
            t.kind = LikeToken::Digit;
        } else if (c == U'[' && p.find(U']', i + 1) != std::u32string::npos) {
            const size_t close = p.find(U']', i + 1);
            t.kind = LikeToken::Set;
            size_t j = i + 1;
            if (j < close && p[j] == U'!') {
                t.negated = true;
                ++j;
            }
            while (j < close) {
                if (j + 2 < close && p[j + 1] == U'-') {
                    t.ranges.emplace_back(std::min(p[j], p[j + 2]), std::max(p[j], p[j + 2]));
                    j += 3;
                } else {
                    t.ranges.emplace_back(p[j], p[j]);
                    ++j;
                }
            }
            i = close;
        } else {
            t.literal = c;
        }
        tokens.push_back(std::move(t));
    }
    return tokens;
}

} // namespace

std::string singleText(float x) { return generalText(x, singleDigits); }

std::string doubleText(double x) { return generalText(x, doubleDigits); }

std::string storedSingleText(double x)
{
    if (!fitsSingle(x))
        return doubleText(x);
    return singleText(static_cast<float>(x));
}

std::string format(double x, std::string_view pattern)
{
    return formatWithDigits(x, pattern, doubleDigits);
}

std::string format(float x, std::string_view pattern)
{
    return formatWithDigits(x, pattern, singleDigits);
}

double val(std::string_view text)
{
    std::string compact;
    compact.reserve(text.size());
    for (char c : text) {
        if (c != ' ' && c != '\t' && c != '\n') {
            compact += c;
        }
    }
    std::string normalized;
    if (scanNumber(compact, normalized) == 0) {
        return 0;
    }
    bool outOfRange = false;
    return convertNormalized(normalized, outOfRange);
}

std::optional<double> parseNumber(std::string_view text)
{
    while (!text.empty() && isBlank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && isBlank(text.back())) {
        text.remove_suffix(1);
    }
    std::string normalized;
    const size_t used = scanNumber(text, normalized);
    if (used == 0 || used != text.size()) {
        return std::nullopt;
    }
    bool outOfRange = false;
    const double value = convertNormalized(normalized, outOfRange);
    if (outOfRange && std::isinf(value)) {
        return std::nullopt;
    }
    return value;
}

std::optional<float> parseSingle(std::string_view text)
{
    const std::optional<double> value = parseNumber(text);
    if (!value) {
        return std::nullopt;
    }
    return toSingle(*value);
}

bool fitsSingle(double x)
{
    // from the largest float plus half its last step on, a value rounds to infinity; the test
    // comes before the conversion, which is undefined out of range (a NaN fails it too)
    constexpr double floatLimit = static_cast<double>(std::numeric_limits<float>::max()) + 0x1p103;
    return std::fabs(x) < floatLimit;
}

std::optional<float> toSingle(double x)
{
    if (!fitsSingle(x)) {
        return std::nullopt;
    }
    return static_cast<float>(x);
}

float roundedToSingle(double x)
{
    if (fitsSingle(x) || !std::isfinite(x)) {
        return static_cast<float>(x);
    }
    return x > 0 ? std::numeric_limits<float>::infinity() : -std::numeric_limits<float>::infinity();
}

double intFloor(double x) { return std::floor(x); }

float intFloor(float x) { return std::floor(x); }

double roundToEven(double x)
{
    const double lower = std::floor(x);
    const double diff = x - lower;
    if (diff < 0.5) {
        return lower;
    }
    if (diff > 0.5) {
        return lower + 1;
    }
    return std::fmod(lower, 2.0) == 0 ? lower : lower + 1;
}

bool like(std::string_view text, std::string_view pattern)
{
    const std::u32string s = decodeUtf8(text);
    const std::vector<LikeToken> tokens = compileLike(decodeUtf8(pattern));
    // Wildcard matching with one backtrack point: every token but "*" takes one character.
    size_t si = 0;
    size_t ti = 0;
    size_t starToken = std::u32string::npos;
    size_t starText = 0;
    while (si < s.size()) {
        if (ti < tokens.size() && tokens[ti].kind == LikeToken::AnyRun) {
            starToken = ti++;
            starText = si;
        } else if (ti < tokens.size() && tokens[ti].matches(s[si])) {
            ++ti;
            ++si;
        } else if (starToken != std::u32string::npos) {
            ti = starToken + 1;
            si = ++starText;
        } else {
            return false;
        }
    }
    while (ti < tokens.size() && tokens[ti].kind == LikeToken::AnyRun) {
        ++ti;
    }
    return ti == tokens.size();
}

} // namespace quarnel::numtext
