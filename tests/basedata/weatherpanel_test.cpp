// The regional weather panel, driven by control names.
#include "basedatawindow.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QTest>

#include <functional>
#include <string>
#include <utility>
#include <vector>

using basedata::test::BaseDataWindow;
using quarnel::cellText;
using quarnel::db::Value;

namespace {

// Fixture for the weather panel. Its helpers find the grids and in-place editors by object name
// and drive them in one of two ways: by calling the window's handlers directly, or by sending Qt
// events so that the panel's own event handling runs.
class WeatherPanel : public BaseDataWindow {
protected:
    // In the wind grid, row 0 is the header, rows 1 to 16 are the directions and row 17 is calm.
    // Column 0 holds labels, column 1 speeds and column 2 frequencies.
    QTableWidget* wind() { return control<QTableWidget>("gdqx"); }
    // In the stability grid, rows 1 to 6 hold classes A to F, with their frequency in column 1
    // below the header row 0.
    QTableWidget* stability() { return control<QTableWidget>("GDdqwd"); }
    // Txtfs is the in-place editor of the wind grid; TxtDQ plays the same part for the stability
    // grid.
    QLineEdit* editor() { return control<QLineEdit>("Txtfs"); }

    //! Clicks a cell of the wind grid.
    void clickWindCell(int row, int column)
    {
        // gdqx_Click reads the grid's current cell, so that cell must be set first. The handler
        // may move it further: a click on the calm row ends on row 1, column 1.
        wind()->setCurrentCell(row, column);
        window->gdqx_Click();
    }
    //! Types into a focused in-place editor, key by key, after selecting its text.
    void typeInto(QLineEdit* box, const QString& text)
    {
        // Selecting everything first means the first character replaces the old value. Each event
        // carries key code 0 and one character as its text, which QLineEdit inserts. So typing
        // "8.5" over "5.000" leaves "8.5".
        box->selectAll();
        for (const QChar c : text) {
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
            QApplication::sendEvent(box, &press);
        }
    }
    //! Clicks a cell of a grid with the mouse, as the analyst does.
    void mouseClickCell(QTableWidget* grid, int row, int column)
    {
        // visualRect is in viewport coordinates, so the events go to the viewport, where the item
        // view takes its mouse input.
        const QPoint at = grid->visualRect(grid->model()->index(row, column)).center();
        for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            // The press reports the left button as held, and the release reports no button held,
            // matching the button state Qt gives after each event.
            QMouseEvent event(type, at, grid->viewport()->mapToGlobal(at), Qt::LeftButton,
                              type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(grid->viewport(), &event);
        }
    }
    //! Presses a key in a box as it stands, selection and caret untouched.
    void pressKey(QLineEdit* box, int key, const QString& text = {})
    {
        // Unlike typeInto, nothing is selected here, so a test sees whatever selection the click
        // itself left. Arrow keys are sent with no text.
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
        QApplication::sendEvent(box, &press);
    }
    //! The texts of every cell of a grid, row by row.
    static std::vector<std::string> gridTexts(const QTableWidget* grid)
    {
        // The texts are row-major, so cell (row, column) sits at index row * columnCount + column;
        // the tests patch expected values at that index.
        std::vector<std::string> texts;
        for (int row = 0; row < grid->rowCount(); ++row) {
            for (int column = 0; column < grid->columnCount(); ++column) {
                texts.push_back(cellText(grid, row, column).toStdString());
            }
        }
        return texts;
    }
    //! Row and column of the cell an in-place editor covers on screen.
    static std::pair<int, int> cellUnder(const QTableWidget* grid, const QLineEdit* box)
    {
        // The editor's centre is mapped from its parent into the viewport and looked up there.
        // Over no cell, the invalid index gives (-1, -1).
        const QModelIndex cell =
            grid->indexAt(grid->viewport()->mapFrom(box->parentWidget(), box->geometry().center()));
        return {cell.row(), cell.column()};
    }
    // Every row of 气象条件 is read as speed/frequency/stability, with Null shown as N and rows joined
    // by ';'. The result is one string that can be compared before and after a save that should
    // write nothing.
    std::string storedRose()
    {
        return db().scalar("SELECT group_concat(ifnull(风速,'N') || '/' || ifnull(风频,'N') || '/' || "
                           "ifnull(稳定度频率,'N'), ';') FROM 气象条件")
            .toText();
    }
    // In view mode Cmdeditqx switches the open panel to edit mode; clicked again, the same button
    // saves.
    void startEditing()
    {
        trigger("mnu_dataqxtj");
        click("Cmdeditqx");
    }
};

}  // namespace

