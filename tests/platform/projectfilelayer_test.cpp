// The engine's own opens of a project's files: a link that appears after every look at the
// name is not followed, a journal that shares its file with another name is not written, and
// ordinary work (also in a folder reached through a linked parent folder) goes on as before.
#include "platform/db/database.h"
#include "platform/db/projectfilelayer.h"
#include "support/databasecomparison.h"
#include "support/foldersnapshot.h"
#include "support/tempfolder.h"

#include <gtest/gtest.h>

#include <fstream>

namespace fs = std::filesystem;
using quarnel::db::Database;
using quarnel::db::DbError;
using quarnel::test::TempFolder;
using quarnel::test::fileBytes;
using quarnel::test::sameBytes;

namespace {

const std::string key = "abc123XYZ      ";
// an analyst's file that begins with a zero byte, as many binary files do: the engine takes a
// journal that begins so for a finished one of its own, keeps it and writes the next over it
constexpr char outsideText[] = "\0an analyst's own file outside the project folder\n";
const std::string outsideBytes(outsideText, sizeof outsideText - 1);

Database openProject(const fs::path& file)
{
    return Database::open(file, key, Database::OpenMode::Existing, Database::Links::Refuse);
}

//! A project database with one row in table t; in write-ahead mode when `wal`.
void makeProject(const fs::path& file, bool wal = false)
{
    Database db = Database::open(file, key, Database::OpenMode::CreateIfMissing);
    if (wal)
        db.scalar("PRAGMA journal_mode=WAL");
    db.execute("CREATE TABLE t (a INTEGER)");
    db.execute("INSERT INTO t VALUES (1)");
}

void writeFile(const fs::path& file, const std::string& bytes)
{
    std::ofstream(file, std::ios::binary) << bytes;
}

//! Puts `hook` in place for the scope.
class OpenHook {
public:
    explicit OpenHook(std::function<void(const std::string&)> hook)
    {
        quarnel::db::setBeforeProjectFileOpenHook(std::move(hook));
    }
    OpenHook(const OpenHook&) = delete;
    OpenHook& operator=(const OpenHook&) = delete;
    ~OpenHook() { quarnel::db::setBeforeProjectFileOpenHook({}); }
};

} // namespace

