#pragma once
// The individual risk at a point of the map, read from the stored grid.
//
// The read-out runs on every pointer move, so the grid is not queried there: the nodes of
// the latest calculation are read once into memory, by column, and read again only when
// the database has changed since.

#include "platform/db/database.h"

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace quarnel::risk {

//! The text of the read-out when no node answers.
inline constexpr const char* noRiskText = "没有风险!";

//! The nodes of the latest individual-risk grid (rows of 个人风险点 with yselect<>0 whose x
//! and y are numbers), sorted by x, then y, then table order.
class RiskReadoutGrid {
public:
    //! Reads the grid; throws db::DbError when the table cannot be read.
    static RiskReadoutGrid load(db::Database& db);

    //! The text of the read-out label for the world point (x, y): the risk of the first node,
    //! ordered by x then y, that lies at or east of the point and at or north of it,
    //! formatted "0.00E+", when that node lies within one grid step `step` [m] in both
    //! directions; otherwise "没有风险!". A node far away is never shown as the risk at the
    //! point.
    std::string readout(float x, float y, int step) const;

    std::size_t nodeCount() const { return nodes_.size(); }

private:
    struct Node {
        double y = 0;
        double risk = 0;
    };
    //! The nodes of one x, nodes_[begin, end) ascending in y.
    struct Column {
        double x = 0;
        std::size_t begin = 0;
        std::size_t end = 0;
    };
    std::vector<Column> columns_;
    std::vector<Node> nodes_;
};

//! The read-out grid of the open project database, read at the first read-out and again
//! whenever the database's rows or schema have changed since it was read.
class RiskReadoutCache {
public:
    //! As RiskReadoutGrid::readout; throws db::DbError when the grid cannot be read.
    std::string readout(db::Database& db, float x, float y, int step);
    //! Forgets the grid: the next read-out reads it again.
    void clear() { grid_.reset(); }

private:
    struct Key {
        std::filesystem::path file;
        db::Database::ContentStamp stamp;
        bool operator==(const Key&) const = default;
    };
    std::optional<RiskReadoutGrid> grid_;
    Key key_;
};

} // namespace quarnel::risk
