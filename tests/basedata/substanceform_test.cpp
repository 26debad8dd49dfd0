// The substance form: listing, searching, correcting and picking catalogue rows,
// driven through its controls with scripted dialogs.
#include "basedata/formwhp.h"
#include "basedata/substancecatalogue.h"
#include "platform/core/numtext.h"
#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "platform/db/schema.h"
#include "platform/core/twips.h"
#include "platform/flexgrid.h"
#include "platform/twipsgeometry.h"
#include "support/fixtureproject.h"
#include "support/formtestfixture.h"
#include "support/scripteddialogs.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using basedata::Formwhp;
using quarnel::db::Value;
using quarnel::test::FixtureSystem;
using quarnel::test::ScriptedDialogs;
namespace Substance = quarnel::db::schema::Substance;

namespace {

//! Records what a pick hands over.
struct RecordedPick final : basedata::SubstancePickTarget {
    // Stores each pick's number and Chinese name in call order, so a test can count the picks and
    // read what they handed over.
    void substancePicked(const QString& number, const QString& chineseName) override
    {
        picks.push_back({number, chineseName});
    }
    std::vector<std::pair<QString, QString>> picks;
};

// Fixture that opens the form on the fixture catalogue with scripted dialogs and a recording pick
// target. form is a QPointer, so it turns null when the form deletes itself after a pick; TearDown
// then deletes nullptr, which does nothing.
class SubstanceForm : public ::testing::Test {
protected:
    //! Opens the form on the fixture's catalogue with `preselect` as the opener passes it.
    Formwhp& open(int preselect = -1)
    {
        form = new Formwhp(dialogs, system.db(), target);
        // The preselection is set before Form_Load, as the opener does; the shipped-catalogue test
        // shows the listing then starts at it.
        form->preselectSubstanceNo = preselect;
        form->Form_Load();
        return *form;
    }
    void TearDown() override { delete form.data(); }

    //! The numbers listed in the grid's rows below the header.
    std::vector<int> listedNumbers() const
    {
        std::vector<int> numbers;
        // Row 0 is the header. Empty cells are skipped because an empty result still keeps one
        // blank row below the header.
        for (int row = 1; row < form->Grid1->rowCount(); ++row) {
            const QString cell = quarnel::cellText(form->Grid1, row, 0);
            if (!cell.isEmpty()) {
                numbers.push_back(cell.toInt());
            }
        }
        return numbers;
    }
    void search(int columnItem, int operatorItem, const QString& key)
    {
        // The column item, the operator row of List1 and the key are set first, and Cmdfind then
        // searches with them.
        form->Combo1->setCurrentIndex(columnItem);
        form->List1->setCurrentRow(operatorItem);
        form->Textkey->setText(key);
        form->Cmdfind->click();
    }
    QLineEdit* box(int index) const { return form->Textwz.at(static_cast<std::size_t>(index)); }
    // Reads one column of the row with that 序号 straight from the database, so tests see what was
    // written, not what the form shows.
    Value stored(int number, const char* column)
    {
        // The column goes through quoteIdentifier because names such as 爆炸下限(V%) are not bare
        // identifiers, while the number is bound as a parameter.
        return system.db().scalar("SELECT " + quarnel::db::quoteIdentifier(column) + " FROM 危险化学品 WHERE 序号=?",
                                  {number});
    }

    ScriptedDialogs dialogs;
    FixtureSystem system;
    // The test keeps its own reference to the target, so the recorded picks stay readable after
    // the form is gone.
    std::shared_ptr<RecordedPick> target = std::make_shared<RecordedPick>();
    QPointer<Formwhp> form;
};

// Catalogue rows whose identification columns hold the characters a search must take literally.
void addSearchRows(FixtureSystem& system)
{
    struct Row {
        int number;
        const char* name;
        const char* english;
        const char* formula;
        const char* mw;
        const char* cas;
        const char* rtecs;
        const char* un;
        const char* goods;
    };
    // Row 13 holds a quote, 14 a percent sign, 15 an underscore, 16 a name that '_' as a wildcard
    // would also match, and 17 a backslash.
    const Row rows[] = {
        {11, "苯", "Benzene", "C6H6", "78.11", "71-43-2", "CY1400000", "UN1114", "32050"},
        {12, "甲苯", "Toluene", "C7H8", "92.14", "108-88-3", "XS5250000", "UN1294", "32052"},
        {13, "O'Brien酸", "O'Brien acid", "C2H4O2", "60.05", "64-19-7", "AF1225000", "UN2789", "81601"},
        {14, "百分之百酒精", "100% ethanol", "C2H6O", "46.07", "64-17-5", "KQ6300000", "UN1170", "32061"},
        {15, "a_b物质", "a_b stuff", "A_B", "1", "0-00-1", nullptr, nullptr, nullptr},
        {16, "axb物质", "axb stuff", "AXB", "2", "0-00-2", nullptr, nullptr, nullptr},
        {17, "反斜线", "back\\slash", "X", "3", "0-00-3", nullptr, nullptr, nullptr},
    };
    // A nullptr column becomes a Null value, not an empty text.
    const auto value = [](const char* text) { return text ? Value(text) : Value(); };
    for (const Row& row : rows) {
        system.addSubstance(row.number, row.name,
                            {{Substance::englishName, value(row.english)},
                             {Substance::formula, value(row.formula)},
                             {Substance::molarMass, value(row.mw)},
                             {Substance::cas, value(row.cas)},
                             {Substance::rtecs, value(row.rtecs)},
                             {Substance::un, value(row.un)},
                             {Substance::dangerousGoodsNumber, value(row.goods)}});
    }
}

void addNumberedSubstances(FixtureSystem& system, int count)
{
    // Numbers run from 101 to 100 + count and names from 物质1 upward, each with molar mass "10",
    // which the exact-50 search case relies on.
    for (int i = 1; i <= count; ++i) {
        system.addSubstance(100 + i, "物质" + std::to_string(i), {{Substance::molarMass, Value("10")}});
    }
}

}  // namespace

