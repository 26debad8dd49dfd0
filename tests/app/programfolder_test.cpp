// Every file the build puts into the program folder is the output of a rule of the build, so
// that `make run` makes again whatever of it went missing (a deleted quarnel.conf, a help
// page), and making one of them again makes nothing else again; and no command of the build
// shows the database key. The build is asked, not run: the tests beside this one use the
// program folder.
#include "platform/core/modelobjects.h"
#include "platform/core/settings.h"
#include "platform/db/schema.h"
#include "support/fixtureproject.h"

#include <QProcess>
#include <QStringList>
#include <gtest/gtest.h>

#include <set>
#include <sstream>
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

//! The example's map picture, under the name its map record gives, relative to the program folder.
fs::path examplePicture()
{
    const fs::path example = fs::u8path(QUARNEL_EXAMPLE_PROJECT);
    auto db = db::Database::open(programFolder() / example / db::schema::projectDatabaseFile, databaseKey());
    const std::string picture =
        db.scalar(std::string("SELECT ") + db::schema::Map::picture + " FROM " + db::schema::Map::table).toText();
    EXPECT_FALSE(picture.empty());
    return example / fs::u8path(picture);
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
                                fs::u8path(QUARNEL_EXAMPLE_PROJECT) / db::schema::projectDatabaseFile,
                                examplePicture()};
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

//! A path as ninja names it (relative to the build folder, or whole), as a whole path.
fs::path inBuild(const std::string& path)
{
    const fs::path named = fs::u8path(path);
    return (named.is_absolute() ? named : buildFolder() / named).lexically_normal();
}

//! The files whose change makes the build make `outputs` again: their inputs, the inputs of
//! those that a rule makes, and so on. An order-only input ("||") only has to be there first:
//! its change makes nothing again, so the walk does not follow it.
std::set<fs::path> inputsThatRemake(std::vector<std::string> outputs)
{
    std::set<fs::path> found;
    for (int depth = 0; depth < 100 && !outputs.empty(); ++depth) {
        QStringList arguments{QStringLiteral("-t"), QStringLiteral("query")};
        for (const std::string& output : outputs)
            arguments << QString::fromStdString(output);
        int exitCode = 0;
        const std::string answer = askNinja(arguments, exitCode);
        EXPECT_EQ(exitCode, 0) << answer;
        if (exitCode != 0)
            break;
        outputs.clear();
        // "<target>:", then "  input: <rule>" with one input a line ("    | " implicit,
        // "    || " order-only), then "  outputs:" with the targets that use it
        std::istringstream lines(answer);
        bool inInputs = false;
        for (std::string line; std::getline(lines, line);) {
            if (line.starts_with("  input: ")) {
                inInputs = true;
                continue;
            }
            if (!line.starts_with("    ")) {
                inInputs = false;
                continue;
            }
            if (!inInputs)
                continue;
            std::string input = line.substr(4);
            if (input.starts_with("|| "))
                continue;
            if (input.starts_with("| "))
                input = input.substr(2);
            if (found.insert(inBuild(input)).second)
                outputs.push_back(input);
        }
    }
    return found;
}

// Restoring the program folder's quarnel.conf (deleted, then made again by `make run`) or
// rewriting it with the same text gives it a new time: the databases and the example are made
// from the settings the configure wrote, which change only when the settings do.
TEST(ProgramFolder, TheDatabasesAndTheExampleAreNotMadeAgainWhenTheSettingsCopyIs)
{
    if (!builtWithNinja())
        GTEST_SKIP() << "the build's rules are asked of ninja";
    const fs::path folder = programFolder().lexically_relative(buildFolder());
    const fs::path copy = (programFolder() / settingsFileName).lexically_normal();
    // what the program folder's copy is made from: the settings as the configure wrote them
    std::vector<fs::path> settings;
    for (const fs::path& input : inputsThatRemake({(folder / settingsFileName).string()}))
        if (input.filename() == settingsFileName)
            settings.push_back(input);
    ASSERT_EQ(settings.size(), 1u) << "the copy is made from one settings file";
    for (const fs::path& made : {fs::path(db::schema::systemDatabaseFile), fs::path(db::schema::projectTemplateFile),
                                 fs::u8path(QUARNEL_EXAMPLE_PROJECT) / db::schema::projectDatabaseFile,
                                 examplePicture()}) {
        const std::set<fs::path> inputs = inputsThatRemake({(folder / made).string()});
        EXPECT_FALSE(inputs.empty()) << made;
        EXPECT_EQ(inputs.count(copy), 0u) << made << " is made again whenever the program folder's "
                                          << settingsFileName << " gets a new time";
        // a changed key still makes them again
        for (const fs::path& source : settings)
            EXPECT_EQ(inputs.count(source), 1u) << made << " does not follow the settings in " << source;
    }
}

//! The command that makes `output` (relative to the build folder): the last of those ninja lists
//! for it, the ones that make its inputs coming first.
std::string commandMaking(const fs::path& output)
{
    int exitCode = 0;
    std::istringstream commands(
        askNinja({QStringLiteral("-t"), QStringLiteral("commands"), QString::fromStdString(output.string())}, exitCode));
    EXPECT_EQ(exitCode, 0) << output;
    std::string last;
    for (std::string line; std::getline(commands, line);)
        if (!line.empty())
            last = line;
    return last;
}

// The test programs read the program folder when they run (the databases built from data/, the
// example, the help, the templates; the windows load the model library): building one of them
// alone builds the program folder too, so that after a change of a script under data/ or of the
// models the test program tests what changed, not what an earlier build left. Building the
// program folder (`make run`) builds no test program.
TEST(ProgramFolder, EveryTestProgramIsBuiltWithTheProgramFolderItReads)
{
    if (!builtWithNinja())
        GTEST_SKIP() << "the build's commands are asked of ninja";
    const fs::path folder = programFolder().lexically_relative(buildFolder());
    std::vector<std::pair<fs::path, std::string>> made; // each file of the program folder, its command
    for (const fs::path& file : programFolderFiles()) {
        made.emplace_back(file, commandMaking(folder / file));
        ASSERT_FALSE(made.back().second.empty()) << file;
    }
    const std::string library = (folder / modelLibraryFileName).string();
    ASSERT_NE(commandMaking(library).find("-o " + library), std::string::npos) << "the library's link is found";

    int exitCode = 0;
    const std::string programCommands =
        askNinja({QStringLiteral("-t"), QStringLiteral("commands"), QStringLiteral("program")}, exitCode);
    ASSERT_EQ(exitCode, 0) << programCommands.substr(0, 2000);
    int programs = 0;
    for (const auto& entry : fs::directory_iterator(buildFolder() / "tests")) {
        const std::string name = entry.path().filename().string();
        if (!entry.is_regular_file() || !name.ends_with("_tests"))
            continue;
        ++programs;
        const fs::path program = entry.path().lexically_relative(buildFolder());
        const std::string commands =
            askNinja({QStringLiteral("-t"), QStringLiteral("commands"), QString::fromStdString(program.string())}, exitCode);
        EXPECT_EQ(exitCode, 0) << program;
        for (const auto& [file, command] : made)
            EXPECT_NE(commands.find(command), std::string::npos) << program << " is built without " << file;
        EXPECT_EQ(programCommands.find("-o " + program.string()), std::string::npos)
            << "building the program folder builds " << program;
    }
    EXPECT_GE(programs, 9) << "the test programs of every source folder";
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
