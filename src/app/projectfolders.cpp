#include "app/projectfolders.h"

#include "platform/db/schema.h"

namespace fs = std::filesystem;

namespace quarnel {

namespace {

std::string upperAscii(std::string text)
{
    for (auto& c : text)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return text;
}

} // namespace

ProjectNameProblem checkProjectName(const std::string& typed)
{
    if (typed.empty())
        return ProjectNameProblem::Empty;
    if (typed == "." || typed == "..")
        return ProjectNameProblem::NotASingleName;
    for (unsigned char c : typed)
        if (c == '/' || c == '\\' || c < 0x20 || c == 0x7f)
            return ProjectNameProblem::NotASingleName;
    return ProjectNameProblem::None;
}

fs::path candidateProjectFolder(const fs::path& programFolder, const std::string& name)
{
    return programFolder / fs::path(name);
}

bool createProjectFolder(const fs::path& folder, std::error_code& error)
{
    error.clear();
    // create_directory reports an existing folder as success: refuse it here
    if (fs::symlink_status(folder, error).type() != fs::file_type::not_found) {
        if (!error)
            error = std::make_error_code(std::errc::file_exists);
        return false;
    }
    error.clear();
    return fs::create_directory(folder, error) && !error;
}

bool copyProjectTemplate(const fs::path& programFolder, const fs::path& folder, std::error_code& error)
{
    error.clear();
    return fs::copy_file(programFolder / db::schema::projectTemplateFile, projectDatabaseIn(folder), error) && !error;
}

bool copyProjectFiles(const fs::path& from, const fs::path& to, std::error_code& error)
{
    error.clear();
    for (fs::directory_iterator it(from, error), end; !error && it != end; it.increment(error)) {
        std::error_code typeError;
        if (!it->is_regular_file(typeError))
            continue; // subfolders, broken links and anything else that is not a file stay behind
        fs::copy_file(it->path(), to / it->path().filename(), fs::copy_options::overwrite_existing, error);
        if (error)
            return false;
    }
    return !error;
}

bool isProjectDatabaseFile(const fs::path& file)
{
    if (upperAscii(file.filename().string()) != upperAscii(db::schema::projectDatabaseFile))
        return false;
    std::error_code error;
    return fs::is_regular_file(file, error);
}

fs::path projectFolderOf(const fs::path& projectDatabase)
{
    return projectDatabase.parent_path();
}

fs::path projectDatabaseIn(const fs::path& folder)
{
    return folder / db::schema::projectDatabaseFile;
}

} // namespace quarnel
