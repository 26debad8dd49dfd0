#pragma once
// The example region that ships in the program folder, opened as an analyst opens it: a
// program folder of its own with a fresh copy of the example project, the main window
// after start-up, 文件 → 打开项目 choosing the example's project database.

#include "app/formtest.h"
#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "platform/db/schema.h"
#include "support/databasecomparison.h"
#include "support/fixtureproject.h"
#include "support/programfoldercopy.h"
#include "support/scripteddialogs.h"

#include <QAction>
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <utility>

namespace quarnel::test {

namespace fs = std::filesystem;

inline const fs::path exampleFolderName = fs::u8path(QUARNEL_EXAMPLE_PROJECT);

//! A program folder of its own (support/programfoldercopy.h) holding a fresh copy of the
//! example project.
class ExampleProgramFolder {
public:
    ExampleProgramFolder()
    {
        const fs::path example = copy_ / exampleFolderName;
        fs::remove(example); // the link to the built example
        fs::create_directory(example);
        for (const auto& file : fs::directory_iterator(programFolder() / exampleFolderName))
            fs::copy_file(file.path(), example / file.path().filename());
    }
    const fs::path& path() const { return copy_.path(); }
    fs::path exampleDatabase() const { return copy_ / exampleFolderName / db::schema::projectDatabaseFile; }

private:
    ProgramFolderCopy copy_;
};

class ExampleRegionFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        window = std::make_unique<Formtest>(dialogs, QString::fromStdString(program.path().string()));
        ASSERT_TRUE(window->Form_Load());
    }
    void TearDown() override { window.reset(); }

    //! 文件 → 打开项目, choosing the example's project database in the dialog.
    void openExample()
    {
        dialogs.answerOpenFile(QString::fromStdString(program.exampleDatabase().string()));
        window->mnu_openpjxm_Click();
        ASSERT_TRUE(window->projectOpen);
        ASSERT_NE(window->projectDb, nullptr);
    }
    //! 风险评估 → 风险计算: the four steps in a row. A chain that stops shows its reason in a
    //! message box, which the scripted dialogs report as a failure.
    void runRiskCalculation()
    {
        const auto messagesBefore = messageCount();
        window->mnu_XZfxgr_Click();
        ASSERT_EQ(messageCount(), messagesBefore) << "the chain stopped with a message";
    }
    std::size_t messageCount() const
    {
        std::size_t n = 0;
        for (const ShownDialog& shown : dialogs.shown())
            n += shown.kind == DialogKind::Message ? 1 : 0;
        return n;
    }
    //! What the chain computed: the loss of life of every source by name (and their sum), the
    //! individual risk of every current node of the grid by its place.
    struct ComputedFigures {
        std::map<std::string, double> lossOfLife;
        std::map<std::pair<double, double>, double> grid;
        double totalLossOfLife = 0;
        bool operator==(const ComputedFigures&) const = default;
    };
    ComputedFigures computedFigures()
    {
        ComputedFigures figures;
        db::Recordset sources = project().query("SELECT 危险源名称, pll FROM 危险源 ORDER BY rowid");
        for (sources.moveFirst(); !sources.eof(); sources.moveNext())
            figures.lossOfLife[sources.field(0).toText()] = sources.field(1).toDouble();
        db::Recordset nodes = project().query("SELECT x, y, risk FROM 个人风险点 WHERE yselect<>0");
        for (nodes.moveFirst(); !nodes.eof(); nodes.moveNext())
            figures.grid[{nodes.field(0).toDouble(), nodes.field(1).toDouble()}] = nodes.field(2).toDouble();
        figures.totalLossOfLife = number("SELECT total(pll) FROM 危险源");
        return figures;
    }
    db::Database& project() { return *window->projectDb; }
    db::Database& system() { return *window->systemDb; }
    double number(const std::string& sql, const db::Params& params = {})
    {
        return project().scalar(sql, params).toDouble();
    }

    ExampleProgramFolder program;
    ScriptedDialogs dialogs;
    std::unique_ptr<Formtest> window;
};

} // namespace quarnel::test
