// The calculation chain's and the consequences' part of the main window: the
// consequence-map panel and the calculation and consequence commands.
#include "app/controlfactory.h"
#include "app/formtest.h"

#include "platform/listselection.h"
#include "platform/picturebox.h"

namespace quarnel {

void Formtest::buildCalcPanels()
{
    buildConsequenceMapPanel();
}

void Formtest::mnu_XZfxgr_Click() {}

} // namespace quarnel
