#include "map/projectfiles.h"

#include "map/storedpicturename.h"
#include "platform/db/database.h"
#include "platform/db/schema.h"

#include <exception>

namespace quarnel {

std::vector<HeldFile> projectDatabaseFiles(const std::string& databaseName)
{
    std::vector<HeldFile> files{{databaseName, "项目数据库"}};
    for (const char* suffix : db::engineFileSuffixes)
        files.push_back({databaseName + suffix, "项目数据库的日志文件"});
    return files;
}

ProjectFiles readProjectFiles(db::Database* projectDb, const std::filesystem::path& projectFolder)
{
    ProjectFiles files{projectFolder, projectDatabaseFiles(db::schema::projectDatabaseFile), {}};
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
