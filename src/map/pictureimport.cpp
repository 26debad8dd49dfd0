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
#include "platform/core/filemode.h"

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

PictureImport::Problem PictureImport::readPictureFile(const QString& path, QImage& image)
{
    image = QImage();
    QFile file(path);
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly))
        return Problem::Unreadable;
    if (file.size() > qint64(allocationLimitMegabytes) * 1024 * 1024)
        return Problem::TooLarge;
    const QByteArray bytes = file.readAll();
    return readPicture(bytes, image);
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

    QFile chosen(chosenPath);
    if (m_fileName.isEmpty() || !QFileInfo(chosenPath).isFile() || !chosen.open(QIODevice::ReadOnly)) {
        m_problem = Problem::Unreadable;
        return;
    }
    if (chosen.size() > qint64(allocationLimitMegabytes) * 1024 * 1024) {
        m_problem = Problem::TooLarge;
        return;
    }
    const QByteArray bytes = chosen.readAll();
    chosen.close();

    m_problem = readPicture(bytes, m_image);
    if (m_problem != Problem::None)
        return;

    if (sameFile(chosenPath, m_target) || holdsBytes(m_target, bytes))
        return;
    std::error_code error;
    if (!m_mayReplace && std::filesystem::exists(std::filesystem::symlink_status(fsPath(m_target), error))) {
        m_problem = Problem::NameTaken;
        return;
    }

    QTemporaryFile staged(projectFolder + QStringLiteral("/.picture-XXXXXX.part"));
    staged.setAutoRemove(false);
    if (!staged.open()) {
        m_problem = Problem::CopyFailed;
        return;
    }
    m_staged = staged.fileName();
    const bool written = staged.write(bytes) == bytes.size() && staged.flush();
    staged.close();
    if (!written || staged.error() != QFileDevice::NoError || !giveNewFileMode(fsPath(m_staged))) {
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
    if (m_staged.isEmpty() || m_replaced)
        return true;
    std::error_code error;
    if (std::filesystem::exists(std::filesystem::symlink_status(fsPath(m_target), error))) {
        if (!m_mayReplace) {
            discard();
            m_problem = Problem::NameTaken;
            return false;
        }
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
    std::filesystem::rename(fsPath(m_staged), fsPath(m_target), error);
    if (error) {
        discard();
        if (!m_aside.isEmpty()) {
            std::error_code ignored;
            std::filesystem::rename(fsPath(m_aside), fsPath(m_target), ignored);
            m_aside.clear();
        }
        m_problem = Problem::CopyFailed;
        return false;
    }
    m_staged.clear();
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
    if (!m_staged.isEmpty()) {
        QFile::remove(m_staged);
        m_staged.clear();
    }
}

} // namespace quarnel
