// A checkout in another folder (a second clone, CI's fresh checkout) compiles from the cache:
// no compile line carries a folder of this checkout as a value the compiler sees (the tests'
// and benchmarks' one small file of folders aside), the debug information names the checkout
// "." and the cache rewrites the checkout's paths on the command line. The build is asked for
// its commands, not run.
#include "support/fixtureproject.h"

#include <QProcess>
#include <QStringList>
#include <gtest/gtest.h>

#include <algorithm>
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

//! The compile lines that break one rule, reported once: a fault of the build's settings shows
//! on every line, and one message says so.
struct BrokenRule {
    const char* rule;
    std::vector<std::string> lines; //!< the source compiled, and what is wrong with its line
    std::string report() const
    {
        std::string text = std::to_string(lines.size()) + " compile lines break the rule: " + rule + "; among them";
        for (std::size_t k = 0; k < std::min<std::size_t>(lines.size(), 3); ++k)
            text += "\n  " + lines[k];
        return text;
    }
};

TEST(BuildCache, NoCompileLineButTheFoldersFileCarriesAFolderOfTheCheckout)
{
    if (!builtWithNinja())
        GTEST_SKIP() << "the build's commands are asked of ninja";
    const std::string checkout = sourceFolder().string();
    const auto commands = compileCommands();
    ASSERT_GT(commands.size(), 100u);
    BrokenRule definitions{"no definition names the checkout's folder but in the file of folders", {}};
    BrokenRule debugFolder{"the debug information names the checkout \".\" (-fdebug-prefix-map=<checkout>=.)", {}};
    BrokenRule cacheBase{"the cache rewrites the checkout's paths (env CCACHE_BASEDIR=<checkout> before ccache)", {}};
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
            if (foldersFile)
                ++withFolders;
            else
                definitions.lines.push_back(source + " is compiled with " + part);
        }
        if (command.find(" -fdebug-prefix-map=" + checkout + "=. ") == std::string::npos)
            debugFolder.lines.push_back(source);
        if (command.find("ccache ") != std::string::npos && !command.starts_with("env CCACHE_BASEDIR=" + checkout + " "))
            cacheBase.lines.push_back(source);
    }
    for (const BrokenRule* broken : {&definitions, &debugFolder, &cacheBase})
        EXPECT_TRUE(broken->lines.empty()) << broken->report();
    EXPECT_GT(withFolders, 0) << "the tests find the program folder through their file of folders";
}

} // namespace
} // namespace quarnel::test
