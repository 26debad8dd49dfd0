/*
 * Loads a scenario row, recomputes its frequency when the hole size is edited, and writes the edit
 * back. The boxes table ties each panel box number to a column and label, and it fixes the slot
 * order of every seven-element text and number array used here. saveScenarioForm rejects
 * non-numeric or out-of-range boxes first. saveCheckedScenario then reloads the stored row,
 * recomputes the frequency through scenarioEditRates, applies the bounds check and picks the
 * stage. saveScenarioEdit writes everything in one transaction.
 */
#include "hazards/scenarioedit.h"

#include "hazards/hazardsourcebounds.h"
#include "platform/core/numtext.h"
#include "platform/core/texttrim.h"
#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "platform/db/schema.h"

#include <cmath>
#include <stdexcept>

namespace hazards {

namespace Scenario = quarnel::db::schema::Scenario;
namespace RiskContour = quarnel::db::schema::RiskContour;
namespace numtext = quarnel::numtext;
using quarnel::db::Database;
using quarnel::db::Value;
using quarnel::db::quoteIdentifier;
using quarnel::isSpaceAndTabOnly;
using std::string;

namespace {

// The box number is not its slot: box 10 (the amount) sits in slot 6 and box 8 (hole size) in slot
// 4.
const std::array<ScenarioTextBox, 7> boxes = {{{0, Scenario::frequency, "泄漏概率："},
                                                {5, Scenario::releaseRate, "泄漏速率(kg/s)："},
                                                {6, Scenario::cloudMass, "蒸气云质量(kg)："},
                                                {7, Scenario::poolArea, "液池面积(m2)："},
                                                {8, Scenario::holeSize, "泄漏孔尺寸mm："},
                                                {9, Scenario::vapourRate, "蒸发速率(kg/s)："},
                                                {10, Scenario::releasedMass, "泄漏总量(kg)："}}};

//! The place of box Txtleakgl(index) in `boxes`.
std::size_t slotOf(int index)
{
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        if (boxes[i].index == index) {
            return i;
        }
    }
    // This is reached only for a number missing from boxes; every caller here passes one of the
    // listed constants.
    throw std::logic_error("no such scenario box");
}

//! The boxes whose values the release step computes.
constexpr int releaseBoxes[] = {5, 6, 7, 9, 10};

const std::array<const char*, 5> modeColumns = {Scenario::vapourCloudExplosion, Scenario::bleve, Scenario::poolFire,
                                                Scenario::toxicDispersion, Scenario::wholeExplosion};

bool positive(const std::optional<double>& rate)
{
    // A NaN fails the comparison and infinity fails isfinite, so neither reaches the logarithm.
    return rate && *rate > 0 && std::isfinite(*rate);
}

} // namespace

const std::array<ScenarioTextBox, 7>& scenarioTextBoxes()
{
    return boxes;
}

const std::array<const char*, 5>& scenarioModeColumns()
{
    return modeColumns;
}

std::optional<ScenarioRecord> loadScenario(Database& db, int scenarioId)
{
    auto row = db.query(string("SELECT * FROM ") + Scenario::table + " WHERE " + Scenario::scenarioId + "=?",
                        {scenarioId});
    if (row.empty()) {
        return std::nullopt;
    }
    ScenarioRecord r;
    r.scenarioId = scenarioId;
    r.sourceId = row.field(Scenario::sourceId).toInt();
    r.failureMode = row.field(Scenario::failureMode).toText();
    r.componentId = row.field(Scenario::componentId).toText();
    r.holeSize = static_cast<float>(row.field(Scenario::holeSize).toDouble());
    const Value& stage = row.field(Scenario::stage);
    // Stage Null or 0 marks a row whose release values still have to be computed.
    r.releasePending = stage.isNull() || stage.toDouble() == 0;
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        const Value& v = row.field(boxes[i].column);
        // The number is read even for a non-Null text, so a text that is no number keeps its text
        // but has no number.
        r.numbers[i] = v.toNumber();
        if (!v.isNull()) {
            // numbers as the program shows a Single or a Double
            if (v.isReal()) {
                r.texts[i] = numtext::doubleText(v.toDouble());
            } else {
                r.texts[i] = v.toText();
            }
        }
    }
    for (std::size_t k = 0; k < modeColumns.size(); ++k) {
        r.modes[k] = row.field(modeColumns[k]).toBool();
    }
    r.allowedModes = row.field(Scenario::allowedModes).toText();
    return r;
}

