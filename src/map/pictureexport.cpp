#include "map/pictureexport.h"

#include "platform/core/replacingfile.h"
#include "platform/dialogs.h"

#include <QBuffer>
#include <QFile>

#include <filesystem>

namespace quarnel {

bool saveBitmapFile(const QImage& image, const QString& path)
{
    if (image.isNull() || path.isEmpty())
        return false;
    QByteArray bytes;
    {
        QBuffer buffer(&bytes);
        if (!buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, "BMP"))
            return false;
    }
    try {
        writeFileReplacing(std::filesystem::path(QFile::encodeName(path).toStdString()),
                           std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
    } catch (const FileWriteError&) {
        return false;
    }
    return true;
}

PictureExportOutcome exportPictureFile(Dialogs& dialogs, const QImage& image, const ProjectFiles& project,
                                       const QString& folder, const QString& fileName, const QString& title)
{
    const auto chosen = dialogs.saveFileName(title, folder, bitmapFileFilter, fileName);
    if (!chosen || chosen->isEmpty())
        return PictureExportOutcome::Cancelled;
    if (const auto refusal =
            exportTargetRefusal(std::filesystem::path(QFile::encodeName(*chosen).toStdString()), project)) {
        dialogs.message(QString::fromStdString(*refusal));
        return PictureExportOutcome::Refused;
    }
    if (!saveBitmapFile(image, *chosen)) {
        dialogs.message(pictureSaveFailedMessage);
        return PictureExportOutcome::Failed;
    }
    return PictureExportOutcome::Saved;
}

} // namespace quarnel
