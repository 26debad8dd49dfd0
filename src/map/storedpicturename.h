#pragma once
// The file name of a picture as a project stores it (the map picture in 地图.地图名, a
// layout drawing in 企业.布局图), and bringing an older version's picture into the project
// folder.
//
// A stored bare name is a file in the project folder. An older version stored the full
// path: only its file name is kept from then on, and the file is copied into the project
// folder when the path is one this system can follow (an absolute path of its own form
// whose file is elsewhere). A drive path of Windows names no file here, and a relative path
// with folders ("../x.bmp") is never resolved, least of all against the working folder.

#include <filesystem>
#include <string>

namespace quarnel {

struct StoredPictureName {
    //! The bare file name to use in the project folder; "" when the text names none.
    std::string fileName;
    //! The stored text is a path: the bare fileName replaces it in the record.
    bool rewrite = false;
    //! fileName is a name the project folder may hold (no folder parts, no reserved name).
    bool usable = false;
    //! Where the picture is read from now: the project folder's file, or the older
    //! version's file; empty when there is nothing to read.
    std::filesystem::path readFrom;
    //! readFrom is an older version's file that is to be copied in as fileName.
    bool copyIn = false;
};

//! Resolves a stored picture name (blanks around it are ignored). Touches no file.
StoredPictureName resolveStoredPictureName(const std::string& stored, const std::filesystem::path& projectFolder);

//! A file brought into the project folder: copied beside its target under a temporary name
//! first, put in place by a rename (a same-named file set aside, never deleted first), and
//! undone unless kept: an older file of that name comes back when the writes that go with
//! the copy fail.
//!
//!     StagedFileCopy copy(source, target);     // throws when the copy fails
//!     db::Database::Transaction transaction(db);
//!     ... write the record ...
//!     copy.place();                            // throws when the rename fails
//!     transaction.commit();
//!     copy.keep();
class StagedFileCopy {
public:
    StagedFileCopy(const std::filesystem::path& source, const std::filesystem::path& target);
    StagedFileCopy(const StagedFileCopy&) = delete;
    StagedFileCopy& operator=(const StagedFileCopy&) = delete;
    ~StagedFileCopy();

    //! Renames the staged copy over the target. Throws when that fails (the target as before).
    void place();
    //! The replacement stands: the set-aside file is removed.
    void keep() { kept_ = true; }

private:
    std::filesystem::path target_;
    std::filesystem::path staged_;
    std::filesystem::path aside_;
    bool hadTarget_ = false;
    bool placed_ = false;
    bool kept_ = false;
};

} // namespace quarnel
