// The shipped system catalogues: substances (危险化学品), population-area types (区域属性)
// and component failure rates (部件故障率). The calculations trust these rows, so the tests
// check the rows the program names, the units by values known from the literature, and
// that every value a calculation reads is a number, empty, or one of the two placeholders.

#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "platform/db/schema.h"
#include "support/fixtureproject.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <set>
#include <string>
#include <vector>

using quarnel::db::Database;
using quarnel::db::Recordset;
using quarnel::db::Value;

namespace schema = quarnel::db::schema;

namespace {

const std::string kNoMeaning = "无意义";
const std::string kNoData = "无资料";

// The catalogue as shipped: the system database that the build made in the program folder
// from data/system/*.sql, opened with the deployment key.
class Catalogue : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        db_ = new Database(Database::open(quarnel::test::programFolder() / schema::systemDatabaseFile,
                                          quarnel::test::databaseKey()));
    }
    static void TearDownTestSuite()
    {
        delete db_;
        db_ = nullptr;
    }

    void SetUp() override { ASSERT_NE(db_, nullptr) << "the catalogue was not loaded"; }

    static Database& db() { return *db_; }

    //! The substance row of a number, positioned on its record.
    static Recordset substance(int number)
    {
        return db().query("SELECT * FROM 危险化学品 WHERE 序号=?", {Value(number)});
    }

    //! A property value as the calculations read it: the number a text holds, if any.
    static std::optional<double> numberOf(const Value& value)
    {
        return value.isNull() ? std::nullopt : value.toNumber();
    }

private:
    static inline Database* db_ = nullptr;
};

// Each row of a query, as a copy of the recordset positioned on that row.
std::vector<Recordset> rowsOf(Recordset rs)
{
    std::vector<Recordset> rows;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
        rows.push_back(rs);
    return rows;
}

} // namespace

// ---------------------------------------------------------------------------------------
// 危险化学品

TEST_F(Catalogue, SubstanceColumnsZeroToEightStandFirstInTheirOrder)
{
    const Recordset rs = db().query("SELECT * FROM 危险化学品 WHERE 0");
    const char* expected[] = {"序号", "C_name", "E_name", "分子式", "Mw", "CAS", "RTECS", "UN", "W_no"};
    ASSERT_GE(rs.fieldCount(), 9);
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(rs.fieldName(i), expected[i]) << "position " << i;
}

TEST_F(Catalogue, SubstanceHasEveryPropertyColumnTheCalculationsRead)
{
    for (const char* column : {"ytmd", "qtmd", "Hv", "Cp", "Tb", "爆炸下限(V%)", "Pv", "Cv", "Hc",
                               "燃烧速率", "接触限值", "毒性系数A", "毒性系数B", "毒性系数N",
                               "建规火险分级"})
        EXPECT_TRUE(db().hasField("危险化学品", column)) << column;
    // Spelled exactly so: start-up would otherwise try to append it.
    EXPECT_TRUE(db().hasField("危险化学品", "IDLH"));
}

TEST_F(Catalogue, HoldsAtLeastSixtySubstances)
{
    EXPECT_GE(db().scalar("SELECT count(*) FROM 危险化学品").toInt(), 60);
}

TEST_F(Catalogue, FixedSubstancesExistWithTheNamesThePanelShows)
{
    struct Case { int number; const char* name; const char* classPrefix; };
    const Case cases[] = {
        {1535, "氨", "2"},                       // liquefied toxic gas: class 2
        {4050, "水（蒸汽）", nullptr},            // boiler's fixed substance, full-width brackets
        {4053, "不燃且无毒的压缩气体", "22"},     // inert pressure vessel's fixed substance
    };
    for (const auto& c : cases) {
        Recordset rs = substance(c.number);
        ASSERT_EQ(rs.recordCount(), 1) << c.number;
        EXPECT_EQ(rs["C_name"].toText(), c.name) << c.number;
        const std::string wNo = rs["W_no"].toText();
        // a W_no of class 1 or 4 would refuse the source as a solid
        EXPECT_TRUE(wNo.empty() || (wNo[0] != '1' && wNo[0] != '4')) << c.number << " " << wNo;
        if (c.classPrefix) {
            EXPECT_EQ(wNo.rfind(c.classPrefix, 0), 0u) << c.number << " " << wNo;
        }
    }
}

