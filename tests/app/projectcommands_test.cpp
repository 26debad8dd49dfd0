// New, Open and Save as against a stand-in window: folders, messages, refusals.
#include "storehost.h"

#include "app/projectfolders.h"
#include "map/pictureexport.h"
#include "platform/core/replacingfile.h"

#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "support/databasecomparison.h"
#include "support/foldersnapshot.h"

#include <gtest/gtest.h>

#include <QImage>

#include <algorithm>
#include <fstream>
#include <csignal>
#include <fcntl.h>
#include <functional>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;
using namespace quarnel;
using quarnel::db::Value;
using quarnel::test::StoreHost;

namespace {

QString q(const char* utf8) { return QString::fromUtf8(utf8); }

void newProjectNamed(StoreHost& host, const char* name)
{
    host.scripted.answerInput(q(name), q("项目名称："));
    newProject(host);
}

} // namespace

TEST(NewProject, MakesTheFolderFromTheTemplateAndLoadsIt)
{
    StoreHost host;
    newProjectNamed(host, "化工园区");
    const fs::path folder = host.program / "化工园区";
    EXPECT_TRUE(fs::exists(folder / "voxdball.mdb"));
    EXPECT_TRUE(host.open);
    EXPECT_EQ(host.label, "当前项目：" + folder.string());
    EXPECT_EQ(host.session.folder(), folder);
    EXPECT_TRUE(host.fileCommandsEnabled);
    EXPECT_TRUE(host.controlEventsEnabled);
    EXPECT_TRUE(host.mapPrompt) << "a new project has no map picture";
    EXPECT_EQ(host.enterprises, std::vector<std::string>{"还未添加任何企业"});
    ASSERT_EQ(host.scripted.shown().size(), 1u);
    EXPECT_EQ(host.scripted.shown()[0].title, q("新建"));
    EXPECT_EQ(host.scripted.shown()[0].fileName, q("项目")) << "default text";
}

TEST(NewProject, AnExistingNameAsksAgain)
{
    StoreHost host;
    fs::create_directory(host.program / "项目");
    std::ofstream(host.program / "a file") << "x";
    host.scripted.answerInput(q("项目"));
    host.scripted.expectMessage(QString::fromStdString((host.program / "项目").string()) + q("已存在，请重新输入项目名称！"));
    host.scripted.answerInput(q("a file"));
    host.scripted.expectMessage(q("已存在，请重新输入项目名称！"));
    host.scripted.answerInput(q("新项目"));
    newProject(host);
    EXPECT_TRUE(host.open);
    EXPECT_EQ(host.session.folder(), host.program / "新项目");
    for (const auto& shown : host.scripted.shown()) {
        if (shown.kind == quarnel::test::DialogKind::Input) {
            EXPECT_EQ(shown.fileName, q("项目")) << "the prompt shows its default again";
        }
    }
}

// A name that cannot be a project folder is refused with what is wrong with it, and the prompt
// is shown again, as for an existing name; cancelled then, nothing is made or loaded.
TEST(NewProject, NamesThatAreNotASingleFolderNameAreRefusedAndAskedAgain)
{
    const std::string bad = "项目名称不符合要求！";
    const std::string longName(300, 'x'); // longer than a folder name may be
    // a hidden name is the program's own (the folders Save as and the example's renewal build in)
    const struct {
        const char* typed;
        const char* reason;
    } names[] = {
        {"a/b", nameHasSeparatorReason},        {"a\\b", nameHasSeparatorReason},
        {"../escape", nameHasSeparatorReason},  {"..", nameIsHiddenReason},
        {".", nameIsHiddenReason},              {".hidden", nameIsHiddenReason},
        {".quarnel-saveas-abc123", nameIsHiddenReason}, {"tab\there", nameHasControlCharacterReason},
        {longName.c_str(), nameTooLongReason},
    };
    for (const auto& name : names) {
        StoreHost host;
        host.scripted.answerInput(q(name.typed));
        host.scripted.expectMessage(q("项目名称不符合要求！"));
        host.scripted.answerInput(std::nullopt);
        newProject(host);
        EXPECT_EQ(host.scripted.messages(), QStringList{q((bad + name.reason).c_str())}) << name.typed;
        EXPECT_EQ(host.scripted.pendingAnswers(), 0u) << name.typed << ": the prompt is shown again";
        EXPECT_FALSE(host.open) << name.typed;
        EXPECT_EQ(host.calls, std::vector<std::string>{}) << name.typed << ": nothing loaded";
        EXPECT_FALSE(fs::exists(host.program.path().parent_path() / "escape"));
        std::size_t entries = 0;
        for ([[maybe_unused]] const auto& entry : fs::directory_iterator(host.program.path()))
            ++entries;
        EXPECT_EQ(entries, 1u) << name.typed << ": only the template in the program folder";
    }
}

TEST(NewProject, CancelOrAnEmptyNameEndsSilently)
{
    for (std::optional<QString> answer : {std::optional<QString>(), std::optional<QString>(QString())}) {
        StoreHost host;
        host.scripted.answerInput(answer);
        newProject(host);
        EXPECT_FALSE(host.open);
        EXPECT_EQ(host.scripted.messages().size(), 0);
        EXPECT_TRUE(host.calls.empty());
    }
}

