// What the hazard-source save accepts, the scenario editor accepts: a source saved at the
// edges of every bound its category shows generates scenarios that each open in the editor
// and save unchanged. A count whose scenarios would happen once a year or more, and a key
// beyond what the program keeps, are refused by the save with nothing written.
#include "hazards/hazardcategory.h"
#include "hazards/hazardsourcebounds.h"

#include "calc/storeddatacheck.h"
#include "support/textdifference.h"

#include "hazardwindow.h"

#include <cmath>
#include <functional>
#include <set>
#include <string>
#include <vector>

using hazards::Category;
using hazards::test::HazardWindow;

namespace {

class SaveAndEditor : public HazardWindow {
protected:
    void SetUp() override
    {
        HazardWindow::SetUp();
        system.addSubstance(3001, "炸药", {{"W_no", "11035"}});
        project.addEnterprise("甲厂");
        openProject();
        showEnterprise(1);
    }

    //! The panel of a new source of category k with `texts` typed into the boxes it shows
    //! (index: the Textwxy index; an empty entry leaves the box as the layout leaves it).
    void addSource(Category k, const std::array<const char*, 10>& texts)
    {
        const hazards::CategoryLayout& layout = hazards::categoryLayout(k);
        trigger("mnu_wxyADD");
        pick("Combwxy", QString::fromUtf8(layout.itemText));
        for (int i = 0; i < 10; ++i) {
            if (texts[static_cast<std::size_t>(i)] != nullptr && layout.rowShown[static_cast<std::size_t>(i)]) {
                text(i)->setText(QString::fromUtf8(texts[static_cast<std::size_t>(i)]));
            }
        }
        if (layout.fixedSubstance == 0) {
            text(6)->setText(k == Category::Explosives ? "3001" : "1201");
        }
        switch (layout.components) {
        case hazards::ComponentRule::TankBoxes:
            for (int box : {0, 1, 4}) {
                component(box)->setChecked(true);
            }
            break;
        case hazards::ComponentRule::UnitBoxes:
            for (int box = 0; box < hazards::componentCount; ++box) {
                component(box)->setChecked(box != 4);
            }
            break;
        default:
            break; // the layout sets the boxes
        }
    }

    //! The stored values of a scenario as one list of numbers and texts.
    std::vector<std::string> row(int scenarioId)
    {
        const auto r = db().query("SELECT * FROM 事故情景 WHERE sgqjid=?", {scenarioId});
        std::vector<std::string> values;
        for (int i = 0; i < r.fieldCount(); ++i) {
            const quarnel::db::Value& v = r.field(i);
            // a number kept in full comes back from its 15-digit text within rounding
            values.push_back(v.isNull() ? "Null" : v.isReal() ? std::to_string(std::round(v.toDouble() * 1e12)) : v.toText());
        }
        return values;
    }
};

} // namespace

