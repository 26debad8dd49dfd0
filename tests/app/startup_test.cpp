// A normal start: the window's state before any project is open.
#include "app/fixedlists.h"
#include "platform/flexgrid.h"
#include "platform/twipsgeometry.h"
#include "support/formtestfixture.h"

#include <QComboBox>
#include <QGroupBox>
#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>

using namespace quarnel;
using quarnel::test::FormtestFixture;

namespace {

// Collects the item texts in index order, so that a whole list can be compared in one expectation.
QStringList itemsOf(const QComboBox* box)
{
    QStringList items;
    for (int i = 0; i < box->count(); ++i)
        items << box->itemText(i);
    return items;
}

// Turns a fixed list of UTF-8 literals into a QStringList, so a combo box can be checked against
// the same table that fills it.
template <std::size_t N>
QStringList texts(const std::array<const char*, N>& list)
{
    QStringList items;
    for (const char* s : list)
        items << QString::fromUtf8(s);
    return items;
}

} // namespace

using StartUp = FormtestFixture;

// Before any project is open, the name label asks for a new or opened project, and the project
// menus are locked while the file and help menus stay usable. The side panels are hidden, the stop
// button is disabled with its caption, no run is active and no dialog has been shown.
TEST_F(StartUp, NoProjectAndProjectCommandsLocked)
{
    EXPECT_EQ(control<QLabel>("Lblxmname")->text(), QStringLiteral("请新建或打开项目！"));
    EXPECT_FALSE(window->projectOpen);
    EXPECT_FALSE(window->controlEventsEnabled);
    EXPECT_EQ(window->projectDb, nullptr);
    for (const char* locked : {"mnu_data", "mnu_XZfx", "mnu_yj", "mnu_tc", "mnu_datawxy", "mnu_dataqxtj", "mnu_dataren"})
        EXPECT_FALSE(menuItem(locked)->isEnabled()) << locked;
    for (const char* open : {"mnu_file", "mnu_new", "mnu_openpjxm", "mnu_exit", "mnu_hlp", "mnu_hlphlp"})
        EXPECT_TRUE(menuItem(open)->isEnabled()) << open;
    EXPECT_FALSE(control("Pictleft")->isEnabled());
    EXPECT_TRUE(control("Pictleft")->isHidden());
    EXPECT_TRUE(control("Pictshuxing")->isHidden());
    EXPECT_TRUE(control("Lbltishi")->isHidden());
    EXPECT_TRUE(control("Lblnddhy")->isHidden());
    auto* stop = control<QPushButton>("CMDBREAK");
    EXPECT_FALSE(stop->isEnabled());
    EXPECT_EQ(stop->text(), QStringLiteral("中断"));
    EXPECT_FALSE(window->runActive());
    EXPECT_TRUE(dialogs.shown().empty());
}

TEST_F(StartUp, StartValuesOfTheWindowVariables)
{
    EXPECT_TRUE(window->regionalMapShown);
    EXPECT_TRUE(window->pickCalibratesScale);
    EXPECT_EQ(window->mapOriginX, 0.0f);
    EXPECT_EQ(window->mapOriginY, 0.0f);
    // the CAD offsets are single-precision numbers
    EXPECT_EQ(window->cadOffsetX, 63965.58f);
    EXPECT_EQ(window->cadOffsetY, 192963.29f);
    EXPECT_FALSE(window->cadExportArmed);
    EXPECT_EQ(window->mapMode, QString());
    EXPECT_EQ(window->mapZoom, 0.0f);
    EXPECT_EQ(window->imageScale, 0.0f);
    EXPECT_EQ(window->boundaryVertexCount, 0);
    EXPECT_TRUE(window->helpFile.endsWith(QStringLiteral("help/index.html")));
    EXPECT_EQ(window->windowTitle().left(8), QStringLiteral("Quarnel "));
}

// The width list offers 1 to 4 with 3 chosen; the temperature, pressure and region lists each hold
// a single item with nothing selected, so currentIndex is -1.
TEST_F(StartUp, PresetListsOfOtherPanels)
{
    auto* width = control<QComboBox>("Cmbkuan");
    EXPECT_EQ(itemsOf(width), QStringList({"1", "2", "3", "4"}));
    EXPECT_EQ(width->currentText(), QStringLiteral("3"));
    // isEnabledTo asks about enabled state only up to Framehg, so the panel being hidden or
    // disabled at start does not affect the answer.
    EXPECT_TRUE(control("Chkhg(0)")->isEnabledTo(control("Framehg")));
    struct Case { const char* name; const char* item; };
    for (const Case c : {Case{"Cmbwd", "常温"}, Case{"CmbYL", "常压"}, Case{"Cmbqy", "整个区域的危险源"}}) {
        auto* box = control<QComboBox>(c.name);
        EXPECT_EQ(itemsOf(box), QStringList{QString::fromUtf8(c.item)}) << c.name;
        EXPECT_EQ(box->currentIndex(), -1) << c.name;
    }
}

