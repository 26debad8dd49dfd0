#include "basedata/populationareastore.h"

#include "basedata/calcstage.h"
#include "platform/core/numtext.h"
#include "basedata/populationareaname.h"
#include "platform/db/database.h"
#include "platform/db/recordset.h"

namespace basedata {

using quarnel::db::Database;
using quarnel::db::Params;
using quarnel::db::Value;

namespace {

//! A box's text for a number column: the number it reads as, Null when it is
//! blank; any other text is refused, as a numeric column of the original refuses it.
Value numberValue(const std::string& column, const std::string& text)
{
    if (trimBlanks(text).empty()) {
        return {};
    }
    const std::optional<double> number = quarnel::numtext::parseNumber(text);
    if (!number) {
        throw ValueRefused("数据类型不匹配：字段 " + column + " 的值 \"" + text + "\" 不是数字。");
    }
    return *number;
}

Params areaParams(const PopulationAreaTexts& texts)
{
    return {texts.name,
            numberValue("人口数", texts.headCount),
            numberValue("人员存在率", texts.presenceRate),
            numberValue("抗热辐射系数", texts.thermalFactor),
            numberValue("抗冲击波系数", texts.blastFactor),
            texts.type,
            Value::boolean(texts.onSite)};
}

std::string storedText(const Value& value)
{
    return value.isNull() ? std::string() : trimBlanks(value.toText());
}

}  // namespace

std::optional<PopulationAreaRecord> findPopulationArea(Database& db, int id)
{
    auto rows = db.query("SELECT * FROM 人口密度 WHERE id=?", {id});
    if (rows.empty()) {
        return std::nullopt;
    }
    PopulationAreaRecord record;
    record.id = rows.field("id").toInt();
    record.texts.name = storedText(rows.field("名称"));
    record.texts.headCount = storedText(rows.field("人口数"));
    record.texts.presenceRate = storedText(rows.field("人员存在率"));
    record.texts.thermalFactor = storedText(rows.field("抗热辐射系数"));
    record.texts.blastFactor = storedText(rows.field("抗冲击波系数"));
    record.texts.type = storedText(rows.field("类型"));
    const Value& onSite = rows.field("厂内");
    record.texts.onSite = onSite.isNull() || onSite.toBool();
    if (!rows.field("xy").isNull()) {
        record.outline = rows.field("xy").toText();
    }
    return record;
}

std::vector<IdAndName> listPopulationAreas(Database& db)
{
    std::vector<IdAndName> result;
    auto rows = db.query("SELECT id, 名称 FROM 人口密度 ORDER BY rowid");
    for (rows.moveFirst(); !rows.eof(); rows.moveNext()) {
        result.push_back({rows.field(0).toInt(), rows.field(1).toText()});
    }
    return result;
}

int insertPopulationArea(Database& db, const PopulationAreaTexts& texts)
{
    const Params params = areaParams(texts);
    Database::Transaction transaction(db);
    db.execute("INSERT INTO 人口密度 (名称, 人口数, 人员存在率, 抗热辐射系数, 抗冲击波系数, 类型, 厂内) "
               "VALUES (?, ?, ?, ?, ?, ?, ?)",
               params);
    const int id = static_cast<int>(db.lastInsertRowid());
    lowerFirstScenarioStage(db, kStageIndividualRiskDone);
    transaction.commit();
    return id;
}

void updatePopulationArea(Database& db, int id, const PopulationAreaTexts& texts)
{
    PopulationAreaTexts trimmed = texts;
    for (std::string* text : {&trimmed.name, &trimmed.headCount, &trimmed.presenceRate,
                              &trimmed.thermalFactor, &trimmed.blastFactor}) {
        *text = trimBlanks(*text);
    }
    Params params = areaParams(trimmed);
    params.emplace_back(id);
    Database::Transaction transaction(db);
    db.execute("UPDATE 人口密度 SET 名称=?, 人口数=?, 人员存在率=?, 抗热辐射系数=?, 抗冲击波系数=?, "
               "类型=?, 厂内=? WHERE id=?",
               params);
    lowerFirstScenarioStage(db, kStageIndividualRiskDone);
    transaction.commit();
}

void deletePopulationArea(Database& db, int id)
{
    Database::Transaction transaction(db);
    db.execute("DELETE FROM 人口密度 WHERE id=?", {id});
    lowerFirstScenarioStage(db, kStageIndividualRiskDone);
    transaction.commit();
}

std::vector<std::string> listAreaTypes(Database& systemDb, bool plantTypes)
{
    std::vector<std::string> result;
    auto rows = systemDb.query("SELECT 区域类型 FROM 区域属性 ORDER BY rowid");
    for (rows.moveFirst(); !rows.eof(); rows.moveNext()) {
        const std::string name = rows.field(0).toText();
        if (isPlantType(name) == plantTypes) {
            result.push_back(name);
        }
    }
    return result;
}

std::optional<AreaType> findAreaType(Database& systemDb, const std::string& name)
{
    auto rows = systemDb.query(
        "SELECT 区域类型, 人员存在率, 抗热辐射系数, 抗冲击波系数 FROM 区域属性 WHERE 区域类型=? "
        "ORDER BY rowid LIMIT 1",
        {name});
    if (rows.empty()) {
        return std::nullopt;
    }
    const auto optionalNumber = [&rows](int column) -> std::optional<double> {
        const Value& value = rows.field(column);
        if (value.isNull()) {
            return std::nullopt;
        }
        return value.toDouble();
    };
    return AreaType{rows.field(0).toText(), optionalNumber(1), optionalNumber(2), optionalNumber(3)};
}

}  // namespace basedata