TEST_F(Catalogue, KnownValuesShowTheUnitsOfEachColumn)
{
    // Each value in the unit its column holds; a column in another unit (K, kJ/kg, MJ/kg,
    // bar) would miss by far more than the tolerance.
    struct Case { const char* label; int number; const char* column; double expected; double tol; };
    const Case cases[] = {
        {"ammonia molar mass, IUPAC atomic weights", 1535, "Mw", 17.031, 0.01},
        {"ammonia normal boiling point 239.8 K, NIST WebBook", 1535, "Tb", -33.3, 0.2},
        {"ammonia heat of vaporisation 23.3 kJ/mol at Tb, NIST WebBook", 1535, "Hv", 1.37e6, 0.04e6},
        {"ammonia LEL 15 % v/v, NIOSH", 1535, "爆炸下限(V%)", 15.0, 0.5},
        {"ammonia IDLH 300 ppm, NIOSH", 1535, "IDLH", 300.0, 0.5},
        {"ammonia OEL PC-TWA 20 mg/m3, GBZ 2.1-2019", 1535, "接触限值", 20.0, 0.01},
        {"ammonia vapour pressure 0.857 MPa at 20 C, NIST WebBook", 1535, "Pv", 857.0, 20.0},
        {"ammonia liquid density 682 kg/m3 at Tb, Perry", 1535, "ytmd", 0.682, 0.005},
        {"chlorine molar mass, IUPAC", 1002, "Mw", 70.90, 0.01},
        {"chlorine normal boiling point 239.1 K, NIST WebBook", 1002, "Tb", -34.0, 0.2},
        {"chlorine gas density 70.9/28.96 relative to air", 1002, "qtmd", 2.448, 0.01},
        {"methane lower heating value 50.0 MJ/kg, textbook", 1031, "Hc", 50030.0, 300.0},
        {"propane LEL 2.1 % v/v, NFPA", 1035, "爆炸下限(V%)", 2.1, 0.1},
        {"benzene normal boiling point 80.1 C, NIST WebBook", 1042, "Tb", 80.1, 0.2},
        {"methanol molar mass, IUPAC", 1050, "Mw", 32.04, 0.01},
        {"water normal boiling point", 4050, "Tb", 100.0, 0.01},
        {"water heat of vaporisation 2257 kJ/kg at 100 C, steam tables", 4050, "Hv", 2.257e6, 0.005e6},
        {"water liquid specific heat 4.18 kJ/(kg K), steam tables", 4050, "Cp", 4182.0, 10.0},
        {"nitrogen gas specific heat 1.04 kJ/(kg K), NIST WebBook", 1079, "Cv", 1040.0, 10.0},
    };
    for (const auto& c : cases) {
        Recordset rs = substance(c.number);
        ASSERT_EQ(rs.recordCount(), 1) << c.label;
        const auto value = numberOf(rs[c.column]);
        ASSERT_TRUE(value) << c.label << ": " << rs[c.column].toText();
        EXPECT_NEAR(*value, c.expected, c.tol) << c.label;
    }
}

