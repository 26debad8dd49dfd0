#pragma once
// The model objects the main window keeps for its whole life: one object of
// each model class the program uses, created at start-up by ProgID, the model
// library being registered from the program folder when it is not registered
// yet.

#include "platform/core/componentregistry.h"

#include <array>
#include <filesystem>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace quarnel {

//! The message that ends the program when the model objects cannot be made.
inline constexpr std::string_view modelLibraryFailureMessage = "动态链接voxfxDLL库打开失败！";

//! The model library's file in the program folder.
inline constexpr std::string_view modelLibraryFileName = "libQuarn2.so";

struct ModelObjects {
    std::shared_ptr<quarn2::Dispatch> vaporModel;          //!< vapour cloud explosion
    std::shared_ptr<quarn2::Dispatch> bleveModel;          //!< fireball
    std::shared_ptr<quarn2::Dispatch> explosionModel;      //!< whole explosion
    std::shared_ptr<quarn2::Dispatch> gasLeakModel;        //!< release of a gas
    std::shared_ptr<quarn2::Dispatch> liquidLeakModel;     //!< release of a liquid
    std::shared_ptr<quarn2::Dispatch> poolFireModel;       //!< pool fire
    std::shared_ptr<quarn2::Dispatch> vesselBurstModel;    //!< physical explosion
    std::shared_ptr<quarn2::Dispatch> toxicCloudModel;     //!< toxic dispersion
    std::shared_ptr<quarn2::Dispatch> flammableCloudModel; //!< flash fire
};

//! The ProgIDs of the model objects, in the order they are created. The jet
//! fire class is not among them: the program never uses it.
inline constexpr std::array<std::string_view, 9> modelObjectProgIds{
    "Quarn2.VaporClass", "Quarn2.BLEVEClass",  "Quarn2.ExplosionClass",
    "Quarn2.leakgasClass", "Quarn2.leaklqClass", "Quarn2.PoolFireClass",
    "Quarn2.rqClass",    "Quarn2.CpoisonR",    "Quarn2.CpoisonNDClass",
};

//! Creates objects of the ProgIDs in order. When the first creation fails, the
//! library file is registered through its own entry point (it must exist) and
//! that creation is tried again. Empty optional when the file is missing, the
//! registration fails, or any creation fails: the caller shows
//! `modelLibraryFailureMessage` and ends the program.
std::optional<std::vector<std::shared_ptr<quarn2::Dispatch>>>
createComponentObjects(ComponentRegistry& registry, const std::filesystem::path& libraryFile,
                       const std::vector<std::string_view>& progIds);

//! The nine model objects of the program folder's library, as above.
std::optional<ModelObjects> bindModelObjects(ComponentRegistry& registry);

} // namespace quarnel
