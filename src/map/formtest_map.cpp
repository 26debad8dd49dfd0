// The map's part of the main window: the map picture and its markers, the
// zoom, scale and layout panels, and the map commands.
#include "app/controlfactory.h"
#include "app/formtest.h"

#include "platform/picturebox.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>

namespace quarnel {

void Formtest::buildMapControls()
{
    auto* picture = makeControl<PictureBox>(Pickuang, QStringLiteral("Pic1"), {3840, 0, 13215, 7575});
    picture->setBackColor(Qt::white);
    Pic1 = picture;
    Pictditu = makeControl<PictureBox>(centralWidget(), QStringLiteral("Pictditu"), {0, 0, 600, 600});
    Pictditu->setVisible(false);
}

void Formtest::buildMapPanels()
{
    Framemapsf = makeFrame(Pictshuxing, "Framemapsf", {}, {40, 40, 4200, 1800});
    Framemapsf->setVisible(false);
    Optsf.push_back(makeControl<QRadioButton>(Framemapsf, arrayName("Optsf", 0), {240, 240, 2400, 300},
                                              QStringLiteral("全屏显示")));
    Optsf.push_back(makeControl<QRadioButton>(Framemapsf, arrayName("Optsf", 1), {240, 660, 2400, 300},
                                              QStringLiteral("指定比例缩放")));
    Textsfbl = makeTextBox(Framemapsf, QStringLiteral("Textsfbl"), {2700, 660, 1200, 300});
    connect(Textsfbl, &QLineEdit::textChanged, this, &Formtest::Textsfbl_Change);

    Frcd = makeFrame(Pictshuxing, "Frcd", {}, {40, 40, 4200, 1500});
    Frcd->setVisible(false);
    FrameZB = makeFrame(Pictshuxing, "FrameZB", QStringLiteral("布局图形对坐标输入"), {30, 30, 4800, 2400});
    FrameZB->setVisible(false);
}

void Formtest::hideScaleBar() {}
void Formtest::prepareMapMarkers() {}
void Formtest::sizeMapMarkers() {}

void Formtest::hideMapMarkers()
{
    Pic1->setCursor(Qt::ArrowCursor);
}

void Formtest::mnu_mapinput_Click() {}
void Formtest::mnu_mapbili_Click() {}
void Formtest::mnu_masf_Click() {}
void Formtest::mnu_wxybd_Click() {}
void Formtest::mnu_renbd_Click() {}
void Formtest::HS_Change() {}
void Formtest::VS_Change() {}
void Formtest::Textsfbl_Change() {}
void Formtest::CMDbuju_Click() {}

} // namespace quarnel
