#include "map/storedpicturename.h"

#include "app/projectfolders.h"
#include "platform/core/filemode.h"

#include <stdexcept>
#include <system_error>

namespace fs = std::filesystem;

namespace quarnel {

namespace {

std::string trimBlanks(const std::string& text)
{
    const auto first = text.find_first_not_of(' ');
    if (first == std::string::npos)
        return {};
    const auto last = text.find_last_not_of(' ');
    return text.substr(first, last - first + 1);
}

std::string upperAscii(std::string text)
{
    for (auto& c : text)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return text;
}

//! A bare file name the project folder may hold.
bool acceptablePictureName(const std::string& name)
{
    return checkProjectName(name) == ProjectNameProblem::None;
}

//! An absolute path of an older version that can be followed here: one of this system's own
//! form ("/maps/x.bmp").
bool followableOldPath(const std::string& name)
{
    return !name.empty() && name.front() == '/';
}

void removeQuietly(const fs::path& file)
{
    std::error_code ignored;
    fs::remove(file, ignored);
}

} // namespace

StoredPictureName resolveStoredPictureName(const std::string& stored, const fs::path& projectFolder)
{
    StoredPictureName resolved;
    const std::string name = trimBlanks(stored);
    if (name.empty())
        return resolved;
    const auto separator = name.find_last_of("\\/");
    if (separator == std::string::npos) {
        resolved.fileName = name;
        resolved.usable = acceptablePictureName(name);
        if (resolved.usable)
            resolved.readFrom = projectFolder / fs::path(name);
        return resolved;
    }
    if (separator + 1 >= name.size())
        return resolved; // a folder, no file
    resolved.fileName = name.substr(separator + 1);
    resolved.rewrite = true;
    resolved.usable = acceptablePictureName(resolved.fileName);
    if (!resolved.usable)
        return resolved;
    const fs::path target = projectFolder / fs::path(resolved.fileName);
    if (upperAscii(name) == upperAscii(target.string())) {
        resolved.readFrom = target; // the project folder's own file, stored with its path
    } else if (followableOldPath(name)) {
        resolved.readFrom = fs::path(name);
        resolved.copyIn = true;
    }
    return resolved;
}

StagedFileCopy::StagedFileCopy(const fs::path& source, const fs::path& target) : target_(target)
{
    staged_ = target;
    staged_ += ".copying";
    aside_ = target;
    aside_ += ".replaced";
    std::error_code error;
    fs::copy_file(source, staged_, fs::copy_options::overwrite_existing, error);
    // a copy keeps its source's mode; in the project folder it is a new file like any other
    if (!error && !giveNewFileMode(staged_))
        error = std::make_error_code(std::errc::operation_not_permitted);
    if (error) {
        removeQuietly(staged_);
        throw std::runtime_error("the picture " + source.string() +
                                 " cannot be copied into the project folder: " + error.message());
    }
}

StagedFileCopy::~StagedFileCopy()
{
    if (placed_ && !kept_) {
        std::error_code ignored;
        if (hadTarget_)
            fs::rename(aside_, target_, ignored);
        else
            fs::remove(target_, ignored);
    }
    removeQuietly(staged_);
    if (kept_)
        removeQuietly(aside_);
}

void StagedFileCopy::place()
{
    std::error_code error;
    hadTarget_ = fs::exists(target_, error);
    if (hadTarget_)
        fs::rename(target_, aside_, error);
    if (!error) {
        fs::rename(staged_, target_, error);
        if (error && hadTarget_) {
            std::error_code ignored;
            fs::rename(aside_, target_, ignored);
        }
    }
    if (error)
        throw std::runtime_error("the picture cannot be put in place: " + error.message());
    placed_ = true;
}

} // namespace quarnel
