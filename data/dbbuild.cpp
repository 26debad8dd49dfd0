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
// is simply replaced.

#include "carryover.h"

#include "platform/core/replacingfile.h"
#include "platform/core/settings.h"
#include "platform/db/database.h"
#include "platform/db/rebuildnotice.h"

#include <ctime>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <vector>

namespace fs = std::filesystem;
using quarnel::db::Database;

namespace {

//! A note left by an earlier rebuild is kept and this one added after it, up to this size.
constexpr std::uintmax_t noticeAtMost = 1 << 20;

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

//! A free name beside `file`: its stem with the date and time, then its extension
//! ("voxMDBsy-20250314-091502.mdb"), numbered when two renewals fall within one second.
fs::path datedName(const fs::path& file)
{
    const std::time_t t = std::time(nullptr);
    char when[32];
    std::strftime(when, sizeof when, "%Y%m%d-%H%M%S", std::localtime(&t));
    const std::string stem = file.stem().string() + "-" + when;
    std::error_code ec;
    for (int n = 1; n < 100; ++n) {
        const fs::path candidate =
            file.parent_path() / (stem + (n == 1 ? "" : "-" + std::to_string(n)) + file.extension().string());
        bool taken = fs::exists(fs::symlink_status(candidate, ec));
        for (const char* suffix : quarnel::db::engineFileSuffixes)
            taken = taken || fs::exists(fs::symlink_status(candidate.string() + suffix, ec));
        if (!taken)
            return candidate;
    }
    throw std::runtime_error("no free name beside " + file.string() + " to keep it under");
}

//! Renames `file` and the engine's files beside it (an unfinished write's journal is part of
//! it) to `aside`.
void keepAside(const fs::path& file, const fs::path& aside)
{
    std::error_code ec;
    for (const char* suffix : quarnel::db::engineFileSuffixes) {
        const fs::path side = file.string() + suffix;
        if (fs::exists(fs::symlink_status(side, ec)))
            fs::rename(side, aside.string() + suffix);
    }
    fs::rename(file, aside);
}

//! Adds `text` to the note beside `database` that the program shows at its next start.
void leaveNotice(const fs::path& database, const std::string& text)
{
    const fs::path file = quarnel::db::rebuildNoticeFile(database);
    std::string notice;
    std::error_code ec;
    const auto status = fs::symlink_status(file, ec);
    if (fs::is_regular_file(status) && fs::file_size(file, ec) <= noticeAtMost && !ec)
        notice = readFile(file) + "\n"; // the program has not started since the last rebuild
    quarnel::writeFileReplacing(file, notice + text);
}

//! Puts the new database `partial` in place of `output`, keeping what the program wrote into
//! the old one (see the head of this file). `previous` is the copy of the last build.
void renewKeepingProgramWrites(const fs::path& output, const fs::path& partial, const fs::path& previous,
                               const std::string& key)
{
    namespace carry = quarnel::dbbuild;
    // the copy of this build, before anything is carried into it; it takes its place only
    // once the new database has taken its own
    quarnel::ReplacingFile previousCopy(previous);
    previousCopy.write(readFile(partial));
    previousCopy.finish();

    std::error_code ec;
    std::string notice;
    std::string summary;
    fs::path aside;
    if (fs::exists(fs::symlink_status(output, ec))) {
        std::string problem;
        const auto current = contentsOf(output, key, problem);
        std::string previousProblem;
        const auto before = fs::exists(fs::symlink_status(previous, ec)) ? contentsOf(previous, key, previousProblem)
                                                                          : std::nullopt;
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
    if (!aside.empty()) {
        keepAside(output, aside);
        std::cerr << "quarnel_dbbuild: the old " << output.string() << " " << summary << "; it is kept as "
                  << aside.string() << "\n"
                  << notice;
        try {
            leaveNotice(output, notice);
        } catch (const std::exception& e) {
            std::cerr << "quarnel_dbbuild: the note for the program's next start cannot be written: " << e.what()
                      << "\n";
        }
    }
    fs::rename(partial, output);
    previousCopy.commit();
}

} // namespace

int main(int argc, char** argv)
{
    std::vector<std::string> arguments(argv + 1, argv + argc);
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
    fs::path partial = output;
    partial += ".partial";
    std::error_code ec;
    fs::remove(partial, ec);
    try {
        buildDatabase(partial, settings->databasePassword, scripts);
        if (previous)
            renewKeepingProgramWrites(output, partial, *previous, settings->databasePassword);
        else
            fs::rename(partial, output);
    } catch (const std::exception& e) {
        std::cerr << "quarnel_dbbuild: " << output.string() << " not built: " << e.what() << "\n";
        fs::remove(partial, ec);
        return 1;
    }
    return 0;
}
