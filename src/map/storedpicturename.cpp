/*
 * Interprets picture names stored in the project database and decides how an older path-style name
 * can become a bare name in the project folder. resolveStoredPictureName is the core: it only
 * classifies text, and the other functions build on it. readPicturesInUse collects the names every
 * record uses, and takenFrom and freePictureName use them to avoid collisions.
 * planPictureMigration checks the file by reading it before anything is copied or rewritten. Names
 * are compared after upperAscii, so names that differ only in ASCII case count as the same.
 */
#include "map/storedpicturename.h"

#include "app/projectfolders.h"
#include "map/pictureimport.h"
#include "platform/core/texttrim.h"
#include "platform/core/utf8text.h"
#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "platform/db/schema.h"

#include <QFile>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <system_error>

namespace fs = std::filesystem;

namespace quarnel {

namespace sc = db::schema;

namespace {

//! A bare file name the project folder may hold.
bool acceptablePictureName(const std::string& name)
{
    return checkProjectName(name) == ProjectNameProblem::None;
}

//! An absolute path of an older version that can be followed here: one of this system's own
//! form ("/maps/x.bmp").
bool followableOldPath(const std::string& name)
{
    // Only a leading '/' counts, so a drive path beginning with a letter and colon is never
    // followed.
    return !name.empty() && name.front() == '/';
}

//! Something of that name is in the folder (a dangling link too).
bool nameInFolder(const fs::path& folder, const std::string& name)
{
    std::error_code error;
    // symlink_status does not follow links, so a dangling link still counts as present; a status
    // error gives an unknown status, which exists reports as absent.
    return fs::exists(fs::symlink_status(folder / fs::path(name), error));
}

QString qtPath(const fs::path& path) { return QFile::decodeName(QByteArray::fromStdString(path.native())); }

//! The file at `path` holds exactly `bytes` (a file of another size is not read).
bool fileHolds(const fs::path& path, const QByteArray& bytes)
{
    std::error_code error;
    // Comparing sizes first avoids reading a file that cannot match; any filesystem error refuses.
    if (!fs::is_regular_file(path, error) || fs::file_size(path, error) != static_cast<std::uintmax_t>(bytes.size()) ||
        error)
        return false;
    std::ifstream file(path, std::ios::binary);
    constexpr std::size_t chunk = 1 << 16;
    std::string read(chunk, '\0');
    // Reads in chunks of 64 KiB and compares each with the same span of bytes; an empty expected
    // content with an empty file returns true without reading.
    for (qsizetype at = 0; at < bytes.size();) {
        const auto n = static_cast<std::streamsize>(std::min<qsizetype>(bytes.size() - at, qsizetype(chunk)));
        if (!file.read(read.data(), n) || std::memcmp(read.data(), bytes.constData() + at, std::size_t(n)) != 0)
            return false;
        at += n;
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
    // A bare name is read from the project folder when acceptable; rewrite stays false because the
    // record would not change.
    if (separator == std::string::npos) {
        resolved.fileName = name;
        resolved.usable = acceptablePictureName(name);
        if (resolved.usable)
            resolved.readFrom = projectFolder / fs::path(name);
        return resolved;
    }
    // The part after the last slash or backslash is trimmed again, since blanks may sit around it
    // inside the path.
    resolved.fileName = pictureNameWithoutBlanks(name.substr(separator + 1));
    if (resolved.fileName.empty())
        return resolved; // a folder, no file
    resolved.rewrite = true;
    resolved.usable = acceptablePictureName(resolved.fileName);
    if (!resolved.usable)
        return resolved;
    const fs::path target = projectFolder / fs::path(resolved.fileName);
    // Example: folder "/p" and stored "/P/map.BMP" resolve to "/p/map.BMP" with no copy, because
    // the comparison ignores ASCII case. "/old/map.bmp" is followed and marked copyIn.
    // "../map.bmp" or a drive path gets no readFrom at all.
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
    // The project database's name and any document's name are refused for every owner.
    if (upper == upperAscii(sc::projectDatabaseFile) || heldByDocument(name))
        return true;
    if (!owner.regionalMap && upper == upperAscii(map))
        return true;
    for (const auto& [id, drawing] : drawings)
        if ((owner.regionalMap || id != owner.enterpriseId) && upper == upperAscii(drawing))
            return true;
    return false;
}

bool PicturesInUse::heldByDocument(const std::string& name) const
{
    const std::string upper = upperAscii(name);
    return !upper.empty() && std::any_of(documents.begin(), documents.end(),
                                         [&](const std::string& document) { return upperAscii(document) == upper; });
}

bool PicturesInUse::heldByPicture(const std::string& name) const
{
    const std::string upper = upperAscii(name);
    if (upper.empty())
        return false;
    // Unlike takenFrom, no owner is excluded: the map and all drawings count.
    if (upper == upperAscii(sc::projectDatabaseFile) || upper == upperAscii(map))
        return true;
    return std::any_of(drawings.begin(), drawings.end(),
                       [&](const auto& drawing) { return upperAscii(drawing.second) == upper; });
}

PicturesInUse readPicturesInUse(db::Database& projectDb)
{
    PicturesInUse inUse;
    // An empty folder is enough here, since only the resolved fileName is kept.
    const fs::path noFolder;
    {
        namespace t = sc::Map;
        const db::Value stored = projectDb.scalar(std::string("SELECT ") + db::quoteIdentifier(t::picture) +
                                                  " FROM " + t::table + " ORDER BY rowid LIMIT 1");
        if (!stored.isNull())
            inUse.map = resolveStoredPictureName(stored.toText(), noFolder).fileName;
    }
    namespace t = sc::Enterprise;
    if (projectDb.hasField(t::table, t::layoutDrawing)) {
        db::Recordset rs = projectDb.query(std::string("SELECT ") + t::id + ", " +
                                           db::quoteIdentifier(t::layoutDrawing) + " FROM " + t::table +
                                           " ORDER BY rowid");
        for (; !rs.eof(); rs.moveNext()) {
            const db::Value& drawing = rs.field(1);
            if (drawing.isNull())
                continue;
            std::string name = resolveStoredPictureName(drawing.toText(), noFolder).fileName;
            if (!name.empty())
                inUse.drawings.emplace_back(rs.field(0).toInt(), std::move(name));
        }
    }
    // a document's name as it is recorded: the bare name of a file in the project folder
    if (projectDb.hasField(t::table, t::infoFile)) {
        db::Recordset rs = projectDb.query(std::string("SELECT ") + db::quoteIdentifier(t::infoFile) + " FROM " +
                                           t::table + " ORDER BY rowid");
        for (; !rs.eof(); rs.moveNext()) {
            const db::Value& document = rs.field(0);
            if (!document.isNull() && !document.toText().empty())
                inUse.documents.push_back(document.toText());
        }
    }
    return inUse;
}

std::optional<std::string> freePictureName(const std::string& name, const PicturesInUse& inUse,
                                           const PictureOwner& owner, const fs::path& projectFolder)
{
    if (!inUse.takenFrom(owner, name))
        return name;
    const auto dot = name.find_last_of('.');
    // A dot at position 0 is not an ending, so ".bmp" becomes ".bmp-2".
    const bool hasEnding = dot != std::string::npos && dot > 0;
    const std::string stem = hasEnding ? name.substr(0, dot) : name;
    const std::string ending = hasEnding ? name.substr(dot) : std::string();
    // Example: if "MAP.BMP" is taken, "MAP-2.BMP" is tried first. Candidates must also be absent
    // from the folder, while the original name is checked only against the records. k runs from 2
    // to 1000, giving 999 candidates.
    for (int k = 2; k <= 1000; ++k) {
        std::string candidate = stem + "-" + std::to_string(k) + ending;
        if (!inUse.takenFrom(owner, candidate) && !nameInFolder(projectFolder, candidate))
            return candidate;
    }
    return std::nullopt;
}

std::string pictureCopyFailedMessage(const PictureOwner& owner, const std::string& fileName)
{
    if (owner.regionalMap)
        return "地图图片“" + fileName + "”无法复制到项目文件夹，按缺少地图图片处理。请先确认项目文件夹可以写入、磁盘空间足够，"
               "再重新打开项目。";
    return "企业布局图“" + fileName + "”无法复制到项目文件夹，按缺少布局图处理。请先确认项目文件夹可以写入、磁盘空间足够，"
           "再重新打开布局图。";
}

PictureMigration planPictureMigration(const StoredPictureName& resolved, const fs::path& projectFolder,
                                      const PicturesInUse& inUse, const PictureOwner& owner)
{
    PictureMigration refused;
    // A bare stored name, an unusable name, nothing to read or a non-picture ending is refused
    // before any file is read.
    if (!resolved.rewrite || !resolved.usable || resolved.readFrom.empty() || !isPictureFileName(resolved.fileName))
        return refused;
    PictureMigration plan;
    // read once: the bytes checked here are the bytes copied
    QByteArray bytes;
    if (PictureImport::readPictureFile(qtPath(resolved.readFrom), plan.picture, &bytes) != PictureImport::Problem::None)
        return refused;
    plan.fileName = resolved.fileName;
    // Without copyIn the file is already the project folder's own, so only the rewrite of the
    // record is planned.
    if (resolved.copyIn) {
        const fs::path target = projectFolder / fs::path(resolved.fileName);
        // The document check comes first, so a document's name is refused even when the folder's
        // file holds the same bytes.
        if (inUse.heldByDocument(resolved.fileName)) {
            return refused; // an enterprise's document: attaching another one would replace it
        } else if (nameInFolder(projectFolder, resolved.fileName)) {
            // another file of that name stays as it is; the same picture needs no copy
            if (!fileHolds(target, bytes))
                return refused;
        } else if (inUse.takenFrom(owner, resolved.fileName)) {
            return refused; // the name of another picture, whose file is missing for now
        } else {
            // The checked bytes are moved into the plan, so the copy writes exactly what was
            // checked.
            plan.copyFrom = resolved.readFrom;
            plan.bytes = std::move(bytes);
        }
    }
    plan.accepted = true;
    return plan;
}

} // namespace quarnel