// Typed frequencies are percentages but are stored as fractions. A successful save sets jindu back
// to 0 on every scenario, which the count at the end checks over both.
TEST_F(WeatherPanel, TypedFrequencyIsSavedAsAFractionAndEveryStageReset)
{
    // Two scenarios with nonzero jindu, so the reset is visible on each of them.
    addScenario(1, Value(4));
    addScenario(2, Value(2));
    openProject();
    startEditing();
    // While editing, the buttons change caption, the annual boxes open and Pictleft is disabled,
    // so project commands cannot run in the middle of an edit.
    EXPECT_EQ(control<QPushButton>("Cmdeditqx")->text(), QStringLiteral("存盘"));
    EXPECT_EQ(control<QPushButton>("Cmdcancelqx")->text(), QStringLiteral("忽略"));
    EXPECT_TRUE(control("Textpjwd")->isEnabled());
    EXPECT_FALSE(control("Pictleft")->isEnabled());

    clickWindCell(3, 2);
    EXPECT_FALSE(editor()->isHidden());
    EXPECT_EQ(editor()->text(), cellText(wind(), 3, 2));
    typeInto(editor(), QStringLiteral("8.5"));
    EXPECT_EQ(cellText(wind(), 3, 2), QStringLiteral("8.5")) << "every key copies the editor into the cell";
    control<QLineEdit>("Textpjwd")->setText(QStringLiteral("-3.5"));
    click("Cmdeditqx");

    EXPECT_TRUE(dialogs.shown().empty());
    // Ordered by rowid, position p is grid row p + 1: position 2 is SE in grid row 3, and position
    // 16 is calm in row 17.
    auto rows = db().query("SELECT 风频 FROM 气象条件 ORDER BY rowid");
    rows.moveTo(2);
    EXPECT_NEAR(rows.field(0).toDouble(), 0.085, 1e-7);
    rows.moveTo(16);
    // 15 directions at the template's 5 % and one at 8.5 %: calm is 16.5 %.
    EXPECT_NEAR(rows.field(0).toDouble(), 0.165, 1e-7);
    // The grid shows the recomputed calm share with three decimals.
    EXPECT_EQ(cellText(wind(), 17, 2), QStringLiteral("16.500"));
    EXPECT_DOUBLE_EQ(db().scalar("SELECT 平均气温 FROM 地图").toDouble(), -3.5);
    EXPECT_EQ(db().scalar("SELECT count(*) FROM 事故情景 WHERE jindu=0").toInt(), 2);
    EXPECT_EQ(control<QPushButton>("Cmdeditqx")->text(), QStringLiteral("修改"));
    EXPECT_EQ(control<QPushButton>("Cmdcancelqx")->text(), QStringLiteral("关闭"));
    EXPECT_FALSE(control("Textpjwd")->isEnabled());
    // After the save, the in-place editor is disabled again, as in view mode.
    EXPECT_FALSE(editor()->isEnabled());
    EXPECT_TRUE(control("Pictleft")->isEnabled());
}

// The click goes through real mouse events, so the panel itself must place the editor and select
// its text; otherwise the 7 would be appended to 5.000.
TEST_F(WeatherPanel, TheFirstKeyTypedIntoAClickedCellReplacesItsValue)
{
    openProject();
    startEditing();
    mouseClickCell(wind(), 2, 2);
    ASSERT_EQ(wind()->currentRow(), 2);
    ASSERT_FALSE(editor()->isHidden());
    ASSERT_EQ(editor()->text(), QStringLiteral("5.000"));
    pressKey(editor(), Qt::Key_7, QStringLiteral("7"));
    EXPECT_EQ(cellText(wind(), 2, 2), QStringLiteral("7")) << "ESE's 5.000 is replaced, not appended to";

    // an arrow key places the caret: what is typed then goes where the caret stands
    mouseClickCell(wind(), 3, 2);
    // Right collapses the selection and leaves the caret after the last digit, so the 1 is
    // appended: "5.0001".
    pressKey(editor(), Qt::Key_Right);
    pressKey(editor(), Qt::Key_1, QStringLiteral("1"));
    EXPECT_EQ(cellText(wind(), 3, 2), QStringLiteral("5.0001"));

    click("Cmdeditqx");
    EXPECT_TRUE(dialogs.shown().empty());
    // ESE is grid row 2, so position 1; SE is grid row 3, so position 2. The wind sum is 14 × 5 +
    // 7 + 5.0001, which is within the limits.
    auto rows = db().query("SELECT 风频 FROM 气象条件 ORDER BY rowid");
    rows.moveTo(1);
    EXPECT_NEAR(rows.field(0).toDouble(), 0.07, 1e-7) << "7 is stored for ESE";
    rows.moveTo(2);
    EXPECT_NEAR(rows.field(0).toDouble(), 0.050001, 1e-7);
}

