#include "map/storedpicturename.h"

#include "app/projectfolders.h"
#include "map/pictureimport.h"
#include "platform/core/texttrim.h"
#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "platform/db/schema.h"

#include <QFile>

#include <algorithm>
#include <fstream>
#include <system_error>

namespace fs = std::filesystem;

namespace quarnel {

namespace sc = db::schema;

namespace {

//! Names are compared as the stored names are: ASCII letters upper-cased.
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

//! Something of that name is in the folder (a dangling link too).
bool nameInFolder(const fs::path& folder, const std::string& name)
{
    std::error_code error;
    return fs::exists(fs::symlink_status(folder / fs::path(name), error));
}

QString qtPath(const fs::path& path) { return QFile::decodeName(QByteArray::fromStdString(path.native())); }

//! Both files hold the same bytes (neither read beyond the picture limit).
bool sameBytes(const fs::path& a, const fs::path& b)
{
    std::error_code error;
    const auto size = fs::file_size(a, error);
    if (error || fs::file_size(b, error) != size || error)
        return false;
    std::ifstream first(a, std::ios::binary);
    std::ifstream second(b, std::ios::binary);
    if (!first || !second)
        return false;
    constexpr std::size_t chunk = 1 << 16;
    std::string x(chunk, '\0');
    std::string y(chunk, '\0');
    for (std::uintmax_t left = size; left > 0;) {
        const auto n = static_cast<std::streamsize>(std::min<std::uintmax_t>(left, chunk));
        if (!first.read(x.data(), n) || !second.read(y.data(), n) || x.compare(0, n, y, 0, n) != 0)
            return false;
        left -= static_cast<std::uintmax_t>(n);
    }
    return true;
}

} // namespace

std::string pictureNameWithoutBlanks(const std::string& name)
{
    return trimBlanks(name);
}

StoredPictureName resolveStoredPictureName(const std::string& stored, const fs::path& projectFolder)
{
    StoredPictureName resolved;
    const std::string name = pictureNameWithoutBlanks(stored);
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
    resolved.fileName = pictureNameWithoutBlanks(name.substr(separator + 1));
    if (resolved.fileName.empty())
        return resolved; // a folder, no file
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

bool storedPictureInFolder(const std::string& stored, const fs::path& projectFolder)
{
    const StoredPictureName resolved = resolveStoredPictureName(stored, projectFolder);
    std::error_code error;
    return resolved.usable && !resolved.copyIn && !resolved.readFrom.empty() && !projectFolder.empty() &&
           fs::is_regular_file(resolved.readFrom, error);
}

bool isPictureFileName(const std::string& name)
{
    const std::string upper = upperAscii(name);
    for (const char* ending : {".BMP", ".JPG", ".JPEG"})
        if (upper.size() > std::char_traits<char>::length(ending) && upper.ends_with(ending))
            return true;
    return false;
}

bool PicturesInUse::takenFrom(const PictureOwner& owner, const std::string& name) const
{
    const std::string upper = upperAscii(name);
    if (upper.empty())
        return false;
    if (upper == upperAscii(sc::projectDatabaseFile))
        return true;
    if (!owner.regionalMap && upper == upperAscii(map))
        return true;
    for (const auto& [id, drawing] : drawings)
        if ((owner.regionalMap || id != owner.enterpriseId) && upper == upperAscii(drawing))
            return true;
    return false;
}

PicturesInUse readPicturesInUse(db::Database& projectDb)
{
    PicturesInUse inUse;
    const fs::path noFolder;
    {
        namespace t = sc::Map;
        const db::Value stored = projectDb.scalar(std::string("SELECT ") + db::quoteIdentifier(t::picture) +
                                                  " FROM " + t::table + " ORDER BY rowid LIMIT 1");
        if (!stored.isNull())
            inUse.map = resolveStoredPictureName(stored.toText(), noFolder).fileName;
    }
    namespace t = sc::Enterprise;
    if (!projectDb.hasField(t::table, t::layoutDrawing))
        return inUse;
    db::Recordset rs = projectDb.query(std::string("SELECT ") + t::id + ", " + db::quoteIdentifier(t::layoutDrawing) +
                                       " FROM " + t::table + " ORDER BY rowid");
    for (; !rs.eof(); rs.moveNext()) {
        const db::Value& drawing = rs.field(1);
        if (drawing.isNull())
            continue;
        std::string name = resolveStoredPictureName(drawing.toText(), noFolder).fileName;
        if (!name.empty())
            inUse.drawings.emplace_back(rs.field(0).toInt(), std::move(name));
    }
    return inUse;
}

std::optional<std::string> freePictureName(const std::string& name, const PicturesInUse& inUse,
                                           const PictureOwner& owner, const fs::path& projectFolder)
{
    if (!inUse.takenFrom(owner, name))
        return name;
    const auto dot = name.find_last_of('.');
    const bool hasEnding = dot != std::string::npos && dot > 0;
    const std::string stem = hasEnding ? name.substr(0, dot) : name;
    const std::string ending = hasEnding ? name.substr(dot) : std::string();
    for (int k = 2; k <= 1000; ++k) {
        std::string candidate = stem + "-" + std::to_string(k) + ending;
        if (!inUse.takenFrom(owner, candidate) && !nameInFolder(projectFolder, candidate))
            return candidate;
    }
    return std::nullopt;
}

PictureMigration planPictureMigration(const StoredPictureName& resolved, const fs::path& projectFolder,
                                      const PicturesInUse& inUse, const PictureOwner& owner)
{
    PictureMigration refused;
    if (!resolved.rewrite || !resolved.usable || resolved.readFrom.empty() || !isPictureFileName(resolved.fileName))
        return refused;
    PictureMigration plan;
    if (PictureImport::readPictureFile(qtPath(resolved.readFrom), plan.picture) != PictureImport::Problem::None)
        return refused;
    plan.fileName = resolved.fileName;
    if (resolved.copyIn) {
        const fs::path target = projectFolder / fs::path(resolved.fileName);
        std::error_code error;
        if (nameInFolder(projectFolder, resolved.fileName)) {
            // another file of that name stays as it is; the same picture needs no copy
            if (!fs::is_regular_file(target, error) || !sameBytes(resolved.readFrom, target))
                return refused;
        } else if (inUse.takenFrom(owner, resolved.fileName)) {
            return refused; // the name of another picture, whose file is missing for now
        } else {
            plan.copyFrom = resolved.readFrom;
        }
    }
    plan.accepted = true;
    return plan;
}

} // namespace quarnel
