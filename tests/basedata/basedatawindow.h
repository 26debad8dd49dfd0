#pragma once
// The main window with a small project open, for tests that drive the base-data
// panels by control names through scripted dialogs.

#include "basedata/populationareaname.h"
#include "basedata/weatherstore.h"
#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "platform/flexgrid.h"
#include "platform/listselection.h"
#include "support/fixtureproject.h"
#include "support/formtestfixture.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableWidget>

namespace basedata::test {

class BaseDataWindow : public quarnel::test::FormtestFixture {
protected:
    void SetUp() override
    {
        FormtestFixture::SetUp();
        system.addAreaType("城镇居民区", 0.78, 0.5, 0.5);
        system.addAreaType("厂区办公楼", 0.47, 0.6, 0.4);
        system.addAreaType("学校", 0.24, 0.5, 0.5);
        system.addAreaType("厂区生产区", 0.14, 1, 1);
    }
    void TearDown() override
    {
        // The fixtures own these databases, not the window.
        window->projectDb = nullptr;
        window->systemDb = nullptr;
        FormtestFixture::TearDown();
    }

    //! Opens the fixture project in the window as the file menu does, with the
    //! fixture's area types as the system catalogue.
    void openProject()
    {
        quarnel::Formtest& w = *window;
        w.systemDb = &system.db();
        w.projectDbPath = QString::fromStdString(project.databasePath().string());
        project.addMapPicture();
        project.close();
        ASSERT_TRUE(w.LoadProject());
        ASSERT_TRUE(w.controlEventsEnabled);
        // Refills the type list from the fixture's catalogue.
        quarnel::selectItem(w.Cmbrss, 0);
    }

    quarnel::db::Database& db() { return project.db(); }

    int addEnterprise(const std::string& name, const std::string& types = "")
    {
        return project.addEnterprise(name, types);
    }
    int addArea(const std::string& name, bool onSite, const std::string& outline = "")
    {
        quarnel::test::PopulationAreaFields fields;
        fields.name = name;
        fields.onSite = onSite;
        fields.type = onSite ? "厂区办公楼" : "城镇居民区";
        fields.outline = outline;
        return project.addPopulationArea(fields);
    }
    int addSource(int enterpriseId, const std::string& name)
    {
        quarnel::test::HazardSourceFields fields;
        fields.enterpriseId = enterpriseId;
        fields.name = name;
        return project.addHazardSource(fields);
    }
    void addScenario(int sourceId, const quarnel::db::Value& stage)
    {
        project.insert("事故情景", {{"id", sourceId}, {"失效模式", "管道小孔泄漏"}, {"jindu", stage}});
    }
    int count(const std::string& table) { return db().scalar("SELECT count(*) FROM " + table).toInt(); }
    quarnel::db::Value firstStage() { return db().scalar("SELECT jindu FROM 事故情景 ORDER BY rowid LIMIT 1"); }

    QStringList itemsOf(const QListWidget* list) const
    {
        QStringList items;
        for (int i = 0; i < list->count(); ++i) {
            items << list->item(i)->text();
        }
        return items;
    }
    QStringList itemsOf(const QComboBox* box) const
    {
        QStringList items;
        for (int i = 0; i < box->count(); ++i) {
            items << box->itemText(i);
        }
        return items;
    }
    void click(const char* name) { control<QPushButton>(QString::fromLatin1(name))->click(); }
    void trigger(const char* name) { menuItem(QString::fromLatin1(name))->trigger(); }
    //! The analyst clicks a row of a list (also the row already selected).
    void pick(QListWidget* list, int row) { quarnel::selectItem(list, row); }
    //! The analyst picks an entry of a drop-down box.
    void pick(QComboBox* box, const QString& text)
    {
        const int index = box->findText(text);
        ASSERT_GE(index, 0) << text.toStdString();
        box->setCurrentIndex(index);
        emit box->activated(index);
    }

    quarnel::test::FixtureProject project;
    quarnel::test::FixtureSystem system;
};

}  // namespace basedata::test
