#pragma once
// The result rows of the societal-risk step (table 厂内社会风险) and the population
// areas it counts, both held in memory for a run.
//
// Result rows are never deleted but reused in table order. The run keeps a current row
// that is always "pre-filled": the hazard source and its enterprise, no deaths and not
// selected. Writing a counted zone fills the current row, selects it and pre-fills the
// next one; a row that no zone fills stays pre-filled and is taken by the next pre-fill.
// When the table's rows run out, rows are added. The rows touched are written back to
// the table by flush(), which the step calls inside its transaction per hazard source.

#include "map/geometry/polygonkernel.h"
#include "platform/db/value.h"

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace quarnel::db {
class Database;
}

namespace quarnel::risk {

//! One population area (人口密度) as the counters use it.
struct PopulationArea {
    db::Value name;          //!< 名称, copied into the result rows as it is stored
    float people = 0;        //!< 人口数; 0 when Null
    float presence = 0;      //!< 人员存在率, fraction of time people are there
    float heatProtection = 1;  //!< 抗热辐射系数, 1 = no protection
    float blastProtection = 1; //!< 抗冲击波系数, 1 = no protection
    bool onSite = false;     //!< 厂内
    std::vector<float> xs;   //!< outline, world metres; fewer than three points: none
    std::vector<float> ys;
    geometry::PolygonBox box;
    std::optional<float> area; //!< mianji [m²]; nullopt when Null
};

//! A population area the step cannot count; the message names the area.
class PopulationAreaError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

//! Every row of 人口密度 in table order. An area that people may be counted in (a head
//! count above 0 and an outline of three points or more) must have its presence rate and
//! both protection factors, and an outline that reads as numbers: otherwise
//! PopulationAreaError, before anything is counted.
std::vector<PopulationArea> loadPopulationAreas(db::Database& projectDb);

//! The result rows of one run.
class SocietalRiskRows {
public:
    //! What the run knows of one row of the table.
    struct Row {
        std::int64_t rowid = 0;   //!< 0 for a row not yet in the table
        db::Value sourceId;       //!< 危险源
        db::Value enterpriseId;   //!< 企业
        bool written = false;     //!< a counted zone filled the row (else only pre-filled)
        db::Value area;           //!< 涉及区域
        float probability = 0;    //!< 事故情景概率 [1/year]
        float deaths = 0;         //!< 死亡人数
        bool onSite = false;      //!< 厂内否
        bool dirty = false;       //!< changed since the last flush
    };

    //! `table` is the result table's name; its rows are read in table order.
    SocietalRiskRows(db::Database& projectDb, std::string table);

    //! Pre-fills the current row for a hazard source: a new row when the table has none
    //! left (append mode), else the row the cursor is on.
    void prefill(const db::Value& sourceId, const db::Value& enterpriseId);
    //! Fills the current row with a counted zone and pre-fills the next one with the same
    //! hazard source and enterprise.
    void write(const db::Value& area, float probability, float deaths, bool onSite);
    //! Writes every changed row to the table (rows added get their rowid); call inside a
    //! transaction.
    void flush();

    //! The row the cursor is on (pre-filled between calls).
    int current() const { return current_; }
    //! The cursor has no row left to reuse: the next pre-fill adds one.
    bool appendMode() const { return current_ >= static_cast<int>(rows_.size()); }
    const std::vector<Row>& rows() const { return rows_; }

private:
    Row& currentRow();

    db::Database& db_;
    std::string table_;
    std::vector<Row> rows_;
    int current_ = 0;
    int flushedFrom_ = 0;
};

} // namespace quarnel::risk
