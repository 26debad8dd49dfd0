#include "platform/core/replacingfile.h"

#include "platform/core/filemode.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace fs = std::filesystem;

namespace quarnel {

namespace {

//! What an errno means for the analyst.
const char* failureInChinese(int error)
{
    switch (error) {
    case ENOSPC:
    case EDQUOT:
        return "磁盘空间不足";
    case EACCES:
    case EPERM:
        return "没有写入权限";
    case EROFS:
        return "磁盘只读";
    case ENOENT:
    case ENOTDIR:
        return "文件夹不存在";
    case EISDIR:
        return "已有同名的文件夹";
    case ELOOP:
        return "它是一个链接，不是文件";
    case EEXIST:
        return "已有同名的文件";
    default:
        return "写入失败";
    }
}

std::string failureText(const fs::path& file, int error)
{
    return "文件“" + file.filename().string() + "”无法写入：" + failureInChinese(error) + "（" +
           std::strerror(error) + "）";
}

} // namespace

fs::path folderOf(const fs::path& target)
{
    return target.has_parent_path() ? target.parent_path() : fs::path(".");
}

void syncFolder(const fs::path& folder)
{
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

FileWriteError::FileWriteError(const fs::path& file, int error)
    : std::runtime_error(failureText(file, error)), error_(error)
{
}

std::string ownWaitingPrefix(const fs::path& target)
{
    return std::string(waitingFilePrefix) + target.filename().string() + "~";
}

ReplacingFile::ReplacingFile(fs::path target, std::string_view waitingPrefix) : target_(std::move(target))
{
    // a short name of its own unless told: the target's name may already be as long as a name can be
    std::string pattern = (folderOf(target_) / (std::string(waitingPrefix) + "XXXXXX")).string();
    descriptor_ = ::mkostemp(pattern.data(), O_CLOEXEC);
    if (descriptor_ < 0)
        throw FileWriteError(target_, errno);
    waiting_ = pattern;
}

ReplacingFile::~ReplacingFile()
{
    discard();
}

ReplacingFile::ReplacingFile(ReplacingFile&& other) noexcept
    : target_(std::move(other.target_)), waiting_(std::exchange(other.waiting_, {})),
      descriptor_(std::exchange(other.descriptor_, -1)), finished_(other.finished_), committed_(other.committed_),
      modeLimit_(other.modeLimit_)
{
}

ReplacingFile& ReplacingFile::operator=(ReplacingFile&& other) noexcept
{
    if (this != &other) {
        discard();
        target_ = std::move(other.target_);
        waiting_ = std::exchange(other.waiting_, {});
        descriptor_ = std::exchange(other.descriptor_, -1);
        finished_ = other.finished_;
        committed_ = other.committed_;
        modeLimit_ = other.modeLimit_;
    }
    return *this;
}

void ReplacingFile::write(std::string_view bytes)
{
    if (descriptor_ < 0)
        throw FileWriteError(target_, EBADF);
    std::size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t n = ::write(descriptor_, bytes.data() + written, bytes.size() - written);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            throw FileWriteError(target_, errno);
        }
        written += static_cast<std::size_t>(n);
    }
}

void ReplacingFile::finish()
{
    if (finished_)
        return;
    if (descriptor_ < 0)
        throw FileWriteError(target_, EBADF);
    int error = 0;
    const bool moded = modeLimit_ ? giveCopyMode(descriptor_, *modeLimit_) : giveNewFileMode(descriptor_);
    if (!moded || ::fsync(descriptor_) != 0)
        error = errno;
    if (::close(descriptor_) != 0 && error == 0)
        error = errno;
    descriptor_ = -1;
    if (error != 0)
        throw FileWriteError(target_, error);
    finished_ = true;
}

void ReplacingFile::commit()
{
    finish();
    if (waiting_.empty())
        throw FileWriteError(target_, ENOENT);
    // rename replaces the entry of the target's name, whatever it is; it never opens it
    if (::rename(waiting_.c_str(), target_.c_str()) != 0)
        throw FileWriteError(target_, errno);
    waiting_.clear();
    committed_ = true;
    syncFolder(folderOf(target_));
}

