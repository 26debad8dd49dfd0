// The consequence table command of the main window: the gate, then the report
// workbook filled from the current outcomes.
#include "app/formtest.h"

#include "calc/consequencetable.h"
#include "map/projectfiles.h"
#include "platform/db/database.h"
#include "platform/dialogs.h"
#include "platform/workbook/reportworkbookexport.h"

#include <QDir>

#include <optional>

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
    // rows that could not have been written are refused before any copy is made; rows that
    // cannot be read fail the fill, which says so
    db::Database& db = *projectDb;
    std::optional<std::vector<ConsequenceTableRow>> rows;
    try {
        rows = readConsequenceTable(db);
    } catch (const std::exception&) {
    }
    if (rows) {
        if (const std::string refusal = damagedCutRefusal(db, *rows); !refusal.empty()) {
            dialogs_.message(QString::fromStdString(refusal));
            return;
        }
    }
    workbook::exportReportWorkbook(dialogs_, workbook::toPath(programFolder_), projectFiles(), spec,
                                   [&db, &rows](workbook::Workbook& book) {
                                       fillConsequenceTable(book.sheet(1), rows ? *rows : readConsequenceTable(db));
                                   });
}

} // namespace quarnel
