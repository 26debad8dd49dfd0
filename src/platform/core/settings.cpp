#include "platform/core/settings.h"

#include "platform/core/programfileread.h"

namespace quarnel {

std::optional<DeploymentSettings> readDeploymentSettings(const std::filesystem::path& file, std::string* problem)
{
    auto fail = [&](const std::string& reason) -> std::optional<DeploymentSettings> {
        if (problem)
            *problem = reason;
        return std::nullopt;
    };
    const ProgramFileContent content = readProgramFile(
        file, {"设置文件", "请换成程序安装时的设置文件", maxSettingsFileBytes});
    if (content.status != ProgramFileContent::Status::Read)
        return fail(content.problem);
    const std::string& text = content.bytes;
    DeploymentSettings settings;
    bool hasPassword = false;
    std::size_t lineStart = 0;
    while (lineStart < text.size()) {
        std::size_t lineEnd = text.find('\n', lineStart);
        if (lineEnd == std::string::npos)
            lineEnd = text.size();
        std::string line = text.substr(lineStart, lineEnd - lineStart);
        lineStart = lineEnd + 1;
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        std::size_t start = line.find_first_not_of(" \t");
        if (start == std::string::npos || line[start] == '#')
            continue;
        const std::size_t equals = line.find('=', start);
        if (equals == std::string::npos)
            continue;
        std::string name = line.substr(start, equals - start);
        while (!name.empty() && (name.back() == ' ' || name.back() == '\t'))
            name.pop_back();
        std::string value = line.substr(equals + 1);
        if (name == "databasePassword") {
            settings.databasePassword = std::move(value);
            hasPassword = true;
        } else if (name == "loginPasswordPrefix") {
            settings.loginPasswordPrefix = std::move(value);
        }
    }
    if (!hasPassword)
        return fail("设置文件“" + file.filename().string() + "”中没有 databasePassword");
    return settings;
}

} // namespace quarnel
