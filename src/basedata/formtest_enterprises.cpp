// The enterprise list and its description panel: showing the region or an
// enterprise, adding, editing, saving and deleting enterprises.
#include "app/formtest.h"

#include "platform/core/texttrim.h"
#include "basedata/enterprisestore.h"
#include "basedata/populationareaname.h"
#include "basedata/populationareastore.h"
#include "basedata/panelsupport.h"
#include "map/mappicture.h"
#include "map/storedpicturename.h"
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
#include <QScrollBar>
#include <QSignalBlocker>

#include <cmath>

namespace quarnel {

using basedata::centreMapOn;
using basedata::fromUtf8;
using basedata::hideSelectedBoundary;
using basedata::kCaptionClose;
using basedata::kCaptionDiscard;
using basedata::kCaptionEdit;
using basedata::kCaptionSave;
using basedata::toUtf8;

namespace {

const QString kNewEnterpriseItem = QStringLiteral("新添加的企业");

// Rows outside enterpriseIds give 0, which is also the id kept for row 0, the whole-region item.
// So 0 means "no enterprise", while -1 marks an item not yet saved.
int enterpriseIdAt(const Formtest& w, int row)
{
    if (row < 0 || row >= static_cast<int>(w.enterpriseIds.size())) {
        return 0;
    }
    return w.enterpriseIds[static_cast<std::size_t>(row)];
}

//! An enterprise is being added: the last item carries the id -1.
bool addingEnterprise(const Formtest& w)
{
    // Only the last item is checked, because mnu_qyADD_Click always appends the unsaved item at
    // the end.
    return w.Listqy->count() > 0 && enterpriseIdAt(w, w.Listqy->count() - 1) == -1;
}

//! The texts of the bound boxes with the columns their tags name.
std::vector<basedata::BoundText> boundTexts(const Formtest& w, bool trimmed)
{
    // There is one pair per box, in TextQY order. Blanks are trimmed only when asked, which
    // Cmdeditqy_Click does for an update but not for an insert.
    std::vector<basedata::BoundText> texts;
    for (QLineEdit* box : w.TextQY) {
        const std::string text = toUtf8(box->text());
        texts.emplace_back(toUtf8(box->property("tag").toString()), trimmed ? trimBlanks(text) : text);
    }
    return texts;
}

basedata::EnterpriseHazardTicks hazardTicks(const Formtest& w)
{
    // The array is value-initialised, so ticks beyond the number of check boxes stay false; the
    // loop stops at the smaller of the two sizes.
    basedata::EnterpriseHazardTicks ticks{};
    for (std::size_t i = 0; i < w.Checkqy.size() && i < ticks.size(); ++i) {
        ticks[i] = w.Checkqy[i]->isChecked();
    }
    return ticks;
}

//! Panel in view mode: fields locked, lists usable, commands unlocked.
void enterprisePanelToViewMode(Formtest& w)
{
    w.Frameqyms->setEnabled(false);
    w.Framewxyname->setEnabled(true);
    w.Cmdeditqy->setText(kCaptionEdit);
    w.Cmdcloseqy->setText(kCaptionClose);
}

void enterprisePanelToEditMode(Formtest& w)
{
    // The lists are locked first, so the selection cannot move away from the row being edited
    // while it is unsaved.
    w.Framewxyname->setEnabled(false);
    w.Frameqyms->setEnabled(true);
    w.Cmdeditqy->setText(kCaptionSave);
    w.Cmdcloseqy->setText(kCaptionDiscard);
}

}  // namespace

void Formtest::Listqy_Click()
{
    Lbltishi->setVisible(false);
    // A click raised by code while the events are off is swallowed, and re-arms them.
    if (!controlEventsEnabled) {
        controlEventsEnabled = true;
        return;
    }
    // another enterprise chosen: a layout registration left unfinished is abandoned
    pickCalibratesScale = true;
    // A count of 1 or less means the list holds at most the whole-region item, so there is no
    // record to show.
    if (Listqy->count() <= 1 || !projectDb) {
        Listwxy->clear();
        Listwxy->setVisible(false);
        Frameqy->setVisible(false);
        Pictshuxing->setVisible(false);
        return;
    }
    const int row = Listqy->currentRow();
    // Row 0 is the whole-region item, and row -1 means no selection. Both list the hazard sources
    // of the whole project, found through the nullopt below.
    const bool enterpriseItem = row > 0;
    CMDSHEET->setEnabled(enterpriseItem);
    CMDbuju->setEnabled(enterpriseItem);
    if (!regionalMapShown) {
        CMDbuju->setText(QStringLiteral("调出整个区域地图"));
        CMDbuju_Click();
    }
    Listwxy->setVisible(true);

    std::string boundary;
    std::vector<basedata::IdAndName> sources;
    if (enterpriseItem) {
        const int id = enterpriseIdAt(*this, row);
        if (const auto record = basedata::findEnterprise(*projectDb, id)) {
            // Only the box tagged with the name column is filled; every other bound box is
            // cleared.
            for (QLineEdit* box : TextQY) {
                box->setText(box->property("tag").toString() == QStringLiteral("企业名称")
                                 ? fromUtf8(record->name)
                                 : QString());
            }
            const auto ticks = basedata::enterpriseHazardTicks(record->hazardTypes);
            for (std::size_t i = 0; i < Checkqy.size() && i < ticks.size(); ++i) {
                Checkqy[i]->setChecked(ticks[i]);
            }
            const std::filesystem::path folder = toUtf8(projectFolder);
            // These captions act as state: CMDSHEET_Click opens the attached document only when
            // its caption reads 调出企业信息, and otherwise asks for a file to attach.
            CMDbuju->setText(storedPictureInFolder(record->layoutFile, folder)
                                 ? QStringLiteral("打开企业内布局图")
                                 : QStringLiteral("加载企业内布局图"));
            CMDSHEET->setText(basedata::projectFileExists(folder, record->documentFile)
                                  ? QStringLiteral("调出企业信息")
                                  : QStringLiteral("加载企业信息"));
            boundary = record->boundary;
        } else {
            // With a selected row but no stored record, both file commands are locked, yet the
            // sources of that id are still listed.
            CMDbuju->setEnabled(false);
            CMDSHEET->setEnabled(false);
        }
        sources = basedata::listHazardSources(*projectDb, id);
    } else {
        sources = basedata::listHazardSources(*projectDb, std::nullopt);
    }

    {
        // Signals are blocked while the list is refilled, so clearing and adding items call no
        // selection handler. hazardIds is rebuilt so that it stays parallel to the rows of
        // Listwxy.
        const QSignalBlocker quiet(Listwxy);
        Listwxy->clear();
        hazardIds.clear();
        for (const auto& source : sources) {
            Listwxy->addItem(fromUtf8(source.name));
            hazardIds.push_back(source.id);
        }
    }
    if (Listwxy->count() > 0) {
        selectItem(Listwxy, 0);
    } else {
        CloseEditPanels();
        Framesg->setVisible(false);
        Framewxy->setVisible(false);
    }
    clearMapMode();
    hideSelectedBoundary(*this);
    if (!boundary.empty()) {
        const auto firstVertex = basedata::showSelectedOutline(*this, 0, 3, boundary);
        // The map is centred on the outline's first vertex only when the enterprise has no hazard
        // sources.
        if (firstVertex && sources.empty()) {
            centreMapOn(*this, firstVertex->x(), firstVertex->y());
        }
    }

    // The owner choices of the population-area panel follow the enterprise selection.
    Cmbrss->clear();
    // An index of -1 leaves the area-type drop-down with no choice.
    Cmbren->setCurrentIndex(-1);
    Cmbrss->addItem(QStringLiteral("公共区域"));
    // The id check excludes the -1 of an unsaved item, so only a stored enterprise is offered as
    // an owner, by its trimmed name, after 公共区域.
    if (enterpriseItem && enterpriseIdAt(*this, row) > 0) {
        if (const auto record = basedata::findEnterprise(*projectDb, enterpriseIdAt(*this, row))) {
            Cmbrss->addItem(fromUtf8(trimBlanks(record->name)));
        }
    }
}

void Formtest::Listqy_MouseUp(Qt::MouseButton, Qt::KeyboardModifiers, double x, double y)
{
    // Describing, deleting and the mnu_qybd item need a real enterprise row (row > 0 and more than
    // the whole-region item); adding is always offered.
    const bool enterpriseSelected = Listqy->count() > 1 && Listqy->currentRow() > 0;
    popUpListMenu(*this, *mnu_qy, *Listqy, x, y,
                  {{mnu_QYms, enterpriseSelected},
                   {mnu_qydel, enterpriseSelected},
                   {mnu_qybd, enterpriseSelected},
                   {mnu_qyADD, true}});
}

void Formtest::mnu_qyADD_Click()
{
    CloseEditPanels();
    {
        const QSignalBlocker quiet(Listqy);
        Listqy->addItem(kNewEnterpriseItem);
    }
    // enterpriseIds only grows here; the slot of the new last row is marked -1. For example, with
    // 3 items and 3 ids, the new row 3 makes the vector 4 long.
    const auto row = static_cast<std::size_t>(Listqy->count() - 1);
    if (enterpriseIds.size() <= row) {
        enterpriseIds.resize(row + 1, 0);
    }
    enterpriseIds[row] = -1;
    for (QLineEdit* box : TextQY) {
        box->clear();
    }
    sizePropertyPaneAround(Frameqy);
    selectItem(Listqy, Listqy->count() - 1);
    // The main commands stay locked until the new record is saved or discarded.
    EnableMainCommands(false);
    Pictshuxing->setVisible(true);
    Frameqy->setVisible(true);
    enterprisePanelToEditMode(*this);
}

void Formtest::mnu_QYms_Click()
{
    clearMapMode();
    CloseEditPanels();
    Framesg->setVisible(false);
    Frameqy->setVisible(true);
    sizePropertyPaneAround(Frameqy);
    Pictshuxing->setVisible(true);
}

void Formtest::Cmdeditqy_Click()
{
    const int row = Listqy->currentRow();
    const bool adding = addingEnterprise(*this);
    // The button caption is the mode. In view mode a click only switches to edit; in edit mode
    // (caption kCaptionSave) it validates and saves.
    if (Cmdeditqy->text() == kCaptionEdit) {
        // The whole-region item is no enterprise: there is nothing to rename.
        if (row <= 0) {
            dialogs().inform(QStringLiteral("请先在企业列表中选择要修改的企业！"));
            return;
        }
        enterprisePanelToEditMode(*this);
        EnableMainCommands(false);
        return;
    }

    // Every bound box must be non-blank after trimming. The message takes the caption of the label
    // at the same index, or none when that slot is null.
    for (std::size_t i = 0; i < TextQY.size(); ++i) {
        if (trimBlanks(toUtf8(TextQY[i]->text())).empty()) {
            const QString caption = i < Lblqy.size() && Lblqy[i] ? Lblqy[i]->text() : QString();
            dialogs().inform(caption + QStringLiteral(" 没有填写！"));
            return;
        }
    }
    if (!adding && row <= 0) {
        return;
    }
    // on-site areas belong to their enterprise by its name: one name, one enterprise
    try {
        const std::string name = TextQY.empty() ? "" : toUtf8(TextQY[0]->text());
        // When editing, the row's own id is excluded, so keeping the current name is no clash. An
        // item being added has no id to exclude.
        const std::optional<int> self = adding ? std::nullopt : std::optional<int>(enterpriseIdAt(*this, row));
        if (basedata::enterpriseNameTaken(*projectDb, name, self)) {
            dialogs().inform(QStringLiteral("企业名称已存在，请重新输入！"));
            return;
        }
    } catch (const std::exception& error) {
        dialogs().inform(basedata::errorText(error));
        return;
    }
    const std::string code = basedata::enterpriseHazardTypesCode(hazardTicks(*this));
    try {
        if (adding) {
            const int last = Listqy->count() - 1;
            const int id = basedata::insertEnterprise(*projectDb, boundTexts(*this, false), code);
            enterpriseIds[static_cast<std::size_t>(last)] = id;
            // The list text is built from the name read back from the table, or from "" if the new
            // row cannot be found.
            const auto stored = basedata::findEnterprise(*projectDb, id);
            Listqy->item(last)->setText(fromUtf8(basedata::enterpriseListText(stored ? stored->name : "", code)));
            // The whole-region item's text is given the number of enterprises, which is the item
            // count minus that item.
            Listqy->item(0)->setText(fromUtf8(basedata::wholeRegionItemText(Listqy->count() - 1)));
        } else {
            const auto texts = boundTexts(*this, true);
            basedata::updateEnterprise(*projectDb, enterpriseIdAt(*this, row), texts, code);
            const std::string name = TextQY.empty() ? "" : trimBlanks(toUtf8(TextQY[0]->text()));
            Listqy->item(row)->setText(fromUtf8(basedata::enterpriseListText(name, code)));
        }
    } catch (const quarnel::db::IdRangeError& refusal) {
        dialogs().inform(QString::fromUtf8(refusal.what()));
        return;
    } catch (const std::exception& error) {
        dialogs().inform(QString::fromStdString(quarnel::db::saveFailureText(error)));
        return;
    }
    enterprisePanelToViewMode(*this);
    EnableMainCommands(true);
}

void Formtest::Cmdcloseqy_Click()
{
    // Outside edit mode the second button only closes the panel.
    if (Cmdcloseqy->text() != kCaptionDiscard) {
        Frameqy->setVisible(false);
        Pictshuxing->setVisible(false);
        return;
    }
    enterprisePanelToViewMode(*this);
    // Discarding an addition removes the unsaved last item. Discarding an edit re-runs
    // Listqy_Click, which reloads the stored record over the typed text.
    if (addingEnterprise(*this)) {
        {
            const QSignalBlocker quiet(Listqy);
            delete Listqy->takeItem(Listqy->count() - 1);
        }
        selectItem(Listqy, Listqy->count() - 1);
        Frameqy->setVisible(false);
        Pictshuxing->setVisible(false);
    } else {
        Listqy_Click();
    }
    EnableMainCommands(true);
}

void Formtest::Cmdclosewxy_Click()
{
    clearMapMode();
    Pictleft->setVisible(false);
    Form_Resize();
    CloseAllPanels();
}

void Formtest::mnu_qydel_Click()
{
    const int row = Listqy->currentRow();
    // Row 0 (the whole region) and rows out of range are never deleted.
    if (row <= 0 || row >= Listqy->count()) {
        return;
    }
    try {
        const auto enterprise = basedata::findEnterprise(*projectDb, enterpriseIdAt(*this, row));
        // A namesake is checked before asking, since deleteEnterprise would refuse anyway. A row
        // whose record is missing skips the check.
        if (enterprise && basedata::enterpriseNameTaken(*projectDb, enterprise->name, enterprise->id)) {
            dialogs().inform(QString::fromUtf8(basedata::kNamesakeDeleteRefused));
            return;
        }
    } catch (const std::exception& error) {
        dialogs().inform(basedata::errorText(error));
        return;
    }
    const QString question =
        QStringLiteral("确定要删除企业[") + Listqy->item(row)->text() + QStringLiteral("]吗？");
    if (!dialogs().askYesNo(question)) {
        return;
    }
    // The map mode is cleared and the edit panels are closed only once the user has confirmed.
    clearMapMode();
    CloseEditPanels();
    const int id = enterpriseIdAt(*this, row);
    try {
        basedata::deleteEnterprise(*projectDb, id);
    } catch (const std::exception& error) {
        // Nothing was deleted: the lists stay as they are.
        dialogs().inform(basedata::errorText(error));
        return;
    }
    // The enterprise, its on-site areas and its sources leave the map at once, and with them
    // the contours and zones drawn from results that counted its sources.
    sourceLayerScope.enterprises.erase(id);
    redrawMapLayers(DrawnOverLayers::Drop);

    // The population areas, as the table now holds them.
    {
        // The population list is reloaded because the deletion also removed the enterprise's
        // on-site areas; populationAreaIds is kept parallel to its rows.
        const QSignalBlocker quiet(Listren);
        Listren->clear();
        populationAreaIds.clear();
        for (const auto& area : basedata::listPopulationAreas(*projectDb)) {
            Listren->addItem(fromUtf8(area.name));
            populationAreaIds.push_back(area.id);
        }
    }
    const auto enterprises = basedata::listEnterprises(*projectDb);
    // The ids are rebuilt from the table in table order, with 0 for the whole-region item at slot
    // 0.
    enterpriseIds.assign(1, 0);
    for (const auto& enterprise : enterprises) {
        enterpriseIds.push_back(enterprise.id);
    }
    {
        const QSignalBlocker quiet(Listqy);
        delete Listqy->takeItem(row);
        Listqy->item(0)->setText(fromUtf8(basedata::wholeRegionItemText(Listqy->count() - 1)));
    }
    {
        const QSignalBlocker quiet(Listwxy);
        Listwxy->clear();
    }
    // The selection stays at the same row index, or moves to the new last item. For example, with
    // 4 items, deleting row 3 leaves 3 items and selects row 2.
    selectItem(Listqy, std::min(row, Listqy->count() - 1));
}

}  // namespace quarnel
