/*
 * Turns the reference points of a layout drawing into a placement and keeps that placement in the
 * enterprise row. computeLayoutRegistration parses the four typed world coordinates, divides the
 * picked picture points by the zoom, and takes the scale from the two distances and the origin
 * from point 1. registrationMessage gives the refusal text for its problem, and
 * storeLayoutRegistration writes the placement together with the drawing name. readStoredLayout
 * reads those fields back. layoutDrawingToOpen builds on it: it may move an older stored path to a
 * bare name in the project folder, then reports which file can be opened.
 */
#include "map/layoutregistration.h"

#include "map/pictureimport.h"
#include "map/storedpicturename.h"
#include "platform/core/numtext.h"
#include "platform/core/texttrim.h"
#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "platform/db/schema.h"

#include <QFile>

#include <cmath>
#include <stdexcept>
#include <system_error>

namespace quarnel {

namespace sc = db::schema;
using db::Value;

WorldPoint regionalMapWorldPoint(PicturePoint picked, float pictureHeight, float mapScale)
{
    // The negated test also refuses a NaN scale, which gives the default WorldPoint. Picture y
    // grows downward, so height minus y is the distance up from the bottom edge: picked (50, 30)
    // on a picture 200 high at scale 2 gives world (25, 85).
    if (!(mapScale > 0))
        return {};
    return {picked.x / mapScale, (pictureHeight - picked.y) / mapScale};
}

std::string registrationMessage(RegistrationProblem problem)
{
    switch (problem) {
    case RegistrationProblem::None:
        return {};
    case RegistrationProblem::Point1XNotANumber:
        return "第一点的相对坐标X值输入错误！";
    case RegistrationProblem::Point1YNotANumber:
        return "第一点的相对坐标Y值输入错误！";
    case RegistrationProblem::Point2XNotANumber:
        return "第二点的相对坐标X值输入错误！";
    case RegistrationProblem::Point2YNotANumber:
        return "第二点的相对坐标Y值输入错误！";
    case RegistrationProblem::PickedPointsCoincide:
        return "选择的两个点距离太近，请重新选择！";
    case RegistrationProblem::WorldPointsCoincide:
        return "两个点的相对坐标值不能相同，请重新输！";
    }
    // Reached only for a value outside the listed enumerators.
    return {};
}

RegistrationResult computeLayoutRegistration(const std::array<std::string, 4>& worldTexts, PicturePoint picked1,
                                             PicturePoint picked2, float pictureHeight, float mapZoom)
{
    // Indexed like worldTexts, so the first text that fails to parse names the problem and the
    // texts after it are not read.
    static constexpr RegistrationProblem notANumber[4] = {
        RegistrationProblem::Point1XNotANumber, RegistrationProblem::Point1YNotANumber,
        RegistrationProblem::Point2XNotANumber, RegistrationProblem::Point2YNotANumber};
    RegistrationResult result;
    std::array<float, 4> world{};
    for (std::size_t i = 0; i < worldTexts.size(); ++i) {
        const std::optional<float> value = numtext::parseSingle(worldTexts[i]);
        if (!value) {
            result.problem = notANumber[i];
            return result;
        }
        world[i] = *value;
    }
    // A zoom that is zero, negative or NaN counts as 1, so none of the divisions below uses it.
    const float zoom = mapZoom > 0 ? mapZoom : 1.0f;
    // positions on the drawing at zoom 1
    const float x1 = picked1.x / zoom;
    const float y1 = picked1.y / zoom;
    const float x2 = picked2.x / zoom;
    const float y2 = picked2.y / zoom;
    const float height = pictureHeight / zoom;

    const float pictureDistance = std::sqrt((x1 - x2) * (x1 - x2) + (y1 - y2) * (y1 - y2));
    // The negated comparison also refuses a NaN distance that comes from non-finite picks.
    if (!(pictureDistance > 0)) {
        result.problem = RegistrationProblem::PickedPointsCoincide;
        return result;
    }
    const float dx = world[0] - world[2];
    const float dy = world[1] - world[3];
    const float worldDistance = std::sqrt(dx * dx + dy * dy);
    if (!(worldDistance > 0)) {
        result.problem = RegistrationProblem::WorldPointsCoincide;
        return result;
    }
    LayoutPlacement& p = result.placement;
    // Example: picks (100, 50) and (400, 50) at zoom 2 on a picture 400 high become (50, 25) and
    // (200, 25), height 200, distance 150. World (10, 20) and (40, 60) lie 50 apart, so the scale
    // is 3. originX = 10 - 50/3 ≈ -6.67 and originY = 20 - 175/3 ≈ -38.33.
    p.imageScale = pictureDistance / worldDistance;
    p.originX = world[0] - x1 / p.imageScale;
    p.originY = world[1] - (height - y1) / p.imageScale;
    if (!std::isfinite(p.imageScale) || !std::isfinite(p.originX) || !std::isfinite(p.originY) ||
        !(p.imageScale > 0)) {
        // coordinates so far apart that the scale vanishes: as good as the same point
        result.problem = RegistrationProblem::WorldPointsCoincide;
        // Cleared so that a refused result carries no partial numbers.
        result.placement = {};
    }
    return result;
}

void storeLayoutRegistration(db::Database& projectDb, int enterpriseId, const std::string& fileName,
                             const LayoutPlacement& placement)
{
    namespace t = sc::Enterprise;
    // execute returns the number of changed rows, and that number is zero when no row has this id.
    const int changed = projectDb.execute(
        std::string("UPDATE ") + t::table + " SET " + db::quoteIdentifier(t::layoutDrawing) + "=?, " +
            db::quoteIdentifier(t::layoutLeft) + "=?, " + db::quoteIdentifier(t::layoutBottom) + "=?, " +
            db::quoteIdentifier(t::layoutScale) + "=? WHERE " + t::id + "=?",
        {Value(fileName), Value(placement.originX), Value(placement.originY),
         Value(placement.imageScale), Value(enterpriseId)});
    if (changed == 0)
        throw std::runtime_error(std::string(t::table) + " has no row " + std::to_string(enterpriseId));
}

namespace {

// Null, non-numeric and non-finite values give nullopt. The finiteness test is made after the
// narrowing to float, so a double beyond the float range also counts as missing.
std::optional<float> storedSingle(const Value& v)
{
    if (v.isNull())
        return std::nullopt;
    const std::optional<double> number = v.toNumber();
    if (!number || !std::isfinite(static_cast<float>(*number)))
        return std::nullopt;
    return static_cast<float>(*number);
}

} // namespace

std::optional<StoredLayout> readStoredLayout(db::Database& projectDb, int enterpriseId)
{
    namespace t = sc::Enterprise;
    // Only the current row of the recordset is read. An empty recordset means that no row has this
    // id.
    db::Recordset rs = projectDb.table(t::table, std::string(t::id) + "=?", {Value(enterpriseId)});
    if (rs.empty())
        return std::nullopt;
    StoredLayout layout;
    const Value& drawing = rs[t::layoutDrawing];
    // The drawing name is trimmed, but the boundary text below is kept exactly as stored.
    layout.drawing = drawing.isNull() ? std::string() : trimBlanks(drawing.toText());
    layout.left = storedSingle(rs[t::layoutLeft]);
    layout.bottom = storedSingle(rs[t::layoutBottom]);
    layout.scale = storedSingle(rs[t::layoutScale]);
    const Value& boundary = rs[t::outline];
    layout.boundary = boundary.isNull() ? std::string() : boundary.toText();
    return layout;
}

std::optional<LayoutDrawingToOpen> layoutDrawingToOpen(db::Database& projectDb, const std::filesystem::path& projectFolder,
                                                       int enterpriseId)
{
    namespace t = sc::Enterprise;
    std::optional<StoredLayout> layout = readStoredLayout(projectDb, enterpriseId);
    if (!layout)
        return std::nullopt;
    LayoutDrawingToOpen open;
    open.layout = std::move(*layout);
    const StoredPictureName resolved = resolveStoredPictureName(open.layout.drawing, projectFolder);
    // An unusable stored name returns the layout with an empty fileName and writes nothing.
    if (!resolved.usable)
        return open;
    if (resolved.rewrite) {
        const PictureOwner owner = PictureOwner::drawingOf(enterpriseId);
        // The plan receives the pictures the project already uses and the owner of this drawing.
        // When the plan is not accepted, nothing is written.
        const PictureMigration migration =
            planPictureMigration(resolved, projectFolder, readPicturesInUse(projectDb), owner);
        if (!migration.accepted)
            return open; // the stored path stays, the drawing counts as missing
        // Converts a native path to a QString through QFile's file-name decoding.
        const auto qtPath = [](const std::filesystem::path& p) {
            return QFile::decodeName(QByteArray::fromStdString(p.native()));
        };
        std::optional<PictureImport> copy;
        // An empty copyFrom means the folder needs no copy, so only the name in the row changes.
        if (!migration.copyFrom.empty()) {
            // exactly the bytes the migration checked; never over another file: the name was
            // free when the migration was decided
            copy.emplace(migration.bytes, migration.picture, qtPath(projectFolder),
                         QString::fromStdString(migration.fileName), false);
            if (!copy->ok()) {
                open.copyFailure = pictureCopyFailedMessage(owner, migration.fileName);
                return open; // the stored path stays, the drawing counts as missing
            }
        }
        // The row update and the commit of the copy share one transaction. When the copy cannot be
        // committed, the update is rolled back, so the row keeps its old path.
        db::Database::Transaction transaction(projectDb);
        projectDb.execute(std::string("UPDATE ") + t::table + " SET " + db::quoteIdentifier(t::layoutDrawing) +
                              "=? WHERE " + t::id + "=?",
                          {Value(migration.fileName), Value(enterpriseId)});
        if (copy && !copy->commit()) {
            transaction.rollback();
            open.copyFailure = pictureCopyFailedMessage(owner, migration.fileName);
            return open;
        }
        transaction.commit();
        // Reached only after the update has been committed; a throw from commit skips it.
        if (copy)
            copy->keep();
        open.layout.drawing = migration.fileName;
    }
    // The error_code overload keeps a failing file check from throwing. A failed check leaves
    // fileName empty, just as a missing file does.
    std::error_code error;
    if (std::filesystem::is_regular_file(projectFolder / std::filesystem::path(resolved.fileName), error))
        open.fileName = resolved.fileName;
    return open;
}

} // namespace quarnel
