#include "map/pictureimport.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QTemporaryFile>
#include <filesystem>
#include <system_error>

#include "map/mappicture.h"
#include "map/storedpicturename.h"
#include "platform/core/replacingfile.h"

namespace quarnel {

namespace {

std::filesystem::path fsPath(const QString& path)
{
    return std::filesystem::path(QFile::encodeName(path).toStdString());
}

bool sameFile(const QString& a, const QString& b)
{
    std::error_code error;
    return std::filesystem::equivalent(fsPath(a), fsPath(b), error) && !error;
}

//! The file at `path` holds exactly `bytes`.
bool holdsBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    if (!QFileInfo(path).isFile() || file.size() != bytes.size() || !file.open(QIODevice::ReadOnly))
        return false;
    return file.readAll() == bytes;
}

} // namespace

QString PictureImport::importFileName(const QString& chosenPath)
{
    const std::string name = pictureNameWithoutBlanks(QFile::encodeName(fileNameOf(chosenPath)).toStdString());
    return QFile::decodeName(QByteArray::fromStdString(name)).toUpper();
}

QString PictureImport::fileNameOf(const QString& path)
{
    const qsizetype slash = std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
    return slash < 0 ? path : path.mid(slash + 1);
}

void PictureImport::setAllocationLimit()
{
    QImageReader::setAllocationLimit(allocationLimitMegabytes);
}

PictureImport::Problem PictureImport::readPicture(const QByteArray& bytes, QImage& image)
{
    image = QImage();
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    const QByteArray format = reader.format();
    if (format != "bmp" && format != "jpeg")
        return Problem::Unreadable;
    const QSize size = reader.size();
    if (size.isValid()
        && (size.width() > MapPicture::maxSidePixels || size.height() > MapPicture::maxSidePixels
            || qint64(size.width()) * size.height() > maxPixels))
        return Problem::TooLarge;
    // Qt's default limit (128 MB) would refuse pictures the checks above allow
    setAllocationLimit();
    if (!reader.read(&image) || image.isNull()) {
        image = QImage();
        return Problem::Unreadable;
    }
    return Problem::None;
}

PictureImport::Problem PictureImport::readPictureFile(const QString& path, QImage& image, QByteArray* bytesRead)
{
    image = QImage();
    if (bytesRead)
        bytesRead->clear();
    QFile file(path);
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly))
        return Problem::Unreadable;
    if (file.size() > qint64(allocationLimitMegabytes) * 1024 * 1024)
        return Problem::TooLarge;
    const QByteArray bytes = file.readAll();
    const Problem problem = readPicture(bytes, image);
    if (problem == Problem::None && bytesRead)
        *bytesRead = bytes;
    return problem;
}

PictureImport::PictureImport(const QString& chosenPath, const QString& projectFolder)
    : PictureImport(chosenPath, projectFolder, importFileName(chosenPath))
{
}

PictureImport::PictureImport(const QString& chosenPath, const QString& projectFolder, const QString& fileName,
                             bool mayReplace)
    : m_fileName(fileName), m_mayReplace(mayReplace)
{
    m_target = projectFolder + QLatin1Char('/') + m_fileName;
    if (m_fileName.isEmpty()) {
        m_problem = Problem::Unreadable;
        return;
    }
    QByteArray bytes;
    m_problem = readPictureFile(chosenPath, m_image, &bytes);
    if (m_problem != Problem::None)
        return;
    if (sameFile(chosenPath, m_target))
        return;
    stage(bytes);
}

PictureImport::PictureImport(const QByteArray& checkedBytes, const QImage& picture, const QString& projectFolder,
                             const QString& fileName, bool mayReplace)
    : m_image(picture), m_fileName(fileName), m_mayReplace(mayReplace)
{
    m_target = projectFolder + QLatin1Char('/') + m_fileName;
    if (m_fileName.isEmpty() || m_image.isNull() || checkedBytes.isEmpty()) {
        m_problem = Problem::Unreadable;
        m_image = QImage();
        return;
    }
    stage(checkedBytes);
}

void PictureImport::stage(const QByteArray& bytes)
{
    if (holdsBytes(m_target, bytes))
        return;
    std::error_code error;
    if (!m_mayReplace && std::filesystem::exists(std::filesystem::symlink_status(fsPath(m_target), error))) {
        m_problem = Problem::NameTaken;
        return;
    }
    try {
        m_staged.emplace(fsPath(m_target));
        m_staged->write(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
        m_staged->finish();
    } catch (const FileWriteError&) {
        discard();
        m_problem = Problem::CopyFailed;
    }
}

PictureImport::~PictureImport()
{
    restore();
    discard();
}

bool PictureImport::commit()
{
    if (m_problem != Problem::None)
        return false;
    if (!copies() || m_replaced)
        return true;
    try {
        if (!m_mayReplace) {
            // never over another file, also one that took the name since the import began
            if (!m_staged->commitWithoutReplacing()) {
                discard();
                m_problem = Problem::NameTaken;
                return false;
            }
            m_staged.reset();
            m_replaced = true;
            return true;
        }
    } catch (const FileWriteError&) {
        discard();
        m_problem = Problem::CopyFailed;
        return false;
    }
    std::error_code error;
    if (std::filesystem::exists(std::filesystem::symlink_status(fsPath(m_target), error))) {
        // a free name beside it: the older picture waits there until the replacement is kept
        QTemporaryFile aside(QFileInfo(m_target).absolutePath() + QStringLiteral("/.picture-XXXXXX.old"));
        if (!aside.open()) {
            discard();
            m_problem = Problem::CopyFailed;
            return false;
        }
        m_aside = aside.fileName();
        aside.setAutoRemove(false);
        aside.close();
        std::filesystem::rename(fsPath(m_target), fsPath(m_aside), error);
        if (error) {
            QFile::remove(m_aside);
            m_aside.clear();
            discard();
            m_problem = Problem::CopyFailed;
            return false;
        }
    }
    try {
        m_staged->commit();
    } catch (const FileWriteError&) {
        discard();
        if (!m_aside.isEmpty()) {
            std::error_code ignored;
            std::filesystem::rename(fsPath(m_aside), fsPath(m_target), ignored);
            m_aside.clear();
        }
        m_problem = Problem::CopyFailed;
        return false;
    }
    m_staged.reset();
    m_replaced = true;
    return true;
}

void PictureImport::keep()
{
    if (!m_replaced)
        return;
    if (!m_aside.isEmpty())
        QFile::remove(m_aside);
    m_aside.clear();
    m_replaced = false;
}

void PictureImport::restore()
{
    if (!m_replaced)
        return;
    std::error_code error;
    if (m_aside.isEmpty()) {
        std::filesystem::remove(fsPath(m_target), error);
    } else {
        std::filesystem::rename(fsPath(m_aside), fsPath(m_target), error);
        m_aside.clear();
    }
    m_replaced = false;
}

void PictureImport::discard()
{
    m_staged.reset();
}

} // namespace quarnel
