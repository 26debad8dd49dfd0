#pragma once
// A program folder of its own for a test that creates projects in it (New, Save as) or starts
// the program from it: the databases and the model library are copied, the registry of the
// model library is left to the folder's own start, everything else of the built program folder
// is linked.

#include "support/tempfolder.h"

#include <QString>

namespace quarnel::test {

class ProgramFolderCopy {
public:
    ProgramFolderCopy();
    const std::filesystem::path& path() const { return folder_.path(); }
    QString qpath() const { return QString::fromStdString(path().string()); }
    std::filesystem::path operator/(const std::filesystem::path& name) const { return folder_ / name; }

private:
    TempFolder folder_;
};

} // namespace quarnel::test
