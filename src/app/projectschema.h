#pragma once
// Schema upgrades of projects made by older versions, applied at every load that succeeds.
// Each looks for one test field by its exact name and, when it is missing, appends its whole
// group.

#include "platform/db/database.h"

namespace quarnel {

//! The warning shown once, at the load that appends the component switches.
inline constexpr const char* oldProjectWarning =
    "您打开的项目是老版本创建的，需要您对所有危险源进行修改后存盘，这样再计算才能得到正确的结果！";

//! Every upgrade a project gets at a load that has read it successfully, run inside the
//! load's one transaction (commitLoadWrites), so that a refused load writes nothing. Each
//! step tests whether it is due (a missing field, a missing index) and otherwise does
//! nothing; further upgrade steps of the project schema join here. Returns whether the
//! old-project warning is due (the component switches were appended).
bool upgradeLoadedProject(db::Database& projectDb);

//! 企业 without 布局图 gets 布局图 (""), left (-100), bott (-100), bili (10), 信息文件 ("").
//! Returns whether the fields were appended.
bool upgradeEnterpriseTable(db::Database& projectDb);

//! 危险源 without cell8 gets cell8, cell9, cell10 (Yes/No, default No). Returns whether
//! they were appended; only then the old-project warning is due.
bool upgradeHazardSourceTable(db::Database& projectDb);

//! 事故后果 without 截断距离 gets it (REAL, default 0): the rows an older version computed tell
//! no cut by it (the readers still take a zone that reaches the models' reach as cut there);
//! without 截断伤害区 it gets that (INTEGER, Null on every row it holds: of a cut cloud every zone
//! counts as cut, as that version showed them). Returns whether a field was appended.
bool upgradeConsequenceTable(db::Database& projectDb);

//! 事故情景 gets its index over the hazard-source id when it has none by that name (projects
//! made before the template carried it), so that reading the scenarios of one source is no
//! scan of the whole table.
void indexScenariosBySource(db::Database& projectDb);

//! 气象条件 with fewer than its 17 rows gets the missing ones appended in wind-rose order:
//! the template's direction names (then "静风") and 0 for every number. The steps read the
//! weather panel, which the load fills by row position, and the weather editor only updates
//! rows, so a table without its rows could not be repaired otherwise. Returns the rows appended.
int completeWeatherRows(db::Database& projectDb);

//! Refuses (ProjectLoadError) a project whose 企业, 人口密度, 危险源, 事故情景 or result
//! tables hold an id that is not a whole number of 32 bits: the window keeps ids in an int,
//! and a cut id would make a hazard source or scenario stand for another. The keys of the
//! listed rows must be 1 or more: the window takes 0 or less for a row not saved yet (or the
//! whole region). Null ids are left to the readers.
void checkStoredIds(db::Database& projectDb);

} // namespace quarnel
