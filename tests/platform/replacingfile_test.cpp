// No write follows a link: every file the program writes into a project folder goes
// through one routine, which replaces a link of the final name (or any name it uses on the
// way) and never writes through it. The outside file a link points to (here another
// project's database) keeps its bytes and its mode.

#include "map/pictureexport.h"
#include "platform/core/dxfwriter.h"
#include "platform/core/replacingfile.h"
#include "platform/workbook/workbook.h"
#include "support/fifowaitwatch.h"
#include "support/fixtureproject.h"
#include "support/foldersnapshot.h"
#include "support/tempfolder.h"

#include <QImage>
#include <QString>

#include <fcntl.h>
#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace quarnel;
namespace fs = std::filesystem;
using quarnel::test::fileBytes;

namespace {

mode_t modeOf(const fs::path& file)
{
    struct stat status {};
    EXPECT_EQ(::lstat(file.c_str(), &status), 0) << file;
    return status.st_mode;
}

//! The entries of a folder whose names begin with "." (a waiting file left behind).
int hiddenEntries(const fs::path& folder)
{
    int count = 0;
    for (const auto& entry : fs::directory_iterator(folder))
        count += entry.path().filename().string().starts_with(".") ? 1 : 0;
    return count;
}

} // namespace

TEST(ReplacingFile, NoWriterFollowsALinkInTheProjectFolder)
{
    struct Case {
        const char* name;
        const char* file;   //!< the file the writer makes
        const char* linked; //!< the name that is a link to the outside file
        std::function<void(const fs::path&)> write;
    };
    const Case cases[] = {
        {"the DXF through its former partial name", "个人风险等值线（CAD）.dxf", "个人风险等值线（CAD）.dxf.partial",
         [](const fs::path& file) {
             DxfWriter dxf;
             dxf.addLine("risk", 0, 0, 10, 10, DxfWriter::Rgb{255, 0, 0});
             dxf.save(file);
         }},
        {"the DXF through its final name", "个人风险等值线（CAD）.dxf", "个人风险等值线（CAD）.dxf",
         [](const fs::path& file) {
             DxfWriter dxf;
             dxf.addLine("risk", 0, 0, 10, 10, DxfWriter::Rgb{255, 0, 0});
             dxf.save(file);
         }},
        {"the BMP export through its final name", "个人风险等值线.bmp", "个人风险等值线.bmp",
         [](const fs::path& file) {
             QImage image(8, 6, QImage::Format_RGB32);
             image.fill(Qt::red);
             ASSERT_TRUE(saveBitmapFile(image, QString::fromStdString(file.string())));
         }},
        {"a workbook through its final name", "pll表OK.xlsx", "pll表OK.xlsx",
         [](const fs::path& file) {
             workbook::Workbook book = workbook::Workbook::open(test::programFolder() / fs::u8path("pll表.xlsx"));
             book.saveAs(file);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::FixtureProject outside("另一个项目");
        test::FixtureProject project;
        const fs::path victim = outside.databasePath();
        outside.close();
        ::chmod(victim.c_str(), 0600);
        const std::string victimBytes = fileBytes(victim);
        const fs::path link = project.folder() / fs::u8path(c.linked);
        fs::create_symlink(victim, link);

        c.write(project.folder() / fs::u8path(c.file));

        EXPECT_EQ(fileBytes(victim), victimBytes) << "the outside file is unchanged";
        EXPECT_EQ(modeOf(victim) & 07777, 0600u) << "and keeps its mode";
        const fs::path written = project.folder() / fs::u8path(c.file);
        EXPECT_TRUE(S_ISREG(modeOf(written))) << "the written file is a file of the project folder";
        EXPECT_NE(fileBytes(written), victimBytes);
        EXPECT_EQ(hiddenEntries(project.folder()), 0) << "nothing waits beside it";
    }
}

TEST(ReplacingFile, AFailureLeavesTheTargetAsItWasAndNothingBeside)
{
    test::TempFolder folder;
    const fs::path target = folder / "report.txt";
    writeFileReplacing(target, "first");

    {
        ReplacingFile file(target);
        file.write("given up");
        file.finish();
        EXPECT_EQ(fileBytes(target), "first") << "the target changes only by commit";
    }
    EXPECT_EQ(fileBytes(target), "first");
    EXPECT_EQ(hiddenEntries(folder.path()), 0);

    // a folder of the target's name is not replaced
    fs::create_directory(folder / "busy.txt");
    try {
        writeFileReplacing(folder / "busy.txt", "text");
        ADD_FAILURE() << "a folder was replaced";
    } catch (const FileWriteError& error) {
        EXPECT_EQ(std::string(error.what()).rfind("文件“busy.txt”无法写入：", 0), 0u) << error.what();
    }
    EXPECT_TRUE(fs::is_directory(folder / "busy.txt"));
    EXPECT_EQ(hiddenEntries(folder.path()), 0);

    // without replacing: any entry of the name, a dangling link too, keeps the file waiting
    fs::create_symlink(folder / "gone", folder / "taken.txt");
    ReplacingFile file(folder / "taken.txt");
    file.write("new");
    EXPECT_FALSE(file.commitWithoutReplacing());
    EXPECT_TRUE(fs::is_symlink(folder / "taken.txt"));
    fs::remove(folder / "taken.txt");
    EXPECT_TRUE(file.commitWithoutReplacing());
    EXPECT_EQ(fileBytes(folder / "taken.txt"), "new");
    EXPECT_EQ(hiddenEntries(folder.path()), 0);
}

TEST(ReplacingFile, ACopyReadsALinkOnlyWhenTold)
{
    test::TempFolder folder;
    writeFileReplacing(folder / "picture.bmp", "bytes");
    fs::create_symlink(folder / "picture.bmp", folder / "link.bmp");
    EXPECT_THROW(copyFileReplacing(folder / "link.bmp", folder / "copy.bmp"), FileWriteError);
    EXPECT_FALSE(fs::exists(folder / "copy.bmp"));
    copyFileReplacing(folder / "link.bmp", folder / "copy.bmp", SourceLink::Follow);
    EXPECT_EQ(fileBytes(folder / "copy.bmp"), "bytes");
    EXPECT_FALSE(fs::is_symlink(folder / "copy.bmp"));
    EXPECT_EQ(hiddenEntries(folder.path()), 0);
}

TEST(ReplacingFile, ACopyOfAPipeEndsAtOnce)
{
    // a named pipe opened for reading waits for a writer that never comes: the copy must
    // refuse it without waiting, whether links are followed or not
    test::TempFolder folder;
    ASSERT_EQ(::mkfifo((folder / "template.mdb").c_str(), 0600), 0);
    fs::create_symlink(folder / "template.mdb", folder / "link.mdb");
    for (const char* source : {"template.mdb", "link.mdb"}) {
        // a copy that waits on the pipe is let go by the watch, which records it: the test fails at once
        std::string text;
        {
            test::FifoWaitWatch watch(folder / "template.mdb");
            try {
                copyFileReplacing(folder / source, folder / "copy.mdb", SourceLink::Follow);
                text = "copied";
            } catch (const FileWriteError& error) {
                text = error.what();
            } catch (...) {
                text = "another exception";
            }
            EXPECT_FALSE(watch.stop()) << source << ": the copy waited for a writer";
        }
        EXPECT_EQ(text.rfind("文件“copy.mdb”无法写入：", 0), 0u) << source << ": " << text;
        EXPECT_FALSE(fs::exists(folder / "copy.mdb")) << source;
        EXPECT_EQ(hiddenEntries(folder.path()), 0) << source;
    }
}

// What a write killed before its commit leaves beside its target is removed by its name
// (the writer's own marker) when it is a plain file; nothing else of the folder is touched:
// not an analyst's file that merely begins like it (nor the leftover of an older build,
// which cannot be told from one), and a link of such a name is neither followed nor removed.
TEST(ReplacingFile, TheWaitingFilesAKilledWriteLeftAreRemovedAndNothingElse)
{
    test::TempFolder folder;
    test::TempFolder outside;
    const std::string leftover = std::string(waitingFilePrefix) + "Ab3xY9";
    {
        // a write that never reaches its commit, as a kill leaves it
        ReplacingFile killed(folder / "事故后果表OK.xlsx");
        killed.write("half a workbook");
        const fs::path waiting = killed.waitingPath();
        ASSERT_TRUE(isWaitingFileName(waiting.filename().string())) << waiting;
        fs::rename(waiting, folder / leftover);
    }
    std::ofstream(outside / "other") << "another project's";
    const std::string kept[] = {".quarnel-notes1", ".quarnel-README", ".quarnel-2024Q3", ".quarnel-export",
                                ".quarnel-Ab3xY9", std::string(waitingFilePrefix) + "abc12",
                                std::string(waitingFilePrefix) + "abc1234", std::string(waitingFilePrefix) + "ab.123",
                                std::string(waitingFilePrefix).substr(1) + "abc123", leftover + ".old", "voxdball.mdb"};
    for (const std::string& name : kept)
        std::ofstream(folder / name) << name;
    const fs::path folderOfTheName = folder / (std::string(waitingFilePrefix) + "dir123");
    const fs::path linkOfTheName = folder / (std::string(waitingFilePrefix) + "lnk123");
    fs::create_directory(folderOfTheName);
    std::ofstream(folderOfTheName / "inside") << "x";
    fs::create_symlink(outside / "other", linkOfTheName);

    EXPECT_EQ(removeLeftoverWaitingFiles(folder.path()), 1);
    EXPECT_FALSE(fs::exists(folder / leftover));
    for (const std::string& name : kept)
        EXPECT_EQ(test::fileBytes(folder / name), name) << name;
    EXPECT_TRUE(fs::exists(folderOfTheName / "inside")) << "a folder of such a name stays";
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(linkOfTheName))) << "a link of such a name stays";
    EXPECT_EQ(test::fileBytes(outside / "other"), "another project's");
}
