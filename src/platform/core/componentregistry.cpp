#include "platform/core/componentregistry.h"

#include "platform/core/componentregistryfile.h"

#include <dlfcn.h>

#include <string>

namespace quarnel {

namespace {

std::shared_ptr<void> openLibrary(const std::filesystem::path& file)
{
    void* handle = ::dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr)
        return nullptr;
    return std::shared_ptr<void>(handle, [](void* h) { ::dlclose(h); });
}

} // namespace

ComponentRegistry::ComponentRegistry(std::filesystem::path programFolder) : programFolder_(std::move(programFolder)) {}

std::shared_ptr<void> ComponentRegistry::load(const std::filesystem::path& library)
{
    auto& slot = libraries_[library];
    if (!slot)
        slot = openLibrary(library);
    return slot;
}

std::shared_ptr<quarn2::Dispatch> ComponentRegistry::create(std::string_view progId)
{
    registryFileProblem_.clear();
    const auto library = findRegisteredComponent(programFolder_, progId, &registryFileProblem_);
    // only a file named in full: a bare name would make dlopen search the system's library paths
    if (!library || !library->is_absolute())
        return nullptr;
    std::shared_ptr<void> handle = load(*library);
    if (!handle)
        return nullptr;
    using Factory = quarn2::Dispatch* (*)(const char*);
    auto factory = reinterpret_cast<Factory>(::dlsym(handle.get(), factorySymbol));
    if (factory == nullptr)
        return nullptr;
    quarn2::Dispatch* object = factory(std::string(progId).c_str());
    if (object == nullptr)
        return nullptr;
    // the deleter holds the library: the object's code stays loaded until it is deleted
    return std::shared_ptr<quarn2::Dispatch>(object, [library = std::move(handle)](quarn2::Dispatch* d) { delete d; });
}

bool registerServerLibrary(const std::filesystem::path& libraryFile)
{
    const std::shared_ptr<void> handle = openLibrary(libraryFile);
    if (!handle)
        return false;
    using EntryPoint = int (*)();
    auto entryPoint = reinterpret_cast<EntryPoint>(::dlsym(handle.get(), "DllRegisterServer"));
    if (entryPoint == nullptr)
        return false;
    return entryPoint() == 0;
}

} // namespace quarnel
