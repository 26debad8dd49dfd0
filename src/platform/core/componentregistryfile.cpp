#include "platform/core/componentregistryfile.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <system_error>
#include <unistd.h>

namespace quarnel {

namespace {

bool sameProgId(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; };
               return lower(x) == lower(y);
           });
}

std::optional<ComponentRegistryEntry> parseEntry(const std::string& line)
{
    const auto separator = line.find('=');
    if (separator == std::string::npos || separator == 0 || separator + 1 == line.size())
        return std::nullopt;
    return ComponentRegistryEntry{line.substr(0, separator), std::filesystem::path(line.substr(separator + 1))};
}

std::vector<std::string> readLines(const std::filesystem::path& file)
{
    std::vector<std::string> lines;
    std::ifstream in(file, std::ios::binary);
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

bool writable(std::string_view text)
{
    return !text.empty() && text.find_first_of("\r\n") == std::string_view::npos;
}

//! Writes the lines into a temporary file beside the registry and renames it
//! into place, so a reader never sees half a file.
bool replaceFile(const std::filesystem::path& file, const std::vector<std::string>& lines)
{
    std::filesystem::path temporary = file;
    temporary += ".tmp" + std::to_string(::getpid());
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (!out)
            return false;
        for (const std::string& line : lines)
            out << line << '\n';
        out.flush();
        if (!out) {
            out.close();
            std::error_code ignored;
            std::filesystem::remove(temporary, ignored);
            return false;
        }
    }
    std::error_code error;
    std::filesystem::rename(temporary, file, error);
    if (error) {
        std::filesystem::remove(temporary, error);
        return false;
    }
    return true;
}

} // namespace

std::vector<ComponentRegistryEntry> readComponentRegistry(const std::filesystem::path& programFolder)
{
    std::vector<ComponentRegistryEntry> entries;
    for (const std::string& line : readLines(programFolder / componentRegistryFileName))
        if (auto entry = parseEntry(line))
            entries.push_back(std::move(*entry));
    return entries;
}

std::optional<std::filesystem::path> findRegisteredComponent(const std::filesystem::path& programFolder,
                                                             std::string_view progId)
{
    for (auto& entry : readComponentRegistry(programFolder))
        if (sameProgId(entry.progId, progId))
            return std::move(entry.library);
    return std::nullopt;
}

bool addComponentEntries(const std::filesystem::path& programFolder, const std::vector<std::string>& progIds,
                         const std::filesystem::path& library)
{
    const std::string libraryText = library.string();
    if (!writable(libraryText))
        return false;
    for (const std::string& progId : progIds)
        if (!writable(progId) || progId.find('=') != std::string::npos)
            return false;

    const std::filesystem::path file = programFolder / componentRegistryFileName;
    std::vector<std::string> lines;
    for (std::string& line : readLines(file)) {
        const auto entry = parseEntry(line);
        const bool replaced = entry && std::any_of(progIds.begin(), progIds.end(), [&](const std::string& id) {
                                  return sameProgId(id, entry->progId);
                              });
        if (!replaced)
            lines.push_back(std::move(line));
    }
    for (const std::string& progId : progIds)
        lines.push_back(progId + "=" + libraryText);
    return replaceFile(file, lines);
}

bool removeComponentEntries(const std::filesystem::path& programFolder, const std::vector<std::string>& progIds,
                            const std::filesystem::path& library)
{
    const std::filesystem::path file = programFolder / componentRegistryFileName;
    if (!std::filesystem::exists(file))
        return true;
    std::vector<std::string> lines;
    for (std::string& line : readLines(file)) {
        const auto entry = parseEntry(line);
        const bool removed = entry && entry->library == library &&
                             std::any_of(progIds.begin(), progIds.end(),
                                         [&](const std::string& id) { return sameProgId(id, entry->progId); });
        if (!removed)
            lines.push_back(std::move(line));
    }
    return replaceFile(file, lines);
}

} // namespace quarnel
