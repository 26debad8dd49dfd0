// Build-time tool: makes a keyed database file from SQL scripts, run in the order given.
//   quarnel_dbbuild <quarnel.conf> <output file> [--previous <copy>] <script.sql>...
// The key is read from the settings file, so it never appears on a command line.
// The file is built under a temporary name and renamed into place only when complete.
//
// With --previous, the output is a database the program writes into (the system database:
// the substance catalogue the analyst corrects, the start-up upgrades, the login record), and
// <copy> is where the build keeps a copy of what it made last time, outside the program
// folder. A rebuild then tells what the program wrote from what the build made by comparing
// the old output with that copy, and carries the program's rows into the new database
// (carryover.h). An old output that holds anything the program wrote, that cannot be read,
// or that differs from the new build when there is no copy to compare with, is never
// deleted: it is kept beside under a dated name, and the build's output and a note for the
// program's next start (rebuildnotice.h) say so. An old output the program never wrote into
// is simply replaced. The new output is no more open to others than the old one was.
//
// The end of such a rebuild is several renames (the old output kept, the new one in its
// place, the note, the copy); it is recorded beside the output before the first and the
// record removed after the last (rebuildnotice.h), so that a build killed on the way is put
// right by the next one, before anything else: undone while the new output had not taken its
// place, finished once it had. Interrupts wait while the end runs. The next build also removes
// what a killed one left beside its files: the waiting files of its own writes, named after
// their targets, and the partial database.
//
// For the tests, `--stop-after <step>` ends the tool right after a step of the end as a kill
// there would, and `--interrupt-at <step>` interrupts it there as an interrupted build does.

#include "carryover.h"

#include "platform/core/filemode.h"
#include "platform/core/replacingfile.h"
#include "platform/core/settings.h"
#include "platform/db/database.h"
#include "platform/db/rebuildnotice.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;
using quarnel::db::Database;
using quarnel::db::RebuildEnd;
using quarnel::db::UnfinishedRebuild;