TEST_F(WeatherPanel, UpAndDownStoreTheTextInItsCellAndMoveTheEditorToTheNext)
{
    // Each case clicks a cell, types, moves down, types, moves up twice and types again, so it
    // touches the clicked row and the rows just below and above it.
    struct Case {
        const char* name;
        const char* grid;
        const char* editor;
        int row;  // the cell clicked first
        int column;
        Qt::Key down;
        Qt::Key up;
        // typed into the clicked cell, after moving down, after moving up twice
        const char* typed[3];
    };
    // the stability classes of the template (5, 10, 15, 45, 15, 10 %) end up at 2, 3, 4, 60, 10
    // and 10 %, which a save accepts
    const Case cases[] = {
        {"wind speed from SE, arrows", "gdqx", "Txtfs", 3, 1, Qt::Key_Down, Qt::Key_Up, {"4", "1", "2"}},
        {"wind frequency from W, page keys", "gdqx", "Txtfs", 9, 2, Qt::Key_PageDown, Qt::Key_PageUp, {"4", "1", "2"}},
        {"stability from class B, arrows", "GDdqwd", "TxtDQ", 2, 1, Qt::Key_Down, Qt::Key_Up, {"3", "4", "2"}},
        {"stability from class D, page keys", "GDdqwd", "TxtDQ", 4, 1, Qt::Key_PageDown, Qt::Key_PageUp,
         {"60", "10", "4"}},
    };
    // All cases share one edit session, so their edits add up and the single save at the end
    // checks them together. The wind frequencies then sum to 13 × 5 + 4 + 1 + 2 = 72, which is
    // within 50 to 100.
    openProject();
    startEditing();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* grid = control<QTableWidget>(c.grid);
        auto* box = control<QLineEdit>(c.editor);
        mouseClickCell(grid, c.row, c.column);
        ASSERT_FALSE(box->isHidden());
        std::vector<std::string> expected = gridTexts(grid);
        // Gives a reference into expected for a row in the case's column, using the row-major
        // layout of gridTexts.
        const auto at = [&](int row) -> std::string& { return expected[row * grid->columnCount() + c.column]; };

        QTest::keyClicks(box, QString::fromUtf8(c.typed[0]));
        QTest::keyClick(box, c.down);
        // The editor moved down, and the grid's current row moved with it.
        EXPECT_EQ(cellUnder(grid, box), std::pair(c.row + 1, c.column)) << "the editor moved down";
        EXPECT_EQ(grid->currentRow(), c.row + 1);
        EXPECT_EQ(box->text().toStdString(), at(c.row + 1)) << "it shows the value of its new cell";
        EXPECT_TRUE(box->hasSelectedText() && box->selectedText() == box->text())
            << "selected, so that typing replaces it";
        QTest::keyClicks(box, QString::fromUtf8(c.typed[1]));
        // Text typed before the move stays in its first cell: a key writes only into the cell the
        // editor covers at that moment.
        at(c.row) = c.typed[0];
        at(c.row + 1) = c.typed[1];
        EXPECT_EQ(gridTexts(grid), expected) << "each cell holds what was typed over it, nothing else changed";

        QTest::keyClick(box, c.up);
        // Two steps up from row + 1 reach row − 1, one row above the clicked cell.
        QTest::keyClick(box, c.up);
        EXPECT_EQ(cellUnder(grid, box), std::pair(c.row - 1, c.column));
        QTest::keyClicks(box, QString::fromUtf8(c.typed[2]));
        at(c.row - 1) = c.typed[2];
        EXPECT_EQ(gridTexts(grid), expected);
        EXPECT_EQ(box->text().toStdString(), c.typed[2]);
    }
    // The last wind case ends on grid row 8. selectedWindDir holds grid row minus 1, and the
    // stability cases that follow leave it unchanged.
    EXPECT_EQ(window->selectedWindDir, 7) << "the direction label follows the editor in the wind grid (WSW)";

    click("Cmdeditqx");
    ASSERT_TRUE(dialogs.shown().empty());
    struct Stored {
        int position;  // 0-based row of 气象条件
        const char* field;
        double value;
    };
    // Positions are grid row − 1. Stability C is typed twice, 4 each time. The classes end at 2 +
    // 3 + 4 + 60 + 10 + 10 = 89 %.
    const Stored stored[] = {
        {1, "风速", 2},          {2, "风速", 4},          {3, "风速", 1},           // ESE, SE, SSE
        {7, "风频", 0.02},       {8, "风频", 0.04},       {9, "风频", 0.01},        // WSW, W, WNW
        {0, "稳定度频率", 0.02}, {1, "稳定度频率", 0.03}, {2, "稳定度频率", 0.04},  // A, B, C
        {3, "稳定度频率", 0.60}, {4, "稳定度频率", 0.10},                           // D, E
    };
    // Each field is read in its own query, always in rowid order, so moveTo picks the same 0-based
    // position.
    for (const Stored& s : stored) {
        auto rows = db().query(std::string("SELECT ") + s.field + " FROM 气象条件 ORDER BY rowid");
        rows.moveTo(s.position);
        EXPECT_NEAR(rows.field(0).toDouble(), s.value, 1e-7) << s.field << " of row " << s.position;
    }
}

