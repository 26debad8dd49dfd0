#include "platform/core/componentregistryfile.h"

#include "platform/core/programfileread.h"
#include "platform/core/replacingfile.h"

#include <algorithm>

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

constexpr ProgramFileKind registryFileKind{"组件注册文件", "请删除它：程序启动时会重新登记模型库",
                                           maxComponentRegistryBytes};

//! The lines of the registry file; none when there is none (`present` then false). Nothing
//! when it is refused.
std::optional<std::vector<std::string>> readLines(const std::filesystem::path& file, std::string* problem,
                                                  bool* present = nullptr)
{
    const ProgramFileContent content = readProgramFile(file, registryFileKind);
    if (present)
        *present = content.status != ProgramFileContent::Status::Missing;
    if (content.status == ProgramFileContent::Status::Missing)
        return std::vector<std::string>{};
    if (content.status != ProgramFileContent::Status::Read) {
        if (problem)
            *problem = content.problem;
        return std::nullopt;
    }
    std::vector<std::string> lines;
    const std::string& text = content.bytes;
    for (std::size_t start = 0; start < text.size();) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        std::string line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(std::move(line));
        start = end + 1;
    }
    return lines;
}

bool writable(std::string_view text)
{
    return !text.empty() && text.find_first_of("\r\n") == std::string_view::npos;
}

//! Writes the lines into a new file beside the registry and renames it into place, so a
//! reader never sees half a file and nothing outside is written through a link.
bool replaceFile(const std::filesystem::path& file, const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines)
        text += line + '\n';
    try {
        writeFileReplacing(file, text);
    } catch (const FileWriteError&) {
        return false;
    }
    return true;
}

} // namespace

std::vector<ComponentRegistryEntry> readComponentRegistry(const std::filesystem::path& programFolder,
                                                          std::string* problem)
{
    std::vector<ComponentRegistryEntry> entries;
    const auto lines = readLines(programFolder / componentRegistryFileName, problem);
    if (!lines)
        return entries;
    for (const std::string& line : *lines)
        if (auto entry = parseEntry(line))
            entries.push_back(std::move(*entry));
    return entries;
}

std::optional<std::filesystem::path> findRegisteredComponent(const std::filesystem::path& programFolder,
                                                             std::string_view progId, std::string* problem)
{
    for (auto& entry : readComponentRegistry(programFolder, problem))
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
    auto existing = readLines(file, nullptr);
    if (!existing)
        return false; // what cannot be read is not replaced: it may hold entries of its own
    std::vector<std::string> lines;
    for (std::string& line : *existing) {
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
    bool present = false;
    auto existing = readLines(file, nullptr, &present);
    if (!existing)
        return false;
    if (!present)
        return true;
    std::vector<std::string> lines;
    for (std::string& line : *existing) {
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
