// The calculation chain's and the consequences' part of the main window: the
// consequence-map panel and the calculation and consequence commands.
#include "app/controlfactory.h"
#include "app/formtest.h"

#include "platform/listselection.h"
#include "platform/picturebox.h"

namespace quarnel {

void Formtest::buildCalcPanels()
{
    Framehg = makeFrame(Pictleft, "Framehg", QStringLiteral("事故后果图选择输出"), {20, 20, 3600, 6200});
    Framehg->setVisible(false);
    struct Row { const char* caption; const char* name; QComboBox* Formtest::*combo; };
    const Row rows[] = {
        {"选择企业名称：", "Cmbqysel", &Formtest::Cmbqysel},
        {"选择当前危险源：", "Cmbwxy", &Formtest::Cmbwxy},
        {"选择当前事故情景：", "Cmbsgqjname", &Formtest::Cmbsgqjname},
        {"选择当前灾害模式：", "Cmbzhms", &Formtest::Cmbzhms},
        {"风向：", "CMBF", &Formtest::CMBF},
    };
    double top = 300;
    for (const Row& row : rows) {
        makeCaption(Framehg, QString::fromUtf8(row.caption), {120, top, 3360, 280});
        this->*row.combo = makeCombo(Framehg, row.name, {120, top + 290, 3360, 300});
        top += 700;
    }
    const char* zones[] = {"死亡区域", "重伤区域", "轻伤区域", "多米诺效应区域"};
    for (int i = 0; i < 4; ++i) {
        Chkhg.push_back(makeCheckBox(Framehg, arrayName("Chkhg", i), QString::fromUtf8(zones[i]),
                                     {120.0 + (i % 2) * 1700, top + (i / 2) * 360, 1650, 300}));
    }
    Cmdclosehg = makeButton(Framehg, QStringLiteral("Cmdclosehg"), QStringLiteral("关闭"), {2280, 5600, 1200, 400});
    bindClickHandler(Cmbqysel, [this] { Cmbqysel_Click(); });
    bindClickHandler(Cmbwxy, [this] { Cmbwxy_Click(); });
    bindClickHandler(Cmbsgqjname, [this] { Cmbsgqjname_Click(); });
    bindClickHandler(Cmbzhms, [this] { Cmbzhms_Click(); });
    connect(Cmdclosehg, &QPushButton::clicked, this, &Formtest::Cmdclosehg_Click);
}

void Formtest::mnu_XZfxgr_Click() {}
void Formtest::mnu_SGHG_x_Click() {}
void Formtest::mnu_hgbiao_x_Click() {}
void Formtest::Cmdclosehg_Click() {}
void Formtest::Cmbqysel_Click() {}
void Formtest::Cmbwxy_Click() {}
void Formtest::Cmbsgqjname_Click() {}
void Formtest::Cmbzhms_Click() {}

} // namespace quarnel
