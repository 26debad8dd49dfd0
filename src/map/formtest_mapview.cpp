// The map view of the main window: rebuilding the displayed picture at the current zoom,
// the scale bar, and drawing the project's objects per layer over the picture.
#include "app/formtest.h"

#include "map/geometry/pointlist.h"
#include "map/mapdrawing.h"
#include "map/mapobjectstore.h"
#include "map/mappicture.h"
#include "map/maptransform.h"
#include "map/mapviewrules.h"
#include "platform/colourvalue.h"
#include "platform/core/twips.h"
#include "platform/db/database.h"
#include "platform/db/schema.h"
#include "platform/dialogs.h"
#include "platform/picturebox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QScrollBar>

namespace quarnel {

namespace {

const QString pictureTooLargeMessage =
    QStringLiteral("地图图片太大，系统内存不够，请将地图图片实际尺寸减小再试！");

// The scale bar's fixed place on the picture [twips].
constexpr float barLeft = 100;
constexpr float barY = 600;
constexpr float tickTop = 300;

} // namespace

MapTransform Formtest::mapTransform() const
{
    return MapTransform(mapScale, mapOriginX, mapOriginY, Pic1->heightTwips());
}

bool Formtest::RefreshMapView()
{
    Lblnddhy->setVisible(true);
    Lblbili->show();
    Line3[0]->show();
    Line3[2]->show();
    Line3[1]->show();

    const float previousScale = mapScale;
    mapScale = mapZoom * imageScale;

    // The displayed picture: the held picture at natural size, or its stretched copy,
    // which is then what later clears return to. Built completely before anything of the
    // shown picture changes, so a picture too large leaves the view as it was.
    const QImage& source = Pictditu->image();
    bool rebuilt = false;
    if (mapZoom == 1.0f) {
        rebuilt = Pic1->replacePicture(Pictditu->widthTwips(), Pictditu->heightTwips(), source);
    } else {
        const float width = Pictditu->widthTwips() * mapZoom;
        const float height = Pictditu->heightTwips() * mapZoom;
        const int w = twipsToWholePixels(width);
        const int h = twipsToWholePixels(height);
        QImage stretched;
        if (w > 0 && h > 0 && w <= MapPicture::maxSidePixels && h <= MapPicture::maxSidePixels
            && !source.isNull())
            stretched = source.scaled(w, h, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        if (!stretched.isNull() || source.isNull() || w <= 0 || h <= 0)
            rebuilt = Pic1->replacePicture(width, height, stretched);
    }
    if (!rebuilt) {
        mapScale = previousScale;
        dialogs().inform(pictureTooLargeMessage);
        return false;
    }

    for (QScrollBar* bar : {VS, HS}) {
        const ScrollRange range =
            scrollRangeFor(bar == VS ? Pic1->heightTwips() : Pic1->widthTwips());
        bar->setRange(range.minimum, range.maximum);
        bar->setSingleStep(range.smallStep);
    }
    HS->setValue(0);
    VS->setValue(0);

    if (imageScale == 0) {
        dialogs().inform(
            QStringLiteral("请在布局图上点击选择两点后，输入这两个点在地图上的相对坐标"));
        mapMode = QStringLiteral("bili");
        Pic1->setCursor(Qt::CrossCursor);
        return true;
    }

    Pic1->setFontSize(9);
    Lblbili->hide();
    const ScaleBarChoice bar =
        chooseScaleBar(Pic1->heightTwips(), mapScale, [this](const std::string& caption) {
            Lblbili->setCaption(QString::fromStdString(caption));
            return Lblbili->width();
        });
    Lblbili->setCaption(QString::fromStdString(bar.caption));
    const float b = bar.length;

    try {
        Lblbili->show();
        scaleBarLength = b;
        paintScaleBar();

        const float labelLeft = barLeft + b / 2 - Lblbili->width() / 2;
        const float labelTop = barY - Lblbili->height() - 50;
        Line3[0]->setPoints(barLeft, barY, b + barLeft, barY);
        Lblbili->move(labelLeft, labelTop);
        Line3[2]->setPoints(barLeft, tickTop, barLeft, barY);
        Line3[1]->setPoints(b + 110, tickTop, b + 110, barY);

        for (MapOverlayLine* line : LineGD)
            line->hide();
        for (MapOverlayLine* line : LineDK)
            line->hide();
        Shapewxy->hide();
        // the layers are drawn anew onto a clean picture: so far they show no source
        sourceLayerScope = SourceLayerScope();
        DrawMapObjects();
        // what is drawn from here on (contours, harm zones) lies over the layers and is kept,
        // so that the layers can be drawn again beneath it
        Pic1->keepDrawing();
    } catch (const std::exception&) {
        dialogs().inform(pictureTooLargeMessage);
    }
    return true;
}

void Formtest::paintScaleBar()
{
    const float b = scaleBarLength;
    Pic1->setDrawWidth(2);
    Pic1->setForeColor(Qt::black);
    Pic1->drawLine(barLeft, tickTop, barLeft, barY);
    Pic1->drawLine(b + 110, tickTop, b + 110, barY);
    Pic1->drawLine(barLeft, barY, b + barLeft, barY, colourFromValue(16711680));
    Pic1->setCurrentPosition(barLeft + b / 2 - Lblbili->width() / 2, barY - Lblbili->height() - 50);
    Pic1->print(Lblbili->caption(), false);
}

void Formtest::redrawMapLayers(DrawnOverLayers drawn)
{
    // a map without its layers (no picture, a drawing not yet registered) has none to redraw
    if (!Pic1->keepsDrawing())
        return;
    const bool keep = drawn == DrawnOverLayers::Keep;
    try {
        Pic1->redrawUnderneath(
            [this] {
                Pic1->setFontSize(9);
                paintScaleBar();
                drawMapLayers(sourceLayerScope);
            },
            keep);
    } catch (const std::exception&) {
        dialogs().inform(pictureTooLargeMessage);
    }
}

bool Formtest::layerShown(int layer) const
{
    return CheckTC[layer]->checkState() == Qt::Checked;
}

QColor Formtest::layerColour(int layer) const
{
    return PicTC[layer]->backColor();
}

void Formtest::DrawMapObjects()
{
    const int row = Listqy->currentRow();
    const std::optional<int> enterprise =
        row > 0 && row < static_cast<int>(enterpriseIds.size()) ? std::optional<int>(enterpriseIds[row]) : std::nullopt;
    SourceLayerScope scope;
    scope.add(enterprise);
    sourceLayerScope.add(enterprise);
    // drawn over what the picture holds: not kept with the contours and zones, since a redraw of
    // the layers beneath them draws these anew
    Pic1->drawUnkept([&] { drawMapLayers(scope); });
}

void Formtest::drawMapLayers(const SourceLayerScope& sources)
{
    if (projectDb == nullptr || !projectDb->isOpen())
        return;
    // where the point lists being drawn are stored, to name it when one cannot be read
    std::pair<const char*, const char*> reading;
    try {
        if (layerShown(0)) {
            Pic1->setForeColor(layerColour(0));
            reading = {db::schema::Enterprise::table, db::schema::Enterprise::outline};
            for (const std::string& outline : enterpriseOutlines(*projectDb))
                DrawPointListClipped(outline, true);
        }
        if (layerShown(1)) {
            Pic1->setForeColor(layerColour(1));
            reading = {db::schema::PopulationArea::table, db::schema::PopulationArea::outline};
            for (const std::string& outline : populationAreaOutlines(*projectDb))
                DrawPointListClipped(outline, true);
        }
        if (layerShown(2)) {
            Pic1->setForeColor(layerColour(2));
            const std::string pipeline = Combwxy->itemText(4).toStdString();
            const float radius = Shapewxy->width() / 2;
            const MapTransform transform = mapTransform();
            reading = {db::schema::HazardSource::table, db::schema::HazardSource::route};
            for (const HazardSourceMark& mark : hazardSourceMarks(*projectDb, sources)) {
                if (mark.category == pipeline) {
                    if (!mark.route.empty())
                        DrawPointListClipped(mark.route, false);
                    continue;
                }
                if (!mark.x || !mark.y)
                    continue;
                const PicturePoint p = transform.toPicture(*mark.x, *mark.y);
                // a source off the picture is not drawn at all, not even partly
                if (liesOnPicture(p, Pic1->widthTwips(), Pic1->heightTwips()))
                    Pic1->drawCircle(p.x, p.y, radius);
            }
        }
    } catch (const geometry::PointListError& failure) {
        dialogs().inform(QString::fromStdString(db::unreadableValueText(reading.first, reading.second, failure)));
    } catch (const std::exception& failure) {
        dialogs().inform(QString::fromStdString(db::reasonText(failure)));
    }
}

void Formtest::DrawPointListClipped(const std::string& pts, bool closed)
{
    const geometry::PointList points = geometry::ParsePointList(pts);
    const auto segments = layerOutlineSegments(points.xs, points.ys, closed, mapTransform(),
                                               Pic1->widthTwips(), Pic1->heightTwips());
    std::vector<float> ends;
    ends.reserve(segments.size() * 4);
    for (const PictureSegment& s : segments)
        ends.insert(ends.end(), {s.from.x, s.from.y, s.to.x, s.to.y});
    Pic1->drawLines(ends);
}

int Formtest::DrawSelectedBoundary(int firstLine, const std::string& pts)
{
    // One line control holds the whole outline as a polyline: a stored outline can have
    // hundreds of thousands of points, and one control per segment cost seconds and
    // hundreds of megabytes at load.
    const MapTransform transform = mapTransform();
    std::vector<float> path;
    std::string_view rest(pts);
    for (std::size_t bar = rest.find('|'); bar != std::string_view::npos; bar = rest.find('|')) {
        const std::string_view item = rest.substr(0, bar);
        const std::size_t comma = item.find(',');
        // unlike the other readers, an item without "," ends the walk
        if (comma == std::string_view::npos)
            break;
        const float x = geometry::readCoordinate(item.substr(0, comma));
        const float y = geometry::readCoordinate(item.substr(comma + 1));
        const PicturePoint p = transform.toPicture(x, y);
        path.push_back(p.x);
        path.push_back(p.y);
        if (bar + 1 == rest.size())
            break;
        rest.remove_prefix(bar + 1);
    }
    if (path.empty())
        return firstLine;
    if (path.size() > 2) {
        // closed back to the first point
        path.push_back(path[0]);
        path.push_back(path[1]);
    }
    const bool added = firstLine >= static_cast<int>(LineDK.size());
    Pic1->ensureLineElement(LineDK, QStringLiteral("LineDK"), firstLine);
    MapOverlayLine* const model = LineDK[0];
    MapOverlayLine* line = LineDK[static_cast<std::size_t>(firstLine)];
    line->setColor(model->color());
    line->setBorderWidth(model->borderWidth());
    line->setPath(std::move(path));
    line->show();
    if (added)
        DrawMapObjects();
    return firstLine + 1;
}

void Formtest::DrawPointListOnMap(const std::string& pts, std::optional<float> dx,
                                  std::optional<float> dy)
{
    const float offsetX = dx && dy ? *dx : 0;
    const float offsetY = dx && dy ? *dy : 0;
    const geometry::PointList points = geometry::ParsePointList(pts);
    for (const PictureSegment& s :
         zoneOutlineSegments(points.xs, points.ys, offsetX, offsetY, mapTransform()))
        Pic1->drawLine(s.from.x, s.from.y, s.to.x, s.to.y);
}

void Formtest::DrawZoneCircle(float radius, float x, float y)
{
    if (!(radius > 0))
        return;
    const PicturePoint p = mapTransform().toPicture(x, y);
    Pic1->drawCircle(p.x, p.y, radius * mapScale);
}

} // namespace quarnel
