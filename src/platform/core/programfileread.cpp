#include "platform/core/programfileread.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace quarnel {

namespace {

//! What a file that is no plain file is, for the analyst.
const char* kindInChinese(mode_t mode)
{
    if (S_ISFIFO(mode))
        return "命名管道";
    if (S_ISDIR(mode))
        return "文件夹";
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return "设备";
    if (S_ISSOCK(mode))
        return "套接字";
    return "特殊文件";
}

} // namespace

ProgramFileContent readProgramFile(const std::filesystem::path& file, const ProgramFileKind& kind)
{
    using Status = ProgramFileContent::Status;
    ProgramFileContent content;
    const std::string shown = std::string(kind.what) + "“" + file.filename().string() + "”";
    auto fail = [&](Status status, const std::string& why) {
        content.status = status;
        content.bytes.clear();
        content.problem = shown + why;
        return content;
    };
    auto unreadable = [&](int error) {
        return fail(error == ENOENT ? Status::Missing : Status::Refused,
                    std::string("无法读取（") + std::strerror(error) + "）");
    };

    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0)
        return unreadable(errno);
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    struct stat status {};
    if (::fstat(fd, &status) != 0)
        return unreadable(errno);
    if (!S_ISREG(status.st_mode))
        return fail(Status::Refused, std::string("不是普通文件（它是一个") + kindInChinese(status.st_mode) +
                                         "），程序不读它。" + kind.advice);
    const auto size = static_cast<std::uintmax_t>(status.st_size);
    if (size > kind.maxBytes)
        return fail(Status::Refused, "有" + std::to_string(size) + "字节，远大于这种文件可能的大小（最多" +
                                         std::to_string(kind.maxBytes) + "字节），程序不读它。" + kind.advice);

    // bounded by the size the file had when it was opened
    for (off_t left = status.st_size; left > 0;) {
        char chunk[4096];
        const ssize_t n = ::read(fd, chunk, static_cast<std::size_t>(std::min<off_t>(left, sizeof chunk)));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return unreadable(errno);
        }
        if (n == 0)
            break; // the file shrank while it was read: what there is
        content.bytes.append(chunk, static_cast<std::size_t>(n));
        left -= n;
    }
    content.status = Status::Read;
    return content;
}

} // namespace quarnel
