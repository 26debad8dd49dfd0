// What a real substance can hold in each catalogue column the calculation steps read as a
// number: every substance of the shipped catalogue and the extremes of real substances lie
// within, a value written in the neighbouring unit does not.
#include "basedata/substancebounds.h"

#include "platform/core/numtext.h"
#include "platform/core/texttrim.h"
#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "support/fixtureproject.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

using quarnel::test::FixtureSystem;

TEST(CatalogueBounds, EveryValueOfTheShippedCatalogueLiesWithin)
{
    FixtureSystem shipped(FixtureSystem::Catalogue::AsBuilt);
    std::vector<std::string> bounded;
    for (const std::string& column : shipped.db().fieldNames("危险化学品"))
        if (basedata::catalogueBoundOf(column))
            bounded.push_back(column);
    ASSERT_EQ(bounded.size(), 15U) << "Mw, ytmd, qtmd, Hv, Cp, Tb, the explosion limit, Pv, Cv, Hc, the burning "
                                      "rate, the exposure limit and the three probit coefficients";

    quarnel::db::Recordset rows = shipped.db().query("SELECT * FROM 危险化学品 ORDER BY rowid");
    ASSERT_GT(rows.recordCount(), 80);
    std::map<std::string, int> numbers;
    for (rows.moveFirst(); !rows.eof(); rows.moveNext()) {
        for (const std::string& column : bounded) {
            const quarnel::db::Value& stored = rows.field(column);
            const std::string text = stored.isNull() ? std::string() : quarnel::trimBlanks(stored.toText());
            if (text.empty() || basedata::cataloguePlaceholder(text))
                continue;
            const auto number = quarnel::numtext::parseNumber(text);
            ASSERT_TRUE(number) << rows.field("C_name").toText() << " " << column << " '" << text << "'";
            ++numbers[column];
            EXPECT_TRUE(basedata::catalogueBoundOf(column)->contains(*number))
                << rows.field("C_name").toText() << " " << column << " " << text;
            EXPECT_FALSE(basedata::catalogueTextRefusal(column, text)) << rows.field("C_name").toText() << " " << column;
        }
    }
    for (const std::string& column : bounded)
        EXPECT_GE(numbers[column], 20) << column << ": the catalogue holds its numbers";

    // each substance's probit coefficients are given together or not at all
    for (rows.moveFirst(); !rows.eof(); rows.moveNext()) {
        auto coefficient = [&rows](const char* column) {
            const std::string text = quarnel::trimBlanks(rows.field(column).toText());
            return quarnel::numtext::parseNumber(text);
        };
        EXPECT_TRUE(basedata::probitCoefficientsConsistent(coefficient("毒性系数A"), coefficient("毒性系数B"),
                                                           coefficient("毒性系数N")))
            << rows.field("C_name").toText();
    }
}

