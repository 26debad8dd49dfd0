// Record panels in edit mode: the check that closing, New, Open and Save as ask before an
// unsaved record is given up.
#include "app/formtest.h"

#include "platform/dialogs.h"

#include <QPushButton>

#include <array>
#include <utility>

namespace quarnel {

namespace {

const QString savingCaption = QStringLiteral("存盘");
const QString discardQuestion = QStringLiteral("当前修改尚未存盘，是否放弃修改？");

//! A record panel: its save button ("修改"/"存盘") and the handler that discards an edit
//! (the button that reads "忽略" in edit mode).
struct RecordPanel {
    QPushButton* saveButton;
    void (Formtest::*discard)();
};

//! Every record panel of the window. A panel with an edit mode joins here.
std::array<RecordPanel, 5> recordPanels(const Formtest& w)
{
    return {{
        {w.Cmdeditqy, &Formtest::Cmdcloseqy_Click},         // enterprise
        {w.Cmdeditrenms, &Formtest::Cmdcloserenms_Click},   // population area
        {w.Cmdeditqx, &Formtest::Cmdcancelqx_Click},        // regional weather
        {w.Cmdeditwxyms, &Formtest::Cmdclosewxyms_Click},   // hazard source
        {w.Cmdeditsg, &Formtest::Cmddelsg_Click},           // accident scenario
    }};
}

bool editing(const RecordPanel& panel)
{
    return panel.saveButton != nullptr && panel.saveButton->text() == savingCaption;
}

} // namespace

bool Formtest::recordPanelInEditMode() const
{
    for (const RecordPanel& panel : recordPanels(*this)) {
        if (editing(panel))
            return true;
    }
    // the hazard panels' own test of their edit mode says the same of their two buttons
    return hazardPanelsEditing();
}

bool Formtest::mayDiscardRecordEdits()
{
    if (!recordPanelInEditMode())
        return true;
    if (!dialogs().askYesNo(discardQuestion))
        return false;
    for (const RecordPanel& panel : recordPanels(*this)) {
        if (editing(panel))
            (this->*panel.discard)();
    }
    return true;
}

} // namespace quarnel
