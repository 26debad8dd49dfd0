#include "platform/core/modelobjects.h"

#include <system_error>

namespace quarnel {

std::optional<std::vector<std::shared_ptr<quarn2::Dispatch>>>
createComponentObjects(ComponentRegistry& registry, const std::filesystem::path& libraryFile,
                       const std::vector<std::string_view>& progIds)
{
    std::vector<std::shared_ptr<quarn2::Dispatch>> objects;
    for (std::size_t i = 0; i < progIds.size(); ++i) {
        auto object = registry.create(progIds[i]);
        // the first creation also tells whether the library is registered at all
        if (!object && i == 0) {
            std::error_code error;
            if (!std::filesystem::is_regular_file(libraryFile, error))
                return std::nullopt;
            if (!registerServerLibrary(libraryFile))
                return std::nullopt;
            object = registry.create(progIds[i]);
        }
        if (!object)
            return std::nullopt;
        objects.push_back(std::move(object));
    }
    return objects;
}

std::optional<ModelObjects> bindModelObjects(ComponentRegistry& registry)
{
    const std::vector<std::string_view> progIds(modelObjectProgIds.begin(), modelObjectProgIds.end());
    auto objects = createComponentObjects(registry, registry.programFolder() / modelLibraryFileName, progIds);
    if (!objects)
        return std::nullopt;
    auto& o = *objects;
    return ModelObjects{std::move(o[0]), std::move(o[1]), std::move(o[2]), std::move(o[3]), std::move(o[4]),
                        std::move(o[5]), std::move(o[6]), std::move(o[7]), std::move(o[8])};
}

} // namespace quarnel
