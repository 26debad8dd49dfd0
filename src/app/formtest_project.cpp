// Project commands of the file menu: New, Open and Save as.
#include "app/formtest.h"

#include "app/formtestprojecthost.h"
#include "app/projectcommands.h"
#include "map/projectfiles.h"

namespace quarnel {

// Each command wraps this window in a temporary host, and the project command acts only through
// it.
void Formtest::mnu_new_Click()
{
    FormtestProjectHost host(*this);
    newProject(host);
}

void Formtest::mnu_openpjxm_Click()
{
    FormtestProjectHost host(*this);
    openProject(host);
}

void Formtest::mnu_savepjxm_Click()
{
    FormtestProjectHost host(*this);
    saveProjectAs(host);
}

// The project and program folders are converted to filesystem paths.
ProjectFiles Formtest::projectFiles() const
{
    return readProjectFiles(projectDb, std::filesystem::path(projectFolder.toStdString()),
                            std::filesystem::path(programFolder_.toStdString()));
}

} // namespace quarnel