namespace {

//! The steps of the end a test may stop or interrupt the tool at (see the head of this file).
struct TestStops {
    std::string stopAfter;
    std::string interruptAt;
} testStops;

//! What the tool ends with when a test stops it.
constexpr int stoppedForTest = 75;

void reached(std::string_view step)
{
    if (step.empty())
        return;
    if (step == testStops.interruptAt)
        std::raise(SIGINT);
    if (step == testStops.stopAfter)
        std::_Exit(stoppedForTest); // as a kill: nothing put right, nothing removed
}

std::string readFile(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot read " + file.string());
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void buildDatabase(const fs::path& file, const std::string& key, const std::vector<fs::path>& scripts)
{
    auto db = Database::open(file, key, Database::OpenMode::CreateIfMissing);
    for (const fs::path& script : scripts) {
        const std::string text = readFile(script);
        try {
            Database::Transaction tx(db);
            db.executeScript(text);
            tx.commit();
        } catch (const quarnel::db::DbError& e) {
            std::cerr << script.string() << ": " << e.what() << "\n";
            throw;
        }
    }
}

//! The database's contents, or nothing (and why in `problem`) when it cannot be read.
std::optional<quarnel::dbbuild::DatabaseContents> contentsOf(const fs::path& file, const std::string& key,
                                                            std::string& problem)
{
    try {
        auto db = Database::open(file, key);
        return quarnel::dbbuild::readContents(db);
    } catch (const std::exception& e) {
        problem = quarnel::db::reasonText(e);
        return std::nullopt;
    }
}

bool present(const fs::path& file)
{
    std::error_code ec;
    return fs::exists(fs::symlink_status(file, ec));
}

bool plainFile(const fs::path& file)
{
    std::error_code ec;
    return fs::is_regular_file(fs::symlink_status(file, ec));
}

//! Both names are one file (a hard link), neither of them a link.
bool sameFile(const fs::path& a, const fs::path& b)
{
    struct stat first {};
    struct stat second {};
    return ::lstat(a.c_str(), &first) == 0 && ::lstat(b.c_str(), &second) == 0 && S_ISREG(first.st_mode) &&
           first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

void removeEntry(const fs::path& file)
{
    std::error_code ec;
    fs::remove(file, ec); // a link is removed, never followed
}

//! A free name beside `file`: its stem with the date and time, then its extension
//! ("voxMDBsy-20250314-091502.mdb"), numbered when two renewals fall within one second.
fs::path datedName(const fs::path& file)
{
    const std::time_t t = std::time(nullptr);
    char when[32];
    std::strftime(when, sizeof when, "%Y%m%d-%H%M%S", std::localtime(&t));
    const std::string stem = file.stem().string() + "-" + when;
    for (int n = 1; n < 100; ++n) {
        const fs::path candidate =
            file.parent_path() / (stem + (n == 1 ? "" : "-" + std::to_string(n)) + file.extension().string());
        bool taken = present(candidate);
        for (const char* suffix : quarnel::db::engineFileSuffixes)
            taken = taken || present(candidate.string() + suffix);
        if (!taken)
            return candidate;
    }
    throw std::runtime_error("no free name beside " + file.string() + " to keep it under");
}

//! Renames the engine's files beside `from` (an unfinished write's journal is part of the
//! database) to the same beside `to`, where that name is free.
void moveEngineFiles(const fs::path& from, const fs::path& to)
{
    for (const char* suffix : quarnel::db::engineFileSuffixes) {
        const fs::path side = from.string() + suffix;
        const fs::path moved = to.string() + suffix;
        if (present(side) && !present(moved))
            fs::rename(side, moved);
    }
}

void removeWithEngineFiles(const fs::path& file)
{
    removeEntry(file);
    for (const char* suffix : quarnel::db::engineFileSuffixes)
        removeEntry(file.string() + suffix);
}

//! Keeps the old `output` as `aside`: a second name of the file first, so that the output
//! keeps its name until the new database takes it over (a file system without such names:
//! renamed). The engine's files go with it.
void keepAside(const fs::path& output, const fs::path& aside)
{
    if (::link(output.c_str(), aside.c_str()) != 0) {
        if (errno == EEXIST)
            throw std::runtime_error(aside.string() + " was taken meanwhile");
        fs::rename(output, aside);
    }
    moveEngineFiles(output, aside);
}

//! Writes `file` through a waiting file named after it, so that the next build tells a killed
//! write's leftover from any other writer's. `waiting` and `done` are the steps after the
//! content is on the disk and after the rename.
void writeOwnFile(const fs::path& file, const std::string& text, std::string_view waiting, std::string_view done)
{
    quarnel::ReplacingFile writer(file, quarnel::ownWaitingPrefix(file));
    writer.write(text);
    writer.finish();
    reached(waiting);
    writer.commit();
    reached(done);
}

//! Adds `text` to the note beside `database` that the program shows at its next start, unless
//! the note holds it already (an end finished a second time).
void leaveNotice(const fs::path& database, const std::string& text)
{
    if (text.empty())
        return;
    const fs::path file = quarnel::db::rebuildNoticeFile(database);
    std::string notice = quarnel::db::readBuildNote(file, quarnel::db::noteFileAtMost + 1).value_or("");
    if (notice.size() > quarnel::db::noteFileAtMost)
        notice.clear(); // no note of this tool's: replaced
    if (notice.find(text) != std::string::npos)
        return;
    if (!notice.empty())
        notice += "\n"; // the program has not started since the last rebuild
    writeOwnFile(file, notice + text, "note-waiting", "noted");
}

//! Takes `text` out of the note beside `database`: its claim no longer holds.
void withdrawNotice(const fs::path& database, const std::string& text)
{
    const fs::path file = quarnel::db::rebuildNoticeFile(database);
    std::optional<std::string> notice = quarnel::db::readBuildNote(file);
    const std::size_t at = notice && !text.empty() ? notice->find(text) : std::string::npos;
    if (at == std::string::npos)
        return;
    notice->erase(at, text.size());
    if (notice->find_first_not_of("\n") == std::string::npos)
        removeEntry(file);
    else
        writeOwnFile(file, *notice, "", "");
}

void recordEnd(const fs::path& output, const UnfinishedRebuild& rebuild)
{
    writeOwnFile(quarnel::db::unfinishedRebuildFile(output), quarnel::db::unfinishedRebuildText(rebuild),
                 "record-waiting", "recorded");
}

//! The end once the new database is in place: the note, then the copy of this build (from
//! now on the copy the database in use is compared with), then the record is removed.
void finishInPlace(const fs::path& output, const fs::path& previous, const UnfinishedRebuild& rebuild)
{
    try {
        leaveNotice(output, rebuild.note);
    } catch (const std::exception& e) {
        std::cerr << "quarnel_dbbuild: the note for the program's next start cannot be written: " << e.what()
                  << "\n";
    }
    if (!rebuild.copy.empty() && plainFile(previous.parent_path() / rebuild.copy)) {
        fs::rename(previous.parent_path() / rebuild.copy, previous);
        quarnel::syncFolder(previous.parent_path());
    }
    reached("copied");
    fs::remove(quarnel::db::unfinishedRebuildFile(output));
    quarnel::syncFolder(output.parent_path());
}

//! Undoes an end the new database never finished: the old database is the one in use. The
//! record goes before the new database and its copy, whose presence says the end stopped short.
void undoNotInPlace(const fs::path& output, const fs::path& previous, const UnfinishedRebuild& rebuild)
{
    const fs::path output_folder = output.parent_path();
    if (!rebuild.kept.empty() && sameFile(output_folder / rebuild.kept, output)) {
        moveEngineFiles(output_folder / rebuild.kept, output);
        fs::remove(output_folder / rebuild.kept);
    }
    fs::remove(quarnel::db::unfinishedRebuildFile(output));
    quarnel::syncFolder(output_folder);
    removeWithEngineFiles(quarnel::db::partialDatabaseFile(output));
    if (!rebuild.copy.empty())
        removeEntry(previous.parent_path() / rebuild.copy);
}

//! Puts right what a rebuild killed during its end left (see the head of this file), before
//! anything else; says what it found and did. Throws when it cannot: the build stops there.
void finishUnfinishedRebuild(const fs::path& output, const fs::path& previous)
{
    const fs::path recordFile = quarnel::db::unfinishedRebuildFile(output);
    if (!present(recordFile))
        return;
    const std::optional<std::string> text = quarnel::db::readBuildNote(recordFile);
    const std::optional<UnfinishedRebuild> rebuild = text ? quarnel::db::parseUnfinishedRebuild(*text) : std::nullopt;
    const std::string said = "quarnel_dbbuild: the last rebuild of " + output.string() + " stopped ";
    if (!rebuild) {
        std::cerr << "quarnel_dbbuild: " << recordFile.string() << " is no record of this tool's; removed\n";
        fs::remove(recordFile);
        return;
    }
    // the names a record of this tool's holds: a dated name beside the output, a waiting file
    // of the copy's; anything else is no record of this tool's, and nothing of it is touched
    const bool keptFits = rebuild->kept.empty() ||
                          (rebuild->kept.starts_with(output.stem().string() + "-") &&
                           rebuild->kept.ends_with(output.extension().string()) &&
                           rebuild->kept != output.filename().string());
    const bool copyFits =
        rebuild->copy.empty() || quarnel::isTemporaryName(rebuild->copy, quarnel::ownWaitingPrefix(previous));
    if (!keptFits || !copyFits) {
        std::cerr << "quarnel_dbbuild: " << recordFile.string() << " names files this tool never made; removed\n";
        fs::remove(recordFile);
        return;
    }
    const fs::path kept = rebuild->kept.empty() ? fs::path() : output.parent_path() / rebuild->kept;
    const fs::path copyWaiting = rebuild->copy.empty() ? fs::path() : previous.parent_path() / rebuild->copy;
    switch (quarnel::db::rebuildEndOf(output)) {
    case RebuildEnd::NotInPlace:
        undoNotInPlace(output, previous, *rebuild);
        std::cerr << said << "before the new database took its place; undone: the database in use is the old one, "
                             "with everything the program wrote into it\n";
        return;
    case RebuildEnd::InPlace:
        finishInPlace(output, previous, *rebuild);
        std::cerr << said << "after the new database took its place; finished\n" << rebuild->note;
        return;
    case RebuildEnd::DatabaseMissing:
        break;
    }
    // no database has the name: the old one, where it is kept, goes back in place
    if (!present(quarnel::db::partialDatabaseFile(output))) {
        // the new database had taken its place and is gone: its copy (once it took the place
        // of the last build's) no longer belongs to the database in use, nor does the note
        if (!copyWaiting.empty() && !plainFile(copyWaiting))
            removeEntry(previous);
        withdrawNotice(output, rebuild->note);
        recordEnd(output, {rebuild->kept, {}, {}});
    }
    if (!kept.empty() && plainFile(kept)) {
        fs::rename(kept, output);
        moveEngineFiles(kept, output);
        quarnel::syncFolder(output.parent_path());
        std::cerr << said << "with no database in place; the old one, kept as " << kept.string()
                  << ", is back in place\n";
    } else {
        std::cerr << said << "with no database in place, and none kept: it is built anew\n";
    }
    undoNotInPlace(output, previous, *rebuild);
}

//! Removes what a killed build left beside its own files: the partial database and the
//! waiting files of its own writes (only those, by their names; never through a link).
void removeLeftovers(const fs::path& output, const std::optional<fs::path>& previous)
{
    removeWithEngineFiles(quarnel::db::partialDatabaseFile(output));
    int removed = 0;
    for (const fs::path& own : {quarnel::db::rebuildNoticeFile(output), quarnel::db::unfinishedRebuildFile(output)})
        removed += quarnel::removeLeftoverWaitingFiles(quarnel::folderOf(output), quarnel::ownWaitingPrefix(own));
    if (previous) {
        const fs::path folder = quarnel::folderOf(*previous);
        removed += quarnel::removeLeftoverWaitingFiles(folder, quarnel::ownWaitingPrefix(*previous));
        // no other writer has a file in the copy's folder (the build tree): the waiting files
        // of the plain name there are what older versions of this tool left
        removed += quarnel::removeLeftoverWaitingFiles(folder);
    }
    if (removed > 0)
        std::cerr << "quarnel_dbbuild: removed " << removed << " unfinished file(s) a killed build left\n";
}

//! The new database `partial` gets no more open to others than the `output` it replaces (the
//! analyst may have made it private: it holds the login record), before anything of the old
//! one is carried into it.
void limitModeToOld(const fs::path& partial, const fs::path& output)
{
    struct stat old {};
    if (::lstat(output.c_str(), &old) != 0 || !S_ISREG(old.st_mode))
        return;
    const int fd = ::open(partial.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    const bool limited = fd >= 0 && quarnel::giveCopyMode(fd, old.st_mode);
    const int error = errno;
    if (fd >= 0)
        ::close(fd);
    if (!limited)
        throw quarnel::FileWriteError(partial, error);
}

//! Interrupts (an interrupted build sends them to its commands) wait while this lives; one
//! that came meanwhile ends the tool when it ends.
class InterruptsHeld {
public:
    InterruptsHeld()
    {
        sigemptyset(&held_);
        for (int signal : {SIGINT, SIGTERM, SIGHUP})
            sigaddset(&held_, signal);
        ::sigprocmask(SIG_BLOCK, &held_, &before_);
    }
    InterruptsHeld(const InterruptsHeld&) = delete;
    InterruptsHeld& operator=(const InterruptsHeld&) = delete;
    ~InterruptsHeld() { ::sigprocmask(SIG_SETMASK, &before_, nullptr); }

    bool arrived() const
    {
        sigset_t pending;
        if (::sigpending(&pending) != 0)
            return false;
        for (int signal : {SIGINT, SIGTERM, SIGHUP})
            if (sigismember(&held_, signal) && sigismember(&pending, signal))
                return true;
        return false;
    }

private:
    sigset_t held_;
    sigset_t before_;
};

//! Puts the new database `partial` in place of `output`, keeping what the program wrote into
//! the old one (see the head of this file). `previous` is the copy of the last build;
//! `outputTime` the time the old output was last written, when there was one.
void renewKeepingProgramWrites(const fs::path& output, const fs::path& partial, const fs::path& previous,
                               const std::string& key, const std::optional<struct timespec>& outputTime)
{
    namespace carry = quarnel::dbbuild;
    limitModeToOld(partial, output);
    // the copy of this build, before anything is carried into it; it takes its place only
    // once the new database has taken its own
    quarnel::ReplacingFile previousCopy(previous, quarnel::ownWaitingPrefix(previous));
    previousCopy.write(readFile(partial));
    previousCopy.finish();
    reached("copy-waiting");

    std::string notice;
    std::string summary;
    fs::path aside;
    if (present(output)) {
        std::string problem;
        const auto current = contentsOf(output, key, problem);
        std::string previousProblem;
        const auto before = present(previous) ? contentsOf(previous, key, previousProblem) : std::nullopt;
        if (!previousProblem.empty())
            std::cerr << "quarnel_dbbuild: the copy of the last build " << previous.string()
                      << " cannot be read: " << previousProblem << "\n";
        const std::string name = output.filename().string();
        if (!current) {
            aside = datedName(output);
            notice = carry::unreadableNotice(name, problem, aside.filename().string());
            summary = "cannot be read (" + problem + "); nothing carried";
        } else if (before) {
            const carry::ProgramWrites writes = carry::programWrites(*current, *before);
            if (!writes.empty()) {
                carry::CarryReport report;
                {
                    auto fresh = Database::open(partial, key);
                    report = carry::carryInto(fresh, writes);
                }
                aside = datedName(output);
                notice = carry::carriedNotice(name, writes, report, aside.filename().string());
                summary = "held what the program wrote: rows carried into the new one " +
                          std::to_string(report.carriedTotal()) + ", values not carried " +
                          std::to_string(report.notCarried.size());
            }
        } else {
            std::string freshProblem;
            const auto fresh = contentsOf(partial, key, freshProblem);
            if (!fresh)
                throw std::runtime_error("the new database cannot be read: " + freshProblem);
            if (*fresh != *current) {
                aside = datedName(output);
                notice = carry::undecidableNotice(name, aside.filename().string());
                summary = "differs from the new build and there is no copy of the last build to tell the "
                          "program's writes from the build's; nothing carried";
            }
        }
    }

    // the end: every step from here on is recorded first, and no interrupt stops it halfway
    InterruptsHeld interrupts;
    const fs::path copyWaiting = previousCopy.release();
    const UnfinishedRebuild rebuild{aside.empty() ? std::string() : aside.filename().string(),
                                    copyWaiting.filename().string(), notice};
    try {
        recordEnd(output, rebuild);
    } catch (...) {
        removeEntry(copyWaiting);
        throw;
    }
    try {
        if (!aside.empty()) {
            keepAside(output, aside);
            reached("kept");
            std::cerr << "quarnel_dbbuild: the old " << output.string() << " " << summary << "; it is kept as "
                      << aside.string() << "\n"
                      << notice;
        }
        fs::rename(partial, output);
        quarnel::syncFolder(output.parent_path());
        reached("in-place");
        finishInPlace(output, previous, rebuild);
    } catch (const std::exception& e) {
        std::cerr << "quarnel_dbbuild: " << e.what() << "\n";
        finishUnfinishedRebuild(output, previous); // undone or finished as the next build would
        throw;
    }
    if (interrupts.arrived() && outputTime) {
        // An interrupted build removes the outputs of its commands that changed: the old
        // output's time keeps the new database (and what was carried into it) in place. The
        // next build then runs again and finds the carried rows as the program's.
        const struct timespec times[2] = {{0, UTIME_OMIT}, *outputTime};
        ::utimensat(AT_FDCWD, output.c_str(), times, AT_SYMLINK_NOFOLLOW);
    }
}

//! When `file` was last written, if it is there.
std::optional<struct timespec> modificationTime(const fs::path& file)
{
    struct stat status {};
    if (::lstat(file.c_str(), &status) != 0)
        return std::nullopt;
    return status.st_mtim;
}

//! Takes `--<name> <value>` out of `arguments`; its value, or empty.
std::string takeOption(std::vector<std::string>& arguments, const std::string& name)
{
    for (std::size_t i = 0; i + 1 < arguments.size(); ++i) {
        if (arguments[i] == name) {
            std::string value = arguments[i + 1];
            arguments.erase(arguments.begin() + static_cast<std::ptrdiff_t>(i),
                            arguments.begin() + static_cast<std::ptrdiff_t>(i) + 2);
            return value;
        }
    }
    return {};
}

} // namespace

int main(int argc, char** argv)
{
    std::vector<std::string> arguments(argv + 1, argv + argc);
    testStops.stopAfter = takeOption(arguments, "--stop-after");
    testStops.interruptAt = takeOption(arguments, "--interrupt-at");
    std::optional<fs::path> previous;
    if (arguments.size() >= 4 && arguments[2] == "--previous") {
        previous = arguments[3];
        arguments.erase(arguments.begin() + 2, arguments.begin() + 4);
    }
    if (arguments.size() < 3) {
        std::cerr << "usage: quarnel_dbbuild <quarnel.conf> <output file> [--previous <copy of the last build>] "
                     "<script.sql>...\n";
        return 2;
    }
    std::string problem;
    const auto settings = quarnel::readDeploymentSettings(arguments[0], &problem);
    if (!settings) {
        std::cerr << "quarnel_dbbuild: " << problem << "\n";
        return 1;
    }
    const fs::path output = arguments[1];
    const std::vector<fs::path> scripts(arguments.begin() + 2, arguments.end());
    const fs::path partial = quarnel::db::partialDatabaseFile(output);
    try {
        if (previous)
            finishUnfinishedRebuild(output, *previous);
        removeLeftovers(output, previous);
    } catch (const std::exception& e) {
        std::cerr << "quarnel_dbbuild: " << output.string()
                  << " not built: what the last build left unfinished cannot be put right: " << e.what() << "\n";
        return 1;
    }
    const std::optional<struct timespec> outputTime = modificationTime(output);
    try {
        buildDatabase(partial, settings->databasePassword, scripts);
        if (previous)
            renewKeepingProgramWrites(output, partial, *previous, settings->databasePassword, outputTime);
        else
            fs::rename(partial, output);
    } catch (const std::exception& e) {
        std::cerr << "quarnel_dbbuild: " << output.string() << " not built: " << e.what() << "\n";
        // a record of an end left unfinished keeps the new database: it says where the end stood
        if (!present(quarnel::db::unfinishedRebuildFile(output)))
            removeWithEngineFiles(partial);
        return 1;
    }
    return 0;
}