TEST(CatalogueBounds, RealExtremesPassAndTheNeighbouringUnitDoesNot)
{
    struct Case {
        const char* source; //!< what the value is and where it comes from
        const char* column;
        const char* text;
        bool within;
    };
    const Case cases[] = {
        // the extremes of real substances (handbook values)
        {"hydrogen, the lightest molecule", "Mw", "2.016", true},
        {"uranium hexafluoride", "Mw", "352.02", true},
        {"liquid hydrogen at its boiling point", "ytmd", "0.0708", true},
        {"mercury", "ytmd", "13.6", true},
        {"bromine", "ytmd", "3.1", true},
        {"ethylene dibromide", "ytmd", "2.18", true},
        {"hydrogen, the lightest gas", "qtmd", "0.0696", true},
        {"sulphur hexafluoride", "qtmd", "5.1", true},
        {"tungsten hexafluoride", "qtmd", "10.3", true},
        {"uranium hexafluoride vapour", "qtmd", "12.2", true},
        {"helium", "Hv", "20900", true},
        {"water", "Hv", "2257000", true},
        {"lithium, boiling at 1342 °C", "Hv", "20000000", true},
        {"beryllium", "Hv", "33000000", true},
        {"boron", "Hv", "45000000", true},
        {"carbon", "Hv", "59500000", true},
        {"mercury", "Cp", "140", true},
        {"liquid hydrogen", "Cp", "9690", true},
        {"water", "Cp", "4180", true},
        {"radon", "Cv", "94", true},
        {"hydrogen", "Cv", "14300", true},
        {"helium", "Tb", "-268.9", true},
        {"mercury", "Tb", "356.7", true},
        {"aluminium", "Tb", "2519", true},
        {"titanium", "Tb", "3287", true},
        {"zirconium", "Tb", "4409", true},
        {"tungsten", "Tb", "5555", true},
        {"rhenium", "Tb", "5596", true},
        {"nitrocellulose, a polymer of the catalogue of hazardous chemicals", "Mw", "1000000", true},
        {"ultra-high-molecular-weight polyethylene", "Mw", "7500000", true},
        {"heavy hydrocarbons", "爆炸下限(V%)", "0.5", true},
        {"ammonia", "爆炸下限(V%)", "15", true},
        {"toluene diisocyanate", "Pv", "0.0013", true},
        {"carbon dioxide", "Pv", "5730", true},
        {"hydrogen", "Hc", "119960", true},
        {"TNT as the whole explosion's energy", "Hc", "4520", true},
        {"methanol", "燃烧速率", "0.015", true},
        {"liquid hydrogen", "燃烧速率", "0.17", true},
        {"carbon dioxide's short-term limit", "接触限值", "54000", true},
        {"chlorine", "接触限值", "1", true},
        {"ammonia", "毒性系数A", "-35.9", true},
        {"the catalogue's lowest", "毒性系数A", "-109.78", true},
        {"chlorine", "毒性系数B", "0.5", true},
        {"nitrogen dioxide", "毒性系数N", "3.7", true},
        // the neighbouring unit, and the ends of the single range
        {"ammonia in kg/m³", "ytmd", "682", false},
        {"liquid hydrogen in kg/m³, the smallest such value", "ytmd", "70.8", false},
        {"ammonia in kg/mol", "Mw", "0.017031", false},
        {"uranium hexafluoride in kg/mol", "Mw", "0.352", false},
        {"ammonia in kJ/(kg·K)", "Cp", "4.44", false},
        {"liquid hydrogen in kJ/(kg·K), the largest such value", "Cp", "9.69", false},
        {"ammonia in kJ/kg", "Hv", "1370", false},
        {"water in kJ/kg, the largest such value", "Hv", "2257", false},
        {"hydrogen in kJ/(kg·K)", "Cv", "14.3", false},
        {"hydrogen in J/(kmol·K)", "Cv", "28800", false},
        {"ammonia in J/(kmol·K)", "Cp", "75600", false},
        {"water in J/(kmol·K), the smallest such value of a common liquid", "Cp", "75300", false},
        {"lighter than hydrogen", "qtmd", "0.05", false},
        {"methane in MJ/kg", "Hc", "50", false},
        {"hydrogen in MJ/kg, the largest such value", "Hc", "142", false},
        {"methane in J/kg", "Hc", "50000000", false},
        {"methanol in g/(m²·s)", "燃烧速率", "15", false},
        {"ammonia in Pa", "Pv", "857000", false},
        {"ammonia as a fraction: as large as real limits, not caught", "爆炸下限(V%)", "0.15", true},
        {"propane as a fraction", "爆炸下限(V%)", "0.021", false},
        {"below absolute zero", "Tb", "-3300", false},
        {"absolute zero itself", "Tb", "-273.15", false},
        {"the largest single", "Tb", "3.4e38", false},
        {"the smallest single", "Mw", "1e-45", false},
        {"the smallest single", "ytmd", "1e-45", false},
        {"the smallest single", "Hv", "1e-45", false},
        {"the smallest single", "Cp", "1e-45", false},
        {"the largest single", "Hv", "3.4e38", false},
        {"the largest single", "Mw", "3.4e38", false},
        {"a negative specific heat", "Cp", "-5", false},
        {"a negative heat of vaporisation", "Hv", "-1", false},

        {"a negative burning rate", "燃烧速率", "-0.05", false},
        {"a negative vapour pressure", "Pv", "-1", false},
        {"a probit that falls with the dose", "毒性系数B", "-1", false},
        {"the largest single", "毒性系数A", "3.4e38", false},
        {"an exposure limit whose magnitude no substance has", "接触限值", "-1e6", false},
        // 0 where the steps read it as no value, as an empty one: they take their default (the
        // release's heat capacities, the pool fire's burning rate) or leave out what needs it and
        // log it (the fireball without Pv, the toxic cloud without coefficients or limit)
        {"no specific heat", "Cp", "0", true},
        {"no gas specific heat", "Cv", "0", true},
        {"no burning rate", "燃烧速率", "0", true},
        {"no vapour pressure", "Pv", "0", true},
        {"no exposure limit", "接触限值", "0", true},
        {"no heat of vaporisation", "Hv", "0", true},
        {"no heat of combustion: chlorine does not burn", "Hc", "0", true},
        {"no explosion limit", "爆炸下限(V%)", "0", true},
        // the release takes 30 g/mol for it, or refuses a gas of class 2 by name; a toxic cloud is refused by name
        {"no molar mass", "Mw", "0", true},
        {"a negative heat of combustion", "Hc", "-500", false},
        {"no probit coefficient B, when A and n are none as well", "毒性系数B", "0", true},
        // a negative limit is no concentration, though the toxic cloud would take its magnitude
        {"chlorine's limit with a sign", "接触限值", "-1", false},
        {"a limit just below 0", "接触限值", "-0.0001", false},
        {"the explosion limit of the substance alone", "爆炸下限(V%)", "100", false},
        // the placeholders are the steps' own; a text that is no number is refused, since every
        // step reads it as none or as a default of its own, not as what was meant
        {"no data", "Hv", "无资料", true},
        {"does not apply", "ytmd", "无意义", true},
        {"empty", "Mw", "", true},
        {"a boiling range, no number", "Tb", "40~200", false},
        {"no number", "Cp", "abc", false},
        {"a density range, no number", "ytmd", "0.7~0.75", false},
        {"a column no step reads as a number", "IDLH", "-5", true},
    };
    for (const Case& c : cases) {
        const auto refusal = basedata::catalogueTextRefusal(c.column, c.text);
        EXPECT_EQ(!refusal.has_value(), c.within) << c.column << " " << c.text << ": " << c.source;
    }
}

