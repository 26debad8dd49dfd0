#include "platform/core/settings.h"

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

//! The whole file when it is a plain file; otherwise nothing and `problem` says why.
//! Opened without waiting: a named pipe (or a device) would hold open() or read() until a
//! writer came, and the program's start with it. A link is followed, as for the program
//! folder's other files, which may be installed as links.
std::optional<std::string> plainFileBytes(const std::filesystem::path& file, std::string& problem)
{
    const std::string shown = "设置文件“" + file.filename().string() + "”";
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        problem = shown + "无法读取（" + std::strerror(errno) + "）";
        return std::nullopt;
    }
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    struct stat status {};
    if (::fstat(fd, &status) != 0) {
        problem = shown + "无法读取（" + std::strerror(errno) + "）";
        return std::nullopt;
    }
    if (!S_ISREG(status.st_mode)) {
        problem = shown + "不是普通文件（它是一个" + kindInChinese(status.st_mode) + "），程序不读它。"
                  "请换成程序安装时的设置文件";
        return std::nullopt;
    }
    std::string bytes;
    // bounded by the size the file had when it was opened
    for (off_t left = status.st_size; left > 0;) {
        char chunk[4096];
        const ssize_t n = ::read(fd, chunk, static_cast<std::size_t>(std::min<off_t>(left, sizeof chunk)));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            problem = shown + "无法读取（" + std::strerror(errno) + "）";
            return std::nullopt;
        }
        if (n == 0)
            break; // the file shrank while it was read: what there is
        bytes.append(chunk, static_cast<std::size_t>(n));
        left -= n;
    }
    return bytes;
}

} // namespace

std::optional<DeploymentSettings> readDeploymentSettings(const std::filesystem::path& file, std::string* problem)
{
    std::string why;
    auto fail = [&](const std::string& reason) -> std::optional<DeploymentSettings> {
        if (problem)
            *problem = reason;
        return std::nullopt;
    };
    const std::optional<std::string> bytes = plainFileBytes(file, why);
    if (!bytes)
        return fail(why);
    DeploymentSettings settings;
    bool hasPassword = false;
    std::size_t lineStart = 0;
    while (lineStart < bytes->size()) {
        std::size_t lineEnd = bytes->find('\n', lineStart);
        if (lineEnd == std::string::npos)
            lineEnd = bytes->size();
        std::string line = bytes->substr(lineStart, lineEnd - lineStart);
        lineStart = lineEnd + 1;
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        std::size_t start = line.find_first_not_of(" \t");
        if (start == std::string::npos || line[start] == '#')
            continue;
        const std::size_t equals = line.find('=', start);
        if (equals == std::string::npos)
            continue;
        std::string name = line.substr(start, equals - start);
        while (!name.empty() && (name.back() == ' ' || name.back() == '\t'))
            name.pop_back();
        std::string value = line.substr(equals + 1);
        if (name == "databasePassword") {
            settings.databasePassword = std::move(value);
            hasPassword = true;
        } else if (name == "loginPasswordPrefix") {
            settings.loginPasswordPrefix = std::move(value);
        }
    }
    if (!hasPassword)
        return fail("设置文件“" + file.filename().string() + "”中没有 databasePassword");
    return settings;
}

} // namespace quarnel
