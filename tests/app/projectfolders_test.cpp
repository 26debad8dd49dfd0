/*
 * Tests the helpers that turn a typed project name into a project folder and fill that folder. The
 * cases cover checking the name, creating the folder, copying the database template into it,
 * copying a project's files for Save as, and recognising a project database file. Each test works
 * in a TempFolder that stands in for the program folder, so the real program folder is never
 * touched.
 */
#include "app/projectfolders.h"
#include "support/fixtureproject.h"
#include "support/tempfolder.h"

#include <gtest/gtest.h>

#include <fstream>

namespace fs = std::filesystem;
using namespace quarnel;
using quarnel::test::TempFolder;

// Blanks and Chinese characters are kept as typed and accepted, and so are dots inside a name.
// Separators, the names "." and "..", and control characters (tab, line feed, 0x7f) all give
// NotASingleName. Only the empty text gives Empty.
TEST(ProjectFolders, ANameBecomesAFolderOnlyAsASingleName)
{
    struct Case { const char* name; std::string typed; ProjectNameProblem expected; };
    const Case cases[] = {
        {"plain Chinese", "化工园区2024", ProjectNameProblem::None},
        {"blanks kept as typed", " 项目 ", ProjectNameProblem::None},
        {"dots inside", "a.b..c", ProjectNameProblem::None},
        {"empty", "", ProjectNameProblem::Empty},
        {"slash", "a/b", ProjectNameProblem::NotASingleName},
        {"backslash", "a\\b", ProjectNameProblem::NotASingleName},
        {"leading slash", "/tmp", ProjectNameProblem::NotASingleName},
        {"dot", ".", ProjectNameProblem::NotASingleName},
        {"dot dot", "..", ProjectNameProblem::NotASingleName},
        {"parent path", "../x", ProjectNameProblem::NotASingleName},
        {"tab", "a\tb", ProjectNameProblem::NotASingleName},
        {"line feed", "a\nb", ProjectNameProblem::NotASingleName},
        {"delete character", "a\x7f", ProjectNameProblem::NotASingleName},
    };
    // Each case's name is streamed into the failure output, so a failing row is identified by its
    // name.
    for (const auto& c : cases)
        EXPECT_EQ(checkProjectName(c.typed), c.expected) << c.name;
}

TEST(ProjectFolders, CreateRefusesAnExistingFolderOrFile)
{
    TempFolder program;
    std::error_code error;
    EXPECT_TRUE(createProjectFolder(program / "项目", error)) << error.message();
    // The same path a second time returns false, so an existing folder is refused instead of being
    // reused.
    EXPECT_FALSE(createProjectFolder(program / "项目", error));
    std::ofstream(program / "file") << "x";
    // A regular file of that name is refused as well.
    EXPECT_FALSE(createProjectFolder(program / "file", error));
    // The parent "missing" does not exist, and the call fails instead of creating it.
    EXPECT_FALSE(createProjectFolder(program / "missing" / "child", error)) << "parents are not made";
}

TEST(ProjectFolders, TemplateCopyBecomesTheProjectDatabase)
{
    TempFolder program;
    // The template voxdba.mdb is copied from the real program folder into the scratch folder,
    // which then acts as the program folder.
    fs::copy_file(quarnel::test::programFolder() / "voxdba.mdb", program / "voxdba.mdb");
    std::error_code error;
    ASSERT_TRUE(createProjectFolder(program / "p", error));
    // copyProjectTemplate takes the program folder and the project folder, and the copied template
    // lands under the project database name voxdball.mdb.
    ASSERT_EQ(copyProjectTemplate(program.path(), program / "p", error), TemplateCopy::Copied) << error.message();
    EXPECT_TRUE(fs::exists(program / "p" / "voxdball.mdb"));
    // With the template removed, the next copy reports TemplateUnreadable and not a plain failure.
    fs::remove(program / "voxdba.mdb");
    ASSERT_TRUE(createProjectFolder(program / "q", error));
    EXPECT_EQ(copyProjectTemplate(program.path(), program / "q", error), TemplateCopy::TemplateUnreadable)
        << "no template";
}