TEST_F(SubstanceForm, OpensOnThePreselectedSubstanceOfTheShippedCatalogue)
{
    // A local shipped catalogue is used instead of the fixture's, with the form built the same way
    // open() builds it.
    FixtureSystem shipped(FixtureSystem::Catalogue::AsBuilt);
    form = new Formwhp(dialogs, shipped.db(), target);
    // 1535 is ammonia in the shipped catalogue, and both the listing and the boxes start from it.
    form->preselectSubstanceNo = 1535;
    form->Form_Load();

    EXPECT_EQ(form->windowTitle(), QStringLiteral("物质名称选择"));
    EXPECT_EQ(quarnel::cellText(form->Grid1, 1, 0), QStringLiteral("1535"));
    EXPECT_EQ(quarnel::cellText(form->Grid1, 1, 1), QStringLiteral("氨"));
    EXPECT_EQ(quarnel::cellText(form->Grid1, 1, 3), QStringLiteral("NH3"));
    EXPECT_EQ(quarnel::cellText(form->Grid1, 0, 8), QStringLiteral("危险货物编号"));
    EXPECT_EQ(form->Grid1->currentRow(), 1);
    EXPECT_EQ(form->Grid1->currentColumn(), 1);
    EXPECT_EQ(form->Framewh->title(), QStringLiteral("氨->理化参数"));
    EXPECT_EQ(form->Textwz[3]->text(), QStringLiteral("17.031"));         // Mw
    EXPECT_EQ(form->Textwz[4]->text(), QStringLiteral("-33.3"));          // Tb
    EXPECT_EQ(form->Textwz[5]->text(), QStringLiteral("15"));             // LEL
    EXPECT_EQ(form->Textwz[10]->text(), QStringLiteral("-16.1481"));      // probit A
    EXPECT_EQ(form->Textwz[14]->text(), QStringLiteral("23003"));         // hidden W_no
    EXPECT_EQ(form->Textwz[16]->text(), QStringLiteral("300"));           // IDLH, a number column
    EXPECT_FALSE(form->Textwz[14]->isVisibleTo(form));
    // There are 16 labels for the boxes. IDLH's label is at 15 while its box is 16, and label 14
    // names vapour pressure while box 14 is the hidden W_no, so from 14 on the label and box
    // indices do not match.
    EXPECT_EQ(form->Lblwz.size(), 16u);
    EXPECT_EQ(form->Lblwz[14]->text(), QStringLiteral("饱和蒸汽压(Kpa)"));
    EXPECT_EQ(form->Lblwz[15]->text(), QStringLiteral("生命健康值IDLH(ppm)"));
    EXPECT_EQ(form->Textkey->text(), QString()) << "from the header row the selection only moves to row 1";
    EXPECT_EQ(form->Combo1->currentIndex(), 0);
    // List1 starts on row 2, the contains operator, and Combo1 on the first search column.
    EXPECT_EQ(form->List1->currentRow(), 2);

    const int total = shipped.db().scalar("SELECT count(*) FROM 危险化学品").toInt();
    const int fromAmmonia = shipped.db()
                                .scalar("SELECT count(*) FROM 危险化学品 WHERE rowid >= "
                                        "(SELECT rowid FROM 危险化学品 WHERE 序号=1535)")
                                .toInt();
    ASSERT_GT(total, 50);
    // Precondition: ammonia must lie within the last 50 rows, otherwise the listing would be cut
    // and the row count below would not hold.
    ASSERT_LT(fromAmmonia, 50) << "the shipped catalogue changed: pick a preselection that fills the list";
    // One header row plus every row from ammonia onward, in table order.
    EXPECT_EQ(form->Grid1->rowCount(), fromAmmonia + 1) << "the listing starts at the preselected substance";
    EXPECT_EQ(form->Lbltishi->text(), QStringLiteral("共计%1条记录。").arg(total))
        << "the count is of the whole catalogue, also from a preselected start";
    // the rows after the preselected one follow in table order
    const auto after = shipped.db().query("SELECT 序号 FROM 危险化学品 WHERE rowid > "
                                          "(SELECT rowid FROM 危险化学品 WHERE 序号=1535) ORDER BY rowid LIMIT 1");
    if (!after.empty()) {
        EXPECT_EQ(quarnel::cellText(form->Grid1, 2, 0).toInt(), after.field(0).toInt());
    }
    for (QLineEdit* field : form->Textwz) {
        EXPECT_FALSE(field->isEnabled()) << "at rest every box is disabled";
    }
}