// The reachable rows are 1 to 16 of the wind grid and 1 to 6 of the stability grid; every case
// starts on one of their ends.
TEST_F(WeatherPanel, UpAndDownDoNothingAtTheEdgeOfTheDataRows)
{
    struct Case {
        const char* name;
        const char* grid;
        const char* editor;
        int row;
        int column;
        Qt::Key key;
    };
    // the header row above and the calm row below stay out of the editor's reach
    const Case cases[] = {
        {"wind, up from E", "gdqx", "Txtfs", 1, 2, Qt::Key_Up},
        {"wind, page up from E", "gdqx", "Txtfs", 1, 1, Qt::Key_PageUp},
        {"wind, down from ENE above the calm row", "gdqx", "Txtfs", 16, 2, Qt::Key_Down},
        {"wind, page down from ENE", "gdqx", "Txtfs", 16, 1, Qt::Key_PageDown},
        {"stability, up from class A", "GDdqwd", "TxtDQ", 1, 1, Qt::Key_Up},
        {"stability, page up from class A", "GDdqwd", "TxtDQ", 1, 1, Qt::Key_PageUp},
        {"stability, down from class F", "GDdqwd", "TxtDQ", 6, 1, Qt::Key_Down},
        {"stability, page down from class F", "GDdqwd", "TxtDQ", 6, 1, Qt::Key_PageDown},
    };
    openProject();
    startEditing();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* grid = control<QTableWidget>(c.grid);
        auto* box = control<QLineEdit>(c.editor);
        mouseClickCell(grid, c.row, c.column);
        std::vector<std::string> expected = gridTexts(grid);
        const std::string shown = box->text().toStdString();

        // At the edge the key is ignored: the texts, the current row, the editor's place and its
        // text all stay as they were.
        QTest::keyClick(box, c.key);
        EXPECT_EQ(gridTexts(grid), expected);
        EXPECT_EQ(grid->currentRow(), c.row) << "the grid keeps its current cell";
        EXPECT_EQ(cellUnder(grid, box), std::pair(c.row, c.column));
        EXPECT_EQ(box->text().toStdString(), shown);

        // The 7 replaces the whole value, which shows that the selection left by the click
        // survived the ignored key.
        QTest::keyClicks(box, QStringLiteral("7"));
        expected[c.row * grid->columnCount() + c.column] = "7";
        EXPECT_EQ(gridTexts(grid), expected) << "what is typed next still lands under the editor";
    }
}

// The panel keeps the editor's cell apart from the grid's current cell, and keys typed into the
// editor write to the editor's cell.
TEST_F(WeatherPanel, TheEditorWritesIntoItsOwnCellWhenTheGridMovesAlone)
{
    struct Case {
        const char* grid;
        const char* editor;
        int row;
        int column;
    };
    const Case cases[] = {{"gdqx", "Txtfs", 3, 2}, {"GDdqwd", "TxtDQ", 2, 1}};
    openProject();
    startEditing();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.grid);
        auto* grid = control<QTableWidget>(c.grid);
        auto* box = control<QLineEdit>(c.editor);
        mouseClickCell(grid, c.row, c.column);
        std::vector<std::string> expected = gridTexts(grid);

        // ↓ on the grid itself moves its current cell; the editor stays where it was clicked
        QTest::keyClick(grid, Qt::Key_Down);
        ASSERT_EQ(grid->currentRow(), c.row + 1);
        // The grid's current row moved, but the editor still covers the clicked cell.
        ASSERT_EQ(cellUnder(grid, box), std::pair(c.row, c.column));

        QTest::keyClicks(box, QStringLiteral("7"));
        expected[c.row * grid->columnCount() + c.column] = "7";
        EXPECT_EQ(gridTexts(grid), expected) << "only the cell under the editor changed";
    }
}

