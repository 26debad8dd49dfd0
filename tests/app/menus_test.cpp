// The menu bar and the pop-up menus as the window builds them.
#include "support/formtestfixture.h"

#include <QMenu>
#include <QMenuBar>

using namespace quarnel;
using Menus = quarnel::test::FormtestFixture;

TEST_F(Menus, EveryEntryHasItsCaptionStateAndPlace)
{
    struct Row { const char* parent; const char* name; const char* caption; bool enabled; bool visible; };
    // the window's menu table, entry by entry
    const Row rows[] = {
        {"", "mnu_file", "文件&F", true, true},
        {"mnu_file", "mnu_new", "新建项目&New", true, true},
        {"mnu_file", "mnu_openpjxm", "打开项目&Open", true, true},
        {"mnu_file", "mnu_savepjxm", "项目另存为&Save", false, true},
        {"mnu_file", "mnu_exit", "关闭", true, true},
        {"", "mnu_data", "信息管理&D", false, true},
        {"mnu_data", "mnu_mapwork", "地图管理&M", true, true},
        {"mnu_mapwork", "mnu_mapinput", "加载新的地图图片", false, true},
        {"mnu_mapwork", "mnu_mapbili", "确定实际距离", true, true},
        {"mnu_mapwork", "mnu_masf", "地图缩放", true, true},
        {"mnu_data", "mnu_datawxy", "企业与危险源信息", false, true},
        {"mnu_data", "mnu_dataqxtj", "区域气象信息", false, true},
        {"mnu_data", "mnu_datadhy", "点火源信息", true, false},
        {"mnu_data", "mnu_dataren", "人口分布信息", false, true},
        {"", "mnu_XZfx", "风险评估&C", false, true},
        {"mnu_XZfx", "mnu_XZfxgr", "风险计算", true, true},
        {"mnu_XZfx", "mnu_XZfxout", "风险结果输出", true, true},
        {"mnu_XZfxout", "mnu_SGHG_x", "事故后果图", true, true},
        {"mnu_XZfxout", "mnu_huafxdzx_x", "个人风险等值线", true, true},
        {"mnu_XZfxout", "mnu_huafxqx_x", "社会风险曲线", true, true},
        {"mnu_XZfxout", "mnu_hgbiao_x", "事故后果数据表", true, true},
        {"mnu_XZfxout", "mnu_PLL_x", "危险源风险排序表", true, true},
        {"mnu_XZfx", "mnu_dianfx_x", "查看某点个人风险", true, true},
        {"", "mnu_yj", "应急能力评估", false, false},
        {"mnu_yj", "mnu_yjdc", "应急能力调查", true, true},
        {"mnu_yj", "mnu_yjout", "评估结果输出", true, true},
        {"", "mnu_tc", "图层显示管理", false, true},
        {"", "mnu_hlp", "帮助&H", true, true},
        {"mnu_hlp", "mnu_hlphlp", "使用手册", true, true},
        {"mnu_hlp", "mnu_about", "关于", true, false},
    };
    QList<QAction*> bar = window->menuBar()->actions();
    QStringList barNames;
    for (QAction* a : bar)
        barNames << a->objectName();
    QStringList expectedBar;
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        QAction* item = menuItem(r.name);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->text(), QString::fromUtf8(r.caption));
        if (r.visible) { // Qt reports a hidden entry as disabled
            EXPECT_EQ(item->isEnabled(), r.enabled);
        }
        EXPECT_EQ(item->isVisible(), r.visible);
        if (*r.parent == '\0') {
            expectedBar << QString::fromLatin1(r.name);
        } else {
            auto* parent = window->findChild<QMenu*>(QString::fromLatin1(r.parent));
            ASSERT_NE(parent, nullptr);
            EXPECT_TRUE(parent->actions().contains(item));
        }
    }
    EXPECT_EQ(barNames, expectedBar);
}

TEST_F(Menus, PopupMenusStayOutOfTheMenuBar)
{
    struct Popup { const char* name; const char* caption; QStringList items; };
    const Popup popups[] = {
        {"mnu_wxy", "危险源菜单", {"在图上标定位置", "危险源信息描述", "删除", "复制", "添加", "事故情景描述"}},
        {"mnu_qy", "企业菜单", {"在图上标定边界", "企业重大危险源描述", "删除当前企业", "添加", "查找企业"}},
        {"mnu_ren", "人口区域菜单", {"在图上标定区域", "人口区域描述", "删除当前人口区域", "添加", "查找区域"}},
    };
    for (const Popup& p : popups) {
        auto* menu = window->findChild<QMenu*>(QString::fromLatin1(p.name));
        ASSERT_NE(menu, nullptr) << p.name;
        EXPECT_EQ(menu->title(), QString::fromUtf8(p.caption));
        EXPECT_FALSE(window->menuBar()->actions().contains(menu->menuAction())) << p.name;
        QStringList captions;
        for (QAction* a : menu->actions())
            captions << a->text();
        EXPECT_EQ(captions, p.items) << p.name;
    }
}
