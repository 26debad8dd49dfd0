// Every file the build puts into the program folder is the output of a rule of the build, so
// that `make run` makes again whatever of it went missing (a deleted quarnel.conf, a help
// page); and no command of the build shows the database key. The build is asked, not run:
// the tests beside this one use the program folder.
#include "platform/core/settings.h"
#include "platform/db/schema.h"
#include "support/fixtureproject.h"

#include <QProcess>
#include <QStringList>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quarnel::test {
namespace {

namespace fs = std::filesystem;

//! What ninja prints for `arguments` in the build folder; the exit code in `exitCode`.
std::string askNinja(const QStringList& arguments, int& exitCode)
{
    QProcess ninja;
    ninja.setProcessChannelMode(QProcess::MergedChannels);
    ninja.start(QString::fromStdString(buildProgram().string()),
                QStringList{QStringLiteral("-C"), QString::fromStdString(buildFolder().string())} + arguments);
    EXPECT_TRUE(ninja.waitForFinished(60000));
    exitCode = ninja.exitStatus() == QProcess::NormalExit ? ninja.exitCode() : -1;
    return ninja.readAll().toStdString();
}

//! The files the build puts into the program folder, relative to it.
std::vector<fs::path> programFolderFiles()
{
    std::vector<fs::path> files{"Quarnel",
                                "libQuarn2.so",
                                settingsFileName,
                                db::schema::systemDatabaseFile,
                                db::schema::projectTemplateFile,
                                fs::u8path("事故后果表.xlsx"),
                                fs::u8path("pll表.xlsx"),
                                fs::u8path("应急能力评价结果.xlsx"),
                                fs::u8path(QUARNEL_EXAMPLE_PROJECT) / db::schema::projectDatabaseFile};
    {
        // the example's map picture, under the name its map record gives
        const fs::path example = fs::u8path(QUARNEL_EXAMPLE_PROJECT);
        auto db = db::Database::open(programFolder() / example / db::schema::projectDatabaseFile, databaseKey());
        const std::string picture =
            db.scalar(std::string("SELECT ") + db::schema::Map::picture + " FROM " + db::schema::Map::table).toText();
        EXPECT_FALSE(picture.empty());
        files.push_back(example / fs::u8path(picture));
    }
    for (const auto& entry : fs::directory_iterator(sourceFolder() / "help")) {
        const auto ending = entry.path().extension();
        if (ending == ".html" || ending == ".css" || ending == ".png")
            files.push_back(fs::path("help") / entry.path().filename());
    }
    return files;
}

TEST(ProgramFolder, TheBuildHasARuleForEveryFileItPutsThere)
{
    if (!builtWithNinja())
        GTEST_SKIP() << "the build's rules are asked of ninja";
    const fs::path folder = programFolder().lexically_relative(buildFolder());
    ASSERT_FALSE(folder.empty());
    const auto files = programFolderFiles();
    ASSERT_GT(files.size(), 10u) << "the help pages are there";
    for (const fs::path& file : files) {
        const std::string path = (folder / file).string();
        int exitCode = 0;
        const std::string answer = askNinja({QStringLiteral("-t"), QStringLiteral("query"), QString::fromStdString(path)},
                                            exitCode);
        EXPECT_EQ(exitCode, 0) << answer;
        // a file the build only reads (or knows nothing of) has no "input:" line
        EXPECT_NE(answer.find("\n  input: "), std::string::npos) << path << " has no rule that makes it:\n" << answer;
    }
}

TEST(ProgramFolder, NoCommandOfTheBuildShowsTheKey)
{
    if (!builtWithNinja())
        GTEST_SKIP() << "the build's commands are asked of ninja";
    std::string key = databaseKey();
    while (!key.empty() && key.back() == ' ')
        key.pop_back(); // the key's trailing blanks make it no less the key
    ASSERT_GE(key.size(), 6u);
    const fs::path settings = (programFolder() / settingsFileName).lexically_relative(buildFolder());
    for (const QStringList& targets :
         {QStringList{}, QStringList{QStringLiteral("program")}, QStringList{QString::fromStdString(settings.string())}}) {
        int exitCode = 0;
        const std::string commands = askNinja(QStringList{QStringLiteral("-t"), QStringLiteral("commands")} + targets,
                                              exitCode);
        EXPECT_EQ(exitCode, 0) << commands;
        EXPECT_FALSE(commands.empty());
        EXPECT_EQ(commands.find(key), std::string::npos) << "a command shows the key";
    }
}

} // namespace
} // namespace quarnel::test
