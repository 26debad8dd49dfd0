#pragma once
// The file name of a picture as a project stores it (the map picture in 地图.地图名, a
// layout drawing in 企业.布局图): one rule for the import that writes it and for every
// reopen that reads it, the names the project's pictures use, and bringing an older
// version's picture into the project folder.
//
// A stored bare name is a file in the project folder. An older version stored the full
// path: its picture is copied in only when it reads as a picture, only to a picture name
// (.BMP, .JPG, .JPEG) that no other file or picture of the project has, or whose file holds
// the same bytes already; only then does the bare name replace the path in the record. A
// refused copy writes nothing, and the picture counts as missing. A drive path of Windows
// names no file here, and a relative path with folders ("../x.bmp") is never resolved,
// least of all against the working folder.

#include <QByteArray>
#include <QImage>

#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace quarnel::db {
class Database;
}

namespace quarnel {

struct StoredPictureName {
    //! The bare file name to use in the project folder; "" when the text names none.
    std::string fileName;
    //! The stored text is a path: the bare fileName would replace it in the record.
    bool rewrite = false;
    //! fileName is a name the project folder may hold (no folder parts, no reserved name).
    bool usable = false;
    //! Where the picture is read from now: the project folder's file, or the older
    //! version's file; empty when there is nothing to read.
    std::filesystem::path readFrom;
    //! readFrom is an older version's file that would be copied in as fileName.
    bool copyIn = false;
};

//! The rule of a picture's file name, for the name an import stores and for a stored name
//! read again: the text without the blanks around it.
std::string pictureNameWithoutBlanks(const std::string& name);

//! Resolves a stored picture name (blanks around it and around its file name are ignored).
//! Touches no file.
StoredPictureName resolveStoredPictureName(const std::string& stored, const std::filesystem::path& projectFolder);

//! The stored name resolves to a file in the project folder itself (an older version's path
//! outside it does not count until it is brought in).
bool storedPictureInFolder(const std::string& stored, const std::filesystem::path& projectFolder);

//! A name an older version's picture may be copied in under: it ends in .BMP, .JPG or .JPEG
//! (compared upper-case).
bool isPictureFileName(const std::string& name);

//! Whose picture a name is for: the regional map, or the layout drawing of an enterprise.
struct PictureOwner {
    bool regionalMap = true;
    int enterpriseId = 0; //!< the enterprise of a drawing; 0 when none is known
    static PictureOwner map() { return {true, 0}; }
    static PictureOwner drawingOf(int enterpriseId) { return {false, enterpriseId}; }
};

//! The file names the project's records give their pictures, read by the one resolver,
//! and the names of the enterprises' documents, which no picture may take.
struct PicturesInUse {
    std::string map;                                  //!< 地图.地图名; "" without one
    std::vector<std::pair<int, std::string>> drawings; //!< 企业 id and its 布局图
    std::vector<std::string> documents;               //!< every 企业.信息文件 recorded

    //! `name` is another's than `owner`'s own picture: the regional map's (for a drawing),
    //! another enterprise's drawing, any enterprise's document, or the project database
    //! (compared upper-case).
    bool takenFrom(const PictureOwner& owner, const std::string& name) const;
    //! `name` is an enterprise's document (compared upper-case).
    bool heldByDocument(const std::string& name) const;
    //! `name` is the regional map's, a layout drawing's or the project database's, which no
    //! document may take (compared upper-case).
    bool heldByPicture(const std::string& name) const;
};

//! Reads the names of 地图 and 企业 (an older project without 布局图 has no drawings, one
//! without 信息文件 no documents).
PicturesInUse readPicturesInUse(db::Database& projectDb);

//! `name` when no other picture or document uses it; otherwise the first of NAME-2.EXT,
//! NAME-3.EXT, ... that none uses and that no file of the project folder has. Nothing when
//! none of the first thousand is free.
std::optional<std::string> freePictureName(const std::string& name, const PicturesInUse& inUse,
                                           const PictureOwner& owner, const std::filesystem::path& projectFolder);

//! What may become of an older version's stored path (resolved.rewrite), decided by reading
//! only.
struct PictureMigration {
    bool accepted = false;
    //! The bare name that replaces the stored path once accepted.
    std::string fileName;
    //! The older version's file to copy in; empty when the project folder holds it already.
    std::filesystem::path copyFrom;
    //! The picture as read (null when refused).
    QImage picture;
    //! The bytes that were read and checked, to be copied as they are (only with copyFrom).
    QByteArray bytes;
};

//! The analyst's message when an older version's picture for `owner` cannot be copied
//! into the project folder as `fileName`; the picture then counts as missing.
std::string pictureCopyFailedMessage(const PictureOwner& owner, const std::string& fileName);

//! Accepted only when the picture reads as a bmp or jpeg picture within the allocation
//! limit (read once), the bare name is a picture name and no enterprise's document, and its
//! file in the project folder is the picture itself, holds the same bytes, or is free (no
//! file, and no other picture of the project named so).
PictureMigration planPictureMigration(const StoredPictureName& resolved, const std::filesystem::path& projectFolder,
                                      const PicturesInUse& inUse, const PictureOwner& owner);

} // namespace quarnel
