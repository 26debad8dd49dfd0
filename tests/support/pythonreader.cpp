/*
 * Runs a Python script on a file through a shell, with standard error joined into the piped
 * output, and returns everything it printed together with the pclose status.
 */
#include "support/pythonreader.h"

#include <cstdio>
#include <fstream>

namespace quarnel::test {

ReaderRun runPythonReader(const std::filesystem::path& folder, const std::string& script,
                          const std::filesystem::path& file)
{
    const auto scriptFile = folder / "read.py";
    std::ofstream(scriptFile) << script;
    const std::string command = "/usr/bin/python3 '" + scriptFile.string() + "' '" + file.string() + "' 2>&1";
    ReaderRun run;
    FILE* pipe = popen(command.c_str(), "r");
    // Without a pipe the run keeps status -1 and empty output.
    if (pipe == nullptr)
        return run;
    char buffer[512];
    while (fgets(buffer, sizeof buffer, pipe))
        run.output += buffer;
    run.status = pclose(pipe);
    return run;
}

} // namespace quarnel::test
