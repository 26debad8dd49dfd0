#pragma once
// Reading and writing the enterprises of a project (table 企业), and deleting an
// enterprise with everything that belongs to it.

#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace quarnel::db {
class Database;
}

namespace basedata {

struct EnterpriseRecord {
    int id = 0;
    std::string name;         //!< 企业名称 as stored
    std::string hazardTypes;  //!< 危险源类型, the ticked box digits
    std::string boundary;     //!< xy, empty when none was drawn
    std::string layoutFile;   //!< 布局图, a file name in the project folder
    std::string documentFile; //!< 信息文件, a file name in the project folder
};

struct IdAndName {
    int id = 0;
    std::string name;
};

//! One text box of the panel: the column its tag names and its text.
using BoundText = std::pair<std::string, std::string>;

std::optional<EnterpriseRecord> findEnterprise(quarnel::db::Database& db, int id);

//! Every enterprise in table order.
std::vector<EnterpriseRecord> listEnterprises(quarnel::db::Database& db);

//! Ids and names of hazard sources, of one enterprise in id order, or (no id) of
//! the whole project in table order.
std::vector<IdAndName> listHazardSources(quarnel::db::Database& db, std::optional<int> enterpriseId);

//! Adds an enterprise with the texts as given; returns the new row's id. A key beyond
//! 2³¹ − 1 throws db::IdRangeError and adds nothing.
int insertEnterprise(quarnel::db::Database& db, const std::vector<BoundText>& texts,
                     const std::string& hazardTypes);

//! Writes the texts and the hazard-type code into enterprise `id`.
void updateEnterprise(quarnel::db::Database& db, int id, const std::vector<BoundText>& texts,
                      const std::string& hazardTypes);

//! Is `name` (trimmed) the trimmed name of an enterprise other than `exceptId`? On-site
//! areas belong to their enterprise by its name, so two enterprises may not share one.
bool enterpriseNameTaken(quarnel::db::Database& db, const std::string& name, std::optional<int> exceptId);

//! The message of a deletion refused because another enterprise has the same name: their
//! on-site areas cannot be told apart (they carry no enterprise id).
inline constexpr const char* kNamesakeDeleteRefused = "有同名企业，请先修改企业名称再删除！";

//! Deletes the enterprise, its on-site population areas (named after it, see
//! onSitePrefix), its hazard sources and their scenarios, and lowers the stage to
//! "release done": all in one transaction, nothing written when any step fails.
//! An area is taken only when this enterprise is its longest-named owner, so that
//! the areas of "A:B" are not taken with those of "A". Refused (std::runtime_error with
//! kNamesakeDeleteRefused, nothing written) when another enterprise has the same name.
void deleteEnterprise(quarnel::db::Database& db, int id);

//! True for a plain file name (no folder part, not "." or "..", no control characters).
bool isBareFileName(const std::string& name);

//! True when `name` is a bare file name of an existing file in `folder`.
bool projectFileExists(const std::filesystem::path& folder, const std::string& name);

}  // namespace basedata
