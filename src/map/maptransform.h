#pragma once
// The one conversion between world metres (x east, y north) and the units of the
// displayed map picture (twips, X to the right, Y downwards from the top left corner).
// Plain C++: the caller reads the window's state and the picture's current height.

namespace quarnel {

struct PicturePoint {
    float x = 0; //!< picture units from the left edge [twips]
    float y = 0; //!< picture units from the top edge [twips]
};

struct WorldPoint {
    float x = 0; //!< east [m]
    float y = 0; //!< north [m]
};

class MapTransform {
public:
    //! mapScale: picture units per metre of the displayed picture [twips/m];
    //! originX, originY: world position of the picture's left and bottom edges [m];
    //! pictureHeight: the displayed picture's current height [twips].
    MapTransform(float mapScale, float originX, float originY, float pictureHeight);

    PicturePoint toPicture(float x, float y) const;
    PicturePoint toPicture(WorldPoint p) const { return toPicture(p.x, p.y); }

    //! A length in metres as a length on the picture (a radius, a bar).
    float lengthToPicture(float metres) const { return metres * m_scale; }

    //! Picture to world is only defined while the scale is positive: an unregistered
    //! layout drawing has scale 0 and the read-outs are skipped.
    bool canConvertToWorld() const { return m_scale > 0; }
    WorldPoint toWorld(float X, float Y) const;

    float mapScale() const { return m_scale; }

private:
    float m_scale;
    float m_originX;
    float m_originY;
    float m_height;
};

} // namespace quarnel
