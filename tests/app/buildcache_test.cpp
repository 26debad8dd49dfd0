// A checkout in another folder (a second clone, CI's fresh checkout) compiles from the cache:
// no compile line carries a folder of this checkout as a value the compiler sees (the tests'
// and benchmarks' one small file of folders aside), the debug information names the checkout
// "." and the cache rewrites the checkout's paths on the command line. The build is asked for
// its commands, not run.
#include "support/fixtureproject.h"

#include <QProcess>
#include <QStringList>
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace quarnel::test {
namespace {

namespace fs = std::filesystem;

//! Every compile command of the build (one line each).
std::vector<std::string> compileCommands()
{
    QProcess ninja;
    ninja.start(QString::fromStdString(buildProgram().string()),
                {QStringLiteral("-C"), QString::fromStdString(buildFolder().string()), QStringLiteral("-t"),
                 QStringLiteral("commands")});
    EXPECT_TRUE(ninja.waitForFinished(60000));
    EXPECT_EQ(ninja.exitCode(), 0);
    std::istringstream lines(ninja.readAllStandardOutput().toStdString());
    std::vector<std::string> found;
    for (std::string line; std::getline(lines, line);)
        if (line.find(" -c ") != std::string::npos)
            found.push_back(line);
    return found;
}

std::vector<std::string> words(const std::string& line)
{
    std::istringstream in(line);
    std::vector<std::string> found;
    for (std::string word; in >> word;)
        found.push_back(word);
    return found;
}

TEST(BuildCache, NoCompileLineButTheFoldersFileCarriesAFolderOfTheCheckout)
{
    if (!builtWithNinja())
        GTEST_SKIP() << "the build's commands are asked of ninja";
    const std::string checkout = sourceFolder().string();
    const auto commands = compileCommands();
    ASSERT_GT(commands.size(), 100u);
    int withFolders = 0;
    for (const std::string& command : commands) {
        const auto parts = words(command);
        const std::string& source = parts.back();
        // the one small file each of the tests and the benchmarks that say where things are
        const bool foldersFile = source.ends_with("/tests/support/buildfolders.cpp") ||
                                 source.ends_with("/benchmarks/support/programfolder.cpp");
        for (const std::string& part : parts) {
            // Qt's test library defines its test-case folders for QFINDTESTDATA, which no test
            // uses: the preprocessed text, which the cache then compares, holds no folder
            if (!part.starts_with("-D") || part.starts_with("-DQT_TESTCASE_"))
                continue;
            if (part.find(checkout) == std::string::npos)
                continue;
            EXPECT_TRUE(foldersFile) << source << " is compiled with " << part;
            withFolders += foldersFile ? 1 : 0;
        }
        EXPECT_NE(command.find(" -fdebug-prefix-map=" + checkout + "=. "), std::string::npos)
            << "the debug information of " << source << " names the checkout's folder";
        if (command.find("ccache ") != std::string::npos) {
            EXPECT_TRUE(command.starts_with("env CCACHE_BASEDIR=" + checkout + " "))
                << "the cache keeps the checkout's paths for " << source;
        }
    }
    EXPECT_GT(withFolders, 0) << "the tests find the program folder through their file of folders";
}

} // namespace
} // namespace quarnel::test
