#pragma once
// The registry file of the program folder: which library makes the objects of
// each ProgID. A component library writes its own entries when it registers
// itself and removes them when it unregisters; the program reads them to create
// objects by ProgID. One entry per line, "ProgID=absolute library path"; other
// lines are kept as they are.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quarnel {

inline constexpr std::string_view componentRegistryFileName = "components.reg";

struct ComponentRegistryEntry {
    std::string progId;
    std::filesystem::path library;
};

//! The entries of the folder's registry file; none when there is no file.
std::vector<ComponentRegistryEntry> readComponentRegistry(const std::filesystem::path& programFolder);

//! The library registered for a ProgID (any letter case); nullopt when none is.
std::optional<std::filesystem::path> findRegisteredComponent(const std::filesystem::path& programFolder,
                                                             std::string_view progId);

//! Registers the ProgIDs for the library, replacing their earlier entries. The
//! file is replaced whole or not at all. False when it cannot be written or
//! a ProgID or the path cannot be written as an entry.
bool addComponentEntries(const std::filesystem::path& programFolder, const std::vector<std::string>& progIds,
                         const std::filesystem::path& library);

//! Removes the entries of these ProgIDs that name this library (entries of
//! another copy stay). False when the file cannot be rewritten.
bool removeComponentEntries(const std::filesystem::path& programFolder, const std::vector<std::string>& progIds,
                            const std::filesystem::path& library);

} // namespace quarnel
