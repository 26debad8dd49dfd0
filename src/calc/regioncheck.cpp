#include "calc/regioncheck.h"

#include "calc/checkedsources.h"
#include "hazards/hazardcategory.h"
#include "map/geometry/sourceroute.h"
#include "models/modelreach.h"
#include "platform/core/numtext.h"
#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "platform/db/schema.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <unordered_set>

namespace quarnel::calc {

namespace Source = db::schema::HazardSource;

namespace {

//! The corners as stored: rows 1 and 2 of 规划点 in table order, as singles, 0 where a row is
//! missing, no map edge put in for a 0 yet; and how many rows the table holds.
struct StoredCorners {
    AssessedRegion corners;
    std::int64_t rows = 0;
};

StoredCorners readStoredCorners(db::Database& projectDb)
{
    namespace Corner = db::schema::RegionCorner;
    StoredCorners stored;
    stored.rows = projectDb.scalar("SELECT count(*) FROM " + db::quoteIdentifier(Corner::table)).toInt64();
    db::Recordset corners = projectDb.query("SELECT " + db::quoteIdentifier(Corner::x) + ", " +
                                            db::quoteIdentifier(Corner::y) + " FROM " +
                                            db::quoteIdentifier(Corner::table) + " ORDER BY rowid LIMIT 2");
    // single precision, as the steps read the corners
    auto single = [](const db::Value& v) { return static_cast<double>(static_cast<float>(v.toDouble())); };
    if (corners.recordCount() >= 1) {
        corners.moveTo(0);
        stored.corners.x1 = single(corners.field(0));
        stored.corners.y1 = single(corners.field(1));
    }
    if (corners.recordCount() >= 2) {
        corners.moveTo(1);
        stored.corners.x2 = single(corners.field(0));
        stored.corners.y2 = single(corners.field(1));
    }
    return stored;
}

//! A corner 2 value of 0 read as the map's edge [m], a single as both grids take it.
double mapEdge(double stored, double mapSize)
{
    return stored == 0 ? static_cast<double>(static_cast<float>(mapSize)) : stored;
}

} // namespace

std::string checkAssessedRegion(db::Database& projectDb, double mapWidth, double mapHeight)
{
    const StoredCorners stored = readStoredCorners(projectDb);
    // the steps read rows 1 and 2 and pass over a third: which two were meant, nothing tells
    if (stored.rows > 2)
        return regionOfManyCornersMessage;
    const AssessedRegion& corners = stored.corners;
    if (!std::isfinite(corners.x1) || !std::isfinite(corners.y1) || !std::isfinite(corners.x2) ||
        !std::isfinite(corners.y2))
        return regionCornerNotNumberMessage;
    // without a picture the map has no size
    const double width = std::isfinite(mapWidth) && mapWidth > 0 ? mapWidth : 0;
    const double height = std::isfinite(mapHeight) && mapHeight > 0 ? mapHeight : 0;
    const AssessedRegion region{corners.x1, corners.y1, mapEdge(corners.x2, width), mapEdge(corners.y2, height)};
    // a grid needs a region from its lower left to its upper right corner; a small region is one
    const bool wide = region.width() > 0;
    const bool high = region.height() > 0;
    if (wide && high)
        return {};
    // a corner 2 taken from the map's edge: a lone row, or a 0 in row 2 (no row at all the same)
    const bool xAtEdge = !wide && corners.x2 == 0;
    const bool yAtEdge = !high && corners.y2 == 0;
    if ((xAtEdge && width == 0) || (yAtEdge && height == 0))
        return regionWithoutMapMessage;
    if (xAtEdge || yAtEdge)
        return regionCornerBeyondMapMessage;
    return regionCornersSwappedMessage;
}

AssessedRegion readAssessedRegion(db::Database& projectDb, double mapWidth, double mapHeight)
{
    AssessedRegion region = readStoredCorners(projectDb).corners;
    region.x2 = mapEdge(region.x2, mapWidth);
    region.y2 = mapEdge(region.y2, mapHeight);
    return region;
}

namespace {

//! A rectangle in world metres.
struct Box {
    double minX = 0, minY = 0, maxX = 0, maxY = 0;
};

double distanceToBox(double x, double y, const Box& box)
{
    const double dx = std::max({box.minX - x, 0.0, x - box.maxX});
    const double dy = std::max({box.minY - y, 0.0, y - box.maxY});
    return std::hypot(dx, dy);
}

} // namespace

std::string checkSourcePositions(db::Database& projectDb, const MapExtent& map, const std::string& tableSuffix)
{
    const std::string pipeline = hazards::categoryLayout(hazards::Category::Pipeline).storedText;
    const AssessedRegion region = readAssessedRegion(projectDb, map.width, map.height);
    // the map's extent, and the region the risk steps lay their grid over where it lies beyond it
    const bool mapHasExtent = std::isfinite(map.width) && map.width > 0 && std::isfinite(map.height) && map.height > 0;
    Box extent{0, 0, mapHasExtent ? map.width : 0, mapHasExtent ? map.height : 0};
    if (std::isfinite(region.x1) && std::isfinite(region.x2) && std::isfinite(region.y1) && std::isfinite(region.y2)) {
        extent.minX = std::min({extent.minX, region.x1, region.x2});
        extent.maxX = std::max({extent.maxX, region.x1, region.x2});
        extent.minY = std::min({extent.minY, region.y1, region.y2});
        extent.maxY = std::max({extent.maxY, region.y1, region.y2});
    }
    // farther off than any consequence model reaches, no harm of the source could be placed
    // where the steps count it: a position that can only be mistyped
    auto reachable = [&extent](double x, double y) { return distanceToBox(x, y, extent) <= quarn2::farthestReach; };

    const std::string sources = db::quoteIdentifier(std::string(Source::table) + tableSuffix);
    db::Recordset rows = projectDb.query("SELECT " + db::quoteIdentifier(Source::id) + ", " +
                                         db::quoteIdentifier(Source::x1) + ", " + db::quoteIdentifier(Source::y1) +
                                         ", " + db::quoteIdentifier(Source::category) + ", " +
                                         db::quoteIdentifier(Source::route) + " FROM " + sources);
    std::unordered_set<std::int64_t> refused;
    for (rows.moveFirst(); !rows.eof(); rows.moveNext()) {
        // an unplaced source is named by the steps themselves
        if (rows.field(0).isNull() || rows.field(1).isNull() || rows.field(2).isNull())
            continue;
        // the steps compute with x1 and y1 as singles: each a finite one
        const std::optional<double> x = storedNumber(rows.field(1));
        const std::optional<double> y = storedNumber(rows.field(2));
        bool placed = x && y && numtext::fitsSingle(*x) && numtext::fitsSingle(*y);
        const std::string route = rows.field(4).isNull() ? std::string() : rows.field(4).toText();
        const bool routeSource = !rows.field(3).isNull() && rows.field(3).toText() == pipeline && !route.empty();
        if (placed && routeSource) {
            // a pipeline lies where its route runs, which may begin and end far off the region
            // it crosses; a route the steps cannot lay out they name themselves
            if (const geometry::RouteForRisk read = geometry::routeForRisk(route); read.route)
                for (std::size_t k = 0; placed && k < read.route->xs.size(); ++k)
                    placed = reachable(read.route->xs[k], read.route->ys[k]);
        } else if (placed) {
            placed = reachable(static_cast<float>(*x), static_cast<float>(*y));
        }
        if (!placed)
            refused.insert(rows.field(0).toInt64());
    }
    return sourcesRefusal(projectDb, tableSuffix, refused, farSourcesMessage);
}

} // namespace quarnel::calc
