#pragma once
// Deployment settings of a program folder, read from quarnel.conf beside the program:
// the key of every database file and the prefix of the login-password encoding.
// The key is handed only to the database layer: never shown, logged or written elsewhere.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace quarnel {

inline constexpr const char* settingsFileName = "quarnel.conf";

//! The largest settings file that is read [bytes]. The build writes two lines of a few dozen
//! bytes; a mebibyte leaves room for any comment an administrator adds, while a file of that
//! name far larger is no settings file (a log or a disk image put in its place) and, read
//! whole, would only fill the memory before it is refused for lacking the key.
inline constexpr std::uintmax_t maxSettingsFileBytes = std::uintmax_t{1} << 20;

struct DeploymentSettings {
    //! Key of every database file. Blanks are part of it: nothing is trimmed.
    std::string databasePassword;
    std::string loginPasswordPrefix;
};

//! Reads `name=value` lines; `#` starts a comment line. A value is kept exactly as written
//! (only the line end is removed), because the key ends in blanks. Returns nothing when the
//! file cannot be read, is no plain file (a named pipe is refused at once, never waited on),
//! is larger than maxSettingsFileBytes or lacks `databasePassword`; `problem` then says why,
//! for the analyst, without values.
std::optional<DeploymentSettings> readDeploymentSettings(const std::filesystem::path& file,
                                                         std::string* problem = nullptr);

//! The settings file of a program folder.
inline std::filesystem::path settingsFile(const std::filesystem::path& programFolder)
{
    return programFolder / settingsFileName;
}

} // namespace quarnel
