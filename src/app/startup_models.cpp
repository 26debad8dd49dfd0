// Start-up: the nine model objects of the library Quarn2.
#include "app/formtest.h"

namespace quarnel {

// Filled by the model library's loader: creates vaporModel … flammableCloudModel
// in their order, registering the library from the program folder when a
// ProgID is missing. Until then there is nothing to create, which is success.
bool Formtest::createModelObjects()
{
    return true;
}

} // namespace quarnel
