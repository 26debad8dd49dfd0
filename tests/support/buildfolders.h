#pragma once
// Where this build and its checkout are, for the tests: the program folder they run the
// program's code against, the checkout's sources and fixtures, and the build's own tools.
// Only buildfolders.cpp is compiled with these paths, so that no other compile line carries
// a folder of this checkout and the cache serves the rest to a checkout in another folder.

#include <filesystem>

namespace quarnel::test {

//! The program folder of this build (the program, the databases, quarnel.conf).
std::filesystem::path programFolder();
//! The checkout: its src/, data/, help/ and the Makefile.
std::filesystem::path sourceFolder();
//! The tests' own folder in the checkout (the fixtures beside the tests).
std::filesystem::path testDataFolder();
//! The build folder (the one `make` configures, holding build.ninja).
std::filesystem::path buildFolder();
//! The program that runs the build (ninja).
std::filesystem::path buildProgram();
//! Whether the build folder is ninja's (the build's own questions are asked of ninja).
bool builtWithNinja();
//! The build's tools that make the example project and the databases.
std::filesystem::path exampleBuildTool();
std::filesystem::path databaseBuildTool();

} // namespace quarnel::test
