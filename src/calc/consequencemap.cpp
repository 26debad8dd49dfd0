/*
 * Prepares the consequence map: whether it may be opened or drawn, the enterprise, source,
 * scenario and outcome lists to pick from, and the zone shapes of a chosen outcome.
 * consequenceModes pairs each selected outcome with a selected dispersion row by rebuilding its
 * mode text, so a cloud outcome carries the weather case its cloud was computed for.
 * planConsequenceMap re-reads the source, scenario and outcome rows, requires that pairing to
 * still hold, turns stored radii or cloud profiles into circles or outlines, and gives each zone
 * its cut distance from storedCut. A damaged cut throws DamagedCut, carrying the refusal from
 * damagedCutRefusal.
 */
#include "calc/consequencemap.h"

#include "basedata/calcstage.h"
#include "calc/checkedsources.h"
#include "calc/resultcheck.h"
#include "map/geometry/cloudoutlines.h"
#include "map/geometry/pointlist.h"
#include "map/geometry/routecloudoutline.h"
#include "map/geometry/zoneoutlines.h"
#include "map/mapdrawing.h"
#include "models/modelreach.h"
#include "platform/core/numtext.h"
#include "platform/core/texttrim.h"
#include "platform/db/recordset.h"
#include "platform/db/schema.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <unordered_set>