TEST_F(StartUp, FixedListsHoldTheirItemsAndDefaults)
{
    // Each case names a list, the items it must hold and the index selected at start.
    struct Case { const char* name; QStringList items; int selected; };
    const Case cases[] = {
        {"Combcn", texts(fixedlists::populationScopes), 0},
        {"Cmbrqtype", texts(fixedlists::containmentTypes), 0},
        {"Combstat", texts(fixedlists::mediumStates), 0},
        {"Combwxy", texts(fixedlists::hazardCategories), 0},
        {"Combo4", texts(fixedlists::terrainClasses), 3},
        {"Cmbrss", QStringList{QStringLiteral("公共区域")}, 0},
    };
    for (const Case& c : cases) {
        auto* box = control<QComboBox>(c.name);
        EXPECT_EQ(itemsOf(box), c.items) << c.name;
        EXPECT_EQ(box->currentIndex(), c.selected) << c.name;
    }
    // Items 7 and 8 of the hazard categories are checked by text as well as through the shared
    // table.
    EXPECT_EQ(control<QComboBox>("Combwxy")->itemText(7), QStringLiteral("连续进料工艺装置"));
    EXPECT_EQ(control<QComboBox>("Combwxy")->itemText(8), QStringLiteral("间歇进料工艺装置"));
    // Index 3 of the terrain classes is the built-up urban class, the list's default.
    EXPECT_EQ(control<QComboBox>("Combo4")->currentText(), QStringLiteral("分散的高矮建筑物（城市）"));

    auto* directions = control<QComboBox>("CMBF");
    // There are 17 items: an all-directions entry at index 0, then the sixteen compass points,
    // starting with east at 1 and ending with ENE at 16. Nothing is selected at start.
    ASSERT_EQ(directions->count(), 17);
    EXPECT_EQ(directions->itemText(0), QStringLiteral("全风向"));
    EXPECT_EQ(directions->itemText(1), QStringLiteral("E(正东风)"));
    EXPECT_EQ(directions->itemText(16), QStringLiteral("ENE"));
    EXPECT_EQ(directions->currentIndex(), -1);
}

TEST_F(StartUp, ContainmentTypeZeroHidesTheMitigationRate)
{
    // Containment type 0 is selected at start, which keeps the mitigation-rate box hidden.
    EXPECT_TRUE(control("TextXC")->isHidden());
}

TEST_F(StartUp, WeatherGridsHaveTheirHeadersAndFirstColumn)
{
    auto* rose = control<QTableWidget>("gdqx");
    // There are 18 rows: a header row, one row per direction for the sixteen directions and a calm
    // row at 17, so direction i sits in row i + 1.
    ASSERT_EQ(rose->rowCount(), 18);
    ASSERT_EQ(rose->columnCount(), 3);
    EXPECT_EQ(cellText(rose, 0, 0), QStringLiteral("风向"));
    EXPECT_EQ(cellText(rose, 0, 1), QStringLiteral("风速(m/s)"));
    EXPECT_EQ(cellText(rose, 0, 2), QStringLiteral("风频(%)"));
    for (int i = 0; i < 16; ++i) {
        EXPECT_EQ(cellText(rose, i + 1, 0), QString::fromUtf8(fixedlists::windDirections[i])) << i;
        // Each direction label Lblw(i) shows the same text as its grid row.
        EXPECT_EQ(control<QLabel>(QStringLiteral("Lblw(%1)").arg(i))->text(), cellText(rose, i + 1, 0));
    }
    EXPECT_EQ(cellText(rose, 17, 0), QStringLiteral("静风"));
    EXPECT_EQ(cellText(rose, 5, 1), QString()); // data cells wait for a project
    // designed 1050, 950 and 950 twips; the direction and speed columns take what their
    // texts need in the program's font from the frequency column, the grid keeps its width
    EXPECT_GE(columnWidthTwips(rose, 0), 1050);
    // Widening the first columns may only take twips from the frequency column: the sum stays
    // within 1050 + 950 + 950 = 2950.
    EXPECT_LE(columnWidthTwips(rose, 0) + columnWidthTwips(rose, 1) + columnWidthTwips(rose, 2), 1050 + 950 + 950);

    auto* stability = control<QTableWidget>("GDdqwd");
    // There are 7 rows: a header row and the stability classes A to F in rows 1 to 6.
    ASSERT_EQ(stability->rowCount(), 7);
    ASSERT_EQ(stability->columnCount(), 2);
    EXPECT_EQ(cellText(stability, 0, 0), QStringLiteral("大气稳定度"));
    EXPECT_EQ(cellText(stability, 0, 1), QStringLiteral("频率(%)"));
    const QString classes[] = {"A", "B", "C", "D", "E", "F"};
    for (int r = 1; r <= 6; ++r)
        EXPECT_EQ(cellText(stability, r, 0), classes[r - 1]);
    // The stability grid keeps its designed widths exactly.
    EXPECT_EQ(columnWidthTwips(stability, 0), 1050);
    EXPECT_EQ(columnWidthTwips(stability, 1), 950);
}