TEST(ProjectFolders, SaveAsCopiesFilesButNoSubfolders)
{
    TempFolder temp;
    // A subfolder with a file inside shows that subfolders are left behind.
    fs::create_directories(temp / "from" / "子目录");
    std::ofstream(temp / "from" / "voxdball.mdb") << "db";
    std::ofstream(temp / "from" / "MAP.BMP") << "picture";
    std::ofstream(temp / "from" / "子目录" / "inner.txt") << "inner";
    fs::create_directory(temp / "to");
    // The target already holds a MAP.BMP with "old" in it, so the test can check that the source's
    // file replaces it.
    std::ofstream(temp / "to" / "MAP.BMP") << "old";
    std::error_code error;
    ASSERT_TRUE(copyProjectFiles(temp / "from", temp / "to", error)) << error.message();
    EXPECT_TRUE(fs::exists(temp / "to" / "voxdball.mdb"));
    std::ifstream copied(temp / "to" / "MAP.BMP");
    std::string text;
    copied >> text;
    EXPECT_EQ(text, "picture") << "overwrites";
    EXPECT_FALSE(fs::exists(temp / "to" / "子目录"));
}

TEST(ProjectFolders, SaveAsCopiesALinkAsNothing)
{
    TempFolder temp;
    fs::create_directories(temp / "from");
    fs::create_directories(temp / "outside");
    fs::create_directory(temp / "to");
    std::ofstream(temp / "outside" / "voxdball.mdb") << "another project's database";
    std::ofstream(temp / "from" / "MAP.BMP") << "picture";
    // Two links in the source: NOTES.TXT points outside the project, and PLAN.BMP points to a file
    // of the project itself.
    fs::create_symlink(temp / "outside" / "voxdball.mdb", temp / "from" / "NOTES.TXT");
    fs::create_symlink(temp / "from" / "MAP.BMP", temp / "from" / "PLAN.BMP");
    // the copy's own name already a link: replaced, never written through
    std::ofstream(temp / "from" / "REPORT.XLS") << "report";
    fs::create_symlink(temp / "outside" / "voxdball.mdb", temp / "to" / "REPORT.XLS");
    std::error_code error;
    ASSERT_TRUE(copyProjectFiles(temp / "from", temp / "to", error)) << error.message();
    // symlink_status checks the entry itself without following a link, so an entry of any kind,
    // link or file, would make this fail.
    EXPECT_FALSE(fs::exists(fs::symlink_status(temp / "to" / "NOTES.TXT"))) << "a link to an outside file";
    EXPECT_FALSE(fs::exists(fs::symlink_status(temp / "to" / "PLAN.BMP"))) << "a link to a file of the project";
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(temp / "to" / "MAP.BMP")));
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(temp / "to" / "REPORT.XLS")));
    std::ifstream outside(temp / "outside" / "voxdball.mdb");
    std::string text;
    // The outside file still holds its first line, which shows the copy replaced the link in the
    // target instead of writing through it.
    std::getline(outside, text);
    EXPECT_EQ(text, "another project's database");
}

TEST(ProjectFolders, OpenAcceptsVoxdballInAnyLetterCaseAndAnyFolder)
{
    TempFolder temp;
    fs::create_directories(temp / "a" / "b");
    struct Case { const char* name; fs::path file; bool create; bool expected; };
    const Case cases[] = {
        {"lower case", temp / "voxdball.mdb", true, true},
        {"upper case, deeper folder", temp / "a" / "b" / "VOXDBALL.MDB", true, true},
        {"mixed case", temp / "a" / "VoxDbAll.Mdb", true, true},
        {"missing file", temp / "b" / "voxdball.mdb", false, false},
        {"another database", temp / "voxdba.mdb", true, false},
        {"name with a prefix", temp / "xvoxdball.mdb", true, false},
        {"folder of that name", temp / "a" / "b" / "sub" / "voxdball.mdb", false, false},
    };
    // A folder named voxdball.mdb exists at the last case's path, so a match on the name alone
    // would accept it.
    fs::create_directories(temp / "a" / "b" / "sub" / "voxdball.mdb");
    for (const auto& c : cases) {
        // Files are created just before their check, and the cases that expect a missing file skip
        // this step.
        if (c.create)
            std::ofstream(c.file) << "x";
        EXPECT_EQ(isProjectDatabaseFile(c.file), c.expected) << c.name;
    }
    // projectFolderOf gives the parent folder of the database file, and a bare file name has an
    // empty parent.
    EXPECT_EQ(projectFolderOf(temp / "a" / "b" / "voxdball.mdb"), temp / "a" / "b");
    EXPECT_EQ(projectFolderOf("voxdball.mdb"), fs::path());
}
