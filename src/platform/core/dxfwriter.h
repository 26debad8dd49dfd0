#pragma once
// A small writer of DXF drawings (R2004 text, AC1018): layers, light-weight
// polylines and lines with true colours and line weights, in model space. What
// the contour export needs of a CAD drawing, readable by any DXF reader.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace quarnel {

class DxfWriter {
public:
    //! A colour as red, green and blue 0..255.
    struct Rgb {
        int red = 0;
        int green = 0;
        int blue = 0;
    };

    //! Adds a layer (colour 7, continuous line); layer "0" always exists.
    void addLayer(const std::string& name);
    //! A light-weight polyline. `lineWeight` in hundredths of a millimetre. A closed one runs
    //! from its last vertex back to its first (flag 1), which the vertices do not repeat.
    void addPolyline(const std::string& layer, const std::vector<std::pair<double, double>>& vertices,
                     std::optional<Rgb> colour, int lineWeight, bool closed = false);
    void addLine(const std::string& layer, double x1, double y1, double x2, double y2, std::optional<Rgb> colour);

    //! The drawing as DXF text. Throws std::invalid_argument when a coordinate is not finite.
    std::string text() const;
    //! Writes the drawing as `file` through a ReplacingFile (a link of that name is replaced).
    //! Throws FileWriteError (a std::runtime_error with the reason) when it cannot be written.
    void save(const std::filesystem::path& file) const;

private:
    struct Entity {
        bool polyline = false;
        bool closed = false;
        std::string layer;
        std::vector<std::pair<double, double>> vertices;
        std::optional<Rgb> colour;
        int lineWeight = -1;
    };
    std::vector<std::string> layers_;
    std::vector<Entity> entities_;
};

} // namespace quarnel