TEST_F(StartUp, OnlyTheEastLabelIsHighlighted)
{
    // Direction 0, east, is selected at start, so only Lblw(0) has a white background.
    EXPECT_EQ(window->selectedWindDir, 0);
    // the others keep the colours of the panel they lie on
    const QColor plain = control("Frameqx")->palette().color(QPalette::Window);
    for (int i = 0; i < 16; ++i) {
        const QColor back = control<QLabel>(QStringLiteral("Lblw(%1)").arg(i))->palette().color(QPalette::Window);
        EXPECT_EQ(back, i == 0 ? QColor(Qt::white) : plain) << i;
    }
}

TEST_F(StartUp, PanelsArePlacedAndHidden)
{
    // Positions are in twips from the parent's top left, as designed.
    struct Case { const char* name; double left; double top; };
    const Case cases[] = {
        {"Pictshuxing", 20, 20}, {"Frfindqy", 40, 40}, {"FrameZB", 30, 30}, {"Frcd", 40, 40},
        {"Frameqx", 40, 40}, {"Framewxy", 40, 40}, {"Framesg", 40, 40}, {"Frameqy", 40, 40},
        {"Frameren", 40, 40}, {"Framemapsf", 40, 40}, {"Frameshfx", 40, 40}, {"Framehg", 20, 20},
        {"Framewxyname", 120, 20}, {"Framerenname", 120, 20}, {"Framefxren", 120, 20}, {"Frametc", 120, 240},
    };
    for (const Case& c : cases) {
        QWidget* panel = control(c.name);
        EXPECT_EQ(twipsLeft(panel), c.left) << c.name;
        EXPECT_EQ(twipsTop(panel), c.top) << c.name;
    }
    for (const char* hidden : {"Frfindqy", "FrameZB", "Frcd", "Frameqx", "Framewxy", "Framesg", "Frameren",
                               "Framemapsf", "Frameshfx", "Framehg", "Framewxyname", "Framerenname",
                               "Framefxren", "Frametc", "Pictditu"})
        EXPECT_TRUE(control(hidden)->isHidden()) << hidden;
    // The right-hand strip is 90 twips wide at start.
    EXPECT_EQ(twipsWidth(control("Pictright")), 90);
    EXPECT_TRUE(control<QRadioButton>("Optsf(0)")->isChecked());
    EXPECT_FALSE(control("Frameqyms")->isEnabled());
}

TEST_F(StartUp, ScaleCommandReadsMeasureDistanceAndIsEnabled)
{
    QAction* scale = menuItem("mnu_mapbili");
    // The scale command keeps the caption "确定实际距离" and stays enabled at start.
    EXPECT_EQ(scale->text(), QStringLiteral("确定实际距离"));
    EXPECT_TRUE(scale->isEnabled());
    // it can be chosen only once the data menu is unlocked
    EXPECT_FALSE(menuItem("mnu_data")->isEnabled());
}

TEST_F(StartUp, ClickingAnotherDirectionMovesTheHighlight)
{
    auto* east = control<QLabel>("Lblw(0)");
    auto* south = control<QLabel>("Lblw(4)");
    const QColor plain = control("Frameqx")->palette().color(QPalette::Window);
    // A full press and release is sent straight to the label, the way a click would reach it, at a
    // point inside it.
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(2, 2), south->mapToGlobal(QPointF(2, 2)), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(2, 2), south->mapToGlobal(QPointF(2, 2)),
                        Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(south, &press);
    QApplication::sendEvent(south, &release);
    // Direction 4 becomes selected and is drawn red on white, while east goes back to the panel
    // colour. Grid row 5 becomes current: direction 4 plus the header row.
    EXPECT_EQ(window->selectedWindDir, 4);
    EXPECT_EQ(south->palette().color(QPalette::Window), QColor(Qt::white));
    EXPECT_EQ(south->palette().color(QPalette::WindowText), QColor(Qt::red));
    EXPECT_EQ(east->palette().color(QPalette::Window), plain);
    EXPECT_EQ(control<QTableWidget>("gdqx")->currentRow(), 5);
}

TEST(StartUpSteps, AFailingOperationIsReportedAndTheNextOneRuns)
{
    quarnel::test::ScriptedDialogs dialogs;
    dialogs.expectMessage(QStringLiteral("主数据库voxmdbsy打开失败！"));
    dialogs.expectMessage(QStringLiteral("主数据库voxmdbsy打开失败！"));
    int ran = 0;
    // A step that returns false and a step that throws are both reported with the message and both
    // give false. The step that returns true shows nothing, so exactly two messages appear and all
    // three steps run.
    EXPECT_FALSE(runReportingFailure(dialogs, [&] { ++ran; return false; }));
    EXPECT_FALSE(runReportingFailure(dialogs, [&]() -> bool { ++ran; throw std::runtime_error("read-only"); }));
    EXPECT_TRUE(runReportingFailure(dialogs, [&] { ++ran; return true; }));
    EXPECT_EQ(ran, 3);
    EXPECT_EQ(dialogs.messages().size(), 2);
}
