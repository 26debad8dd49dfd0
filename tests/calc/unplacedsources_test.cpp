// The one message that names the hazard sources a run met without a position on the map.
#include "calc/unplacedsources.h"
#include "support/fixtureproject.h"

#include <gtest/gtest.h>

#include <string>

using namespace quarnel;
using quarnel::test::FixtureProject;

namespace {

int countOf(const std::string& text, const std::string& part)
{
    int n = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size()))
        ++n;
    return n;
}

} // namespace

TEST(UnplacedSources, EachSourceOnceWithItsEnterpriseAndWhatTheStepsThatRanDid)
{
    FixtureProject project;
    const int enterprise = project.addEnterprise("甲化工厂");
    test::HazardSourceFields fields;
    fields.enterpriseId = enterprise;
    fields.name = "储罐A";
    const int a = project.addHazardSource(fields);
    fields.name = "";
    const int unnamed = project.addHazardSource(fields);

    calc::UnplacedSources chain;
    EXPECT_EQ(chain.message(project.db()), "") << "no source met: no message";
    for (const auto step : {calc::UnplacedStep::Consequences, calc::UnplacedStep::IndividualRisk}) {
        calc::UnplacedSources met;
        met.add(step, a, "储罐A");
        met.add(step, unnamed, "");
        chain.merge(met);
    }
    std::string text = chain.message(project.db());
    EXPECT_EQ(countOf(text, "甲化工厂：储罐A\n"), 1) << text;
    EXPECT_EQ(countOf(text, "甲化工厂：(无名称)危险源" + std::to_string(unnamed) + "\n"), 1) << text;
    EXPECT_NE(text.find("事故后果计算和个人风险计算没有计算这些危险源。"), std::string::npos) << text;
    EXPECT_EQ(text.find("社会风险"), std::string::npos) << "that step did not run";

    // the societal-risk step alone counts them at the origin; without the enterprise table the
    // sources are still named
    calc::UnplacedSources societal;
    societal.add(calc::UnplacedStep::SocietalRisk, a, "储罐A");
    project.db().execute("DROP TABLE 企业");
    text = societal.message(project.db());
    EXPECT_NE(text.find("\n  储罐A\n"), std::string::npos) << text;
    EXPECT_NE(text.find("社会风险计算把它们放在地图坐标(0,0)处计算。"), std::string::npos) << text;
    EXPECT_EQ(text.find("没有计算这些危险源"), std::string::npos) << text;
}

TEST(UnplacedSources, AListBeyondItsLengthIsCounted)
{
    FixtureProject project;
    calc::UnplacedSources met;
    const int total = calc::unplacedListedAtMost + 5;
    for (int id = 1; id <= total; ++id)
        met.add(calc::UnplacedStep::IndividualRisk, id, "源" + std::to_string(id) + "号");
    const std::string text = met.message(project.db());
    EXPECT_EQ(countOf(text, "号\n"), calc::unplacedListedAtMost) << text;
    EXPECT_NE(text.find("源1号"), std::string::npos);
    EXPECT_EQ(text.find("源" + std::to_string(total) + "号"), std::string::npos);
    EXPECT_NE(text.find("……等共" + std::to_string(total) + "个危险源"), std::string::npos) << text;
}
