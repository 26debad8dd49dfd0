// The consequence table command of the main window: the gate, then the report
// workbook filled from the current outcomes.
#include "app/formtest.h"

#include "calc/consequencetable.h"
#include "map/projectfiles.h"
#include "platform/db/database.h"
#include "platform/dialogs.h"
#include "platform/workbook/reportworkbookexport.h"

#include <QDir>

namespace quarnel {

void Formtest::mnu_hgbiao_x_Click()
{
    currentStateEditing = true;
    if (!projectDb)
        return;
    const auto gate = consequenceTableGate(*projectDb);
    if (gate != ConsequenceTableGate::Ready) {
        dialogs_.message(consequenceTableGateMessage(gate));
        return;
    }
    const QString templateName = QString::fromUtf8(consequenceTableTemplateName);
    const workbook::ReportWorkbookSpec spec{
        templateName, QString::fromUtf8(consequenceTableCopyName), workbook::CopyPolicy::KeepExistingCopy,
        QDir::toNativeSeparators(programFolder_) + QDir::separator() + templateName
            + QStringLiteral("不存在,不能输出表！ ")};
    db::Database& db = *projectDb;
    workbook::exportReportWorkbook(dialogs_, workbook::toPath(programFolder_), projectFiles(), spec,
                                   [&db](workbook::Workbook& book) {
                                       fillConsequenceTable(book.sheet(1), readConsequenceTable(db));
                                   });
}

} // namespace quarnel