TEST_F(SubstanceForm, ListsAtMostFiftyRowsWithTheCountOfTheCatalogue)
{
    struct Case {
        const char* name;
        int substances;
        int listed;
        QString status;
    };
    // Exactly 50 already gets the "只列出了50" status, the same as 51. An empty catalogue gets the
    // no-records message instead of a count.
    const Case cases[] = {
        {"one below the list", 49, 49, QStringLiteral("共计49条记录。")},
        {"exactly a full list", 50, 50, QStringLiteral("共计50,只列出了50条记录！")},
        {"one beyond the list", 51, 50, QStringLiteral("共计51,只列出了50条记录！")},
        {"empty catalogue", 0, 0, QStringLiteral("没有符合条件的记录！")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FixtureSystem catalogue;
        addNumberedSubstances(catalogue, c.substances);
        // Each case builds its own catalogue and form on the stack, so the fixture's form stays
        // unopened.
        Formwhp listing(dialogs, catalogue.db(), target);
        listing.Form_Load();
        int listed = 0;
        for (int row = 1; row < listing.Grid1->rowCount(); ++row) {
            listed += quarnel::cellText(listing.Grid1, row, 0).isEmpty() ? 0 : 1;
        }
        EXPECT_EQ(listed, c.listed);
        // The grid keeps at least one data row: 0 substances give 2 rows, 49 give 50, and 51 give
        // 51 because the list is cut at 50.
        EXPECT_EQ(listing.Grid1->rowCount(), std::max(c.listed, 1) + 1);
        EXPECT_EQ(listing.Lbltishi->text(), c.status);
        if (c.substances > 0) {
            // The first row is substance 101, and the frame shows the properties of 物质1.
            EXPECT_EQ(quarnel::cellText(listing.Grid1, 1, 0), QStringLiteral("101"));
            EXPECT_EQ(listing.Framewh->title(), QStringLiteral("物质1->理化参数"));
        }
    }
}

TEST_F(SubstanceForm, SearchFindsExactlyTheLiteralMatchesOfEachColumn)
{
    addSearchRows(system);
    open();
    struct Case {
        const char* name;
        int columnItem; // 0 中文名称 ... 7 危险货物编号
        int operatorItem; // 0 begins, 1 ends, 2 contains, 3 equals
        const char* key;
        std::vector<int> expected;
    };
    // "ends with 苯" finds both 苯 and 甲苯. "a_b" finds 15 but not 16 (axb), so '_' is no wildcard.
    // "o'BRIEN" shows that Latin letters compare without regard to case. The last key would match
    // every row if pasted into an SQL text, yet it finds none.
    const Case cases[] = {
        {"equals a Chinese name", 0, 3, "苯", {11}},
        {"contains a Chinese name", 0, 2, "苯", {11, 12}},
        {"ends with a Chinese name", 0, 1, "苯", {11, 12}},
        {"begins with a Chinese name", 0, 0, "甲", {12}},
        {"a quote in the key", 1, 0, "O'Brien", {13}},
        {"Latin letters without regard to case", 1, 0, "o'BRIEN", {13}},
        {"a lone quote", 0, 2, "'", {13}},
        {"percent sign taken literally", 1, 2, "100%", {14}},
        {"a lone percent sign", 1, 2, "%", {14}},
        {"underscore taken literally", 0, 0, "a_b", {15}},
        {"underscore in an equality", 2, 3, "a_b", {15}},
        {"backslash taken literally", 1, 2, "\\", {17}},
        {"molar mass ends with", 3, 1, ".11", {11}},
        {"CAS equals", 4, 3, "108-88-3", {12}},
        {"RTECS begins with", 5, 0, "cy", {11}},
        {"UN ends with", 6, 1, "1294", {12}},
        {"dangerous-goods number begins with", 7, 0, "3205", {11, 12}},
        {"nothing of a statement survives", 0, 2, "' OR 1=1 --", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        search(c.columnItem, c.operatorItem, QString::fromUtf8(c.key));
        EXPECT_EQ(listedNumbers(), c.expected);
        // An empty result hides Framewh and clears the grid's cell, so Textkey takes its empty
        // text and the recordset holds no records.
        if (c.expected.empty()) {
            EXPECT_FALSE(form->Framewh->isVisibleTo(form));
            EXPECT_EQ(form->Lbltishi->text(), QStringLiteral("没有符合条件的记录！"));
            EXPECT_EQ(form->Textkey->text(), QString()) << "the key takes the cleared cell's text";
            EXPECT_EQ(form->substanceRs().recordCount(), 0);
        } else {
            EXPECT_TRUE(form->Framewh->isVisibleTo(form));
            EXPECT_EQ(form->Lbltishi->text(), QStringLiteral("共计%1条记录。").arg(c.expected.size()));
            EXPECT_EQ(form->Grid1->currentRow(), 1);
            // the selection shows row 1 and prepares a search for its cell in its column
            EXPECT_EQ(form->Textkey->text(), quarnel::cellText(form->Grid1, 1, form->Grid1->currentColumn()));
            // Combo1 item i searches catalogue column i + 1 because grid column 0 is 序号, so the
            // current column minus one selects the matching item.
            EXPECT_EQ(form->Combo1->currentIndex(), form->Grid1->currentColumn() - 1);
        }
    }
    EXPECT_EQ(system.db().scalar("SELECT count(*) FROM 危险化学品").toInt(), 7) << "no search changes the table";
}

TEST_F(SubstanceForm, SearchResultsOfFiftyAndMoreAreCut)
{
    addNumberedSubstances(system, 51);
    system.addSubstance(300, "其他", {{Substance::molarMass, Value("99")}});
    open();
    struct Case {
        const char* name;
        const char* key;
        int listed;
        QString status;
    };
    // "物质4" is contained in 物质4 and in 物质40 to 物质49, 11 names. "物质" is in all 51 numbered names
    // but not in "其他".
    const Case cases[] = {
        {"49 matches", "物质4", 11, QStringLiteral("共计11条记录。")},
        {"51 matches", "物质", 50, QStringLiteral("共计51,只列出前50条记录！")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        search(0, 2, QString::fromUtf8(c.key));
        EXPECT_EQ(static_cast<int>(listedNumbers().size()), c.listed);
        EXPECT_EQ(form->Lbltishi->text(), c.status);
    }
    // exactly 50 matches: the molar mass "10" of the first fifty
    system.db().execute("UPDATE 危险化学品 SET Mw='11' WHERE 序号=151");
    search(3, 3, QStringLiteral("10"));
    EXPECT_EQ(listedNumbers().size(), 50u);
    EXPECT_EQ(form->Lbltishi->text(), QStringLiteral("共计50,只列出前50条记录！"));
}

TEST_F(SubstanceForm, EmptyKeyIsRefusedAndChangesNothing)
{
    addSearchRows(system);
    open();
    const QString status = form->Lbltishi->text();
    dialogs.expectMessage(QStringLiteral("没有输入关键字，不能查找！"));
    // A key of blanks alone is refused once trimmed; the 7 listed rows, the recordset and the
    // status stay as they were.
    search(0, 2, QStringLiteral("   "));
    EXPECT_EQ(form->Textkey->text(), QString()) << "the trimmed key is written back";
    EXPECT_EQ(form->Lbltishi->text(), status);
    EXPECT_EQ(listedNumbers().size(), 7u);
    EXPECT_EQ(form->substanceRs().recordCount(), 7);
}

TEST_F(SubstanceForm, SelectingACellShowsItsSubstance)
{
    addSearchRows(system);
    open();
    // Row 2 is 甲苯 (序号 12) and column 4 is its Mw, so the key becomes "92.14" and Combo1 moves to
    // item 3.
    form->Grid1->setCurrentCell(2, 4);
    EXPECT_EQ(form->Framewh->title(), QStringLiteral("甲苯->理化参数"));
    EXPECT_EQ(form->Textwz[3]->text(), QStringLiteral("92.14"));
    EXPECT_EQ(form->Textkey->text(), QStringLiteral("92.14"));
    EXPECT_EQ(form->Combo1->currentIndex(), 3);
    form->Grid1->setCurrentCell(3, 0);
    EXPECT_EQ(form->Combo1->currentIndex(), -1) << "column 0 designates 序号";
    EXPECT_EQ(form->Framewh->title(), QStringLiteral("O'Brien酸->理化参数"));
    // a search with no column item designates 序号
    form->List1->setCurrentRow(3);
    form->Textkey->setText(QStringLiteral("12"));
    form->Cmdfind->click();
    EXPECT_EQ(listedNumbers(), std::vector<int>{12});
}

TEST_F(SubstanceForm, SavedPropertiesAreReadBackAsTheCalculationsReadThem)
{
    // IDLH is added as a real, while the other columns hold text.
    system.addSubstance(21, "试验物", {{Substance::heatOfCombustion, Value("45000")},
                                      {Substance::lowerExplosionLimit, Value("2.1")},
                                      {Substance::dangerousGoodsNumber, Value("21001")},
                                      {Substance::idlh, Value(100.0)}});
    open();
    form->Cmdedit->click();
    EXPECT_EQ(form->Cmdedit->text(), QStringLiteral("存盘"));
    EXPECT_TRUE(form->cmdCancel->isVisibleTo(form));
    EXPECT_FALSE(form->Framefind->isEnabled());
    EXPECT_FALSE(form->Grid1->isEnabled());
    EXPECT_TRUE(box(5)->isEnabled());

    box(8)->setText(QStringLiteral("  46000 "));          // Hc, trimmed
    box(4)->setText(QStringLiteral("无资料"));             // Tb placeholder
    box(0)->setText(QStringLiteral("   "));                // ytmd left empty
    box(5)->setText(QStringLiteral("99.9"));
    box(16)->setText(QStringLiteral("0.1"));               // IDLH, single precision
    form->Cmdedit->click();
    EXPECT_TRUE(dialogs.shown().empty());
    EXPECT_EQ(form->Cmdedit->text(), QStringLiteral("修改"));
    EXPECT_FALSE(form->cmdCancel->isVisibleTo(form));
    EXPECT_TRUE(form->Grid1->isEnabled());
    EXPECT_FALSE(box(5)->isEnabled());

    // read back as the classification reads the row: fields by name without regard to
    // case, LEL and Tb as single-precision numbers when they convert
    auto row = system.db().query("SELECT * FROM 危险化学品 WHERE 序号=?", {21});
    ASSERT_EQ(row.recordCount(), 1);
    EXPECT_EQ(row.field("hc").toText(), "46000");
    EXPECT_EQ(quarnel::numtext::parseSingle(row.field("爆炸下限(v%)").toText()), 99.9f);
    EXPECT_EQ(row.field("Tb").toText(), "无资料");
    EXPECT_FALSE(quarnel::numtext::parseSingle(row.field("Tb").toText())) << "a placeholder is no number";
    EXPECT_TRUE(row.field("ytmd").isNull());
    EXPECT_EQ(row.field("W_no").toText(), "21001") << "the hidden box carries W_no through unchanged";
    EXPECT_TRUE(row.field("IDLH").isReal());
    // IDLH is stored as a real rounded to single precision: 0.1f as a double is about
    // 0.10000000149, yet the box shows "0.1" again.
    EXPECT_EQ(row.field("IDLH").toDouble(), static_cast<double>(0.1f));
    EXPECT_EQ(box(16)->text(), QStringLiteral("0.1"));
}

TEST_F(SubstanceForm, LowerExplosionLimitIsCheckedBeforeAnythingIsWritten)
{
    // a limit that is no number is refused as every box the steps read as a number: stored as
    // Null it would leave the substance without its explosive cloud and fire
    const char* const noNumber = "不是一个数"; // the refusal below, naming what was typed
    // refusalOf recognises the no-number cases by comparing the pointer with noNumber, not the
    // text. Such a case must therefore use the noNumber constant itself, and every other refusal
    // is used as given.
    const auto refusalOf = [&](const char* refusal, const char* typed) {
        if (refusal != noNumber)
            return QString::fromUtf8(refusal);
        return QStringLiteral("爆炸下限(v%) “%1”不是一个数（应为不小于0.1且小于100 V%；没有该值时填0、“无意义”或“无资料”）！")
            .arg(QString::fromUtf8(typed));
    };
    // A limit of 100 or more gets this message of its own instead of the range refusal.
    const char* const hundred = "爆炸下限为V%，不能超过100！";
    struct Case {
        const char* name;
        const char* typed;
        const char* refusal; //!< nullptr: stored
        Value stored;
    };
    // 99.9 is stored but 100 is already refused. The decimal comma, the full-width digits, "inf"
    // and "1e" are all texts that are not numbers.
    const Case cases[] = {
        {"placeholder no data", "无资料", nullptr, Value("无资料")},
        {"placeholder not applicable", "无意义", nullptr, Value("无意义")},
        {"just below the bound", "99.9", nullptr, Value("99.9")},
        {"empty", "", nullptr, Value()},
        {"at the bound", "100", hundred, Value("5")},
        {"above the bound", "150", hundred, Value("5")},
        {"a decimal comma", "1,5", noNumber, Value("5")},
        {"full-width digits", "１．５", noNumber, Value("5")},
        {"infinity", "inf", noNumber, Value("5")},
        {"an exponent without digits", "1e", noNumber, Value("5")},
        {"letters", "abc", noNumber, Value("5")},
    };
    system.addSubstance(31, "试验物", {{Substance::lowerExplosionLimit, Value("5")}, {Substance::exposureLimit, Value("1")}});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from the same stored row, with LEL '5' and exposure limit '1', and a
        // freshly opened form, so a refused case can be compared with those values.
        system.db().execute("UPDATE 危险化学品 SET \"爆炸下限(V%)\"='5', 接触限值='1' WHERE 序号=31");
        delete form.data();
        open();
        form->show();
        form->Cmdedit->click();
        // A second edit in box 9, the exposure limit, which may be stored only when the whole save
        // succeeds.
        box(9)->setText(QStringLiteral("2"));
        box(5)->setText(QString::fromUtf8(c.typed));
        const auto shown = dialogs.shown().size();
        if (c.refusal) {
            dialogs.expectMessage(refusalOf(c.refusal, c.typed));
        }
        form->Cmdedit->click();
        // A refusal shows exactly one message; a stored value shows none.
        EXPECT_EQ(dialogs.shown().size(), shown + (c.refusal ? 1 : 0));
        // An empty box stores Null and a placeholder its own text, while a refusal leaves the
        // stored "5".
        EXPECT_EQ(stored(31, Substance::lowerExplosionLimit), c.stored);
        EXPECT_EQ(stored(31, Substance::exposureLimit), c.refusal ? Value("1") : Value("2"));
        EXPECT_EQ(form->Cmdedit->text(), c.refusal ? QStringLiteral("存盘") : QStringLiteral("修改"));
        if (c.refusal) {
            EXPECT_EQ(box(5)->text(), QString::fromUtf8(c.typed)) << "the text stays for correcting";
            EXPECT_EQ(form->focusWidget(), box(5)) << "the focus goes to the box";
            form->cmdCancel->click();
            EXPECT_EQ(box(5)->text(), QStringLiteral("5")) << "the discard shows the stored value again";
        }
    }
}

TEST_F(SubstanceForm, ANumberColumnRefusesTextAndKeepsEditing)
{
    system.addSubstance(41, "试验物", {{Substance::idlh, Value(50.0)}, {Substance::exposureLimit, Value("1")}});
    open();
    form->show();
    form->Cmdedit->click();
    box(9)->setText(QStringLiteral("7"));
    box(16)->setText(QStringLiteral("很高"));
    dialogs.expectMessage(QStringLiteral("生命健康值IDLH(ppm) "));
    form->Cmdedit->click();
    EXPECT_EQ(form->Cmdedit->text(), QStringLiteral("存盘")) << "the value can be corrected and saved again";
    EXPECT_EQ(stored(41, Substance::exposureLimit), Value("1")) << "nothing of the edit is written";
    EXPECT_EQ(stored(41, Substance::idlh), Value(50.0));
    box(16)->setText(QStringLiteral("60"));
    // After the correction, the IDLH 60 (stored as a real) and the exposure limit "7" (stored as
    // text) are written together.
    form->Cmdedit->click();
    EXPECT_EQ(form->Cmdedit->text(), QStringLiteral("修改"));
    EXPECT_EQ(stored(41, Substance::idlh), Value(60.0));
    EXPECT_EQ(stored(41, Substance::exposureLimit), Value("7"));
}

// Ammonia as the shipped catalogue holds it (序号 1535), each value in its column's unit.
const quarnel::test::FieldValues ammoniaProperties = {
    {Substance::molarMass, Value("17.031")},       {Substance::liquidDensity, Value("0.682")},
    {Substance::gasDensity, Value("0.588")},       {Substance::heatOfVaporisation, Value("1370000")},
    {Substance::liquidSpecificHeat, Value("4440")}, {Substance::boilingPoint, Value("-33.3")},
    {Substance::lowerExplosionLimit, Value("15")}, {Substance::vapourPressure, Value("857")},
    {Substance::gasSpecificHeat, Value("2060")},   {Substance::heatOfCombustion, Value("18600")},
    {Substance::exposureLimit, Value("20")},       {Substance::toxicA, Value("-16.1481")},
    {Substance::toxicB, Value("1")},               {Substance::toxicN, Value("2")},
    {Substance::burningRate, Value("无资料")},
};

TEST_F(SubstanceForm, ANumberNoSubstanceHasIsRefusedBeforeAnythingIsStored)
{
    // as typed for ammonia in the neighbouring unit, and the ends of the single range
    struct Case {
        const char* name;
        int box;
        const char* typed;
        const char* message;
    };
    // Each value is ammonia's own in a neighbouring unit, such as 682 kg/m³ for 0.682 or 1370
    // kJ/kg for 1370000 J/kg, or an end of the single-precision range. The message starts with the
    // box's label, then gives the column's range and unit.
    const Case cases[] = {
        {"ytmd in kg/m³", 0, "682", "相对水密度 超出实际物质的范围（0.05～25，以水为1）！"},
        {"Mw in kg/mol", 3, "0.017031", "分子量(g/mol) 超出实际物质的范围（2～100000000 g/mol；没有该值时填0、“无意义”或“无资料”）！"},
        {"Cp in kJ/(kg·K)", 6, "4.44", "液体定压比热(J/(kg.K)) 超出实际物质的范围（100～20000 J/(kg·K)；没有该值时填0、“无意义”或“无资料”）！"},
        {"Cp in J/(kmol·K)", 6, "75600", "液体定压比热(J/(kg.K)) 超出实际物质的范围（100～20000 J/(kg·K)；没有该值时填0、“无意义”或“无资料”）！"},
        {"Hv in kJ/kg", 2, "1370", "液体汽化热(J/kg) 超出实际物质的范围（5000～100000000 J/kg；没有该值时填0、“无意义”或“无资料”）！"},
        {"Tb below absolute zero", 4, "-3300", "液体沸点(℃) 超出实际物质的范围（大于-273.15且不超过6000 ℃）！"},
        {"Mw 1e-45", 3, "1e-45", "分子量(g/mol) 超出实际物质的范围（2～100000000 g/mol；没有该值时填0、“无意义”或“无资料”）！"},
        {"ytmd 1e-45", 0, "1e-45", "相对水密度 超出实际物质的范围（0.05～25，以水为1）！"},
        {"qtmd lighter than hydrogen", 1, "0.05", "相对空气密度 超出实际物质的范围（0.06～175，以空气为1）！"},
        {"Hv 1e-45", 2, "1e-45", "液体汽化热(J/kg) 超出实际物质的范围（5000～100000000 J/kg；没有该值时填0、“无意义”或“无资料”）！"},
        {"Cp 1e-45", 6, "1e-45", "液体定压比热(J/(kg.K)) 超出实际物质的范围（100～20000 J/(kg·K)；没有该值时填0、“无意义”或“无资料”）！"},
        {"Hv 3.4e38", 2, "3.4e38", "液体汽化热(J/kg) 超出实际物质的范围（5000～100000000 J/kg；没有该值时填0、“无意义”或“无资料”）！"},
        {"Tb 3.4e38", 4, "3.4e38", "液体沸点(℃) 超出实际物质的范围（大于-273.15且不超过6000 ℃）！"},
        {"Mw 3.4e38", 3, " 3.4e38 ", "分子量(g/mol) 超出实际物质的范围（2～100000000 g/mol；没有该值时填0、“无意义”或“无资料”）！"},
        {"Cv in kJ/(kg·K)", 7, "2.06", "气体定压比热(J/(kg.K)) 超出实际物质的范围（50～20000 J/(kg·K)；没有该值时填0、“无意义”或“无资料”）！"},
        {"Hc in MJ/kg", 8, "18.6", "燃烧(爆)热(KJ/kg) 超出实际物质的范围（500～150000 kJ/kg；没有该值时填0、“无意义”或“无资料”）！"},
        {"a lower explosion limit as a fraction", 5, "0.021", "爆炸下限(v%) 超出实际物质的范围（不小于0.1且小于100 V%；没有该值时填0、“无意义”或“无资料”）！"},
        {"a probit exponent of 0 beside ammonia's A and B", 12, "0",
         "毒性系数n 为0或无资料，而另有毒性系数已给出：毒性系数A、B、n须都给出，或都为0或无资料（表示没有毒性系数，由接触限值估算）！"},
        {"ammonia's A and B without an exponent", 12, "无资料",
         "毒性系数n 为0或无资料，而另有毒性系数已给出：毒性系数A、B、n须都给出，或都为0或无资料（表示没有毒性系数，由接触限值估算）！"},
        {"a probit exponent of 11", 12, "11", "毒性系数n 超出实际物质的范围（0.1～10；没有该值时填0、“无意义”或“无资料”）！"},
        // a text that is no number: each step reads it as none or as a default of its own
        {"a boiling range", 4, "40~200", "液体沸点(℃) “40~200”不是一个数（应为大于-273.15且不超过6000 ℃）！"},
        {"a density range", 0, "0.70~0.75", "相对水密度 “0.70~0.75”不是一个数（应为0.05～25，以水为1）！"},
        {"a heat with its unit", 6, "约4.4千焦", "液体定压比热(J/(kg.K)) “约4.4千焦”不是一个数（应为100～20000 J/(kg·K)；没有该值时填0、“无意义”或“无资料”）！"},
        {"an exposure limit in ppm", 9, "25ppm", "接触限值(mg/m3) “25ppm”不是一个数（应为大于0且不超过100000 mg/m³；没有该值时填0、“无意义”或“无资料”）！"},
        // a negative limit is no concentration: the toxic cloud would take its magnitude
        {"a negative exposure limit", 9, "-0.0001", "接触限值(mg/m3) 超出实际物质的范围（大于0且不超过100000 mg/m³；没有该值时填0、“无意义”或“无资料”）！"},
    };
    system.addSubstance(51, "氨", ammoniaProperties);
    open();
    form->show();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        form->Cmdedit->click();
        ASSERT_EQ(form->Cmdedit->text(), QStringLiteral("存盘"));
        // Box 9 gets a companion edit, or box 15 when box 9 itself is tested, so the companion
        // never overwrites the typed value and must stay unwritten along with the rest.
        box(c.box == 9 ? 15 : 9)->setText(QStringLiteral("25")); // a change that may be written only with the rest
        box(c.box)->setText(QString::fromUtf8(c.typed));
        const auto shown = dialogs.shown().size();
        dialogs.expectMessage(QString::fromUtf8(c.message));
        form->Cmdedit->click();
        // One new message per case; the ASSERT ends the test if a save slipped through.
        ASSERT_EQ(dialogs.shown().size(), shown + 1);
        EXPECT_EQ(dialogs.shown().back().text, QString::fromUtf8(c.message)) << "the property, its unit and range";
        EXPECT_EQ(form->Cmdedit->text(), QStringLiteral("存盘")) << "the value can be corrected and saved again";
        EXPECT_EQ(form->focusWidget(), box(c.box)) << "the focus goes to the box";
        // Every ammonia column keeps its stored value, including the exposure limit behind the
        // companion box 9.
        for (const auto& [column, value] : ammoniaProperties) {
            EXPECT_EQ(stored(51, column.c_str()), value) << column << ": nothing of the edit is written";
        }
        // Discarding returns the button to 修改, so the next case's first click enters editing
        // again, as the ASSERT above requires.
        form->cmdCancel->click();
    }
}

TEST_F(SubstanceForm, RealSubstancesAndThePlaceholdersAreStored)
{
    // handbook values of the extremes, and what stands for no value
    struct Case {
        const char* name;
        int box;
        const char* typed;
        const char* column;
        Value stored;
    };
    // All cases edit the same row in turn, one box each. A later case on the same column replaces
    // the earlier value, and each case checks only its own column.
    const Case cases[] = {
        {"helium's heat of vaporisation", 2, "20900", Substance::heatOfVaporisation, Value("20900")},
        {"mercury's specific heat", 6, "140", Substance::liquidSpecificHeat, Value("140")},
        {"mercury's density", 0, "13.6", Substance::liquidDensity, Value("13.6")},
        {"liquid hydrogen's density", 0, "0.0708", Substance::liquidDensity, Value("0.0708")},
        {"hydrogen gas", 1, "0.0696", Substance::gasDensity, Value("0.0696")},
        {"uranium hexafluoride vapour", 1, "12.2", Substance::gasDensity, Value("12.2")},
        {"liquid hydrogen's specific heat", 6, "9690", Substance::liquidSpecificHeat, Value("9690")},
        {"hydrogen's molar mass", 3, "2.016", Substance::molarMass, Value("2.016")},
        {"helium's boiling point", 4, "-268.9", Substance::boilingPoint, Value("-268.9")},
        {"no data", 2, "无资料", Substance::heatOfVaporisation, Value("无资料")},
        {"does not apply", 0, "无意义", Substance::liquidDensity, Value("无意义")},
        {"empty", 3, "", Substance::molarMass, Value()},
        // 0 where the steps read it as no value: the release's own heat capacities, the pool
        // fire's default burning rate
        {"no specific heat", 6, "0", Substance::liquidSpecificHeat, Value("0")},
        {"no burning rate", 13, "0", Substance::burningRate, Value("0")},
        // 0 where the steps read it as no value, as they read an empty one: chlorine does not
        // burn, a substance without a lower explosion limit forms no explosive cloud, the
        // release flashes a liquid without a heat of vaporisation by its own factor
        {"no heat of combustion", 8, "0", Substance::heatOfCombustion, Value("0")},
        {"no lower explosion limit", 5, "0", Substance::lowerExplosionLimit, Value("0")},
        {"no heat of vaporisation", 2, "0", Substance::heatOfVaporisation, Value("0")},
        // the upper ends of real substances
        {"tungsten's boiling point", 4, "5555", Substance::boilingPoint, Value("5555")},
        {"boron's heat of vaporisation", 2, "45000000", Substance::heatOfVaporisation, Value("45000000")},
        {"nitrocellulose's molar mass", 3, "1000000", Substance::molarMass, Value("1000000")},
    };
    // The row starts from ammonia's own values, which pass the checks, so only the edited box
    // decides whether the save succeeds.
    system.addSubstance(52, "试验物", ammoniaProperties);
    open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        form->Cmdedit->click();
        box(c.box)->setText(QString::fromUtf8(c.typed));
        form->Cmdedit->click();
        // No message at all: shown() stays empty across every case.
        EXPECT_TRUE(dialogs.shown().empty());
        EXPECT_EQ(form->Cmdedit->text(), QStringLiteral("修改"));
        EXPECT_EQ(stored(52, c.column), c.stored);
    }
}