// A template that cannot be read is named as such (not blamed on the typed name), at once
// (a named pipe is never waited on), and leaves no folder.
TEST(NewProject, ATemplateThatCannotBeReadIsReportedAndLeavesNoFolder)
{
    const struct {
        const char* what;
        std::function<void(const fs::path&)> make;
    } templates[] = {
        {"missing", [](const fs::path&) {}},
        {"a named pipe", [](const fs::path& file) { ASSERT_EQ(::mkfifo(file.c_str(), 0644), 0); }},
        {"a folder", [](const fs::path& file) { fs::create_directory(file); }},
    };
    for (const auto& t : templates) {
        StoreHost host;
        fs::remove(host.program / "voxdba.mdb");
        t.make(host.program / "voxdba.mdb");
        host.scripted.answerInput(q("p"));
        host.scripted.expectMessage(q("新建项目的模板voxdba.mdb无法读取，不能新建项目！"));
        newProject(host);
        EXPECT_EQ(host.scripted.messages(), QStringList{q("新建项目的模板voxdba.mdb无法读取，不能新建项目！")}) << t.what;
        EXPECT_FALSE(fs::exists(host.program / "p")) << t.what;
        EXPECT_FALSE(host.open) << t.what;
        EXPECT_TRUE(host.calls.empty()) << t.what << ": nothing loaded";
    }
}

TEST(ProjectCommands, AllThreeAreRefusedDuringARun)
{
    StoreHost host;
    newProjectNamed(host, "p1");
    ASSERT_TRUE(host.open);
    host.running = true;
    host.calls.clear();
    for (auto command : {&newProject, &openProject, &saveProjectAs}) {
        host.scripted.expectMessage(q("请先中断或结束计算模块！"));
        command(host);
    }
    EXPECT_TRUE(host.calls.empty()) << "the open project is untouched";
    EXPECT_TRUE(host.session.database() != nullptr);
    EXPECT_EQ(host.session.folder(), host.program / "p1");
}

TEST(OpenProject, AcceptsVoxdballInAnyCaseAndAnyFolder)
{
    StoreHost host;
    quarnel::test::FixtureProject elsewhere("别处的项目");
    elsewhere.addEnterprise("甲化工厂", "1");
    elsewhere.close();
    const fs::path upper = elsewhere.folder() / "VOXDBALL.MDB";
    fs::rename(elsewhere.databasePath(), upper);

    host.scripted.answerOpenFile(QString::fromStdString(upper.string()));
    openProject(host);
    EXPECT_TRUE(host.open);
    EXPECT_EQ(host.session.folder(), elsewhere.folder());
    EXPECT_EQ(host.enterprises, (std::vector<std::string>{"全部企业(共1家，★为重大危险源企业)", "甲化工厂 ★"}));
    EXPECT_TRUE(host.fileCommandsEnabled);
    ASSERT_FALSE(host.scripted.shown().empty()) << "the open dialog was shown";
    const auto& dialog = host.scripted.shown().front();
    EXPECT_EQ(dialog.kind, quarnel::test::DialogKind::OpenFile);
    EXPECT_EQ(dialog.folder, QString::fromStdString(host.program.path().string()));
    EXPECT_EQ(dialog.fileName, q("voxdball.mdb"));
    EXPECT_EQ(dialog.text, q("*.mdb|*.mdb"));
}

TEST(OpenProject, OtherFilesAreRefusedAndTheDialogShownAgain)
{
    StoreHost host;
    std::ofstream(host.program / "other.mdb") << "x";
    host.scripted.answerOpenFile(QString::fromStdString((host.program / "voxdba.mdb").string()));
    host.scripted.expectMessage(q("没有找到符合要求的项目！请重新选择。"));
    host.scripted.answerOpenFile(QString::fromStdString((host.program / "missing" / "voxdball.mdb").string()));
    host.scripted.expectMessage(q("没有找到符合要求的项目！请重新选择。"));
    host.scripted.answerOpenFile(QString());  // an empty name: the dialog again, no message
    host.scripted.answerOpenFile(std::nullopt); // cancel
    openProject(host);
    EXPECT_FALSE(host.open);
    EXPECT_TRUE(host.calls.empty());
}

TEST(OpenProject, ADatabaseWithAnotherKeyFailsAndTheWindowKeepsThePreviousProject)
{
    StoreHost host;
    newProjectNamed(host, "good");
    ASSERT_TRUE(host.open);
    quarnel::test::TempFolder other;
    {
        auto foreign = db::Database::open(other / "voxdball.mdb", "another key", db::Database::OpenMode::CreateIfMissing);
        foreign.execute("CREATE TABLE 企业 (id INTEGER)");
    }
    host.scripted.answerOpenFile(QString::fromStdString((other / "voxdball.mdb").string()));
    host.scripted.expectMessage(q("数据库打开失败！"));
    openProject(host);
    EXPECT_TRUE(host.open) << "the previous project is loaded again";
    EXPECT_EQ(host.session.folder(), host.program / "good");
    ASSERT_NE(host.session.database(), nullptr);
    EXPECT_NO_THROW(host.session.database()->scalar("SELECT count(*) FROM 企业"));
    EXPECT_EQ(host.label, "当前项目：" + (host.program / "good").string());
}

