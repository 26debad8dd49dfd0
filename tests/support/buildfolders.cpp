/*
 * Each function returns a path or name fixed by a preprocessor macro defined when this file is
 * compiled. builtWithNinja compares the generator name exactly, so any other spelling or case
 * counts as not ninja.
 */
#include "support/buildfolders.h"

#include <string_view>

namespace quarnel::test {

std::filesystem::path programFolder()
{
    return QUARNEL_PROGRAM_DIR;
}

std::filesystem::path sourceFolder()
{
    return QUARNEL_SOURCE_DIR;
}

std::filesystem::path testDataFolder()
{
    return QUARNEL_TEST_DATA_DIR;
}

std::filesystem::path buildFolder()
{
    return QUARNEL_BUILD_DIR;
}

std::filesystem::path buildProgram()
{
    return QUARNEL_BUILD_PROGRAM;
}

bool builtWithNinja()
{
    return std::string_view(QUARNEL_BUILD_GENERATOR) == "Ninja";
}

std::filesystem::path exampleBuildTool()
{
    return QUARNEL_EXAMPLEBUILD;
}

std::filesystem::path databaseBuildTool()
{
    return QUARNEL_DBBUILD;
}

} // namespace quarnel::test
