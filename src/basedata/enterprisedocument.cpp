#include "basedata/enterprisedocument.h"

#include "basedata/enterprisestore.h"
#include "map/storedpicturename.h"
#include "platform/core/replacingfile.h"
#include "platform/db/database.h"
#include "platform/db/schema.h"

#include <QFile>
#include <QString>
#include <QTemporaryFile>

#include <system_error>

namespace basedata {

namespace Enterprise = quarnel::db::schema::Enterprise;
namespace fs = std::filesystem;

namespace {

QString qtPath(const fs::path& path)
{
    return QFile::decodeName(QByteArray::fromStdString(path.native()));
}

fs::path fsPath(const QString& path)
{
    return fs::path(QFile::encodeName(path).toStdString());
}

bool sameFile(const fs::path& a, const fs::path& b)
{
    std::error_code error;
    return fs::equivalent(a, b, error) && !error;
}

//! Copies `source` into a ReplacingFile for `target`, complete and on the disk; nothing
//! on failure (nothing left behind then).
std::optional<quarnel::ReplacingFile> stageCopy(const fs::path& source, const fs::path& target)
{
    QFile input(qtPath(source));
    if (!input.open(QIODevice::ReadOnly)) {
        return std::nullopt;
    }
    try {
        quarnel::ReplacingFile staged(target);
        // the read ends at the end of the file; a file that grows while it is read is cut there
        qint64 remaining = input.size();
        while (remaining > 0) {
            const QByteArray chunk = input.read(std::min<qint64>(remaining, 1 << 20));
            if (chunk.isEmpty()) {
                return std::nullopt;
            }
            remaining -= chunk.size();
            staged.write(std::string_view(chunk.constData(), static_cast<std::size_t>(chunk.size())));
        }
        if (input.error() != QFileDevice::NoError) {
            return std::nullopt;
        }
        staged.finish();
        return staged;
    } catch (const quarnel::FileWriteError&) {
        return std::nullopt;
    }
}

//! Something of that name is in the folder (a dangling link too).
bool nameInFolder(const fs::path& folder, const std::string& name)
{
    std::error_code error;
    return fs::exists(fs::symlink_status(folder / fs::path(name), error));
}

//! The name the document takes: `chosen`, unless the regional map, a layout drawing or the
//! project database has it; then the first of NAME-2.EXT, NAME-3.EXT ... that none of them
//! has and that names nothing in the folder but a document (which it then shares, as
//! documents of one name do). Nothing when none of the first thousand is free.
std::optional<std::string> documentName(quarnel::db::Database& db, const std::string& chosen,
                                        const fs::path& projectFolder)
{
    const quarnel::PicturesInUse inUse = quarnel::readPicturesInUse(db);
    if (!inUse.heldByPicture(chosen)) {
        return chosen;
    }
    const auto dot = chosen.find_last_of('.');
    const bool hasEnding = dot != std::string::npos && dot > 0;
    const std::string stem = hasEnding ? chosen.substr(0, dot) : chosen;
    const std::string ending = hasEnding ? chosen.substr(dot) : std::string();
    for (int k = 2; k <= 1000; ++k) {
        const std::string candidate = stem + "-" + std::to_string(k) + ending;
        if (!inUse.heldByPicture(candidate) &&
            (inUse.heldByDocument(candidate) || !nameInFolder(projectFolder, candidate))) {
            return candidate;
        }
    }
    return std::nullopt;
}

//! An older copy set aside under a free name of the folder while its replacement waits for
//! the record's commit.
struct MovedAside {
    fs::path target;
    fs::path aside;     //!< empty when there was no older copy
    bool replaced = false; //!< the target is the new copy

