// The outline modes of the map: drawing an enterprise boundary ("qy") or a population-area
// outline ("ren") vertex by vertex, and the two modes that share their pointer tracking, the
// CAD reference point ("cad") and the risk read-out ("Grfx").
//
// While an outline of n vertices is drawn the lines LineDK have fixed roles: element 0 the
// first edge (the open edge while there is one vertex), element 1 from two vertices on the
// closing line from the pointer back to vertex 0, element k (2 <= k <= n - 1) the edge from
// vertex k - 1 to vertex k, element n the open edge from the newest vertex to the pointer.
#include "app/formtest.h"

#include "basedata/populationareastore.h"
#include "map/drawnoutline.h"
#include "map/mapmodetools.h"
#include "map/mapplacementstore.h"
#include "map/mappicture.h"
#include "map/maptransform.h"
#include "platform/db/database.h"
#include "platform/dialogs.h"
#include "platform/picturebox.h"

#include <QLabel>
#include <QListWidget>

namespace quarnel {

namespace {

void hideOutlineLines(Formtest& w)
{
    for (MapOverlayLine* line : w.LineDK)
        line->hide();
}

//! Esc in the outline modes: the outline in progress is dropped; the mode stays.
void discardOutline(Formtest& w)
{
    w.Lbltishi->setVisible(false);
    hideOutlineLines(w);
    w.boundaryVertexCount = 0;
}

//! The pointer tracking of the outline modes: the marker stroke, the open edge and the
//! closing line follow the pointer; the read-out shows the segment or the position.
void trackOutline(Formtest& w, float x, float y)
{
    w.Linebd->setPoints(x, y, x + 200, y + 200);
    w.Linebd->show();
    const int n = w.boundaryVertexCount;
    if (n <= 0) {
        w.showPointerPosition(x, y);
        return;
    }
    w.showSegmentLength(x, y);
    if (n == 1) {
        w.LineDK[0]->setEnd(x, y);
    } else if (n < static_cast<int>(w.LineDK.size())) {
        w.LineDK[1]->setStart(x, y);
        w.LineDK[n]->setEnd(x, y);
    }
}

class OutlineTool : public MapTool {
public:
    OutlineTool(Formtest& window, OutlineTarget target) : w(window), target(target) {}

    bool press(Qt::MouseButton button, float x, float y) override
    {
        if (button != Qt::LeftButton)
            return false;
        if (selectedRow() < 0)
            return true;
        addVertex(x, y);
        return true;
    }

    void move(float x, float y) override { trackOutline(w, x, y); }

    void keyUp(int key) override
    {
        if (isEscapeKey(key))
            discardOutline(w);
        else if (isEnterKey(key) && w.boundaryVertexCount >= 3 && selectedRow() >= 0)
            store();
    }

private:
    QListWidget* list() const { return target == OutlineTarget::PopulationArea ? w.Listren : w.Listqy; }
    const std::vector<int>& ids() const
    {
        return target == OutlineTarget::PopulationArea ? w.populationAreaIds : w.enterpriseIds;
    }
    int selectedRow() const
    {
        const int row = list()->currentRow();
        return row >= 0 && row < list()->count() ? row : -1;
    }

    void addVertex(float x, float y)
    {
        const MapTransform transform = w.mapTransform();
        // a vertex is kept in metres: where the picture has no scale there is none to keep
        if (!transform.canConvertToWorld())
            return;
        const int n = w.boundaryVertexCount + 1;
        w.boundaryVertices.resize(n - 1);
        w.boundaryVertices.push_back(transform.toWorld(x, y));
        w.Pic1->ensureLineElement(w.LineDK, QStringLiteral("LineDK"), n);
        w.boundaryVertexCount = n;
        for (int k = n; k < static_cast<int>(w.LineDK.size()); ++k)
            w.LineDK[k]->hide();
        MapOverlayLine* first = w.LineDK[0];
        if (n == 1) {
            first->setPoints(x, y, x, y);
            first->show();
            showMapHint(w, QStringLiteral("提示：请用鼠标在图上确定下一个点，[ESC]取消。"));
            return;
        }
        w.Lbltishi->setVisible(true);
        if (n > 2)
            w.Lbltishi->setText(QStringLiteral("提示：请用鼠标在图上确定下一个点，[回车]存盘 或 [ESC]取消。"));
        // the lines are laid out again from the vertices in metres, so that after a zoom
        // between two presses they stand where their vertices now are; the newest vertex is
        // the press itself, where the pointer tracking has normally left the open edge
        const auto vertex = [&](int j) {
            return j == n - 1 ? PicturePoint{x, y} : transform.toPicture(w.boundaryVertices[j]);
        };
        const QColor colour = first->color();
        const auto lay = [&](int element, PicturePoint a, PicturePoint b) {
            MapOverlayLine* line = w.LineDK[element];
            line->setPoints(a.x, a.y, b.x, b.y);
            line->setColor(colour);
            line->show();
        };
        first->setPoints(vertex(0).x, vertex(0).y, vertex(1).x, vertex(1).y);
        first->show();
        for (int k = 2; k <= n - 1; ++k)
            lay(k, vertex(k - 1), vertex(k));
        // the closing line from the far end of the first edge back to its start, until the
        // pointer moves
        lay(1, vertex(1), vertex(0));
        lay(n, vertex(n - 1), vertex(n - 1));
    }