TEST(OpenProject, AFailedFirstLoadLeavesTheNoProjectState)
{
    StoreHost host;
    quarnel::test::FixtureProject broken;
    broken.db().execute("DELETE FROM 风险等值");
    broken.close();
    host.scripted.answerOpenFile(QString::fromStdString(broken.databasePath().string()));
    host.scripted.expectMessage(q("数据库打开失败！"));
    openProject(host);
    EXPECT_FALSE(host.open);
    EXPECT_EQ(host.session.database(), nullptr);
    EXPECT_EQ(host.label, "请新建或打开项目！");
    EXPECT_FALSE(host.fileCommandsEnabled);
}

TEST(SaveAs, CopiesTheFolderWithoutSubfoldersAndLoadsTheCopy)
{
    StoreHost host;
    newProjectNamed(host, "原项目");
    const fs::path source = host.program / "原项目";
    host.session.database()->execute("INSERT INTO 企业 (企业名称, 危险源类型) VALUES ('乙厂', '')");
    std::ofstream(source / "事故后果表OK.xlsx") << "workbook";
    fs::create_directory(source / "备份");
    std::ofstream(source / "备份" / "old.txt") << "x";

    host.scripted.answerInput(q("副本"), q("项目名称："));
    saveProjectAs(host);
    const fs::path copy = host.program / "副本";
    EXPECT_TRUE(fs::exists(copy / "voxdball.mdb"));
    EXPECT_TRUE(fs::exists(copy / "事故后果表OK.xlsx"));
    EXPECT_FALSE(fs::exists(copy / "备份"));
    EXPECT_EQ(host.session.folder(), copy);
    EXPECT_EQ(host.label, "当前项目：" + copy.string());
    EXPECT_EQ(host.enterprises.size(), 2u) << "the copy holds the enterprise";
    EXPECT_TRUE(fs::exists(source / "备份" / "old.txt")) << "the copied folder stays unchanged";
    ASSERT_FALSE(host.scripted.shown().empty()) << "the name was asked";
    const auto& prompt = host.scripted.shown().back();
    EXPECT_EQ(prompt.title, q("另存"));
    EXPECT_EQ(prompt.fileName, q("项目另存"));
}

//! The hidden build folders of Save as in the program folder.
std::vector<fs::path> buildFolders(const fs::path& program)
{
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(program))
        if (entry.path().filename().string().starts_with(saveAsBuildPrefix))
            found.push_back(entry.path());
    return found;
}

// A copy that fails halfway (as a kill would end it) leaves no folder of the new name: the
// name stays free, and no half copy lies anywhere.
TEST(SaveAs, AFailedCopyLeavesNoFolderOfTheNameAndThePreviousProjectLoadedAgain)
{
    StoreHost host;
    newProjectNamed(host, "原项目");
    std::ofstream(host.program / "原项目" / "MAP.BMP") << "picture";
    // a folder where the copy wants to put a file makes that file's copy fail
    host.afterClose = [&] {
        for (const fs::path& build : buildFolders(host.program.path()))
            fs::create_directories(build / "MAP.BMP");
    };
    host.scripted.answerInput(q("副本"));
    host.scripted.expectMessage(q("项目另存过程中复制文件失败！原因可能是您没有关闭相应的文件。"));
    saveProjectAs(host);
    EXPECT_FALSE(fs::exists(fs::symlink_status(host.program / "副本"))) << "the name stays free";
    EXPECT_TRUE(buildFolders(host.program.path()).empty()) << "the half copy is removed";
    EXPECT_TRUE(host.open);
    EXPECT_EQ(host.session.folder(), host.program / "原项目");
    ASSERT_NE(host.session.database(), nullptr) << "never left on a closed database";
    EXPECT_NO_THROW(host.session.database()->scalar("SELECT count(*) FROM 企业"));

    // the same name is free for the next Save as
    host.afterClose = nullptr;
    host.scripted.answerInput(q("副本"));
    saveProjectAs(host);
    EXPECT_TRUE(fs::exists(host.program / "副本" / "voxdball.mdb"));
    EXPECT_EQ(host.session.folder(), host.program / "副本");
}

