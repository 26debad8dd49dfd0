#pragma once
// The regional map's record (地图) as the map commands read and write it: a newly imported
// picture recorded together with its file, and the record read again to bring the regional
// map back. Names follow the rule of stored picture names (storedpicturename.h).

#include "map/storedpicturename.h"

#include <filesystem>
#include <optional>

namespace quarnel::db {
class Database;
}

namespace quarnel {

class PictureImport;

//! The name a chosen picture takes in the project folder for `owner`: its import name
//! (PictureImport::importFileName), or a free one when the regional map or another
//! enterprise's drawing uses that name (NAME-2.BMP ...). Throws when no name is free.
std::string importedPictureName(db::Database& projectDb, const std::string& importName,
                                const std::filesystem::path& projectFolder, const PictureOwner& owner);

//! A new regional map: in one transaction 地图名 (the first column) := the import's file
//! name, bili := 10 when it is 0 or Null, 规划点 emptied when `clearRegionCorners`, and the
//! imported file put in place (an older file of its name comes back when anything fails).
//! Returns the map's scale. Throws when the row is missing or a write or the copy fails;
//! nothing is changed then.
float recordRegionalMapPicture(db::Database& projectDb, PictureImport& import, bool clearRegionCorners);

//! 地图 read to bring the regional map back.
struct RegionalMapReopen {
    //! The picture's file in the project folder; empty when the stored name gives none
    //! (then the prompt is shown in place of the map).
    std::filesystem::path file;
    //! The map's scale; nothing when the row names no picture (the scale then stays).
    std::optional<float> scale;
};

//! Reads the first row of 地图 by the rule of stored picture names; a path is never
//! followed out of the project folder and nothing is copied. A bili that is 0 (or Null,
//! with `shownScale` 0) is written back as 10. Throws on a database failure.
RegionalMapReopen reopenRegionalMap(db::Database& projectDb, const std::filesystem::path& projectFolder,
                                    float shownScale);

} // namespace quarnel