bool ReplacingFile::commitWithoutReplacing()
{
    finish();
    if (waiting_.empty())
        throw FileWriteError(target_, ENOENT);
    if (::renameat2(AT_FDCWD, waiting_.c_str(), AT_FDCWD, target_.c_str(), RENAME_NOREPLACE) != 0) {
        int error = errno;
        if (error == EINVAL || error == ENOSYS) {
            // a file system without the flag: a hard link is never made over an entry either
            if (::link(waiting_.c_str(), target_.c_str()) == 0) {
                ::unlink(waiting_.c_str());
                error = 0;
            } else {
                error = errno;
            }
        }
        if (error == EEXIST)
            return false;
        if (error != 0)
            throw FileWriteError(target_, error);
    }
    waiting_.clear();
    committed_ = true;
    syncFolder(folderOf(target_));
    return true;
}

void ReplacingFile::discard() noexcept
{
    if (descriptor_ >= 0) {
        ::close(descriptor_);
        descriptor_ = -1;
    }
    if (!waiting_.empty()) {
        ::unlink(waiting_.c_str());
        waiting_.clear();
    }
}

fs::path ReplacingFile::release()
{
    finish();
    if (waiting_.empty())
        throw FileWriteError(target_, ENOENT);
    return std::exchange(waiting_, {});
}

bool isWaitingFileName(std::string_view name)
{
    return isTemporaryName(name, waitingFilePrefix);
}

bool isTemporaryName(std::string_view name, std::string_view prefix)
{
    if (name.size() != prefix.size() + 6 || !name.starts_with(prefix))
        return false;
    for (char c : name.substr(prefix.size()))
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')))
            return false;
    return true;
}

int removeLeftoverWaitingFiles(const fs::path& folder)
{
    return removeLeftoverWaitingFiles(folder, waitingFilePrefix);
}

int removeLeftoverWaitingFiles(const fs::path& folder, std::string_view prefix)
{
    int removed = 0;
    std::error_code error;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        if (!isTemporaryName(it->path().filename().string(), prefix))
            continue;
        std::error_code typeError;
        if (!fs::is_regular_file(it->symlink_status(typeError)) || typeError)
            continue; // only a file the writer made: never a link or a folder of that name
        if (::unlink(it->path().c_str()) == 0)
            ++removed;
    }
    return removed;
}

void writeFileReplacing(const fs::path& target, std::string_view bytes)
{
    ReplacingFile file(target);
    file.write(bytes);
    file.commit();
}

void copyFileReplacing(const fs::path& source, const fs::path& target, SourceLink links, CopyMode mode)
{
    // without blocking: a named pipe (or a device) would wait in open() for a writer that
    // never comes; it is refused below as no regular file, and a regular file reads the same
    int flags = O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY;
    if (links == SourceLink::Refuse)
        flags |= O_NOFOLLOW;
    const int input = ::open(source.c_str(), flags);
    if (input < 0)
        throw CopySourceError(target, errno);
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{input};
    struct stat status {};
    if (::fstat(input, &status) != 0)
        throw CopySourceError(target, errno);
    if (!S_ISREG(status.st_mode))
        throw CopySourceError(target, S_ISDIR(status.st_mode) ? EISDIR : EINVAL);

    ReplacingFile file(target);
    if (mode == CopyMode::NoMoreOpenThanSource)
        file.limitModeTo(status.st_mode);
    std::string chunk(1 << 20, '\0');
    // bounded by the size the file had when it was opened: a file that grows meanwhile is cut there
    for (off_t left = status.st_size; left > 0;) {
        const auto wanted = static_cast<std::size_t>(std::min<off_t>(left, static_cast<off_t>(chunk.size())));
        const ssize_t n = ::read(input, chunk.data(), wanted);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            throw CopySourceError(target, errno);
        }
        if (n == 0)
            break; // the file shrank while it was read: what there is
        file.write(std::string_view(chunk.data(), static_cast<std::size_t>(n)));
        left -= n;
    }
    file.commit();
}

} // namespace quarnel
