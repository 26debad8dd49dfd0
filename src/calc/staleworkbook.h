#pragma once
// A step that rebuilds a workbook from its results first deletes the copy a previous run
// left in the project folder: opened afterwards, the old copy would be shown as this run's
// table. A copy that cannot be deleted is open in the spreadsheet program, and the step
// refuses to run until it is closed.

#include <filesystem>
#include <string>

namespace quarnel::calc {

//! Follows the workbook's file name in the refusal of a copy that cannot be deleted.
inline constexpr const char* workbookInUseSuffix = "正在被使用,请关闭它再试!";

//! Deletes `fileName` (UTF-8) from `projectFolder` when it is there. Returns "" when it is
//! gone, or was never there; `fileName` + workbookInUseSuffix when it is still there.
//! Throws std::filesystem::filesystem_error when whether it is still there cannot be told.
std::string removeStaleWorkbook(const std::filesystem::path& projectFolder, const char* fileName);

} // namespace quarnel::calc
