// The advice of a refusal, followed step by step through the menus and buttons it names, ends in
// a project that computes: the example's own figures once what was wrong is mended. Each case
// computes the example first, spoils one stored value as a file edited outside the program
// would, sees 风险评估 → 风险计算 refuse with the advice, follows it literally, and computes again.
#include "exampleregionfixture.h"

#include "basedata/formwhp.h"
#include "calc/consequencerun.h"
#include "calc/releasecalculation.h"
#include "calc/storeddatacheck.h"
#include "hazards/hazardsourcecheck.h"
#include "map/maptransform.h"
#include "platform/db/recordset.h"
#include "platform/listselection.h"
#include "support/textdifference.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QListWidget>
#include <QPushButton>
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace quarnel::test {
namespace {

class RefusalAdvice : public ExampleRegionFixture {
protected:
    //! The example opened and computed: the figures every case must end with.
    void SetUp() override
    {
        ExampleRegionFixture::SetUp();
        ASSERT_NO_FATAL_FAILURE(openExample());
        ASSERT_NO_FATAL_FAILURE(runRiskCalculation());
        example = computedFigures();
        ASSERT_FALSE(example.grid.empty());
    }
    //! 风险计算 refused with `message` followed by the names, and nothing else shown.
    void expectRefusal(const std::string& message)
    {
        dialogs.expectMessage(QString::fromStdString(message));
        const auto shown = dialogs.messages().size();
        window->mnu_XZfxgr_Click();
        ASSERT_SAME_TEXT(dialogs.messages().mid(static_cast<int>(shown)), QStringList{QString::fromStdString(message)});
    }
    //! 信息管理 → 企业与危险源信息, the whole region's sources, the source `name` selected.
    void selectSource(const char* name)
    {
        selectItem(window->Listqy, 0);
        const QList<QListWidgetItem*> found = window->Listwxy->findItems(QString::fromUtf8(name), Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1) << name;
        selectItem(window->Listwxy, window->Listwxy->row(found.front()));
    }
    //! As the catalogue refusals advise: the source `name`'s description, "修改", then "填选",
    //! which opens 物质名称选择 on its substance; that window's "修改" clicked, so that its boxes
    //! can be typed in. Null (with a failure) when a step does not open what it should.
    basedata::Formwhp* editSubstanceOfSource(const char* name)
    {
        selectSource(name);
        if (HasFatalFailure())
            return nullptr;
        window->mnu_wxyms->trigger();
        window->Cmdeditwxyms->click();
        EXPECT_EQ(window->Cmdeditwxyms->text(), QStringLiteral("存盘"));
        window->Cmdfind->click();
        basedata::Formwhp* substances = window->substanceForm();
        EXPECT_NE(substances, nullptr);
        if (substances)
            substances->Cmdedit->click();
        return substances;
    }
    //! The source's description ended with `ending`, whose caption is `caption` ("忽略" or "存盘"), as
    //! the catalogue refusals advise: the risk menu usable again, and 风险计算 gives the example's
    //! own figures.
    void endEditAndCompute(QPushButton* ending, const QString& caption)
    {
        ASSERT_EQ(ending->text(), caption);
        ending->click();
        EXPECT_EQ(window->Cmdeditwxyms->text(), QStringLiteral("修改"));
        ASSERT_TRUE(riskMenuEnabled());
        ASSERT_NO_FATAL_FAILURE(runRiskCalculation());
        EXPECT_TRUE(computedFigures() == example) << "the example's own figures";
    }
    //! Whether the menu 风险评估, which holds 风险计算, can be opened.
    bool riskMenuEnabled() const { return window->mnu_XZfx->menuAction()->isEnabled(); }
    //! Whether `text` names these captions in this order.
    static ::testing::AssertionResult namesInOrder(const std::string& text, const std::vector<std::string>& captions)
    {
        std::size_t at = 0;
        for (const std::string& caption : captions) {
            const std::size_t found = text.find(caption, at);
            if (found == std::string::npos)
                return ::testing::AssertionFailure() << "the advice does not name " << caption << " after "
                                                     << test::shortened(text.substr(0, at));
            at = found + caption.size();
        }
        return ::testing::AssertionSuccess();
    }

    ComputedFigures example;
};

// A catalogue value of ammonia spoilt: the release step refuses the ammonia tank, its molar
// mass that is no number at its gate, its liquid density gone where it prepares the tank. The
// substance window opens only from the hazard source's description in edit mode, and the
// project commands stay locked until that edit ends: the advice ends it with "忽略", which keeps
// the source and its scenarios, or "存盘", which generates the scenarios afresh (the same ones,
// nothing else having changed). Either way the example's own figures follow.
TEST_F(RefusalAdvice, ACatalogueValueMendedInTheSubstanceWindow)
{
    struct Spoilt {
        const char* column;
        const char* value;
        int box; //!< the substance window's box of the column
        std::string refusal;
    };
    const Spoilt spoilt[] = {
        {"Mw", "abc", 3, std::string(calc::unusableSubstanceMessage) + "氨（液氨储罐）：分子量(g/mol)为“abc”"},
        {"ytmd", "无资料", 0, std::string(calc::missingLiquidDensityMessage) + "氨（液氨储罐）"},
    };
    for (const Spoilt& spoil : spoilt) {
        const std::string shipped =
            system().scalar(std::string("SELECT ") + spoil.column + " FROM 危险化学品 WHERE 序号=1535").toText();
        for (QPushButton* ending : {window->Cmdclosewxyms, window->Cmdeditwxyms}) {
            const QString caption = ending == window->Cmdclosewxyms ? QStringLiteral("忽略") : QStringLiteral("存盘");
            SCOPED_TRACE(std::string(spoil.column) + ", " + caption.toStdString());
            system().execute(std::string("UPDATE 危险化学品 SET ") + spoil.column + "=? WHERE 序号=1535", {spoil.value});
            project().execute("UPDATE 事故情景 SET jindu=0");
            ASSERT_NO_FATAL_FAILURE(expectRefusal(spoil.refusal));
            ASSERT_TRUE(namesInOrder(spoil.refusal, {"[信息管理]->[企业与危险源信息]", "“危险源信息描述”", "“修改”",
                                                     "“填选”", "“物质名称选择”", "存盘",
                                                     "“" + caption.toStdString() + "”", "再计算"}));

            basedata::Formwhp* substances = editSubstanceOfSource("液氨储罐");
            ASSERT_NE(substances, nullptr);
            substances->Textwz[spoil.box]->setText(QString::fromStdString(shipped));
            substances->Cmdedit->click();
            ASSERT_EQ(system().scalar(std::string("SELECT ") + spoil.column + " FROM 危险化学品 WHERE 序号=1535").toText(),
                      shipped);
            EXPECT_FALSE(riskMenuEnabled()) << "still editing the source: the risk menu is locked";
            ASSERT_NO_FATAL_FAILURE(endEditAndCompute(ending, caption));
        }
    }
}

// A molar mass or boiling point a liquefied gas of the example lacks, each in one of the
// spellings of none: the release step (a source before it may stay computed) or, where the toxic
// cloud needs the molar mass, the gate refuses the source by name. Before, the source was passed
// over without a word (ammonia without a molar mass: the loss of life 4.766e-5 for the example's
// 4.3987e-4). Typed back in the substance window as the advice says, the example's own figures
// follow.
TEST_F(RefusalAdvice, AMolarMassOrBoilingPointALiquefiedGasLacksTypedInTheSubstanceWindow)
{
    struct Lacking {
        int number;
        const char* source;
        std::string label; //!< the substance and the source, as the refusal names them
        const char* column;
        db::Value stored;
        int box; //!< the substance window's box of the column
        const char* message;
    };
    const Lacking cases[] = {
        // the toxic clouds: refused at the gate, nothing written
        {1535, "液氨储罐", "氨（液氨储罐）", "Mw", db::Value("无资料"), 3, calc::missingMolarMassMessage},
        {1002, "液氯钢瓶库", "氯（液氯钢瓶库）", "Mw", db::Value(""), 3, calc::missingMolarMassMessage},
        // refused by the release step where it meets them
        {1056, "丙烯精制装置", "丙烯（丙烯精制装置）", "Mw", db::Value(), 3, calc::missingMolarMassMessage},
        {1034, "液化石油气球罐", "液化石油气(按丙烷计)（液化石油气球罐）", "Mw", db::Value("0"), 3,
         calc::missingMolarMassMessage},
        {1535, "液氨储罐", "氨（液氨储罐）", "Tb", db::Value("-33~-30"), 4, calc::missingBoilingPointMessage},
        {1034, "液化石油气球罐", "液化石油气(按丙烷计)（液化石油气球罐）", "Tb", db::Value("无意义"), 4,
         calc::missingBoilingPointMessage},
        {1002, "液氯钢瓶库", "氯（液氯钢瓶库）", "Tb", db::Value("abc"), 4, calc::missingBoilingPointMessage},
    };
    bool ignore = true;
    for (const Lacking& c : cases) {
        QPushButton* ending = ignore ? window->Cmdclosewxyms : window->Cmdeditwxyms;
        const std::string caption = ignore ? "忽略" : "存盘";
        ignore = !ignore;
        SCOPED_TRACE(c.label + " " + c.column + " " + (c.stored.isNull() ? "Null" : "'" + c.stored.toText() + "'") +
                     ", " + caption);
        const std::string select = std::string("SELECT ") + c.column + " FROM 危险化学品 WHERE 序号=?";
        const std::string shipped = system().scalar(select, {c.number}).toText();
        system().execute(std::string("UPDATE 危险化学品 SET ") + c.column + "=? WHERE 序号=?", {c.stored, c.number});
        project().execute("UPDATE 事故情景 SET jindu=0");
        const std::string refusal = std::string(c.message) + c.label;
        ASSERT_NO_FATAL_FAILURE(expectRefusal(refusal));
        const std::string box = c.column == std::string("Mw") ? "分子量(g/mol)" : "液体沸点(℃)";
        ASSERT_TRUE(namesInOrder(refusal, {"[信息管理]->[企业与危险源信息]", "“危险源信息描述”", "“修改”", "“填选”",
                                           "“物质名称选择”", box, "存盘", "“" + caption + "”", "再计算"}));
        EXPECT_EQ(number("SELECT count(*) FROM 事故情景 WHERE jindu<>0"), 0) << "no stage changed";

        basedata::Formwhp* substances = editSubstanceOfSource(c.source);
        ASSERT_NE(substances, nullptr);
        substances->Textwz[static_cast<std::size_t>(c.box)]->setText(QString::fromStdString(shipped));
        substances->Cmdedit->click();
        ASSERT_EQ(system().scalar(select, {c.number}).toText(), shipped);
        // closed, so that the next source's 填选 opens it on that source's substance
        substances->close();
        ASSERT_NO_FATAL_FAILURE(endEditAndCompute(ending, QString::fromStdString(caption)));
    }
}

// 总容积或总质量 1e300 stored on every source: the release step's gate names each source's
// 总容积或总质量 (before, the catalogue's check named ammonia's right density and five more and
// sent the analyst to the substance window, where nothing was wrong). Typed anew in each source's
// description as the refusal says (a pipeline's, which its panel hides, derived anew from its
// flow by the save), the example's own figures follow.
TEST_F(RefusalAdvice, AnInventoryNoSourceHoldsTypedAnewInTheHazardSourcePanel)
{
    std::vector<std::pair<std::string, std::string>> inventories; // each source's name and 总容积或总质量
    std::string named;
    {
        db::Recordset sources = project().query("SELECT 危险源名称, 总容积或总质量 FROM 危险源 ORDER BY rowid");
        for (sources.moveFirst(); !sources.eof(); sources.moveNext()) {
            inventories.emplace_back(sources.field(0).toText(), sources.field(1).toText());
            named += (named.empty() ? "" : "、") + sources.field(0).toText() + "：总容积或总质量为“1e+300”";
        }
    }
    ASSERT_EQ(inventories.size(), 8U);
    project().execute("UPDATE 危险源 SET 总容积或总质量=1e300");
    project().execute("UPDATE 事故情景 SET jindu=0");
    const std::string refusal = std::string(calc::unreasonableSourcesMessage) + named;
    ASSERT_NO_FATAL_FAILURE(expectRefusal(refusal));

    QLineEdit* inventoryBox = window->Textwxy[4];
    for (const auto& [name, inventory] : inventories) {
        SCOPED_TRACE(name);
        ASSERT_NO_FATAL_FAILURE(selectSource(name.c_str()));
        window->mnu_wxyms->trigger();
        window->Cmdeditwxyms->click();
        ASSERT_EQ(window->Cmdeditwxyms->text(), QStringLiteral("存盘"));
        if (inventoryBox->isVisibleTo(window.get()))
            inventoryBox->setText(QString::fromStdString(inventory));
        window->Cmdeditwxyms->click();
        ASSERT_EQ(window->Cmdeditwxyms->text(), QStringLiteral("修改")) << "saved";
        EXPECT_EQ(project().scalar("SELECT 总容积或总质量 FROM 危险源 WHERE 危险源名称=?", {name}).toText(), inventory);
    }
    ASSERT_TRUE(riskMenuEnabled());
    ASSERT_NO_FATAL_FAILURE(runRiskCalculation());
    EXPECT_TRUE(computedFigures() == example) << "the example's own figures";
}

// Ammonia's probit constants spoilt to A 7 000, B 0.1, n 0.1, each within its column's bounds,
// whose lethal concentrations all round to 0: the toxic cloud cannot form its levels, and the
// consequence step refuses the ammonia tank naming the scenario and the outcome. Typing the
// constants back in the substance window as the advice says, and ending the source's edit with
// "忽略", the chain goes on from the consequence step and computes the example's figures.
TEST_F(RefusalAdvice, ProbitConstantsAToxicCloudCannotUseMendedInTheSubstanceWindow)
{
    std::vector<std::string> shipped;
    for (const char* column : {"毒性系数A", "毒性系数B", "毒性系数N"})
        shipped.push_back(system()
                              .scalar(std::string("SELECT ") + db::quoteIdentifier(column) +
                                      " FROM 危险化学品 WHERE 序号=1535")
                              .toText());
    system().execute("UPDATE 危险化学品 SET 毒性系数A='7000', 毒性系数B='0.1', 毒性系数N='0.1' WHERE 序号=1535");
    project().execute("UPDATE 事故情景 SET jindu=0");
    dialogs.expectMessage(QString::fromUtf8(calc::consequenceNotComputedMessage));
    const auto shown = dialogs.messages().size();
    window->mnu_XZfxgr_Click();
    ASSERT_EQ(dialogs.messages().size(), shown + 1);
    const std::string refusal = dialogs.messages().back().toStdString();
    const std::string named = std::string(calc::consequenceNotComputedMessage) + "液氨储罐（物质“氨”，事故情景“";
    ASSERT_SAME_TEXT(refusal.substr(0, named.size()), named);
    EXPECT_NE(refusal.find("”，事故后果“中毒扩散:"), std::string::npos)
        << test::missingPartDifference(refusal, "”，事故后果“中毒扩散:");
    ASSERT_TRUE(namesInOrder(refusal, {"毒性系数A、B、N", "[信息管理]->[企业与危险源信息]", "“危险源信息描述”", "“修改”",
                                       "“填选”", "“物质名称选择”", "存盘", "“忽略”", "再计算"}));
    EXPECT_EQ(number("SELECT count(*) FROM 事故情景 WHERE jindu<>1"), 0) << "released; the consequences still to come";

    basedata::Formwhp* substances = editSubstanceOfSource("液氨储罐");
    ASSERT_NE(substances, nullptr);
    for (int i = 0; i < 3; ++i)
        substances->Textwz[10 + i]->setText(QString::fromStdString(shipped[static_cast<std::size_t>(i)]));
    substances->Cmdedit->click();
    EXPECT_EQ(system().scalar("SELECT 毒性系数B FROM 危险化学品 WHERE 序号=1535").toText(), shipped[1]);
    window->Cmdclosewxyms->click();
    ASSERT_TRUE(riskMenuEnabled());
    ASSERT_NO_FATAL_FAILURE(runRiskCalculation());
    EXPECT_TRUE(computedFigures() == example) << "the example's own figures";
}

// A 介质状态 the hazard-source panel does not save for the source's category, as a foreign tool
// could store it: the release step refuses each source by name with the text stored, where before
// it passed the source over as packaged explosives (the ammonia tank's loss of life 3.93e-4 →
// 1.74e-8). Chosen in 存储物质状态 as the advice says (on the magazine the panel sets 2固态
// itself) and saved, the example's own figures follow.
TEST_F(RefusalAdvice, AMediumChosenInTheHazardSourcePanel)
{
    struct Spoilt {
        const char* source;
        db::Value stored;
        const char* named; //!< the stored text as the refusal names it
        const char* chosen; //!< the item chosen; nullptr where the panel sets it
        const char* saved;  //!< what the save stores, the example's own
    };
    const Spoilt spoilt[] = {
        {"液氨储罐", db::Value("液态"), "为“液态”", "0液态", "0液态"},
        {"液化石油气球罐", db::Value(), "为空", "0液态", "0液态"},
        {"天然气管道", db::Value("气态"), "为“气态”", "1气态", "1气态"},
        {"液氯钢瓶库", db::Value(" 0液态"), "为“ 0液态”", "0液态", "0液态"},
        {"工业炸药库", db::Value("0液态"), "为“0液态”", nullptr, "2固态"},
    };
    for (const Spoilt& spoil : spoilt) {
        SCOPED_TRACE(spoil.source);
        project().execute("UPDATE 危险源 SET 介质状态=? WHERE 危险源名称=?", {spoil.stored, std::string(spoil.source)});
        project().execute("UPDATE 事故情景 SET jindu=0");
        const std::string refusal =
            std::string(calc::unknownMediumMessage) + spoil.source + "：存储物质状态" + spoil.named;
        ASSERT_NO_FATAL_FAILURE(expectRefusal(refusal));
        ASSERT_TRUE(namesInOrder(refusal, {"[信息管理]->[企业与危险源信息]", "“危险源信息描述”", "“修改”",
                                           "“存储物质状态”", "“存盘”", "再计算"}));
        EXPECT_EQ(number("SELECT count(*) FROM 事故情景 WHERE jindu<>0"), 0) << "nothing written";

        ASSERT_NO_FATAL_FAILURE(selectSource(spoil.source));
        window->mnu_wxyms->trigger();
        window->Cmdeditwxyms->click();
        ASSERT_EQ(window->Cmdeditwxyms->text(), QStringLiteral("存盘"));
        if (spoil.chosen) {
            const int item = window->Combstat->findText(QString::fromUtf8(spoil.chosen));
            ASSERT_GE(item, 0);
            window->Combstat->setCurrentIndex(item);
        }
        window->Cmdeditwxyms->click();
        ASSERT_EQ(window->Cmdeditwxyms->text(), QStringLiteral("修改")) << "saved";
        EXPECT_EQ(project().scalar("SELECT 介质状态 FROM 危险源 WHERE 危险源名称=?", {std::string(spoil.source)}).toText(),
                  spoil.saved);
        ASSERT_TRUE(riskMenuEnabled());
        ASSERT_NO_FATAL_FAILURE(runRiskCalculation());
        EXPECT_TRUE(computedFigures() == example) << "the example's own figures";
    }
}

// The hazard-source panel shows a stored 介质状态 as the steps read it, by its first character, and
// packaged explosives as solid; anything else leaves 存储物质状态 empty, and 存盘 refuses the empty
// box until a state is chosen. Before, a Null or empty state showed 0液态 and was saved so without a
// word, also on the natural-gas pipeline, which then computed as liquid methane (its small hole
// 46.7 → 118.5 kg); a stored '1' or '液态' showed an empty box, and 存盘 refused it with the message
// of a substance that cannot be assessed. Chosen as the refusal says, the example's own figures follow.
TEST_F(RefusalAdvice, TheHazardSourcePanelShowsTheStoredMediumAsTheStepsReadIt)
{
    struct Stored {
        const char* source;
        db::Value medium;
        const char* shown;  //!< what 存储物质状态 shows of it
        const char* chosen; //!< the item chosen after the save refused the empty box; nullptr: saved as shown
        const char* saved;  //!< what the save stores, the example's own
    };
    const Stored stored[] = {
        {"天然气管道", db::Value(), "", "1气态", "1气态"},
        {"天然气管道", db::Value(""), "", "1气态", "1气态"},
        {"天然气管道", db::Value("1"), "1气态", nullptr, "1气态"},
        {"天然气管道", db::Value("1气"), "1气态", nullptr, "1气态"},
        {"液氨储罐", db::Value("0"), "0液态", nullptr, "0液态"},
        {"液氨储罐", db::Value("液态"), "", "0液态", "0液态"},
        {"液氨储罐", db::Value(" 0液态"), "", "0液态", "0液态"},
        {"液化石油气球罐", db::Value("2固态"), "", "0液态", "0液态"},
        {"工业炸药库", db::Value("1气态"), "2固态", nullptr, "2固态"},
    };
    const auto shown = [this] {
        const QComboBox* box = window->Combstat;
        return (box->currentIndex() >= 0 ? box->currentText() : box->placeholderText()).toStdString();
    };
    const auto storedMedium = [this](const char* source) {
        const db::Value v = project().scalar("SELECT 介质状态 FROM 危险源 WHERE 危险源名称=?", {std::string(source)});
        return v.isNull() ? std::string("Null") : "“" + v.toText() + "”";
    };
    for (const Stored& s : stored) {
        const std::string what = std::string(s.source) + " " + (s.medium.isNull() ? "Null" : "“" + s.medium.toText() + "”");
        SCOPED_TRACE(what);
        project().execute("UPDATE 危险源 SET 介质状态=? WHERE 危险源名称=?", {s.medium, std::string(s.source)});
        const std::string before = storedMedium(s.source);
        ASSERT_NO_FATAL_FAILURE(selectSource(s.source));
        window->mnu_wxyms->trigger();
        EXPECT_EQ(shown(), s.shown) << "shown at rest";
        window->Cmdeditwxyms->click();
        ASSERT_EQ(window->Cmdeditwxyms->text(), QStringLiteral("存盘"));
        EXPECT_EQ(shown(), s.shown) << "shown for editing";
        if (s.chosen) {
            dialogs.expectMessage(QString::fromUtf8(hazards::mediumStateNotChosenMessage));
            window->Cmdeditwxyms->click();
            ASSERT_EQ(window->Cmdeditwxyms->text(), QStringLiteral("存盘")) << "still editing";
            EXPECT_EQ(storedMedium(s.source), before) << "nothing written";
            const int item = window->Combstat->findText(QString::fromUtf8(s.chosen));
            ASSERT_GE(item, 0);
            window->Combstat->setCurrentIndex(item);
        }
        const auto messages = dialogs.messages().size();
        window->Cmdeditwxyms->click();
        ASSERT_EQ(window->Cmdeditwxyms->text(), QStringLiteral("修改")) << "saved";
        EXPECT_EQ(dialogs.messages().size(), messages) << "without a word";
        EXPECT_EQ(storedMedium(s.source), "“" + std::string(s.saved) + "”");
    }
    ASSERT_TRUE(riskMenuEnabled());
    ASSERT_NO_FATAL_FAILURE(runRiskCalculation());
    EXPECT_TRUE(computedFigures() == example) << "the example's own figures";
}

// Weather the weather panel's save refuses, stored by a foreign tool: the box shows what is stored
// (also after 忽略, where 'abc' once showed 0), and the chain refuses it with the save's own message,
// where before it computed with the midpoint wind (the loss of life 4.3813e-4), the city's ground
// (1.1772e-4), or a temperature of 5 °C in the release and 0 °C in the consequences. The save
// refuses it too, with the focus on the box. Typed anew in the weather panel and saved, as the
// advice says, it gives the example's own figures.
TEST_F(RefusalAdvice, WeatherTheSaveRefusesMendedInTheWeatherPanel)
{
    struct Spoilt {
        const char* sql;
        const char* message;
        QWidget* box;
        QString shown; //!< what the box shows of the stored value (the terrain box: no class)
    };
    const Spoilt spoilt[] = {
        {"UPDATE 地图 SET 平均风速=NULL", "全年平均风速没有填写！", window->Textpjfs, QString()},
        {"UPDATE 地图 SET 平均风速=0", "全年平均风速必须大于0！", window->Textpjfs, QStringLiteral("0")},
        {"UPDATE 地图 SET 平均风速=-2.6", "全年平均风速必须大于0！", window->Textpjfs, QStringLiteral("-2.6")},
        {"UPDATE 地图 SET 平均风速='abc'", "全年平均风速输入格式错误！", window->Textpjfs, QStringLiteral("abc")},
        {"UPDATE 地图 SET 地貌=NULL", "周边地貌没有选择！", window->Combo4, QString()},
        {"UPDATE 地图 SET 平均气温='abc'", "全年平均气温输入格式错误！", window->Textpjwd, QStringLiteral("abc")},
    };
    // the example's own, as the analyst types them back
    const std::map<QWidget*, QString> typed = {{window->Textpjfs, QStringLiteral("2.6")},
                                               {window->Textpjwd, QStringLiteral("16.2")}};
    const int terrain = 2;
    for (const auto& [box, text] : typed)
        ASSERT_EQ(qobject_cast<QLineEdit*>(box)->text(), text);
    ASSERT_EQ(window->Combo4->currentIndex(), terrain);
    window->show();
    const auto shown = [](const QWidget* box) {
        if (const auto* terrainBox = qobject_cast<const QComboBox*>(box))
            return terrainBox->currentIndex() < 0 ? QString() : terrainBox->currentText();
        return qobject_cast<const QLineEdit*>(box)->text();
    };
    for (const Spoilt& spoil : spoilt) {
        SCOPED_TRACE(spoil.sql);
        project().execute(spoil.sql);
        ASSERT_NO_FATAL_FAILURE(openExample());
        EXPECT_EQ(shown(spoil.box), spoil.shown) << "the box shows what is stored";
        project().execute("UPDATE 事故情景 SET jindu=0");
        const std::string refusal = std::string(calc::unusableWeatherPrefix) + spoil.message + calc::unusableWeatherSuffix;
        ASSERT_NO_FATAL_FAILURE(expectRefusal(refusal));
        ASSERT_TRUE(namesInOrder(refusal, {"[信息管理]->[区域气象信息]", "修改", "存盘"}));
        EXPECT_EQ(number("SELECT count(*) FROM 事故情景 WHERE jindu<>0"), 0) << "nothing written";

        window->mnu_dataqxtj->trigger();
        window->Cmdeditqx->click();
        ASSERT_EQ(window->Cmdeditqx->text(), QStringLiteral("存盘"));
        // the panel's save refuses it too, with the same message, and gives its box the focus
        dialogs.expectMessage(QString::fromUtf8(spoil.message));
        window->Cmdeditqx->click();
        ASSERT_EQ(window->Cmdeditqx->text(), QStringLiteral("存盘")) << "still editing";
        EXPECT_EQ(window->focusWidget(), spoil.box);
        window->Cmdcancelqx->click();
        EXPECT_EQ(shown(spoil.box), spoil.shown) << "the discard shows what is stored";

        window->Cmdeditqx->click();
        if (spoil.box == window->Combo4)
            window->Combo4->setCurrentIndex(terrain);
        else
            qobject_cast<QLineEdit*>(spoil.box)->setText(typed.at(spoil.box));
        window->Cmdeditqx->click();
        EXPECT_EQ(window->Cmdeditqx->text(), QStringLiteral("修改"));
        ASSERT_TRUE(riskMenuEnabled());
        ASSERT_NO_FATAL_FAILURE(runRiskCalculation());
        EXPECT_TRUE(computedFigures() == example) << "the example's own figures";
    }
}

// A map offset angle the weather panel's save refuses, stored by a foreign tool: the risk steps
// turned every wind by its leading number ('abc', 'NaN' and '３０' by 0°, '30abc' and '30,5' by 30°)
// or by any angle at all (1e30: the on-site societal risk 1 542 rows and 94 162 deaths against 1 436
// and 64 245 at 0°). The chain refuses it with the save's own message before it writes anything, the
// save refuses it too with the focus on the box, and typed anew in the weather panel as the advice
// says it gives the figures of the angle typed: here 30°, whose winds differ from the example's.
TEST_F(RefusalAdvice, AMapAngleTheSaveRefusesTypedAnewInTheWeatherPanel)
{
    const auto typeAngle = [this](const QString& angle) {
        window->mnu_dataqxtj->trigger();
        window->Cmdeditqx->click();
        ASSERT_EQ(window->Cmdeditqx->text(), QStringLiteral("存盘"));
        window->Txtjiaodu->setText(angle);
        window->Cmdeditqx->click();
        ASSERT_EQ(window->Cmdeditqx->text(), QStringLiteral("修改")) << dialogs.messages().join("\n").toStdString();
    };
    ASSERT_EQ(window->Txtjiaodu->text(), QStringLiteral("0"));
    ASSERT_NO_FATAL_FAILURE(typeAngle(QStringLiteral("30")));
    ASSERT_DOUBLE_EQ(number("SELECT 地图偏移角度 FROM 地图"), 30);
    ASSERT_TRUE(riskMenuEnabled());
    ASSERT_NO_FATAL_FAILURE(runRiskCalculation());
    const ComputedFigures at30 = computedFigures();
    ASSERT_FALSE(at30.grid == example.grid) << "30° turns the winds of the example";

    struct Spoilt {
        db::Value stored;
        const char* message; //!< the save's
        QString shown;       //!< what the box shows of it
    };
    const char* const format = "地图偏移角度输入格式错误！";
    const char* const range = "地图偏移角度必须在-360°至360°之间！";
    const Spoilt spoilt[] = {
        {db::Value("30abc"), format, QStringLiteral("30abc")},
        {db::Value("abc"), format, QStringLiteral("abc")},
        {db::Value("NaN"), format, QStringLiteral("NaN")},
        {db::Value("３０"), format, QStringLiteral("３０")},
        {db::Value("30,5"), format, QStringLiteral("30,5")},
        {db::Value(1e30), range, QStringLiteral("1E+30")},
        {db::Value(390.0), range, QStringLiteral("390")},
    };
    window->show();
    for (const Spoilt& spoil : spoilt) {
        SCOPED_TRACE(spoil.shown.toStdString());
        project().execute("UPDATE 地图 SET 地图偏移角度=?", {spoil.stored});
        ASSERT_NO_FATAL_FAILURE(openExample());
        EXPECT_EQ(window->Txtjiaodu->text(), spoil.shown) << "the box shows what is stored";
        project().execute("UPDATE 事故情景 SET jindu=0");
        const std::string refusal = std::string(calc::unusableWeatherPrefix) + spoil.message + calc::unusableWeatherSuffix;
        ASSERT_NO_FATAL_FAILURE(expectRefusal(refusal));
        ASSERT_TRUE(namesInOrder(refusal, {"[信息管理]->[区域气象信息]", "修改", "存盘"}));
        EXPECT_EQ(number("SELECT count(*) FROM 事故情景 WHERE jindu<>0"), 0) << "nothing written";

        window->mnu_dataqxtj->trigger();
        window->Cmdeditqx->click();
        dialogs.expectMessage(QString::fromUtf8(spoil.message));
        window->Cmdeditqx->click();
        ASSERT_EQ(window->Cmdeditqx->text(), QStringLiteral("存盘")) << "still editing";
        EXPECT_EQ(window->focusWidget(), window->Txtjiaodu);
        window->Cmdcancelqx->click();

        ASSERT_NO_FATAL_FAILURE(typeAngle(QStringLiteral("30")));
        ASSERT_TRUE(riskMenuEnabled());
        ASSERT_NO_FATAL_FAILURE(runRiskCalculation());
        EXPECT_TRUE(computedFigures() == at30) << "the figures of 30°";
    }
}

// A Null angle, as an older project may store it, is shown and computed as 0°, the example's own.
TEST_F(RefusalAdvice, ANullMapAngleIs0)
{
    project().execute("UPDATE 地图 SET 地图偏移角度=NULL");
    ASSERT_NO_FATAL_FAILURE(openExample());
    EXPECT_EQ(window->Txtjiaodu->text(), QStringLiteral("0"));
    project().execute("UPDATE 事故情景 SET jindu=0");
    ASSERT_NO_FATAL_FAILURE(runRiskCalculation());
    EXPECT_TRUE(computedFigures() == example) << "the example's own figures";
}

// The boiler's x1 spoilt to 10³⁰ after the consequences: no model reaches the map from there,
// so the risk steps refuse it. Placed again where it stands with 在图上标定位置, it computes.
TEST_F(RefusalAdvice, AnImpossiblePositionPlacedAgainWhereTheSourceStands)
{
    const double x = number("SELECT x1 FROM 危险源 WHERE 危险源名称='燃煤蒸汽锅炉'");
    const double y = number("SELECT y1 FROM 危险源 WHERE 危险源名称='燃煤蒸汽锅炉'");
    project().execute("UPDATE 危险源 SET x1=1e30 WHERE 危险源名称='燃煤蒸汽锅炉'");
    project().execute("UPDATE 事故情景 SET jindu=2");
    const std::string refusal = std::string(calc::farSourcesMessage) + "燃煤蒸汽锅炉";
    ASSERT_NO_FATAL_FAILURE(expectRefusal(refusal));
    ASSERT_TRUE(namesInOrder(refusal, {"[信息管理]->[企业与危险源信息]", "右键", "“在图上标定位置”", "实际位置",
                                       "再计算"}));

    ASSERT_NO_FATAL_FAILURE(selectSource("燃煤蒸汽锅炉"));
    window->mnu_wxybd->trigger();
    const PicturePoint at = window->mapTransform().toPicture(static_cast<float>(x), static_cast<float>(y));
    window->Pic1_MouseMove(Qt::NoButton, {}, at.x, at.y);
    window->Pic1_MouseDown(Qt::LeftButton, {}, at.x, at.y);
    window->Pic1_MouseUp(Qt::LeftButton, {}, at.x, at.y);
    // the boiler stands on a pixel's corner of the map (2.5 m per pixel): the press finds it exactly
    EXPECT_EQ(number("SELECT x1 FROM 危险源 WHERE 危险源名称='燃煤蒸汽锅炉'"), x);
    EXPECT_EQ(number("SELECT y1 FROM 危险源 WHERE 危险源名称='燃煤蒸汽锅炉'"), y);
    ASSERT_NO_FATAL_FAILURE(runRiskCalculation());
    EXPECT_TRUE(computedFigures() == example) << "the example's own figures";
}

// Consequence results spoilt after the consequence step, an ignition probability of 5 and a
// weather case of 4: the risk steps refuse the ammonia tank's results. Saving the weather panel
// as the advice says sends the chain back to its first step, which writes them anew.
TEST_F(RefusalAdvice, ConsequenceResultsComputedAgain)
{
    const char* const spoilt[] = {
        "UPDATE 扩散结果 SET 点火概率=5 WHERE yselect<>0 AND sgqjID IN (SELECT sgqjid FROM 事故情景 WHERE "
        "id=(SELECT id FROM 危险源 WHERE 危险源名称='液氨储罐'))",
        "INSERT INTO 扩散结果 (sgqjID, 风向, yselect) SELECT min(sgqjid), 4, -1 FROM 事故情景 WHERE "
        "id=(SELECT id FROM 危险源 WHERE 危险源名称='液氨储罐')",
    };
    for (const char* sql : spoilt) {
        SCOPED_TRACE(sql);
        project().execute(sql);
        project().execute("UPDATE 事故情景 SET jindu=2");
        const std::string refusal = std::string(calc::unreasonableConsequencesMessage) + "液氨储罐";
        ASSERT_NO_FATAL_FAILURE(expectRefusal(refusal));
        ASSERT_TRUE(namesInOrder(refusal, {"[信息管理]->[区域气象信息]", "“修改”", "“存盘”", "[风险评估]->[风险计算]"}));

        window->mnu_dataqxtj->trigger();
        window->Cmdeditqx->click();
        ASSERT_EQ(window->Cmdeditqx->text(), QStringLiteral("存盘"));
        window->Cmdeditqx->click();
        EXPECT_EQ(window->Cmdeditqx->text(), QStringLiteral("修改"));
        ASSERT_TRUE(riskMenuEnabled());
        ASSERT_NO_FATAL_FAILURE(runRiskCalculation());
        EXPECT_TRUE(computedFigures() == example) << "the example's own figures";
    }
}

} // namespace
} // namespace quarnel::test
