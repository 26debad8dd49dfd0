// The scenario panel of the main window: the scenario list of the chosen hazard source
// and the scenario editor. The handlers read the panel, call the scenario editor's plain
// code and show the result.
#include "app/controlfactory.h"
#include "app/formtest.h"

#include "basedata/panelsupport.h"
#include "hazards/hazardpanelsupport.h"
#include "hazards/scenarioedit.h"
#include "hazards/scenariogeneration.h"
#include "platform/clickfilter.h"
#include "platform/dialogs.h"
#include "platform/listselection.h"

#include <QSignalBlocker>

#include <algorithm>

namespace quarnel {

namespace {

// Shown by Cmdeditsg_Click when the edit caption is pressed while scenarioReadFailed is set, so a
// scenario whose load failed cannot enter editing.
const QString kScenarioNotRead =
    QStringLiteral("没有读出所选事故情景的数据，不能修改它。请稍后重新单击列表中的这个事故情景！");

} // namespace

using basedata::fromUtf8;
using basedata::kCaptionClose;
using basedata::kCaptionDiscard;
using basedata::kCaptionEdit;
using basedata::kCaptionSave;
using basedata::toUtf8;
using hazards::idAt;
using hazards::readableAtRest;

// ================================================================ building

void Formtest::buildScenarioPanel()
{
    // The panel lives inside Pictshuxing and is built hidden; Cmddelsg_Click hides both again when
    // it closes the panel.
    Framesg = makeFrame(Pictshuxing, "Framesg", QStringLiteral("事故情景描述"), {40, 40, 7400, 6000});
    Framesg->setVisible(false);
    makeCaption(Framesg, QStringLiteral("事故情景描述"), {120, 280, 2800, 300});
    Listsgqj = makeList(Framesg, "Listsgqj", {120, 600, 2800, 4700});
    makeCaption(Framesg, QStringLiteral("事故情景名称："), {3080, 280, 1500, 300});
    Lblxielou = makeLabel(Framesg, QStringLiteral("Lblxielou"), QStringLiteral("失效情景名称"), {4580, 280, 2700, 300});
    Framexielou = makeFrame(Framesg, "Framexielou", QStringLiteral("泄漏与蒸发"), {3040, 620, 4240, 2900});
    Framexielou->setEnabled(false);
    // There are eleven slots addressed by the table's index field, but only the seven indices in
    // leakBoxOrder get a box; the rest stay null, which is why showScenarioUnread skips null
    // entries.
    Txtleakgl.assign(11, nullptr);
    // the boxes from top to bottom; their columns and labels come from the editor's table
    const int leakBoxOrder[] = {0, 8, 10, 5, 9, 6, 7};
    int slot = 0;
    for (int index : leakBoxOrder) {
        // The find_if result is dereferenced without an end check, so every index in leakBoxOrder
        // must appear in scenarioTextBoxes().
        const auto& b = *std::find_if(hazards::scenarioTextBoxes().begin(), hazards::scenarioTextBoxes().end(),
                                      [index](const hazards::ScenarioTextBox& c) { return c.index == index; });
        // Rows are 370 apart from 280 down, so slot 4 (index 9) sits at 280 + 4*370 = 1760.
        const double top = 280 + slot * 370;
        // Index 10 gets a named label kept as Lblxianshi[28], because Listsgqj_Click rewrites its
        // text with the scenario's amount label and Cmdeditsg_Click reads it back into
        // form.amountLabel; the other rows keep fixed captions.
        QLabel* caption = b.index == 10 ? makeLabel(Framexielou, arrayName("Lblxianshi", 28), fromUtf8(b.label),
                                                    {100, top, 2000, 300})
                                        : makeCaption(Framexielou, fromUtf8(b.label), {100, top, 2000, 300});
        if (b.index == 10) {
            Lblxianshi[28] = caption;
        }
        QLineEdit* box = makeTextBox(Framexielou, arrayName("Txtleakgl", b.index), {2140, top, 1980, 300});
        // The tag carries the box's database column from the same table entry.
        box->setProperty("tag", fromUtf8(b.column));
        Txtleakgl[static_cast<std::size_t>(b.index)] = box;
        ++slot;
    }
    Framesgzh = makeFrame(Framesg, "Framesgzh", QStringLiteral("事故灾害模式选择"), {3040, 3580, 4240, 1720});
    Framesgzh->setEnabled(false);
    // Caption k lines up with scenarioModeColumns()[k], scenario->modes[k], form.modes[k] and the
    // digit k in allowedModes.
    const char* modeCaptions[5] = {"扩散后发生云爆和闪火", "BLEVE火球", "池火灾", "有毒气体扩散", "整体爆炸"};
    Chksg.assign(5, nullptr);
    for (int k = 0; k < 5; ++k) {
        // the left column holds the longest caption whole
        const double left = k % 2 == 0 ? 100 : 2450;
        const double width = k % 2 == 0 ? 2300 : 1700;
        // Two boxes per row: k = 0 and 1 at 280, k = 2 and 3 at 720, and k = 4 alone in the left
        // column at 1160.
        const double top = 280 + (k / 2) * 440;
        QCheckBox* box = makeCheckBox(Framesgzh, arrayName("Chksg", k), fromUtf8(modeCaptions[k]), {left, top, width, 300});
        box->setProperty("tag", fromUtf8(hazards::scenarioModeColumns()[static_cast<std::size_t>(k)]));
        Chksg[static_cast<std::size_t>(k)] = box;
    }
    // This runs after the loop so that every label in the leak frame, including Lblxianshi[28], is
    // passed to readableAtRest.
    for (QLabel* caption : Framexielou->findChildren<QLabel*>()) {
        readableAtRest(caption);
    }
    Cmdeditsg = makeButton(Framesg, QStringLiteral("Cmdeditsg"), kCaptionEdit, {4380, 5450, 1300, 400});
    Cmddelsg = makeButton(Framesg, QStringLiteral("Cmddelsg"), kCaptionClose, {5880, 5450, 1300, 400});
    bindClickHandler(Listsgqj, [this] { Listsgqj_Click(); }, choiceGuard());
    connect(Cmdeditsg, &QPushButton::clicked, this, command(&Formtest::Cmdeditsg_Click));
    connect(Cmddelsg, &QPushButton::clicked, this, command(&Formtest::Cmddelsg_Click));
}

// ================================================================ scenario list and editor

void Formtest::showScenarioUnread()
{
    // Clears the editor when no scenario could be read; the flag set below makes Cmdeditsg_Click
    // refuse to enter editing.
    for (QLineEdit* box : Txtleakgl) {
        if (box != nullptr) {
            box->clear();
        }
    }
    for (QCheckBox* box : Chksg) {
        box->setChecked(false);
    }
    Lblxielou->clear();
    scenarioReadFailed = true;
    Cmdeditsg->setEnabled(false);
}

void Formtest::Listsgqj_Click()
{
    const int row = Listsgqj->currentRow();
    // The handler returns without touching the panel when events are off, no hazard source row is
    // chosen, the list is empty, no row is current or there is no project database; the previous
    // content then stays.
    if (!controlEventsEnabled || Listwxy->currentRow() < 0 || Listsgqj->count() == 0 || row < 0 ||
        projectDb == nullptr) {
        return;
    }
    // scenarioIds runs parallel to the list rows, so the row picks the scenario id.
    const int scenarioId = idAt(scenarioIds, row);
    std::optional<hazards::ScenarioRecord> scenario;
    // A throwing load and an absent record both clear the panel, but only the throw shows a
    // message.
    try {
        scenario = hazards::loadScenario(*projectDb, scenarioId);
    } catch (const std::exception& error) {
        showScenarioUnread();
        dialogs().inform(basedata::errorText(error));
        return;
    }
    if (!scenario) {
        showScenarioUnread();
        return;
    }
    Lblxianshi[28]->setText(fromUtf8(hazards::scenarioAmountLabel(*scenario)));
    const auto& boxes = hazards::scenarioTextBoxes();
    // texts[i] belongs to table entry i, whose index picks the Txtleakgl slot; an empty optional
    // leaves that box cleared.
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        QLineEdit* box = Txtleakgl[static_cast<std::size_t>(boxes[i].index)];
        box->clear();
        if (scenario->texts[i]) {
            box->setText(fromUtf8(*scenario->texts[i]));
        }
    }
    // Every mode box is disabled first, and only the digits '0' to '4' in allowedModes enable
    // theirs again; for example, "02" enables Chksg[0] and Chksg[2], and any other character is
    // ignored.
    for (std::size_t k = 0; k < Chksg.size(); ++k) {
        Chksg[k]->setChecked(scenario->modes[k]);
        Chksg[k]->setEnabled(false);
    }
    for (char digit : scenario->allowedModes) {
        if (digit >= '0' && digit <= '4') {
            Chksg[static_cast<std::size_t>(digit - '0')]->setEnabled(true);
        }
    }
    Lblxielou->setText(Listsgqj->item(row)->text());
    scenarioReadFailed = false;
    Cmdeditsg->setEnabled(true);
}