// Each case breaks one wind cell and puts it back afterwards, so every save fails only on that
// case's own cell, with its own message.
TEST_F(WeatherPanel, AFailedCheckWritesNothingAndStaysInEditMode)
{
    struct Case {
        const char* name;
        int row;
        int column;
        const char* text;
        const char* expected;
    };
    const Case cases[] = {
        {"empty speed", 2, 1, " ", "ESE的风速(m/s)不能为空！"},
        {"frequency 0", 13, 2, "0", "N(正北风)的风频(%)必须大于0！"},
        {"sum above 100", 1, 2, "30", "各风向的风频(%)累计为105大于100,不符合要求！"},
    };
    // The scenario's jindu of 4 must survive each refused save; it is reset only when the weather
    // is actually written.
    addScenario(1, Value(4));
    openProject();
    startEditing();
    const std::string before = storedRose();
    for (const auto& c : cases) {
        const QString old = cellText(wind(), c.row, c.column);
        // Setting the cell text directly skips the editor; the check reads the grid itself.
        quarnel::setCellText(wind(), c.row, c.column, QString::fromUtf8(c.text));
        dialogs.expectMessage(QString::fromUtf8(c.expected));
        click("Cmdeditqx");
        EXPECT_EQ(storedRose(), before) << c.name;
        EXPECT_EQ(firstStage(), Value(4)) << c.name;
        EXPECT_EQ(control<QPushButton>("Cmdeditqx")->text(), QStringLiteral("存盘")) << c.name;
        quarnel::setCellText(wind(), c.row, c.column, old);
    }
    // D goes from 45 to 24.9, so the classes sum to 5 + 10 + 15 + 24.9 + 15 + 10 = 79.9 %, just
    // under 80.
    quarnel::setCellText(stability(), 4, 1, QStringLiteral("24.9"));
    dialogs.expectMessage(QStringLiteral("各大气稳定度风频(%)累计<80,不符合要求！"));
    click("Cmdeditqx");
    EXPECT_EQ(storedRose(), before);
}

