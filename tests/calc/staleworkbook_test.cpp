// The workbook a previous run left behind is deleted before a step rebuilds it; one that
// cannot be deleted (open in the spreadsheet program) stops the step with a message.
#include "calc/staleworkbook.h"

#include "support/tempfolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace quarnel::calc {
namespace {

namespace fs = std::filesystem;

TEST(StaleWorkbook, DeletedWhenThereRefusedWhenItStays)
{
    test::TempFolder folder;
    const char* name = "事故后果表OK.xlsx";
    const fs::path workbook = folder.path() / fs::u8path(name);
    EXPECT_EQ(removeStaleWorkbook(folder.path(), name), "") << "never there";

    std::ofstream(workbook) << "old";
    EXPECT_EQ(removeStaleWorkbook(folder.path(), name), "");
    EXPECT_FALSE(fs::exists(workbook)) << "the old table is gone";

    // a folder with something in it cannot be deleted, as a workbook open elsewhere
    fs::create_directories(workbook / "open");
    EXPECT_EQ(removeStaleWorkbook(folder.path(), name), std::string(name) + "正在被使用,请关闭它再试!");
    EXPECT_TRUE(fs::exists(workbook / "open")) << "nothing else is touched";
}

} // namespace
} // namespace quarnel::calc
