#include "platform/core/settings.h"
#include "support/buildfolders.h"
#include "support/hangguard.h"
#include "support/tempfolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sys/stat.h>

using quarnel::readDeploymentSettings;
using quarnel::test::TempFolder;

TEST(DeploymentSettings, KeepsTrailingBlanksOfTheKey)
{
    TempFolder folder;
    std::ofstream(folder / "quarnel.conf") << "# written by the build\n"
                                           << "databasePassword=abc123XYZ      \n"
                                           << "loginPasswordPrefix=QRN\r\n";
    auto settings = readDeploymentSettings(quarnel::settingsFile(folder.path()));
    ASSERT_TRUE(settings);
    EXPECT_EQ(settings->databasePassword, "abc123XYZ      ");
    EXPECT_EQ(settings->databasePassword.size(), 15u);
    EXPECT_EQ(settings->loginPasswordPrefix, "QRN");
}

TEST(DeploymentSettings, MissingFileOrKeyIsReportedWithoutValues)
{
    TempFolder folder;
    std::string problem;
    EXPECT_FALSE(readDeploymentSettings(folder / "quarnel.conf", &problem));
    EXPECT_FALSE(problem.empty());

    std::ofstream(folder / "quarnel.conf") << "loginPasswordPrefix=QRN\n";
    EXPECT_FALSE(readDeploymentSettings(folder / "quarnel.conf", &problem));
    EXPECT_NE(problem.find("databasePassword"), std::string::npos);
}

// A settings file that is no plain file is refused at once with a message that says what it
// is: a named pipe would otherwise hold the start until some program wrote to it. A link to a
// plain file is read, as the program folder's other files may be installed as links.
TEST(DeploymentSettings, ASettingsFileThatIsNoPlainFileIsRefusedWithoutWaiting)
{
    struct Case {
        const char* name;
        const char* problem; //!< nullptr: the settings are read
    };
    const Case cases[] = {
        {"a named pipe", "不是普通文件（它是一个命名管道）"},
        {"a folder", "不是普通文件（它是一个文件夹）"},
        {"a link to a plain file", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        const std::filesystem::path file = quarnel::settingsFile(folder.path());
        const std::string name = c.name;
        if (name == "a named pipe") {
            ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
        } else if (name == "a folder") {
            std::filesystem::create_directory(file);
        } else {
            std::ofstream(folder / "installed.conf") << "databasePassword=abc123XYZ      \n";
            std::filesystem::create_symlink(folder / "installed.conf", file);
        }
        // copies only: a call that never returns must not reach into this frame afterwards
        auto outcome = std::make_shared<std::pair<std::optional<quarnel::DeploymentSettings>, std::string>>();
        ASSERT_TRUE(quarnel::test::returnsWithin(std::chrono::seconds(20), [file, outcome] {
            outcome->first = readDeploymentSettings(file, &outcome->second);
        })) << "the read waits on the file";
        if (c.problem == nullptr) {
            ASSERT_TRUE(outcome->first) << outcome->second;
            EXPECT_EQ(outcome->first->databasePassword, "abc123XYZ      ");
        } else {
            EXPECT_FALSE(outcome->first);
            EXPECT_NE(outcome->second.find(std::string("设置文件“quarnel.conf”") + c.problem), std::string::npos)
                << outcome->second;
        }
    }
}

TEST(DeploymentSettings, TheBuiltProgramFolderHoldsAFifteenCharacterKey)
{
    auto settings = readDeploymentSettings(quarnel::settingsFile(quarnel::test::programFolder()));
    ASSERT_TRUE(settings);
    EXPECT_EQ(settings->databasePassword.size(), 15u);
}
