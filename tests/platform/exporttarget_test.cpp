// The one check of an export's target: the project's own files, however their path is
// spelt, any project's database files anywhere, the program's own files, and folders are
// refused with a message naming them; everything else passes.
#include "platform/core/exporttarget.h"

#include "map/projectfiles.h"
#include "support/tempfolder.h"

#include <gtest/gtest.h>

#include <fstream>

namespace quarnel {
namespace {

namespace fs = std::filesystem;
using test::TempFolder;

// Under a temporary root it builds a project folder with a subfolder, a program folder with a help
// subfolder, and links to both folders. It reads the project files from those folders and then
// adds three held names by hand. folder and program are initialised from root, so root must stay
// declared before them.
struct Project {
    TempFolder root;
    fs::path folder = root / "项目";
    fs::path program = root / "程序";
    ProjectFiles files;
    Project()
    {
        fs::create_directory(folder);
        fs::create_directory(folder / "子目录");
        fs::create_directories(program / "help");
        // Only the database and the map exist on disk; 厂区.JPG and 说明.DOC are held names with no
        // file, so the refusals for them rest on the held list, not on the files.
        std::ofstream(folder / "voxdball.mdb") << "db";
        std::ofstream(folder / "MAP.BMP") << "map";
        // The links let cases reach the same files through a path spelt another way.
        fs::create_directory_symlink(folder, root / "链接到项目");
        fs::create_directory_symlink(program, root / "链接到程序");
        files = readProjectFiles(nullptr, folder, program);
        // Held as the regional map. The case "map.bmp" is refused, so letter case is ignored,
        // while MAP.BMP in a subfolder passes, so the folder must match too.
        files.held.push_back({"MAP.BMP", "区域地图"});
        files.held.push_back({"厂区.JPG", "企业布局图"});
        files.held.push_back({"说明.DOC", "企业信息文档"});
    }
};

TEST(ExportTarget, TheProjectsOwnFilesAndFoldersAreRefusedByName)
{
    Project p;
    // The kind changes only the advice at the end of a refusal: Chosen ends with "请另选文件名！", while
    // the fixed kinds ask to move or rename the file.
    struct Case {
        const char* what;
        fs::path target;
        ExportTarget kind;
        std::optional<std::string> refusal; //!< nothing: the export may write
    } cases[] = {
        {"the database", p.folder / "voxdball.mdb", ExportTarget::Chosen,
         "“voxdball.mdb”是本项目的项目数据库，导出不能替换它。请另选文件名！"},
        {"the database, letter case aside", p.folder / "VoxDBall.MDB", ExportTarget::Chosen,
         "“VoxDBall.MDB”是本项目的项目数据库，导出不能替换它。请另选文件名！"},
        {"the rollback journal, not yet there", p.folder / "voxdball.mdb-journal", ExportTarget::Chosen,
         "“voxdball.mdb-journal”是本项目的项目数据库的日志文件，导出不能替换它。请另选文件名！"},
        {"the write-ahead log", p.folder / "voxdball.mdb-wal", ExportTarget::Chosen,
         "“voxdball.mdb-wal”是本项目的项目数据库的日志文件，导出不能替换它。请另选文件名！"},
        {"the database through a link to the folder", p.root / "链接到项目" / "voxdball.mdb", ExportTarget::Chosen,
         "“voxdball.mdb”是本项目的项目数据库，导出不能替换它。请另选文件名！"},
        {"the database through a subfolder and back", p.folder / "子目录" / ".." / "voxdball.mdb", ExportTarget::Chosen,
         "“voxdball.mdb”是本项目的项目数据库，导出不能替换它。请另选文件名！"},
        {"the regional map", p.folder / "map.bmp", ExportTarget::Chosen,
         "“map.bmp”是本项目的区域地图，导出不能替换它。请另选文件名！"},
        {"a layout drawing", p.folder / "厂区.JPG", ExportTarget::Chosen,
         "“厂区.JPG”是本项目的企业布局图，导出不能替换它。请另选文件名！"},
        {"a document, under a fixed name", p.folder / "说明.doc", ExportTarget::FixedFile,
         "“说明.doc”是本项目的企业信息文档，导出不能替换它。请把它移走或改名后再试！"},
        {"a folder", p.folder / "子目录", ExportTarget::Chosen, "“子目录”是一个文件夹，导出不能写成文件夹。请另选文件名！"},
        {"the project folder itself", p.folder / ".", ExportTarget::Chosen,
         "“" + (p.folder / ".").string() + "”是一个文件夹，导出不能写成文件夹。请另选文件名！"},
        {"a name ending in a slash", p.folder / "新图" / "", ExportTarget::Chosen,
         "“" + (p.folder / "新图" / "").string() + "”是一个文件夹，导出不能写成文件夹。请另选文件名！"},
        {"a folder under a workbook's name", p.folder / "子目录", ExportTarget::FixedWorkbook,
         "“子目录”是一个文件夹，导出不能写成文件夹。请把它移走或改名后再试！"},
        {"a free name", p.folder / "等值线.bmp", ExportTarget::Chosen, std::nullopt},
        {"another project's database", p.root / "voxdball.mdb", ExportTarget::Chosen,
         "“voxdball.mdb”是项目数据库的文件名，导出不能使用它，以免替换某个项目的数据库。请另选文件名！"},
        {"another project's shared-memory file", p.folder / "子目录" / "VOXDBALL.MDB-SHM", ExportTarget::Chosen,
         "“VOXDBALL.MDB-SHM”是项目数据库的日志文件的文件名，导出不能使用它，以免替换某个项目的数据库。请另选文件名！"},
        {"the system database", p.program / "voxMDBsy.mdb", ExportTarget::Chosen,
         "“voxMDBsy.mdb”是程序的系统数据库，导出不能替换它。请另选文件名！"},
        {"the template database through a link to the program folder", p.root / "链接到程序" / "VOXDBA.MDB",
         ExportTarget::Chosen, "“VOXDBA.MDB”是程序的项目模板数据库，导出不能替换它。请另选文件名！"},
        {"the system database's journal", p.program / "voxMDBsy.mdb-wal", ExportTarget::Chosen,
         "“voxMDBsy.mdb-wal”是程序的系统数据库的日志文件，导出不能替换它。请另选文件名！"},
        {"the settings", p.program / "quarnel.conf", ExportTarget::Chosen,
         "“quarnel.conf”是程序的设置文件，导出不能替换它。请另选文件名！"},
        {"a workbook template where the project lies in the program folder", p.program / "应急能力评价结果.xlsx",
         ExportTarget::FixedWorkbook,
         "“应急能力评价结果.xlsx”是程序的表格模板，导出不能替换它。本项目在程序文件夹里，请把项目移到其他文件夹后再试！"},
        {"the program", p.program / "Quarnel", ExportTarget::Chosen, "“Quarnel”是程序的可执行文件，导出不能替换它。请另选文件名！"},
        {"the model library", p.program / "libquarn2.so", ExportTarget::Chosen,
         "“libquarn2.so”是程序的模型库，导出不能替换它。请另选文件名！"},
        {"the component registry", p.program / "components.reg", ExportTarget::Chosen,
         "“components.reg”是程序的组件注册文件，导出不能替换它。请另选文件名！"},
        {"a file of the help, new or not", p.program / "help" / "新图.bmp", ExportTarget::Chosen,
         "“新图.bmp”在程序的帮助文件夹里，导出不能写进这个文件夹。请另选文件名！"},
        {"a free name in the program folder", p.program / "等值线.bmp", ExportTarget::Chosen, std::nullopt},
        {"a program file's name in another folder", p.folder / "quarnel.conf", ExportTarget::Chosen, std::nullopt},
        {"a held name in a subfolder", p.folder / "子目录" / "MAP.BMP", ExportTarget::Chosen, std::nullopt},
        {"a held name's longer cousin", p.folder / "voxdball.mdb.bmp", ExportTarget::Chosen, std::nullopt},
        {"a missing folder: the write will fail on its own", p.folder / "无" / "x.bmp", ExportTarget::Chosen,
         std::nullopt},
    };
    // Journal, WAL and SHM names are refused even when absent. A project-database name is refused
    // in any folder, program file names only inside the program folder, names must match exactly
    // ("voxdball.mdb.bmp" passes), and a missing folder passes.
    for (const Case& c : cases)
        EXPECT_EQ(exportTargetRefusal(c.target, p.files, c.kind), c.refusal) << c.what;
}

// A fixed workbook name accepts only a plain file or a free name; both a link to an existing file
// and a dangling link are refused, while a chosen target accepts either link.
TEST(ExportTarget, AWorkbookNameTakesOnlyAPlainFileWhileALinkIsReplacedElsewhere)
{
    Project p;
    std::ofstream(p.root / "外部.xlsx") << "outside";
    fs::create_symlink(p.root / "外部.xlsx", p.folder / "表OK.xlsx");
    fs::create_symlink(p.root / "不存在.xlsx", p.folder / "悬空.xlsx");
    std::ofstream(p.folder / "旧表OK.xlsx") << "an older copy";
    // The loop runs the same checks on one link that points to a real file and one that points to
    // nothing.
    for (const char* link : {"表OK.xlsx", "悬空.xlsx"}) {
        EXPECT_EQ(exportTargetRefusal(p.folder / link, p.files, ExportTarget::FixedWorkbook),
                  "“" + std::string(link) + "”不是可以替换的普通文件（它是链接或特殊文件），不能输出表。请把它移走或改名后再试！")
            << link;
        EXPECT_EQ(exportTargetRefusal(p.folder / link, p.files, ExportTarget::Chosen), std::nullopt)
            << link << ": a picture replaces the link itself, never what it names";
    }
    EXPECT_EQ(exportTargetRefusal(p.folder / "旧表OK.xlsx", p.files, ExportTarget::FixedWorkbook), std::nullopt)
        << "an older copy is a plain file";
    EXPECT_EQ(exportTargetRefusal(p.folder / "新表OK.xlsx", p.files, ExportTarget::FixedWorkbook), std::nullopt);
}

TEST(ExportTarget, RecordsThatCouldNotBeReadRefuseEveryTarget)
{
    Project p;
    // A recorded read failure makes every target refused with that text as it stands, even a name
    // that would otherwise pass; this call leaves the kind at its default.
    p.files.readFailure = "数据库读取失败！磁盘错误";
    EXPECT_EQ(exportTargetRefusal(p.folder / "等值线.bmp", p.files), "数据库读取失败！磁盘错误");
}

} // namespace
} // namespace quarnel