// What a killed Save as left (its build folder) and a killed write left (a waiting file)
// are not carried along: the next Save as removes the build folder and copies no waiting
// file; an analyst's hidden file of another name is copied as before. The copy is looked at
// as Save as hands it to the loader, which would remove a waiting file on its own.
TEST(SaveAs, CopiesNoLeftoverAndRemovesTheBuildFolderOfAKilledSaveAs)
{
    StoreHost host;
    newProjectNamed(host, "原项目");
    const fs::path source = host.program / "原项目";
    const fs::path killed = host.program / (std::string(saveAsBuildPrefix) + "Kx7q2P");
    fs::create_directory(killed);
    std::ofstream(killed / "voxdball.mdb") << "half a copy";
    const fs::path notABuild = host.program / (std::string(saveAsBuildPrefix) + "toolong");
    fs::create_directory(notABuild);
    // a write killed in the project before its commit
    const std::string waiting = std::string(waitingFilePrefix) + "a1B2c3";
    std::ofstream(source / waiting) << std::string(1000, 'x');
    std::ofstream(source / ".笔记") << "hidden note";
    std::ofstream(source / ".quarnel-notes1") << "the analyst's own";

    std::vector<std::string> handedOver;
    host.beforeLoad = [&](const fs::path& database) {
        for (const auto& entry : fs::directory_iterator(database.parent_path()))
            handedOver.push_back(entry.path().filename().string());
    };
    host.scripted.answerInput(q("副本"));
    saveProjectAs(host);
    const fs::path copy = host.program / "副本";
    ASSERT_TRUE(fs::exists(copy / "voxdball.mdb"));
    std::sort(handedOver.begin(), handedOver.end());
    EXPECT_EQ(handedOver, (std::vector<std::string>{".quarnel-notes1", ".笔记", "voxdball.mdb"}))
        << "the copy holds no waiting file";
    EXPECT_FALSE(fs::exists(copy / waiting));
    EXPECT_TRUE(fs::exists(copy / ".笔记"));
    EXPECT_FALSE(fs::exists(killed)) << "the killed Save as's build folder is removed";
    EXPECT_TRUE(fs::exists(notABuild)) << "only a build folder's exact name is the program's";
    EXPECT_TRUE(buildFolders(host.program.path()) == std::vector<fs::path>{notABuild});
}

// A folder of the name that appears while the copy is made is never replaced, not even
// when it is empty: it is kept as it was, and the message says it exists.
TEST(SaveAs, AFolderOfTheNameMadeDuringTheCopyIsKept)
{
    StoreHost host;
    newProjectNamed(host, "原项目");
    const fs::path target = host.program / "副本";
    // after the name was found free and the build folder made, before the copy takes the name
    host.afterClose = [&] {
        ASSERT_EQ(buildFolders(host.program.path()).size(), 1u) << "the copy has started";
        fs::create_directory(target);
    };
    host.scripted.answerInput(q("副本"));
    const QString says = QString::fromStdString(target.string()) + q("已存在，项目没有另存！请重新另存并输入其他项目名称。");
    host.scripted.expectMessage(says);
    saveProjectAs(host);
    EXPECT_EQ(host.scripted.messages(), QStringList{says});
    EXPECT_TRUE(fs::is_directory(fs::symlink_status(target)));
    EXPECT_TRUE(fs::is_empty(target)) << "the folder is kept as it was";
    EXPECT_TRUE(buildFolders(host.program.path()).empty()) << "the copy is removed";
    EXPECT_EQ(host.session.folder(), host.program / "原项目") << "the copied project is loaded again";
    ASSERT_NE(host.session.database(), nullptr);
    EXPECT_NO_THROW(host.session.database()->scalar("SELECT count(*) FROM 企业"));
}

// New and Save as make project folders by one rule: the copy is as open to others as a new
// project, whatever the umask.
TEST(SaveAs, TheCopyTakesTheModeOfANewProject)
{
    for (const mode_t mask : {mode_t(022), mode_t(027)}) {
        const mode_t before = ::umask(mask);
        StoreHost host;
        newProjectNamed(host, "新项目");
        host.scripted.answerInput(q("副本"));
        saveProjectAs(host);
        ::umask(before);
        ASSERT_TRUE(fs::exists(host.program / "副本" / "voxdball.mdb")) << mask;
        const fs::perms made = fs::status(host.program / "新项目").permissions();
        EXPECT_EQ(made, fs::perms(0777 & ~mask)) << "a new project under umask " << mask;
        EXPECT_EQ(fs::status(host.program / "副本").permissions(), made) << "the copy under umask " << mask;
    }
}

