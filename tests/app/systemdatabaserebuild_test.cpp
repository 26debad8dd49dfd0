// A rebuild of the system database, run with the build's own tool as the build runs it, in a
// program folder and a build tree of its own: what the program wrote into the old database
// (a substance the analyst corrected, a login record) stays in effect in the new one, the old
// database is kept beside under a dated name whenever it held anything the program wrote or
// cannot be read, and the build's output and the program's next start say so.
#include "app/formtest.h"
#include "app/modukey.h"
#include "app/systemdatabase.h"
#include "basedata/substancecatalogue.h"
#include "platform/core/filemode.h"
#include "platform/core/replacingfile.h"
#include "platform/core/settings.h"
#include "platform/db/rebuildnotice.h"
#include "platform/db/schema.h"
#include "support/fixtureproject.h"
#include "support/programfoldercopy.h"
#include "support/fifowaitwatch.h"
#include "support/scripteddialogs.h"

#include <QProcess>
#include <QStringList>
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace quarnel::test {
namespace {

namespace fs = std::filesystem;
using db::Database;

constexpr int ammonia = 1535;
constexpr int chlorine = 1002;

std::string readFile(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void appendTo(const fs::path& file, const std::string& text)
{
    std::ofstream(file, std::ios::binary | std::ios::app) << "\n" << text << "\n";
}

//! A program folder (its settings only) and a build tree, each of its own; the scripts are
//! copies that a test changes as a pull would.
class SystemDatabaseRebuild : public ::testing::Test {
protected:
    SystemDatabaseRebuild() { freshFolders(); }

    //! Empty folders of the program, the build tree and the scripts, the settings copied in: as
    //! the fixture begins, for each case of a table.
    void freshFolders()
    {
        for (const auto& entry : fs::directory_iterator(folder_.path()))
            fs::remove_all(entry.path());
        fs::create_directories(programFolder_);
        fs::create_directories(buildTree_);
        fs::create_directories(scripts_);
        fs::copy_file(settingsFile(quarnel::test::programFolder()), settingsFile(programFolder_));
    }

    //! The small catalogue built, the program's correction of ammonia's Mw (17.5) written into
    //! the database, and a pull that changes chlorine's Cp (950) waiting for the next build.
    void correctedThenPulled()
    {
        useSmallCatalogue();
        build();
        {
            auto db = open(database());
            db.execute("UPDATE 危险化学品 SET Mw = '17.5' WHERE 序号 = 1535");
        }
        appendTo(scripts_ / "10-rows.sql", "UPDATE 危险化学品 SET Cp = '950' WHERE 序号 = 1002;");
    }

    //! The system's own scripts, copied.
    void useShippedScripts()
    {
        for (const auto& entry : fs::directory_iterator(sourceFolder() / "data" / "system"))
            if (entry.path().extension() == ".sql")
                fs::copy_file(entry.path(), scripts_ / entry.path().filename());
    }

    std::vector<std::string> scripts() const
    {
        std::vector<std::string> found;
        for (const auto& entry : fs::directory_iterator(scripts_))
            found.push_back(entry.path().string());
        std::sort(found.begin(), found.end());
        return found;
    }

    struct ToolRun {
        bool normalExit = false;
        int exitCode = -1;
        std::string output;
    };

    //! Runs the tool with the arguments the build gives it and `extra` (a test's stop).
    ToolRun runTool(const QStringList& extra = {})
    {
        QStringList arguments{QString::fromStdString(settingsFile(programFolder_).string()),
                              QString::fromStdString(database().string()), QStringLiteral("--previous"),
                              QString::fromStdString(previousBuild().string())};
        for (const std::string& script : scripts())
            arguments << QString::fromStdString(script);
        QProcess tool;
        tool.setProcessChannelMode(QProcess::MergedChannels);
        tool.start(QString::fromStdString(databaseBuildTool().string()), arguments + extra);
        EXPECT_TRUE(tool.waitForFinished(120000));
        return {tool.exitStatus() == QProcess::NormalExit, tool.exitCode(), tool.readAll().toStdString()};
    }

    //! Runs the tool as the build does; returns what it printed.
    std::string build()
    {
        const ToolRun run = runTool();
        EXPECT_TRUE(run.normalExit);
        EXPECT_EQ(run.exitCode, 0) << run.output;
        return run.output;
    }

    //! A small catalogue of the system's shapes: substances keyed by 序号, area types and the
    //! login record without a key.
    void useSmallCatalogue()
    {
        std::ofstream(scripts_ / "00-schema.sql")
            << "CREATE TABLE 危险化学品 (序号 INTEGER PRIMARY KEY, C_name TEXT, Mw TEXT, Cp TEXT);\n"
               "CREATE TABLE 区域属性 (区域类型 TEXT, 人员存在率 REAL);\n"
               "CREATE TABLE 项目 (项目名称 TEXT);\n";
        std::ofstream(scripts_ / "10-rows.sql") << "INSERT INTO 危险化学品 VALUES (1535, '氨', '17.031', '4700');\n"
                                                   "INSERT INTO 危险化学品 VALUES (1002, '氯', '70.9', '946');\n"
                                                   "INSERT INTO 区域属性 VALUES ('城镇居民区', 0.78);\n"
                                                   "INSERT INTO 区域属性 VALUES ('学校', 0.24);\n";
    }

    //! What the program's start shows of the rebuild (the note taken), when `expected`; empty
    //! when it shows nothing.
    std::string announced(bool expected = true)
    {
        ScriptedDialogs dialogs;
        if (expected)
            dialogs.expectMessage(QStringLiteral("系统数据库"));
        announceSystemDatabaseRebuild(dialogs, QString::fromStdString(programFolder_.string()));
        EXPECT_EQ(dialogs.messages().size(), expected ? 1 : 0);
        return dialogs.messages().empty() ? std::string() : dialogs.messages().front().toStdString();
    }

    //! What a killed build may leave beside its files, in the program folder and the build tree.
    std::vector<std::string> unfinishedFiles() const
    {
        std::vector<std::string> found;
        for (const fs::path& folder : {programFolder_, buildTree_})
            for (const auto& entry : fs::directory_iterator(folder)) {
                const std::string name = entry.path().filename().string();
                if (name.starts_with(waitingFilePrefix) || name.ends_with(".partial") ||
                    name.ends_with(".rebuilding") || name.find(".partial-") != std::string::npos)
                    found.push_back(name);
            }
        return found;
    }

    fs::path database() const { return programFolder_ / db::schema::systemDatabaseFile; }
    fs::path previousBuild() const { return buildTree_ / "voxMDBsy.mdb.previous"; }

    Database open(const fs::path& file) const { return Database::open(file, databaseKey()); }

    //! What the program folder holds beside the database under a dated name.
    std::vector<fs::path> keptFiles() const
    {
        std::vector<fs::path> found;
        for (const auto& entry : fs::directory_iterator(programFolder_)) {
            const std::string name = entry.path().filename().string();
            if (name.starts_with("voxMDBsy-") && name.ends_with(".mdb"))
                found.push_back(entry.path());
        }
        return found;
    }

    std::optional<std::string> notice() const
    {
        const fs::path file = db::rebuildNoticeFile(database());
        if (!fs::exists(file))
            return std::nullopt;
        return readFile(file);
    }

    //! A property of a substance as the catalogue holds it.
    static std::string property(Database& db, int number, const std::string& column)
    {
        return db.scalar("SELECT " + db::quoteIdentifier(column) + " FROM 危险化学品 WHERE 序号 = ?", {number})
            .toText();
    }

    //! Saves a property through the store the substance window's 存盘 uses.
    static void saveProperty(Database& db, int number, const std::string& column, const std::string& text)
    {
        auto rows = basedata::openSubstances(db);
        ASSERT_TRUE(basedata::findSubstanceNumber(rows, std::to_string(number)));
        ASSERT_FALSE(basedata::saveSubstanceProperties(db, rows, {{column, text}}));
    }

    TempFolder folder_;
    fs::path programFolder_ = folder_ / "bin";
    fs::path buildTree_ = folder_ / "data";
    fs::path scripts_ = folder_ / "scripts";
};

TEST_F(SystemDatabaseRebuild, TheAnalystsCorrectionSurvivesARebuildWithAChangedScript)
{
    useShippedScripts();
    build();
    std::string built;
    {
        auto db = open(database());
        built = property(db, ammonia, "Mw");
        saveProperty(db, ammonia, "Mw", "17.5"); // 物质名称选择 → 存盘
    }
    ASSERT_NE(built, "17.5");
    // a pull corrects another substance's value
    appendTo(scripts_ / "10-substances.sql", "UPDATE 危险化学品 SET Cp = '950' WHERE 序号 = 1002;");
    const std::string output = build();

    auto db = open(database());
    EXPECT_EQ(property(db, ammonia, "Mw"), "17.5") << "the analyst's correction is in effect";
    EXPECT_EQ(property(db, chlorine, "Cp"), "950") << "the build's correction is in effect";

    const auto kept = keptFiles();
    ASSERT_EQ(kept.size(), 1u) << "the old database is kept beside";
    {
        auto old = open(kept[0]);
        EXPECT_EQ(property(old, ammonia, "Mw"), "17.5");
        EXPECT_NE(property(old, chlorine, "Cp"), "950");
    }
    const std::string keptName = kept[0].filename().string();
    EXPECT_NE(output.find(keptName), std::string::npos) << "the build's output names the kept file:\n" << output;
    const auto note = notice();
    ASSERT_TRUE(note) << "a note for the program's next start";
    EXPECT_NE(note->find("危险化学品 1 行"), std::string::npos) << *note;
    EXPECT_NE(note->find("“" + keptName + "”"), std::string::npos) << *note;
    EXPECT_EQ(note->find("未能转入"), std::string::npos) << *note;
}

TEST_F(SystemDatabaseRebuild, ACorrectionStaysThroughEveryLaterRebuild)
{
    useShippedScripts();
    build();
    {
        auto db = open(database());
        saveProperty(db, ammonia, "Mw", "17.5");
    }
    appendTo(scripts_ / "10-substances.sql", "UPDATE 危险化学品 SET Cp = '950' WHERE 序号 = 1002;");
    build();
    appendTo(scripts_ / "10-substances.sql", "UPDATE 危险化学品 SET Cp = '951' WHERE 序号 = 1002;");
    build();
    auto db = open(database());
    EXPECT_EQ(property(db, ammonia, "Mw"), "17.5");
    EXPECT_EQ(property(db, chlorine, "Cp"), "951");
    // the program has not started in between: its note names both files kept
    const auto kept = keptFiles();
    ASSERT_EQ(kept.size(), 2u);
    const auto note = notice();
    ASSERT_TRUE(note);
    for (const fs::path& file : kept)
        EXPECT_NE(note->find(file.filename().string()), std::string::npos) << *note;
}

TEST_F(SystemDatabaseRebuild, ADatabaseTheProgramNeverWroteIsSimplyReplaced)
{
    useShippedScripts();
    build();
    {
        // the program reads it, as every start does
        auto db = open(database());
        EXPECT_FALSE(listAreaTypes(db).names.empty());
        EXPECT_FALSE(addIdlhColumn(db));
    }
    appendTo(scripts_ / "10-substances.sql", "UPDATE 危险化学品 SET Cp = '950' WHERE 序号 = 1002;");
    const std::string output = build();
    EXPECT_TRUE(keptFiles().empty()) << output;
    EXPECT_FALSE(notice());
    auto db = open(database());
    EXPECT_EQ(property(db, chlorine, "Cp"), "950");
}

// The old database cannot be read: nothing can be carried, and nothing is lost.
TEST_F(SystemDatabaseRebuild, AnUnreadableDatabaseIsKeptBesideAsItWas)
{
    useShippedScripts();
    const struct {
        const char* name;
        std::function<void(const fs::path&)> make;
    } cases[] = {
        {"not a database", [](const fs::path& file) { std::ofstream(file, std::ios::binary) << "damaged bytes"; }},
        {"another key",
         [](const fs::path& file) {
             auto db = Database::open(file, "another key 123", Database::OpenMode::CreateIfMissing);
             db.executeScript("CREATE TABLE 危险化学品 (序号 INTEGER PRIMARY KEY, Mw TEXT);"
                              "INSERT INTO 危险化学品 VALUES (1535, '17.5');");
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (const fs::path& file : keptFiles())
            fs::remove(file);
        fs::remove(db::rebuildNoticeFile(database()));
        fs::remove(database());
        c.make(database());
        const std::string before = readFile(database());
        build();
        const auto kept = keptFiles();
        ASSERT_EQ(kept.size(), 1u);
        EXPECT_EQ(readFile(kept[0]), before) << "kept byte for byte";
        const auto note = notice();
        ASSERT_TRUE(note);
        EXPECT_NE(note->find("原系统数据库无法读取"), std::string::npos) << *note;
        EXPECT_NE(note->find(kept[0].filename().string()), std::string::npos) << *note;
        auto db = open(database());
        EXPECT_FALSE(property(db, ammonia, "Mw").empty()) << "the new database is in place";
    }
}

// A build tree without the copy of the last build (a build made before the copy was kept, a
// build tree cleaned by hand): the program's writes cannot be told from the build's.
TEST_F(SystemDatabaseRebuild, WithoutTheCopyOfTheLastBuildAChangedDatabaseIsKeptNotCarried)
{
    useShippedScripts();
    build();
    fs::remove(previousBuild());
    build();
    EXPECT_TRUE(keptFiles().empty()) << "the same contents as the new build: replaced";
    EXPECT_FALSE(notice());

    std::string built;
    {
        auto db = open(database());
        built = property(db, ammonia, "Mw");
        saveProperty(db, ammonia, "Mw", "17.5");
    }
    fs::remove(previousBuild());
    build();
    const auto kept = keptFiles();
    ASSERT_EQ(kept.size(), 1u);
    {
        auto old = open(kept[0]);
        EXPECT_EQ(property(old, ammonia, "Mw"), "17.5");
    }
    auto db = open(database());
    EXPECT_EQ(property(db, ammonia, "Mw"), built) << "nothing carried on a guess";
    const auto note = notice();
    ASSERT_TRUE(note);
    EXPECT_NE(note->find("缺少上次构建的副本"), std::string::npos) << *note;
}

// Small catalogues of the same shapes as the system's tables: one keyed by 序号, two without
// a key. Each case builds, lets the program write, rebuilds with changed scripts and reads
// the new database.
TEST_F(SystemDatabaseRebuild, WhatTheProgramWroteLandsOnItsOwnRowOrIsListed)
{
    const std::string schema = "CREATE TABLE 危险化学品 (序号 INTEGER PRIMARY KEY, C_name TEXT, Mw TEXT, Cp TEXT);\n"
                               "CREATE TABLE 区域属性 (区域类型 TEXT, 人员存在率 REAL);\n"
                               "CREATE TABLE 项目 (项目名称 TEXT);\n";
    const std::string rows = "INSERT INTO 危险化学品 VALUES (1535, '氨', '17.031', '4700');\n"
                             "INSERT INTO 危险化学品 VALUES (1002, '氯', '70.9', '946');\n"
                             "INSERT INTO 区域属性 VALUES ('城镇居民区', 0.78);\n"
                             "INSERT INTO 区域属性 VALUES ('学校', 0.24);\n";
    // the login record as the program stores it: carried or refused, never shown
    const std::string loginRecord = "QRNabc";
    struct Case {
        std::string name;
        std::string programWrites; //!< SQL the program's writes stand for
        std::string newScript;     //!< appended to the scripts before the rebuild
        std::string query;         //!< read from the new database
        std::string expected;
        std::string noticeHolds;   //!< a text of the note
    };
    const Case cases[] = {
        {"the build changed the same value: the analyst's stands, and the note says so",
         "UPDATE 危险化学品 SET Mw = '17.5' WHERE 序号 = 1535", "UPDATE 危险化学品 SET Mw = '17.03' WHERE 序号 = 1535",
         "SELECT Mw FROM 危险化学品 WHERE 序号 = 1535", "17.5", "危险化学品（序号 1535）的 Mw"},
        {"the build changed another value of the row: both stand",
         "UPDATE 危险化学品 SET Mw = '17.5' WHERE 序号 = 1535", "UPDATE 危险化学品 SET Cp = '4744' WHERE 序号 = 1535",
         "SELECT Mw || '/' || Cp FROM 危险化学品 WHERE 序号 = 1535", "17.5/4744", "危险化学品 1 行"},
        {"the build removed the row: not carried, listed",
         "UPDATE 危险化学品 SET Mw = '17.5' WHERE 序号 = 1535", "DELETE FROM 危险化学品 WHERE 序号 = 1535",
         "SELECT count(*) FROM 危险化学品 WHERE 序号 = 1535", "0", "危险化学品（序号 1535）：新版本中已没有这一行"},
        {"a row without a key lands on its own row when the build put another before it",
         "UPDATE 区域属性 SET 人员存在率 = 0.3 WHERE 区域类型 = '学校'",
         "DELETE FROM 区域属性; INSERT INTO 区域属性 VALUES ('城镇居民区', 0.78); "
         "INSERT INTO 区域属性 VALUES ('农村居民点', 0.83); INSERT INTO 区域属性 VALUES ('学校', 0.24);",
         "SELECT group_concat(区域类型 || '=' || 人员存在率, ',') FROM (SELECT * FROM 区域属性 ORDER BY rowid)",
         "城镇居民区=0.78,农村居民点=0.83,学校=0.3", "区域属性 1 行"},
        {"a row without a key that the build changed too: not carried, listed",
         "UPDATE 区域属性 SET 人员存在率 = 0.3 WHERE 区域类型 = '学校'",
         "UPDATE 区域属性 SET 人员存在率 = 0.25 WHERE 区域类型 = '学校'",
         "SELECT 人员存在率 FROM 区域属性 WHERE 区域类型 = '学校'", "0.25", "区域属性（第 2 行）：新版本中找不到这一行"},
        {"a row the program added (the login record) is added",
         "INSERT INTO 项目 VALUES ('" + loginRecord + "')", "UPDATE 危险化学品 SET Cp = '947' WHERE 序号 = 1002",
         "SELECT group_concat(项目名称) FROM 项目", loginRecord, "项目 1 行"},
        {"a login record the new build's table refuses: not carried, listed, and the build goes on",
         "INSERT INTO 项目 VALUES ('" + loginRecord + "'); UPDATE 危险化学品 SET Mw = '17.5' WHERE 序号 = 1535",
         "DROP TABLE 项目; CREATE TABLE 项目 (项目名称 TEXT CHECK (length(项目名称) < 4));",
         "SELECT (SELECT Mw FROM 危险化学品 WHERE 序号 = 1535) || '/' || (SELECT count(*) FROM 项目)", "17.5/0",
         "项目（第 1 行）：新库拒绝写入"},
        {"a changed row without a key that the new build holds twice: not carried, listed",
         "UPDATE 区域属性 SET 人员存在率 = 0.3 WHERE 区域类型 = '学校'", "INSERT INTO 区域属性 VALUES ('学校', 0.24);",
         "SELECT group_concat(人员存在率, ',') FROM (SELECT * FROM 区域属性 WHERE 区域类型 = '学校' ORDER BY rowid)",
         "0.24,0.24", "区域属性（第 2 行）：新版本中有多行与之相同，无法确定是哪一行"},
        {"an added substance whose number the build gave another: not carried, listed",
         "INSERT INTO 危险化学品 VALUES (4100, '自配物质', '50', '1000')",
         "INSERT INTO 危险化学品 VALUES (4100, '新物质', '60', '1100')",
         "SELECT C_name FROM 危险化学品 WHERE 序号 = 4100", "新物质", "危险化学品（序号 4100）：新版本中序号 4100 已是另一行"},
        {"a value in a column the new build dropped: listed",
         "UPDATE 危险化学品 SET Cp = '5000' WHERE 序号 = 1535",
         "CREATE TABLE t AS SELECT 序号, C_name, Mw FROM 危险化学品; DROP TABLE 危险化学品; "
         "CREATE TABLE 危险化学品 (序号 INTEGER PRIMARY KEY, C_name TEXT, Mw TEXT); "
         "INSERT INTO 危险化学品 SELECT * FROM t; DROP TABLE t;",
         "SELECT Mw FROM 危险化学品 WHERE 序号 = 1535", "17.031", "危险化学品（序号 1535）的 Cp：新版本的表中没有这一列"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        freshFolders();
        std::ofstream(scripts_ / "00-schema.sql") << schema;
        std::ofstream(scripts_ / "10-rows.sql") << rows;
        build();
        {
            auto db = open(database());
            db.executeScript(c.programWrites);
        }
        std::ofstream(scripts_ / "20-pull.sql") << c.newScript;
        const std::string output = build();
        auto db = open(database());
        EXPECT_EQ(db.scalar(c.query).toText(), c.expected);
        ASSERT_EQ(keptFiles().size(), 1u);
        const auto note = notice();
        ASSERT_TRUE(note);
        EXPECT_NE(note->find(c.noticeHolds), std::string::npos) << *note;
        EXPECT_EQ(note->find(loginRecord), std::string::npos) << "the note shows no stored value:\n" << *note;
        EXPECT_EQ(output.find(loginRecord), std::string::npos) << "the build prints no stored value:\n" << output;
    }
}

// The program's next start shows the note once.
TEST_F(SystemDatabaseRebuild, TheProgramsNextStartSaysWhatTheRebuildDidOnce)
{
    useShippedScripts();
    build();
    {
        auto db = open(database());
        saveProperty(db, ammonia, "Mw", "17.5");
    }
    appendTo(scripts_ / "10-substances.sql", "-- a pull");
    build();
    const auto note = notice();
    ASSERT_TRUE(note);
    {
        ScriptedDialogs dialogs;
        dialogs.expectMessage(QStringLiteral("已转入新库"));
        announceSystemDatabaseRebuild(dialogs, QString::fromStdString(programFolder_.string()));
        ASSERT_EQ(dialogs.messages().size(), 1);
        EXPECT_EQ(dialogs.messages().front().toStdString() + "\n", *note) << "the note as the build wrote it";
    }
    EXPECT_FALSE(notice()) << "taken";
    ScriptedDialogs again;
    announceSystemDatabaseRebuild(again, QString::fromStdString(programFolder_.string()));
    EXPECT_TRUE(again.shown().empty()) << "shown once only";
}

// The note, and the record of a rebuild's end, as a named pipe or a link: the start neither
// waits on the pipe (the watch lets an open that waits go at once, and the test fails) nor
// reads or removes what the link names.
TEST_F(SystemDatabaseRebuild, ANoteThatIsNoPlainFileIsNeitherFollowedNorWaitedOn)
{
    const fs::path elsewhere = folder_ / "elsewhere.txt";
    const std::string elsewhereText = "kept=\ncopy=\n\nnot the build's note";
    std::ofstream(elsewhere) << elsewhereText;
    for (const fs::path& file : {db::rebuildNoticeFile(database()), db::unfinishedRebuildFile(database())}) {
        const struct {
            const char* name;
            std::function<void()> make;
        } cases[] = {
            {"a named pipe", [&] { ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0); }},
            {"a link", [&] { fs::create_symlink(elsewhere, file); }},
        };
        for (const auto& c : cases) {
            SCOPED_TRACE(file.filename().string() + " as " + c.name);
            fs::remove(file);
            c.make();
            std::optional<std::string> taken;
            {
                FifoWaitWatch watch(file);
                taken = takeRebuildNotice(programFolder_);
                EXPECT_FALSE(watch.stop()) << "the start waited on the named pipe until a writer came";
            }
            EXPECT_FALSE(taken);
            EXPECT_EQ(readFile(elsewhere), elsewhereText);
            EXPECT_TRUE(fs::exists(fs::symlink_status(file))) << "not removed";
        }
        fs::remove(file);
    }
}

// The end of a rebuild (the old database kept, the new one in its place, the note, the copy
// of the build) stopped after each of its steps, as a kill there leaves it. The program's next
// start says where the analyst's correction is; the next build puts the end right (undone or
// finished), still tells the build's own changes from the analyst's, and leaves nothing
// unfinished behind.
TEST_F(SystemDatabaseRebuild, ARebuildStoppedAnywhereInItsEndSaysTrulyWhereTheCorrectionIs)
{
    enum class Start { SaysNothing, OldInUse, NewInUse, NoneInUse };
    const struct {
        const char* step;
        bool databaseRemoved; //!< the database in place is removed after the stop
        Start start;          //!< what the program's next start says
        bool carriedAfter;    //!< the next build carries the correction
    } cases[] = {
        {"copy-waiting", false, Start::SaysNothing, true},
        {"record-waiting", false, Start::SaysNothing, true},
        {"recorded", false, Start::OldInUse, true},
        {"kept", false, Start::OldInUse, true},
        {"in-place", false, Start::NewInUse, true},
        {"note-waiting", false, Start::NewInUse, true},
        {"noted", false, Start::NewInUse, true},
        {"copied", false, Start::NewInUse, true},
        // the new database gone after it took its place (an interrupted build removes the
        // outputs it finds changed): the old one, kept, goes back
        {"in-place", true, Start::NoneInUse, true},
        {"noted", true, Start::NoneInUse, true},
        // ... once the build's copy is the new one too, nothing tells the analyst's writes from
        // the build's: kept and listed, not carried on a guess
        {"copied", true, Start::NoneInUse, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.step) + (c.databaseRemoved ? ", the database then removed" : ""));
        freshFolders();
        correctedThenPulled();
        const ToolRun stopped = runTool({QStringLiteral("--stop-after"), QString::fromLatin1(c.step)});
        ASSERT_TRUE(stopped.normalExit);
        ASSERT_EQ(stopped.exitCode, 75) << "stopped at the step:\n" << stopped.output;
        if (c.databaseRemoved)
            fs::remove(database());

        // the program's next start
        std::vector<std::string> shown{announced(c.start != Start::SaysNothing)};
        const std::string& first = shown.front();
        switch (c.start) {
        case Start::SaysNothing:
            EXPECT_EQ(first, "");
            break;
        case Start::OldInUse:
            EXPECT_NE(first.find("程序使用的仍是原系统数据库"), std::string::npos) << first;
            break;
        case Start::NewInUse:
            EXPECT_NE(first.find("已转入新库"), std::string::npos) << first;
            break;
        case Start::NoneInUse:
            EXPECT_NE(first.find("已没有这个文件：原系统数据库连同程序写入过的内容原样保存为“voxMDBsy-"),
                      std::string::npos)
                << first;
            break;
        }
        if (c.start != Start::NewInUse) {
            EXPECT_EQ(first.find("已转入新库"), std::string::npos) << "no new database holds the correction:\n"
                                                                   << first;
        }
        if (fs::exists(database())) {
            auto db = open(database());
            EXPECT_EQ(db.scalar("SELECT Mw FROM 危险化学品 WHERE 序号 = 1535").toText(), "17.5")
                << "the database in use holds the correction";
        }

        // the next build, after another pull: the build's copy must belong to the database in
        // use, or the killed build's own change would pass for the analyst's and stand
        appendTo(scripts_ / "10-rows.sql", "UPDATE 危险化学品 SET Cp = '951' WHERE 序号 = 1002;");
        const std::string output = build();
        shown.push_back(announced());
        EXPECT_TRUE(unfinishedFiles().empty()) << ::testing::PrintToString(unfinishedFiles()) << "\n" << output;
        {
            auto db = open(database());
            EXPECT_EQ(db.scalar("SELECT Mw FROM 危险化学品 WHERE 序号 = 1535").toText(), c.carriedAfter ? "17.5" : "17.031");
            EXPECT_EQ(db.scalar("SELECT Cp FROM 危险化学品 WHERE 序号 = 1002").toText(), "951");
        }
        if (!c.carriedAfter) {
            EXPECT_NE(shown.back().find("没有转入新库"), std::string::npos) << shown.back();
        }
        // every file kept beside holds the correction and is named by what the program showed
        const auto kept = keptFiles();
        EXPECT_FALSE(kept.empty());
        for (const fs::path& file : kept) {
            auto db = open(file);
            EXPECT_EQ(db.scalar("SELECT Mw FROM 危险化学品 WHERE 序号 = 1535").toText(), "17.5") << file;
            const std::string name = "“" + file.filename().string() + "”";
            EXPECT_TRUE(std::any_of(shown.begin(), shown.end(), [&](const std::string& text) {
                return text.find(name) != std::string::npos;
            })) << name << " is named nowhere:\n" << ::testing::PrintToString(shown);
        }
    }
}

// An interrupted build interrupts its command and then removes the outputs it finds changed.
// An interrupt that comes during the end waits for it, and the new database keeps the old
// one's time, so that it stays in place with what was carried into it.
TEST_F(SystemDatabaseRebuild, AnInterruptDuringTheEndWaitsForItAndLeavesTheDatabaseItsTime)
{
    for (const char* step : {"recorded", "kept", "in-place", "noted"}) {
        SCOPED_TRACE(step);
        freshFolders();
        correctedThenPulled();
        const auto before = fs::last_write_time(database());
        const ToolRun interrupted = runTool({QStringLiteral("--interrupt-at"), QString::fromLatin1(step)});
        EXPECT_FALSE(interrupted.normalExit) << "ends as interrupted:\n" << interrupted.output;
        EXPECT_TRUE(unfinishedFiles().empty()) << ::testing::PrintToString(unfinishedFiles());
        EXPECT_EQ(fs::last_write_time(database()).time_since_epoch().count(), before.time_since_epoch().count())
            << "the time the build found";
        auto db = open(database());
        EXPECT_EQ(db.scalar("SELECT Mw || '/' || (SELECT Cp FROM 危险化学品 WHERE 序号 = 1002) FROM 危险化学品 "
                            "WHERE 序号 = 1535")
                      .toText(),
                  "17.5/950");
        const auto kept = keptFiles();
        ASSERT_EQ(kept.size(), 1u);
        const std::string shown = announced();
        EXPECT_NE(shown.find("已转入新库"), std::string::npos) << shown;
        EXPECT_NE(shown.find("“" + kept[0].filename().string() + "”"), std::string::npos) << shown;
    }
}

// What killed builds left beside the build's files is removed by the next build, by the
// names of its own waiting files; nothing else of the program folder is touched, and a link
// of such a name is neither followed nor removed.
TEST_F(SystemDatabaseRebuild, WhatAKilledBuildLeftIsRemovedAndNothingElse)
{
    useSmallCatalogue();
    build();
    const auto own = [](const fs::path& target) { return ownWaitingPrefix(target) + "Ab3xY9"; };
    const fs::path leftovers[] = {
        programFolder_ / own(db::rebuildNoticeFile(database())),
        programFolder_ / own(db::unfinishedRebuildFile(database())),
        buildTree_ / own(previousBuild()),
        // an older build named its waiting files in the build tree with the plain prefix
        buildTree_ / (std::string(waitingFilePrefix) + "Qw12Er"),
        db::partialDatabaseFile(database()),
        db::partialDatabaseFile(database()).string() + "-journal",
    };
    for (const fs::path& file : leftovers)
        std::ofstream(file) << "left by a killed build";
    const fs::path outside = folder_ / "outside.txt";
    std::ofstream(outside) << "outside";
    const fs::path linkOfTheName = programFolder_ / (ownWaitingPrefix(db::rebuildNoticeFile(database())) + "lnk123");
    fs::create_symlink(outside, linkOfTheName);
    // the program's own writes into the program folder (the component registry) are not the build's
    const std::string others[] = {std::string(waitingFilePrefix) + "Zx98Cv", ".quarnel-notes1",
                                  ownWaitingPrefix(programFolder_ / "components.reg") + "Po09Iu"};
    for (const std::string& name : others)
        std::ofstream(programFolder_ / name) << name;

    build();
    for (const fs::path& file : leftovers)
        EXPECT_FALSE(fs::exists(fs::symlink_status(file))) << file;
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(linkOfTheName))) << "a link of such a name stays";
    EXPECT_EQ(readFile(outside), "outside");
    for (const std::string& name : others)
        EXPECT_EQ(readFile(programFolder_ / name), name) << name;
}

// A record of an end that names files the build never makes there (the database itself as
// the kept file, a copy that is no waiting file) is not acted on: the database in use stays.
TEST_F(SystemDatabaseRebuild, ARecordNamingOtherFilesIsNotActedOn)
{
    useSmallCatalogue();
    build();
    {
        auto db = open(database());
        db.execute("UPDATE 危险化学品 SET Mw = '17.5' WHERE 序号 = 1535");
    }
    std::ofstream(buildTree_ / "notes.txt") << "the analyst's";
    for (const db::UnfinishedRebuild& record : {db::UnfinishedRebuild{"voxMDBsy.mdb", "", ""},
                                                db::UnfinishedRebuild{"", "notes.txt", ""}}) {
        SCOPED_TRACE(record.kept + record.copy);
        std::ofstream(db::unfinishedRebuildFile(database())) << db::unfinishedRebuildText(record);
        // the new database of an end that stopped short, as far as the files tell
        fs::copy_file(previousBuild(), db::partialDatabaseFile(database()));
        build();
        auto db = open(database());
        EXPECT_EQ(db.scalar("SELECT Mw FROM 危险化学品 WHERE 序号 = 1535").toText(), "17.5");
        EXPECT_EQ(readFile(buildTree_ / "notes.txt"), "the analyst's");
    }
}

// The analyst made the system database private (it holds the login record): the new one is
// no more open to others than the one it replaces, whether or not anything was carried.
TEST_F(SystemDatabaseRebuild, TheNewDatabaseIsNoMoreOpenThanTheOldOne)
{
    const struct {
        const char* name;
        mode_t mode;
        bool programWrote;
    } cases[] = {
        {"private, with a correction", 0600, true},
        {"private, as built", 0600, false},
        {"for the group only, with a correction", 0640, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        freshFolders();
        useSmallCatalogue();
        build();
        ASSERT_EQ(::chmod(database().c_str(), c.mode), 0);
        if (c.programWrote) {
            auto db = open(database());
            db.execute("INSERT INTO 项目 VALUES ('QRNabc')");
        }
        appendTo(scripts_ / "10-rows.sql", "UPDATE 危险化学品 SET Cp = '950' WHERE 序号 = 1002;");
        build();
        struct stat status {};
        ASSERT_EQ(::lstat(database().c_str(), &status), 0);
        EXPECT_EQ(status.st_mode & 077 & ~c.mode, 0u) << std::oct << (status.st_mode & 0777);
        EXPECT_EQ(status.st_mode & 0600, 0600u) << "the analyst reads and writes it";
        auto db = open(database());
        EXPECT_EQ(db.scalar("SELECT Cp FROM 危险化学品 WHERE 序号 = 1002").toText(), "950");
    }
}

// A start with no system database in place, the old one kept beside by a rebuild that
// stopped: the start ends with its message, and then says where the old database is.
TEST(SystemDatabaseRebuildStart, AStartWithNoDatabaseInPlaceSaysWhereTheOldOneIsKept)
{
    ProgramFolderCopy program;
    const fs::path database = program / db::schema::systemDatabaseFile;
    const std::string keptName = "voxMDBsy-20250101-000000.mdb";
    fs::rename(database, program / keptName);
    std::ofstream(db::unfinishedRebuildFile(database)) << db::unfinishedRebuildText({keptName, "", ""});
    ScriptedDialogs dialogs;
    dialogs.expectMessage(QStringLiteral("主数据库voxmdbsy打开失败！"));
    dialogs.expectMessage(QString::fromStdString("原系统数据库连同程序写入过的内容原样保存为“" + keptName + "”"));
    Formtest window(dialogs, program.qpath());
    EXPECT_FALSE(loadMainWindow(window, dialogs, program.qpath()));
    EXPECT_EQ(dialogs.messages().size(), 2);
    EXPECT_TRUE(fs::exists(db::unfinishedRebuildFile(database))) << "left for the next build";
}

} // namespace
} // namespace quarnel::test
