#pragma once
// The small text files of the program folder that the program reads at its start (the
// settings, the component registry): read whole, without waiting, only when they are plain
// files of a size such a file can have. Anything else is refused with a text that names the
// file, for the analyst, and never holds the start.

#include <cstdint>
#include <filesystem>
#include <string>

namespace quarnel {

//! What a program file is, for the messages about it.
struct ProgramFileKind {
    //! What the analyst calls it: "设置文件".
    const char* what;
    //! What to do about a file that is refused: "请换成程序安装时的设置文件".
    const char* advice;
    //! The largest size such a file can have [bytes]; a larger one is refused unread.
    std::uintmax_t maxBytes;
};

struct ProgramFileContent {
    enum class Status {
        Read,    //!< bytes holds the whole file
        Missing, //!< there is no file of that name (problem says so, should the caller need it)
        Refused, //!< no plain file, too large, or unreadable: problem says why
    };
    Status status = Status::Refused;
    std::string bytes;
    //! For the analyst: the kind, the file's name (without its folders) and what is wrong.
    std::string problem;
};

//! Reads `file` whole. It is opened without waiting (a named pipe or a device would hold the
//! open or the read until a writer came, and the program's start with it) and judged through
//! the open file: only a plain file of at most kind.maxBytes is read, and at most the size it
//! had when it was opened. A link to a plain file is followed: the program folder's files may
//! be installed as links.
ProgramFileContent readProgramFile(const std::filesystem::path& file, const ProgramFileKind& kind);

} // namespace quarnel
