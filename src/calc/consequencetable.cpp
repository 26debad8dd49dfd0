/*
 * Builds the consequence table for a workbook from the project database. consequenceTableGate
 * decides from the first scenario row whether the table can be produced. readConsequenceTable
 * turns each selected 事故后果 row into a table row: it puts the enterprise name before the source
 * name, reached through scenario, source and enterprise lookups, and it marks which radii stop at
 * a cloud cut. Both damagedCutRefusal and fillConsequenceTable take the rows it returns; the first
 * collects rows whose stored cut data is damaged, the second writes the cells. Each radius is cut
 * down to whole metres, shown with a cut mark, or shown as "/".
 */
#include "calc/consequencetable.h"

#include "basedata/calcstage.h"
#include "calc/consequencemap.h"
#include "map/geometry/pointlist.h"
#include "platform/core/texttrim.h"
#include "platform/db/recordset.h"
#include "platform/db/schema.h"

#include <cmath>
#include <set>
#include <unordered_map>

namespace quarnel {

namespace s = db::schema;

ConsequenceTableGate consequenceTableGate(db::Database& projectDb)
{
    // Only the first scenario by rowid is checked, and its stage stands for the whole project.
    auto scenarios = projectDb.query(std::string("SELECT ") + s::Scenario::stage + " FROM " + s::Scenario::table
                                     + " ORDER BY rowid LIMIT 1");
    if (scenarios.empty())
        return ConsequenceTableGate::NoScenario;
    if (!basedata::stageReached(scenarios.field(0), basedata::kStageConsequencesDone))
        return ConsequenceTableGate::NotCalculated;
    return ConsequenceTableGate::Ready;
}

QString consequenceTableGateMessage(ConsequenceTableGate gate)
{
    switch (gate) {
    case ConsequenceTableGate::NoScenario:
        return QStringLiteral("没有危险源！请到[信息管理]->[企业与危险源信息]中添加危险源。");
    case ConsequenceTableGate::NotCalculated:
        return QStringLiteral("现状事故后果没有计算，不能输出事故后果表！");
    case ConsequenceTableGate::Ready:
        break;
    }
    // Ready needs no message, so it yields an empty string.
    return {};
}

std::vector<ConsequenceTableRow> readConsequenceTable(db::Database& projectDb)
{
    // the lookups, read once: the first row of each key wins, as a search from the top would
    std::unordered_map<std::int64_t, std::string> enterpriseNames;
    auto enterprises = projectDb.query(std::string("SELECT ") + s::Enterprise::name + ", " + s::Enterprise::id
                                       + " FROM " + s::Enterprise::table + " ORDER BY rowid");
    // Rows with a null id are skipped; emplace keeps the first row of a duplicated id.
    for (; !enterprises.eof(); enterprises.moveNext())
        if (!enterprises.field(1).isNull())
            enterpriseNames.emplace(enterprises.field(1).toInt64(), enterprises.field(0).toText());

    const std::unordered_map<std::int64_t, std::int64_t> sourceOfScenario = sourcesOfScenarios(projectDb);

    std::unordered_map<std::int64_t, db::Value> enterpriseOfSource;
    auto sources = projectDb.query(std::string("SELECT ") + s::HazardSource::id + ", " + s::HazardSource::enterpriseId
                                   + " FROM " + s::HazardSource::table + " ORDER BY rowid");
    // The enterprise id is kept as a Value, so a null link survives here and is rejected at lookup
    // time.
    for (; !sources.eof(); sources.moveNext())
        if (!sources.field(0).isNull())
            enterpriseOfSource.emplace(sources.field(0).toInt64(), sources.field(1));

    // the flash fires whose cloud was cut at the models' reach, by scenario and mode text: the
    // death zone of a flash fire is its half-LEL outline (云团范围2), while its radius in the
    // table is twice the cloud's centre
    std::set<std::pair<std::int64_t, std::string>> cutFlashFires;
    namespace d = s::Dispersion;
    // Only selected flash-fire rows are read; field 3 is the second outline, 云团范围2, the half-LEL
    // one.
    auto clouds = projectDb.query(std::string("SELECT ") + d::scenarioId + ", " + d::stability + ", " + d::windSpeed
                                  + ", " + d::cloudExtent[1] + " FROM " + d::table + " WHERE " + d::selected
                                  + "<>0 AND " + d::disasterMode + "=?",
                                  {db::Value(std::string("闪火"))});
    for (; !clouds.eof(); clouds.moveNext()) {
        const std::string profile = trimBlanks(clouds.field(3).toText());
        // A blank outline or a null scenario id can tell nothing, so the row is skipped.
        if (profile.empty() || clouds.field(0).isNull())
            continue;
        try {
            if (cutAtModelsReach(geometry::MaxPointListX(profile)))
                cutFlashFires.emplace(clouds.field(0).toInt64(),
                                      cloudOutcomeModeText("闪火", clouds.field(1).toText(),
                                                           static_cast<float>(clouds.field(2).toDouble())));
        } catch (const geometry::PointListError&) {
            // an unreadable outline tells nothing of a cut
        }
    }

    namespace c = s::Consequence;
    auto results = projectDb.query(std::string("SELECT ") + c::sourceName + ", " + c::scenarioId + ", " + c::scenario
                                       + ", " + c::disasterMode + ", " + c::deathRadius + ", " + c::injuryRadius + ", "
                                       + c::lightInjuryRadius + ", " + c::dominoRadius + ", " + c::cutDistance
                                       + ", " + c::cutZones
                                       + " FROM " + c::table + " WHERE " + c::selected + "<>0 ORDER BY "
                                       + c::deathRadius + " DESC, rowid");
    std::vector<ConsequenceTableRow> rows;
    rows.reserve(std::size_t(results.recordCount()));
    for (; !results.eof(); results.moveNext()) {
        ConsequenceTableRow row;
        std::string enterprise;
        // A missing link anywhere in the chain leaves the enterprise empty, and the source name
        // then stands alone. Otherwise enterprise "A" and source "罐1" give "A：罐1".
        if (!results.field(1).isNull()) {
            auto scenario = sourceOfScenario.find(results.field(1).toInt64());
            if (scenario != sourceOfScenario.end()) {
                auto source = enterpriseOfSource.find(scenario->second);
                if (source != enterpriseOfSource.end() && !source->second.isNull()) {
                    auto name = enterpriseNames.find(source->second.toInt64());
                    if (name != enterpriseNames.end())
                        enterprise = name->second;
                }
            }
        }
        const std::string sourceName = results.field(0).toText();
        row.source = enterprise.empty() ? sourceName : enterprise + "：" + sourceName;
        row.scenario = results.field(2).toText();
        row.mode = results.field(3).toText();
        for (int i = 0; i < 4; ++i)
            row.radii[i] = results.field(4 + i).toDouble();
        // a zone of a cut cloud that may reach beyond the cut is known only up to there
        const OutcomeKind kind = outcomeKind(row.mode);
        // Only the three harm radii are passed in, so the domino radius is never marked as cut.
        const StoredCut cut = storedCut(results, kind, {row.radii[0], row.radii[1], row.radii[2]});
        row.damagedCut = cut.damaged;
        if (!results.field(1).isNull())
            row.scenarioId = results.field(1).toInt64();
        row.sourceName = sourceName;
        switch (kind) {
        case OutcomeKind::Toxic:
            // a toxic radius is the farthest its level reaches: the models' reach, when it got
            // there (as rows of an older version tell it)
            for (int i = 0; i < 3; ++i)
                row.cut[i] = cut.zones[std::size_t(i)] || (cut.olderRow && cutAtModelsReach(row.radii[i]));
            break;
        case OutcomeKind::FlashFire:
            // For a flash fire only the death radius can be cut. An older row falls back on the
            // outlines collected above, and a row without a scenario id never matches.
            row.cut[0] = cut.zones[0] || (cut.olderRow && row.scenarioId &&
                                          cutFlashFires.count({*row.scenarioId, row.mode}) > 0);
            break;
        // Fire and explosion radii are never marked as cut.
        case OutcomeKind::FireOrExplosion:
            break;
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

std::string damagedCutRefusal(db::Database& projectDb, const std::vector<ConsequenceTableRow>& rows)
{
    std::vector<std::int64_t> scenarioIds;
    std::vector<std::string> names;
    for (const ConsequenceTableRow& row : rows)
        if (row.damagedCut) {
            // A row without a scenario id is passed on as -1, keeping the two lists the same
            // length and in step.
            scenarioIds.push_back(row.scenarioId.value_or(-1));
            names.push_back(row.sourceName);
        }
    return damagedCutRefusal(projectDb, scenarioIds, names);
}

std::optional<std::int64_t> wholeMetres(double radius)
{
    // NaN or infinity yields no value, and the cell then shows "/".
    if (!std::isfinite(radius))
        return std::nullopt;
    const double whole = std::floor(radius);
    // Anything that floors to 0 or below yields no value: 0.7 shows "/", while 12.9 becomes 12.
    if (!(whole > 0))
        return std::nullopt;
    // beyond any physical radius; kept finite and whole
    return std::int64_t(std::min(whole, 9.0e15));
}

std::string cutRadiusText(std::int64_t wholeMetres)
{
    // For example, 250 becomes "≥250（计算截断）".
    return "≥" + std::to_string(wholeMetres) + "（计算截断）";
}

void fillConsequenceTable(workbook::Worksheet& sheet, const std::vector<ConsequenceTableRow>& rows)
{
    // Each row takes one sheet row, starting at consequenceTableFirstRow: columns 1 to 3 hold the
    // texts and columns 4 to 7 the four radii.
    std::int32_t r = consequenceTableFirstRow;
    for (const auto& row : rows) {
        sheet.setText(r, 1, row.source);
        sheet.setText(r, 2, row.scenario);
        sheet.setText(r, 3, row.mode);
        for (int i = 0; i < 4; ++i) {
            const auto metres = wholeMetres(row.radii[i]);
            // The cut mark needs a positive whole radius; a cut radius under 1 m still shows "/".
            if (metres && row.cut[i])
                sheet.setText(r, 4 + i, cutRadiusText(*metres));
            else if (metres)
                sheet.setNumber(r, 4 + i, double(*metres));
            else
                sheet.setText(r, 4 + i, "/");
        }
        ++r;
    }
}

} // namespace quarnel
