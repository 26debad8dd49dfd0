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
            fs::rename(fsPath(staged), target, error);
            if (error) {
                throw quarnel::db::DbError(quarnel::db::DbError::Kind::Other, "the copy could not be renamed");
            }
            staged.clear();
        }
        transaction.commit();
    } catch (const std::exception&) {
        if (!staged.isEmpty()) {
            QFile::remove(staged);
        }
        return std::nullopt;
    }
    return target;
}

}  // namespace basedata
