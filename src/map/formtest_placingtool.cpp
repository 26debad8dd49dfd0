// The mode "wxy" of the map: placing the hazard source selected in Listwxy by a left press,
// or, for a long pressure pipeline, drawing its route vertex by vertex (Enter stores it, Esc
// drops it and shows the stored route again). Element k of LineGD is the segment from route
// vertex k to vertex k + 1; the element of the newest vertex is the open line to the pointer.
#include "app/formtest.h"
#include "hazards/hazardpanelsupport.h"

#include "map/drawnoutline.h"
#include "map/mapmodetools.h"
#include "map/mapplacementstore.h"
#include "map/mappicture.h"
#include "map/maptransform.h"
#include "map/geometry/pointlist.h"
#include "platform/db/database.h"
#include "platform/dialogs.h"
#include "platform/picturebox.h"

#include <QLabel>
#include <QListWidget>

namespace quarnel {

namespace {

void hideRouteLines(Formtest& w, int count)
{
    const int n = std::min(count, static_cast<int>(w.LineGD.size()));
    for (int k = 0; k < n; ++k)
        w.LineGD[k]->hide();
}

QString dbFailureText(const std::exception& failure)
{
    return QStringLiteral("数据库写入失败！") + QString::fromStdString(db::reasonText(failure));
}

class PlacingTool : public MapTool {
public:
    explicit PlacingTool(Formtest& window) : w(window) {}

    bool press(Qt::MouseButton button, float x, float y) override
    {
        if (button != Qt::LeftButton)
            return false;
        if (selectedRow() < 0)
            return true;
        if (w.hazardIsPipeline)
            addVertex(x, y);
        else
            placePoint(x, y);
        return true;
    }

    void move(float x, float y) override
    {
        if (w.hazardIsPipeline) {
            w.Linebd->setPoints(x, y, x + 200, y + 200);
            w.Linebd->show();
            const int n = w.routeVertexCount;
            if (n > 0 && n <= static_cast<int>(w.LineGD.size())) {
                w.LineGD[n - 1]->setEnd(x, y);
                w.showSegmentLength(x, y);
            } else {
                w.showPointerPosition(x, y);
            }
            return;
        }
        w.showPointerPosition(x, y);
        MapOverlayShape* marker = w.Shapebdwxy;
        marker->move(x - marker->width() / 2, y - marker->height() / 2);
        marker->show();
    }

    void keyUp(int key) override
    {
        if (!w.hazardIsPipeline)
            return;
        if (isEnterKey(key) && w.routeVertexCount >= 2 && selectedRow() >= 0)
            storeRoute();
        else if (isEscapeKey(key))
            discardRoute();
    }

private:
    int selectedRow() const
    {
        const int row = w.Listwxy->currentRow();
        return row >= 0 && row < w.Listwxy->count() ? row : -1;
    }
    int selectedId() const
    {
        const int row = selectedRow();
        return row >= 0 && row < static_cast<int>(w.hazardIds.size()) ? w.hazardIds[row] : -1;
    }

    void placePoint(float x, float y)
    {
        const MapTransform transform = w.mapTransform();
        if (!transform.canConvertToWorld() || w.projectDb == nullptr)
            return;
        const WorldPoint world = transform.toWorld(x, y);
        try {
            if (!storeHazardSourcePoint(*w.projectDb, selectedId(), world.x, world.y)) {
                w.Shapewxy->hide();
                showMapHint(w, notStoredHint);
                return;
            }
        } catch (const std::exception& failure) {
            w.dialogs().inform(dbFailureText(failure));
            return;
        }
        w.Shapebdwxy->hide();
        if (w.layerShown(2))
            w.RefreshMapView();
        MapOverlayShape* marker = w.Shapewxy;
        marker->move(x - marker->width() / 2, y - marker->height() / 2);
        marker->show();
    }

    void addVertex(float x, float y)
    {
        const MapTransform transform = w.mapTransform();
        // a vertex is kept in metres: where the picture has no scale there is none to keep
        if (!transform.canConvertToWorld())
            return;
        const int n = w.routeVertexCount + 1;
        w.routeVertices.resize(n - 1);
        w.routeVertices.push_back(transform.toWorld(x, y));
        w.Pic1->ensureLineElement(w.LineGD, QStringLiteral("LineGD"), n);
        w.routeVertexCount = n;
        for (int k = n; k < static_cast<int>(w.LineGD.size()); ++k)
            w.LineGD[k]->hide();
        // the segments so far are laid out again from their vertices in metres: after a zoom
        // between two presses they stand where their vertices now are
        layRouteSegments(transform, n - 1);
        MapOverlayLine* line = w.LineGD[n - 1];
        line->setPoints(x, y, x, y);
        if (n >= 2) {
            line->setColor(w.LineGD[0]->color());
            // the previous segment ends at this press itself, where the pointer tracking has
            // normally left it
            w.LineGD[n - 2]->setEnd(x, y);
        }
        line->show();
        showMapHint(w, n == 1 ? QStringLiteral("提示：请用鼠标在图上确定下一个点。")
                           : QStringLiteral("提示：请用鼠标在图上确定下一个点，[回车]存盘 或 [ESC]取消。"));
    }

