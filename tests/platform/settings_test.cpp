#include "platform/core/settings.h"
#include "support/buildfolders.h"
#include "support/fifowaitwatch.h"
#include "support/memorybound.h"
#include "support/tempfolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <optional>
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
        // a read that waits on the pipe is let go by the watch, which records it: the test fails at once
        std::optional<quarnel::test::FifoWaitWatch> watch;
        if (name == "a named pipe")
            watch.emplace(file);
        std::string problem;
        const auto settings = readDeploymentSettings(file, &problem);
        if (watch) {
            EXPECT_FALSE(watch->stop()) << "the read waited on the named pipe until a writer came";
        }
        if (c.problem == nullptr) {
            ASSERT_TRUE(settings) << problem;
            EXPECT_EQ(settings->databasePassword, "abc123XYZ      ");
        } else {
            EXPECT_FALSE(settings);
            EXPECT_NE(problem.find(std::string("设置文件“quarnel.conf”") + c.problem), std::string::npos) << problem;
        }
    }
}

// A file of the settings' name far larger than any settings file (a log or a disk image put in
// its place) is refused by name before a byte of it is read, as 3 GiB once ended the program
// for want of memory; one of the largest size a settings file may have reads.
TEST(DeploymentSettings, ASettingsFileFarLargerThanAnySettingsFileIsRefusedByName)
{
    struct Case {
        const char* name;
        std::uintmax_t size;
        const char* problem; //!< nullptr: the settings are read
    };
    const Case cases[] = {
        {"exactly the bound", quarnel::maxSettingsFileBytes, nullptr},
        {"one byte beyond the bound", quarnel::maxSettingsFileBytes + 1,
         "设置文件“quarnel.conf”有1048577字节，远大于这种文件可能的大小（最多1048576字节），程序不读它。"
         "请换成程序安装时的设置文件"},
        {"3 GiB", std::uintmax_t{3} << 30, "设置文件“quarnel.conf”有3221225472字节，"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        const std::filesystem::path file = quarnel::settingsFile(folder.path());
        const std::string key = "databasePassword=abc123XYZ      \n";
        std::ofstream(file) << key;
        // a comment line fills the file up to the size; beyond the bound it is sparse, unwritten
        if (c.size <= quarnel::maxSettingsFileBytes)
            std::ofstream(file, std::ios::app) << "#" << std::string(c.size - key.size() - 2, 'x') << "\n";
        else
            std::filesystem::resize_file(file, c.size);
        ASSERT_EQ(std::filesystem::file_size(file), c.size);
        // read in a child whose memory may grow by 64 MiB: a read that took the file in whole
        // fails there at once, with one message
        const quarnel::test::BoundedCall read = quarnel::test::callWithinMemory(std::size_t{64} << 20, [&file] {
            std::string problem;
            const auto settings = readDeploymentSettings(file, &problem);
            return settings ? "read: " + settings->databasePassword : "refused: " + problem;
        });
        ASSERT_TRUE(read.text) << read.failure;
        if (c.problem == nullptr)
            EXPECT_EQ(*read.text, "read: abc123XYZ      ");
        else
            EXPECT_TRUE(read.text->starts_with(std::string("refused: ") + c.problem)) << *read.text;
    }
}

TEST(DeploymentSettings, TheBuiltProgramFolderHoldsAFifteenCharacterKey)
{
    auto settings = readDeploymentSettings(quarnel::settingsFile(quarnel::test::programFolder()));
    ASSERT_TRUE(settings);
    EXPECT_EQ(settings->databasePassword.size(), 15u);
}
