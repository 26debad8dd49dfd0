#include "platform/core/dxfwriter.h"

#include "platform/core/replacingfile.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <stdexcept>

namespace quarnel {

namespace {

class DxfText {
public:
    void pair(int code, const std::string& value)
    {
        text_ += std::to_string(code);
        text_ += '\n';
        text_ += value;
        text_ += '\n';
    }
    void pair(int code, long long value) { pair(code, std::to_string(value)); }
    void real(int code, double value)
    {
        if (!std::isfinite(value))
            throw std::invalid_argument("a drawing coordinate is not a finite number");
        char buffer[64];
        const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 15);
        std::string digits(buffer, result.ptr);
        if (digits.find_first_of(".e") == std::string::npos)
            digits += ".0";
        pair(code, digits);
    }
    //! A new handle, in hexadecimal.
    std::string handle()
    {
        char buffer[32];
        const auto result = std::to_chars(buffer, buffer + sizeof buffer, nextHandle_++, 16);
        std::string text(buffer, result.ptr);
        for (char& c : text)
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        return text;
    }
    std::string seed() const { return std::to_string(nextHandle_); }
    std::string& str() { return text_; }

private:
    std::string text_;
    unsigned long long nextHandle_ = 0x100;
};

long long trueColour(const DxfWriter::Rgb& rgb)
{
    auto clamp = [](int v) { return static_cast<long long>(std::min(255, std::max(0, v))); };
    return (clamp(rgb.red) << 16) | (clamp(rgb.green) << 8) | clamp(rgb.blue);
}

} // namespace

void DxfWriter::addLayer(const std::string& name)
{
    if (name != "0")
        layers_.push_back(name);
}

void DxfWriter::addPolyline(const std::string& layer, const std::vector<std::pair<double, double>>& vertices,
                            std::optional<Rgb> colour, int lineWeight, bool closed)
{
    entities_.push_back({true, closed, layer, vertices, colour, lineWeight});
}

void DxfWriter::addLine(const std::string& layer, double x1, double y1, double x2, double y2, std::optional<Rgb> colour)
{
    entities_.push_back({false, false, layer, {{x1, y1}, {x2, y2}}, colour, -1});
}

