#pragma once
// Registering an enterprise layout drawing onto the world frame of the regional map: the
// two reference points picked on the regional map, the same two points picked on the
// drawing, and the placement (scale and origin) that maps the one onto the other. Plain
// arithmetic and one stored row, no window.
//
// The placement is a uniform scale and a shift (the drawing is north up, as the map is).
// Picked positions are on the displayed picture, which is zoomed: they are divided by the
// zoom, so that the placement holds for the drawing at zoom 1 whatever zoom it was picked at.

#include "map/maptransform.h"

#include <array>
#include <filesystem>
#include <optional>
#include <string>

namespace quarnel::db {
class Database;
}

namespace quarnel {

//! Where a drawing lies in the world frame: what 企业.left, bott and bili hold.
struct LayoutPlacement {
    float imageScale = 0; //!< picture units per metre of the drawing at zoom 1
    float originX = 0;    //!< world x of the drawing's left edge [m]
    float originY = 0;    //!< world y of the drawing's bottom edge [m]
};

//! The world point of a point picked on the regional map (origin 0, 0).
//! @param pictureHeight height of the displayed picture [picture units]
//! @param mapScale      picture units per metre as displayed (zoom × scale)
WorldPoint regionalMapWorldPoint(PicturePoint picked, float pictureHeight, float mapScale);

enum class RegistrationProblem {
    None,
    Point1XNotANumber,
    Point1YNotANumber,
    Point2XNotANumber,
    Point2YNotANumber,
    PickedPointsCoincide,
    WorldPointsCoincide,
};

//! The message of a refused registration ("" for None).
std::string registrationMessage(RegistrationProblem problem);

struct RegistrationResult {
    RegistrationProblem problem = RegistrationProblem::None;
    LayoutPlacement placement;
};

//! The placement that puts picked point 1 at world (x1, y1) and picked point 2 at the world
//! distance of the two typed points from it. Only point 1 places the drawing; point 2
//! serves the scale.
//! @param worldTexts    x1, y1, x2, y2 as typed [m]
//! @param picked1       first point picked on the displayed drawing
//! @param picked2       second point picked on the displayed drawing
//! @param pictureHeight height of the displayed drawing [picture units]
//! @param mapZoom       zoom of the displayed drawing
RegistrationResult computeLayoutRegistration(const std::array<std::string, 4>& worldTexts, PicturePoint picked1,
                                             PicturePoint picked2, float pictureHeight, float mapZoom);

//! Writes the registration into the 企业 row `enterpriseId`: 布局图 := fileName, left, bott,
//! bili. Throws when the row is missing or the write fails (nothing is written then).
void storeLayoutRegistration(db::Database& projectDb, int enterpriseId, const std::string& fileName,
                             const LayoutPlacement& placement);

//! What a 企业 row holds of its registration.
struct StoredLayout {
    std::string drawing;           //!< 布局图 without surrounding blanks; "" when Null
    std::optional<float> left;     //!< Null or not a number: none
    std::optional<float> bottom;
    std::optional<float> scale;
    std::string boundary;          //!< xy; "" when Null
};

//! The registration fields of the 企业 row `enterpriseId`; nullopt without that row.
std::optional<StoredLayout> readStoredLayout(db::Database& projectDb, int enterpriseId);

//! A registered drawing about to be opened.
struct LayoutDrawingToOpen {
    StoredLayout layout;
    //! The drawing's bare file name in the project folder; "" when there is none to open
    //! (no drawing yet, its file is gone, or an older version's path was refused): a
    //! registration starts then.
    std::string fileName;
    //! The analyst's message when an older version's drawing could not be copied in (the
    //! record then stays as it was and the drawing counts as missing); "" otherwise.
    std::string copyFailure;
};

//! Reads the registration of enterprise `enterpriseId` by the rule of stored picture names.
//! An older version's path in 布局图 is migrated when the rule accepts it: the picture is
//! copied in (when the project folder does not hold it yet) and 布局图 becomes the bare name,
//! together or not at all. A refused path writes nothing and gives no drawing; a copy
//! that fails writes nothing either and gives no drawing with copyFailure. nullopt
//! without the row; throws on a database failure (nothing is changed then).
std::optional<LayoutDrawingToOpen> layoutDrawingToOpen(db::Database& projectDb, const std::filesystem::path& projectFolder,
                                                       int enterpriseId);

} // namespace quarnel
