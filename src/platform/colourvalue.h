#pragma once
// Colours as the databases store them: an integer with red in the low byte, then green,
// then blue (255 is red, 16711680 blue, 49152 a mid green).

#include <QColor>
#include <cstdint>

namespace quarnel {

inline QColor colourFromValue(std::int64_t value)
{
    const auto v = static_cast<std::uint32_t>(value);
    return QColor(int(v & 0xFF), int((v >> 8) & 0xFF), int((v >> 16) & 0xFF));
}

inline std::int64_t colourValue(const QColor& colour)
{
    return std::int64_t(colour.red()) | (std::int64_t(colour.green()) << 8)
        | (std::int64_t(colour.blue()) << 16);
}

} // namespace quarnel
