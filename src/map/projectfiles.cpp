/*
 * Builds the lists of files that an export must not overwrite: the project's database and its
 * engine's companion files, the pictures and documents the project's records name, and the program
 * folder's own files. databaseFiles is the shared step that expands one database name into itself
 * plus one entry per engine suffix. The project and program lists are built from it.
 * readProjectFiles combines them, adding record-named files only when a database is given and can
 * be read.
 */
#include "map/projectfiles.h"

#include "map/storedpicturename.h"
#include "platform/core/componentregistryfile.h"
#include "platform/core/modelobjects.h"
#include "platform/core/settings.h"
#include "platform/core/workbooktemplates.h"
#include "platform/db/database.h"
#include "platform/db/schema.h"

#include <exception>

namespace quarnel {

std::vector<HeldFile> databaseFiles(const std::string& databaseName, const std::string& what)
{
    std::vector<HeldFile> files{{databaseName, what}};
    // Each engine suffix appended to the database name adds one more entry, labelled with `what`
    // followed by the journal label.
    for (const char* suffix : db::engineFileSuffixes)
        files.push_back({databaseName + suffix, what + "的日志文件"});
    return files;
}

std::vector<HeldFile> projectDatabaseFiles(const std::string& databaseName)
{
    return databaseFiles(databaseName, "项目数据库");
}

ProgramFiles programFolderFiles(const std::filesystem::path& programFolder)
{
    ProgramFiles program{programFolder, databaseFiles(db::schema::systemDatabaseFile, "系统数据库"), {}};
    for (HeldFile& file : databaseFiles(db::schema::projectTemplateFile, "项目模板数据库"))
        program.files.push_back(std::move(file));
    program.files.push_back({settingsFileName, "设置文件"});
    for (const char* workbook : {consequenceTableTemplateName, rankingTemplateFile, resultWorkbookFile})
        program.files.push_back({workbook, "表格模板"});
    program.files.push_back({programFileName, "可执行文件"});
    program.files.push_back({std::string(modelLibraryFileName), "模型库"});
    program.files.push_back({std::string(componentRegistryFileName), "组件注册文件"});
    program.folders.push_back({helpFolderName, "帮助"});
    return program;
}

ProjectFiles readProjectFiles(db::Database* projectDb, const std::filesystem::path& projectFolder,
                              const std::filesystem::path& programFolder)
{
    ProjectFiles files{projectFolder, projectDatabaseFiles(db::schema::projectDatabaseFile), {},
                       projectDatabaseFiles(db::schema::projectDatabaseFile), programFolderFiles(programFolder)};
    // Without a database nothing else is read and no failure is recorded.
    if (!projectDb)
        return files;
    try {
        const PicturesInUse inUse = readPicturesInUse(*projectDb);
        if (!inUse.map.empty())
            files.held.push_back({inUse.map, "区域地图"});
        for (const auto& drawing : inUse.drawings)
            files.held.push_back({drawing.second, "企业布局图"});
        for (const std::string& document : inUse.documents)
            files.held.push_back({document, "企业信息文档"});
    } catch (const std::exception& error) {
        files.readFailure = "数据库读取失败！" + db::reasonText(error);
    }
    return files;
}

} // namespace quarnel
