// The menu bar and the list pop-up menus, built from one table.
#include "app/formtest.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

namespace quarnel {

namespace {

// Bit flags, combined with | in a row's flags field.
enum MenuFlags : unsigned {
    Plain = 0,
    Disabled = 1,
    Hidden = 2,
    Popup = 4, //!< a top-level menu that the list panels show as a context menu
};

// Each row sets either menu or action, never both. buildMenus picks the kind by whether menu is
// non-null.
struct MenuRow {
    // A parent must appear in an earlier row. Its menu is found in a hash filled as rows go, and a
    // name not yet seen yields null, which would put the row on the menu bar.
    const char* parent; //!< the menu holding the row; nullptr for the menu bar
    const char* name;
    const char* caption;
    QMenu* Formtest::*menu;     //!< set for a menu
    QAction* Formtest::*action; //!< set for a command
    // May be null, as for mnu_datadhy; such a row gets no connection.
    void (Formtest::*slot)();
    unsigned flags;
};

using F = Formtest;

// In the order of the menu bar.
const MenuRow menuRows[] = {
    {nullptr, "mnu_file", "文件&F", &F::mnu_file, nullptr, nullptr, Plain},
    {"mnu_file", "mnu_new", "新建项目&New", nullptr, &F::mnu_new, &F::mnu_new_Click, Plain},
    {"mnu_file", "mnu_openpjxm", "打开项目&Open", nullptr, &F::mnu_openpjxm, &F::mnu_openpjxm_Click, Plain},
    {"mnu_file", "mnu_savepjxm", "项目另存为&Save", nullptr, &F::mnu_savepjxm, &F::mnu_savepjxm_Click, Disabled},
    {"mnu_file", "mnu_exit", "关闭", nullptr, &F::mnu_exit, &F::mnu_exit_Click, Plain},

    {nullptr, "mnu_data", "信息管理&D", &F::mnu_data, nullptr, nullptr, Plain},
    {"mnu_data", "mnu_mapwork", "地图管理&M", &F::mnu_mapwork, nullptr, nullptr, Plain},
    {"mnu_mapwork", "mnu_mapinput", "加载新的地图图片", nullptr, &F::mnu_mapinput, &F::mnu_mapinput_Click, Disabled},
    {"mnu_mapwork", "mnu_mapbili", "确定地图比例尺", nullptr, &F::mnu_mapbili, &F::mnu_mapbili_Click, Disabled},
    {"mnu_mapwork", "mnu_masf", "地图缩放", nullptr, &F::mnu_masf, &F::mnu_masf_Click, Plain},
    {"mnu_data", "mnu_datawxy", "企业与危险源信息", nullptr, &F::mnu_datawxy, &F::mnu_datawxy_Click, Plain},
    {"mnu_data", "mnu_dataqxtj", "区域气象信息", nullptr, &F::mnu_dataqxtj, &F::mnu_dataqxtj_Click, Plain},
    {"mnu_data", "mnu_datadhy", "点火源信息", nullptr, &F::mnu_datadhy, nullptr, Hidden},
    {"mnu_data", "mnu_dataren", "人口分布信息", nullptr, &F::mnu_dataren, &F::mnu_dataren_Click, Plain},

    {nullptr, "mnu_XZfx", "风险评估&C", &F::mnu_XZfx, nullptr, nullptr, Plain},
    {"mnu_XZfx", "mnu_XZfxgr", "风险计算", nullptr, &F::mnu_XZfxgr, &F::mnu_XZfxgr_Click, Plain},
    {"mnu_XZfx", "mnu_XZfxout", "风险结果输出", &F::mnu_XZfxout, nullptr, nullptr, Plain},
    {"mnu_XZfxout", "mnu_SGHG_x", "事故后果图", nullptr, &F::mnu_SGHG_x, &F::mnu_SGHG_x_Click, Plain},
    {"mnu_XZfxout", "mnu_huafxdzx_x", "个人风险等值线", nullptr, &F::mnu_huafxdzx_x, &F::mnu_huafxdzx_x_Click, Plain},
    {"mnu_XZfxout", "mnu_huafxqx_x", "社会风险曲线", nullptr, &F::mnu_huafxqx_x, &F::mnu_huafxqx_x_Click, Plain},
    {"mnu_XZfxout", "mnu_hgbiao_x", "事故后果数据表", nullptr, &F::mnu_hgbiao_x, &F::mnu_hgbiao_x_Click, Plain},
    {"mnu_XZfxout", "mnu_PLL_x", "危险源风险排序表", nullptr, &F::mnu_PLL_x, &F::mnu_PLL_x_Click, Plain},
    {"mnu_XZfx", "mnu_dianfx_x", "查看某点个人风险", nullptr, &F::mnu_dianfx_x, &F::mnu_dianfx_x_Click, Plain},

    {nullptr, "mnu_yj", "应急能力评估", &F::mnu_yj, nullptr, nullptr, Hidden},
    {"mnu_yj", "mnu_yjdc", "应急能力调查", nullptr, &F::mnu_yjdc, &F::mnu_yjdc_Click, Plain},
    {"mnu_yj", "mnu_yjout", "评估结果输出", nullptr, &F::mnu_yjout, &F::mnu_yjout_Click, Plain},

    {nullptr, "mnu_tc", "图层显示管理", nullptr, &F::mnu_tc, &F::mnu_tc_Click, Plain},

    {nullptr, "mnu_hlp", "帮助&H", &F::mnu_hlp, nullptr, nullptr, Plain},
    {"mnu_hlp", "mnu_hlphlp", "使用手册", nullptr, &F::mnu_hlphlp, &F::mnu_hlphlp_Click, Plain},
    {"mnu_hlp", "mnu_about", "关于", nullptr, &F::mnu_about, &F::mnu_about_Click, Hidden},

    {nullptr, "mnu_wxy", "危险源菜单", &F::mnu_wxy, nullptr, nullptr, Popup},
    {"mnu_wxy", "mnu_wxybd", "在图上标定位置", nullptr, &F::mnu_wxybd, &F::mnu_wxybd_Click, Plain},
    {"mnu_wxy", "mnu_wxyms", "危险源信息描述", nullptr, &F::mnu_wxyms, &F::mnu_wxyms_Click, Plain},
    {"mnu_wxy", "mnu_wxyDEL", "删除", nullptr, &F::mnu_wxyDEL, &F::mnu_wxyDEL_Click, Plain},
    {"mnu_wxy", "mnu_wxycopy", "复制", nullptr, &F::mnu_wxycopy, &F::mnu_wxycopy_Click, Plain},
    {"mnu_wxy", "mnu_wxyADD", "添加", nullptr, &F::mnu_wxyADD, &F::mnu_wxyADD_Click, Plain},
    {"mnu_wxy", "mnu_sgqj", "事故情景描述", nullptr, &F::mnu_sgqj, &F::mnu_sgqj_Click, Plain},

    {nullptr, "mnu_qy", "企业菜单", &F::mnu_qy, nullptr, nullptr, Popup},
    {"mnu_qy", "mnu_qybd", "在图上标定边界", nullptr, &F::mnu_qybd, &F::mnu_qybd_Click, Plain},
    {"mnu_qy", "mnu_QYms", "企业重大危险源描述", nullptr, &F::mnu_QYms, &F::mnu_QYms_Click, Plain},
    {"mnu_qy", "mnu_qydel", "删除当前企业", nullptr, &F::mnu_qydel, &F::mnu_qydel_Click, Plain},
    {"mnu_qy", "mnu_qyADD", "添加", nullptr, &F::mnu_qyADD, &F::mnu_qyADD_Click, Plain},
    {"mnu_qy", "mnu_qyfind", "查找企业", nullptr, &F::mnu_qyfind, &F::mnu_qyfind_Click, Plain},

    {nullptr, "mnu_ren", "人口区域菜单", &F::mnu_ren, nullptr, nullptr, Popup},
    {"mnu_ren", "mnu_renbd", "在图上标定区域", nullptr, &F::mnu_renbd, &F::mnu_renbd_Click, Plain},
    {"mnu_ren", "mnu_renms", "人口区域描述", nullptr, &F::mnu_renms, &F::mnu_renms_Click, Plain},
    {"mnu_ren", "mnu_renDEL", "删除当前人口区域", nullptr, &F::mnu_renDEL, &F::mnu_renDEL_Click, Plain},
    {"mnu_ren", "mnu_renADD", "添加", nullptr, &F::mnu_renADD, &F::mnu_renADD_Click, Plain},
    {"mnu_ren", "mnu_renfind", "查找区域", nullptr, &F::mnu_renfind, &F::mnu_renfind_Click, Plain},
};

} // namespace

// Walks menuRows once, in order, keeping each created menu by name. For example, mnu_mapbili finds
// mnu_mapwork in the hash and gets a QAction owned by that menu and added to it. It is then stored
// in this->mnu_mapbili, connected to mnu_mapbili_Click and disabled.
void Formtest::buildMenus()
{
    QHash<QString, QMenu*> menus;
    for (const MenuRow& row : menuRows) {
        const QString name = QString::fromLatin1(row.name);
        const QString caption = QString::fromUtf8(row.caption);
        // QHash::value returns nullptr for an unknown name.
        QMenu* parent = row.parent ? menus.value(QString::fromLatin1(row.parent)) : nullptr;
        QAction* action = nullptr;
        if (row.menu) {
            auto* menu = new QMenu(caption, this);
            menu->setObjectName(name);
            // The flags of a menu row act on its menuAction. Hidden on mnu_yj therefore hides the
            // whole entry, with its submenu.
            action = menu->menuAction();
            if (parent)
                parent->addMenu(menu);
            else if (!(row.flags & Popup))
                menuBar()->addMenu(menu);
            menus.insert(name, menu);
            this->*row.menu = menu;
        } else {
            // Without a parent the action is owned by the window. mnu_tc is the one top-level
            // command row, a bare action on the bar.
            action = new QAction(caption, parent ? static_cast<QObject*>(parent) : this);
            if (parent)
                parent->addAction(action);
            else
                menuBar()->addAction(action);
            this->*row.action = action;
            if (row.slot)
                connect(action, &QAction::triggered, this, command(row.slot));
        }
        // For a menu row this gives the menuAction the same name as the menu.
        action->setObjectName(name);
        if (row.flags & Disabled)
            action->setEnabled(false);
        if (row.flags & Hidden)
            action->setVisible(false);
    }
}

} // namespace quarnel
