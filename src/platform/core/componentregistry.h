#pragma once
// Creation of component objects by ProgID: the registry file of the program
// folder names the library of each ProgID; the library is loaded with dlopen
// and kept loaded while the registry lives or any of its objects does.

#include "models/dispatch.h"

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace quarnel {

class ComponentRegistry {
public:
    //! The name of the factory every component library exports.
    static constexpr const char* factorySymbol = "CreateComponentObject";

    explicit ComponentRegistry(std::filesystem::path programFolder);

    const std::filesystem::path& programFolder() const { return programFolder_; }

    //! A new object of the ProgID; nullptr when the ProgID is not registered
    //! with an absolute library path, its library cannot be loaded or has no factory, or the library cannot
    //! make the object. The registry file is read afresh on each call, so a
    //! registration done meanwhile counts. The object keeps its library loaded
    //! until the last reference to it is gone, also beyond the registry's life.
    std::shared_ptr<quarn2::Dispatch> create(std::string_view progId);

    //! Why the registry file was refused at the last create() (it is no plain file, too
    //! large or unreadable), for the analyst; empty when it was read or is absent.
    const std::string& registryFileProblem() const { return registryFileProblem_; }

private:
    std::shared_ptr<void> load(const std::filesystem::path& library);

    std::filesystem::path programFolder_;
    std::map<std::filesystem::path, std::shared_ptr<void>> libraries_;
    std::string registryFileProblem_;
};

//! Runs the registration entry point "DllRegisterServer" of a library file:
//! loads the library, calls the entry point and unloads it. True when the entry
//! point ran and returned 0; false when the file cannot be loaded, lacks the
//! entry point, or the entry point returned anything else.
bool registerServerLibrary(const std::filesystem::path& libraryFile);

} // namespace quarnel
