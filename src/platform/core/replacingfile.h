#pragma once
// The one way the program writes a file into a project folder (the database engine's own
// files aside): the content goes into a new file beside the target, made by mkstemp (so
// it is created, never opened through a name that exists), gets the mode of a plain new
// file (filemode.h), reaches the disk, and is only then renamed over the target. A target
// that is a link is replaced by the file like any other entry, never followed; a file
// given up, or a write that fails, leaves the target as it was and nothing beside it.

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <sys/types.h>

namespace quarnel {

//! A file that cannot be written or copied. what() is the analyst's text: the file's name
//! (without its folders), what went wrong in Chinese and the system's words in brackets.
class FileWriteError : public std::runtime_error {
public:
    FileWriteError(const std::filesystem::path& file, int error);
    //! The errno value of the failure.
    int error() const { return error_; }

private:
    int error_;
};

//! A copy whose source cannot be read (missing, no regular file, unreadable): a failed
//! write of the copy like any other, with the same text, that also says whose fault it was.
class CopySourceError : public FileWriteError {
public:
    using FileWriteError::FileWriteError;
};

//! The name of a waiting file begins with this. It is a marker no analyst types (a hidden
//! name of "~"-joined words), so that a file of the analyst's is never taken for a leftover:
//! ".quarnel-notes1" or an export named ".quarnel-export" is the analyst's.
inline constexpr const char* waitingFilePrefix = ".quarnel~unfinished-write~";

//! The prefix of the waiting files of a writer that must tell its own leftovers from any other
//! writer's in the same folder (the build's outputs beside the files the program writes into
//! the program folder): waitingFilePrefix, the target's name and "~".
std::string ownWaitingPrefix(const std::filesystem::path& target);

//! The folder `target` lies in ("." for a bare name).
std::filesystem::path folderOf(const std::filesystem::path& target);

//! Brings a rename in `folder` to the disk with the folder's entry (best effort: a folder that
//! cannot be synced leaves the file in place all the same).
void syncFolder(const std::filesystem::path& folder);

//! A new file waiting beside its target until commit().
class ReplacingFile {
public:
    //! Creates the waiting file in the target's folder, named `waitingPrefix` and six letters
    //! or digits (waitingFilePrefix, or a writer's own: ownWaitingPrefix). Throws FileWriteError.
    explicit ReplacingFile(std::filesystem::path target, std::string_view waitingPrefix = waitingFilePrefix);
    //! Removes the waiting file unless it was put in place.
    ~ReplacingFile();
    ReplacingFile(ReplacingFile&& other) noexcept;
    ReplacingFile& operator=(ReplacingFile&& other) noexcept;
    ReplacingFile(const ReplacingFile&) = delete;
    ReplacingFile& operator=(const ReplacingFile&) = delete;

    //! Appends `bytes`. Throws FileWriteError (the waiting file stays until discarded).
    void write(std::string_view bytes);
    //! The content is complete: the waiting file gets the mode of a plain new file and is
    //! flushed to the disk. It still waits beside the target. Throws FileWriteError.
    void finish();
    //! finish(), then renames the waiting file over the target: a file or a link of that
    //! name is replaced. Throws FileWriteError; the target is then as it was.
    void commit();
    //! finish(), then puts the waiting file in place only when nothing (no file, no link,
    //! no folder) has the target's name. False when something has it: the waiting file
    //! stays, nothing is replaced. Throws FileWriteError on any other failure.
    bool commitWithoutReplacing();
    //! Removes the waiting file; nothing happens to the target.
    void discard() noexcept;
    //! finish(), then the waiting file is no longer this object's: it stays where it is,
    //! whatever becomes of the object, and the caller renames or removes it. Returns its path.
    std::filesystem::path release();
    //! At finish() the file gets the mode of a plain new file no more open than `original`
    //! gives group and others (filemode.h: noMoreOpenThan).
    void limitModeTo(mode_t original) { modeLimit_ = original; }

    const std::filesystem::path& target() const { return target_; }
    //! The waiting file; empty once it was put in place or discarded.
    const std::filesystem::path& waitingPath() const { return waiting_; }
    //! The waiting file was put in place.
    bool committed() const { return committed_; }

private:
    std::filesystem::path target_;
    std::filesystem::path waiting_;
    int descriptor_ = -1;
    bool finished_ = false;
    bool committed_ = false;
    std::optional<mode_t> modeLimit_;
};

//! The name of a waiting file: waitingFilePrefix and the six letters or digits mkstemp
//! gives (above). A write killed before its commit leaves such a file beside its target.
bool isWaitingFileName(std::string_view name);
//! Whether `name` is `prefix` followed by the six letters or digits mkstemp and mkdtemp fill in.
bool isTemporaryName(std::string_view name, std::string_view prefix);

//! Removes from `folder` (not its subfolders) what writes killed halfway left: the plain
//! files whose name is a waiting file's; a link or folder of such a name stays. No file is
//! being written there meanwhile (a project folder at its load). Returns how many were
//! removed; a file that cannot be removed stays. (Older builds named their waiting files
//! ".quarnel-" and six letters or digits; such a name cannot be told from an analyst's
//! file, so it is left alone.)
int removeLeftoverWaitingFiles(const std::filesystem::path& folder);
//! The same for the waiting files named `prefix` and six letters or digits (ownWaitingPrefix).
int removeLeftoverWaitingFiles(const std::filesystem::path& folder, std::string_view prefix);

//! Writes `bytes` as the file `target` through a ReplacingFile. Throws FileWriteError.
void writeFileReplacing(const std::filesystem::path& target, std::string_view bytes);

//! How a copy treats a source that is a link.
enum class SourceLink {
    Refuse, //!< a link is no file to copy: FileWriteError (ELOOP)
    Follow, //!< the file the link names is copied
};

//! The mode a copy gets.
enum class CopyMode {
    NewFile,              //!< a plain new file's (a new project's database from the template)
    NoMoreOpenThanSource, //!< also no more open to others than the source (the analyst's files)
};

//! Copies the regular file `source` to `target` through a ReplacingFile, reading it once.
//! Throws FileWriteError; CopySourceError when the source cannot be opened or read, or is
//! no regular file (a named pipe or a device is refused at once, never waited on).
void copyFileReplacing(const std::filesystem::path& source, const std::filesystem::path& target,
                       SourceLink links = SourceLink::Refuse, CopyMode mode = CopyMode::NewFile);

} // namespace quarnel
