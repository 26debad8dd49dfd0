/*
 * Sets up the main window over a fixture project and a fixture system database so tests can drive
 * the hazard-source and scenario panels. SetUp fills the system database with failure-rate rows
 * keyed by component id and with four substances. openProject then hands both databases to the
 * window and loads the project, so a test adds its enterprises, sources and scenarios before
 * calling it. The helpers find controls by the window's indexed names, such as Textwxy(i), and
 * work them as the analyst would. count and db read the project database directly, to check what a
 * save wrote.
 */
#pragma once
// The main window with a small project open, for tests that drive the hazard-source
// and scenario panels by control names through scripted dialogs.

#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "platform/listselection.h"
#include "support/fixtureproject.h"
#include "support/formtestfixture.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace hazards::test {

// Tests derive from this fixture, or alias it, to get a loaded window with every helper below.
class HazardWindow : public quarnel::test::FormtestFixture {
protected:
    // The base setup runs first, then the system rows are added; each row gives four rates for one
    // component id.
    void SetUp() override
    {
        FormtestFixture::SetUp();
        // The ten pipe ids, 01 to 0A, share one set of four rates.
        const char* pipes[] = {"01", "02", "03", "04", "05", "06", "07", "08", "09", "0A"};
        for (const char* id : pipes) {
            system.addFailureRate(id, 1.0E-05, 2.0E-05, 3.0E-06, 4.0E-07);
        }
        system.addFailureRate("11", 1.0E-05, 0, 0, 1.0E-07);
        system.addFailureRate("12", 1.0E-05, 2.0E-05, 0, 1.0E-07);
        system.addFailureRate("13", 2.8E-05, 2.0E-05, 2.0E-06, 2.6E-06);
        for (const char* id : {"2", "3", "5", "6", "7", "8", "9", "10"}) {
            system.addFailureRate(id, 8.0E-06, 2.0E-05, 2.0E-06, 6.0E-07);
        }
        system.addFailureRate("41", 7.0E-05, 2.5E-05, 5.0E-06, 1.0E-07);
        system.addFailureRate("42", 8.0E-06, 2.0E-05, 2.0E-06, 6.0E-07);
        system.addFailureRate("43", 0, 0, 0, 6.0E-07);
        system.addSubstance(1535, "氨", {{"W_no", "23003"}, {"Hc", "18600"}, {"爆炸下限(V%)", "15.7"},
                                         {"毒性系数A", "-35.9"}, {"毒性系数B", "1.85"}, {"毒性系数N", "2"},
                                         {"Tb", "-33.5"}});
        system.addSubstance(1201, "汽油", {{"W_no", "31001"}, {"Hc", "43000"}, {"爆炸下限(V%)", "1.3"}, {"Tb", "60"}});
        system.addSubstance(4050, "水（蒸汽）", {{"W_no", ""}, {"Tb", "100"}});
        system.addSubstance(4053, "不燃且无毒的压缩气体", {{"Tb", "-196"}});
    }
    void TearDown() override
    {
        // Both pointers are cleared before the base teardown, so the window keeps no pointer into
        // databases that this fixture's project and system members own.
        window->projectDb = nullptr;
        window->systemDb = nullptr;
        FormtestFixture::TearDown();
    }

    //! Opens the fixture project in the window as the file menu does.
    void openProject()
    {
        // The system database is set first and the project file is closed before LoadProject, so
        // the window opens the file itself. A failed load, or control events left off, fails the
        // test here.
        quarnel::Formtest& w = *window;
        w.systemDb = &system.db();
        w.projectDbPath = QString::fromStdString(project.databasePath().string());
        project.addMapPicture();
        project.close();
        ASSERT_TRUE(w.LoadProject());
        ASSERT_TRUE(w.controlEventsEnabled);
    }

    quarnel::db::Database& db() { return project.db(); }
    // Returns the first value of the query as an int, which suits count(*) and single-column
    // lookups.
    int count(const std::string& sql, const quarnel::db::Params& p = {}) { return db().scalar(sql, p).toInt(); }

    // Each helper names one element of a control array; for example, text(3) finds Textwxy(3).
    QLineEdit* text(int i) { return control<QLineEdit>(QStringLiteral("Textwxy(%1)").arg(i)); }
    QLabel* caption(int i) { return control<QLabel>(QStringLiteral("Lblfushu(%1)").arg(i)); }
    QCheckBox* component(int k) { return control<QCheckBox>(QStringLiteral("Chkbj(%1)").arg(k)); }
    QLineEdit* leak(int i) { return control<QLineEdit>(QStringLiteral("Txtleakgl(%1)").arg(i)); }
    QCheckBox* mode(int k) { return control<QCheckBox>(QStringLiteral("Chksg(%1)").arg(k)); }
    QPushButton* button(const char* name) { return control<QPushButton>(QString::fromLatin1(name)); }
    void click(const char* name) { button(name)->click(); }
    void trigger(const char* name) { menuItem(QString::fromLatin1(name))->trigger(); }
    void pick(QListWidget* list, int row) { quarnel::selectItem(list, row); }
    //! The analyst picks an entry of a drop-down box.
    void pick(const char* box, const QString& text)
    {
        // An entry that is not in the box fails the test. The signal is emitted by hand because
        // setCurrentIndex does not send activated, and handlers connected to activated must run as
        // they would for the analyst's choice.
        auto* combo = control<QComboBox>(QString::fromLatin1(box));
        const int index = combo->findText(text);
        ASSERT_GE(index, 0) << text.toStdString();
        combo->setCurrentIndex(index);
        emit combo->activated(index);
    }
    QStringList itemsOf(const char* name)
    {
        auto* list = control<QListWidget>(QString::fromLatin1(name));
        // Collects every row's text in list order, so a test can compare whole lists or find a row
        // by its name.
        QStringList items;
        for (int i = 0; i < list->count(); ++i) {
            items << list->item(i)->text();
        }
        return items;
    }
    //! Selects enterprise row `row` of Listqy (0 = the whole region), which lists its sources.
    void showEnterprise(int row) { quarnel::selectItem(window->Listqy, row); }

    // The project and system databases that openProject hands to the window.
    quarnel::test::FixtureProject project;
    quarnel::test::FixtureSystem system;
};

} // namespace hazards::test