TEST_F(SaveAndEditor, EveryGeneratedScenarioAtTheEdgesOpensAndSavesUnchanged)
{
    //                               diameter pressure bund name inventory temperature substance flow count leak
    const std::array<const char*, 10> low = {"5", "0", "0", "低", "0", "-273.1", nullptr, "0", "1", "10"};
    const std::array<const char*, 10> high = {"10000", "1000", "0", "高", "1e8", "2000", nullptr, "1e5", "32767", "10"};
    for (int k = 0; k < hazards::categoryCount; ++k) {
        const Category category = static_cast<Category>(k);
        for (const bool atTop : {false, true}) {
            std::array<const char*, 10> texts = atTop ? high : low;
            const bool pressurised = category == Category::Pipeline || category == Category::Boiler ||
                                     category == Category::Cylinder || category == Category::PressureVessel;
            if (!atTop && pressurised) {
                texts[1] = "0.2"; // the least pressure these categories take
            }
            if (!atTop && (category == Category::Pipeline || category == Category::ContinuousUnit)) {
                texts[7] = "0.001"; // a flow above 0
            }
            if (!atTop && category == Category::ContinuousUnit) {
                texts[4] = "0.001"; // a volume above 0
            }
            const std::string what = std::string(hazards::categoryLayout(category).itemText) + (atTop ? " at the top" : " at the bottom");
            addSource(category, texts);
            const auto shownBefore = dialogs.shown().size();
            click("Cmdeditwxyms");
            ASSERT_EQ(dialogs.shown().size(), shownBefore) << what << ": " << dialogs.messages().join("\n").toStdString();
            ASSERT_EQ(button("Cmdeditwxyms")->text(), QStringLiteral("修改")) << what;

            trigger("mnu_sgqj");
            const int rows = window->Listsgqj->count();
            EXPECT_GT(rows, 0) << what;
            for (int r = 0; r < rows; ++r) {
                pick(window->Listsgqj, r);
                const int id = window->scenarioIds[static_cast<std::size_t>(r)];
                const std::vector<std::string> before = row(id);
                const std::string scenario = what + ", " + window->Listsgqj->item(r)->text().toStdString();
                click("Cmdeditsg");
                bool anyMode = false;
                for (int m = 0; m < 5; ++m) {
                    anyMode = anyMode || mode(m)->isChecked();
                }
                if (!anyMode) {
                    dialogs.expectMessage(QStringLiteral("提醒：灾害模式没有选择！"));
                }
                const auto shown = dialogs.shown().size();
                click("Cmdeditsg");
                EXPECT_EQ(dialogs.shown().size(), shown + (anyMode ? 0 : 1))
                    << scenario << ": " << dialogs.messages().join("\n").toStdString();
                ASSERT_EQ(button("Cmdeditsg")->text(), QStringLiteral("修改")) << scenario;
                EXPECT_EQ(row(id), before) << scenario << ": saved unchanged";
            }
        }
    }
}

// Every medium the panel saves, for every category: the steps read each as the panel meant it
// (the checks before them refuse none), and the panel offers no other. Packaged explosives are
// stored as solid, whatever the box showed before their category was picked.
TEST_F(SaveAndEditor, EveryMediumThePanelSavesForACategoryIsOneTheStepsCompute)
{
    //                                        diameter pressure bund name inventory temperature substance flow count leak
    const std::array<const char*, 10> texts = {"50", "1", "0", "源", "10", "20", nullptr, "1", "1", "10"};
    std::set<std::pair<std::string, std::string>> saved;
    for (int k = 0; k < hazards::categoryCount; ++k) {
        const Category category = static_cast<Category>(k);
        const std::string what = hazards::categoryLayout(category).itemText;
        addSource(category, texts);
        QComboBox* medium = control<QComboBox>("Combstat");
        const int offered = medium->isEnabled() ? medium->count() : 1;
        for (int m = 0; m < offered; ++m) {
            if (m > 0)
                addSource(category, texts);
            if (medium->isEnabled())
                pick("Combstat", medium->itemText(m));
            const std::string shown = (medium->currentIndex() >= 0 ? medium->currentText() : medium->placeholderText()).toStdString();
            const auto shownBefore = dialogs.shown().size();
            click("Cmdeditwxyms");
            ASSERT_EQ(dialogs.shown().size(), shownBefore) << what << " " << shown << ": "
                                                           << dialogs.messages().join("\n").toStdString();
            ASSERT_EQ(button("Cmdeditwxyms")->text(), QStringLiteral("修改")) << what << " " << shown;
            const auto stored = db().query("SELECT 危险源类别, 介质状态 FROM 危险源 ORDER BY rowid DESC LIMIT 1");
            saved.emplace(stored.field(0).toText(), stored.field(1).toText());
            EXPECT_TRUE(hazards::mediumFitsCategory(stored.field(0).toText(), stored.field(1).toText()))
                << what << " " << shown;
        }
    }
    EXPECT_EQ(saved.size(), 19U) << "two media of nine categories, one of packaged explosives";
    EXPECT_TRUE(saved.count({"爆炸品箱包", "2固态"}));
    EXPECT_SAME_TEXT(quarnel::calc::checkSourceMedia(db()), "") << "the steps' check refuses none of them";
}

