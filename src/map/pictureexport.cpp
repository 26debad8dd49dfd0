#include "map/pictureexport.h"

#include "platform/dialogs.h"

#include <QSaveFile>

namespace quarnel {

bool saveBitmapFile(const QImage& image, const QString& path)
{
    if (image.isNull() || path.isEmpty())
        return false;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    if (!image.save(&file, "BMP")) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

PictureExportOutcome exportPictureFile(Dialogs& dialogs, const QImage& image, const QString& folder,
                                       const QString& fileName, const QString& title)
{
    const auto chosen = dialogs.saveFileName(title, folder, bitmapFileFilter, fileName);
    if (!chosen || chosen->isEmpty())
        return PictureExportOutcome::Cancelled;
    if (!saveBitmapFile(image, *chosen)) {
        dialogs.message(pictureSaveFailedMessage);
        return PictureExportOutcome::Failed;
    }
    return PictureExportOutcome::Saved;
}

} // namespace quarnel
