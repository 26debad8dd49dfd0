#pragma once
// The system database voxMDBsy.mdb of the program folder: opening it with the deployment
// key, and the upgrades start-up applies to an older file.

#include "platform/db/database.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace quarnel {

//! Opens voxMDBsy.mdb of the program folder with `key`. Throws db::DbError.
db::Database openSystemDatabase(const std::filesystem::path& programFolder, const std::string& key);

//! The note a rebuild of the system database left for the program (what became of the old
//! database it kept beside: db/rebuildnotice.h), taken once: read and removed. Nothing when
//! there is none, or when what has its name is no plain file (a link, a named pipe: never
//! followed, never waited on). A note larger than any rebuild writes is shown in part.
//! When a rebuild stopped during its end, what the files say is added (the database in use
//! is still the old one, or is missing and where the old one is kept), in place of a note
//! that does not hold; its record is left for the next build, which puts things right.
std::optional<std::string> takeRebuildNotice(const std::filesystem::path& programFolder);

//! Appends the column IDLH (a number; new rows default to -1, existing rows hold Null) to
//! the substance table when no field of exactly that name exists. Returns whether it was
//! appended. Throws db::DbError, e.g. when a field "idlh" of another letter case is
//! there, which the engine counts as the same name.
bool addIdlhColumn(db::Database& systemDb);

//! The name under which the one-time conversion of old area types is recorded.
inline constexpr const char* areaTypeScaleUpgrade = "区域属性抗热辐射系数换算";

struct AreaTypeListing {
    //! The first column of every row of 区域属性, in table order.
    std::vector<std::string> names;
    //! How many rows the conversion changed (0 when it had run before).
    int convertedRows = 0;
    //! Set when the conversion could not be written (for instance a read-only file).
    std::optional<std::string> upgradeError;
};

//! Lists the area types and, once per system database, converts rows of the old scale:
//! a 抗热辐射系数 below 0.1 (Null is not) becomes the single-precision value of
//! format(old × 10 + 0.00001, "0.0000") and 抗冲击波系数 becomes 0.5. The conversion and
//! its record are written in one transaction. Throws db::DbError when the table cannot
//! be read.
AreaTypeListing listAreaTypes(db::Database& systemDb);

//! The converted thermal factor of an old-scale row (single precision, as stored).
float convertedHeatProtection(double old);

} // namespace quarnel
