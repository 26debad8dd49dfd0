#pragma once
// What the map draws of a project and what its double-click searches: the outlines of
// enterprises and population areas, the marks of hazard sources and the enterprises'
// names with their boundaries, each read in table order.

#include <optional>
#include <set>
#include <string>
#include <vector>

namespace quarnel::db {
class Database;
}

namespace quarnel {

//! The outlines (point-list texts) of every 企业 row in table order; rows without an
//! outline are left out.
std::vector<std::string> enterpriseOutlines(db::Database& db);

//! The outlines of every 人口密度 row in table order; rows without an outline are left out.
std::vector<std::string> populationAreaOutlines(db::Database& db);

//! One hazard source as the map marks it.
struct HazardSourceMark {
    std::string category;      //!< 危险源类别
    std::string route;         //!< xy, empty when none was drawn
    std::optional<float> x;    //!< x1 [world metres], none when Null
    std::optional<float> y;    //!< y1 [world metres], none when Null
};

//! The hazard sources with a category, in table order: those of enterprise `enterpriseId`,
//! or all of them when no enterprise is given.
std::vector<HazardSourceMark> hazardSourceMarks(db::Database& db, std::optional<int> enterpriseId);

//! Which hazard sources the map's source layer shows: those of every enterprise, or those of
//! the listed enterprises. A layer drawn once for one enterprise and once for another shows
//! the sources of both.
struct SourceLayerScope {
    bool everyEnterprise = false;
    std::set<int> enterprises; //!< 企业.id of each enterprise listed
    //! Adds the sources the layer draws for `enterpriseId`, or for every enterprise without one.
    void add(std::optional<int> enterpriseId);
};

//! The hazard sources with a category that `scope` shows, in table order.
std::vector<HazardSourceMark> hazardSourceMarks(db::Database& db, const SourceLayerScope& scope);

//! One 企业 row as the keyword search's double-click needs it.
struct EnterpriseNameAndBoundary {
    std::string name;     //!< empty for a nameless enterprise
    std::string boundary; //!< empty when none was drawn
};

//! Every 企业 row in table order with its name and boundary.
std::vector<EnterpriseNameAndBoundary> enterpriseNamesAndBoundaries(db::Database& db);

} // namespace quarnel
