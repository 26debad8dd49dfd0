#include "platform/core/filemode.h"

#include <fstream>
#include <string>
#include <sys/stat.h>

namespace quarnel {

namespace {

//! The umask as the kernel reports it, without changing it (Linux 4.7 and later).
bool readUmask(mode_t& mask)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    for (int lines = 0; lines < 200 && std::getline(status, line); ++lines) {
        if (line.rfind("Umask:", 0) != 0)
            continue;
        try {
            mask = static_cast<mode_t>(std::stoul(line.substr(6), nullptr, 8)) & 0777;
            return true;
        } catch (const std::exception&) {
            return false;
        }
    }
    return false;
}

//! The user's umask.
mode_t currentUmask()
{
    mode_t mask = 0;
    if (!readUmask(mask)) {
        // reading the umask means setting it; it is put back at once
        mask = ::umask(0077);
        ::umask(mask);
    }
    return mask;
}

} // namespace

mode_t newFileMode()
{
    return 0666 & ~currentUmask();
}

bool giveNewFileMode(int descriptor)
{
    return ::fchmod(descriptor, newFileMode()) == 0;
}

mode_t newFolderMode()
{
    return 0777 & ~currentUmask();
}

bool giveNewFolderMode(int descriptor)
{
    return ::fchmod(descriptor, newFolderMode()) == 0;
}

mode_t noMoreOpenThan(mode_t mode, mode_t original)
{
    return mode & (original | S_IRWXU) & 0777;
}

bool giveCopyMode(int descriptor, mode_t original)
{
    return ::fchmod(descriptor, noMoreOpenThan(newFileMode(), original)) == 0;
}

bool giveCopyFolderMode(int descriptor, mode_t original)
{
    return ::fchmod(descriptor, noMoreOpenThan(newFolderMode(), original)) == 0;
}

} // namespace quarnel
