#include "basedata/enterprisedocument.h"

#include "basedata/enterprisestore.h"
#include "platform/core/filemode.h"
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

//! Copies `source` into a new temporary file in `folder`; its path, or empty on failure
//! (nothing left behind then).
QString stageCopy(const fs::path& source, const fs::path& folder)
{
    QFile input(qtPath(source));
    if (!input.open(QIODevice::ReadOnly)) {
        return {};
    }
    QTemporaryFile staged(qtPath(folder) + QStringLiteral("/.document-XXXXXX.part"));
    staged.setAutoRemove(false);
    if (!staged.open()) {
        return {};
    }
    const QString stagedPath = staged.fileName();
    bool complete = true;
    // the read ends at the end of the file; a file that grows while it is read is cut there
    qint64 remaining = input.size();
    while (complete && remaining > 0) {
        const QByteArray chunk = input.read(std::min<qint64>(remaining, 1 << 20));
        if (chunk.isEmpty()) {
            complete = false;
            break;
        }
        remaining -= chunk.size();
        complete = staged.write(chunk) == chunk.size();
    }
    complete = complete && input.error() == QFileDevice::NoError && staged.flush();
    staged.close();
    if (!complete || staged.error() != QFileDevice::NoError || !quarnel::giveNewFileMode(fsPath(stagedPath))) {
        QFile::remove(stagedPath);
        return {};
    }
    return stagedPath;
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
    const std::string name = documentTargetName(chosenPath);
    if (!isBareFileName(name) || projectFolder.empty() || !findEnterprise(db, enterpriseId)) {
        return std::nullopt;
    }
    const fs::path source(chosenPath);
    const fs::path target = projectFolder / fs::path(name);
    std::error_code error;
    if (!fs::is_regular_file(source, error)) {
        return std::nullopt;
    }

    QString staged;
    if (!sameFile(source, target)) {
        staged = stageCopy(source, projectFolder);
        if (staged.isEmpty()) {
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
        if (!staged.isEmpty()) {
            if (!aside.moveAside(target, projectFolder)) {
                throw quarnel::db::DbError(quarnel::db::DbError::Kind::Other, "the older copy could not be moved aside");
            }
            fs::rename(fsPath(staged), target, error);
            if (error) {
                throw quarnel::db::DbError(quarnel::db::DbError::Kind::Other, "the copy could not be renamed");
            }
            staged.clear();
            aside.replaced = true;
        }
        transaction.commit();
    } catch (const std::exception&) {
        if (!staged.isEmpty()) {
            QFile::remove(staged);
        }
        aside.putBack();
        return std::nullopt;
    }
    aside.discard();
    return target;
}

}  // namespace basedata
