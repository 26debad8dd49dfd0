/*
 * Reads the scenario and enterprise tables for the F-N chart panel and the ranking workbook: the
 * first scenario's stage, whether every scenario has reached the societal-risk-done stage, and the
 * enterprise names in table order. Each function runs its own query and writes nothing.
 */
#include "risk/societalriskgates.h"

#include "basedata/calcstage.h"
#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "platform/db/schema.h"

namespace quarnel::risk {

namespace {
namespace Scenario = db::schema::Scenario;
namespace Enterprise = db::schema::Enterprise;
} // namespace

std::optional<double> firstScenarioStage(db::Database& projectDb)
{
    db::Recordset first = projectDb.query(std::string("SELECT ") + Scenario::stage + " FROM " + Scenario::table +
                                          " ORDER BY rowid LIMIT 1");
    if (first.empty())
        return std::nullopt;
    // A stage that storedStage cannot read becomes −1, so nullopt means only that the table is
    // empty.
    return basedata::storedStage(first.field(0)).value_or(-1);
}

std::optional<std::string> societalRiskPanelRefusal(db::Database& projectDb)
{
    db::Recordset stages =
        projectDb.query(std::string("SELECT ") + Scenario::stage + " FROM " + Scenario::table + " ORDER BY rowid");
    if (stages.empty())
        return std::string("没有危险源！请到[信息管理]->[企业与危险源信息]中添加危险源。");
    // One scenario that has not reached the societal-risk stage is enough to refuse; stageReached
    // judges each row's stored stage.
    const bool pending = stages.findFirst(
        [](const db::Recordset& row) { return !basedata::stageReached(row.field(0), basedata::kStageSocietalRiskDone); });
    if (pending)
        return std::string("没有经过社会风险计算，不能输出社会风险曲线！");
    return std::nullopt;
}

std::vector<std::string> fnScopeEnterpriseNames(db::Database& projectDb)
{
    std::vector<std::string> names;
    db::Recordset enterprises =
        projectDb.query(std::string("SELECT ") + Enterprise::name + " FROM " + Enterprise::table + " ORDER BY rowid");
    for (enterprises.moveFirst(); !enterprises.eof(); enterprises.moveNext())
        names.push_back(enterprises.field(0).isNull() ? std::string() : enterprises.field(0).toText());
    return names;
}

} // namespace quarnel::risk