std::string scenarioAmountLabel(const ScenarioRecord& scenario)
{
    // Component 9 is the exposure row that generation writes for explosives.
    if (scenario.componentId == "9") {
        return "暴露总量(kg)：";
    }
    // any other row keeps the box's designed caption
    return scenario.failureMode == "容器物理爆炸" ? "总容积(m3)：" : boxes[slotOf(10)].label;
}

EditedRate scenarioEditRates(const ScenarioEditInput& in, const FailureRateTable& rates)
{
    EditedRate out;
    // An empty component code counts as the pipe code "0".
    const string c = in.componentId.empty() ? "0" : in.componentId;
    const float d = in.pipeDiameter;
    float h = in.holeSize;
    // The hole is capped at the pipe diameter except for a whole-vessel rupture; for example, hole
    // 100 on diameter 50 becomes 50.
    if (in.failureMode != "容器整体破裂" && h > d) {
        h = d;
    }
    out.holeSize = h;
    string id;
    if (c == "0") {
        // Pipes are classed by diameter: 40 gives "01", 100 gives "02" and 200 gives "03". Valves
        // up to 150 give "11", larger ones "12".
        id = d < 50 ? "01" : (d < 150 ? "02" : "03");
    } else if (c == "1") {
        id = d <= 150 ? "11" : "12";
    } else if (c == "2" || c == "3" || c == "5" || c == "6" || c == "7") {
        id = c;
    } else if (c == "4") {
        // A vessel whose failure mode ends in 爆炸 uses the explosion row "43", and any other vessel
        // row uses "42". Codes such as "8" or "9" leave id empty and are refused.
        id = in.failureMode.ends_with("爆炸") ? "43" : "42";
    }
    const auto found = rates.find(id);
    if (id.empty() || found == rates.end()) {
        out.refusal = incompleteRatesMessage;
        return out;
    }
    const FailureRateRow& row = found->second;
    const double units = static_cast<double>(in.unitCount) * static_cast<double>(in.factor);
    double f = 0;
    // A vessel row scales only its rupture rate, multiplying in float precision, with no hole-size
    // interpolation.
    if (c == "4") {
        // no logarithm: a missing rupture rate counts as 0, as the generation writes it
        f = static_cast<double>(static_cast<float>(row.rupture.value_or(0)) * static_cast<float>(in.unitCount) *
                                in.factor);
    } else if (h == 1) {
        if (!positive(row.small)) {
            out.refusal = incompleteRatesMessage;
            return out;
        }
        f = static_cast<double>(static_cast<float>(*row.small)) * units;
    } else {
        if (!positive(row.small) || !positive(row.rupture)) {
            out.refusal = incompleteRatesMessage;
            return out;
        }
        // Both logarithms need arguments above zero. At d = 2 the denominator log(d-1) is 0, so
        // these checks keep the division finite.
        if (!(h > 1)) {
            out.refusal = "泄漏孔尺寸必须不小于1mm，才能计算失效概率！";
            return out;
        }
        if (!(d > 2)) {
            out.refusal = "管道直径必须大于2mm，才能计算失效概率！";
            return out;
        }
        // the rates are read as Singles
        const double lnL = std::log(static_cast<double>(static_cast<float>(*row.small)));
        const double lnR = std::log(static_cast<double>(static_cast<float>(*row.rupture)));
        f = std::exp(lnL + (lnR - lnL) * std::log(static_cast<double>(h) - 1) / std::log(static_cast<double>(d) - 1)) *
            units;
    }
    if (!std::isfinite(f)) {
        out.refusal = incompleteRatesMessage;
        return out;
    }
    // The value is rounded to three significant digits through its "0.00e+" text, so 1.2345e-6
    // becomes 1.23e-6. A text that fails to parse gives 0.
    out.frequency = numtext::parseSingle(numtext::format(f, "0.00e+")).value_or(0);
    out.frequencyText = numtext::singleText(out.frequency);
    return out;
}