TEST(CatalogueBounds, ProbitCoefficientsAreGivenTogetherOrNotAtAll)
{
    using basedata::probitCoefficientsConsistent;
    const std::optional<double> none;
    // all three 0 or absent: no coefficients, the exposure limit stands in
    EXPECT_TRUE(probitCoefficientsConsistent(0.0, 0.0, 0.0));
    EXPECT_TRUE(probitCoefficientsConsistent(none, 0.0, none));
    EXPECT_TRUE(probitCoefficientsConsistent(none, none, none));
    // chlorine's coefficients
    EXPECT_TRUE(probitCoefficientsConsistent(-4.7657, 0.5, 2.75));
    // given in part: the cloud would set them aside for the exposure limit's, or compute a
    // probit that is no function of the dose
    EXPECT_FALSE(probitCoefficientsConsistent(0.0, 0.5, 2.75));
    EXPECT_FALSE(probitCoefficientsConsistent(-4.7657, 0.0, 2.75));
    EXPECT_FALSE(probitCoefficientsConsistent(-4.7657, 0.5, 0.0));
    EXPECT_FALSE(probitCoefficientsConsistent(none, 0.0, 2.75));
    EXPECT_FALSE(probitCoefficientsConsistent(-4.7657, none, none));
    EXPECT_FALSE(probitCoefficientsConsistent(-4.7657, 0.5, none));
}

TEST(CatalogueBounds, TheRefusalStatesTheRangeTheUnitAndHowToWriteNone)
{
    EXPECT_EQ(basedata::catalogueTextRefusal("Hc", "500000"),
              "超出实际物质的范围（500～150000 kJ/kg；没有该值时填0、“无意义”或“无资料”）！")
        << "where the steps read 0 as no value, the refusal says how to write none";
    EXPECT_EQ(basedata::catalogueTextRefusal("接触限值", "-1e6"),
              "超出实际物质的范围（大于0且不超过100000 mg/m³；没有该值时填0、“无意义”或“无资料”）！");
    EXPECT_EQ(basedata::catalogueTextRefusal("ytmd", "682"), "超出实际物质的范围（0.05～25，以水为1）！")
        << "the release cannot compute a liquid without its density: no advice to leave it out";
    EXPECT_EQ(basedata::catalogueTextRefusal("mw", "0.017031"),
              "超出实际物质的范围（2～100000000 g/mol；没有该值时填0、“无意义”或“无资料”）！")
        << "the column named as the database names it, without regard to case";
    EXPECT_EQ(basedata::catalogueTextRefusal("Tb", "-3300"), "超出实际物质的范围（大于-273.15且不超过6000 ℃）！");
    EXPECT_EQ(basedata::catalogueTextRefusal("爆炸下限(V%)", "0.05"),
              "超出实际物质的范围（不小于0.1且小于100 V%；没有该值时填0、“无意义”或“无资料”）！");
    EXPECT_EQ(basedata::catalogueTextRefusal("Tb", "40~200"), "“40~200”不是一个数（应为大于-273.15且不超过6000 ℃）！");
}
