#include "platform/flexgrid.h"

#include "platform/core/twips.h"

#include <QAbstractItemDelegate>
#include <QHeaderView>
#include <QStyleOptionViewItem>
#include <QTableWidget>

#include <algorithm>
#include <vector>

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
//! The width the texts of a column need as the grid's delegate draws them.
int textWidth(const QTableWidget* grid, int column)
{
    QStyleOptionViewItem option;
    option.initFrom(grid);
    option.features |= QStyleOptionViewItem::HasDisplay;
    int widest = 0;
    for (int row = 0; row < grid->rowCount(); ++row) {
        const QModelIndex index = grid->model()->index(row, column);
        if (index.data().toString().isEmpty())
            continue;
        widest = std::max(widest, grid->itemDelegateForIndex(index)->sizeHint(option, index).width());
    }
    // the grid line takes a pixel of the cell, and a text drawn a pixel wider than
    // measured (hinting on screen) is elided: room for both
    return widest > 0 ? widest + 3 : 0;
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

void fitColumnsToContents(QTableWidget* grid)
{
    const int columns = grid->columnCount();
    std::vector<int> width(static_cast<std::size_t>(columns));
    std::vector<int> needed(static_cast<std::size_t>(columns));
    int missing = 0;
    for (int c = 0; c < columns; ++c) {
        const auto i = static_cast<std::size_t>(c);
        width[i] = grid->columnWidth(c);
        needed[i] = textWidth(grid, c);
        missing += std::max(0, needed[i] - width[i]);
    }
    for (int c = columns - 1; c >= 0 && missing > 0; --c) {
        const auto i = static_cast<std::size_t>(c);
        const int spare = std::min(missing, std::max(0, width[i] - needed[i]));
        width[i] -= spare;
        missing -= spare;
    }
    for (int c = 0; c < columns; ++c) {
        const auto i = static_cast<std::size_t>(c);
        const int fitted = std::max(width[i], needed[i]);
        if (fitted != grid->columnWidth(c))
            setColumnWidthTwips(grid, c, pixelsToTwips(fitted));
    }
}

} // namespace quarnel
