// The find panel of the main window: an enterprise or a population area picked by
// part of its name.
#include "app/formtest.h"
#include "basedata/keywordsearch.h"
#include "basedata/panelsupport.h"
#include "platform/dialogs.h"
#include "platform/listselection.h"
#include "platform/picturebox.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace quarnel {

namespace {

const QString kFindEnterprises = QStringLiteral("查找企业");
const QString kFindAreas = QStringLiteral("查找区域");

std::vector<std::string> itemTexts(const QListWidget* list)
{
    std::vector<std::string> texts;
    texts.reserve(static_cast<std::size_t>(list->count()));
    for (int i = 0; i < list->count(); ++i) {
        texts.push_back(basedata::toUtf8(list->item(i)->text()));
    }
    return texts;
}

//! Opens the find panel in the mode of `buttonCaption`, with the panel caption of that mode.
void openFindPanel(Formtest& w, const QString& buttonCaption, const QString& panelCaption)
{
    w.clearMapMode();
    w.CloseEditPanels();
    w.Frfindqy->setVisible(true);
    w.sizePropertyPaneAround(w.Frfindqy);
    w.Pictshuxing->setVisible(true);
    if (w.Cmdfdqy->text() != buttonCaption) {
        w.Frfindqy->setTitle(panelCaption);
        w.Cmdfdqy->setText(buttonCaption);
    }
    // an old key is selected so that typing replaces it
    if (!w.Textfindqy->text().isEmpty()) {
        w.Textfindqy->selectAll();
        w.Textfindqy->setFocus();
    }
}

}  // namespace

void Formtest::mnu_qyfind_Click()
{
    openFindPanel(*this, kFindEnterprises, QStringLiteral("输入关键字查找企业"));
}

void Formtest::mnu_renfind_Click()
{
    openFindPanel(*this, kFindAreas, QStringLiteral("输入关键字查找人口区域"));
}

void Formtest::Cmdfdqy_Click()
{
    const QString key = Textfindqy->text().trimmed();
    if (key.isEmpty()) {
        dialogs().inform(QStringLiteral("关键字没有输入！"));
        return;
    }
    const bool enterprises = Cmdfdqy->text() == kFindEnterprises;
    QListWidget* list = enterprises ? Listqy : Listren;
    // item 0 of the enterprise list is the whole region, never an enterprise
    const int found = basedata::findKeywordItem(itemTexts(list), enterprises ? 1 : 0, basedata::toUtf8(key));
    if (found < 0) {
        dialogs().inform(enterprises ? QStringLiteral("没有找到符合关键字的企业名称！")
                                     : QStringLiteral("没有找到符合关键字的人员区域！"));
        return;
    }
    selectItem(list, found);
}

void Formtest::Cmdfdqycancel_Click()
{
    Frfindqy->setVisible(false);
    Pictshuxing->setVisible(false);
}

}  // namespace quarnel
