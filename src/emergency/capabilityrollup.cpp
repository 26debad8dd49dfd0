/*
 * Rolls the emergency-capability scores up the indicator tree: from the four-character leaf codes
 * through groups and capabilities to the root "00". It also maps scores to the grade colours of
 * the result workbook. rollUpEmergencyScores loads the stored tree, lets rollUpScores fill in
 * every non-leaf score in memory, and writes back only the rows with codes shorter than four
 * characters, all inside one transaction. Each computed value passes through storedResult, so
 * memory holds the same number a later read of the database gives. gradedCells then pairs the
 * non-leaf rows, in stored order, with fixed cells of the sheet.
 */
#include "emergency/capabilityrollup.h"

#include "platform/core/numtext.h"
#include "platform/db/database.h"
#include "platform/db/schema.h"

#include <array>
#include <cmath>

namespace quarnel::emergency {

using db::Database;
namespace Tree = db::schema::EmergencyIndicator;

namespace {

constexpr std::size_t kGroupCodeLength = 3;

//! A result as stored: the single-precision value read back from its seven-digit text.
float storedResult(double value)
{
    // A non-finite result, such as one from an overflowing sum, is kept as 0.
    if (!std::isfinite(value)) {
        return 0.0f;
    }
    // Formatting to seven digits and parsing back rounds the value the way the stored text does;
    // 2/3, for example, comes back as the seven-digit single.
    const auto number = numtext::parseSingle(numtext::singleText(static_cast<float>(value)));
    return number ? *number : 0.0f;
}

void setScore(std::vector<IndicatorRow>& tree, const std::string& code, float score)
{
    for (IndicatorRow& row : tree) {
        // There is no break: every row carrying the code gets the score.
        if (row.code == code) {
            row.score = score;
        }
    }
}

std::size_t firstWithParent(const std::vector<IndicatorRow>& tree, const std::string& parent)
{
    for (std::size_t i = 0; i < tree.size(); ++i) {
        if (tree[i].parent == parent) {
            return i;
        }
    }
    // tree.size() means no row has that parent, so the loops that start here run zero times.
    return tree.size();
}

}  // namespace

std::uint32_t scoreGradeColour(double score)
{
    if (score <= 1.5) {
        return 255;  // red
    }
    if (score <= 2.5) {
        return 101631;  // orange
    }
    if (score <= 3.5) {
        return 65535;  // yellow
    }
    if (score <= 4.5) {
        return 16711680;  // blue
    }
    return 65280;  // green
}

bool hasUnscoredLeaves(Database& db)
{
    return db.scalar("SELECT count(*) FROM " + db::quoteIdentifier(Tree::table) + " WHERE length("
                     + db::quoteIdentifier(Tree::code) + ")=4 AND " + db::quoteIdentifier(Tree::score)
                     + "=0")
               .toInt()
           > 0;
}

bool rollUpNeeded(const std::vector<IndicatorRow>& tree)
{
    return !tree.empty() && tree.front().score <= 0;
}

void rollUpScores(std::vector<IndicatorRow>& tree)
{
    // groups: every row from the first leaf on is a leaf, its group's leaves lying together
    {
        std::string parent;
        float sum = 0;
        int count = 0;
        const auto closeGroup = [&] {
            if (!parent.empty()) {
                // A group none of whose leaves is scored above 0 gets 0.
                setScore(tree, parent, count > 0 ? storedResult(static_cast<double>(sum) / count) : 0.0f);
            }
        };
        // Starts at the first row whose parent is "C11", the first leaf. Example: leaves scored 4,
        // 5 and 0 give count 2 and mean 4.5; the unscored leaf is left out of both the sum and the
        // count.
        for (std::size_t i = firstWithParent(tree, "C11"); i < tree.size(); ++i) {
            if (tree[i].parent != parent) {
                closeGroup();
                parent = tree[i].parent;
                sum = 0;
                count = 0;
            }
            if (tree[i].score > 0) {
                ++count;
                sum += tree[i].score;
            }
        }
        closeGroup();
    }
    // capabilities: from the first group to the first leaf
    {
        std::string parent;
        float sum = 0;
        // Runs from the first row under "B1" up to the first row whose parent has three or more
        // characters, which is the first leaf.
        for (std::size_t i = firstWithParent(tree, "B1");
             i < tree.size() && tree[i].parent.size() < kGroupCodeLength; ++i) {
            if (tree[i].parent != parent) {
                if (!parent.empty()) {
                    setScore(tree, parent, storedResult(sum));
                }
                parent = tree[i].parent;
                sum = 0;
            }
            if (tree[i].score > 0) {
                // Each product is summed in double and the running sum is rounded to float after
                // each step. Example: groups scoring 4 and 3 with weights 0.5 give 3.5.
                sum = static_cast<float>(sum + static_cast<double>(tree[i].score) * tree[i].weight);
            }
        }
        if (!parent.empty()) {
            setScore(tree, parent, storedResult(sum));
        }
    }
    // the root
    float sum = 0;
    for (const IndicatorRow& row : tree) {
        // The root sums score × weight over its capabilities that scored above 0. These were set
        // just above, so this step must come last.
        if (row.parent == "00" && row.score > 0) {
            sum = static_cast<float>(sum + static_cast<double>(row.score) * row.weight);
        }
    }
    setScore(tree, "00", storedResult(sum));
}

std::vector<IndicatorRow> rollUpEmergencyScores(Database& db)
{
    std::vector<IndicatorRow> tree = loadIndicatorTree(db);
    rollUpScores(tree);
    const std::string update = "UPDATE " + db::quoteIdentifier(Tree::table) + " SET "
                               + db::quoteIdentifier(Tree::score) + "=? WHERE "
                               + db::quoteIdentifier(Tree::code) + "=?";
    // The transaction is committed only after every update has run.
    Database::Transaction transaction(db);
    for (const IndicatorRow& row : tree) {
        // Leaf rows are never written here; only the root, the capabilities and the groups are.
        if (row.code.size() < 4) {
            db.execute(update, {static_cast<double>(row.score), row.code});
        }
    }
    transaction.commit();
    return tree;
}

std::vector<GradedCell> gradedCells(const std::vector<IndicatorRow>& tree)
{
    // Position k picks the cell. 0 is the root at B2, 1 to 5 are the capabilities at D2, D6, D10,
    // D14 and D17, and 6 onwards are the groups in column F starting at row 2.
    std::array<int, 7> rows = {2, 2, 6, 10, 14, 17, 2};
    const std::array<int, 7> columns = {2, 4, 4, 4, 4, 4, 6};
    std::vector<GradedCell> cells;
    std::size_t k = 0;
    for (const IndicatorRow& row : tree) {
        // Stops at the first leaf. The rows before it must be the root, the capabilities and the
        // groups, in stored order.
        if (row.parent.size() >= kGroupCodeLength) {
            break;
        }
        cells.push_back({rows[k], columns[k], scoreGradeColour(row.score)});
        // k stays at 6 and its row grows by one, so the seventh row gets F2, the eighth F3, and so
        // on.
        if (++k > 6) {
            k = 6;
            ++rows[6];
        }
    }
    return cells;
}

}  // namespace quarnel::emergency