TEST_F(SaveAndEditor, ACountWhoseScenariosWouldHappenOnceAYearIsRefused)
{
    // the vessel of an atmospheric tank leaks through a small hole 7e-5 times a year (row
    // "41"): 32 767 tanks would give 2.29 per year. 14 278 tanks give 0.99946, stored as
    // 9.99e-1; 14 279 give 0.99953, stored as 1.00.
    auto tank = [&](const char* count) {
        text(3)->setText(QStringLiteral("储罐"));
        text(6)->setText("1201");
        text(8)->setText(QString::fromUtf8(count));
        component(4)->setChecked(true);
    };
    trigger("mnu_wxyADD");
    tank("32767");
    dialogs.expectMessage(QStringLiteral("储罐数量(个) 超出允许范围（1～14278）！"));
    click("Cmdeditwxyms");
    EXPECT_EQ(count("SELECT count(*) FROM 危险源"), 0) << "nothing written";
    EXPECT_EQ(count("SELECT count(*) FROM 事故情景"), 0);
    EXPECT_EQ(button("Cmdeditwxyms")->text(), QStringLiteral("存盘"));

    tank("14278");
    click("Cmdeditwxyms");
    ASSERT_EQ(button("Cmdeditwxyms")->text(), QStringLiteral("修改")) << dialogs.messages().join("\n").toStdString();
    EXPECT_DOUBLE_EQ(db().scalar("SELECT max(失效概率) FROM 事故情景").toDouble(), 0.999);

    // an update that would reach it keeps the stored source and its scenarios
    const int rows = count("SELECT count(*) FROM 事故情景");
    click("Cmdeditwxyms");
    tank("14279");
    dialogs.expectMessage(QStringLiteral("储罐数量(个) 超出允许范围（1～14278）！"));
    click("Cmdeditwxyms");
    EXPECT_EQ(count("SELECT 罐（包）数量 FROM 危险源"), 14278);
    EXPECT_EQ(count("SELECT count(*) FROM 事故情景"), rows);
    EXPECT_DOUBLE_EQ(db().scalar("SELECT max(失效概率) FROM 事故情景").toDouble(), 0.999);

    // a double wall takes a tenth: every count up to the largest saves
    pick("Cmbrqtype", QStringLiteral("双层设计，夹层内自动探测泄漏"));
    tank("32767");
    click("Cmdeditwxyms");
    EXPECT_EQ(button("Cmdeditwxyms")->text(), QStringLiteral("修改")) << dialogs.messages().join("\n").toStdString();

    // the magazine's exposure row holds once a year by design, whatever the count
    trigger("mnu_wxyADD");
    pick("Combwxy", QStringLiteral("爆炸品箱包"));
    text(3)->setText(QStringLiteral("炸药库"));
    text(4)->setText("25");
    text(6)->setText("3001");
    text(8)->setText("32767");
    click("Cmdeditwxyms");
    EXPECT_EQ(button("Cmdeditwxyms")->text(), QStringLiteral("修改")) << dialogs.messages().join("\n").toStdString();
    EXPECT_EQ(count("SELECT count(*) FROM 事故情景 WHERE 部件ID='9' AND 失效概率=1"), 1);
}

TEST_F(SaveAndEditor, AKeyBeyondWhatTheProgramKeepsIsRefusedWithNothingWritten)
{
    // the counters of a project edited outside the program: the next key would be 2³¹
    const char* tables[] = {"危险源", "事故情景"};
    for (const char* table : tables) {
        db().execute("DELETE FROM sqlite_sequence");
        db().execute("INSERT INTO sqlite_sequence (name, seq) VALUES (?, 2147483647)", {table});
        trigger("mnu_wxyADD");
        text(3)->setText(QStringLiteral("储罐"));
        text(6)->setText("1201");
        text(0)->setText("100");
        component(0)->setChecked(true);
        dialogs.expectMessage(QString::fromUtf8(quarnel::db::idRangeMessage));
        click("Cmdeditwxyms");
        EXPECT_EQ(count("SELECT count(*) FROM 危险源"), 0) << table;
        EXPECT_EQ(count("SELECT count(*) FROM 事故情景"), 0) << table;
        EXPECT_EQ(db().scalar("SELECT seq FROM sqlite_sequence WHERE name=?", {table}).toInt64(), 2147483647LL)
            << table << ": the counter is rolled back too";
        EXPECT_EQ(button("Cmdeditwxyms")->text(), QStringLiteral("存盘")) << table;
        click("Cmdclosewxyms");
    }
}
