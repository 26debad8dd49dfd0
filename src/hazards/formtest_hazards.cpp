// The hazard sources' part of the main window: the hazard-source and
// accident-scenario records and their event procedures.
#include "app/controlfactory.h"
#include "app/formtest.h"

#include "platform/listselection.h"

namespace quarnel {

void Formtest::buildHazardPanels()
{
    bindClickHandler(Listwxy, [this] { Listwxy_Click(); });

    Framewxy = makeFrame(Pictshuxing, "Framewxy", {}, {40, 40, 7200, 4200});
    Framewxy->setVisible(false);
    makeCaption(Framewxy, QStringLiteral("危险源类别："), {120, 300, 2400, 300});
    Combwxy = makeCombo(Framewxy, "Combwxy", {2600, 300, 2600, 300});
    makeCaption(Framewxy, QStringLiteral("针对危险气体的安全防护设计类型："), {120, 720, 3400, 300});
    Cmbrqtype = makeCombo(Framewxy, "Cmbrqtype", {3600, 720, 3400, 300});
    makeCaption(Framewxy, QStringLiteral("最大消减速率(kg/s)："), {120, 1140, 2400, 300});
    TextXC = makeTextBox(Framewxy, QStringLiteral("TextXC"), {2600, 1140, 1200, 300});
    makeCaption(Framewxy, QStringLiteral("介质状态："), {120, 1560, 2400, 300});
    Combstat = makeCombo(Framewxy, "Combstat", {2600, 1560, 1200, 300});
    makeCaption(Framewxy, QStringLiteral("温度："), {120, 1980, 2400, 300});
    Cmbwd = makeCombo(Framewxy, "Cmbwd", {2600, 1980, 1200, 300});
    makeCaption(Framewxy, QStringLiteral("压力："), {120, 2400, 2400, 300});
    CmbYL = makeCombo(Framewxy, "CmbYL", {2600, 2400, 1200, 300});
    Cmdeditwxyms = makeButton(Framewxy, QStringLiteral("Cmdeditwxyms"), QStringLiteral("修改"), {5800, 3600, 1200, 400});
    bindClickHandler(Combwxy, [this] { Combwxy_Click(); });
    bindClickHandler(Cmbrqtype, [this] { Cmbrqtype_Click(); });
    bindClickHandler(Cmbwd, [this] { Cmbwd_Click(); });
    bindClickHandler(CmbYL, [this] { CmbYL_Click(); });
    connect(Cmdeditwxyms, &QPushButton::clicked, this, &Formtest::Cmdeditwxyms_Click);

    Framesg = makeFrame(Pictshuxing, "Framesg", {}, {40, 40, 7200, 4200});
    Framesg->setVisible(false);
    Listsgqj = makeList(Framesg, "Listsgqj", {120, 300, 3000, 3600});
    Cmdeditsg = makeButton(Framesg, QStringLiteral("Cmdeditsg"), QStringLiteral("修改"), {5800, 3600, 1200, 400});
    bindClickHandler(Listsgqj, [this] { Listsgqj_Click(); });
    connect(Cmdeditsg, &QPushButton::clicked, this, &Formtest::Cmdeditsg_Click);
}

void Formtest::Cmbrqtype_Click()
{
    // only automatic mitigation has a rate
    TextXC->setVisible(Cmbrqtype->currentIndex() == 2);
}

void Formtest::Listwxy_Click() {}
void Formtest::Listsgqj_Click() {}
void Formtest::Combwxy_Click() {}
void Formtest::Cmbwd_Click() {}
void Formtest::CmbYL_Click() {}
void Formtest::Cmdeditwxyms_Click() {}
void Formtest::Cmdeditsg_Click() {}
void Formtest::mnu_wxyDEL_Click() {}
void Formtest::mnu_wxycopy_Click() {}
void Formtest::mnu_wxyADD_Click() {}

} // namespace quarnel
