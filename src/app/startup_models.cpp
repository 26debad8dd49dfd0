// Start-up: the nine model objects of the library Quarn2.
#include "app/formtest.h"

#include "platform/core/componentregistry.h"
#include "platform/core/modelobjects.h"

#include <filesystem>

namespace quarnel {

// Creates vaporModel … flammableCloudModel in their order from the registry of
// the program folder, registering the library of the program folder first when
// the first ProgID is missing. False when the library is absent, its
// registration fails or any object cannot be made; Form_Load then shows the
// message and the program ends before the system database is opened.
bool Formtest::createModelObjects(std::string& registryProblem)
{
    ComponentRegistry registry(std::filesystem::path(programFolder().toStdString()));
    auto objects = bindModelObjects(registry);
    if (!objects) {
        registryProblem = registry.registryFileProblem();
        return false;
    }
    vaporModel = std::move(objects->vaporModel);
    bleveModel = std::move(objects->bleveModel);
    explosionModel = std::move(objects->explosionModel);
    gasLeakModel = std::move(objects->gasLeakModel);
    liquidLeakModel = std::move(objects->liquidLeakModel);
    poolFireModel = std::move(objects->poolFireModel);
    vesselBurstModel = std::move(objects->vesselBurstModel);
    toxicCloudModel = std::move(objects->toxicCloudModel);
    flammableCloudModel = std::move(objects->flammableCloudModel);
    return true;
}

} // namespace quarnel
