// The enterprise information document: the button beside the enterprise list that
// attaches a document to the selected enterprise or opens the one attached.
#include "app/formtest.h"
#include "basedata/enterprisedocument.h"
#include "basedata/panelsupport.h"
#include "platform/dialogs.h"

#include <QFile>
#include <QListWidget>
#include <QPushButton>

namespace quarnel {

namespace {

const QString kCaptionOpenDocument = QStringLiteral("调出企业信息");

QString qtPath(const std::filesystem::path& path)
{
    return QFile::decodeName(QByteArray::fromStdString(path.native()));
}

//! Hands the document to the desktop's application for its type; the desktop reports
//! later whether it could open it.
void openDocument(Formtest& w, const std::filesystem::path& path)
{
    Dialogs& dialogs = w.dialogs();
    dialogs.openDocument(qtPath(path), [&dialogs](bool opened) {
        if (!opened)
            dialogs.inform(QStringLiteral("打开文件失败！"));
    });
}

}  // namespace

void Formtest::CMDSHEET_Click()
{
    const int row = Listqy->currentRow();
    if (!projectDb || row < 0 || row >= static_cast<int>(enterpriseIds.size())) {
        return;
    }
    const int id = enterpriseIds[static_cast<std::size_t>(row)];
    const std::filesystem::path folder(QFile::encodeName(projectFolder).toStdString());

    if (CMDSHEET->text() == kCaptionOpenDocument) {
        // a recorded name that names no file in the project folder: nothing happens
        if (const auto path = basedata::enterpriseDocumentPath(*projectDb, id, folder)) {
            openDocument(*this, *path);
        }
        return;
    }

    const auto chosen = dialogs().openFileName(QStringLiteral("加载企业信息"), projectFolder,
                                               QStringLiteral("*.XLS;*.DOC|*.xls;*.doc"), QString());
    if (!chosen || chosen->isEmpty()) {
        return;
    }
    const auto target = basedata::attachEnterpriseDocument(*projectDb, id, folder,
                                                           QFile::encodeName(*chosen).toStdString());
    if (!target) {
        dialogs().inform(QStringLiteral("企业信息文件加载失败！"));
        return;
    }
    CMDSHEET->setText(kCaptionOpenDocument);
    openDocument(*this, *target);
}

}  // namespace quarnel