namespace {

//! A release box keeps its stored value: empty where it was Null, the text it was loaded
//! with, or the same number.
bool keepsStoredValue(const string& text, const std::optional<string>& storedText,
                      const std::optional<double>& storedNumber)
{
    // A blank box counts as unchanged when the stored value was Null or blank.
    if (isSpaceAndTabOnly(text)) {
        return !storedText || isSpaceAndTabOnly(*storedText);
    }
    if (storedText && text == *storedText) {
        return true;
    }
    const auto typed = numtext::parseNumber(text);
    // If the texts differ, equal numbers still count as kept: a stored 5 typed as "5.0" is
    // unchanged.
    return typed && storedNumber && *typed == *storedNumber;
}

//! The save after the numeric checks; throws on a database failure.
void saveCheckedScenario(Database& projectDb, Database& systemDb, int scenarioId, ScenarioEditForm& form,
                         int unitCount, float factor, ScenarioEditOutcome& out)
{
    auto& texts = form.texts;
    // The row is reloaded so that the comparisons use the stored values. A missing row throws, and
    // saveScenarioForm turns that into failure.
    const auto stored = loadScenario(projectDb, scenarioId);
    if (!stored) {
        throw std::runtime_error("没有找到该事故情景的记录");
    }
    bool anyMode = false;
    for (bool on : form.modes) {
        anyMode = anyMode || on;
    }
    if (!anyMode) {
        // A missing mode is only a reminder; the save goes on.
        out.messages.emplace_back(noModeReminder);
    }
    const string code = stored->componentId.empty() ? "0" : stored->componentId;
    string& holeText = texts[slotOf(8)];
    // This re-reads holeText on each call, because the cap below may rewrite the box.
    const auto hole = [&holeText] { return static_cast<float>(numtext::val(holeText)); };
    // The recompute applies only to component codes below 8, so the exposure row 9 keeps its typed
    // frequency.
    if (hole() != stored->holeSize && numtext::val(code) < 8) {
        ScenarioEditInput in;
        in.componentId = code;
        in.failureMode = stored->failureMode;
        in.holeSize = hole();
        in.pipeDiameter = static_cast<float>(numtext::val(form.pipeDiameterText));
        in.unitCount = unitCount;
        in.factor = factor;
        const EditedRate edited = scenarioEditRates(in, readFailureRates(systemDb));
        if (edited.refusal) {
            out.messages.push_back(*edited.refusal);
            return;
        }
        // A capped hole is written back so the box shows the size the frequency was computed for.
        if (edited.holeSize != in.holeSize) {
            holeText = numtext::singleText(edited.holeSize);
        }
        texts[slotOf(0)] = edited.frequencyText;
    }
    // This is measured after the cap, so a cap that lands back on the stored size counts as no
    // change.
    const bool holeChanged = hole() != stored->holeSize && code != "9";
    if (auto refusal = scenarioBoundsRefusal(texts, form.amountLabel, code)) {
        out.messages.push_back(*refusal);
        return;
    }
    // Stage 0 sends the row back to the release step; stage 1 keeps the values it holds.
    int stage = holeChanged ? 0 : 1;
    if (stored->releasePending) {
        // a row still waiting for its release keeps waiting, unless the analyst typed the
        // release values themselves: only then does stage 1 keep them from being overwritten
        bool typedRelease = false;
        for (int index : releaseBoxes) {
            const std::size_t i = slotOf(index);
            typedRelease = typedRelease || !keepsStoredValue(texts[i], stored->texts[i], stored->numbers[i]);
        }
        // For a pending row, changing only the modes, frequency or hole leaves the stage at 0.
        if (!typedRelease) {
            stage = 0;
        }
    }
    saveScenarioEdit(projectDb, scenarioId, texts, form.modes, stage);
    out.saved = true;
}

} // namespace