TEST_F(Catalogue, EveryPropertyIsANumberEmptyOrAPlaceholderWithinItsRange)
{
    // Ranges in the catalogue's units; they catch a value entered in another unit.
    struct Range { const char* column; double low; double high; bool placeholderAllowed; };
    const Range ranges[] = {
        {"Mw", 1.0, 400.0, true},          {"ytmd", 0.05, 3.5, true},
        {"qtmd", 0.05, 8.0, true},         {"Hv", 1.0e5, 2.5e6, true},
        {"Cp", 400.0, 15000.0, true},      {"Tb", -273.0, 400.0, true},
        {"爆炸下限(V%)", 0.3, 20.0, true},  {"Pv", 0.0, 10000.0, true},
        {"Cv", 200.0, 15000.0, true},      {"Hc", 4000.0, 125000.0, true}, // explosives ~4.5 MJ/kg
        {"燃烧速率", 0.005, 0.2, false},    {"接触限值", 0.01, 5000.0, true},
        {"毒性系数A", -200.0, 10.0, true},  {"毒性系数B", 0.1, 10.0, true},
        {"毒性系数N", 0.3, 5.0, true},      {"IDLH", 0.05, 10000.0, false},
    };
    for (const auto& rs : rowsOf(db().query("SELECT * FROM 危险化学品 ORDER BY 序号"))) {
        const std::string name = std::to_string(rs["序号"].toInt()) + " " + rs["C_name"].toText();
        for (const auto& r : ranges) {
            const Value& value = rs[r.column];
            if (value.isNull())
                continue;
            const std::string text = value.toText();
            if (text == kNoMeaning || text == kNoData) {
                EXPECT_TRUE(r.placeholderAllowed) << name << ": " << r.column << " must be a number or empty";
                continue;
            }
            const auto number = value.toNumber();
            ASSERT_TRUE(number) << name << ": " << r.column << " holds " << text;
            EXPECT_GE(*number, r.low) << name << ": " << r.column;
            EXPECT_LE(*number, r.high) << name << ": " << r.column;
        }
    }
}

TEST_F(Catalogue, EveryPropertyValueHasItsSource)
{
    const std::pair<const char*, const char*> pairs[] = {
        {"Mw", "来源_Mw"}, {"ytmd", "来源_ytmd"}, {"qtmd", "来源_qtmd"}, {"Hv", "来源_Hv"},
        {"Cp", "来源_Cp"}, {"Tb", "来源_Tb"}, {"爆炸下限(V%)", "来源_爆炸下限"}, {"Pv", "来源_Pv"},
        {"Cv", "来源_Cv"}, {"Hc", "来源_Hc"}, {"燃烧速率", "来源_燃烧速率"},
        {"接触限值", "来源_接触限值"}, {"毒性系数A", "来源_毒性系数"}, {"IDLH", "来源_IDLH"},
        {"建规火险分级", "来源_建规火险分级"}, {"W_no", "来源_W_no"},
    };
    for (const auto& rs : rowsOf(db().query("SELECT * FROM 危险化学品"))) {
        for (const auto& [column, source] : pairs) {
            if (rs[column].isNull() || rs[column].toText() == kNoMeaning)
                continue;
            EXPECT_FALSE(rs[source].toText().empty())
                << rs["序号"].toInt() << " " << rs["C_name"].toText() << ": " << column;
        }
    }
}

