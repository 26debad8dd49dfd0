#pragma once
// The consequence table workbook: one row per current outcome (事故后果 rows with
// yselect set), largest death radius first, written from row 3 of the first sheet of
// a copy of the template "事故后果表.xlsx".
//
// Columns: 1 enterprise "：" source (the source alone when no enterprise is found),
// 2 scenario, 3 disaster mode, 4-7 death, serious-injury, light-injury and domino
// radius in whole metres (rounded down), "/" where that is not above 0. A radius whose zone
// may reach beyond where its cloud's march was cut is known only up to there: its cell reads
// "≥", the metres and "（计算截断）".

#include "platform/core/workbooktemplates.h"
#include "platform/db/database.h"
#include "platform/workbook/workbook.h"

#include <QString>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace quarnel {

inline constexpr const char* consequenceTableCopyName = "事故后果表OK.xlsx";
//! The first row of the table below the template's title and headings.
inline constexpr int consequenceTableFirstRow = 3;

struct ConsequenceTableRow {
    std::string source;   //!< column 1
    std::string scenario; //!< column 2
    std::string mode;     //!< column 3
    double radii[4] = {0, 0, 0, 0}; //!< death, serious injury, light injury, domino [m]
    //! The zone of radius i may reach beyond where its cloud's march was cut: a toxic level or a
    //! flash fire's half-LEL outline (its death zone) that the march left open; on a row of an
    //! older version, any zone of a cut cloud, and one that gets to the models' reach.
    bool cut[4] = {false, false, false, false};
    //! The row's cut is damaged (StoredCut::damaged): the table is not made from it.
    bool damagedCut = false;
    std::optional<std::int64_t> scenarioId; //!< the row's ID
    std::string sourceName;                 //!< the row's 危险源名称
};

//! Whether the table may be made: the gate of the menu command.
enum class ConsequenceTableGate { NoScenario, NotCalculated, Ready };
ConsequenceTableGate consequenceTableGate(db::Database& projectDb);
//! The message of a closed gate (empty for Ready).
QString consequenceTableGateMessage(ConsequenceTableGate gate);

//! The current outcomes in table order, with the enterprise names looked up.
std::vector<ConsequenceTableRow> readConsequenceTable(db::Database& projectDb);

//! The refusal of the table when a row's cut is damaged, naming the hazard sources (the
//! consequences computed anew, as it says, write the rows afresh); "" when none is.
std::string damagedCutRefusal(db::Database& projectDb, const std::vector<ConsequenceTableRow>& rows);

//! A radius as the table shows it: its whole metres when they are above 0, else empty
//! (the cell then holds "/").
std::optional<std::int64_t> wholeMetres(double radius);

//! The text of a radius cell whose zone was cut at the models' reach.
std::string cutRadiusText(std::int64_t wholeMetres);

//! Writes the rows into `sheet` from row 3 on.
void fillConsequenceTable(workbook::Worksheet& sheet, const std::vector<ConsequenceTableRow>& rows);

} // namespace quarnel