// A refused save names one box, and the focus goes to it, as in the substance window, so that the
// analyst types the mended value at once: a grid cell gets its in-place editor placed over it, a
// sum of frequencies the first frequency of its grid. Before, the focus stayed on 存盘.
TEST_F(WeatherPanel, ARefusedSaveGivesTheFocusToTheBoxItNames)
{
    // spoil breaks exactly one input. A nonzero row marks the cases where the focus must land on
    // an in-place editor over that cell.
    struct Case {
        const char* name;
        std::function<void(quarnel::Formtest&)> spoil;
        const char* message;
        const char* focused; //!< the control with the focus
        int row = 0;         //!< for an in-place editor: the cell it stands over
        int column = 0;
    };
    // The returned closures capture by value, because row, column and text are parameters that end
    // when the outer lambda returns.
    const auto windCell = [](int row, int column, const char* text) {
        return [=](quarnel::Formtest& w) { quarnel::setCellText(w.gdqx, row, column, QString::fromUtf8(text)); };
    };
    const auto stabilityCell = [](int row, const char* text) {
        return [=](quarnel::Formtest& w) { quarnel::setCellText(w.GDdqwd, row, 1, QString::fromUtf8(text)); };
    };
    const auto box = [](const char* name, const char* text) {
        return [=](quarnel::Formtest& w) { w.findChild<QLineEdit*>(name)->setText(QString::fromUtf8(text)); };
    };
    const Case cases[] = {
        {"an empty speed", windCell(2, 1, " "), "ESE的风速(m/s)不能为空！", "Txtfs", 2, 1},
        {"a frequency of 0", windCell(13, 2, "0"), "N(正北风)的风频(%)必须大于0！", "Txtfs", 13, 2},
        {"a frequency that is no number", windCell(5, 2, "x"), "S(正南风)的风频(%)输入格式有误！", "Txtfs", 5, 2},
        {"frequencies adding up to 105 %", windCell(1, 2, "30"), "各风向的风频(%)累计为105大于100,不符合要求！", "Txtfs",
         1, 2},
        {"a stability class that is no number", stabilityCell(3, "x"), "C的频率输入格式有误！", "TxtDQ", 3, 1},
        {"stability classes adding up to 79.9 %", stabilityCell(4, "24.9"), "各大气稳定度风频(%)累计<80,不符合要求！",
         "TxtDQ", 1, 1},
        {"no annual mean wind speed", box("Textpjfs", ""), "全年平均风速没有填写！", "Textpjfs"},
        {"an annual mean wind speed of 0", box("Textpjfs", "0"), "全年平均风速必须大于0！", "Textpjfs"},
        {"no annual mean temperature", box("Textpjwd", ""), "全年平均气温没有填写！", "Textpjwd"},
        {"an annual mean temperature no region has", box("Textpjwd", "-250"), "全年平均气温必须在-70℃至45℃之间！",
         "Textpjwd"},
        {"an angle that is no number", box("Txtjiaodu", "x"), "地图偏移角度输入格式错误！", "Txtjiaodu"},
        {"no terrain class", [](quarnel::Formtest& w) { w.Combo4->setCurrentIndex(-1); },
         "周边地貌没有选择！", "Combo4"},
    };
    openProject();
    // The window is shown first because the checks read where the focus went and where the
    // in-place editors stand on screen.
    window->show();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case enters edit mode afresh. The discard at the end reloads the stored weather, so
        // one case's spoiled value never reaches the next.
        startEditing();
        c.spoil(*window);
        control<QPushButton>("Cmdeditqx")->setFocus(); // as after a click on it
        dialogs.expectMessage(QString::fromUtf8(c.message));
        click("Cmdeditqx");
        // No expected answer is left over, so the save showed exactly the message the case names.
        EXPECT_EQ(dialogs.pendingAnswers(), 0U);
        ASSERT_EQ(control<QPushButton>("Cmdeditqx")->text(), QStringLiteral("存盘")) << "still editing";
        QWidget* focused = window->focusWidget();
        ASSERT_NE(focused, nullptr);
        EXPECT_EQ(focused->objectName().toStdString(), c.focused);
        // The stability sum case expects TxtDQ over row 1, the first frequency of that grid.
        if (c.row > 0) {
            // The grid is chosen from the editor's name, because each grid has its own editor.
            auto* grid = control<QTableWidget>(std::string(c.focused) == "Txtfs" ? "gdqx" : "GDdqwd");
            auto* editor = qobject_cast<QLineEdit*>(focused);
            ASSERT_NE(editor, nullptr) << "an in-place editor";
            EXPECT_FALSE(editor->isHidden());
            EXPECT_EQ(cellUnder(grid, editor), std::pair(c.row, c.column));
            EXPECT_EQ(editor->text(), cellText(grid, c.row, c.column));
        }
        click("Cmdcancelqx"); // the stored weather again
    }
}

TEST_F(WeatherPanel, AnAnnualMeanTemperatureNoRegionHasIsRefused)
{
    addScenario(1, Value(4));
    openProject();
    startEditing();
    const double before = db().scalar("SELECT 平均气温 FROM 地图").toDouble();
    control<QLineEdit>("Textpjwd")->setText(QStringLiteral("-250"));
    dialogs.expectMessage(QStringLiteral("全年平均气温必须在-70℃至45℃之间！"));
    // Counting before the click isolates the dialogs shown by this save alone.
    const auto shownBefore = dialogs.shown().size();
    click("Cmdeditqx");
    ASSERT_EQ(dialogs.shown().size(), shownBefore + 1) << "the save shows its refusal";
    EXPECT_EQ(dialogs.shown().back().text, QStringLiteral("全年平均气温必须在-70℃至45℃之间！"));
    EXPECT_DOUBLE_EQ(db().scalar("SELECT 平均气温 FROM 地图").toDouble(), before) << "nothing written";
    EXPECT_EQ(firstStage(), Value(4));
    EXPECT_EQ(control<QPushButton>("Cmdeditqx")->text(), QStringLiteral("存盘"));

    // the coldest annual mean on Earth, of the Antarctic plateau
    control<QLineEdit>("Textpjwd")->setText(QStringLiteral("-58"));
    // A value inside −70 to 45 now passes, which leaves edit mode and writes the temperature.
    click("Cmdeditqx");
    EXPECT_EQ(control<QPushButton>("Cmdeditqx")->text(), QStringLiteral("修改"));
    EXPECT_DOUBLE_EQ(db().scalar("SELECT 平均气温 FROM 地图").toDouble(), -58);
}