TEST_F(Catalogue, PurpleBookProbitConstantsAreConvertedToPpmWithTheModelsMolarVolume)
{
    // Worked by hand from the original constants (C in mg/m³, t in min) with
    // A_ppm = A_mg + B·n·ln(Mw/22.4), the toxic-cloud model's ppm to mg/m³ conversion.
    struct Case { const char* label; int number; double aMg; double b; double n; double mw; double aPpm; };
    const Case cases[] = {
        // -15.6 + 1·2·ln(17.031/22.4) = -15.6 + 2·(-0.274025) = -16.148050
        {"ammonia, Purple Book -15.6/1/2, worked example", 1535, -15.6, 1.0, 2.0, 17.031, -16.148050},
        // -6.35 + 0.5·2.75·ln(70.9/22.4) = -6.35 + 1.375·1.152234 = -4.765678
        {"chlorine, Purple Book -6.35/0.5/2.75, worked example", 1002, -6.35, 0.5, 2.75, 70.9, -4.765678},
    };
    for (const auto& c : cases) {
        Recordset rs = substance(c.number);
        ASSERT_EQ(rs.recordCount(), 1) << c.label;
        const double a = rs["毒性系数A"].toNumber().value_or(NAN);
        const double b = rs["毒性系数B"].toNumber().value_or(NAN);
        const double n = rs["毒性系数N"].toNumber().value_or(NAN);
        EXPECT_NEAR(a, c.aPpm, 1e-4) << c.label;
        EXPECT_DOUBLE_EQ(b, c.b) << c.label;
        EXPECT_DOUBLE_EQ(n, c.n) << c.label;
        // The stored ppm constants give the Purple Book probit at the same exposure.
        const double cMg = 1000.0, minutes = 30.0;
        const double cPpm = cMg / c.mw * 22.4;
        const double yOriginal = c.aMg + c.b * std::log(std::pow(cMg, c.n) * minutes);
        const double yStored = a + b * std::log(std::pow(cPpm, n) * minutes);
        EXPECT_NEAR(yStored, yOriginal, 1e-3) << c.label;
    }
}

TEST_F(Catalogue, ProbitConstantsGiveAPlausibleThirtyMinuteLc50)
{
    // Y = 5 at C_50 = (exp((5 - A)/B) / 30)^(1/n): between 0.1 ppm (most toxic gases) and
    // 10 % by volume; a constant for mg/m³ left unconverted or a sign error falls outside.
    int withProbit = 0;
    for (const auto& rs : rowsOf(db().query("SELECT * FROM 危险化学品"))) {
        const auto a = numberOf(rs["毒性系数A"]);
        const auto b = numberOf(rs["毒性系数B"]);
        const auto n = numberOf(rs["毒性系数N"]);
        const std::string name = rs["C_name"].toText();
        ASSERT_EQ(a.has_value(), b.has_value()) << name;
        ASSERT_EQ(a.has_value(), n.has_value()) << name;
        if (!a)
            continue;
        ++withProbit;
        const double lc50 = std::pow(std::exp((5.0 - *a) / *b) / 30.0, 1.0 / *n);
        EXPECT_GT(lc50, 0.1) << name;
        EXPECT_LT(lc50, 1.0e5) << name;
    }
    EXPECT_GE(withProbit, 15);
}

TEST_F(Catalogue, AmmoniaThirtyMinuteLc50MatchesThePurpleBook)
{
    // Purple Book ammonia: Y = -15.6 + ln(C²·t), C in mg/m³: C_50(30 min) = sqrt(e^20.6/30)
    // = 5428 mg/m³ = 5428·22.4/17.031 = 7140 ppm.
    Recordset rs = substance(1535);
    const double a = rs["毒性系数A"].toDouble(), b = rs["毒性系数B"].toDouble(), n = rs["毒性系数N"].toDouble();
    const double lc50 = std::pow(std::exp((5.0 - a) / b) / 30.0, 1.0 / n);
    EXPECT_NEAR(lc50, 7140.0, 2.0);
}

TEST_F(Catalogue, FlammableGasesWithoutProbitCarryNoExposureLimitTheModelWouldTakeAsLethal)
{
    // Without probit constants the toxic model takes 接触限值 as the concentration that
    // kills in 30 minutes; an occupational limit there would give LPG lethal zones at 500 ppm.
    for (const int number : {1034 /* LPG */, 1036 /* n-butane */, 1029 /* 1,3-butadiene */}) {
        Recordset rs = substance(number);
        ASSERT_EQ(rs.recordCount(), 1) << number;
        EXPECT_FALSE(numberOf(rs["毒性系数A"])) << number;
        EXPECT_FALSE(numberOf(rs["接触限值"])) << number;
    }
}

