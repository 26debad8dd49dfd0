// The example build as the build system runs it, in a program folder of its own: a fresh
// build, a rebuild, and `make example` after the analyst calculated in the example. The
// Open dialog lists the program folder, so every folder left beside the example must be an
// example that was worked in.
#include "exampleregionfixture.h"

#include "support/fixtureproject.h"

#include <QProcess>
#include <QStringList>
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

namespace quarnel::test {
namespace {

//! The program folder with its own databases and settings and no example yet; the rest of
//! the built program folder (the model library and the help) is linked.
class ExampleBuild : public ::testing::Test {
protected:
    ExampleBuild()
    {
        for (const auto& entry : fs::directory_iterator(programFolder())) {
            const fs::path& from = entry.path();
            const std::string name = from.filename().string();
            if (name.rfind(exampleFolderName.string(), 0) == 0 || name.rfind("." + exampleFolderName.string(), 0) == 0)
                continue; // the example, the ones moved aside and the build's record of it
            const fs::path to = folder_ / from.filename();
            if (entry.is_regular_file() && (from.extension() == ".mdb" || from.extension() == ".conf"))
                fs::copy_file(from, to);
            else if (entry.is_directory())
                fs::create_directory_symlink(from, to);
            else
                fs::create_symlink(from, to);
        }
    }

    //! Runs the example build tool with the arguments the build (and `make example`) gives it.
    void runExampleBuild()
    {
        const fs::path data = sourceFolder() / "data" / "example";
        QStringList arguments{QString::fromStdString(folder_.path().string()),
                              QString::fromStdString(exampleFolderName.string()),
                              QString::fromStdString((data / "hazard-sources.tsv").string())};
        std::vector<std::string> scripts;
        for (const auto& entry : fs::directory_iterator(data))
            if (entry.path().extension() == ".sql")
                scripts.push_back(entry.path().string());
        std::sort(scripts.begin(), scripts.end());
        for (const std::string& script : scripts)
            arguments << QString::fromStdString(script);
        QProcess tool;
        tool.start(QString::fromStdString(exampleBuildTool().string()), arguments);
        ASSERT_TRUE(tool.waitForFinished(-1));
        ASSERT_EQ(tool.exitStatus(), QProcess::NormalExit);
        ASSERT_EQ(tool.exitCode(), 0) << tool.readAllStandardError().toStdString();
    }

    fs::path example() const { return folder_ / exampleFolderName; }
    fs::path database(const fs::path& folder) const { return folder / db::schema::projectDatabaseFile; }

    //! The folders beside the example that carry its name with a date: those moved aside.
    std::vector<fs::path> asideFolders() const
    {
        std::vector<fs::path> found;
        const std::string prefix = exampleFolderName.string() + "-";
        for (const auto& entry : fs::directory_iterator(folder_.path()))
            if (entry.path().filename().string().rfind(prefix, 0) == 0)
                found.push_back(entry.path());
        return found;
    }

    int calculatedScenarios(const fs::path& folder)
    {
        auto db = db::Database::open(database(folder), databaseKey());
        return db.scalar("SELECT count(*) FROM 事故情景 WHERE jindu<>0").toInt();
    }

    TempFolder folder_;
};

TEST_F(ExampleBuild, BuildingTwiceLeavesNoFolderBesideTheExample)
{
    // the build system makes the output's folder before the tool runs
    fs::create_directory(example());
    runExampleBuild();
    EXPECT_TRUE(fs::exists(database(example())));
    EXPECT_TRUE(asideFolders().empty()) << "the empty folder of a fresh build was moved aside";

    runExampleBuild(); // a rebuild of the untouched example
    EXPECT_TRUE(fs::exists(database(example())));
    EXPECT_TRUE(asideFolders().empty()) << "the untouched example was moved aside";
}

TEST_F(ExampleBuild, RenewingKeepsWhatTheAnalystPutIntoTheExample)
{
    runExampleBuild();
    const fs::path note = example() / fs::u8path("笔记.txt");
    std::ofstream(note) << "the analyst's note";

    runExampleBuild(); // the database is as the build made it, the note is not the build's
    const auto aside = asideFolders();
    ASSERT_EQ(aside.size(), 1u) << "the example with the note was removed";
    std::ifstream kept(aside[0] / note.filename());
    std::string text;
    std::getline(kept, text);
    EXPECT_EQ(text, "the analyst's note");
    EXPECT_FALSE(fs::exists(note)) << "the example in place is a fresh one";
}

// The build works in a hidden folder of its own: a project the analyst saved under the name
// "示例化工园区.partial" is never touched, and a hidden build folder that is already there
// (a build that was killed) is moved aside, not deleted.
TEST_F(ExampleBuild, RenewingKeepsAProjectNamedLikeABuildFolder)
{
    const fs::path project = folder_ / fs::u8path(exampleFolderName.string() + ".partial");
    fs::create_directory(project);
    std::ofstream(project / fs::u8path("分析.txt")) << "the analyst's project";
    const fs::path hidden = folder_ / fs::u8path("." + exampleFolderName.string() + ".partial");
    fs::create_directory(hidden);
    std::ofstream(hidden / "left.txt") << "left by a killed build";

    runExampleBuild();
    runExampleBuild(); // `make example` again
    EXPECT_TRUE(fs::exists(database(example())));
    std::ifstream kept(project / fs::u8path("分析.txt"));
    std::string text;
    std::getline(kept, text);
    EXPECT_EQ(text, "the analyst's project");
    EXPECT_FALSE(fs::exists(hidden)) << "the build leaves no folder of its own behind";
    int movedAside = 0;
    for (const auto& entry : fs::directory_iterator(folder_.path()))
        if (entry.path().filename().string().starts_with(hidden.filename().string() + "-"))
            movedAside += fs::exists(entry.path() / "left.txt") ? 1 : 0;
    EXPECT_EQ(movedAside, 1) << "what was in the build's folder is kept aside";
}

TEST_F(ExampleBuild, RenewingAfterACalculationKeepsTheWorkedExampleAside)
{
    runExampleBuild();
    {
        ScriptedDialogs dialogs;
        Formtest window(dialogs, QString::fromStdString(folder_.path().string()));
        ASSERT_TRUE(window.Form_Load());
        dialogs.answerOpenFile(QString::fromStdString(database(example()).string()));
        window.mnu_openpjxm_Click();
        ASSERT_TRUE(window.projectOpen);
        window.mnu_XZfxgr_Click();
    }
    ASSERT_GT(calculatedScenarios(example()), 0) << "the calculation ran";

    runExampleBuild(); // what `make example` runs
    const auto aside = asideFolders();
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_GT(calculatedScenarios(aside[0]), 0) << "the worked example is kept as it was";
    EXPECT_EQ(calculatedScenarios(example()), 0) << "the example in place is a fresh one";
}

} // namespace
} // namespace quarnel::test
