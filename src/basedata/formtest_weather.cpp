// The regional weather panel: the wind-rose and stability grids with their
// in-place editors, the direction labels, and editing, saving and discarding
// the weather.
#include "app/formtest.h"

#include "basedata/panelsupport.h"
#include "basedata/weathersheet.h"
#include "basedata/weatherstore.h"
#include "platform/db/database.h"
#include "platform/dialogs.h"
#include "platform/flexgrid.h"
#include "platform/picturebox.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

namespace quarnel {

using basedata::fromUtf8;
using basedata::kCaptionClose;
using basedata::kCaptionDiscard;
using basedata::kCaptionEdit;
using basedata::kCaptionSave;
using basedata::toUtf8;
using basedata::WeatherSheet;

namespace {

//! The weather as the panel shows it.
WeatherSheet readWeatherSheet(const Formtest& w)
{
    WeatherSheet sheet;
    for (int row = 0; row < WeatherSheet::kWindRows; ++row) {
        for (int column = 0; column < WeatherSheet::kWindCols; ++column) {
            sheet.windCell(row, column) = toUtf8(cellText(w.gdqx, row, column));
        }
    }
    for (int row = 0; row < WeatherSheet::kStabilityRows; ++row) {
        for (int column = 0; column < WeatherSheet::kStabilityCols; ++column) {
            sheet.stabilityCell(row, column) = toUtf8(cellText(w.GDdqwd, row, column));
        }
    }
    sheet.meanWindSpeed = toUtf8(w.Textpjfs->text());
    sheet.meanTemperature = toUtf8(w.Textpjwd->text());
    sheet.mapAngle = toUtf8(w.Txtjiaodu->text());
    sheet.terrainClass = w.Combo4->currentIndex();
    return sheet;
}

//! Puts the data cells and boxes of a sheet back into the panel; the headers and
//! the row labels stay as the window made them.
void writeWeatherSheet(Formtest& w, const WeatherSheet& sheet)
{
    for (int row = 1; row < WeatherSheet::kWindRows; ++row) {
        for (int column = 1; column < WeatherSheet::kWindCols; ++column) {
            setCellText(w.gdqx, row, column, fromUtf8(sheet.windCell(row, column)));
        }
    }
    for (int row = 1; row < WeatherSheet::kStabilityRows; ++row) {
        setCellText(w.GDdqwd, row, 1, fromUtf8(sheet.stabilityCell(row, 1)));
    }
    w.Textpjfs->setText(fromUtf8(sheet.meanWindSpeed));
    w.Textpjwd->setText(fromUtf8(sheet.meanTemperature));
    w.Txtjiaodu->setText(fromUtf8(sheet.mapAngle));
    // no class shows the box's prompt, as loading a project that stores none does
    const bool listed = sheet.terrainClass >= 0 && sheet.terrainClass < w.Combo4->count();
    w.Combo4->setCurrentIndex(listed ? sheet.terrainClass : -1);
}

//! Puts the focus on the box a refused save names, as the substance window does: a grid cell
//! gets its in-place editor, placed over it as a click places it.
void focusRefusedBox(Formtest& w, const basedata::WeatherBox& box)
{
    using Kind = basedata::WeatherBox::Kind;
    switch (box.kind) {
    case Kind::WindCell:
        w.gdqx->setCurrentCell(box.row, box.column);
        w.gdqx_Click();
        break;
    case Kind::StabilityCell:
        w.GDdqwd->setCurrentCell(box.row, box.column);
        w.GDdqwd_Click();
        break;
    case Kind::MeanWindSpeed:
        w.Textpjfs->setFocus();
        break;
    case Kind::MeanTemperature:
        w.Textpjwd->setFocus();
        break;
    case Kind::MapAngle:
        w.Txtjiaodu->setFocus();
        break;
    case Kind::TerrainClass:
        w.Combo4->setFocus();
        break;
    case Kind::None:
        break;
    }
}

void setWeatherEditorsEnabled(Formtest& w, bool enabled)
{
    for (QWidget* control : {static_cast<QWidget*>(w.Combo4), static_cast<QWidget*>(w.Txtfs),
                             static_cast<QWidget*>(w.TxtDQ), static_cast<QWidget*>(w.Textpjfs),
                             static_cast<QWidget*>(w.Textpjwd), static_cast<QWidget*>(w.Txtjiaodu)}) {
        control->setEnabled(enabled);
    }
}

//! Places an in-place editor exactly over the grid's current cell, with the cell's
//! text, and keeps that cell as the editor's own; it takes the focus only while it can
//! be edited, with its whole text selected, so that the first key typed replaces the
//! value as in a spreadsheet (← and → and a click still place the caret).
void placeCellEditor(QTableWidget* grid, QLineEdit* editor, FormtestState::GridCell& editorCell)
{
    const int row = grid->currentRow();
    const int column = grid->currentColumn();
    editorCell = {row, column};
    const QRect cell = grid->visualRect(grid->model()->index(row, column));
    const QPoint topLeft = grid->viewport()->mapTo(editor->parentWidget(), cell.topLeft());
    editor->setGeometry(QRect(topLeft, cell.size()));
    editor->setText(cellText(grid, row, column));
    editor->setVisible(true);
    editor->raise();
    if (editor->isEnabled()) {
        editor->setFocus();
        editor->selectAll();
    }
}

//! The rows ↑/↓ and PageUp/PageDown move an in-place editor by, as Enter moves the
//! cursor in a spreadsheet: one row; 0 for any other key.
int rowStep(int keyCode)
{
    switch (keyCode) {
    case Qt::Key_Up:
    case Qt::Key_PageUp:
        return -1;
    case Qt::Key_Down:
    case Qt::Key_PageDown:
        return 1;
    default:
        return 0;
    }
}

//! What a key does in either in-place editor. The editor's text goes into the cell the
//! editor stands over, never into the grid's current cell: a key the editor leaves alone
//! reaches the grid and may move that. A moving key first stores the text, then picks
//! the next cell of the column as a click would, so the editor stands over it with its
//! value selected; past the data rows 1 to `lastRow` it does nothing.
void keyInCellEditor(Formtest& w, QTableWidget* grid, QLineEdit* editor, const FormtestState::GridCell& editorCell,
                     int lastRow, void (Formtest::*pickCell)(), int keyCode)
{
    if (editorCell.row < 1 || editorCell.row > lastRow || editorCell.column < 1) {
        return;  // not placed over a data cell yet
    }
    const int step = rowStep(keyCode);
    const int nextRow = editorCell.row + step;
    if (nextRow < 1 || nextRow > lastRow) {
        return;
    }
    setCellText(grid, editorCell.row, editorCell.column, editor->text());
    if (step != 0) {
        grid->setCurrentCell(nextRow, editorCell.column);
        (w.*pickCell)();
    }
}

void resetDirectionLabel(QLabel* label)
{
    label->setPalette(QPalette());
}

void highlightDirectionLabel(QLabel* label, bool redText)
{
    QPalette palette = label->palette();
    palette.setColor(QPalette::Window, Qt::white);
    if (redText) {
        palette.setColor(QPalette::WindowText, Qt::red);
    }
    label->setPalette(palette);
}

}  // namespace

void Formtest::Cmdeditqx_Click()
{
    if (Cmdeditqx->text() == kCaptionEdit) {
        setWeatherEditorsEnabled(*this, true);
        Cmdeditqx->setText(kCaptionSave);
        Cmdcancelqx->setText(kCaptionDiscard);
        EnableMainCommands(false);
        return;
    }
    WeatherSheet sheet = readWeatherSheet(*this);
    const basedata::WeatherCheck check = basedata::checkWeather(sheet);
    // Trimmed cells and the derived calm share are shown also when a check fails.
    writeWeatherSheet(*this, sheet);
    if (!check.passed()) {
        dialogs().inform(fromUtf8(check.message));
        focusRefusedBox(*this, check.box);
        return;
    }
    try {
        basedata::saveWeather(*projectDb, check.values);
    } catch (const std::exception& error) {
        dialogs().inform(QStringLiteral("气象数据存盘失败！") + basedata::errorText(error));
        return;
    }
    setWeatherEditorsEnabled(*this, false);
    Cmdeditqx->setText(kCaptionEdit);
    Cmdcancelqx->setText(kCaptionClose);
    EnableMainCommands(true);
}

void Formtest::Cmdcancelqx_Click()
{
    if (Cmdcancelqx->text() != kCaptionDiscard) {
        for (QWidget* control : {static_cast<QWidget*>(Combo4), static_cast<QWidget*>(Txtfs),
                                 static_cast<QWidget*>(TxtDQ), static_cast<QWidget*>(Textpjfs),
                                 static_cast<QWidget*>(Textpjwd)}) {
            control->setEnabled(false);
        }
        Frameqx->setVisible(false);
        Pictshuxing->setVisible(false);
        return;
    }
    EnableMainCommands(true);
    setWeatherEditorsEnabled(*this, false);
    Txtfs->setVisible(false);
    TxtDQ->setVisible(false);
    Cmdcancelqx->setText(kCaptionClose);
    Cmdeditqx->setText(kCaptionEdit);
    try {
        WeatherSheet sheet = readWeatherSheet(*this);
        basedata::showStoredWeather(basedata::loadWeather(*projectDb), sheet);
        writeWeatherSheet(*this, sheet);
    } catch (const std::exception& error) {
        dialogs().inform(basedata::errorText(error));
    }
    Txtfs->setText(cellText(gdqx, gdqx->currentRow(), gdqx->currentColumn()));
}

void Formtest::gdqx_Click()
{
    int row = gdqx->currentRow();
    const int column = gdqx->currentColumn();
    if (row == WeatherSheet::kCalmRow) {
        dialogs().inform(QStringLiteral("静风风频取决于所有风向的风频，不能单独输入！"));
    }
    if (row == WeatherSheet::kCalmRow || row <= 0) {
        row = 1;
        gdqx->setCurrentCell(row, column);
    }
    if (selectedWindDir >= 0 && selectedWindDir < static_cast<int>(Lblw.size())) {
        resetDirectionLabel(Lblw[static_cast<std::size_t>(selectedWindDir)]);
    }
    if (row - 1 < static_cast<int>(Lblw.size())) {
        highlightDirectionLabel(Lblw[static_cast<std::size_t>(row - 1)], true);
    }
    selectedWindDir = row - 1;
    if (column <= 0) {
        Txtfs->setVisible(false);
        return;
    }
    placeCellEditor(gdqx, Txtfs, windEditorCell);
}

void Formtest::GDdqwd_Click()
{
    // The stability rows have no direction labels: the highlight stays where it is.
    if (GDdqwd->currentRow() <= 0) {
        GDdqwd->setCurrentCell(1, GDdqwd->currentColumn());
    }
    if (GDdqwd->currentColumn() <= 0) {
        TxtDQ->setVisible(false);
        return;
    }
    placeCellEditor(GDdqwd, TxtDQ, stabilityEditorCell);
}

void Formtest::Txtfs_KeyDown(int keyCode)
{
    // the calm row below the directions is never edited here
    keyInCellEditor(*this, gdqx, Txtfs, windEditorCell, WeatherSheet::kDirectionCount, &Formtest::gdqx_Click,
                    keyCode);
}

void Formtest::TxtDQ_KeyDown(int keyCode)
{
    keyInCellEditor(*this, GDdqwd, TxtDQ, stabilityEditorCell, WeatherSheet::kStabilityClassCount,
                    &Formtest::GDdqwd_Click, keyCode);
}

void Formtest::Lblw_Click(int index)
{
    if (index < 0 || index >= static_cast<int>(Lblw.size())) {
        return;
    }
    if (selectedWindDir == -1) {
        highlightDirectionLabel(Lblw[static_cast<std::size_t>(index)], false);
    } else if (selectedWindDir != index) {
        if (selectedWindDir >= 0 && selectedWindDir < static_cast<int>(Lblw.size())) {
            resetDirectionLabel(Lblw[static_cast<std::size_t>(selectedWindDir)]);
        }
        highlightDirectionLabel(Lblw[static_cast<std::size_t>(index)], true);
        gdqx->setCurrentCell(index + 1, 2);
        gdqx_Click();
    }
    selectedWindDir = index;
}

void Formtest::Lblw_MouseMove(int index)
{
    for (std::size_t i = 0; i < Lblw.size(); ++i) {
        QPalette palette = Lblw[i]->palette();
        palette.setColor(QPalette::WindowText, i == static_cast<std::size_t>(index)
                                                   ? QColor(Qt::red)
                                                   : QPalette().color(QPalette::WindowText));
        Lblw[i]->setPalette(palette);
    }
}

}  // namespace quarnel
