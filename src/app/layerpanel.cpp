// The layer panel Frametc: shows or hides each map layer and sets its colour. A change
// is stored in table 图层 at once; the map is redrawn by the panel's button "实施".
#include "app/formtest.h"

#include "app/layerstore.h"
#include "platform/colourvalue.h"
#include "platform/db/database.h"
#include "platform/dialogs.h"
#include "platform/picturebox.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>
#include <QSignalBlocker>

namespace quarnel {

namespace {

const QString closeCaption = QStringLiteral("关闭");
const QString applyCaption = QStringLiteral("实施");

//! The value a layer check box stores: 1 ticked, 0 not, 2 grey.
int checkValue(const QCheckBox* box)
{
    switch (box->checkState()) {
    case Qt::Checked: return 1;
    case Qt::PartiallyChecked: return 2;
    default: return 0;
    }
}

} // namespace

void Formtest::wireLayerPanel()
{
    CmdTCok = Frametc->findChild<QPushButton*>(QStringLiteral("CmdTCok"));
    connect(CmdTCok, &QPushButton::clicked, this, command(&Formtest::CmdTCok_Click));
    for (int i = 0; i < static_cast<int>(CheckTC.size()); ++i) {
        // like the original's click event, also raised when code sets the value
        connect(CheckTC[i], &QCheckBox::stateChanged, this, [this, i] { CheckTC_Click(i); });
        connect(PicTC[i], &PictureBox::mousePressed, this, [this, i](Qt::MouseButton button) {
            if (button == Qt::LeftButton)
                PicTC_Click(i);
        });
    }
}

void Formtest::mnu_tc_Click()
{
    clearMapMode();
    Pictleft->setVisible(true);
    sizeLeftPaneAround(Frametc);
    Form_Resize();
    CloseAllPanels();
    Frametc->setVisible(true);
}

void Formtest::CheckTC_Click(int index)
{
    // project loading sets the boxes while the panel is hidden: that must not write
    if (Frametc->isHidden() || projectDb == nullptr)
        return;
    QCheckBox* box = CheckTC[index];
    try {
        if (storeLayerShown(*projectDb, index, checkValue(box)))
            CmdTCok->setText(applyCaption);
    } catch (const std::exception& failure) {
        // the box goes back to what the project holds
        const QSignalBlocker blocker(box);
        box->setCheckState(box->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
        dialogs().inform(QStringLiteral("图层设置保存失败：") + QString::fromStdString(db::reasonText(failure)));
    }
}

void Formtest::PicTC_Click(int index)
{
    PictureBox* swatch = PicTC[index];
    const QColor previous = swatch->backColor();
    const std::optional<QColor> chosen = dialogs().chooseColor(previous);
    if (!chosen || !chosen->isValid())
        return;
    swatch->setBackColor(*chosen);
    if (projectDb == nullptr)
        return;
    try {
        if (storeLayerColour(*projectDb, index, colourValue(*chosen)))
            CmdTCok->setText(applyCaption);
    } catch (const std::exception& failure) {
        swatch->setBackColor(previous);
        dialogs().inform(QStringLiteral("图层颜色保存失败：") + QString::fromStdString(db::reasonText(failure)));
    }
}

void Formtest::CmdTCok_Click()
{
    if (CmdTCok->text() != closeCaption) {
        RefreshMapView();
        CmdTCok->setText(closeCaption);
    }
    clearMapMode();
    Pictleft->setVisible(false);
    Form_Resize();
    CloseAllPanels();
}

} // namespace quarnel
