// While a record of the example is edited, the left pane's lists are greyed and the help says
// the pane is not available. A mouse button released over a greyed list then opens no menu,
// whichever button: its 删除 would delete the record being edited and leave the window locked,
// its 添加 would drop the edit without the question. Outside an edit every list opens its menu.
// The releases go to the lists as Qt delivers them, through the window's event filters.
#include "exampleregionfixture.h"

#include "platform/listselection.h"
#include "platform/picturebox.h"

#include <QApplication>
#include <QGroupBox>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace quarnel::test {
namespace {

const QString kEdit = QStringLiteral("修改");
const QString kSave = QStringLiteral("存盘");
const QString kAmmoniaTanks = QStringLiteral("液氨储罐");

struct Button {
    Qt::MouseButton button;
    const char* name;
};
const Button buttons[] = {{Qt::LeftButton, "left"}, {Qt::RightButton, "right"}, {Qt::MiddleButton, "middle"}};

class ExampleLockedLists : public ExampleRegionFixture {
protected:
    struct ListWithMenu {
        QListWidget* list;
        QMenu* menu;
    };
    //! Every list of the left pane that has a menu.
    std::vector<ListWithMenu> listsWithMenus() const
    {
        return {{window->Listqy, window->mnu_qy}, {window->Listwxy, window->mnu_wxy}, {window->Listren, window->mnu_ren}};
    }
    void hideMenus() const
    {
        for (const ListWithMenu& each : listsWithMenus())
            each.menu->hide();
    }
    //! Releases `button` over the list's first row, as Qt delivers the release: to the list's
    //! viewport, which the window's event filters watch.
    static void release(QListWidget* list, Qt::MouseButton button)
    {
        QWidget* viewport = list->viewport();
        const QPointF at(5, 5);
        QMouseEvent event(QEvent::MouseButtonRelease, at, viewport->mapToGlobal(at), button, Qt::NoButton,
                          Qt::NoModifier);
        QApplication::sendEvent(viewport, &event);
    }
    //! Opens the list's menu with the right button and chooses `entry` in it.
    void choose(QListWidget* list, QMenu* menu, QAction* entry) const
    {
        release(list, Qt::RightButton);
        ASSERT_TRUE(menu->isVisible()) << list->objectName().toStdString() << " opens its menu";
        ASSERT_TRUE(entry->isEnabled()) << entry->text().toStdString();
        menu->hide();
        entry->trigger();
    }
    //! 企业与危险源信息, the enterprise of the ammonia tanks and the tanks in its source list.
    void showAmmoniaTanks()
    {
        window->mnu_datawxy->trigger();
        ASSERT_FALSE(window->Framewxyname->isHidden());
        const int enterprise = static_cast<int>(number("SELECT qyid FROM 危险源 WHERE 危险源名称=?", {"液氨储罐"}));
        int row = -1;
        for (std::size_t i = 1; i < window->enterpriseIds.size(); ++i)
            if (window->enterpriseIds[i] == enterprise)
                row = static_cast<int>(i);
        ASSERT_GT(row, 0) << "the tanks' enterprise is listed";
        selectItem(window->Listqy, row);
        const QList<QListWidgetItem*> tanks = window->Listwxy->findItems(kAmmoniaTanks, Qt::MatchExactly);
        ASSERT_EQ(tanks.size(), 1);
        selectItem(window->Listwxy, window->Listwxy->row(tanks.front()));
    }
    //! 人口分布信息 with the first area selected.
    void showFirstArea()
    {
        window->mnu_dataren->trigger();
        ASSERT_FALSE(window->Framerenname->isHidden());
        ASSERT_GT(window->Listren->count(), 0);
        selectItem(window->Listren, 0);
    }
};

// Outside an edit each list opens its menu on any button, with the example open.
TEST_F(ExampleLockedLists, OutsideAnEditEveryListOpensItsMenu)
{
    openExample();
    showAmmoniaTanks();
    const auto opensOnEveryButton = [&](QListWidget* list, QMenu* menu) {
        for (const Button& b : buttons) {
            release(list, b.button);
            EXPECT_TRUE(menu->isVisible()) << list->objectName().toStdString() << ", " << b.name << " button";
            hideMenus();
        }
    };
    opensOnEveryButton(window->Listqy, window->mnu_qy);
    opensOnEveryButton(window->Listwxy, window->mnu_wxy);
    showFirstArea();
    opensOnEveryButton(window->Listren, window->mnu_ren);
}

// Every edit that greys the left pane, each entered as the analyst enters it: no list of the
// pane opens its menu until the edit is saved or discarded, and the edit stays as it was.
TEST_F(ExampleLockedLists, DuringAnEditNoGreyedListOpensAMenu)
{
    openExample();
    Formtest& w = *window;
    struct Edit {
        const char* name;
        std::function<void()> enter;
        QPushButton* save;    //!< 修改, 存盘 while the record is edited
        QPushButton* discard; //!< 忽略 while the record is edited
    };
    const Edit edits[] = {
        {"危险源 修改",
         [&] {
             showAmmoniaTanks();
             choose(w.Listwxy, w.mnu_wxy, w.mnu_wxyms);
             w.Cmdeditwxyms->click();
         },
         w.Cmdeditwxyms, w.Cmdclosewxyms},
        {"危险源 添加",
         [&] {
             showAmmoniaTanks();
             choose(w.Listwxy, w.mnu_wxy, w.mnu_wxyADD);
         },
         w.Cmdeditwxyms, w.Cmdclosewxyms},
        {"危险源 复制",
         [&] {
             showAmmoniaTanks();
             choose(w.Listwxy, w.mnu_wxy, w.mnu_wxycopy);
         },
         w.Cmdeditwxyms, w.Cmdclosewxyms},
        {"事故情景 修改",
         [&] {
             showAmmoniaTanks();
             choose(w.Listwxy, w.mnu_wxy, w.mnu_sgqj);
             ASSERT_GT(w.Listsgqj->count(), 0);
             selectItem(w.Listsgqj, 0);
             w.Cmdeditsg->click();
         },
         w.Cmdeditsg, w.Cmddelsg},
        {"企业 修改",
         [&] {
             showAmmoniaTanks();
             choose(w.Listqy, w.mnu_qy, w.mnu_QYms);
             w.Cmdeditqy->click();
         },
         w.Cmdeditqy, w.Cmdcloseqy},
        {"企业 添加",
         [&] {
             showAmmoniaTanks();
             choose(w.Listqy, w.mnu_qy, w.mnu_qyADD);
         },
         w.Cmdeditqy, w.Cmdcloseqy},
        {"人口区域 修改",
         [&] {
             showFirstArea();
             choose(w.Listren, w.mnu_ren, w.mnu_renms);
             w.Cmdeditrenms->click();
         },
         w.Cmdeditrenms, w.Cmdcloserenms},
        {"人口区域 添加",
         [&] {
             showFirstArea();
             choose(w.Listren, w.mnu_ren, w.mnu_renADD);
         },
         w.Cmdeditrenms, w.Cmdcloserenms},
        {"区域气象 修改",
         [&] {
             w.mnu_dataqxtj->trigger();
             w.Cmdeditqx->click();
         },
         w.Cmdeditqx, w.Cmdcancelqx},
    };
    const auto sources = [&] { return number("SELECT count(*) FROM 危险源"); };
    const double sourcesBefore = sources();
    for (const Edit& edit : edits) {
        SCOPED_TRACE(edit.name);
        edit.enter();
        ASSERT_EQ(edit.save->text(), kSave) << "the record is being edited";
        ASSERT_FALSE(w.Pictleft->isEnabled()) << "the left pane is greyed";
        const int rowsOfSources = w.Listwxy->count();
        for (const ListWithMenu& each : listsWithMenus()) {
            ASSERT_FALSE(each.list->isEnabled());
            for (const Button& b : buttons) {
                release(each.list, b.button);
                EXPECT_FALSE(each.menu->isVisible()) << each.list->objectName().toStdString() << ", " << b.name
                                                     << " button: the greyed list opened its menu";
                hideMenus();
            }
        }
        EXPECT_EQ(edit.save->text(), kSave) << "the edit goes on";
        EXPECT_EQ(w.Listwxy->count(), rowsOfSources);
        edit.discard->click();
        EXPECT_EQ(edit.save->text(), kEdit) << "discarded";
        EXPECT_TRUE(w.Pictleft->isEnabled()) << "the commands are unlocked again";
        EXPECT_EQ(dialogs.pendingAnswers(), 0U);
    }
    EXPECT_EQ(sources(), sourcesBefore) << "no source was deleted or added";
}

} // namespace
} // namespace quarnel::test
