// The map picture's events: the dispatch to the tool of the interaction mode, the read-outs
// every mode shares, panning by dragging, and naming the enterprise at a double-clicked spot.
#include "app/formtest.h"

#include "map/enterprisefinder.h"
#include "map/mapobjectstore.h"
#include "map/mappicture.h"
#include "map/mapmodetools.h"
#include "map/maptooltable.h"
#include "map/maptransform.h"
#include "platform/core/numtext.h"
#include "platform/db/database.h"
#include "platform/dialogs.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <cmath>

namespace quarnel {

void showMapHint(Formtest& window, const QString& text)
{
    window.Lbltishi->setText(text);
    window.Lbltishi->setVisible(true);
}

namespace {

QString metresText(float metres)
{
    return QString::fromStdString(numtext::format(metres, "0.000"));
}

//! The two-point pick hands its events to the pick's procedures; Enter stores nothing here.
class TwoPointPickTool : public MapTool {
public:
    explicit TwoPointPickTool(Formtest& window) : w(window) {}
    bool press(Qt::MouseButton button, float x, float y) override
    {
        if (button != Qt::LeftButton)
            return false;
        w.twoPointPickPress(x, y);
        return true;
    }
    void move(float x, float y) override { w.twoPointPickMove(x, y); }
    void keyUp(int key) override
    {
        if (isEscapeKey(key))
            w.twoPointPickEscape();
    }

private:
    Formtest& w;
};

} // namespace

std::unique_ptr<MapTool> makeTwoPointPickTool(Formtest& window) { return std::make_unique<TwoPointPickTool>(window); }

void Formtest::buildMapTools()
{
    mapTools_ = std::make_unique<MapToolTable>();
    MapToolTable& table = *mapTools_;
    table.set(QStringLiteral("wxy"), makePlacingTool(*this));
    table.set(QStringLiteral("qy"), makeOutlineTool(*this, OutlineTarget::EnterpriseBoundary));
    table.set(QStringLiteral("ren"), makeOutlineTool(*this, OutlineTarget::PopulationArea));
    table.set(QStringLiteral("cad"), makeCadPointTool(*this));
    table.set(QStringLiteral("Grfx"), makeRiskReadoutTool(*this));
    table.set(QStringLiteral("bili"), makeTwoPointPickTool(*this));

    // the rubber bands and read-outs follow the pointer also while no button is held
    Pic1->setMouseTracking(true);
    // a press, Enter and a double click may store what the tool drew: commands like a button's
    connect(Pic1, &MapPicture::mousePressed, this,
            [this](Qt::MouseButton button, Qt::KeyboardModifiers shift, float x, float y) {
                runCommand([&] { Pic1_MouseDown(button, shift, x, y); });
            });
    connect(Pic1, &MapPicture::mouseMoved, this, &Formtest::Pic1_MouseMove);
    connect(Pic1, &MapPicture::mouseReleased, this, &Formtest::Pic1_MouseUp);
    connect(Pic1, &MapPicture::keyReleased, this, [this](int key, Qt::KeyboardModifiers shift) {
        runCommand([&] { Pic1_KeyUp(key, shift); });
    });
    connect(Pic1, &MapPicture::doubleClicked, this, command(&Formtest::Pic1_DblClick));
}

MapToolTable& Formtest::mapTools() const { return *mapTools_; }

bool Formtest::mapPanInProgress() const
{
    return Pic1->testAttribute(Qt::WA_SetCursor) && Pic1->cursor().shape() == mapPanPointer;
}

void Formtest::showPointerPosition(float x, float y)
{
    const MapTransform transform = mapTransform();
    if (!transform.canConvertToWorld())
        return;
    const WorldPoint world = transform.toWorld(x, y);
    Lblnddhy->setText(QStringLiteral("x=") + metresText(world.x) + QStringLiteral("m  y=") + metresText(world.y) +
                      QStringLiteral("m"));
}

void Formtest::showSegmentLength(float x, float y)
{
    if (!(mapScale > 0))
        return;
    const float dx = x - mouseDownX;
    const float dy = y - mouseDownY;
    const float length = std::sqrt(dx * dx + dy * dy);
    Lblnddhy->setText(QStringLiteral("当前线段实际长度=") + metresText(length / mapScale) + QStringLiteral("m"));
}

void Formtest::Pic1_MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers, float x, float y)
{
    // every press is remembered, also one that does nothing else: the double-click search and
    // the segment read-out measure from it
    mouseDownX = x;
    mouseDownY = y;
    MapTool* tool = mapTools_->find(mapMode);
    if (tool && tool->press(button, x, y))
        return;
    // no mode, or a press the mode does not take: a drag pan starts
    Pic1->setCursor(mapPanPointer);
}

void Formtest::Pic1_MouseMove(Qt::MouseButtons, Qt::KeyboardModifiers, float x, float y)
{
    Linebd->hide();
    Shapebdwxy->hide();
    MapTool* tool = mapTools_->find(mapMode);
    if (tool)
        tool->move(x, y);
    else
        showPointerPosition(x, y);
    if (tool && !tool->dragPans())
        return;
    if (mapPanInProgress()) {
        // the picture follows the pointer by exactly the distance it moved from the pressed
        // spot, which thereby stays under the pointer
        const float dx = x - mouseDownX;
        const float dy = y - mouseDownY;
        if (dx != 0)
            Pic1->setLeftTwips(Pic1->leftTwips() + dx);
        if (dy != 0)
            Pic1->setTopTwips(Pic1->topTwips() + dy);
    }
}

void Formtest::Pic1_MouseUp(Qt::MouseButton button, Qt::KeyboardModifiers, float x, float y)
{
    if (MapTool* tool = mapTools_->find(mapMode))
        tool->release(button, x, y);
    // the crosshair of a drawing mode is not put back after a pan
    if (mapPanInProgress())
        Pic1->setCursor(Qt::ArrowCursor);
}

void Formtest::Pic1_KeyUp(int key, Qt::KeyboardModifiers)
{
    if (!isEnterKey(key) && !isEscapeKey(key))
        return;
    if (MapTool* tool = mapTools_->find(mapMode))
        tool->keyUp(key);
}

void Formtest::Pic1_DblClick()
{
    if (MapTool* tool = mapTools_->find(mapMode))
        tool->doubleClick();
    // the keyword search panel is open while its own flag is set, also when the property pane
    // around it is hidden
    if (Frfindqy == nullptr || Frfindqy->isHidden() || !(mapScale > 0) || projectDb == nullptr)
        return;
    Textfindqy->clear();
    const WorldPoint spot = mapTransform().toWorld(mouseDownX, mouseDownY);
    std::vector<EnterpriseBoundary> rows;
    std::vector<QString> names;
    try {
        for (EnterpriseNameAndBoundary& row : enterpriseNamesAndBoundaries(*projectDb)) {
            // a nameless enterprise can still be the one found; the box then stays empty
            names.push_back(QString::fromStdString(row.name));
            rows.push_back({std::move(row.boundary)});
        }
    } catch (const std::exception& failure) {
        dialogs().inform(QString::fromStdString(db::reasonText(failure)));
        return;
    }
    const EnterpriseAtSpot found = findEnterpriseAt(spot.x, spot.y, rows);
    if (found.row < 0)
        return;
    Textfindqy->setText(names[found.row]);
    if (!found.inside)
        dialogs().inform(QStringLiteral("最近的企业为：") + Textfindqy->text());
}

} // namespace quarnel
