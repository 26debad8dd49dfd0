#pragma once
// The emergency-capability indicator tree (table 应急能力 of a project): a root, five
// capabilities, nineteen groups and their leaves, in one fixed stored order. The
// questionnaire reads and writes the leaf scores through these functions.

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace quarnel::db {
class Database;
}

namespace quarnel::emergency {

//! One row of the tree.
struct IndicatorRow {
    std::string code;        //!< 指标代码: 2 characters root or capability, 3 group, 4 leaf
    std::string parent;      //!< 上级代码, empty for the root
    std::string description; //!< 指标描述; a group's is the caption of its label on the form
    float score = 0;         //!< 得分; leaves 0 (not filled in) to 5
    double weight = 0;       //!< 权重
};

//! The texts of the score list; the index is the score.
inline constexpr std::array<const char*, 6> capabilityScoreTexts = {
    "0没有填写", "1没有能力", "2有一点能力", "3有一定能力", "4很有能力", "5完全有能力"};

//! The text a stored leaf score shows: the score list's text of the score rounded to a
//! whole number; a score outside 0 to 5 shows that whole number.
std::string capabilityScoreText(float score);

//! Every row in stored order.
std::vector<IndicatorRow> loadIndicatorTree(db::Database& db);

//! The group rows (parent code beginning with "B") in stored order.
std::vector<IndicatorRow> loadGroups(db::Database& db);

//! Per group in stored order: no leaf of it has the score 0 (a group without leaves is complete).
std::vector<bool> groupCompletion(db::Database& db);

//! The leaves of a group in stored order.
std::vector<IndicatorRow> loadGroupLeaves(db::Database& db, const std::string& groupCode);

//! The code of the first row whose description is `description`.
std::optional<std::string> codeOfDescription(db::Database& db, const std::string& description);

//! Stores the scores of a group's leaves (element i − 1 for the leaf whose code is the
//! group code followed by i) and sets the root's score back to 0, so that the next
//! export rolls the scores up again; one transaction.
void saveGroupScores(db::Database& db, const std::string& groupCode, const std::vector<int>& scores);

}  // namespace quarnel::emergency
