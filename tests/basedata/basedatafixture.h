#pragma once
// A project and a system database for the base-data tests, with helpers that add the
// rows these tests need.

#include "platform/db/database.h"
#include "support/fixtureproject.h"

#include <string>

namespace basedata::test {

//! A project database and a system database in a temporary folder.
struct BaseDataProject {
    quarnel::test::FixtureProject project;
    quarnel::test::FixtureSystem system;
    quarnel::db::Database& db;
    quarnel::db::Database& systemDb;

    BaseDataProject() : db(project.db()), systemDb(system.db())
    {
        system.addAreaType("城镇居民区", 0.78, 0.5, 0.5);
        system.addAreaType("厂区办公楼", 0.47, 0.6, 0.4);
        system.addAreaType("学校", 0.24, 0.5, 0.5);
        system.addAreaType("厂区生产区", 0.14, 1, 1);
    }
    const std::filesystem::path& folder() const { return project.folder(); }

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