    //! Shows the elements 0 to count − 1 of LineGD as the segments between the route's
    //! vertices, at the picture positions that `transform` gives their metres.
    void layRouteSegments(const MapTransform& transform, int count)
    {
        for (int k = 0; k < count; ++k) {
            const PicturePoint a = transform.toPicture(w.routeVertices[k]);
            const PicturePoint b = transform.toPicture(w.routeVertices[k + 1]);
            w.LineGD[k]->setPoints(a.x, a.y, b.x, b.y);
            w.LineGD[k]->setColor(w.LineGD[0]->color());
            w.LineGD[k]->show();
        }
    }

    void storeRoute()
    {
        const MapTransform transform = w.mapTransform();
        const int n = w.routeVertexCount;
        if (!transform.canConvertToWorld() || w.projectDb == nullptr || static_cast<int>(w.routeVertices.size()) < n)
            return;
        w.Lbltishi->setVisible(false);
        // each vertex as it was pressed, in metres, whatever zoom the picture shows now
        const std::vector<WorldPoint> pressed(w.routeVertices.begin(), w.routeVertices.begin() + n);
        std::vector<WorldPoint> world;
        const std::string route = roundedPointListText(pressed, &world);
        try {
            if (!storeHazardSourceRoute(*w.projectDb, selectedId(), route, world[0].x, world[0].y)) {
                hideRouteLines(w, n);
                w.routeVertexCount = 0;
                showMapHint(w, notStoredHint);
                return;
            }
        } catch (const std::exception& failure) {
            // the drawing stays, so that Enter can try again
            w.dialogs().inform(dbFailureText(failure));
            return;
        }
        // the map's picture, and every picture exported from it, shows the route as stored in
        // place of the old one; what was drawn over it goes, as for a deleted source: contours
        // of a risk the store has made due again, zones around where the source no longer lies
        w.redrawMapLayers(Formtest::DrawnOverLayers::Drop);
        layRouteSegments(transform, n - 1);
        w.LineGD[n - 1]->hide();
        w.routeVertexCount = 0;
        w.clearMapMode();
        w.Pic1->setCursor(Qt::ArrowCursor);
    }

    void discardRoute()
    {
        w.Lbltishi->setVisible(false);
        hideRouteLines(w, static_cast<int>(w.LineGD.size()));
        w.routeVertexCount = 0;
        if (w.Listwxy->count() == 0 || selectedRow() < 0 || w.projectDb == nullptr)
            return;
        std::optional<std::string> route;
        try {
            route = storedHazardSourceRoute(*w.projectDb, selectedId());
        } catch (const std::exception& failure) {
            w.dialogs().inform(QString::fromStdString(db::reasonText(failure)));
            return;
        }
        if (!route)
            return;
        showStoredRoute(*route);
    }

    //! Draws a stored route with LineGD: element k from point k to point k + 1. Reading stops
    //! at the first item without "," or that is not a number.
    void showStoredRoute(const std::string& route)
    {
        const MapTransform transform = w.mapTransform();
        int n = 0;
        std::size_t start = 0;
        // bounded by the text: each step consumes one "|"
        for (std::size_t bar = route.find('|'); bar != std::string::npos; bar = route.find('|', start)) {
            const std::string item = route.substr(start, bar - start);
            start = bar + 1;
            const std::size_t comma = item.find(',');
            if (comma == std::string::npos)
                break;
            float x = 0;
            float y = 0;
            try {
                x = geometry::readCoordinate(std::string_view(item).substr(0, comma));
                y = geometry::readCoordinate(std::string_view(item).substr(comma + 1));
            } catch (const geometry::PointListError&) {
                break;
            }
            const PicturePoint p = transform.toPicture(x, y);
            w.Pic1->ensureLineElement(w.LineGD, QStringLiteral("LineGD"), n);
            w.LineGD[n]->setPoints(p.x, p.y, p.x, p.y);
            w.LineGD[n]->setColor(w.LineGD[0]->color());
            w.LineGD[n]->show();
            if (n > 0)
                w.LineGD[n - 1]->setEnd(p.x, p.y);
            ++n;
        }
        // the last point starts no segment
        if (n > 0)
            w.LineGD[n - 1]->hide();
    }

    Formtest& w;
};

} // namespace

std::unique_ptr<MapTool> makePlacingTool(Formtest& window) { return std::make_unique<PlacingTool>(window); }

void Formtest::mnu_wxybd_Click()
{
    if (Listwxy->currentRow() < 0)
        return;
    if (hazardReadFailed) {
        // whether a point or a route is placed comes from the read that failed
        dialogs().inform(hazards::kSourceNotRead);
        return;
    }
    // a route abandoned when another command ended the mode is not carried into this one; its
    // lines give way at the first press
    routeVertexCount = 0;
    clearMapMode();
    Pic1->setCursor(Qt::CrossCursor);
    mapMode = QStringLiteral("wxy");
    Lbltishi->setVisible(true);
    const QColor colour = PicTC[2]->backColor();
    Shapewxy->setBorderColor(colour);
    LineGD[0]->setColor(colour);
    Lbltishi->setText(hazardIsPipeline ? QStringLiteral("提示：请用鼠标在图上确定管道的起始点。")
                                       : QStringLiteral("提示：请用鼠标在图上确定当前危险源位置的中心点。"));
}

} // namespace quarnel
