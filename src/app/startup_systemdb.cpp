// Start-up and unload: the system database.
#include "app/formtest.h"

#include "app/projectstore.h"
#include "app/systemdatabase.h"
#include "platform/core/settings.h"

#include <QComboBox>
#include <QDebug>

namespace quarnel {

// Opens voxMDBsy.mdb of the program folder into systemDb with the deployment password;
// false when the settings or the database cannot be read.
bool Formtest::openSystemDatabase(std::string& settingsProblem)
{
    const std::filesystem::path folder = programFolder().toStdString();
    const auto settings = readDeploymentSettings(settingsFile(folder), &settingsProblem);
    if (!settings) {
        qWarning().noquote() << "deployment settings:" << QString::fromStdString(settingsProblem);
        return false;
    }
    auto store = std::make_shared<ProjectStore>(settings->databasePassword);
    try {
        store->systemDatabase = quarnel::openSystemDatabase(folder, settings->databasePassword);
    } catch (const std::exception& e) {
        qWarning().noquote() << "system database:" << QString::fromUtf8(e.what());
        return false;
    }
    projectStore_ = std::move(store);
    systemDb = &projectStore_->systemDatabase;
    return true;
}

// Adds the column IDLH to the substance table where it lacks it.
bool Formtest::upgradeSubstanceTable()
{
    if (!systemDb)
        return false;
    addIdlhColumn(*systemDb);
    return true;
}

// Lists the population-area types in Cmbren in table order, converting old-scale
// catalogue rows once per system database.
bool Formtest::listPopulationAreaTypes()
{
    if (!systemDb)
        return false;
    const AreaTypeListing listing = listAreaTypes(*systemDb);
    for (const auto& name : listing.names)
        Cmbren->addItem(QString::fromStdString(name));
    if (listing.upgradeError) {
        qWarning().noquote() << "area types not converted:" << QString::fromStdString(*listing.upgradeError);
        return false;
    }
    return true;
}

// Closes systemDb, then projectDb when a project is open, and forgets both.
void Formtest::closeDatabases()
{
    systemDb = nullptr;
    projectDb = nullptr;
    if (projectStore_) {
        projectStore_->systemDatabase.close();
        projectStore_->session.close();
    }
}

ProjectSession* Formtest::projectSession() const
{
    return projectStore_ ? &projectStore_->session : nullptr;
}

} // namespace quarnel