TEST_F(SubstanceForm, PickHandsOverTheCurrentRowAndCloses)
{
    addSearchRows(system);
    open();
    form->show();
    // Row 2 is 甲苯, 序号 12, which the pick hands over as number and name.
    form->Grid1->setCurrentCell(2, 2);
    form->Lblxuanqu_Click();
    ASSERT_EQ(target->picks.size(), 1u);
    EXPECT_EQ(target->picks[0].first, QStringLiteral("12"));
    EXPECT_EQ(target->picks[0].second, QStringLiteral("甲苯"));
    // Processing the posted DeferredDelete events runs the form's deletion, so the QPointer turns
    // null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(form.isNull()) << "the form unloads after a pick";
}

TEST_F(SubstanceForm, PickAfterAFruitlessSearchHandsOverEmptyTexts)
{
    addSearchRows(system);
    open();
    form->show();
    // After an equality search that finds nothing, the pick still calls the target, with two empty
    // texts.
    search(0, 3, QStringLiteral("不存在"));
    form->Lblxuanqu_Click();
    ASSERT_EQ(target->picks.size(), 1u);
    EXPECT_EQ(target->picks[0].first, QString());
    EXPECT_EQ(target->picks[0].second, QString());
}

TEST_F(SubstanceForm, KeepsTheSizeThatHoldsThePropertyFrame)
{
    addSearchRows(system);
    open();
    form->show();
    const QSize size = form->size();
    // The form is made wider and lower than before, yet the resize is ignored.
    form->resize(size.width() + 200, size.height() - 100);
    EXPECT_EQ(form->size(), size);
    // The fixed width is the right edge of Framewh plus 120 twips, converted to whole pixels.
    EXPECT_EQ(size.width(), quarnel::twipsToWholePixels(quarnel::twipsLeft(form->Framewh)
                                                        + quarnel::twipsWidth(form->Framewh) + 120));
}

