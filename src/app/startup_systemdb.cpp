// Start-up and unload: the system database.
#include "app/formtest.h"

namespace quarnel {

// Filled by the project store: opens voxMDBsy.mdb of the program folder into
// systemDb with the deployment password; false when it cannot be opened.
bool Formtest::openSystemDatabase()
{
    return true;
}

// Filled by the project store: adds the column IDLH to the substance table.
bool Formtest::upgradeSubstanceTable()
{
    return true;
}

// Filled by the project store: lists the population-area types in Cmbren,
// rescaling old catalogue rows on the way.
bool Formtest::listPopulationAreaTypes()
{
    return true;
}

// Filled by the project store: closes systemDb, then projectDb when a project
// is open, and forgets both.
void Formtest::closeDatabases()
{
    systemDb = nullptr;
    projectDb = nullptr;
}

} // namespace quarnel
