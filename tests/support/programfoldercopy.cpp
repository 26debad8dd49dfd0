#include "support/programfoldercopy.h"

#include "platform/core/componentregistryfile.h"
#include "platform/core/modelobjects.h"
#include "support/fixtureproject.h"

namespace fs = std::filesystem;

namespace quarnel::test {

ProgramFolderCopy::ProgramFolderCopy()
{
    for (const auto& entry : fs::directory_iterator(programFolder())) {
        const fs::path& from = entry.path();
        const fs::path to = folder_ / from.filename();
        if (from.filename() == componentRegistryFileName)
            continue; // the folder's start registers the folder's own library
        if (from.filename() == modelLibraryFileName) {
            // A library stays loaded in the process once loaded (the loader keeps it for its
            // unique symbols), and loading a link to the same file again gives that library,
            // which registers itself in the folder it was first loaded from: a folder removed
            // with an earlier test. A copy is a library of its own, loaded from this folder.
            fs::copy_file(from, to);
        } else if (entry.is_regular_file() && from.extension() == ".mdb") {
            fs::copy_file(from, to); // the tests write into them
        } else if (entry.is_directory()) {
            fs::create_directory_symlink(from, to);
        } else {
            fs::create_symlink(from, to);
        }
    }
}

} // namespace quarnel::test
