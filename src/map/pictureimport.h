#pragma once
// Bringing a chosen map picture or layout drawing into the project folder.
//
// The picture is read and checked first; then its bytes are written to a temporary file in
// the project folder, and only `commit` renames that file over the target. A picture that
// cannot be read, or a copy that fails, leaves the project folder as it was: an older
// picture of the same name is never deleted before its replacement is complete.

#include <QImage>
#include <QString>

namespace quarnel {

class PictureImport {
public:
    enum class Problem { None, Unreadable, TooLarge, CopyFailed };

    //! Largest picture accepted [pixels]: a side must fit the picture box, and the whole
    //! picture must fit this many pixels, so that it can be held and shown.
    static constexpr qint64 maxPixels = 128LL * 1024 * 1024;

    //! Reads `chosenPath` and stages its copy in `projectFolder` under the upper-cased file
    //! name. When the chosen file is the target itself, nothing is copied.
    PictureImport(const QString& chosenPath, const QString& projectFolder);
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
    bool copies() const { return !m_staged.isEmpty(); }

    //! Renames the staged copy over the target. False when that fails; the staged copy is
    //! then removed and the target left as it was.
    bool commit();

    //! The file-name part of a path: the text after its last "\" or "/".
    static QString fileNameOf(const QString& path);

private:
    void discard();

    Problem m_problem = Problem::None;
    QImage m_image;
    QString m_fileName;
    QString m_target;
    QString m_staged;
};

} // namespace quarnel
