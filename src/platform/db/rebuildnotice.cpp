/*
 * Writes and reads back the record a renewal's end leaves beside the database, tells from the
 * files whether the new database took its place, and reads the build's small files beside it
 * without following a link or waiting on a pipe. The record is two prefixed name lines, an empty
 * line, then the note. parseUnfinishedRebuild takes back what unfinishedRebuildText wrote as long
 * as neither name holds a newline, and it refuses a record whose names reach outside the folder.
 */
#include "platform/db/rebuildnotice.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace quarnel::db {

namespace {

constexpr std::string_view keptKey = "kept=";
constexpr std::string_view copyKey = "copy=";

//! A file name without a folder: what the record may name.
bool bareName(std::string_view name)
{
    // "." and ".." are refused because, joined to the folder, they name the folder itself or its
    // parent. A NUL would cut the name short when it is handed to the system. An empty name passes
    // here, so callers test for empty themselves.
    return name != "." && name != ".." && name.find('/') == std::string_view::npos &&
           name.find('\0') == std::string_view::npos;
}

bool present(const fs::path& file)
{
    std::error_code ec;
    // symlink_status looks at the entry itself, so a dangling link still counts as present; a
    // failure to stat leaves a status that reads as absent.
    return fs::exists(fs::symlink_status(file, ec));
}

} // namespace

std::string unfinishedRebuildText(const UnfinishedRebuild& rebuild)
{
    // For example, kept "a.old", copy "b.new" and note "x" give "kept=a.old\ncopy=b.new\n\nx".
    return std::string(keptKey) + rebuild.kept + "\n" + std::string(copyKey) + rebuild.copy + "\n\n" + rebuild.note;
}

std::optional<UnfinishedRebuild> parseUnfinishedRebuild(const std::string& text)
{
    const std::size_t keptEnd = text.find('\n');
    if (keptEnd == std::string::npos)
        return std::nullopt;
    const std::size_t copyEnd = text.find('\n', keptEnd + 1);
    // the names, then an empty line before the note
    if (copyEnd == std::string::npos || copyEnd + 1 >= text.size() || text[copyEnd + 1] != '\n')
        return std::nullopt;
    const std::string_view keptLine(text.data(), keptEnd);
    const std::string_view copyLine(text.data() + keptEnd + 1, copyEnd - keptEnd - 1);
    if (!keptLine.starts_with(keptKey) || !copyLine.starts_with(copyKey))
        return std::nullopt;
    UnfinishedRebuild rebuild;
    rebuild.kept = std::string(keptLine.substr(keptKey.size()));
    rebuild.copy = std::string(copyLine.substr(copyKey.size()));
    // The note is everything after the empty line, so "kept=\ncopy=\n\n" parses with empty names
    // and an empty note.
    rebuild.note = text.substr(copyEnd + 2);
    // Empty names pass, but one bad name refuses the whole record, not only that name.
    if ((!rebuild.kept.empty() && !bareName(rebuild.kept)) || (!rebuild.copy.empty() && !bareName(rebuild.copy)))
        return std::nullopt;
    return rebuild;
}

RebuildEnd rebuildEndOf(const fs::path& database)
{
    // The database is tested first, so a leftover partial file with no database still gives
    // DatabaseMissing.
    if (!present(database))
        return RebuildEnd::DatabaseMissing;
    // the new database is built under its own name and leaves it only by taking its place
    return present(partialDatabaseFile(database)) ? RebuildEnd::NotInPlace : RebuildEnd::InPlace;
}

std::optional<std::string> readBuildNote(const fs::path& file, std::uintmax_t atMost)
{
    // O_NOFOLLOW fails on a final link, O_NONBLOCK keeps the open of a FIFO from waiting for a
    // writer, and O_NOCTTY keeps a terminal from becoming the controlling one.
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY);
    if (fd < 0)
        return std::nullopt;
    // Closes the descriptor on every return after a successful open.
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    struct stat status {};
    // fstat checks the file that was opened rather than looking the name up again.
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode))
        return std::nullopt;
    std::string text;
    char chunk[4096];
    while (text.size() < atMost) {
        // Caps each read so the text never passes atMost. With atMost 10000 the reads ask for
        // 4096, 4096, then 1808; the rest of a longer file is left unread and the first part is
        // returned.
        const std::size_t wanted = static_cast<std::size_t>(std::min<std::uintmax_t>(sizeof chunk, atMost - text.size()));
        const ssize_t n = ::read(fd, chunk, wanted);
        if (n < 0 && errno == EINTR)
            continue;
        // End of file, or any error other than an interrupted read, ends the loop, and the bytes
        // read so far are returned.
        if (n <= 0)
            break;
        text.append(chunk, static_cast<std::size_t>(n));
    }
    return text;
}

} // namespace quarnel::db
