#pragma once
// Reading a written file back with an independent reader: a small Python script (ezdxf for
// the DXF drawings) run on the file, its printed lines compared by the test.

#include <filesystem>
#include <string>

namespace quarnel::test {

struct ReaderRun {
    int status = -1;     //!< the script's exit status; 0 when it read the file
    std::string output;  //!< what it printed, standard error included
};

//! Writes `script` as read.py into `folder` and runs it with /usr/bin/python3 on `file`.
ReaderRun runPythonReader(const std::filesystem::path& folder, const std::string& script,
                          const std::filesystem::path& file);

} // namespace quarnel::test
