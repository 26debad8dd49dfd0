// The calculation's files include each other downward only. A unit (a header with its source
// file) that reached itself through what it includes would make its checks and the steps they
// guard one tangle: the gates before the steps read the catalogue as the steps read it, from a
// unit below both, and include no step.
#include "support/buildfolders.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

//! Each unit of src/calc ("calc/storeddatacheck") with the units of src/calc its header or its
//! source file includes.
std::map<std::string, std::set<std::string>> calcIncludes()
{
    static const std::regex include(R"(^\s*#\s*include\s*"(calc/[^"]+)\.h")");
    const fs::path folder = quarnel::test::sourceFolder() / "src" / "calc";
    std::map<std::string, std::set<std::string>> graph;
    for (const auto& entry : fs::directory_iterator(folder)) {
        const fs::path& file = entry.path();
        if (file.extension() != ".h" && file.extension() != ".cpp")
            continue;
        const std::string unit = "calc/" + file.stem().string();
        std::set<std::string>& includes = graph[unit];
        std::ifstream in(file);
        for (std::string line; std::getline(in, line);)
            if (std::smatch match; std::regex_search(line, match, include) && match[1] != unit)
                includes.insert(match[1]);
    }
    return graph;
}

//! The units `from` reaches through its includes, itself not counted unless a path leads back.
std::set<std::string> reached(const std::map<std::string, std::set<std::string>>& graph, const std::string& from)
{
    std::set<std::string> seen;
    std::function<void(const std::string&)> walk = [&](const std::string& unit) {
        const auto found = graph.find(unit);
        if (found == graph.end())
            return;
        for (const std::string& next : found->second)
            if (seen.insert(next).second)
                walk(next);
    };
    walk(from);
    return seen;
}

} // namespace

TEST(CalculationLayers, NoUnitReachesItselfThroughItsIncludes)
{
    const auto graph = calcIncludes();
    ASSERT_TRUE(graph.count("calc/releasecalculation") && graph.count("calc/storeddatacheck"))
        << "the calculation's folder as the build reads it";
    for (const auto& [unit, includes] : graph)
        EXPECT_FALSE(reached(graph, unit).count(unit)) << unit << " includes, through others, itself";
}

TEST(CalculationLayers, TheGatesIncludeNoStep)
{
    const auto graph = calcIncludes();
    for (const char* gate : {"calc/storeddatacheck", "calc/cataloguecheck", "calc/cataloguesubstance"}) {
        const std::set<std::string> below = reached(graph, gate);
        for (const char* step : {"calc/releasecalculation", "calc/consequencerun"})
            EXPECT_FALSE(below.count(step)) << gate << " reaches " << step;
    }
    // and the steps stand on the gate and on the reading of the catalogue it shares with them
    EXPECT_TRUE(reached(graph, "calc/releasecalculation").count("calc/storeddatacheck"));
    EXPECT_TRUE(reached(graph, "calc/releasecalculation").count("calc/cataloguesubstance"));
    EXPECT_TRUE(reached(graph, "calc/consequencerun").count("calc/storeddatacheck"));
}
