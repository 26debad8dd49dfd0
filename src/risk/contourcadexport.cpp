/*
 * Builds and writes the CAD export of the individual-risk contours. exportContourCad reads the
 * settings and lets drawnContourLevels choose the levels or refuse. It then reads the traced
 * curves, checks the target with exportTargetRefusal, calls `writing`, and saves the drawing made
 * by contourCadDrawing. readCadPointAnswer parses the analyst's typed placement point, and
 * cadColour unpacks the stored colours.
 */
#include "risk/contourcadexport.h"

#include "map/projectfiles.h"
#include "platform/core/numtext.h"
#include "platform/db/database.h"

#include <cmath>
#include <cstdint>
#include <string_view>

namespace quarnel::risk {

DrawnContourLevels drawnContourLevels(const ContourSettings& settings)
{
    DrawnContourLevels drawn;
    drawn.levels = drawingLevels(settings);
    if (drawn.levels.empty()) {
        drawn.refusal = noContourLevelChosenMessage;
        return drawn;
    }
    // One level not traced at its exact value empties the list and refuses the whole drawing, so
    // callers never draw a partial set.
    for (const ContourLevel& level : drawn.levels) {
        if (!levelTraced(settings, level.value)) {
            drawn.levels.clear();
            drawn.refusal = contourLevelNotTracedMessage;
            return drawn;
        }
    }
    return drawn;
}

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
    // Each full-width comma, a multi-byte sequence, becomes one ASCII comma, and every other byte
    // is copied as it is: "100，200" becomes "100,200".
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
    // y takes everything after the first comma, so "1,2,3" hands "2,3" to the number parser.
    const std::string yPart = text.substr(comma + 1);
    if (xPart.empty() || yPart.empty())
        return result;
    const std::optional<float> x = numtext::parseSingle(xPart);
    const std::optional<float> y = numtext::parseSingle(yPart);
    if (!x || !y) {
        result.outcome = CadPointAnswer::Outcome::NotANumber;
        // The message quotes the x piece when x fails, and the y piece otherwise.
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
    // Rounds the value, then takes the low byte as red, the next byte as green and the third as
    // blue: 65280 gives (0, 255, 0) and 255 gives (255, 0, 0).
    const auto c = static_cast<std::int64_t>(std::llround(colour));
    return {static_cast<int>(c % 256), static_cast<int>((c / 256) % 256), static_cast<int>((c / 256) / 256 % 256)};
}

DxfWriter contourCadDrawing(const ContourCurveSet& set, const std::vector<ContourLevel>& levels, float step,
                            double offsetX, double offsetY, double datumX, double datumY)
{
    DxfWriter drawing;
    drawing.addLayer("risk");
    for (const ContourLevel& level : levels) {
        const DxfWriter::Rgb rgb = cadColour(level.colour);
        for (const ContourLine& line : contourLines(set, level.value, step))
            drawing.addPolyline("risk", contourCadVertices(line, offsetX, offsetY), rgb, 211, line.closed);
    }
    const DxfWriter::Rgb green{0, 255, 0};
    // The cross uses the datum as given; it is not shifted by the offset applied to the contour
    // vertices.
    drawing.addLine("risk", datumX - 5.0, datumY, datumX + 5.0, datumY, green);
    drawing.addLine("risk", datumX, datumY - 5.0, datumX, datumY + 5.0, green);
    return drawing;
}

ContourCadExport exportContourCad(db::Database& projectDb, const std::filesystem::path& projectFolder,
                                  const std::filesystem::path& programFolder, const CadPlacement& placement,
                                  const std::function<void()>& writing)
{
    ContourCadExport result;
    const std::filesystem::path file = projectFolder / contourCadFileName;
    try {
        const ContourSettings settings = readContourSettings(projectDb);
        const DrawnContourLevels drawn = drawnContourLevels(settings);
        if (drawn.refusal) {
            result.message = *drawn.refusal;
            return result;
        }
        const ContourCurveSet set = ContourCurveSet::read(projectDb);
        if (set.curves().empty()) {
            result.message = noTracedContoursMessage;
            return result;
        }
        if (const auto refusal =
                exportTargetRefusal(file, readProjectFiles(&projectDb, projectFolder, programFolder),
                                    ExportTarget::FixedFile)) {
            result.message = *refusal;
            return result;
        }
        // The callback runs only after every refusal has been ruled out, just before the drawing
        // is built.
        if (writing)
            writing();
        const DxfWriter drawing = contourCadDrawing(set, drawn.levels, static_cast<float>(settings.step),
                                                    placement.offsetX, placement.offsetY, placement.datumX,
                                                    placement.datumY);
        try {
            drawing.save(file);
        } catch (const std::exception& error) {
            result.message = db::reasonText(error) + ":等值线CAD格式文件存盘发生错误。";
            return result;
        }
    } catch (const std::exception& error) {
        result.message = db::reasonText(error) + ":等值线各点连接时发生错误";
        return result;
    }
    // Reached only when the save returned normally.
    result.written = true;
    result.file = file;
    result.message = "个人风险等值线文件生成完毕：" + file.string();
    return result;
}

} // namespace quarnel::risk
