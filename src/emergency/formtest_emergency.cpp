// The emergency-capability commands of the main window: the questionnaire and the
// result workbook.
#include "app/formtest.h"
#include "emergency/capabilityrollup.h"
#include "emergency/formyjnl.h"
#include "emergency/indicatortree.h"
#include "emergency/questionnairewindow.h"
#include "map/projectfiles.h"
#include "platform/core/workbooktemplates.h"
#include "platform/db/database.h"
#include "platform/dialogs.h"
#include "platform/workbook/reportworkbookexport.h"

namespace quarnel {

// An open questionnaire window is reused. A new one is created and loaded only when none is open;
// show, raise and activate bring either one to the front.
void Formtest::mnu_yjdc_Click()
{
    emergency::FormYJNL* form = emergency::openQuestionnaire(*this);
    if (!form) {
        form = new emergency::FormYJNL(dialogs(), *this, this);
        form->Form_Load();
    }
    form->show();
    form->raise();
    form->activateWindow();
}

void Formtest::mnu_yjout_Click()
{
    // Without an open project database the command does nothing.
    if (!projectDb) {
        return;
    }
    std::vector<emergency::IndicatorRow> tree;
    try {
        // The workbook is produced only when every leaf has a score. A read failure stops it with
        // a message.
        if (emergency::hasUnscoredLeaves(*projectDb)) {
            dialogs().inform(QStringLiteral("请先填写应急能力调查表！"));
            return;
        }
        tree = emergency::loadIndicatorTree(*projectDb);
    } catch (const std::exception& error) {
        dialogs().inform(QStringLiteral("数据库读取失败！") + QString::fromStdString(db::reasonText(error)));
        return;
    }
    // The roll-up is computed and stored only when the stored root score is 0 or less. Otherwise
    // the stored results are used as loaded.
    if (emergency::rollUpNeeded(tree)) {
        try {
            tree = emergency::rollUpEmergencyScores(*projectDb);
        } catch (const std::exception& error) {
            // one transaction: nothing of the roll-up was written
            dialogs().inform(QStringLiteral("数据库写入失败！") + QString::fromStdString(db::reasonText(error)));
            return;
        }
    }

    const std::vector<emergency::GradedCell> cells = emergency::gradedCells(tree);
    const QString fileName = QString::fromUtf8(resultWorkbookFile);
    // The same file name fills the first two fields of the spec. The last field is the message
    // shown when the copy fails, prefixed with the program folder path.
    const workbook::ReportWorkbookSpec spec{
        fileName, fileName, workbook::CopyPolicy::ReplaceCopy,
        programFolder() + QLatin1Char('/') + fileName + QStringLiteral(",文件复制失败，不能输出表！ ")};
    workbook::exportReportWorkbook(dialogs(), workbook::toPath(programFolder()), projectFiles(), spec,
                                   [&cells](workbook::Workbook& book) {
                                       workbook::Worksheet& sheet = book.sheet(1);
                                       for (const emergency::GradedCell& cell : cells) {
                                           sheet.setFillColour(cell.row, cell.column, cell.colour);
                                       }
                                   });
}

} // namespace quarnel

namespace quarnel::emergency {

FormYJNL* openQuestionnaire(Formtest& window)
{
    // Only direct children are searched. A form that has already closed but is still a child is
    // skipped through its unloaded flag.
    for (FormYJNL* form : window.findChildren<FormYJNL*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (!form->unloaded()) {
            return form;
        }
    }
    return nullptr;
}

void unloadQuestionnaire(Formtest& window)
{
    if (FormYJNL* form = openQuestionnaire(window)) {
        // unload closes the form without asking about unsaved scores.
        form->unload();
    }
}

}  // namespace quarnel::emergency
