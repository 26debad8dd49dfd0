#pragma once
// The information document of an enterprise: a copy in the project folder under its
// upper-cased file name, recorded by that bare name in 企业.信息文件.

#include <filesystem>
#include <optional>
#include <string>

namespace quarnel::db {
class Database;
}

namespace basedata {

//! The name a chosen document gets in the project folder: the file-name part of the
//! path (after its last "/" or "\"), upper-cased; the folders of the path keep their case.
std::string documentTargetName(const std::string& chosenPath);

//! The enterprise's recorded document in the project folder, when a bare file name is
//! recorded and that file exists there; a recorded name with a folder part is never followed.
std::optional<std::filesystem::path> enterpriseDocumentPath(quarnel::db::Database& db, int enterpriseId,
                                                            const std::filesystem::path& projectFolder);

//! Attaches `chosenPath` to the enterprise: copies it into the project folder under
//! documentTargetName (through a ReplacingFile; an older copy is moved aside while the
//! record is written and removed only after the commit) and records that name, all or
//! nothing. Documents of the same name share that one copy, and attaching replaces it; but
//! a document never takes the file of the regional map, of a layout drawing or of the
//! project database: such a name gives way to the first free NAME-2.EXT, NAME-3.EXT ...
//! (compared upper-case). When the chosen file is
//! already that copy (the same file, whatever the case of its name), nothing is copied.
//! Returns the path of the copy; nothing when the enterprise has no row, the file cannot
//! be read or copied, or the row cannot be written: the record and any older copy are
//! then as they were.
std::optional<std::filesystem::path> attachEnterpriseDocument(quarnel::db::Database& db, int enterpriseId,
                                                              const std::filesystem::path& projectFolder,
                                                              const std::string& chosenPath);

}  // namespace basedata
