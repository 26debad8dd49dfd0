#include "basedata/panelsupport.h"

#include "app/formtest.h"
#include "map/mappicture.h"
#include "platform/db/database.h"
#include "platform/db/schema.h"
#include "platform/dialogs.h"
#include "platform/picturebox.h"
#include "platform/twipsgeometry.h"

#include <QScrollBar>

#include <cmath>

namespace basedata {

std::optional<QPointF> showSelectedOutline(quarnel::Formtest& window, int layer, int width,
                                           const std::string& outline)
{
    if (outline.empty() || window.LineDK.empty() || layer >= static_cast<int>(window.PicTC.size())) {
        return std::nullopt;
    }
    quarnel::MapOverlayLine* first = window.LineDK[0];
    first->setColor(window.PicTC[static_cast<std::size_t>(layer)]->backColor());
    first->setBorderWidth(width);
    try {
        if (window.DrawSelectedBoundary(0, outline) <= 0) {
            return std::nullopt;
        }
    } catch (const std::exception& error) {
        // A stored outline whose coordinates are no numbers: say where, draw nothing more.
        namespace sc = quarnel::db::schema;
        const bool enterprise = layer == 0;
        window.dialogs().inform(fromUtf8(quarnel::db::unreadableValueText(
            enterprise ? sc::Enterprise::table : sc::PopulationArea::table,
            enterprise ? sc::Enterprise::outline : sc::PopulationArea::outline, error)));
        return std::nullopt;
    }
    return QPointF(first->x1(), first->y1());
}

void hideSelectedBoundary(quarnel::Formtest& window)
{
    for (quarnel::MapOverlayLine* line : window.LineDK) {
        line->hide();
    }
}

void centreMapOn(quarnel::Formtest& window, float x, float y)
{
    using namespace quarnel;
    if (x < 0 || y < 0 || x > twipsWidth(window.Pic1) || y > twipsHeight(window.Pic1)) {
        return;
    }
    const auto target = [](double value) { return static_cast<int>(std::floor(value / 10)); };
    const int vertical = target(y - twipsHeight(window.Pickuang) / 2);
    const int horizontal = target(x - twipsWidth(window.Pickuang) / 2);
    if (vertical >= window.VS->minimum() && vertical <= window.VS->maximum()) {
        window.VS->setValue(vertical);
    }
    if (horizontal >= window.HS->minimum() && horizontal <= window.HS->maximum()) {
        window.HS->setValue(horizontal);
    }
}

QString errorText(const std::exception& error)
{
    return fromUtf8(quarnel::db::reasonText(error));
}

}  // namespace basedata
