/*
 * Loads the population areas into memory, refusing any countable area whose data the counters
 * lack. It also keeps the result rows as an in-memory list in rowid order. prefill and write move
 * a cursor over that list, reusing old rows before appending new ones. flush writes the dirty rows
 * back with UPDATE or INSERT and remembers where the cursor stood.
 */
#include "risk/societalriskrows.h"

#include "map/geometry/pointlist.h"
#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "platform/db/schema.h"

#include <cmath>

namespace quarnel::risk {

namespace {

namespace Area = db::schema::PopulationArea;
namespace Result = db::schema::SocietalRisk;

std::string areaLabel(const db::Value& name)
{
    return name.isNull() ? std::string("(无名称)") : name.toText();
}

// Null and non-numeric values become nullopt, so a missing factor can be told from a stored 0.
std::optional<float> numberOf(const db::Value& value)
{
    const std::optional<double> number = value.toNumber();
    if (!number)
        return std::nullopt;
    return static_cast<float>(*number);
}

} // namespace

std::vector<PopulationArea> loadPopulationAreas(db::Database& projectDb)
{
    std::vector<PopulationArea> areas;
    db::Recordset rows = projectDb.query(std::string("SELECT * FROM ") + db::quoteIdentifier(Area::table) +
                                         " ORDER BY rowid");
    areas.reserve(static_cast<std::size_t>(rows.recordCount()));
    for (rows.moveFirst(); !rows.eof(); rows.moveNext()) {
        PopulationArea area;
        area.name = rows.field(Area::name);
        area.people = static_cast<float>(rows.field(Area::people).toDouble());
        area.onSite = rows.field(Area::onSite).toBool();
        const db::Value& outline = rows.field(Area::outline);
        // A Null outline leaves xs empty, so the area is never counted; only an outline that is
        // present but unreadable is an error.
        if (!outline.isNull()) {
            try {
                geometry::ParsePointList(outline.toText(), area.xs, area.ys);
            } catch (const geometry::PointListError&) {
                throw PopulationAreaError("人口区域“" + areaLabel(area.name) +
                                          "”的边界坐标无法读取，不能计算社会风险！请到[信息管理]->[人口分布信息]中重新标定。");
            }
        }
        // The box is built only for a real outline; the counters skip areas with fewer than three
        // points before they look at the box.
        if (area.xs.size() >= 3) {
            area.box = {area.xs[0], area.xs[0], area.ys[0], area.ys[0]};
            for (std::size_t j = 1; j < area.xs.size(); ++j) {
                area.box.minX = std::min(area.box.minX, area.xs[j]);
                area.box.maxX = std::max(area.box.maxX, area.xs[j]);
                area.box.minY = std::min(area.box.minY, area.ys[j]);
                area.box.maxY = std::max(area.box.maxY, area.ys[j]);
            }
        }
        const db::Value& measured = rows.field(Area::area);
        if (!measured.isNull())
            area.area = static_cast<float>(measured.toDouble());

        const std::optional<float> presence = numberOf(rows.field(Area::presence));
        const std::optional<float> heat = numberOf(rows.field(Area::heatProtection));
        const std::optional<float> blast = numberOf(rows.field(Area::blastProtection));
        // Only countable areas must have all three factors: for example, an area with 0 people may
        // lack them without error.
        const bool countable = area.people > 0 && area.xs.size() >= 3 && area.area && *area.area != 0;
        if (countable && (!presence || !heat || !blast)) {
            throw PopulationAreaError("人口区域“" + areaLabel(area.name) +
                                      "”缺少人员存在率或防护系数，不能计算社会风险！请到[信息管理]->[人口分布信息]中补齐。");
        }
        // These defaults serve only areas that are never counted: presence 0 zeroes their value,
        // and a factor of 1 means no shielding.
        area.presence = presence.value_or(0);
        area.heatProtection = heat.value_or(1);
        area.blastProtection = blast.value_or(1);
        areas.push_back(std::move(area));
    }
    return areas;
}

SocietalRiskRows::SocietalRiskRows(db::Database& projectDb, std::string table)
    : db_(projectDb), table_(std::move(table))
{
    // Only the rowid is read: the run overwrites a reused row's columns and never reads them.
    db::Recordset rows = db_.query("SELECT rowid FROM " + db::quoteIdentifier(table_) + " ORDER BY rowid");
    rows_.reserve(static_cast<std::size_t>(rows.recordCount()));
    for (rows.moveFirst(); !rows.eof(); rows.moveNext()) {
        Row row;
        row.rowid = rows.field(0).toInt64();
        rows_.push_back(std::move(row));
    }
}

SocietalRiskRows::Row& SocietalRiskRows::currentRow()
{
    // In append mode the cursor is one past the end, so a blank row with rowid 0 is added and made
    // current; flush inserts it.
    if (appendMode()) {
        rows_.emplace_back();
        current_ = static_cast<int>(rows_.size()) - 1;
    }
    return rows_[static_cast<std::size_t>(current_)];
}

void SocietalRiskRows::prefill(const db::Value& sourceId, const db::Value& enterpriseId)
{
    Row& row = currentRow();
    row.sourceId = sourceId;
    row.enterpriseId = enterpriseId;
    // A reused row first becomes unselected with 0 deaths, so a row that no zone fills later does
    // not keep an earlier run's deaths.
    row.written = false;
    row.deaths = 0;
    row.dirty = true;
}

void SocietalRiskRows::write(const db::Value& area, float probability, float deaths, bool onSite)
{
    Row& row = currentRow();
    row.written = true;
    row.area = area;
    row.probability = probability;
    row.deaths = deaths;
    row.onSite = onSite;
    row.dirty = true;
    // The ids are copied before the cursor moves, because pre-filling the next row may append to
    // rows_ and leave `row` dangling.
    const db::Value sourceId = row.sourceId;
    const db::Value enterpriseId = row.enterpriseId;
    ++current_;
    prefill(sourceId, enterpriseId);
}

void SocietalRiskRows::flush()
{
    const std::string table = db::quoteIdentifier(table_);
    // A row that is only pre-filled updates four columns and keeps its old area, probability and
    // on-site values; a written row updates all seven.
    const std::string prefillColumns = std::string(Result::sourceId) + "=?, " + Result::enterpriseId + "=?, " +
                                       Result::deaths + "=?, " + Result::selected + "=?";
    const std::string writtenColumns = prefillColumns + ", " + Result::area + "=?, " + Result::probability + "=?, " +
                                       Result::onSite + "=?";
    // rows before the cursor of the last flush are never touched again
    for (std::size_t i = static_cast<std::size_t>(flushedFrom_); i < rows_.size(); ++i) {
        Row& row = rows_[i];
        if (!row.dirty)
            continue;
        // The parameters follow the column lists: the four pre-fill values, then the three zone
        // values of a written row, then the rowid for an UPDATE.
        db::Params params{row.sourceId, row.enterpriseId, static_cast<double>(row.deaths),
                          db::Value::boolean(row.written)};
        if (row.written) {
            params.push_back(row.area);
            params.push_back(static_cast<double>(row.probability));
            params.push_back(db::Value::boolean(row.onSite));
        }
        if (row.rowid == 0) {
            std::string columns = std::string(Result::sourceId) + ", " + Result::enterpriseId + ", " + Result::deaths +
                                  ", " + Result::selected;
            std::string marks = "?, ?, ?, ?";
            if (row.written) {
                columns += std::string(", ") + Result::area + ", " + Result::probability + ", " + Result::onSite;
                marks += ", ?, ?, ?";
            }
            db_.execute("INSERT INTO " + table + " (" + columns + ") VALUES (" + marks + ")", params);
            // The new rowid is kept, so a later flush of the same row updates it instead of
            // inserting it again.
            row.rowid = db_.lastInsertRowid();
        } else {
            params.emplace_back(static_cast<long long>(row.rowid));
            db_.execute("UPDATE " + table + " SET " + (row.written ? writtenColumns : prefillColumns) +
                            " WHERE rowid=?",
                        params);
        }
        row.dirty = false;
    }
    // The cursor row is pre-filled and may still change, so the next flush starts from it. For
    // example, with the cursor on row 7, rows 0 to 6 are not looked at again.
    flushedFrom_ = std::min(current_, static_cast<int>(rows_.size()));
}

} // namespace quarnel::risk
