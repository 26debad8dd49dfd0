/*
 * Connects the calculation's run-control interface to the Formtest window. Status text goes to the
 * Lbltishi label, the Outer and Inner bars go to Progress1 and Progress2, and yields and stop
 * checks go through the LongRun helper. The destructor always restores the busy pointer. It resets
 * the status bar only when an exception that began after construction is unwinding through it. Two
 * free functions sit beside the class: readWeatherPanel copies the weather panel's grids and boxes
 * as text into a WeatherPanelInput, and writeBackWindSpeeds later writes changed speed cells back
 * into gdqx.
 */
#include "calc/formtest_runcontrol.h"

#include "app/formtest.h"
#include "platform/flexgrid.h"
#include "platform/longrun.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QTableWidget>

#include <exception>

namespace quarnel::calc {

namespace {

QProgressBar* progressBar(Formtest& window, RunControl::Bar bar)
{
    // Outer selects Progress1; any other Bar value selects Progress2.
    return bar == RunControl::Bar::Outer ? window.Progress1 : window.Progress2;
}

std::vector<std::vector<std::string>> gridTexts(const QTableWidget* grid)
{
    std::vector<std::vector<std::string>> cells;
    // A null grid yields an empty table rather than failing.
    if (!grid)
        return cells;
    // Every row is sized up front and cells are appended per column, so a grid with rows but no
    // columns gives that many empty rows.
    cells.resize(static_cast<std::size_t>(grid->rowCount()));
    for (int row = 0; row < grid->rowCount(); ++row)
        for (int column = 0; column < grid->columnCount(); ++column)
            cells[static_cast<std::size_t>(row)].push_back(cellText(grid, row, column).toStdString());
    return cells;
}

} // namespace

// The count of exceptions already in flight is stored so the destructor reacts only to a new one:
// built while one is unwinding (count 1), it resets the status bar only if the count reaches 2.
WindowRunControl::WindowRunControl(Formtest& window, LongRun& run)
    : window_(window), run_(run), failuresAtStart_(std::uncaught_exceptions())
{
}

WindowRunControl::~WindowRunControl()
{
    // Thanks to the busy_ guard, this pops the override cursor only if this control pushed one.
    setBusyPointer(false);
    if (std::uncaught_exceptions() > failuresAtStart_) {
        // a failure ends the step: the status bar goes back to rest, as after a stop
        setProgressVisible(Bar::Outer, false);
        setProgressVisible(Bar::Inner, false);
        setStatusText("");
        setStatusVisible(false);
    }
}

void WindowRunControl::setStatusText(const std::string& text)
{
    window_.Lbltishi->setText(QString::fromStdString(text));
}

std::string WindowRunControl::statusText() const
{
    return window_.Lbltishi->text().toStdString();
}

void WindowRunControl::setStatusVisible(bool visible)
{
    window_.Lbltishi->setVisible(visible);
}

void WindowRunControl::setProgressMaximum(Bar bar, int maximum)
{
    QProgressBar* progress = progressBar(window_, bar);
    progress->setMinimum(0);
    // A maximum of 0 or less becomes 1, because Qt shows a busy indicator when minimum and maximum
    // are both 0; setProgressMaximum(bar, 0) gives the range 0..1.
    progress->setMaximum(maximum > 0 ? maximum : 1);
}

void WindowRunControl::setProgressValue(Bar bar, int value)
{
    QProgressBar* progress = progressBar(window_, bar);
    // Values are clamped to the bar's current range, so 150 against a maximum of 100 shows 100;
    // set the maximum before the values.
    progress->setValue(std::clamp(value, progress->minimum(), progress->maximum()));
}

void WindowRunControl::setProgressVisible(Bar bar, bool visible)
{
    progressBar(window_, bar)->setVisible(visible);
}

void WindowRunControl::setBusyPointer(bool busy)
{
    // Qt override cursors stack and each one needs its own restore, so repeated calls with the
    // same state must not push or pop again.
    if (busy == busy_)
        return;
    busy_ = busy;
    if (busy)
        QApplication::setOverrideCursor(Qt::BusyCursor);
    else
        QApplication::restoreOverrideCursor();
}

void WindowRunControl::yieldNow()
{
    run_.yield();
}

bool WindowRunControl::stopRequested() const
{
    return run_.stopRequested();
}

WeatherPanelInput readWeatherPanel(const Formtest& window)
{
    WeatherPanelInput panel;
    panel.windRose = gridTexts(window.gdqx);
    panel.stability = gridTexts(window.GDdqwd);
    panel.meanWindSpeed = window.Textpjfs->text().toStdString();
    panel.meanTemperature = window.Textpjwd->text().toStdString();
    panel.mapOffsetAngle = window.Txtjiaodu->text().toStdString();
    // This is the combo's row position, and it is -1 when nothing is selected.
    panel.terrainIndex = window.Combo4->currentIndex();
    return panel;
}

void writeBackWindSpeeds(Formtest& window, const WeatherPanelInput& panel)
{
    QTableWidget* grid = window.gdqx;
    // Only rows present in both the grid and the panel are visited, and row 0 is never written.
    const int rows = std::min(grid->rowCount(), static_cast<int>(panel.windRose.size()));
    for (int row = 1; row < rows; ++row) {
        const QString text = QString::fromStdString(WeatherPanelInput::cell(panel.windRose, row, 1));
        // Cells whose text already matches are left alone, so only changed speeds are rewritten.
        if (cellText(grid, row, 1) != text)
            setCellText(grid, row, 1, text);
    }
}

} // namespace quarnel::calc
