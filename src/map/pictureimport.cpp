#include "map/pictureimport.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QTemporaryFile>
#include <filesystem>
#include <system_error>

#include "map/mappicture.h"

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

} // namespace

QString PictureImport::fileNameOf(const QString& path)
{
    const qsizetype slash = std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
    return slash < 0 ? path : path.mid(slash + 1);
}

PictureImport::PictureImport(const QString& chosenPath, const QString& projectFolder)
{
    m_fileName = fileNameOf(chosenPath).toUpper();
    m_target = projectFolder + QLatin1Char('/') + m_fileName;

    QFile chosen(chosenPath);
    if (m_fileName.isEmpty() || !chosen.open(QIODevice::ReadOnly)) {
        m_problem = Problem::Unreadable;
        return;
    }
    const QByteArray bytes = chosen.readAll();
    chosen.close();

    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    const QByteArray format = reader.format();
    if (format != "bmp" && format != "jpeg") {
        m_problem = Problem::Unreadable;
        return;
    }
    const QSize size = reader.size();
    if (size.isValid()
        && (size.width() > MapPicture::maxSidePixels || size.height() > MapPicture::maxSidePixels
            || qint64(size.width()) * size.height() > maxPixels)) {
        m_problem = Problem::TooLarge;
        return;
    }
    // the reader's own limit would refuse pictures our checks above allow
    reader.setAllocationLimit(int(maxPixels * 4 / (1024 * 1024)) + 1);
    if (!reader.read(&m_image) || m_image.isNull()) {
        m_image = QImage();
        m_problem = Problem::Unreadable;
        return;
    }

    if (sameFile(chosenPath, m_target))
        return;

    QTemporaryFile staged(projectFolder + QStringLiteral("/.picture-XXXXXX.part"));
    staged.setAutoRemove(false);
    if (!staged.open()) {
        m_problem = Problem::CopyFailed;
        return;
    }
    m_staged = staged.fileName();
    const bool written = staged.write(bytes) == bytes.size() && staged.flush();
    staged.close();
    if (!written || staged.error() != QFileDevice::NoError) {
        discard();
        m_problem = Problem::CopyFailed;
    }
}

PictureImport::~PictureImport()
{
    discard();
}

bool PictureImport::commit()
{
    if (m_problem != Problem::None)
        return false;
    if (m_staged.isEmpty())
        return true;
    std::error_code error;
    std::filesystem::rename(fsPath(m_staged), fsPath(m_target), error);
    if (error) {
        discard();
        m_problem = Problem::CopyFailed;
        return false;
    }
    m_staged.clear();
    return true;
}

void PictureImport::discard()
{
    if (!m_staged.isEmpty()) {
        QFile::remove(m_staged);
        m_staged.clear();
    }
}

} // namespace quarnel
