#pragma once
// Flex-grid conventions on a QTableWidget: row 0 and column 0 are ordinary
// cells that serve as fixed header cells (grey, not editable), so that cell
// (r, c) of the grid is row r, column c as the window's code counts them.

#include <QString>

class QTableWidget;

namespace quarnel {

//! Prepares `grid` with `rows` × `columns` cells, the first `fixedRows` rows and
//! `fixedColumns` columns as header cells; hides Qt's own headers.
void setupFlexGrid(QTableWidget* grid, int rows, int columns, int fixedRows = 1, int fixedColumns = 1);
//! The text of a cell, empty for a cell never written.
QString cellText(const QTableWidget* grid, int row, int column);
void setCellText(QTableWidget* grid, int row, int column, const QString& text);
//! Column width in twips (whole pixels underneath).
void setColumnWidthTwips(QTableWidget* grid, int column, double twips);
double columnWidthTwips(const QTableWidget* grid, int column);
//! Widens the columns whose texts do not fit them as the font draws them, taking the
//! room from columns wider than their texts, last column first, so that the grid keeps
//! its width where it can; a text is never cut short.
void fitColumnsToContents(QTableWidget* grid);

} // namespace quarnel
