#include "support/programfoldercopy.h"

#include "support/fixtureproject.h"

namespace fs = std::filesystem;

namespace quarnel::test {

ProgramFolderCopy::ProgramFolderCopy()
{
    for (const auto& entry : fs::directory_iterator(programFolder())) {
        const fs::path& from = entry.path();
        const fs::path to = folder_ / from.filename();
        if (entry.is_regular_file() && from.extension() == ".mdb")
            fs::copy_file(from, to); // the tests write into them
        else if (entry.is_directory())
            fs::create_directory_symlink(from, to);
        else
            fs::create_symlink(from, to);
    }
}

} // namespace quarnel::test
