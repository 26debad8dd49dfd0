#include "models/dispatch.h"

#include <atomic>
#include <utility>

namespace quarn2 {

namespace {

struct CatalogueEntry {
    std::string className;
    ModelFactory factory;
};

// Filled while the library loads, by the static registrations of the classes;
// read-only afterwards.
std::vector<CatalogueEntry>& catalogue()
{
    static std::vector<CatalogueEntry> entries;
    return entries;
}

std::atomic<int> liveObjects{0};

} // namespace

void registerModelClass(std::string_view className, ModelFactory factory)
{
    catalogue().push_back({std::string(className), std::move(factory)});
}

std::unique_ptr<Dispatch> createModelObject(std::string_view progId)
{
    if (progId.size() <= progIdPrefix.size() || !detail::equalsIgnoringCase(progId.substr(0, progIdPrefix.size()), progIdPrefix))
        return nullptr;
    const std::string_view className = progId.substr(progIdPrefix.size());
    for (const auto& entry : catalogue())
        if (detail::equalsIgnoringCase(entry.className, className))
            return entry.factory();
    return nullptr;
}

std::vector<std::string> registeredProgIds()
{
    std::vector<std::string> ids;
    for (const auto& entry : catalogue())
        ids.push_back(std::string(progIdPrefix) + entry.className);
    return ids;
}

int liveModelObjects() { return liveObjects.load(); }

namespace detail {
void modelObjectCreated() { ++liveObjects; }
void modelObjectReleased() { --liveObjects; }
} // namespace detail

} // namespace quarn2