TEST_F(Catalogue, ReleaseStepFindsTheDataItCannotDoWithout)
{
    // The release step treats a substance as having no data, and skips its leaks without a
    // message, when the molar mass or the liquid density is not a number, and for a gas of
    // class 2 also when the boiling point or the gas density is not. 4050 and 4053 are
    // never calculated.
    for (const auto& rs : rowsOf(db().query("SELECT * FROM 危险化学品 WHERE 序号 NOT IN (4050, 4053)"))) {
        const std::string name = std::to_string(rs["序号"].toInt()) + " " + rs["C_name"].toText();
        EXPECT_TRUE(numberOf(rs["Mw"])) << name;
        EXPECT_TRUE(numberOf(rs["ytmd"])) << name;
        if (rs["W_no"].toText().rfind('2', 0) == 0) {
            EXPECT_TRUE(numberOf(rs["Tb"])) << name;
            EXPECT_TRUE(numberOf(rs["qtmd"])) << name;
        }
    }
}

TEST_F(Catalogue, SubstanceNumbersAreUnique)
{
    EXPECT_EQ(db().scalar("SELECT count(DISTINCT 序号) FROM 危险化学品").toInt(),
              db().scalar("SELECT count(*) FROM 危险化学品").toInt());
}

// ---------------------------------------------------------------------------------------
// 部件故障率

TEST_F(Catalogue, EveryFailureRateIdTheScenariosReadExistsWithFourRates)
{
    const char* ids[] = {"01", "02", "03", "04", "05", "06", "07", "08", "09", "0A",
                         "11", "12", "13", "2", "3", "5", "6", "7", "8", "9", "10",
                         "41", "42", "43"};
    for (const char* id : ids) {
        Recordset rs = db().query("SELECT * FROM 部件故障率 WHERE id=?", {Value(id)});
        ASSERT_EQ(rs.recordCount(), 1) << id;
        for (const char* column : {"泄漏频率", "中孔泄漏频率", "大孔泄漏频率", "破裂频率"}) {
            const Value& v = rs[column];
            ASSERT_FALSE(v.isNull()) << id << " " << column;
            ASSERT_FALSE(v.isText()) << id << " " << column;
            EXPECT_GE(v.toDouble(), 0.0) << id << " " << column;
            EXPECT_LE(v.toDouble(), 1.0e-3) << id << " " << column << " per component and year";
        }
        EXPECT_FALSE(rs["来源"].toText().empty()) << id;
    }
}

TEST_F(Catalogue, RatesTakenALogarithmOfArePositive)
{
    // Small hole and rupture: valves interpolate log-log in scenario generation; the
    // scenario editor interpolates pipes, valves, pumps, compressor 5, heat exchanger and
    // filter; the vessel rows give the physical explosion and the whole rupture.
    for (const char* id : {"01", "02", "03", "11", "12", "13", "2", "3", "5", "6", "7"}) {
        Recordset rs = db().query("SELECT * FROM 部件故障率 WHERE id=?", {Value(id)});
        ASSERT_EQ(rs.recordCount(), 1) << id;
        EXPECT_GT(rs["泄漏频率"].toDouble(), 0.0) << id;
        EXPECT_GT(rs["破裂频率"].toDouble(), 0.0) << id;
    }
    for (const char* id : {"41", "42", "43"})
        EXPECT_GT(db().scalar("SELECT 破裂频率 FROM 部件故障率 WHERE id=?", {Value(id)}).toDouble(), 0.0) << id;
    // The fallback row of every equipment block uses the medium hole.
    for (const char* id : {"2", "3", "5", "6", "7", "8", "9", "10"})
        EXPECT_GT(db().scalar("SELECT 中孔泄漏频率 FROM 部件故障率 WHERE id=?", {Value(id)}).toDouble(), 0.0) << id;
}

