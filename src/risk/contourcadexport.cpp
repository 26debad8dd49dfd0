#include "risk/contourcadexport.h"

#include "platform/core/numtext.h"

#include <cmath>
#include <cstdint>
#include <string_view>

namespace quarnel::risk {

CadPointAnswer readCadPointAnswer(const std::string& answer)
{
    CadPointAnswer result;
    if (answer.empty())
        return result;
    result.outcome = CadPointAnswer::Outcome::AskAgain;
    // a full-width comma, as a Chinese input method types it, stands for a comma
    static const std::string_view fullWidthComma = "，";
    std::string text;
    text.reserve(answer.size());
    for (std::size_t at = 0; at < answer.size();) {
        if (answer.compare(at, fullWidthComma.size(), fullWidthComma) == 0) {
            text += ',';
            at += fullWidthComma.size();
        } else {
            text += answer[at++];
        }
    }
    const std::size_t comma = text.find(',');
    if (comma == std::string::npos)
        return result;
    const std::string xPart = text.substr(0, comma);
    const std::string yPart = text.substr(comma + 1);
    if (xPart.empty() || yPart.empty())
        return result;
    const std::optional<float> x = numtext::parseSingle(xPart);
    const std::optional<float> y = numtext::parseSingle(yPart);
    if (!x || !y) {
        result.outcome = CadPointAnswer::Outcome::NotANumber;
        result.message = "“" + (!x ? xPart : yPart) + "”不是数字" + "  输入的坐标值有问题！";
        return result;
    }
    result.outcome = CadPointAnswer::Outcome::Point;
    result.x = *x;
    result.y = *y;
    return result;
}

DxfWriter::Rgb cadColour(float colour)
{
    const auto c = static_cast<std::int64_t>(std::llround(colour));
    return {static_cast<int>(c % 256), static_cast<int>((c / 256) % 256), static_cast<int>((c / 256) / 256 % 256)};
}

DxfWriter contourCadDrawing(const ContourCurveSet& set, const std::vector<ContourLevel>& levels, double offsetX,
                            double offsetY, double datumX, double datumY)
{
    DxfWriter drawing;
    drawing.addLayer("risk");
    for (const ContourLevel& level : levels) {
        const DxfWriter::Rgb rgb = cadColour(level.colour);
        for (const StoredCurve& curve : set.curves()) {
            if (curve.risk != level.value)
                continue;
            const auto vertices = contourCadVertices(set, curve, offsetX, offsetY);
            if (!vertices.empty())
                drawing.addPolyline("risk", vertices, rgb, 211);
        }
    }
    const DxfWriter::Rgb green{0, 255, 0};
    drawing.addLine("risk", datumX - 5.0, datumY, datumX + 5.0, datumY, green);
    drawing.addLine("risk", datumX, datumY - 5.0, datumX, datumY + 5.0, green);
    return drawing;
}

} // namespace quarnel::risk
