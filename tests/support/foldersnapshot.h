#pragma once
// Every file directly in a folder with a fingerprint of its bytes (size and hash): taken
// before and after a step, the two are equal when the step changed, added and removed no
// file there.

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <string>

namespace quarnel::test {

using FolderSnapshot = std::map<std::string, std::string>;

inline std::string fileBytes(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

inline FolderSnapshot snapshotOf(const std::filesystem::path& folder)
{
    FolderSnapshot files;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        std::string print = "<not a file>";
        if (entry.is_regular_file()) {
            const std::string bytes = fileBytes(entry.path());
            print = std::to_string(bytes.size()) + " bytes, hash " + std::to_string(std::hash<std::string>{}(bytes));
        }
        files[entry.path().filename().string()] = print;
    }
    return files;
}

} // namespace quarnel::test