ScenarioEditOutcome saveScenarioForm(Database& projectDb, Database& systemDb, int scenarioId, ScenarioEditForm& form)
{
    ScenarioEditOutcome out;
    auto& texts = form.texts;
    // Any containment type except the first scales the frequency by 0.1.
    const float factor = form.containmentIndex > 0 ? 0.1F : 1.0F;
    // The count is rounded half to even, so "2.5" gives 2. A count outside the int range becomes 0
    // and a negative one becomes 1; a count of 0 stays 0.
    const double count =
        numtext::roundToEven(static_cast<double>(numtext::parseSingle(form.unitCountText).value_or(0)));
    int unitCount = std::fabs(count) <= 2147483647.0 ? static_cast<int>(count) : 0;
    if (unitCount < 0) {
        unitCount = 1;
    }
    struct NumericBox {
        int index;
        const char* message;
    } checks[] = {{10, "泄漏总量是数值，您输入的不符合要求！请修改它。"},
                  {8, "泄漏孔径是数值，您输入的不符合要求！请修改它。"},
                  {6, "蒸气云质量是数值，您输入的不符合要求！请修改它。"},
                  {7, "液池面积是数值，您输入的不符合要求！请修改它。"}};
    // The checks run in the order amount, hole, cloud, pool; blank boxes are skipped and the first
    // failure ends the save.
    for (const auto& c : checks) {
        const string& text = texts[slotOf(c.index)];
        if (text.empty()) {
            continue;
        }
        const std::optional<double> number = numtext::parseNumber(text);
        if (!number) {
            out.messages.emplace_back(c.message);
            return out;
        }
        // a number no single holds (1e39) is a number out of range, not a text
        if (!numtext::fitsSingle(*number)) {
            out.messages.push_back(scenarioValueRangeRefusal(c.index, form.amountLabel));
            return out;
        }
    }
    // Messages pushed before a throw stay in the outcome beside failure.
    try {
        saveCheckedScenario(projectDb, systemDb, scenarioId, form, unitCount, factor, out);
    } catch (const std::exception& error) {
        out.failure = quarnel::db::saveFailureText(error);
    }
    return out;
}

void saveScenarioEdit(Database& db, int scenarioId, const std::array<string, 7>& texts, const ModeSwitches& modes,
                      int stage)
{
    string sql = string("UPDATE ") + Scenario::table + " SET ";
    quarnel::db::Params params;
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        const string& text = texts[i];
        sql += quoteIdentifier(boxes[i].column) + "=?,";
        // A blank or whitespace box binds a Null parameter.
        if (isSpaceAndTabOnly(text)) {
            params.emplace_back();
            continue;
        }
        const auto v = numtext::parseNumber(text);
        // A bad text throws while the statement is still being built, before the transaction
        // opens, so nothing is written.
        if (!v || !std::isfinite(*v)) {
            throw std::runtime_error(string("数据类型转换错误：") + boxes[i].column);
        }
        params.emplace_back(*v);
    }
    for (std::size_t k = 0; k < modeColumns.size(); ++k) {
        sql += quoteIdentifier(modeColumns[k]) + "=?,";
        params.push_back(Value::boolean(modes[k]));
    }
    sql += string(Scenario::stage) + "=? WHERE " + Scenario::scenarioId + "=?";
    params.push_back(stage);
    params.push_back(scenarioId);

    Database::Transaction transaction(db);
    // When no row matches, the throw skips commit, so the contour reset below is not committed
    // either.
    if (db.execute(sql, params) == 0) {
        throw std::runtime_error("没有找到该事故情景的记录");
    }
    // There is no WHERE clause: every contour row is marked as needing its domino evaluation
    // again.
    db.execute(string("UPDATE ") + RiskContour::table + " SET " + RiskContour::dominoComputed + "=0");
    transaction.commit();
}

} // namespace hazards