// A link made after the name was looked at, the moment before the engine opens the file (as a
// process running beside the program could), is refused by the open itself, named, and what
// it points to is neither made nor written.
TEST(ProjectFileLayer, ALinkMadeJustBeforeTheEnginesOpenIsNotFollowed)
{
    struct Case {
        const char* name;
        const char* file;  //!< the file that becomes a link, beside test.db
        bool wal;          //!< the project is in write-ahead mode
        bool atWrite;      //!< the engine opens the file at a write, not at the open
        bool ontoExisting; //!< the link names an existing outside file (else it dangles)
    };
    const Case cases[] = {
        {"the journal of a write, onto an outside file", "test.db-journal", false, true, true},
        {"the journal of a write, dangling", "test.db-journal", false, true, false},
        {"the database itself, onto another project's", "test.db", false, false, true},
        {"the write-ahead log, onto an outside file", "test.db-wal", true, false, true},
        {"the shared-memory index, dangling", "test.db-shm", true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        TempFolder outside;
        makeProject(folder / "test.db", c.wal);
        makeProject(outside / "other.db");
        const fs::path target = c.ontoExisting ? outside / (c.file == std::string("test.db") ? "other.db" : "victim")
                                               : outside / "made";
        if (c.ontoExisting && target.filename() == "victim")
            writeFile(target, outsideBytes);
        const std::string targetBytes = c.ontoExisting ? fileBytes(target) : std::string();
        const fs::path link = folder / c.file;
        bool armed = !c.atWrite;
        int madeLinks = 0;
        OpenHook hook([&](const std::string& file) {
            if (!armed || fs::path(file).filename() != link.filename() || madeLinks > 0)
                return;
            if (fs::exists(fs::symlink_status(link)))
                fs::rename(link, folder / "moved aside");
            fs::create_symlink(target, link);
            ++madeLinks;
        });
        try {
            Database db = openProject(folder / "test.db");
            armed = true;
            db.execute("INSERT INTO t VALUES (2)");
            ADD_FAILURE() << "opened and written through the link";
        } catch (const DbError& e) {
            EXPECT_EQ(e.kind(), DbError::Kind::Link) << e.what();
            const std::string text = quarnel::db::reasonText(e);
            EXPECT_NE(text.find(std::string("“") + c.file + "”是一个链接"), std::string::npos) << text;
        }
        EXPECT_EQ(madeLinks, 1) << "the engine opened the file";
        if (c.ontoExisting) {
            EXPECT_TRUE(sameBytes(targetBytes, fileBytes(target))) << "what the link names was written";
        } else {
            EXPECT_FALSE(fs::exists(fs::symlink_status(target))) << "something was made outside";
        }
    }
}

// A journal that shares its file with another name (a hard link) would carry the database's
// pages into that file at every write. Whether the name is there before the project is opened
// or appears while it is open, the write is refused by name and the other file keeps its bytes.
TEST(ProjectFileLayer, AJournalWithAnotherNameIsRefusedAndTheOtherFileKeepsItsBytes)
{
    for (const bool beforeOpen : {true, false}) {
        SCOPED_TRACE(beforeOpen ? "hard link made before the open" : "hard link made after the open");
        TempFolder folder;
        const fs::path victim = folder / "analyst.txt"; // a hard link needs the same file system
        writeFile(victim, outsideBytes);
        makeProject(folder / "test.db");
        const fs::path journal = folder / "test.db-journal";
        try {
            if (beforeOpen)
                fs::create_hard_link(victim, journal);
            Database db = openProject(folder / "test.db");
            if (!beforeOpen)
                fs::create_hard_link(victim, journal);
            db.execute("INSERT INTO t VALUES (2)");
            ADD_FAILURE() << "written through the journal's other name";
        } catch (const DbError& e) {
            EXPECT_EQ(e.kind(), DbError::Kind::Link) << e.what();
            EXPECT_TRUE(quarnel::db::isStorageFailure(e));
            const std::string text = quarnel::db::saveFailureText(e);
            EXPECT_NE(text.find("“test.db-journal”是一个硬链接"), std::string::npos) << text;
        }
        EXPECT_TRUE(sameBytes(outsideBytes, fileBytes(victim))) << "the other name's file was written";
        EXPECT_EQ(fs::hard_link_count(victim), 2u) << "the journal's name stays for the analyst to remove";
        fs::remove(journal);
        Database db = openProject(folder / "test.db");
        EXPECT_EQ(db.scalar("SELECT count(*) FROM t").toInt(), 1) << "the refused write left nothing";
    }
}

// The same for the log of a write-ahead project and for the log's shared-memory index, which
// the first connection empties and writes afresh: a name shared with another file, there
// before the open or made the moment before the engine opens the file, is refused by name and
// the other file keeps its bytes.
TEST(ProjectFileLayer, ALogOrLogIndexWithAnotherNameIsRefused)
{
    struct Case {
        const char* file;
        bool atEnginesOpen; //!< made the moment before the engine's open, else before the project's
    };
    const Case cases[] = {
        {"test.db-wal", true},
        {"test.db-shm", false},
        {"test.db-shm", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + (c.atEnginesOpen ? ", made at the engine's open" : ", there before"));
        TempFolder folder;
        const fs::path victim = folder / "analyst.txt";
        writeFile(victim, outsideBytes);
        makeProject(folder / "test.db", true);
        const fs::path other = folder / c.file;
        if (!c.atEnginesOpen)
            fs::create_hard_link(victim, other);
        OpenHook hook([&](const std::string& file) {
            if (c.atEnginesOpen && fs::path(file).filename() == c.file && !fs::exists(other))
                fs::create_hard_link(victim, other);
        });
        try {
            Database db = openProject(folder / "test.db");
            db.execute("INSERT INTO t VALUES (2)");
            ADD_FAILURE() << "written through the other name";
        } catch (const DbError& e) {
            EXPECT_EQ(e.kind(), DbError::Kind::Link) << e.what();
            EXPECT_NE(quarnel::db::reasonText(e).find(std::string("“") + c.file + "”是一个硬链接"), std::string::npos)
                << quarnel::db::reasonText(e);
        }
        EXPECT_TRUE(sameBytes(outsideBytes, fileBytes(victim)));
    }
}

// Ordinary work is never refused: a project opens, saves, its journal (or its log and index)
// comes and goes as the engine keeps them, also in a folder reached through a linked parent
// folder (only the project's own files must not be links) and also once more after a reopen.
TEST(ProjectFileLayer, AnOrdinaryProjectOpensAndSavesAlsoThroughALinkedParentFolder)
{
    struct Case {
        const char* name;
        bool linkedParent;
        bool wal;
    };
    const Case cases[] = {
        {"a plain folder", false, false},
        {"a folder reached through a linked parent folder", true, false},
        {"a write-ahead project through a linked parent folder", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder top;
        fs::create_directories(top / "real" / "p");
        makeProject(top / "real" / "p" / "test.db", c.wal);
        if (c.linkedParent)
            fs::create_directory_symlink(top / "real", top / "projects");
        const fs::path folder = (c.linkedParent ? top / "projects" : top / "real") / "p";
        for (int round = 0; round < 2; ++round) {
            Database db = openProject(folder / "test.db");
            {
                Database::Transaction save(db);
                db.execute("INSERT INTO t VALUES (?)", {quarnel::db::Value(10 + round)});
                if (!c.wal) {
                    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(folder / "test.db-journal")))
                        << "the journal is there while the save runs";
                }
                save.commit();
            }
            EXPECT_FALSE(fs::exists(folder / "test.db-journal")) << "the journal is gone after the save";
            EXPECT_EQ(db.scalar("SELECT count(*) FROM t").toInt(), 2 + round);
        }
        if (c.wal) {
            EXPECT_FALSE(fs::exists(folder / "test.db-wal")) << "the log is folded in at the last close";
        }
        Database reread = Database::open(top / "real" / "p" / "test.db", key);
        EXPECT_EQ(reread.scalar("SELECT sum(a) FROM t").toInt(), 1 + 10 + 11);
    }
}

// The system database keeps its rule: it may be installed as a link and is opened and written
// through it, also once a project's connection has replaced the engine's open.
TEST(ProjectFileLayer, AConnectionThatFollowsLinksStillDoesAfterAProjectWasOpened)
{
    TempFolder folder;
    TempFolder installed;
    makeProject(folder / "test.db");
    makeProject(installed / "system.db");
    { Database project = openProject(folder / "test.db"); }
    fs::create_symlink(installed / "system.db", folder / "system.db");
    Database system = Database::open(folder / "system.db", key);
    system.execute("INSERT INTO t VALUES (5)");
    EXPECT_EQ(system.scalar("SELECT sum(a) FROM t").toInt(), 6);
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(folder / "system.db")));
}