// A trigger makes every update of 事故情景 fail. The stored wind is unchanged afterwards, so no write
// of this save remains after the failure.
TEST_F(WeatherPanel, AFailingSaveLeavesTheDatabaseAsItWas)
{
    addScenario(1, Value(4));
    openProject();
    startEditing();
    quarnel::setCellText(wind(), 1, 2, QStringLiteral("9"));
    db().executeScript("CREATE TRIGGER refuse BEFORE UPDATE ON 事故情景 BEGIN SELECT RAISE(ABORT, 'locked'); END;");
    const std::string before = storedRose();
    // The message is a fixed prefix followed by the database's error text, here the trigger's
    // "locked".
    dialogs.expectMessage(QStringLiteral("气象数据存盘失败！locked"));
    click("Cmdeditqx");
    EXPECT_EQ(storedRose(), before);
    EXPECT_EQ(firstStage(), Value(4));
    EXPECT_EQ(control<QPushButton>("Cmdeditqx")->text(), QStringLiteral("存盘"));
    EXPECT_FALSE(control("Pictleft")->isEnabled());
}

TEST_F(WeatherPanel, DiscardReloadsAndAnEmptyCalmSpeedSavesAsNull)
{
    // The row with the highest rowid is the calm row.
    db().execute("UPDATE 气象条件 SET 风速=NULL WHERE rowid=(SELECT max(rowid) FROM 气象条件)");
    db().execute("UPDATE 地图 SET 平均气温=NULL");
    openProject();
    startEditing();
    clickWindCell(1, 2);
    quarnel::setCellText(wind(), 1, 2, QStringLiteral("40"));
    control<QLineEdit>("Textpjfs")->setText(QStringLiteral("9"));
    click("Cmdcancelqx");
    EXPECT_EQ(cellText(wind(), 1, 2), QStringLiteral("5.000"));
    // The discard reloads the stored data: the template's 5.000 and 2 come back, and the typed 40
    // and 9 are dropped.
    EXPECT_EQ(cellText(wind(), 17, 1), QString()) << "a Null speed shows as an empty cell";
    EXPECT_EQ(control<QLineEdit>("Textpjfs")->text(), QStringLiteral("2"));
    EXPECT_EQ(control<QLineEdit>("Textpjwd")->text(), QString()) << "the project holds no temperature";
    EXPECT_TRUE(editor()->isHidden());
    EXPECT_EQ(control<QPushButton>("Cmdcancelqx")->text(), QStringLiteral("关闭"));
    EXPECT_TRUE(control("Pictleft")->isEnabled());

    // The first click enters edit mode and the second tries to save, which fails because the
    // temperature is empty.
    click("Cmdeditqx");
    dialogs.expectMessage(QStringLiteral("全年平均气温没有填写！"));
    click("Cmdeditqx");
    EXPECT_TRUE(db().scalar("SELECT 平均气温 FROM 地图").isNull()) << "nothing typed, nothing stored";
    control<QLineEdit>("Textpjwd")->setText(QStringLiteral("14"));
    click("Cmdeditqx");
    // The only dialog shown is the earlier refusal, so the second save went through with the calm
    // speed empty.
    EXPECT_EQ(dialogs.shown().size(), 1U) << "the empty calm speed does not stop the save";
    EXPECT_TRUE(db().scalar("SELECT 风速 FROM 气象条件 ORDER BY rowid DESC LIMIT 1").isNull());
    EXPECT_DOUBLE_EQ(db().scalar("SELECT 平均气温 FROM 地图").toDouble(), 14);
}

// A Null terrain class and wind speed: the discard shows what loading shows, none, not what was
// chosen or typed before it.
TEST_F(WeatherPanel, DiscardShowsANullTerrainAndWindSpeedAsLoadingDoes)
{
    // With Null terrain and speed, loading selects no terrain and leaves the speed box empty. The
    // discard must restore that state rather than keep what was chosen while editing.
    db().execute("UPDATE 地图 SET 地貌=NULL, 平均风速=NULL");
    openProject();
    EXPECT_EQ(control<QComboBox>("Combo4")->currentIndex(), -1);
    EXPECT_EQ(control<QLineEdit>("Textpjfs")->text(), QString());
    startEditing();
    control<QComboBox>("Combo4")->setCurrentIndex(0);
    control<QLineEdit>("Textpjfs")->setText(QStringLiteral("9"));
    click("Cmdcancelqx");
    EXPECT_EQ(control<QComboBox>("Combo4")->currentIndex(), -1);
    EXPECT_EQ(control<QLineEdit>("Textpjfs")->text(), QString());
}

