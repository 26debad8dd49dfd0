// The calculation chain's and the consequences' part of the main window: the
// consequence-map panel and the calculation and consequence commands.
#include "app/controlfactory.h"
#include "app/formtest.h"
#include "calc/unplacedsources.h"

#include "platform/dialogs.h"
#include "platform/listselection.h"
#include "platform/picturebox.h"

#include <QPushButton>

namespace quarnel {

void Formtest::buildCalcPanels()
{
    buildConsequenceMapPanel();
}

namespace {

//! A step's text lets the chain go on when the step calculated (empty) or had
//! nothing to calculate ("已计算"); any other text ends the chain.
bool chainGoesOn(const QString& status)
{
    return status.isEmpty() || status == QStringLiteral("已计算");
}

} // namespace

void Formtest::mnu_XZfxgr_Click()
{
    // the steps place their results on the regional map, not on a layout drawing
    if (!regionalMapShown) {
        CMDbuju->setText(QStringLiteral("调出整个区域地图"));
        CMDbuju_Click();
    }
    // each step runs its own long run: the stop button, the bars and the command lock
    // come and go with it, and a stop ends only the step that is running
    const auto stopsHere = [this](const QString& status) {
        if (chainGoesOn(status))
            return false;
        dialogs().message(status);
        return true;
    };
    // the sources the steps meet without a position are named once, after the last step
    calc::UnplacedSources unplaced;
    struct Collecting {
        Formtest& window;
        ~Collecting() { window.chainUnplaced_ = nullptr; }
    } collecting{*this};
    chainUnplaced_ = &unplaced;
    [&] {
        if (stopsHere(CalcLeakRelease(true)))
            return;
        if (stopsHere(CalcConsequences(1)))
            return;
        int mode = 1;
        if (stopsHere(CalcIndividualRisk(mode)))
            return;
        stopsHere(CalcSocietalRisk(true));
    }();
    if (!unplaced.empty() && projectDb)
        dialogs().message(QString::fromStdString(unplaced.message(*projectDb)));
}

void Formtest::reportUnplacedSources(const calc::UnplacedSources& unplaced, const QString& status)
{
    if (!status.isEmpty() || unplaced.empty())
        return;
    if (chainUnplaced_)
        chainUnplaced_->merge(unplaced);
    else if (projectDb)
        dialogs().message(QString::fromStdString(unplaced.message(*projectDb)));
}

} // namespace quarnel
