// A rebuild of the system database, run with the build's own tool as the build runs it, in a
// program folder and a build tree of its own: what the program wrote into the old database
// (a substance the analyst corrected, a login record) stays in effect in the new one, the old
// database is kept beside under a dated name whenever it held anything the program wrote or
// cannot be read, and the build's output and the program's next start say so.
#include "app/modukey.h"
#include "app/systemdatabase.h"
#include "basedata/substancecatalogue.h"
#include "platform/core/settings.h"
#include "platform/db/rebuildnotice.h"
#include "platform/db/schema.h"
#include "support/fixtureproject.h"
#include "support/hangguard.h"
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
    SystemDatabaseRebuild()
    {
        fs::create_directories(programFolder_);
        fs::create_directories(buildTree_);
        fs::create_directories(scripts_);
        fs::copy_file(settingsFile(quarnel::test::programFolder()), settingsFile(programFolder_));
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

    //! Runs the tool with the arguments the build gives it; returns what it printed.
    std::string build()
    {
        QStringList arguments{QString::fromStdString(settingsFile(programFolder_).string()),
                              QString::fromStdString(database().string()), QStringLiteral("--previous"),
                              QString::fromStdString(previousBuild().string())};
        for (const std::string& script : scripts())
            arguments << QString::fromStdString(script);
        QProcess tool;
        tool.setProcessChannelMode(QProcess::MergedChannels);
        tool.start(QString::fromStdString(databaseBuildTool().string()), arguments);
        EXPECT_TRUE(tool.waitForFinished(120000));
        const std::string output = tool.readAll().toStdString();
        EXPECT_EQ(tool.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(tool.exitCode(), 0) << output;
        return output;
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
    struct Case {
        const char* name;
        const char* programWrites; //!< SQL the program's writes stand for
        const char* newScript;     //!< appended to the scripts before the rebuild
        const char* query;         //!< read from the new database
        const char* expected;
        const char* noticeHolds;   //!< a text of the note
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
         "INSERT INTO 项目 VALUES ('QRNabc')", "UPDATE 危险化学品 SET Cp = '947' WHERE 序号 = 1002",
         "SELECT group_concat(项目名称) FROM 项目", "QRNabc", "项目 1 行"},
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
        for (const auto& entry : fs::directory_iterator(folder_.path()))
            fs::remove_all(entry.path());
        fs::create_directories(programFolder_);
        fs::create_directories(buildTree_);
        fs::create_directories(scripts_);
        fs::copy_file(settingsFile(quarnel::test::programFolder()), settingsFile(programFolder_));
        std::ofstream(scripts_ / "00-schema.sql") << schema;
        std::ofstream(scripts_ / "10-rows.sql") << rows;
        build();
        {
            auto db = open(database());
            db.executeScript(c.programWrites);
        }
        std::ofstream(scripts_ / "20-pull.sql") << c.newScript;
        build();
        auto db = open(database());
        EXPECT_EQ(db.scalar(c.query).toText(), c.expected);
        ASSERT_EQ(keptFiles().size(), 1u);
        const auto note = notice();
        ASSERT_TRUE(note);
        EXPECT_NE(note->find(c.noticeHolds), std::string::npos) << *note;
        EXPECT_EQ(note->find("QRNabc"), std::string::npos) << "the note shows no stored value";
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

TEST_F(SystemDatabaseRebuild, ANoteThatIsNoPlainFileIsNeitherFollowedNorWaitedOn)
{
    const fs::path note = db::rebuildNoticeFile(database());
    const fs::path elsewhere = folder_ / "elsewhere.txt";
    std::ofstream(elsewhere) << "not the build's note";
    const struct {
        const char* name;
        std::function<void()> make;
    } cases[] = {
        {"a named pipe", [&] { ASSERT_EQ(::mkfifo(note.c_str(), 0600), 0); }},
        {"a link", [&] { fs::create_symlink(elsewhere, note); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove(note);
        c.make();
        std::optional<std::string> taken;
        ASSERT_TRUE(returnsWithin(std::chrono::seconds(20), [&] { taken = takeRebuildNotice(programFolder_); }));
        EXPECT_FALSE(taken);
        EXPECT_EQ(readFile(elsewhere), "not the build's note");
    }
}

} // namespace
} // namespace quarnel::test
