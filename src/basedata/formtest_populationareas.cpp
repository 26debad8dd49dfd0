// The population-area list and its panel: showing, adding, editing, saving and
// deleting areas, and the owner and type choices with the type's defaults.
#include "app/formtest.h"

#include "platform/core/texttrim.h"
#include "basedata/panelsupport.h"
#include "basedata/populationareaname.h"
#include "basedata/populationareastore.h"
#include "map/mappicture.h"
#include "platform/core/numtext.h"
#include "platform/db/database.h"
#include "platform/dialogs.h"
#include "platform/listselection.h"
#include "platform/picturebox.h"
#include "platform/popupmenu.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>

namespace quarnel {

using basedata::fromUtf8;
using basedata::kCaptionClose;
using basedata::kCaptionDiscard;
using basedata::kCaptionEdit;
using basedata::kCaptionSave;
using basedata::toUtf8;

namespace {

const QString kNewAreaItem = QStringLiteral("新添加的人口区");
const QString kPublicOwner = QStringLiteral("公共区域");

// Maps a list row to its stored area id through populationAreaIds, which runs parallel to Listren.
// A row outside the vector, including -1 when nothing is selected, gives 0. An added row not saved
// yet holds -1.
int areaIdAt(const Formtest& w, int row)
{
    if (row < 0 || row >= static_cast<int>(w.populationAreaIds.size())) {
        return 0;
    }
    return w.populationAreaIds[static_cast<std::size_t>(row)];
}

//! The last row is an added area not saved yet.
bool addingArea(const Formtest& w)
{
    // Only the last row can be an unsaved addition, because mnu_renADD_Click always appends.
    return w.Listren->count() > 0 && areaIdAt(w, w.Listren->count() - 1) == -1;
}

// The button captions double as the panel's mode: Cmdeditrenms_Click and Cmdcloserenms_Click
// branch on them. The detail frame is locked and the name list frame is usable.
void areaPanelToViewMode(Formtest& w)
{
    w.Framerenms->setEnabled(false);
    w.Framerenname->setEnabled(true);
    w.Cmdeditrenms->setText(kCaptionEdit);
    w.Cmdcloserenms->setText(kCaptionClose);
}

// The opposite of view mode: the list frame is locked while the detail boxes are editable, and the
// buttons read Save and Discard.
void areaPanelToEditMode(Formtest& w)
{
    w.Framerenname->setEnabled(false);
    w.Framerenms->setEnabled(true);
    w.Cmdeditrenms->setText(kCaptionSave);
    w.Cmdcloserenms->setText(kCaptionDiscard);
}

//! The text a drop-down box shows: its selected entry, or with none selected the
//! text put there by setShownText.
QString shownText(const QComboBox* box)
{
    return box->currentIndex() >= 0 ? box->currentText() : box->placeholderText();
}

//! Shows a text in a drop-down box: its entry when it has one, otherwise the text
//! itself with no entry selected (a stored value that is not in the list).
void setShownText(QComboBox* box, const QString& text)
{
    // findText gives -1 for a text that is not listed, which clears the selection so the
    // placeholder shows it. Blocking signals keeps Cmbren_Click and Cmbrss_Click from running and
    // overwriting the defaults or the name.
    const int index = box->findText(text);
    const QSignalBlocker quiet(box);
    box->setCurrentIndex(index);
    box->setPlaceholderText(index >= 0 ? QString() : text);
}

basedata::PopulationAreaTexts panelTexts(const Formtest& w)
{
    basedata::PopulationAreaTexts texts;
    // The order matches the Textren boxes 0 to 4. Bounding by both sizes leaves the extra fields
    // at their defaults when the window has fewer boxes.
    std::string* fields[] = {&texts.name, &texts.headCount, &texts.presenceRate, &texts.thermalFactor,
                             &texts.blastFactor};
    for (std::size_t i = 0; i < w.Textren.size() && i < std::size(fields); ++i) {
        *fields[i] = toUtf8(w.Textren[i]->text());
    }
    // The shown text, not the selected entry, so a stored type missing from the list is saved
    // unchanged.
    texts.type = toUtf8(shownText(w.Cmbren));
    texts.onSite = w.Chkren->isChecked();
    return texts;
}

void emptyAreaPanel(Formtest& w)
{
    for (QLineEdit* box : w.Textren) {
        box->clear();
    }
    setShownText(w.Cmbren, QString());
}

}  // namespace

void Formtest::Listren_Click()
{
    Lbltishi->setVisible(false);
    // Returns early while events are disabled or no project is open. The tip label is hidden in
    // every case.
    if (!controlEventsEnabled || !projectDb) {
        return;
    }
    clearMapMode();
    basedata::hideSelectedBoundary(*this);
    // While the last row is an unsaved addition (id -1), or has no id (0), the panel keeps what is
    // being typed instead of loading a record.
    if (Listren->count() == 0 || areaIdAt(*this, Listren->count() - 1) <= 0) {
        return;
    }
    // With no current row the id is 0 and no record is expected. The boxes then keep their text,
    // but the owner below is still set from the name.
    const auto record = basedata::findPopulationArea(*projectDb, areaIdAt(*this, Listren->currentRow()));
    if (record) {
        std::optional<QPointF> firstVertex;
        if (record->outline) {
            // The outline's first vertex is kept so that the map is centred only after the boxes
            // are filled.
            firstVertex = basedata::showSelectedOutline(*this, 1, 2, *record->outline);
        }
        const std::string* values[] = {&record->texts.name, &record->texts.headCount, &record->texts.presenceRate,
                                       &record->texts.thermalFactor, &record->texts.blastFactor};
        for (std::size_t i = 0; i < Textren.size() && i < std::size(values); ++i) {
            Textren[i]->setText(fromUtf8(*values[i]));
        }
        setShownText(Cmbren, fromUtf8(record->texts.type));
        Chkren->setChecked(record->texts.onSite);
        if (firstVertex) {
            basedata::centreMapOn(*this, firstVertex->x(), firstVertex->y());
        }
    }

    // The owner follows the name: an on-site area names its enterprise before the ":".
    // With the enterprise entry present it is selected, also for an area of another
    // enterprise, whose name then keeps its own prefix when saved.
    setShownText(Cmbrss, kPublicOwner);
    const auto owner = Textren.empty() ? std::nullopt : basedata::onSiteOwner(toUtf8(Textren[0]->text()));
    if (owner) {
        if (Cmbrss->count() > 1) {
            selectItem(Cmbrss, 1);
        } else {
            // Without an enterprise entry, the owner text is shown with no entry selected. A save
            // then sees index -1, which it treats as a public owner.
            setShownText(Cmbrss, fromUtf8(*owner));
        }
    } else {
        selectItem(Cmbrss, 0);
    }
}

void Formtest::Listren_MouseUp(Qt::MouseButton, Qt::KeyboardModifiers, double x, double y)
{
    const bool hasRows = Listren->count() > 0;
    popUpListMenu(*this, *mnu_ren, *Listren, x, y,
                  {{mnu_renbd, hasRows},
                   {mnu_renms, hasRows},
                   {mnu_renDEL, hasRows},
                   {mnu_renfind, hasRows},
                   {mnu_renADD, true}},
                  mnu_renbd);
}

void Formtest::Cmbrss_Click()
{
    // The type shown before the reload is remembered so that it survives the change of owner when
    // the new list also has it.
    const QString remembered = Cmbren->count() > 0 ? shownText(Cmbren) : QString();
    // Entry 0 of Cmbrss is the public owner; any later entry asks for the plant area types.
    const bool plantTypes = Cmbrss->currentIndex() > 0;
    {
        const QSignalBlocker quiet(Cmbren);
        Cmbren->clear();
        if (systemDb && systemDb->isOpen()) {
            for (const auto& type : basedata::listAreaTypes(*systemDb, plantTypes)) {
                Cmbren->addItem(fromUtf8(type));
            }
        }
    }
    int chosen = 0;
    // No break, so the last entry equal to the remembered text wins; with no match the first entry
    // is chosen.
    for (int i = 0; i < Cmbren->count(); ++i) {
        if (Cmbren->itemText(i) == remembered) {
            chosen = i;
        }
    }
    // Clears any unlisted text that setShownText left, so it cannot show once the list is
    // refilled.
    Cmbren->setPlaceholderText(QString());
    // When selectItem reports false, the type's defaults and the proposed name are applied
    // directly.
    if (!selectItem(Cmbren, chosen)) {
        Cmbren_Click();
    }
}

void Formtest::Cmbren_Click()
{
    // Acts only in edit mode, when the detail frame is enabled inside Frameren. In view mode,
    // choosing a type changes nothing.
    if (!Framerenms->isEnabledTo(Frameren) || !systemDb || !systemDb->isOpen()) {
        return;
    }
    const QString typeName = shownText(Cmbren);
    Chkren->setChecked(basedata::isPlantType(toUtf8(typeName)));
    if (const auto type = basedata::findAreaType(*systemDb, toUtf8(typeName))) {
        // The type's defaults fill boxes 2 to 4 in this order. A missing default empties its box.
        // For example, a type with presence rate 0.5 and no thermal factor sets box 2 from 0.5 and
        // clears box 3.
        const std::optional<double>* defaults[] = {&type->presenceRate, &type->thermalFactor, &type->blastFactor};
        for (std::size_t i = 0; i < std::size(defaults); ++i) {
            if (i + 2 < Textren.size()) {
                Textren[i + 2]->setText(*defaults[i] ? fromUtf8(quarnel::numtext::doubleText(**defaults[i]))
                                                     : QString());
            }
        }
    }
    if (!Textren.empty()) {
        const bool enterpriseOwner = Cmbrss->currentIndex() > 0;
        // The current name is passed in so that proposedAreaName can build on what was already
        // typed.
        Textren[0]->setText(fromUtf8(basedata::proposedAreaName(
            enterpriseOwner, toUtf8(shownText(Cmbrss)), toUtf8(typeName), toUtf8(Textren[0]->text()))));
    }
}

void Formtest::mnu_renADD_Click()
{
    {
        const QSignalBlocker quiet(Listren);
        Listren->addItem(kNewAreaItem);
    }
    // Example: with three rows and three ids, the new row is 3, the vector grows to four, and
    // ids[3] becomes -1. This marks the addition for addingArea.
    const auto row = static_cast<std::size_t>(Listren->count() - 1);
    if (populationAreaIds.size() <= row) {
        populationAreaIds.resize(row + 1, 0);
    }
    populationAreaIds[row] = -1;
    for (QLineEdit* box : Textren) {
        box->clear();
    }
    // Starts the new area with the public owner (entry 0).
    selectItem(Cmbrss, 0);
    sizePropertyPaneAround(Frameren);
    Pictshuxing->setVisible(true);
    Frameren->setVisible(true);
    // Edit mode is set before the row is selected. Listren_Click then finds the -1 id and leaves
    // the emptied boxes alone.
    areaPanelToEditMode(*this);
    selectItem(Listren, Listren->count() - 1);
    // The other main commands stay off until Save or Discard ends the addition.
    EnableMainCommands(false);
}

void Formtest::Cmdeditrenms_Click()
{
    if (Cmdeditrenms->text() == kCaptionEdit) {
        // An area must be selected: a save never writes another area's record.
        if (Listren->currentRow() < 0) {
            dialogs().inform(QStringLiteral("请先在列表中选择一个人口区域！"));
            return;
        }
        areaPanelToEditMode(*this);
        EnableMainCommands(false);
        return;
    }

    // Every box must hold more than blanks. The refusal names the box through its label of the
    // same index, or shows no caption when there is none.
    for (std::size_t i = 0; i < Textren.size(); ++i) {
        if (trimBlanks(toUtf8(Textren[i]->text())).empty()) {
            const QString caption = i < Lblren.size() && Lblren[i] ? Lblren[i]->text() : QString();
            dialogs().inform(caption + QStringLiteral(" 没有填写！"));
            return;
        }
    }
    if (shownText(Cmbren).isEmpty()) {
        dialogs().inform(QStringLiteral("类型必须选择！"));
        return;
    }
    QString headCount = Textren.size() > 1 ? Textren[1]->text() : QString();
    // Spaces are removed first, so a count typed with spaces between the digits still parses.
    headCount.remove(u' ');
    const std::optional<double> headCountNumber = quarnel::numtext::parseNumber(toUtf8(headCount));
    if (!headCountNumber) {
        dialogs().inform(QStringLiteral("人口总数必须填写！请填写。"));
        return;
    }
    if (!basedata::headCountWithinBound(*headCountNumber)) {
        const QString caption = Lblren.size() > 1 && Lblren[1] ? Lblren[1]->text() : QString();
        dialogs().inform(fromUtf8(basedata::headCountRangeRefusal(toUtf8(caption))));
        return;
    }
    if (const std::optional<int> factor = basedata::firstFactorOutsideZeroToOne(panelTexts(*this))) {
        // The factor index 0 to 2 maps to boxes 2 to 4. For example, factor 1 (the thermal factor)
        // takes its caption from label 3.
        const std::size_t box = static_cast<std::size_t>(*factor) + 2;
        const QString caption = box < Lblren.size() && Lblren[box] ? Lblren[box]->text() : QString();
        dialogs().inform(caption + QStringLiteral("必须在0和1之间！"));
        return;
    }
    const bool enterpriseOwner = Cmbrss->currentIndex() > 0;
    // The name gets its owner form before the length check. If the check refuses, the rewritten
    // name stays in the box.
    Textren[0]->setText(fromUtf8(basedata::toPopulationAreaName(toUtf8(Textren[0]->text()), enterpriseOwner,
                                                                toUtf8(shownText(Cmbrss)))));
    if (!basedata::fitsPopulationAreaName(toUtf8(Textren[0]->text()))) {
        dialogs().inform(QStringLiteral("人口区域名称字数太多！请修改。"));
        return;
    }

    const int row = Listren->currentRow();
    const bool adding = addingArea(*this);
    if (!adding && row < 0) {
        return;
    }
    try {
        if (adding) {
            const int last = Listren->count() - 1;
            const basedata::PopulationAreaTexts texts = panelTexts(*this);
            const int id = basedata::insertPopulationArea(*projectDb, texts);
            // The new id replaces -1, so addingArea is false from here on.
            populationAreaIds[static_cast<std::size_t>(last)] = id;
            // the name as stored: an added area keeps its name as typed
            Listren->item(last)->setText(fromUtf8(texts.name));
        } else {
            basedata::updatePopulationArea(*projectDb, areaIdAt(*this, row), panelTexts(*this));
            Listren->item(row)->setText(fromUtf8(trimBlanks(toUtf8(Textren[0]->text()))));
        }
    } catch (const quarnel::db::IdRangeError& refusal) {
        dialogs().inform(QString::fromUtf8(refusal.what()));
        return;
    } catch (const std::exception& error) {
        dialogs().inform(QString::fromStdString(quarnel::db::saveFailureText(error)));
        return;
    }
    areaPanelToViewMode(*this);
    EnableMainCommands(true);
}

void Formtest::Cmdcloserenms_Click()
{
    // In view mode the button only hides the panel.
    if (Cmdcloserenms->text() != kCaptionDiscard) {
        Frameren->setVisible(false);
        Pictshuxing->setVisible(false);
        return;
    }
    areaPanelToViewMode(*this);
    if (addingArea(*this)) {
        {
            const QSignalBlocker quiet(Listren);
            // The -1 id left past the last row is harmless: addingArea reads only the id at
            // count-1, and the next addition writes -1 again.
            delete Listren->takeItem(Listren->count() - 1);
        }
        if (Listren->count() > 0) {
            selectItem(Listren, Listren->count() - 1);
        } else {
            emptyAreaPanel(*this);
            Chkren->setChecked(false);
            Frameren->setVisible(false);
            Pictshuxing->setVisible(false);
        }
    } else {
        // An existing area is reloaded from the database, which discards the typed changes.
        Listren_Click();
    }
    EnableMainCommands(true);
}

void Formtest::Cmdcloseren_Click()
{
    clearMapMode();
    Pictleft->setVisible(false);
    Form_Resize();
    CloseAllPanels();
    Frameren->setVisible(false);
    Framerenname->setVisible(false);
}

void Formtest::mnu_renDEL_Click()
{
    // The question comes first. A cancel leaves the map mode and the panels as they are.
    if (!dialogs().askYesNo(QStringLiteral("确定要删除该人口区域吗？"))) {
        return;
    }
    clearMapMode();
    CloseEditPanels();
    const int row = Listren->currentRow();
    if (Listren->count() == 0 || row < 0) {
        return;
    }
    try {
        basedata::deletePopulationArea(*projectDb, areaIdAt(*this, row));
    } catch (const std::exception& error) {
        dialogs().inform(basedata::errorText(error));
        return;
    }
    // the area leaves the map at once; the contours and zones drawn over the map do not count
    // the population and stay
    if (layerShown(1))
        redrawMapLayers(DrawnOverLayers::Keep);
    const auto areas = basedata::listPopulationAreas(*projectDb);
    // The ids are re-read in the database's listing order and the vector is never shrunk. For
    // example, deleting the middle area of ids [4,7,9] gives [4,9,9], and the two remaining rows
    // map to 4 and 9.
    for (std::size_t k = 0; k < areas.size(); ++k) {
        if (k < populationAreaIds.size()) {
            populationAreaIds[k] = areas[k].id;
        } else {
            populationAreaIds.push_back(areas[k].id);
        }
    }
    {
        const QSignalBlocker quiet(Listren);
        delete Listren->takeItem(row);
    }
    if (Listren->count() > 0) {
        // The selection stays on the same row, or moves to the new last row when the deleted row
        // was the last.
        selectItem(Listren, std::min(row, Listren->count() - 1));
        Listren_Click();
    } else {
        basedata::hideSelectedBoundary(*this);
        emptyAreaPanel(*this);
    }
}

}  // namespace quarnel
