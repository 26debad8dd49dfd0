#include "basedata/numbers.h"

// TEMPORARY until the shared number-text module lands.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <locale>
#include <sstream>

namespace basedata {

std::optional<double> readDouble(std::string_view text)
{
    std::string s(text);
    const auto first = s.find_first_not_of(' ');
    if (first == std::string::npos) return std::nullopt;
    s = s.substr(first, s.find_last_not_of(' ') - first + 1);
    std::istringstream in(s);
    in.imbue(std::locale::classic());
    double v = 0;
    in >> v;
    if (in.fail() || !in.eof() || !std::isfinite(v)) return std::nullopt;
    return v;
}

std::optional<float> readSingle(std::string_view text)
{
    const auto v = readDouble(text);
    if (!v || std::fabs(*v) > 3.402823466e38) return std::nullopt;
    return static_cast<float>(*v);
}

std::string singleText(float value)
{
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.7g", static_cast<double>(value));
    return buf;
}

std::string formatFixed3(double value)
{
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.3f", value);
    return buf;
}

std::string formatFixed2(double value)
{
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.2f", value);
    return buf;
}

}  // namespace basedata
