#include "platform/core/settings.h"

#include <fstream>

namespace quarnel {

std::optional<DeploymentSettings> readDeploymentSettings(const std::filesystem::path& file, std::string* problem)
{
    auto fail = [&](const std::string& why) -> std::optional<DeploymentSettings> {
        if (problem)
            *problem = why;
        return std::nullopt;
    };
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return fail("cannot read " + file.string());
    DeploymentSettings settings;
    bool hasPassword = false;
    std::string line;
    while (std::getline(in, line)) {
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
        return fail(file.string() + " has no databasePassword");
    return settings;
}

} // namespace quarnel