TEST_F(SubstanceForm, PickerFollowsTheReleasedMouseOverAListedRow)
{
    addSearchRows(system);
    open();
    form->Grid1->setCurrentCell(2, 1);
    // The mouse-up at 900, 600 twips puts the picker 100 twips further on each axis: 900 + 100 =
    // 1000 and 600 + 100 = 700 from the grid's corner.
    form->Grid1_MouseUp(Qt::LeftButton, 900, 600);
    EXPECT_EQ(quarnel::twipsLeft(form->Pictxuan), quarnel::twipsLeft(form->Grid1) + 1000);
    EXPECT_EQ(quarnel::twipsTop(form->Pictxuan), quarnel::twipsTop(form->Grid1) + 700);
    search(0, 3, QStringLiteral("不存在"));
    // After the fruitless search no row is listed under this point, so the picker stays where it
    // was.
    form->Grid1_MouseUp(Qt::LeftButton, 3000, 300);
    EXPECT_EQ(quarnel::twipsLeft(form->Pictxuan), quarnel::twipsLeft(form->Grid1) + 1000)
        << "over an empty row the picker stays";
}

// --- the form in the main window

using SubstanceFormInWindow = quarnel::test::FormtestFixture;

TEST_F(SubstanceFormInWindow, PickFillsTheHazardPanelsSubstanceFields)
{
    FixtureSystem shipped(FixtureSystem::Catalogue::AsBuilt);
    // The window reads the catalogue through systemDb, here the shipped one.
    window->systemDb = &shipped.db();
    // the hazard-source panel's substance fields, where the window has not built them yet
    auto* number = window->findChild<QLineEdit*>(QStringLiteral("Textwxy(6)"));
    // The fields are created only when the window lacks them, so the pick has somewhere to write.
    if (!number) {
        number = new QLineEdit(window.get());
        number->setObjectName(QStringLiteral("Textwxy(6)"));
    }
    auto* name = window->findChild<QLabel*>(QStringLiteral("lblwzmc"));
    if (!name) {
        name = new QLabel(window.get());
        name->setObjectName(QStringLiteral("lblwzmc"));
    }
    // These values from before the pick, 1002 and 氯, must be replaced by the pick.
    number->setText(QStringLiteral("1002"));
    name->setText(QStringLiteral("氯"));

    window->showSubstanceForm(1535);
    // substanceForm() gives the open form, or nullptr once none is open.
    QPointer<Formwhp> opened = window->substanceForm();
    ASSERT_FALSE(opened.isNull());
    EXPECT_EQ(quarnel::cellText(opened->Grid1, 1, 1), QStringLiteral("氨"));
    // opened again while open: only brought forward, the new number is not read
    window->showSubstanceForm(1002);
    EXPECT_EQ(window->substanceForm(), opened.data());
    EXPECT_EQ(quarnel::cellText(opened->Grid1, 1, 1), QStringLiteral("氨"));

    opened->Lblxuanqu_Click();
    EXPECT_EQ(number->text(), QStringLiteral("1535"));
    EXPECT_EQ(name->text(), QStringLiteral("氨"));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(opened.isNull());
    EXPECT_EQ(window->substanceForm(), nullptr);

    // closing without a pick leaves both fields as they are
    window->showSubstanceForm(-1);
    ASSERT_NE(window->substanceForm(), nullptr);
    // Closing also deletes the form once deferred deletes run, and both fields keep the last pick.
    window->substanceForm()->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(number->text(), QStringLiteral("1535"));
    EXPECT_EQ(name->text(), QStringLiteral("氨"));
    // Cleared before shipped goes out of scope, so the window holds no pointer to a destroyed
    // database.
    window->systemDb = nullptr;
}