// A copy is never more open to others than the project it copies: a private project (folder
// 0700, files 0600) stays private under a umask that would open it, a file only the group may
// read keeps that, and the umask still closes what it closes. The owner keeps what a new file
// gives: the analyst writes the copy, also of a file that was read-only.
TEST(SaveAs, TheCopyIsNeverMoreOpenThanTheOriginal)
{
    struct Case {
        const char* name;
        mode_t mask;
        mode_t folder, database, picture;             //!< the original's
        mode_t copyFolder, copyDatabase, copyPicture; //!< the copy's
    };
    const Case cases[] = {
        {"a private project under umask 022", 022, 0700, 0600, 0600, 0700, 0600, 0600},
        {"a group's project under umask 022", 022, 0750, 0640, 0600, 0750, 0640, 0600},
        {"a read-only database", 022, 0755, 0444, 0644, 0755, 0644, 0644},
        {"an open project under umask 027", 027, 0777, 0666, 0666, 0750, 0640, 0640},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const mode_t before = ::umask(c.mask);
        StoreHost host;
        newProjectNamed(host, "原项目");
        const fs::path source = host.program / "原项目";
        std::ofstream(source / "MAP.BMP") << "picture";
        fs::permissions(source / "voxdball.mdb", fs::perms(c.database));
        fs::permissions(source / "MAP.BMP", fs::perms(c.picture));
        fs::permissions(source, fs::perms(c.folder));
        host.scripted.answerInput(q("副本"));
        saveProjectAs(host);
        ::umask(before);
        const fs::path copy = host.program / "副本";
        ASSERT_TRUE(fs::exists(copy / "voxdball.mdb"));
        EXPECT_EQ(fs::status(copy).permissions(), fs::perms(c.copyFolder));
        EXPECT_EQ(fs::status(copy / "voxdball.mdb").permissions(), fs::perms(c.copyDatabase));
        EXPECT_EQ(fs::status(copy / "MAP.BMP").permissions(), fs::perms(c.copyPicture));
        EXPECT_EQ(fs::status(source).permissions(), fs::perms(c.folder)) << "the original is unchanged";
    }
}

// Save as holds its build folder while it copies: the tidying that another copy of the
// program does (an open of a project in the program folder) leaves it, and the copy completes.
TEST(SaveAs, HoldsItsBuildFolderWhileItCopies)
{
    StoreHost host;
    newProjectNamed(host, "原项目");
    int removed = -1;
    host.afterClose = [&] { removed = removeLeftoverSaveAsBuildFolders(host.program.path()); };
    host.scripted.answerInput(q("副本"));
    saveProjectAs(host);
    EXPECT_EQ(removed, 0);
    EXPECT_TRUE(host.scripted.messages().isEmpty()) << host.scripted.messages().join("\n").toStdString();
    EXPECT_TRUE(fs::exists(host.program / "副本" / "voxdball.mdb"));
    EXPECT_TRUE(buildFolders(host.program.path()).empty());
}