namespace quarnel {

namespace s = db::schema;

namespace {

// Mode texts of cloud outcomes begin with these kinds, and dispersion rows store them as their
// mode; sources of the route category are drawn along their route.
constexpr const char* flashFireKind = "闪火";
constexpr const char* toxicKind = "中毒";
constexpr const char* routeCategory = "长压力管道";

bool startsWith(const std::string& text, const char* head)
{
    // rfind from position 0 can match only at the start, so this is a prefix test.
    return text.rfind(head, 0) == 0;
}

//! The piece between the first ":" and the next "," of a mode text.
std::string weatherPieceOf(const std::string& modeText)
{
    // The weather piece of "中毒扩散:静风,F类" is "静风"; a text without a colon gives "", and one without
    // a comma after the colon gives the rest of the text.
    const auto colon = modeText.find(':');
    if (colon == std::string::npos)
        return {};
    const auto comma = modeText.find(',', colon + 1);
    return modeText.substr(colon + 1, comma == std::string::npos ? std::string::npos : comma - colon - 1);
}

// A selected dispersion row; `used` marks it paired, so that each cloud serves at most one
// outcome.
struct CloudRow {
    std::string kind;
    int weatherCase = 0;
    std::string stability;
    float speed = 0;
    bool used = false;
};

} // namespace

// Rebuilds an outcome's mode text from its cloud: toxic, stability "6" and 0.5 m/s give
// "中毒扩散:静风,F类". The stability is read as a number and only 1 to 26 adds a letter (1 is A); any
// other value leaves the class letter out.
std::string cloudOutcomeModeText(const std::string& kind, const std::string& stability, float windSpeed)
{
    std::string text = kind == flashFireKind ? "闪火:" : "中毒扩散:";
    text += weatherPieceText(windSpeed);
    const int code = int(numtext::val(stability));
    if (code >= 1 && code <= 26)
        text += char('A' + code - 1);
    return text + "类";
}

bool zoneCoversPicture(const ZoneShape& shape, const MapTransform& transform, float width, float height)
{
    // A circle's radius is scaled from map units to picture units by the transform.
    if (shape.circle)
        return circleEnclosesPicture(transform.toPicture(shape.x, shape.y),
                                     double(shape.radius) * transform.mapScale(), width, height);
    try {
        const geometry::PointList points = geometry::ParsePointList(shape.outline);
        return outlineEnclosesPicture(zoneOutlineSegments(points.xs, points.ys, shape.dx, shape.dy, transform),
                                      width, height);
    } catch (const geometry::PointListError&) {
        // An outline that cannot be parsed counts as not covering the picture.
        return false;
    }
}

bool cutAtModelsReach(double distance)
{
    // A distance at or beyond the models' reach counts as cut there.
    return distance >= quarn2::farthestReach;
}

StoredCut storedCut(const db::Recordset& row, OutcomeKind kind, const std::array<double, 3>& radii)
{
    namespace c = s::Consequence;
    StoredCut cut;
    // Fire and explosion outcomes have no cloud and so no cut; they, like a missing row, get a
    // default StoredCut.
    if (kind == OutcomeKind::FireOrExplosion || row.eof())
        return cut;
    const int zoneCount = kind == OutcomeKind::FlashFire ? 1 : 3;
    // A refusal starts from a fresh StoredCut, so no half-read distance or zone flags go with it.
    const auto damaged = [] {
        StoredCut refused;
        refused.damaged = true;
        return refused;
    };
    if (row.hasField(c::cutDistance) && !row.field(c::cutDistance).isNull()) {
        const auto at = calc::storedNumber(row.field(c::cutDistance));
        // The cut distance must be a finite number from 0 to the models' reach, and a text that is
        // no number counts as damaged; after that, no zone's radius may exceed the cut.
        if (!at || !std::isfinite(*at) || *at < 0 || *at > quarn2::farthestReach)
            return damaged();
        cut.at = *at;
    }
    // a zone reaches no farther than its cloud was followed (both are written as Singles)
    if (cut.at > 0)
        for (int i = 0; i < zoneCount; ++i)
            if (static_cast<float>(radii[std::size_t(i)]) > static_cast<float>(cut.at))
                return damaged();
    // A row without the zone mask is an older row: every zone is marked cut exactly when there is
    // a cut distance.
    if (!row.hasField(c::cutZones) || row.field(c::cutZones).isNull()) {
        cut.olderRow = true;
        cut.zones.fill(cut.at > 0);
        return cut;
    }
    const auto zones = calc::storedNumber(row.field(c::cutZones));
    // The mask has one bit per zone, so a flash fire allows up to 1 and a toxic cloud up to 7; a
    // mask of 5 on a toxic cloud marks zones 0 and 2 cut. A mask that is not an integer or is out
    // of range counts as damaged, and so does a non-zero mask without a cut distance.
    const int allowed = (1 << zoneCount) - 1;
    if (!zones || *zones != std::floor(*zones) || *zones < 0 || *zones > allowed || (*zones > 0 && !(cut.at > 0)))
        return damaged();
    for (int i = 0; i < zoneCount; ++i)
        cut.zones[std::size_t(i)] = (static_cast<int>(*zones) & (1 << i)) != 0;
    return cut;
}

std::unordered_map<std::int64_t, std::int64_t> sourcesOfScenarios(db::Database& projectDb)
{
    // emplace keeps the first row in rowid order for a scenario id listed twice; rows with a Null
    // id or source are skipped.
    std::unordered_map<std::int64_t, std::int64_t> sourceOfScenario;
    auto scenarios = projectDb.query(std::string("SELECT ") + s::Scenario::scenarioId + ", " + s::Scenario::sourceId
                                     + " FROM " + s::Scenario::table + " ORDER BY rowid");
    for (; !scenarios.eof(); scenarios.moveNext())
        if (!scenarios.field(0).isNull() && !scenarios.field(1).isNull())
            sourceOfScenario.emplace(scenarios.field(0).toInt64(), scenarios.field(1).toInt64());
    return sourceOfScenario;
}

// Scenarios still held by a source are named by their current source through sourcesRefusal, in
// table order. The others are named by the source name stored at the same index, each name once.
std::string damagedCutRefusal(db::Database& projectDb, const std::vector<std::int64_t>& scenarioIds,
                              const std::vector<std::string>& storedNames)
{
    if (scenarioIds.empty())
        return {};
    const std::unordered_map<std::int64_t, std::int64_t> sourceOfScenario = sourcesOfScenarios(projectDb);
    std::unordered_set<std::int64_t> sources;
    std::vector<std::string> unplaced;
    for (std::size_t i = 0; i < scenarioIds.size(); ++i) {
        const auto source = sourceOfScenario.find(scenarioIds[i]);
        if (source != sourceOfScenario.end())
            sources.insert(source->second);
        else if (i < storedNames.size() &&
                 std::find(unplaced.begin(), unplaced.end(), storedNames[i]) == unplaced.end())
            unplaced.push_back(storedNames[i]);
    }
    // rows of a scenario no source holds any more are named by the source name they store
    const std::string named = calc::sourcesRefusal(projectDb, "", sources, calc::unreasonableConsequencesMessage);
    // When no name could be found, for example when a scenario's source row is gone, the first
    // stored name (or "") still makes the refusal non-empty.
    if (named.empty() && unplaced.empty())
        unplaced.push_back(storedNames.empty() ? "" : storedNames.front());
    if (named.empty())
        return calc::listRefusal(calc::unreasonableConsequencesMessage, unplaced);
    // Both groups share one message: the listed names follow the named sources after one
    // separator.
    return unplaced.empty() ? named : named + calc::dataCheckNameSeparator + calc::listRefusal("", unplaced);
}

std::string zoneDrawingHint(const std::vector<std::string>& coveringMap, const std::vector<std::string>& cut,
                            double cutAt)
{
    const auto listed = [](const std::vector<std::string>& labels) {
        std::string text;
        for (const std::string& label : labels)
            text += (text.empty() ? "" : "、") + label;
        return text;
    };
    // Either part may be empty. With both empty the hint is ""; otherwise the parts are joined by
    // "；" and wrapped in "提示：" and "！".
    std::string hint;
    if (!coveringMap.empty())
        hint += listed(coveringMap) + "的伤害范围覆盖整个地图";
    if (!cut.empty())
        hint += (hint.empty() ? "" : "；") + listed(cut) + "的云团扩散计算在距泄漏点" + numtext::format(cutAt, "0") +
                "m处截断，伤害范围只计到该处";
    return hint.empty() ? hint : "提示：" + hint + "！";
}

double cloudBaseAngle(float mapAngleDegrees)
{
    // The result is π plus the map angle in radians, so a map angle of 90° gives 1.5π.
    return consequenceMapPi + double(mapAngleDegrees) * consequenceMapPi / 180.0;
}

double cloudDirectionAngle(float mapAngleDegrees, int k)
{
    // Each direction step turns π/8 (22.5°) from the base: k = 1 is the base angle itself, and k =
    // 5 is a quarter turn less.
    return cloudBaseAngle(mapAngleDegrees) - double(k - 1) * (consequenceMapPi / 8.0);
}

OutcomeKind outcomeKind(const std::string& modeText)
{
    // Any text not starting with either kind, an empty one included, is treated as fire or
    // explosion.
    if (startsWith(modeText, flashFireKind))
        return OutcomeKind::FlashFire;
    if (startsWith(modeText, toxicKind))
        return OutcomeKind::Toxic;
    return OutcomeKind::FireOrExplosion;
}

std::string weatherPieceText(float windSpeed)
{
    // Below 1.2 m/s the piece reads calm, which consequenceModes recognises through
    // weatherPieceOf.
    if (windSpeed < 1.2f)
        return "静风,";
    return numtext::singleText(windSpeed) + "m/s,";
}

std::vector<ConsequenceModeItem> consequenceModes(db::Database& projectDb, std::int64_t scenarioId)
{
    namespace c = s::Consequence;
    namespace d = s::Dispersion;
    std::vector<ConsequenceModeItem> items;
    // Only selected outcomes are listed, in rowid order.
    auto outcomes = projectDb.query(std::string("SELECT rowid, ") + c::disasterMode + " FROM " + c::table + " WHERE "
                                        + c::scenarioId + "=? AND " + c::selected + "<>0 ORDER BY rowid",
                                    {db::Value(static_cast<long long>(scenarioId))});
    std::vector<CloudRow> clouds;
    // Clouds come ordered by weather case, so when several match, the one with the lowest weather
    // case is paired first.
    auto cloudRows = projectDb.query(std::string("SELECT ") + d::disasterMode + ", " + d::weatherCase + ", "
                                         + d::stability + ", " + d::windSpeed + " FROM " + d::table + " WHERE "
                                         + d::scenarioId + "=? AND " + d::selected + "<>0 ORDER BY "
                                         + d::weatherCase + ", rowid",
                                     {db::Value(static_cast<long long>(scenarioId))});
    for (; !cloudRows.eof(); cloudRows.moveNext())
        clouds.push_back({cloudRows.field(0).toText(), cloudRows.field(1).toInt(), cloudRows.field(2).toText(),
                          static_cast<float>(cloudRows.field(3).toDouble())});

    for (; !outcomes.eof(); outcomes.moveNext()) {
        ConsequenceModeItem item;
        item.text = outcomes.field(1).toText();
        const OutcomeKind kind = outcomeKind(item.text);
        // Fire and explosion outcomes have no cloud and keep the item's default weather case.
        if (kind != OutcomeKind::FireOrExplosion) {
            const std::string kindText = kind == OutcomeKind::FlashFire ? flashFireKind : toxicKind;
            auto take = [&](auto&& matches) {
                for (auto& cloud : clouds)
                    if (!cloud.used && cloud.kind == kindText && matches(cloud)) {
                        cloud.used = true;
                        item.weatherCase = cloud.weatherCase;
                        return true;
                    }
                return false;
            };
            const auto sameText = [&](const CloudRow& cloud) {
                return cloudOutcomeModeText(cloud.kind, cloud.stability, cloud.speed) == item.text;
            };
            // An exact rebuilt text wins; failing that, the weather piece alone decides, which
            // still pairs an outcome whose stability part no longer matches.
            if (!take(sameText)) {
                const std::string piece = weatherPieceOf(item.text);
                // A calm outcome takes the first unused cloud of weather case 3.
                if (piece == "静风") {
                    take([](const CloudRow& cloud) { return cloud.weatherCase == 3; });
                } else if (piece.size() > 3) {
                    if (const auto speed = numtext::parseSingle(piece.substr(0, piece.size() - 3)))
                        take([&](const CloudRow& cloud) { return cloud.speed == *speed; });
                }
            }
        }
        items.push_back(std::move(item));
    }
    return items;
}

std::optional<std::string> consequenceMapDrawRefusal(db::Database& projectDb)
{
    namespace r = s::Scenario;
    // Only the first scenario row's stage decides whether drawing is refused.
    auto first = projectDb.query(std::string("SELECT ") + r::stage + " FROM " + r::table + " ORDER BY rowid LIMIT 1");
    if (first.empty())
        return std::string("没有危险源！请到[信息管理]->[企业与危险源信息]中添加危险源。");
    if (!basedata::stageReached(first.field(0), basedata::kStageConsequencesDone))
        return std::string("没有经过事故后果计算，事故后果图不能绘制！");
    return std::nullopt;
}

std::optional<std::string> consequenceMapOpenRefusal(db::Database& projectDb)
{
    namespace r = s::Scenario;
    auto scenarios = projectDb.query(std::string("SELECT ") + r::stage + " FROM " + r::table + " ORDER BY rowid");
    if (scenarios.empty())
        return std::string("没有危险源！请到[信息管理]->[企业与危险源信息]中添加危险源。");
    // Here, unlike in consequenceMapDrawRefusal, any scenario row that has not reached the stage
    // refuses opening.
    if (scenarios.findFirst(
            [](const db::Recordset& row) { return !basedata::stageReached(row.field(0), basedata::kStageConsequencesDone); }))
        return std::string("没有经过事故后果计算，不能事故后果图！");
    return std::nullopt;
}

std::vector<ConsequenceMapListItem> consequenceMapEnterprises(db::Database& projectDb)
{
    namespace e = s::Enterprise;
    std::vector<ConsequenceMapListItem> items;
    auto rows = projectDb.query(std::string("SELECT ") + e::id + ", " + e::name + " FROM " + e::table + " ORDER BY rowid");
    for (; !rows.eof(); rows.moveNext())
        items.push_back({rows.field(0).toInt64(), rows.field(1).toText()});
    return items;
}

std::vector<ConsequenceMapListItem> consequenceMapSources(db::Database& projectDb, std::int64_t enterpriseId)
{
    namespace h = s::HazardSource;
    std::vector<ConsequenceMapListItem> items;
    auto rows = projectDb.query(std::string("SELECT ") + h::id + ", " + h::name + " FROM " + h::table + " WHERE "
                                    + h::enterpriseId + "=? ORDER BY " + h::id,
                                {db::Value(static_cast<long long>(enterpriseId))});
    // The label is "id->name"; consequencePictureName takes the text after its first '>'.
    for (; !rows.eof(); rows.moveNext())
        items.push_back({rows.field(0).toInt64(), rows.field(0).toText() + "->" + rows.field(1).toText()});
    return items;
}

std::vector<ConsequenceMapListItem> consequenceMapScenarios(db::Database& projectDb, std::int64_t sourceId)
{
    namespace r = s::Scenario;
    std::vector<ConsequenceMapListItem> items;
    auto rows = projectDb.query(std::string("SELECT ") + r::scenarioId + ", " + r::failureMode + " FROM " + r::table
                                    + " WHERE " + r::sourceId + "=? ORDER BY rowid",
                                {db::Value(static_cast<long long>(sourceId))});
    for (; !rows.eof(); rows.moveNext())
        items.push_back({rows.field(0).toInt64(), rows.field(1).toText()});
    return items;
}

std::vector<ZoneShape> planConsequenceMap(db::Database& projectDb, const ConsequenceMapRequest& request)
{
    namespace h = s::HazardSource;
    std::vector<ZoneShape> shapes;
    auto source = projectDb.query(std::string("SELECT x1, y1, ") + h::category + ", xy FROM " + h::table + " WHERE "
                                      + h::id + "=? ORDER BY rowid LIMIT 1",
                                  {db::Value(static_cast<long long>(request.sourceId))});
    if (source.empty())
        return shapes;
    // A source whose coordinates are Null is drawn at (0, 0).
    const bool placed = !source.field(0).isNull() && !source.field(1).isNull();
    const float x = placed ? static_cast<float>(source.field(0).toDouble()) : 0.0f;
    const float y = placed ? static_cast<float>(source.field(1).toDouble()) : 0.0f;
    const std::string category = source.field(2).toText();
    const bool route = !category.empty() && category == routeCategory;
    const std::string routeText = source.field(3).toText();

    auto circle = [&](int zone, float radius) {
        ZoneShape shape;
        shape.zone = zone;
        shape.circle = true;
        shape.radius = radius;
        shape.x = x;
        shape.y = y;
        shape.reach = radius;
        shapes.push_back(shape);
    };
    auto outline = [&](int zone, std::string text, float dx, float dy, float reach) {
        if (text.empty())
            return;
        ZoneShape shape;
        shape.zone = zone;
        shape.outline = std::move(text);
        shape.dx = dx;
        shape.dy = dy;
        shape.reach = reach;
        shapes.push_back(std::move(shape));
    };

    // the scenario listed may have been deleted or given to another source since
    namespace r = s::Scenario;
    auto scenario = projectDb.query(std::string("SELECT ") + r::failureMode + " FROM " + r::table + " WHERE "
                                        + r::scenarioId + "=? AND " + r::sourceId + "=? ORDER BY rowid LIMIT 1",
                                    {db::Value(static_cast<long long>(request.scenarioId)),
                                     db::Value(static_cast<long long>(request.sourceId))});
    // The scenario must still belong to the source and keep the failure-mode text the request
    // listed; otherwise nothing is drawn.
    if (scenario.empty() || scenario.field(0).toText() != request.scenarioText)
        return shapes;

    // the outcome by scenario, name and mode: a recalculation reuses rows for other outcomes
    namespace c = s::Consequence;
    // The stored scenario text is compared with the request's text after its blanks are trimmed.
    auto row = projectDb.query(std::string("SELECT * FROM ") + c::table + " WHERE " + c::scenarioId + "=? AND "
                                   + c::scenario + "=? AND " + c::disasterMode + "=? AND " + c::selected
                                   + "<>0 ORDER BY rowid LIMIT 1",
                               {db::Value(static_cast<long long>(request.scenarioId)),
                                db::Value(trimBlanks(request.scenarioText)), db::Value(request.mode.text)});
    if (row.empty())
        return shapes;

    const OutcomeKind kind = outcomeKind(request.mode.text);
    if (kind == OutcomeKind::FireOrExplosion) {
        // the three casualty radii by position, the domino radius by name
        const double radii[4] = {row.field(c::deathRadiusColumn).toDouble(),
                                 row.field(c::deathRadiusColumn + 1).toDouble(),
                                 row.field(c::deathRadiusColumn + 2).toDouble(), row.field(c::dominoRadius).toDouble()};
        for (int i = 0; i < 4; ++i) {
            const float r = static_cast<float>(radii[i]);
            // Zones 0 to 2 are the casualty radii and zone 3 is the domino radius. A zone not
            // requested is skipped, and so is a radius that is not above 0, is NaN or is infinite.
            if (!request.zones[std::size_t(i)] || !(r > 0) || !std::isfinite(r))
                continue;
            try {
                // On a route the casualty zones become corridors along the route, while the domino
                // zone stays a circle at the source.
                if (!route || i == 3)
                    circle(i, r);
                else
                    outline(i, geometry::BuildRouteCorridorText(r, x, y, x, y, routeText), 0, 0, r);
            } catch (const geometry::PointListError&) {
                // an unreadable route draws nothing of this zone
            }
        }
        return shapes;
    }

    // A negative weather case means no cloud was paired with this mode, so nothing is drawn.
    if (request.mode.weatherCase < 0)
        return shapes;
    // the weather case must still be the one whose cloud the mode text names
    const auto modes = consequenceModes(projectDb, request.scenarioId);
    // Recomputing the pairing refuses a weather case that now belongs to another mode text.
    if (std::none_of(modes.begin(), modes.end(), [&](const ConsequenceModeItem& item) {
            return item.text == request.mode.text && item.weatherCase == request.mode.weatherCase;
        }))
        return shapes;
    namespace d = s::Dispersion;
    auto cloud = projectDb.query(std::string("SELECT * FROM ") + d::table + " WHERE " + d::scenarioId + "=? AND "
                                     + d::selected + "<>0 AND " + d::weatherCase + "=? AND " + d::disasterMode
                                     + "=? ORDER BY rowid LIMIT 1",
                                 {db::Value(static_cast<long long>(request.scenarioId)),
                                  db::Value(request.mode.weatherCase),
                                  db::Value(kind == OutcomeKind::FlashFire ? flashFireKind : toxicKind)});
    if (cloud.empty())
        return shapes;
    // a zone that may reach beyond where its cloud's march was cut, or (a row of an older
    // version) any zone of a cut cloud and one that gets to the models' reach, is known only up
    // to there
    const std::array<double, 3> radii = {row.field(c::deathRadiusColumn).toDouble(),
                                         row.field(c::deathRadiusColumn + 1).toDouble(),
                                         row.field(c::deathRadiusColumn + 2).toDouble()};
    const StoredCut stored = storedCut(row, kind, radii);
    // A damaged cut refuses the whole drawing by exception rather than drawing zones of unknown
    // reach.
    if (stored.damaged)
        throw DamagedCut(damagedCutRefusal(projectDb, {request.scenarioId}, {row.field(c::sourceName).toText()}));
    // Newer rows give each zone its own flag. Older rows mark every zone of a cut cloud; with no
    // cut, a zone whose reach gets to the models' reach is taken as cut there, and one short of it
    // is not.
    const auto cutOf = [&stored](int zone, float reach) {
        if (!stored.olderRow)
            return stored.zones[std::size_t(zone)] ? stored.at : 0.0;
        return stored.at > 0 ? stored.at : cutAtModelsReach(reach) ? quarn2::farthestReach : 0.0;
    };
    const std::size_t before = shapes.size();
    for (int i = 0; i < 4; ++i) {
        // a flash fire draws only its death zone, a toxic cloud no domino zone
        const bool enabled = kind == OutcomeKind::FlashFire ? i == 0 : i < 3;
        if (!enabled || !request.zones[std::size_t(i)])
            continue;
        // The profile of zone i sits in cloudExtent[i + 1].
        const std::string profile = trimBlanks(cloud.field(d::cloudExtent[i + 1]).toText());
        if (profile.empty())
            continue;
        try {
            // The zone's reach is the largest x of its profile; a profile without a positive reach
            // is skipped.
            const float reach = geometry::MaxPointListX(profile);
            if (!(reach > 0))
                continue;
            // Directions 1 to 16 rotate the cloud profile to that direction; any other value draws
            // the reach as a circle, or as a corridor on a route.
            if (request.direction >= 1 && request.direction <= 16) {
                const double angle = cloudDirectionAngle(request.mapAngleDegrees, request.direction);
                if (route) {
                    // On a route the outline is placed by the route itself, so no offset is added;
                    // off a route it is offset to the source position.
                    outline(i, geometry::BuildRouteCloudOutline(profile, angle, routeText), 0, 0, reach);
                } else {
                    std::string text = profile;
                    geometry::BuildCloudOutlineText(text, 0, angle);
                    outline(i, std::move(text), x, y, reach);
                }
            } else if (route) {
                outline(i, geometry::BuildRouteCorridorText(reach, x, y, x, y, routeText), 0, 0, reach);
            } else {
                circle(i, reach);
            }
        } catch (const geometry::PointListError&) {
            // an unreadable profile or route draws nothing of this zone
        }
    }
    // Cut distances are attached after all shapes exist, since each one needs its shape's zone and
    // reach.
    for (std::size_t i = before; i < shapes.size(); ++i)
        shapes[i].cutAt = cutOf(shapes[i].zone, shapes[i].reach);
    return shapes;
}

std::string consequencePictureName(const std::string& enterpriseText, const std::string& sourceItemText)
{
    // Enterprise "A" with source item "12->罐区" gives "A：罐区_后果图", because the first '>' ends the
    // "id->" head.
    std::string source = trimBlanks(sourceItemText);
    if (const auto arrow = source.find('>'); arrow != std::string::npos)
        source = source.substr(arrow + 1);
    // Line breaks are dropped and slashes and backslashes become '_', so the name contains none of
    // them.
    auto clean = [](std::string text) {
        text.erase(std::remove_if(text.begin(), text.end(), [](char c) { return c == '\r' || c == '\n'; }),
                   text.end());
        std::replace_if(text.begin(), text.end(), [](char c) { return c == '/' || c == '\\'; }, '_');
        return text;
    };
    return clean(enterpriseText) + "：" + clean(source) + "_后果图";
}

} // namespace quarnel
