/*
 * Reads one hazard-source row through readHazardSource and turns its raw column values into the
 * strings, choices and optional numbers that the panel shows. Null columns become empty texts,
 * absent optionals or fixed defaults instead of zeros. Some stored codes become the editors'
 * preset words. shownMediumState is used here and by the panel itself, and drawnRoutePoints splits
 * a stored route text into the points that are drawn.
 */
#include "hazards/hazardsourceview.h"

#include "app/fixedlists.h"
#include "hazards/hazardsourcestore.h"
#include "platform/core/numtext.h"
#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "platform/db/schema.h"

#include <cmath>

namespace hazards {

namespace HazardSource = quarnel::db::schema::HazardSource;
namespace numtext = quarnel::numtext;
using quarnel::db::Value;

namespace {

std::optional<double> storedCoordinate(const Value& v)
{
    // Null stays absent rather than becoming 0, so a missing coordinate is never drawn at the
    // origin.
    return v.isNull() ? std::nullopt : std::optional<double>(v.toDouble());
}

} // namespace

std::string shownMediumState(std::string_view categoryItem, std::string_view medium)
{
    // On explosives the state is fixed as solid whatever is stored, so the stored medium is not
    // even looked at.
    if (categoryOfItem(categoryItem) == Category::Explosives)
        return solidMediumState;
    switch (storedMedium(medium)) {
    case Medium::Liquid:
        return quarnel::fixedlists::mediumStates[0];
    case Medium::Gas:
        return quarnel::fixedlists::mediumStates[1];
    case Medium::Neither:
        break;
    }
    return {};
}

std::optional<HazardSourceView> readHazardSourceView(quarnel::db::Database& projectDb,
                                                     quarnel::db::Database* systemDb, int id)
{
    auto rs = readHazardSource(projectDb, id);
    // A missing row yields nothing; the cursor is moved to the first record before any field is
    // read.
    if (rs.empty()) {
        return std::nullopt;
    }
    rs.moveFirst();
    HazardSourceView view;
    const Value& substance = rs[HazardSource::substanceNumber];
    // The name lookup needs both a stored number and a system database; otherwise substanceName
    // stays absent.
    if (!substance.isNull() && systemDb != nullptr) {
        view.substanceName = substanceNameOf(*systemDb, substance.toText());
    }
    for (std::size_t k = 0; k < componentCount; ++k) {
        const Value& v = rs[HazardSource::cell[k]];
        // Null and 0 both read as off; any other integer reads as on.
        view.components[k] = !v.isNull() && v.toInt64() != 0;
    }
    for (std::size_t i = 0; i < textBoxCount; ++i) {
        const Value& v = rs[textFields()[i]];
        if (!v.isNull()) {
            view.texts[i] = v.toText();
        }
    }
    // the stored ambient values show as the editors' preset words
    const std::string& temperature = view.texts[5];
    // Only the exact texts ".01" and "0.01" show as the ambient word; "0.010" shows unchanged.
    view.temperatureText =
        temperature == ".01" || temperature == "0.01" ? quarnel::fixedlists::ambientTemperature : temperature;
    const std::string& pressure = view.texts[1];
    view.pressureText = pressure == "0" ? quarnel::fixedlists::atmosphericPressure : pressure;

    const Value& category = rs[HazardSource::category];
    // A Null category shows the vertical-tank item, which is also the default choice for a new
    // source.
    view.categoryItem = category.isNull() ? categoryLayout(Category::VerticalTank).itemText
                                          : itemOfStoredCategory(category.toText());
    // This compares the stored raw text with the pipeline item, not the mapped categoryItem.
    view.pipeline = !category.isNull() && category.toText() == categoryLayout(Category::Pipeline).itemText;
    const Value& state = rs[HazardSource::phase];
    view.mediumState = shownMediumState(view.categoryItem, state.isNull() ? std::string() : state.toText());

    // 0 and 1 are the first two types; automatic mitigation stores minus its rate
    const double containment = rs[HazardSource::containment].toDouble();
    // For example, a stored -0.3 gives index 2 and the mitigation box gets the text of 0.3. A
    // stored 0 or 1 keeps mitigationText at its default.
    if (containment == 0) {
        view.containmentIndex = 0;
    } else if (containment == 1) {
        view.containmentIndex = 1;
    } else {
        view.containmentIndex = 2;
        view.mitigationText = numtext::doubleText(std::fabs(containment));
    }

    view.x1 = storedCoordinate(rs[HazardSource::x1]);
    view.y1 = storedCoordinate(rs[HazardSource::y1]);
    view.x2 = storedCoordinate(rs[HazardSource::x2]);
    view.y2 = storedCoordinate(rs[HazardSource::y2]);
    const Value& route = rs[HazardSource::route];
    if (!route.isNull()) {
        view.route = route.toText();
    }
    return view;
}

std::vector<RoutePoint> drawnRoutePoints(std::string_view route)
{
    std::vector<RoutePoint> points;
    // bounded by the text: each step consumes at least one "|"
    for (std::size_t bar = route.find('|'); bar != std::string_view::npos; bar = route.find('|')) {
        const std::string_view item = route.substr(0, bar);
        const std::size_t comma = item.find(',');
        // For "1,2|3|4,5|" only (1,2) is returned: the item "3" has no comma and stops the parse.
        if (comma == std::string_view::npos) {
            break;
        }
        points.push_back({numtext::val(item.substr(0, comma)), numtext::val(item.substr(comma + 1))});
        // A trailing "6,7" with no "|" after it is never reached, because find returns npos first.
        route.remove_prefix(bar + 1);
    }
    return points;
}

} // namespace hazards
