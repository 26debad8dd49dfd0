#pragma once
// Small project and system databases for the base-data tests: only the tables and
// columns the base-data editors touch, created from SQL in a temporary folder.

#include "platform/db/database.h"
#include "support/tempfolder.h"

#include <string>

namespace basedata::test {

inline constexpr const char* kTestKey = "test key 123456";

inline void createBaseDataTables(quarnel::db::Database& db)
{
    db.executeScript(R"sql(
CREATE TABLE 企业 (id INTEGER PRIMARY KEY AUTOINCREMENT, 企业名称 TEXT, 危险源类型 TEXT, xy TEXT,
    布局图 TEXT DEFAULT '', left REAL DEFAULT -100, bott REAL DEFAULT -100, bili REAL DEFAULT 10,
    信息文件 TEXT DEFAULT '');
CREATE TABLE 人口密度 (id INTEGER PRIMARY KEY AUTOINCREMENT, 名称 TEXT, 人口数 REAL, 人员存在率 REAL,
    抗热辐射系数 REAL, 抗冲击波系数 REAL, 类型 TEXT, 厂内 INTEGER, xy TEXT, mianji REAL);
CREATE TABLE 危险源 (id INTEGER PRIMARY KEY AUTOINCREMENT, qyid INTEGER, 危险源名称 TEXT, 危险源类别 TEXT,
    x1 REAL, y1 REAL, xy TEXT);
CREATE TABLE 事故情景 (sgqjid INTEGER PRIMARY KEY AUTOINCREMENT, id INTEGER, 失效模式 TEXT, jindu INTEGER);
CREATE TABLE 气象条件 (风向 TEXT, 风速 REAL, 风频 REAL, 稳定度频率 REAL);
CREATE TABLE 地图 (地图名 TEXT, bili REAL, 地貌 INTEGER, 平均风速 REAL, 平均气温 REAL, 地图偏移角度 REAL);
INSERT INTO 地图 VALUES (NULL, 10, 3, 2.0, 20, 0);
)sql");
    const char* directions[17] = {"E(正东风)", "ESE", "SE(东南风)", "SSE", "S(正南风)", "SSW",
                                  "SW(西南风)", "WSW", "W(正西风)", "WNW", "NW(西北风)", "NNW",
                                  "N(正北风)", "NNE", "NE(东北风)", "ENE", "静风"};
    const double stability[6] = {0.05, 0.10, 0.15, 0.45, 0.15, 0.10};
    for (int i = 0; i < 17; ++i) {
        const bool calm = i == 16;
        db.execute("INSERT INTO 气象条件 VALUES (?, ?, ?, ?)",
                   {directions[i], calm ? 1.0 : 2.0, calm ? 0.2 : 0.05,
                    i < 6 ? quarnel::db::Value(stability[i]) : quarnel::db::Value(0)});
    }
}

inline void createAreaTypes(quarnel::db::Database& systemDb)
{
    systemDb.executeScript(R"sql(
CREATE TABLE 区域属性 (区域类型 TEXT, 人员存在率 REAL, 抗热辐射系数 REAL, 抗冲击波系数 REAL);
INSERT INTO 区域属性 VALUES ('城镇居民区', 0.78, 0.5, 0.5);
INSERT INTO 区域属性 VALUES ('厂区办公楼', 0.47, 0.6, 0.4);
INSERT INTO 区域属性 VALUES ('学校', 0.24, 0.5, 0.5);
INSERT INTO 区域属性 VALUES ('厂区生产区', 0.14, 1, 1);
)sql");
}

//! A project database and a system database in a temporary folder.
struct BaseDataProject {
    quarnel::test::TempFolder folder;
    quarnel::db::Database db;
    quarnel::db::Database systemDb;

    BaseDataProject()
    {
        db = quarnel::db::Database::open(folder / "voxdball.mdb", kTestKey,
                                         quarnel::db::Database::OpenMode::CreateIfMissing);
        createBaseDataTables(db);
        systemDb = quarnel::db::Database::open(folder / "voxMDBsy.mdb", kTestKey,
                                               quarnel::db::Database::OpenMode::CreateIfMissing);
        createAreaTypes(systemDb);
    }

    int addEnterprise(const std::string& name, const std::string& types = "")
    {
        db.execute("INSERT INTO 企业 (企业名称, 危险源类型) VALUES (?, ?)", {name, types});
        return static_cast<int>(db.lastInsertRowid());
    }
    int addArea(const std::string& name, bool onSite, const char* outline = nullptr)
    {
        db.execute("INSERT INTO 人口密度 (名称, 人口数, 人员存在率, 抗热辐射系数, 抗冲击波系数, 类型, 厂内, xy) "
                   "VALUES (?, 10, 0.5, 1, 1, ?, ?, ?)",
                   {name, onSite ? "厂区办公楼" : "城镇居民区", quarnel::db::Value::boolean(onSite),
                    outline ? quarnel::db::Value(outline) : quarnel::db::Value()});
        return static_cast<int>(db.lastInsertRowid());
    }
    int addSource(int enterpriseId, const std::string& name)
    {
        db.execute("INSERT INTO 危险源 (qyid, 危险源名称, 危险源类别) VALUES (?, ?, '柱形罐')", {enterpriseId, name});
        return static_cast<int>(db.lastInsertRowid());
    }
    void addScenario(int sourceId, quarnel::db::Value stage)
    {
        db.execute("INSERT INTO 事故情景 (id, 失效模式, jindu) VALUES (?, '管道小孔泄漏', ?)", {sourceId, stage});
    }
    int count(const std::string& table)
    {
        return db.scalar("SELECT count(*) FROM " + table).toInt();
    }
    quarnel::db::Value firstStage() { return db.scalar("SELECT jindu FROM 事故情景 ORDER BY rowid LIMIT 1"); }
};

}  // namespace basedata::test
