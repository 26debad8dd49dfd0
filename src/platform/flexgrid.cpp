#include "platform/flexgrid.h"

#include "platform/core/twips.h"

#include <QHeaderView>
#include <QTableWidget>

namespace quarnel {

namespace {
constexpr const char* fixedRowsProperty = "quarnelFixedRows";
constexpr const char* fixedColumnsProperty = "quarnelFixedColumns";
constexpr const char* widthProperty = "quarnelColumnTwips";

bool isFixed(const QTableWidget* grid, int row, int column)
{
    return row < grid->property(fixedRowsProperty).toInt() || column < grid->property(fixedColumnsProperty).toInt();
}

QTableWidgetItem* cell(QTableWidget* grid, int row, int column)
{
    QTableWidgetItem* item = grid->item(row, column);
    if (!item) {
        item = new QTableWidgetItem;
        if (isFixed(grid, row, column)) {
            item->setFlags(Qt::ItemIsEnabled);
            item->setBackground(QColor(0xe0, 0xe0, 0xe0));
        }
        grid->setItem(row, column, item);
    }
    return item;
}
} // namespace

void setupFlexGrid(QTableWidget* grid, int rows, int columns, int fixedRows, int fixedColumns)
{
    grid->setProperty(fixedRowsProperty, fixedRows);
    grid->setProperty(fixedColumnsProperty, fixedColumns);
    grid->setRowCount(rows);
    grid->setColumnCount(columns);
    grid->horizontalHeader()->setVisible(false);
    grid->verticalHeader()->setVisible(false);
    grid->verticalHeader()->setDefaultSectionSize(20);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            if (isFixed(grid, r, c))
                cell(grid, r, c);
        }
    }
}

QString cellText(const QTableWidget* grid, int row, int column)
{
    const QTableWidgetItem* item = grid->item(row, column);
    return item ? item->text() : QString();
}

void setCellText(QTableWidget* grid, int row, int column, const QString& text)
{
    if (row < 0 || row >= grid->rowCount() || column < 0 || column >= grid->columnCount())
        return;
    cell(grid, row, column)->setText(text);
}

void setColumnWidthTwips(QTableWidget* grid, int column, double twips)
{
    QList<QVariant> widths = grid->property(widthProperty).toList();
    while (widths.size() <= column)
        widths << QVariant();
    widths[column] = twips;
    grid->setProperty(widthProperty, widths);
    grid->setColumnWidth(column, twipsToWholePixels(twips));
}

double columnWidthTwips(const QTableWidget* grid, int column)
{
    const QList<QVariant> widths = grid->property(widthProperty).toList();
    if (column < widths.size() && widths[column].isValid())
        return widths[column].toDouble();
    return pixelsToTwips(grid->columnWidth(column));
}

} // namespace quarnel
