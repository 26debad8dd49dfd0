#pragma once
// A stored hazard source as the hazard-source panel shows it: the row of 危险源 read once
// and decoded into the texts and choices of the panel's boxes, so that the panel only
// fills them.

#include "hazards/hazardcategory.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quarnel::db {
class Database;
}

namespace hazards {

//! What the panel's 存储物质状态 (Combstat) shows of a stored 介质状态 `medium` on a source whose
//! category box shows `categoryItem`, as the steps read it (storedMedium): "2固态" on packaged
//! explosives, where the panel sets it itself; otherwise "0液态" for a text beginning with "0" and
//! "1气态" for one beginning with "1"; empty for anything else (Null, "", "液态", " 0液态", "2固态"
//! on a tank), which the save refuses until a state is chosen.
std::string shownMediumState(std::string_view categoryItem, std::string_view medium);

struct HazardSourceView {
    //! Textwxy(0..9) in the order of textFields(); Null shows as empty.
    std::array<std::string, textBoxCount> texts;
    //! The ambient editors: "常温" for the stored ambient temperature (".01" or "0.01"),
    //! "常压" for the stored atmospheric pressure ("0"), else the box's text.
    std::string temperatureText;
    std::string pressureText;
    //! C_name of the stored substance; nothing when none is stored or found.
    std::optional<std::string> substanceName;
    std::string categoryItem; //!< the item of Combwxy; the first item when Null
    std::string mediumState;  //!< Combstat: shownMediumState of the stored text
    //! Cmbrqtype: 0 or 1 as stored, 2 for any other (a negative value: automatic mitigation).
    int containmentIndex = 0;
    //! TextXC: the mitigation rate, the stored value without its sign ("0" unless index 2).
    std::string mitigationText = "0";
    bool pipeline = false; //!< stored as the route category (长压力管道)
    std::array<bool, componentCount> components{};
    //! World metres as stored; nothing for Null.
    std::optional<double> x1, y1, x2, y2;
    //! The stored route (xy) of a pipeline; nothing for Null.
    std::optional<std::string> route;
};

//! Source `id` as the panel shows it; nothing when the row is gone. The substance name is
//! looked up in `systemDb` when one is given. Throws on a database failure.
std::optional<HazardSourceView> readHazardSourceView(quarnel::db::Database& projectDb,
                                                     quarnel::db::Database* systemDb, int id);

//! A point of a drawn route [world m].
struct RoutePoint {
    double x = 0;
    double y = 0;
};

//! The points the panel draws of a route text "x,y|x,y|…": each item up to a "|" read by
//! Val; the first item without "," ends the route, and so does text after the last "|".
std::vector<RoutePoint> drawnRoutePoints(std::string_view route);

} // namespace hazards
