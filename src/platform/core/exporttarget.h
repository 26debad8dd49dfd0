#pragma once
// Where an export may write. An export never replaces a file the project holds (its database,
// the database engine's journal files beside it, the pictures and documents its records name),
// a file named like any project's database or its journal files (in whatever folder: it may be
// another project's), or a file of the program folder that is the program's own (its databases,
// settings, templates, help, the program and its library), and never writes onto a folder.
// Every export asks this one check before it writes anything, whether the analyst chose its
// file in a save dialog or its name is fixed in the project folder; a refusal names the file
// and says what it is.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace quarnel {

//! A file of the project folder that the project holds: its bare name, and what it is as a
//! refusal names it ("项目数据库", "区域地图" ...).
struct HeldFile {
    std::string name;
    std::string what;
};

//! The program folder and what in it is the program's own.
struct ProgramFiles {
    std::filesystem::path folder;
    //! Files directly in the folder, by name ("系统数据库", "设置文件" ...).
    std::vector<HeldFile> files;
    //! Subfolders whose every file is the program's ("帮助"): no export writes into them.
    std::vector<HeldFile> folders;
};

//! The project folder and the files in it that no export may replace.
struct ProjectFiles {
    std::filesystem::path folder;
    std::vector<HeldFile> held;
    //! Why the records naming the held files could not be read; while not empty every export
    //! is refused with it, as nobody knows which files the project holds.
    std::string readFailure;
    //! Names no export takes in any folder: those of a project database and its engine files,
    //! which may be another project's.
    std::vector<HeldFile> heldEverywhere;
    //! The program's own files; an empty folder holds none.
    ProgramFiles program;
};

//! How an export came to its target, which decides what may stand there already.
enum class ExportTarget {
    Chosen,        //!< chosen in a save dialog: a file or a link of that name is replaced, never followed
    FixedFile,     //!< a fixed name in the project folder, replaced like a chosen one
    FixedWorkbook, //!< a workbook's fixed name in the project folder: an existing copy may be shown as it
                   //!< stands, so only a plain file may have that name
};

//! The analyst's message when an export must not write `target`; nothing when it may. Refused:
//! a target without a file name, a folder, a target in the project folder (reached by any
//! path) that has a held file's name, a target in the program folder with the name of one of
//! its own files, a target in one of the program's own subfolders, and a target anywhere
//! with a name held everywhere; names are compared upper-case as the project compares its
//! file names. For a workbook also anything of its name that is not a plain file (a link, a
//! folder, a device). Touches no file.
std::optional<std::string> exportTargetRefusal(const std::filesystem::path& target, const ProjectFiles& project,
                                               ExportTarget kind = ExportTarget::Chosen);

} // namespace quarnel