void Formtest::Cmdeditsg_Click()
{
    if (Listsgqj->count() == 0) {
        return;
    }
    // The caption is the mode: the edit caption enters editing, and any other caption (save)
    // stores the form.
    if (Cmdeditsg->text() == kCaptionEdit) {
        if (scenarioReadFailed) {
            dialogs().inform(kScenarioNotRead);
            return;
        }
        // Locking the hazard source frame and the list keeps the selection, and thus scenarioId,
        // fixed until the user saves or discards.
        Framewxyname->setEnabled(false);
        Listsgqj->setEnabled(false);
        Framexielou->setEnabled(true);
        Framesgzh->setEnabled(true);
        Cmddelsg->setText(kCaptionDiscard);
        Cmdeditsg->setText(kCaptionSave);
        EnableMainCommands(false);
        return;
    }
    // Without both databases the save does nothing and the panel stays in edit mode.
    if (projectDb == nullptr || systemDb == nullptr) {
        return;
    }
    hazards::ScenarioEditForm form;
    const auto& boxes = hazards::scenarioTextBoxes();
    // The form fills texts in the same table order that Listsgqj_Click reads them, trimmed.
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        form.texts[i] = toUtf8(Txtleakgl[static_cast<std::size_t>(boxes[i].index)]->text().trimmed());
    }
    for (std::size_t k = 0; k < Chksg.size(); ++k) {
        form.modes[k] = Chksg[k]->isChecked();
    }
    form.amountLabel = toUtf8(Lblxianshi[28]->text());
    // Besides the panel, the save takes the hazard source's Cmbrqtype index and the Textwxy[8] and
    // Textwxy[0] texts.
    form.containmentIndex = Cmbrqtype->currentIndex();
    form.unitCountText = toUtf8(Textwxy[8]->text());
    form.pipeDiameterText = toUtf8(Textwxy[0]->text());
    const int scenarioId = idAt(scenarioIds, Listsgqj->currentRow());
    const hazards::ScenarioEditOutcome outcome = hazards::saveScenarioForm(*projectDb, *systemDb, scenarioId, form);
    // a recomputed frequency and a capped hole size show, also when a bound refuses them
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        QLineEdit* box = Txtleakgl[static_cast<std::size_t>(boxes[i].index)];
        // saveScenarioForm may rewrite form.texts, so only boxes whose trimmed text differs from
        // the returned value are updated.
        if (toUtf8(box->text().trimmed()) != form.texts[i]) {
            box->setText(fromUtf8(form.texts[i]));
        }
    }
    // All messages are shown first, then the failure, and both can appear for one save.
    for (const std::string& message : outcome.messages) {
        dialogs().inform(fromUtf8(message));
    }
    if (outcome.failure) {
        dialogs().inform(fromUtf8(*outcome.failure));
    }
    // A refused save stays in edit mode, so the user can correct the values or discard them.
    if (!outcome.saved) {
        return;
    }
    // This undoes each step of entering edit mode.
    Framewxyname->setEnabled(true);
    Listsgqj->setEnabled(true);
    Framexielou->setEnabled(false);
    Framesgzh->setEnabled(false);
    Cmddelsg->setText(kCaptionClose);
    Cmdeditsg->setText(kCaptionEdit);
    EnableMainCommands(true);
}

void Formtest::Cmddelsg_Click()
{
    // Discard leaves edit mode and calls Listsgqj_Click, which reloads the stored scenario over
    // the unsaved edits.
    if (Listsgqj->count() > 0 && Cmddelsg->text() == kCaptionDiscard) {
        Framewxyname->setEnabled(true);
        Framexielou->setEnabled(false);
        Framesgzh->setEnabled(false);
        Listsgqj->setEnabled(true);
        Cmddelsg->setText(kCaptionClose);
        Cmdeditsg->setText(kCaptionEdit);
        Listsgqj_Click();
        EnableMainCommands(true);
        return;
    }
    // Otherwise the whole panel closes; with an empty list this happens only when the caption is
    // already the close caption.
    if (Listsgqj->count() > 0 || Cmddelsg->text() == kCaptionClose) {
        Framesg->setVisible(false);
        Pictshuxing->setVisible(false);
    }
}

} // namespace quarnel
