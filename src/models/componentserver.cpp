#include "models/componentserver.h"

#include "platform/core/componentregistryfile.h"

#include <dlfcn.h>

#include <filesystem>
#include <optional>
#include <system_error>

namespace quarn2 {
namespace {

//! The absolute path of this library's own file.
std::optional<std::filesystem::path> ownLibraryFile()
{
    static const int anchor = 0; // an object of this library: dladdr names the file holding it
    Dl_info info{};
    if (dladdr(&anchor, &info) == 0 || info.dli_fname == nullptr || info.dli_fname[0] == '\0')
        return std::nullopt;
    std::error_code error;
    std::filesystem::path file = std::filesystem::absolute(info.dli_fname, error);
    if (error)
        return std::nullopt;
    return file.lexically_normal();
}

} // namespace
} // namespace quarn2

extern "C" {

int DllRegisterServer()
{
    try {
        const auto library = quarn2::ownLibraryFile();
        if (!library)
            return quarn2::componentNotRegistered;
        return quarnel::addComponentEntries(library->parent_path(), quarn2::registeredProgIds(), *library)
                   ? quarn2::componentOk
                   : quarn2::componentNotRegistered;
    } catch (...) {
        return quarn2::componentNotRegistered;
    }
}

int DllUnregisterServer()
{
    try {
        const auto library = quarn2::ownLibraryFile();
        if (!library)
            return quarn2::componentNotRegistered;
        return quarnel::removeComponentEntries(library->parent_path(), quarn2::registeredProgIds(), *library)
                   ? quarn2::componentOk
                   : quarn2::componentNotRegistered;
    } catch (...) {
        return quarn2::componentNotRegistered;
    }
}

quarn2::Dispatch* CreateComponentObject(const char* progId)
{
    if (progId == nullptr)
        return nullptr;
    try {
        return quarn2::createModelObject(progId).release();
    } catch (...) {
        return nullptr;
    }
}

int DllCanUnloadNow() { return quarn2::liveModelObjects() == 0 ? 0 : 1; }
}