// The panel stays in view mode here, and clicks still move the editor and the selected direction.
TEST_F(WeatherPanel, CalmRowAndLabelsMoveTheEditor)
{
    openProject();
    trigger("mnu_dataqxtj");
    // The message shows during gdqx_Click, so its answer must be set before the click.
    dialogs.expectMessage(QStringLiteral("静风风频取决于所有风向的风频，不能单独输入！"));
    clickWindCell(17, 1);
    EXPECT_EQ(wind()->currentRow(), 1);
    EXPECT_EQ(wind()->currentColumn(), 1);
    EXPECT_EQ(window->selectedWindDir, 0);
    EXPECT_FALSE(editor()->isHidden()) << "in view mode the disabled editor shows the cell";
    EXPECT_FALSE(editor()->isEnabled());
    EXPECT_EQ(editor()->text(), cellText(wind(), 1, 1));

    // Label 4 selects grid row 5 and its frequency column, and marks that label with a white
    // background and red text, while the other labels stay unmarked.
    window->Lblw_Click(4);
    EXPECT_EQ(wind()->currentRow(), 5);
    EXPECT_EQ(wind()->currentColumn(), 2);
    EXPECT_EQ(window->selectedWindDir, 4);
    EXPECT_EQ(window->Lblw[4]->palette().color(QPalette::Window), QColor(Qt::white));
    EXPECT_EQ(window->Lblw[4]->palette().color(QPalette::WindowText), QColor(Qt::red));
    EXPECT_NE(window->Lblw[0]->palette().color(QPalette::Window), QColor(Qt::white));

    clickWindCell(6, 0);
    EXPECT_TRUE(editor()->isHidden()) << "the label column has no editor";
    // A click on the label column hides the editor but still selects direction row − 1, which is 5
    // here.
    EXPECT_EQ(window->selectedWindDir, 5);
}

TEST_F(WeatherPanel, CloseHidesThePanel)
{
    openProject();
    trigger("mnu_dataqxtj");
    EXPECT_FALSE(control("Frameqx")->isHidden());
    // In view mode Cmdcancelqx closes the panel: it hides both the panel frame and Pictshuxing.
    click("Cmdcancelqx");
    EXPECT_TRUE(control("Frameqx")->isHidden());
    EXPECT_TRUE(control("Pictshuxing")->isHidden());
}

TEST_F(WeatherPanel, SavedAnnualValuesReloadAsTyped)
{
    // the three annual values are stored as Singles: reloaded they once showed their double
    // text ("2.29999995231628") while the discard showed "2.3"
    openProject();
    startEditing();
    control<QLineEdit>("Textpjfs")->setText(QStringLiteral("2.3"));
    control<QLineEdit>("Textpjwd")->setText(QStringLiteral("15.3"));
    control<QLineEdit>("Txtjiaodu")->setText(QStringLiteral("-2.7"));
    click("Cmdeditqx");
    ASSERT_TRUE(dialogs.shown().empty());

    // LoadProject reads the database again. Values held as Singles must come back as the text that
    // was typed, not as their double expansion.
    ASSERT_TRUE(window->LoadProject());
    EXPECT_EQ(control<QLineEdit>("Textpjfs")->text(), QStringLiteral("2.3"));
    EXPECT_EQ(control<QLineEdit>("Textpjwd")->text(), QStringLiteral("15.3"));
    EXPECT_EQ(control<QLineEdit>("Txtjiaodu")->text(), QStringLiteral("-2.7"));

    // Entering edit mode and discarding reloads the panel a second way, which must give the same
    // texts.
    startEditing();
    click("Cmdcancelqx");
    EXPECT_EQ(control<QLineEdit>("Textpjfs")->text(), QStringLiteral("2.3")) << "the discard shows the same";
    EXPECT_EQ(control<QLineEdit>("Textpjwd")->text(), QStringLiteral("15.3"));
    EXPECT_EQ(control<QLineEdit>("Txtjiaodu")->text(), QStringLiteral("-2.7"));
}
