#pragma once
// The registry file of the program folder: which library makes the objects of
// each ProgID. A component library writes its own entries when it registers
// itself and removes them when it unregisters; the program reads them to create
// objects by ProgID. One entry per line, "ProgID=absolute library path"; other
// lines are kept as they are. The file is read as the settings are (programfileread.h) and
// replaced as the project's files are (replacingfile.h).

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quarnel {

inline constexpr std::string_view componentRegistryFileName = "components.reg";

//! The largest registry file that is read [bytes]. It holds one line per ProgID of the
//! libraries registered from the folder (a dozen lines, each at most a path long, 4 KiB); a
//! mebibyte is far beyond that, and a file of that name far larger is no registry.
inline constexpr std::uintmax_t maxComponentRegistryBytes = std::uintmax_t{1} << 20;

struct ComponentRegistryEntry {
    std::string progId;
    std::filesystem::path library;
};

//! The entries of the folder's registry file; none when there is no file. A file that is no
//! plain file (a named pipe is never waited on), is larger than maxComponentRegistryBytes or
//! cannot be read gives none either, and `problem` then names the file and says why.
std::vector<ComponentRegistryEntry> readComponentRegistry(const std::filesystem::path& programFolder,
                                                          std::string* problem = nullptr);

//! The library registered for a ProgID (any letter case); nullopt when none is (`problem`
//! as for readComponentRegistry).
std::optional<std::filesystem::path> findRegisteredComponent(const std::filesystem::path& programFolder,
                                                             std::string_view progId,
                                                             std::string* problem = nullptr);

//! Registers the ProgIDs for the library, replacing their earlier entries. The
//! file is replaced whole or not at all, through a new file of an unpredictable name beside
//! it, never through a link. False when it cannot be written, when the file there cannot be
//! read (it is left as it is), or a ProgID or the path cannot be written as an entry.
bool addComponentEntries(const std::filesystem::path& programFolder, const std::vector<std::string>& progIds,
                         const std::filesystem::path& library);

//! Removes the entries of these ProgIDs that name this library (entries of
//! another copy stay). False when the file cannot be read or rewritten.
bool removeComponentEntries(const std::filesystem::path& programFolder, const std::vector<std::string>& progIds,
                            const std::filesystem::path& library);

} // namespace quarnel