    //! Moves an existing `file` aside. False when that fails (the file stays).
    bool moveAside(const fs::path& file, const fs::path& folder)
    {
        target = file;
        std::error_code error;
        const fs::file_status status = fs::symlink_status(file, error);
        if (!fs::exists(status)) {
            return true;
        }
        if (fs::is_directory(status)) {
            return false; // a folder of that name is no older copy
        }
        QTemporaryFile free(qtPath(folder) + QStringLiteral("/.document-XXXXXX.old"));
        if (!free.open()) {
            return false;
        }
        free.setAutoRemove(false);
        const fs::path name = fsPath(free.fileName());
        free.close();
        fs::rename(file, name, error);
        if (error) {
            fs::remove(name, error);
            return false;
        }
        aside = name;
        return true;
    }
    //! Undoes the replacement: the older copy is the target again (or the target is gone).
    void putBack()
    {
        std::error_code error;
        if (replaced && aside.empty()) {
            fs::remove(target, error);
        }
        if (!aside.empty()) {
            fs::rename(aside, target, error);
        }
        aside.clear();
        replaced = false;
    }
    //! The replacement stands: the older copy is removed.
    void discard()
    {
        std::error_code error;
        if (!aside.empty()) {
            fs::remove(aside, error);
        }
        aside.clear();
    }
};

}  // namespace

std::string documentTargetName(const std::string& chosenPath)
{
    const QString path = QString::fromStdString(chosenPath);
    const qsizetype slash = std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
    return (slash < 0 ? path : path.mid(slash + 1)).toUpper().toStdString();
}

std::optional<fs::path> enterpriseDocumentPath(quarnel::db::Database& db, int enterpriseId,
                                               const fs::path& projectFolder)
{
    const auto record = findEnterprise(db, enterpriseId);
    if (!record || !projectFileExists(projectFolder, record->documentFile)) {
        return std::nullopt;
    }
    return projectFolder / fs::path(record->documentFile);
}

std::optional<fs::path> attachEnterpriseDocument(quarnel::db::Database& db, int enterpriseId,
                                                 const fs::path& projectFolder, const std::string& chosenPath)
{
    const std::string chosenName = documentTargetName(chosenPath);
    if (!isBareFileName(chosenName) || projectFolder.empty() || !findEnterprise(db, enterpriseId)) {
        return std::nullopt;
    }
    const fs::path source(chosenPath);
    std::error_code error;
    if (!fs::is_regular_file(source, error)) {
        return std::nullopt;
    }
    // a document never takes the file of a picture or of the project database
    const std::optional<std::string> free = documentName(db, chosenName, projectFolder);
    if (!free) {
        return std::nullopt;
    }
    const std::string& name = *free;
    const fs::path target = projectFolder / fs::path(name);

    std::optional<quarnel::ReplacingFile> staged;
    if (!sameFile(source, target)) {
        staged = stageCopy(source, target);
        if (!staged) {
            return std::nullopt;
        }
    }
    // The older copy is only moved aside while the record is written: it comes back unless
    // the commit succeeds, and is removed only after it.
    MovedAside aside;
    try {
        quarnel::db::Database::Transaction transaction(db);
        const int changed = db.execute("UPDATE " + quarnel::db::quoteIdentifier(Enterprise::table) + " SET "
                                           + quarnel::db::quoteIdentifier(Enterprise::infoFile) + "=? WHERE "
                                           + quarnel::db::quoteIdentifier(Enterprise::id) + "=?",
                                       {name, enterpriseId});
        if (changed != 1) {
            throw quarnel::db::DbError(quarnel::db::DbError::Kind::Other, "no enterprise row");
        }
        if (staged) {
            if (!aside.moveAside(target, projectFolder)) {
                throw quarnel::db::DbError(quarnel::db::DbError::Kind::Other, "the older copy could not be moved aside");
            }
            staged->commit();
            aside.replaced = true;
        }
        transaction.commit();
    } catch (const std::exception&) {
        staged.reset();
        aside.putBack();
        return std::nullopt;
    }
    aside.discard();
    return target;
}

}  // namespace basedata
