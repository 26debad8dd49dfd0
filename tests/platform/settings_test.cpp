#include "platform/core/settings.h"
#include "support/tempfolder.h"

#include <gtest/gtest.h>

#include <fstream>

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

TEST(DeploymentSettings, TheBuiltProgramFolderHoldsAFifteenCharacterKey)
{
    auto settings = readDeploymentSettings(quarnel::settingsFile(QUARNEL_PROGRAM_DIR));
    ASSERT_TRUE(settings);
    EXPECT_EQ(settings->databasePassword.size(), 15u);
}
