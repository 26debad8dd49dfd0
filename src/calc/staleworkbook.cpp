/*
 * Deletes the workbook a previous run left and reports it as in use when it survives the attempt.
 */
#include "calc/staleworkbook.h"

#include <system_error>

namespace quarnel::calc {

std::string removeStaleWorkbook(const std::filesystem::path& projectFolder, const char* fileName)
{
    const std::filesystem::path workbook = projectFolder / std::filesystem::u8path(fileName);
    std::error_code error;
    if (!std::filesystem::exists(workbook, error))
        return {};
    std::filesystem::remove(workbook, error);
    // This second exists takes no error_code, so it throws when the state cannot be told.
    if (error || std::filesystem::exists(workbook))
        return std::string(fileName) + workbookInUseSuffix;
    return {};
}

} // namespace quarnel::calc
