#pragma once
// Bringing a chosen map picture or layout drawing into the project folder.
//
// The picture is read once and checked first; then exactly those bytes are written to a
// ReplacingFile in the project folder, and only `commit` renames that file over the
// target, moving an older picture of that name aside until `keep`. A picture that cannot
// be read, a copy that fails, or an import given up after `commit` leaves the project
// folder as it was. A target that already holds the same bytes is left as it is.

#include "platform/core/replacingfile.h"

#include <QByteArray>
#include <QImage>
#include <QString>

#include <optional>

namespace quarnel {

class PictureImport {
public:
    enum class Problem { None, Unreadable, TooLarge, CopyFailed, NameTaken };

    //! Largest picture accepted [pixels]: a side must fit the picture box, and the whole
    //! picture must fit this many pixels, so that it can be held and shown.
    static constexpr qint64 maxPixels = 128LL * 1024 * 1024;

    //! Reads `chosenPath` and stages its copy in `projectFolder` under importFileName.
    //! When the chosen file is the target itself, nothing is copied.
    PictureImport(const QString& chosenPath, const QString& projectFolder);
    //! The same under `fileName`. Unless `mayReplace`, another file of that name (other
    //! bytes) refuses the import with NameTaken, also when it appears before `commit`.
    PictureImport(const QString& chosenPath, const QString& projectFolder, const QString& fileName,
                  bool mayReplace = true);
    //! A picture read and checked already (readPictureFile's bytes and image): exactly
    //! these bytes are staged under `fileName`; the file they came from is not read again.
    PictureImport(const QByteArray& checkedBytes, const QImage& picture, const QString& projectFolder,
                  const QString& fileName, bool mayReplace);
    ~PictureImport();
    PictureImport(const PictureImport&) = delete;
    PictureImport& operator=(const PictureImport&) = delete;

    Problem problem() const { return m_problem; }
    bool ok() const { return m_problem == Problem::None; }
    //! The picture at natural size.
    const QImage& image() const { return m_image; }
    //! The file name in the project folder: no folder, upper case.
    const QString& fileName() const { return m_fileName; }
    const QString& targetPath() const { return m_target; }
    //! A copy is waiting to replace the target (false when the chosen file is the target).
    bool copies() const { return m_staged.has_value(); }

    //! Puts the staged copy in place of the target: an older file of that name is first
    //! moved aside, then the copy renamed over the target. False when that fails; the staged
    //! copy is then removed and the older file put back. Until keep() the older file can
    //! still come back: an import destroyed without keep() restores it (a failed database
    //! commit after this step leaves the old map untouched).
    bool commit();
    //! The replacement stands (the database has committed): the older file is removed.
    void keep();

    //! The file-name part of a path: the text after its last "\" or "/".
    static QString fileNameOf(const QString& path);
    //! The name a chosen picture gets in the project folder: its file name by the rule of
    //! stored picture names (no blanks around it), upper-cased.
    static QString importFileName(const QString& chosenPath);

    //! The one image allocation limit of the program [MB]: a picture of maxPixels pixels at
    //! 4 bytes each, so that every picture the import accepts can be read again.
    static constexpr int allocationLimitMegabytes = int(maxPixels * 4 / (1024 * 1024)) + 1;
    //! Sets that limit for every image reader of the program (start-up, import and load).
    static void setAllocationLimit();

    //! Reads a picture by its content, whatever its file name says: a bmp or jpeg within the
    //! size limits. The rule of the import, also used to read the project's map again.
    static Problem readPicture(const QByteArray& bytes, QImage& image);
    //! The same for a file, read once; Unreadable when it cannot be opened, TooLarge when
    //! the file is larger than the allocation limit (it is not read then). `bytesRead`, when
    //! given, receives the bytes that were checked (empty unless the picture was accepted).
    static Problem readPictureFile(const QString& path, QImage& image, QByteArray* bytesRead = nullptr);

private:
    //! Writes `bytes` into a ReplacingFile beside the target, unless the target holds them.
    void stage(const QByteArray& bytes);
    void discard();
    void restore();

    Problem m_problem = Problem::None;
    QImage m_image;
    QString m_fileName;
    QString m_target;
    std::optional<ReplacingFile> m_staged; //!< the copy waiting beside the target
    QString m_aside;         //!< the older target, moved aside while the replacement is not kept
    bool m_replaced = false; //!< the target is the new copy and keep() has not come yet
    bool m_mayReplace = true;
};

} // namespace quarnel
