#include "map/maptooltable.h"

namespace quarnel {

void MapToolTable::set(const QString& mode, std::unique_ptr<MapTool> tool)
{
    if (mode.isEmpty())
        return;
    if (tool)
        m_tools[mode] = std::move(tool);
    else
        m_tools.erase(mode);
}

MapTool* MapToolTable::find(const QString& mode) const
{
    // modes are compared exactly: "grfx" is no mode
    const auto it = m_tools.find(mode);
    return it == m_tools.end() ? nullptr : it->second.get();
}

} // namespace quarnel