    void store()
    {
        const MapTransform transform = w.mapTransform();
        const int n = w.boundaryVertexCount;
        if (!transform.canConvertToWorld() || w.projectDb == nullptr ||
            static_cast<int>(w.boundaryVertices.size()) < n)
            return;
        w.Lbltishi->setVisible(false);
        // each vertex as it was pressed, in metres, whatever zoom the picture shows now
        const std::vector<WorldPoint> drawn(w.boundaryVertices.begin(), w.boundaryVertices.begin() + n);
        std::vector<WorldPoint> ordered;
        for (int i : outlineStoreOrder(drawn))
            ordered.push_back(drawn[i]);
        const std::string outline = roundedPointListText(ordered);
        const int row = selectedRow();
        const int id = row < static_cast<int>(ids().size()) ? ids()[row] : -1;
        bool stored = false;
        try {
            if (target == OutlineTarget::PopulationArea)
                stored = basedata::storePopulationAreaOutline(*w.projectDb, id, outline, w.Pic1->widthTwips(),
                                                              w.mapScale)
                             .has_value();
            else
                stored = storeEnterpriseBoundary(*w.projectDb, id, outline);
        } catch (const std::exception& failure) {
            // the drawing stays, so that Enter can try again
            w.dialogs().inform(QStringLiteral("数据库写入失败！") + QString::fromStdString(db::reasonText(failure)));
            return;
        }
        if (!stored) {
            hideOutlineLines(w);
            w.boundaryVertexCount = 0;
            showMapHint(w, notStoredHint);
            return;
        }
        // the map draws the stored outline with its layer, as it draws every stored one, so
        // that it stays on the map and in every picture exported from it, in place of the one
        // it replaces; the contours and zones drawn over the map stay, and so does the view
        const QColor colour = w.LineDK[0]->color();
        const int layer = target == OutlineTarget::PopulationArea ? 1 : 0;
        if (w.layerShown(layer))
            w.redrawMapLayers(Formtest::DrawnOverLayers::Keep);
        // the lines show the outline as stored, closed back to its first vertex
        for (int k = 0; k < n; ++k) {
            const PicturePoint a = transform.toPicture(ordered[k]);
            const PicturePoint b = transform.toPicture(ordered[(k + 1) % n]);
            w.LineDK[k]->setPoints(a.x, a.y, b.x, b.y);
            w.LineDK[k]->setColor(colour);
            w.LineDK[k]->show();
        }
        w.LineDK[n]->hide();
        w.boundaryVertexCount = 0;
        w.clearMapMode();
        w.Pic1->setCursor(Qt::ArrowCursor);
    }

    Formtest& w;
    OutlineTarget target;
};

//! Enter in the modes that only share the outline's pointer tracking stores nothing; Esc drops
//! an outline left in progress, as in the outline modes.
void keyOutsideOutlineModes(Formtest& w, int key)
{
    if (isEscapeKey(key))
        discardOutline(w);
}

class CadPointTool : public MapTool {
public:
    explicit CadPointTool(Formtest& window) : w(window) {}
    bool press(Qt::MouseButton, float x, float y) override
    {
        w.CadReferencePointPress(x, y);
        return true;
    }
    void move(float x, float y) override { trackOutline(w, x, y); }
    void keyUp(int key) override { keyOutsideOutlineModes(w, key); }

private:
    Formtest& w;
};

class RiskReadoutTool : public MapTool {
public:
    explicit RiskReadoutTool(Formtest& window) : w(window) {}
    //! The read-out needs no press; a press never starts an outline or a pan here.
    bool press(Qt::MouseButton, float, float) override { return true; }
    void move(float x, float y) override
    {
        if (w.mapScale > 0)
            w.ShowRiskAtPointer(x, y);
    }
    void keyUp(int key) override { keyOutsideOutlineModes(w, key); }
    bool dragPans() const override { return false; }

private:
    Formtest& w;
};

//! Enters an outline mode for the selected row of `list`; with no selected row nothing happens.
void enterOutlineMode(Formtest& w, QListWidget* list, const QString& mode, int layer, int width)
{
    if (list->currentRow() < 0)
        return;
    // an outline abandoned when another command ended its mode is not carried into this one;
    // its lines give way at the first press
    w.boundaryVertexCount = 0;
    w.clearMapMode();
    w.Pic1->setCursor(Qt::CrossCursor);
    w.mapMode = mode;
    showMapHint(w, QStringLiteral("提示：请用鼠标在图上确定起始点。"));
    w.LineDK[0]->setColor(w.PicTC[layer]->backColor());
    w.LineDK[0]->setBorderWidth(width);
}

} // namespace

std::unique_ptr<MapTool> makeOutlineTool(Formtest& window, OutlineTarget target)
{
    return std::make_unique<OutlineTool>(window, target);
}

std::unique_ptr<MapTool> makeCadPointTool(Formtest& window) { return std::make_unique<CadPointTool>(window); }

std::unique_ptr<MapTool> makeRiskReadoutTool(Formtest& window) { return std::make_unique<RiskReadoutTool>(window); }

void Formtest::mnu_qybd_Click() { enterOutlineMode(*this, Listqy, QStringLiteral("qy"), 0, 3); }

void Formtest::mnu_renbd_Click() { enterOutlineMode(*this, Listren, QStringLiteral("ren"), 1, 1); }

} // namespace quarnel