// A build folder that a running Save as holds (here another process, as another copy of the
// program) is never removed by an open, though it looks like a killed one's; once that process
// is killed, the kernel lets go of its hold, and the next open removes the folder.
TEST(LoadProject, ABuildFolderThatARunningSaveAsHoldsIsKeptUntilItsHolderDies)
{
    StoreHost host;
    newProjectNamed(host, "原项目");
    const fs::path build = host.program / (std::string(saveAsBuildPrefix) + "Hd4Rn9");
    fs::create_directory(build);
    std::ofstream(build / "voxdball.mdb") << "being copied";
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t holder = ::fork();
    ASSERT_GE(holder, 0);
    if (holder == 0) {
        // the other copy: holds the folder as Save as does, until it is killed
        const int folder = ::open(build.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (folder < 0 || ::flock(folder, LOCK_EX) != 0)
            ::_exit(1);
        const char held = 1;
        if (::write(ready[1], &held, 1) != 1)
            ::_exit(1);
        for (;;)
            ::pause();
    }
    ::close(ready[1]);
    char held = 0;
    const bool holding = ::read(ready[0], &held, 1) == 1;
    ::close(ready[0]);
    const auto openTheProject = [&] {
        host.scripted.answerOpenFile(QString::fromStdString((host.program / "原项目" / "voxdball.mdb").string()));
        openProject(host);
    };
    if (holding)
        openTheProject();
    ::kill(holder, SIGKILL);
    ::waitpid(holder, nullptr, 0);
    ASSERT_TRUE(holding) << "the other process took the folder";
    EXPECT_TRUE(fs::exists(build / "voxdball.mdb")) << "a running Save as's folder was removed";
    openTheProject();
    ASSERT_TRUE(host.open);
    EXPECT_FALSE(fs::exists(fs::symlink_status(build))) << "the killed Save as's folder stays";
}

// Save as builds only in the program folder: a folder of a build folder's name beside a
// project elsewhere is no leftover of the program's, and an open there leaves it.
TEST(LoadProject, AFolderOfABuildFoldersNameOutsideTheProgramFolderIsKept)
{
    StoreHost host;
    quarnel::test::FixtureProject project;
    project.close();
    const fs::path beside = project.folder().parent_path() / (std::string(saveAsBuildPrefix) + "Qz8Lm2");
    fs::create_directory(beside);
    std::ofstream(beside / "inside") << "the analyst's";
    host.scripted.answerOpenFile(QString::fromStdString(project.databasePath().string()));
    openProject(host);
    ASSERT_TRUE(host.open);
    EXPECT_TRUE(fs::exists(beside / "inside"));
}

// A Save as killed while it copied left its build folder in the program folder: the next
// open of a project there removes it. Hidden folders of other names stay, among them a
// build folder of the naming older builds used, which cannot be told from an analyst's.
TEST(LoadProject, ASaveAsKilledHalfwayLeavesNothingAfterTheNextOpen)
{
    StoreHost host;
    newProjectNamed(host, "原项目");
    // as a kill leaves it: the build folder, half a copy in it, held no more
    fs::path killed;
    {
        std::error_code error;
        SaveAsBuildFolder build(host.program.path(), error);
        ASSERT_FALSE(build.path().empty()) << error.message();
        killed = build.path();
        std::ofstream(killed / "voxdball.mdb") << std::string(40000, 'h');
        std::ofstream(killed / "MAP.BMP") << "half";
    }
    const fs::path kept[] = {host.program / ".quarnel-saveas-Kx7q2P", host.program / ".quarnel-README",
                             host.program / (std::string(saveAsBuildPrefix) + "toolong")};
    for (const fs::path& folder : kept) {
        fs::create_directory(folder);
        std::ofstream(folder / "inside") << "kept";
    }
    host.scripted.answerOpenFile(QString::fromStdString((host.program / "原项目" / "voxdball.mdb").string()));
    openProject(host);
    ASSERT_TRUE(host.open);
    EXPECT_FALSE(fs::exists(fs::symlink_status(killed)));
    for (const fs::path& folder : kept)
        EXPECT_TRUE(fs::exists(folder / "inside")) << folder;
}

// The load removes what writes killed halfway left in the project folder: the writer's
// waiting files only. An analyst's file that begins alike stays, as does a picture exported
// under such a name, and a leftover of the naming older builds used (".quarnel-" and six
// letters or digits), which cannot be told from them.
TEST(LoadProject, TheWaitingFilesAKilledWriteLeftAreGoneAfterTheOpen)
{
    StoreHost host;
    quarnel::test::FixtureProject project;
    project.close();
    const fs::path leftover = project.folder() / (std::string(waitingFilePrefix) + "Q1w2E3");
    std::ofstream(leftover) << std::string(18000, 'm');
    const char* analysts[] = {".quarnel-notes1", ".quarnel-README", ".quarnel-2024Q3", ".quarnel-notmine",
                              ".quarnel-Q1w2E3"};
    for (const char* name : analysts)
        std::ofstream(project.folder() / name) << name;
    QImage picture(8, 6, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    ASSERT_TRUE(saveBitmapFile(picture, QString::fromStdString((project.folder() / ".quarnel-export").string())));
    const std::string exported = quarnel::test::fileBytes(project.folder() / ".quarnel-export");

    host.scripted.answerOpenFile(QString::fromStdString(project.databasePath().string()));
    openProject(host);
    ASSERT_TRUE(host.open);
    EXPECT_FALSE(fs::exists(leftover));
    for (const char* name : analysts)
        EXPECT_EQ(quarnel::test::fileBytes(project.folder() / name), name) << name;
    EXPECT_TRUE(quarnel::test::sameBytes(quarnel::test::fileBytes(project.folder() / ".quarnel-export"), exported))
        << "the exported picture stays";
}

// A project folder whose database, or the engine's journal beside it, is a link is refused
// at open with the link's name; the file it names stays as it was and nothing is made
// outside the folder.
TEST(LoadProject, ADatabaseOrJournalThatIsALinkIsRefusedByName)
{
    quarnel::test::FixtureProject other("另一个项目");
    other.addEnterprise("别人的厂");
    other.close();
    const std::string otherBytes = quarnel::test::fileBytes(other.databasePath());
    quarnel::test::TempFolder outside;

    {
        StoreHost host;
        quarnel::test::TempFolder folder;
        fs::create_symlink(other.databasePath(), folder / "voxdball.mdb");
        host.scripted.answerOpenFile(QString::fromStdString((folder / "voxdball.mdb").string()));
        host.scripted.expectMessage(q("数据库打开失败！"));
        openProject(host);
        EXPECT_FALSE(host.open);
        ASSERT_EQ(host.scripted.messages().size(), 1);
        EXPECT_TRUE(host.scripted.messages()[0].contains(q("“voxdball.mdb”是一个链接"))) << host.scripted.messages()[0].toStdString();
    }
    {
        StoreHost host;
        quarnel::test::FixtureProject project;
        project.close();
        fs::create_symlink(outside / "journal", project.folder() / "voxdball.mdb-journal");
        host.scripted.answerOpenFile(QString::fromStdString(project.databasePath().string()));
        host.scripted.expectMessage(q("数据库打开失败！"));
        openProject(host);
        EXPECT_FALSE(host.open);
        ASSERT_EQ(host.scripted.messages().size(), 1);
        EXPECT_TRUE(host.scripted.messages()[0].contains(q("“voxdball.mdb-journal”是一个链接")))
            << host.scripted.messages()[0].toStdString();
    }
    EXPECT_TRUE(quarnel::test::fileBytes(other.databasePath()) == otherBytes) << "the other project was written";
    EXPECT_FALSE(fs::exists(fs::symlink_status(outside / "journal")));
}

// Save as with a name that cannot be a project folder says what is wrong and asks again, as
// for an existing name: a good name then makes the copy; cancelled, nothing changes.
TEST(SaveAs, ABadNameIsExplainedAndAskedAgain)
{
    StoreHost host;
    newProjectNamed(host, "p");
    host.calls.clear();
    host.scripted.answerInput(q(".副本"));
    host.scripted.expectMessage(q("项目名称不符合要求！以“.”开头的名称是隐藏的名称"));
    host.scripted.answerInput(q("x/y"));
    host.scripted.expectMessage(q("项目名称不符合要求！项目名称就是项目文件夹的名称，不能含有“/”"));
    host.scripted.answerInput(std::nullopt);
    saveProjectAs(host);
    EXPECT_TRUE(host.calls.empty());
    EXPECT_NE(host.session.database(), nullptr);
    EXPECT_EQ(host.scripted.pendingAnswers(), 0u);

    host.scripted.answerInput(q(".副本"));
    host.scripted.expectMessage(q("项目名称不符合要求！"));
    host.scripted.answerInput(q("副本"));
    saveProjectAs(host);
    EXPECT_TRUE(fs::exists(host.program / "副本" / "voxdball.mdb"));
    EXPECT_EQ(host.session.folder(), host.program / "副本");
    EXPECT_FALSE(fs::exists(host.program / ".副本"));
}

TEST(LoadProject, AnOldProjectIsUpgradedWithItsWarningShownOnce)
{
    StoreHost host;
    quarnel::test::FixtureProject old("老项目");
    // an older version's tables: 企业 without the layout fields, 危险源 without cell8-cell10,
    // 事故后果 without the distance where a cloud was cut (with a row of a cloud that reached
    // the models' reach)
    old.db().executeScript(
        "DROP TABLE 企业; CREATE TABLE 企业 (id INTEGER PRIMARY KEY AUTOINCREMENT, 企业名称 TEXT, 危险源类型 TEXT, xy TEXT);"
        "INSERT INTO 企业 (企业名称, 危险源类型) VALUES ('老厂', '');"
        "DROP TABLE 危险源; CREATE TABLE 危险源 (id INTEGER PRIMARY KEY AUTOINCREMENT, qyid INTEGER, 危险源名称 TEXT);"
        "INSERT INTO 危险源 (qyid, 危险源名称) VALUES (1, '罐');"
        "DROP TABLE 事故后果; CREATE TABLE 事故后果 (危险源名称 TEXT, ID INTEGER, 事故情景 TEXT, 灾害模式 TEXT, "
        "死亡半径 REAL, 重伤半径 REAL, 轻伤半径 REAL, 多米诺半径 REAL, 泄漏物质 TEXT, yselect INTEGER DEFAULT 0);"
        "INSERT INTO 事故后果 VALUES ('罐', 1, '容器整体破裂', '中毒扩散:静风,E类', 10000000, 10000000, 10000000, 0, '砷化氢', -1);");
    old.close();
    const QString path = QString::fromStdString(old.databasePath().string());

    host.scripted.answerOpenFile(path);
    host.scripted.expectMessage(q("您打开的项目是老版本创建的"));
    openProject(host);
    ASSERT_TRUE(host.open);
    auto& db = *host.session.database();
    for (const char* field : {"布局图", "left", "bott", "bili", "信息文件"})
        EXPECT_TRUE(db.hasField("企业", field)) << field;
    EXPECT_EQ(db.fieldNames("企业").back(), "信息文件") << "appended in order";
    EXPECT_EQ(db.scalar("SELECT left FROM 企业").toDouble(), -100);
    EXPECT_EQ(db.scalar("SELECT bili FROM 企业").toDouble(), 10);
    EXPECT_EQ(db.scalar("SELECT 布局图 FROM 企业").toText(), "");
    EXPECT_EQ(db.scalar("SELECT cell10 FROM 危险源").toInt(), 0);
    EXPECT_EQ(db.scalar("SELECT 截断距离 FROM 事故后果").toDouble(), 0) << "the old row keeps its radii and tells no cut";
    EXPECT_TRUE(db.scalar("SELECT 截断伤害区 FROM 事故后果").isNull())
        << "nor which zones of a cut cloud may reach farther: read as that version showed them";
    EXPECT_EQ(db.scalar("SELECT 死亡半径 FROM 事故后果").toDouble(), 10000000);

    host.scripted.answerOpenFile(path); // the second load shows no warning
    openProject(host);
    EXPECT_EQ(host.scripted.messages().size(), 1);
}

//! How the engine would read the scenarios of one hazard source.
std::string scenarioLookupPlan(quarnel::db::Database& db)
{
    std::string plan;
    auto rows = db.query("EXPLAIN QUERY PLAN SELECT sgqjid FROM 事故情景 WHERE id = ?", {Value(1)});
    for (rows.moveFirst(); !rows.eof(); rows.moveNext())
        plan += rows.field("detail").toText() + "\n";
    return plan;
}

TEST(LoadProject, AnOlderProjectGetsTheScenarioIndexBySource)
{
    StoreHost host;
    quarnel::test::FixtureProject old("老项目");
    old.db().execute("DROP INDEX 事故情景_危险源");
    ASSERT_EQ(scenarioLookupPlan(old.db()).find("INDEX"), std::string::npos)
        << "the fixture starts without the index: " << scenarioLookupPlan(old.db());
    old.close();
    const QString path = QString::fromStdString(old.databasePath().string());

    host.scripted.answerOpenFile(path);
    openProject(host);
    ASSERT_TRUE(host.open);
    auto& db = *host.session.database();
    EXPECT_EQ(db.scalar("SELECT count(*) FROM sqlite_master WHERE type = 'index' AND tbl_name = '事故情景' AND "
                        "name = '事故情景_危险源'")
                  .toInt(),
              1);
    EXPECT_NE(scenarioLookupPlan(db).find("INDEX 事故情景_危险源"), std::string::npos)
        << scenarioLookupPlan(db);
    EXPECT_TRUE(host.scripted.messages().isEmpty()) << "no warning for the index alone";

    // a project that has it keeps the one index
    host.scripted.answerOpenFile(path);
    openProject(host);
    ASSERT_TRUE(host.open);
    EXPECT_EQ(host.session.database()->scalar(
                  "SELECT count(*) FROM sqlite_master WHERE type = 'index' AND tbl_name = '事故情景'").toInt(),
              1);
}

TEST(LoadProject, OnlyTheTestFieldIsLookedFor)
{
    StoreHost host;
    quarnel::test::FixtureProject project;
    project.db().executeScript(
        "DROP TABLE 企业; CREATE TABLE 企业 (id INTEGER PRIMARY KEY AUTOINCREMENT, 企业名称 TEXT, 危险源类型 TEXT, 布局图 TEXT);");
    project.close();
    host.scripted.answerOpenFile(QString::fromStdString(project.databasePath().string()));
    openProject(host);
    ASSERT_TRUE(host.open);
    EXPECT_FALSE(host.session.database()->hasField("企业", "left")) << "not repaired";
    EXPECT_TRUE(host.scripted.messages().isEmpty()) << "no warning for a current project";
}

TEST(LoadProject, ARefusedLoadWritesNothing)
{
    StoreHost host;
    quarnel::test::TempFolder elsewhere;
    quarnel::test::FixtureProject old("老项目");
    {
        QImage picture(40, 30, QImage::Format_RGB32);
        picture.fill(Qt::green);
        ASSERT_TRUE(picture.save(QString::fromStdString((elsewhere / "旧图.bmp").string()), "BMP"));
    }
    // an older version's project: hazard sources without cell8-cell10, a picture stored with
    // its old absolute path, a scale of 0, and a layer colour that refuses the load
    old.db().executeScript(
        "DROP TABLE 危险源; CREATE TABLE 危险源 (id INTEGER PRIMARY KEY AUTOINCREMENT, qyid INTEGER, 危险源名称 TEXT);"
        "UPDATE 地图 SET bili = 0; UPDATE 图层 SET 颜色 = NULL WHERE id = 1;");
    old.setMapField("地图名", quarnel::db::Value((elsewhere / "旧图.bmp").string()));
    old.close();
    const QString path = QString::fromStdString(old.databasePath().string());

    host.scripted.answerOpenFile(path);
    host.scripted.expectMessage(q("数据库打开失败！"));
    openProject(host);
    ASSERT_FALSE(host.open);
    EXPECT_EQ(host.scripted.messages().size(), 1) << "no old-version warning for a refused load";
    EXPECT_FALSE(old.db().hasField("危险源", "cell8")) << "nothing appended";
    EXPECT_EQ(old.db().scalar("SELECT 地图名 FROM 地图").toText(), (elsewhere / "旧图.bmp").string());
    EXPECT_EQ(old.db().scalar("SELECT bili FROM 地图").toDouble(), 0);
    EXPECT_FALSE(std::filesystem::exists(old.folder() / "旧图.bmp")) << "no picture copied in";

    // mended, the same project loads and gets every write at once, with its warning
    old.db().execute("UPDATE 图层 SET 颜色 = 255 WHERE id = 1");
    old.close();
    host.scripted.answerOpenFile(path);
    host.scripted.expectMessage(q("您打开的项目是老版本创建的"));
    openProject(host);
    ASSERT_TRUE(host.open);
    auto& db = *host.session.database();
    EXPECT_TRUE(db.hasField("危险源", "cell8"));
    EXPECT_EQ(db.scalar("SELECT 地图名 FROM 地图").toText(), "旧图.bmp");
    EXPECT_EQ(db.scalar("SELECT bili FROM 地图").toDouble(), 10);
    EXPECT_TRUE(std::filesystem::exists(old.folder() / "旧图.bmp"));
}

TEST(ProjectCommands, AKeptRecordEditStopsEveryCommand)
{
    StoreHost host;
    newProjectNamed(host, "p");
    host.calls.clear();
    host.discardEdits = false; // the analyst answers 否
    const int before = host.editQuestions;
    newProject(host);
    openProject(host);
    saveProjectAs(host);
    EXPECT_EQ(host.editQuestions - before, 3) << "each command asks";
    EXPECT_TRUE(host.calls.empty()) << "and does nothing";
    EXPECT_TRUE(host.scripted.shown().size() == 1) << "no prompt after the question (only the first New's)";
}