std::string DxfWriter::text() const
{
    // The body comes first, so the header can name the next free handle.
    DxfText body;
    const std::string ltypeTable = body.handle();
    const std::string continuous = body.handle();
    const std::string layerTable = body.handle();
    const std::string blockRecordTable = body.handle();
    const std::string modelRecord = body.handle();
    const std::string paperRecord = body.handle();
    const std::string rootDictionary = body.handle();

    body.pair(0, "SECTION");
    body.pair(2, "TABLES");
    body.pair(0, "TABLE");
    body.pair(2, "LTYPE");
    body.pair(5, ltypeTable);
    body.pair(330, "0");
    body.pair(100, "AcDbSymbolTable");
    body.pair(70, 1);
    body.pair(0, "LTYPE");
    body.pair(5, continuous);
    body.pair(330, ltypeTable);
    body.pair(100, "AcDbSymbolTableRecord");
    body.pair(100, "AcDbLinetypeTableRecord");
    body.pair(2, "CONTINUOUS");
    body.pair(70, 0);
    body.pair(3, "Solid line");
    body.pair(72, 65);
    body.pair(73, 0);
    body.real(40, 0.0);
    body.pair(0, "ENDTAB");

    body.pair(0, "TABLE");
    body.pair(2, "LAYER");
    body.pair(5, layerTable);
    body.pair(330, "0");
    body.pair(100, "AcDbSymbolTable");
    body.pair(70, static_cast<long long>(layers_.size() + 1));
    std::vector<std::string> allLayers{"0"};
    allLayers.insert(allLayers.end(), layers_.begin(), layers_.end());
    for (const std::string& name : allLayers) {
        body.pair(0, "LAYER");
        body.pair(5, body.handle());
        body.pair(330, layerTable);
        body.pair(100, "AcDbSymbolTableRecord");
        body.pair(100, "AcDbLayerTableRecord");
        body.pair(2, name);
        body.pair(70, 0);
        body.pair(62, 7);
        body.pair(6, "CONTINUOUS");
        body.pair(370, -3);
    }
    body.pair(0, "ENDTAB");

    body.pair(0, "TABLE");
    body.pair(2, "BLOCK_RECORD");
    body.pair(5, blockRecordTable);
    body.pair(330, "0");
    body.pair(100, "AcDbSymbolTable");
    body.pair(70, 2);
    for (const auto& [handle, name] : {std::pair{modelRecord, "*Model_Space"}, std::pair{paperRecord, "*Paper_Space"}}) {
        body.pair(0, "BLOCK_RECORD");
        body.pair(5, handle);
        body.pair(330, blockRecordTable);
        body.pair(100, "AcDbSymbolTableRecord");
        body.pair(100, "AcDbBlockTableRecord");
        body.pair(2, name);
    }
    body.pair(0, "ENDTAB");
    body.pair(0, "ENDSEC");

    body.pair(0, "SECTION");
    body.pair(2, "BLOCKS");
    for (const auto& [owner, name] : {std::pair{modelRecord, "*Model_Space"}, std::pair{paperRecord, "*Paper_Space"}}) {
        body.pair(0, "BLOCK");
        body.pair(5, body.handle());
        body.pair(330, owner);
        body.pair(100, "AcDbEntity");
        body.pair(8, "0");
        body.pair(100, "AcDbBlockBegin");
        body.pair(2, name);
        body.pair(70, 0);
        body.real(10, 0.0);
        body.real(20, 0.0);
        body.real(30, 0.0);
        body.pair(3, name);
        body.pair(1, "");
        body.pair(0, "ENDBLK");
        body.pair(5, body.handle());
        body.pair(330, owner);
        body.pair(100, "AcDbEntity");
        body.pair(8, "0");
        body.pair(100, "AcDbBlockEnd");
    }
    body.pair(0, "ENDSEC");

    body.pair(0, "SECTION");
    body.pair(2, "ENTITIES");
    for (const Entity& entity : entities_) {
        body.pair(0, entity.polyline ? "LWPOLYLINE" : "LINE");
        body.pair(5, body.handle());
        body.pair(330, modelRecord);
        body.pair(100, "AcDbEntity");
        body.pair(8, entity.layer);
        if (entity.lineWeight >= 0)
            body.pair(370, entity.lineWeight);
        if (entity.colour)
            body.pair(420, trueColour(*entity.colour));
        if (entity.polyline) {
            body.pair(100, "AcDbPolyline");
            body.pair(90, static_cast<long long>(entity.vertices.size()));
            body.pair(70, entity.closed ? 1 : 0);
            for (const auto& [x, y] : entity.vertices) {
                body.real(10, x);
                body.real(20, y);
            }
        } else {
            body.pair(100, "AcDbLine");
            body.real(10, entity.vertices[0].first);
            body.real(20, entity.vertices[0].second);
            body.real(30, 0.0);
            body.real(11, entity.vertices[1].first);
            body.real(21, entity.vertices[1].second);
            body.real(31, 0.0);
        }
    }
    body.pair(0, "ENDSEC");

    body.pair(0, "SECTION");
    body.pair(2, "OBJECTS");
    body.pair(0, "DICTIONARY");
    body.pair(5, rootDictionary);
    body.pair(330, "0");
    body.pair(100, "AcDbDictionary");
    body.pair(281, 1);
    body.pair(0, "ENDSEC");
    body.pair(0, "EOF");

    DxfText header;
    header.pair(0, "SECTION");
    header.pair(2, "HEADER");
    header.pair(9, "$ACADVER");
    header.pair(1, "AC1018");
    header.pair(9, "$HANDSEED");
    char seed[32];
    const auto result = std::to_chars(seed, seed + sizeof seed, std::stoull(body.seed()), 16);
    header.pair(5, std::string(seed, result.ptr));
    header.pair(9, "$INSUNITS");
    header.pair(70, 6);
    header.pair(0, "ENDSEC");
    return header.str() + body.str();
}

void DxfWriter::save(const std::filesystem::path& file) const
{
    writeFileReplacing(file, text());
}

} // namespace quarnel
