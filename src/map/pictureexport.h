#pragma once
// Saving a map picture as a bitmap file where the analyst chooses: the consequence
// map, the risk contours and the F-N chart share it.

#include "map/projectfiles.h"

#include <QImage>
#include <QString>

namespace quarnel {

class Dialogs;

//! Shown when the chosen file cannot be written.
inline const QString pictureSaveFailedMessage = QStringLiteral("图片文件存盘失败！");
//! The filter of the save dialog.
inline const QString bitmapFileFilter = QStringLiteral("*.bmp(*.bmp)|*.bmp");

//! Writes `image` as a BMP file at `path` through a ReplacingFile: a file or link of that
//! name is replaced only when the new file is complete. False when it cannot be written.
bool saveBitmapFile(const QImage& image, const QString& path);

enum class PictureExportOutcome { Saved, Cancelled, Refused, Failed };

//! Asks for a file (dialog title `title`, empty for the program's name; start folder
//! `folder`, suggested name `fileName`, no extension added) and saves the image there; a
//! failure shows pictureSaveFailedMessage, a cancelled dialog shows nothing. A file the
//! project holds, or a folder, is refused with exportTargetRefusal's message, nothing written.
PictureExportOutcome exportPictureFile(Dialogs& dialogs, const QImage& image, const ProjectFiles& project,
                                       const QString& folder, const QString& fileName, const QString& title = {});

} // namespace quarnel