TEST_F(Catalogue, FailureRatesFollowApi581)
{
    // API RP 581 3rd ed. (2016) Part 2 Table 3.1, per component and year.
    struct Case { const char* label; const char* id; double small, medium, large, rupture; };
    const Case cases[] = {
        {"PIPE-2", "03", 2.8e-5, 0.0, 0.0, 2.6e-6},
        {"PIPE-8", "06", 8.0e-6, 2.0e-5, 2.0e-6, 6.0e-7},
        {"PUMP1S", "2", 8.0e-6, 2.0e-5, 2.0e-6, 6.0e-7},
        {"DRUM", "42", 8.0e-6, 2.0e-5, 2.0e-6, 6.0e-7},
        {"atmospheric tank shell course", "41", 7.0e-5, 2.5e-5, 5.0e-6, 1.0e-7},
    };
    for (const auto& c : cases) {
        Recordset rs = db().query("SELECT * FROM 部件故障率 WHERE id=?", {Value(c.id)});
        ASSERT_EQ(rs.recordCount(), 1) << c.label;
        EXPECT_DOUBLE_EQ(rs["泄漏频率"].toDouble(), c.small) << c.label;
        EXPECT_DOUBLE_EQ(rs["中孔泄漏频率"].toDouble(), c.medium) << c.label;
        EXPECT_DOUBLE_EQ(rs["大孔泄漏频率"].toDouble(), c.large) << c.label;
        EXPECT_DOUBLE_EQ(rs["破裂频率"].toDouble(), c.rupture) << c.label;
    }
}

// ---------------------------------------------------------------------------------------
// 区域属性

TEST_F(Catalogue, AreaTypeNameIsTheFirstColumn)
{
    const Recordset rs = db().query("SELECT * FROM 区域属性 WHERE 0");
    ASSERT_GE(rs.fieldCount(), 4);
    EXPECT_EQ(rs.fieldName(0), "区域类型");
}

TEST_F(Catalogue, AreaTypesCoverPublicAndOnSiteAreasWithTheirDefaults)
{
    int publicTypes = 0, onSiteTypes = 0;
    std::set<std::string> names;
    for (const auto& rs : rowsOf(db().query("SELECT * FROM 区域属性 ORDER BY rowid"))) {
        const std::string name = rs["区域类型"].toText();
        ASSERT_FALSE(name.empty());
        EXPECT_TRUE(names.insert(name).second) << name << " twice";
        (name.rfind("厂区", 0) == 0 ? onSiteTypes : publicTypes) += 1;
        for (const char* column : {"人员存在率", "抗热辐射系数", "抗冲击波系数"})
            EXPECT_FALSE(rs[column].isNull() || rs[column].isText()) << name << " " << column;
        const double presence = rs["人员存在率"].toDouble();
        const double thermal = rs["抗热辐射系数"].toDouble();
        const double blast = rs["抗冲击波系数"].toDouble();
        EXPECT_GT(presence, 0.0) << name;
        EXPECT_LE(presence, 1.0) << name;
        // below 0.1 every start-up would rescale the row
        EXPECT_GE(thermal, 0.1) << name;
        EXPECT_LE(thermal, 1.0) << name;
        EXPECT_GT(blast, 0.0) << name;
        EXPECT_LE(blast, 1.0) << name;
        EXPECT_FALSE(rs["来源"].toText().empty()) << name;
    }
    EXPECT_GE(publicTypes, 8);
    EXPECT_GE(onSiteTypes, 3);
}

TEST_F(Catalogue, OpenAirTypesAreUnprotected)
{
    for (const char* name : {"道路", "开阔地及农田公园", "厂区生产装置区", "厂区罐区"}) {
        Recordset rs = db().query("SELECT * FROM 区域属性 WHERE 区域类型=?", {Value(name)});
        ASSERT_EQ(rs.recordCount(), 1) << name;
        EXPECT_DOUBLE_EQ(rs["抗热辐射系数"].toDouble(), 1.0) << name;
        EXPECT_DOUBLE_EQ(rs["抗冲击波系数"].toDouble(), 1.0) << name;
    }
}
