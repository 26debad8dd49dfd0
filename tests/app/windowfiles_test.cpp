// The files that build widgets build, wire and show: none of them holds SQL text or asks
// the database to run a statement, open a table or hold a transaction. That work lives in
// the plain stores beside them, which are tested without a window. Every source under src/
// is read: a widget file is a form*.cpp file, layerpanel.cpp, or any file that includes a
// header of Qt's widgets module, directly or through one of our own headers.
#include "support/sourcetext.h"
#include "support/buildfolders.h"

#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QString>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

//! One thing a widget file must not hold.
struct Finding {
    int line = 0;
    std::string what;
};

//! SQL in a literal: an upper-case keyword, a statement's opening words in any case, or a
//! bound-value placeholder.
const QRegularExpression sqlKeyword(QStringLiteral(
    R"(\b(SELECT|INSERT|UPDATE|DELETE|FROM|WHERE|VALUES|CREATE|ALTER|DROP|PRAGMA)\b)"));
const QRegularExpression sqlStatement(
    QStringLiteral(R"(\bselect\b.*\bfrom\b|\binsert\s+into\b|\bdelete\s+from\b|\bupdate\s+\S+\s+set\b|)"
                   R"(\b(create|drop|alter)\s+table\b|=\s*\?)"),
    QRegularExpression::CaseInsensitiveOption);
//! A call that runs a statement or opens a table, a row written through a recordset, or a
//! transaction.
const QRegularExpression databaseCall(QStringLiteral(
    R"((\.|->)\s*(table|query|execute|executeScript|scalar|fieldNames|addField|hasTable|setField|addNew)\s*\(|)"
    R"(\b(Transaction|RepeatedStatement)\b)"));

std::vector<Finding> findingsIn(const std::string& source)
{
    std::vector<Finding> found;
    const quarnel::test::SourceText split = quarnel::test::splitSource(source);
    for (const quarnel::test::SourceLiteral& literal : split.literals) {
        const QString text = QString::fromStdString(literal.text);
        if (sqlKeyword.match(text).hasMatch() || sqlStatement.match(text).hasMatch())
            found.push_back({literal.line, "SQL text \"" + literal.text + "\""});
    }
    const QString code = QString::fromStdString(split.code);
    for (auto it = databaseCall.globalMatch(code); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        // the match's place in UTF-8 bytes, for its line
        const std::size_t at = code.left(match.capturedStart()).toStdString().size();
        found.push_back({quarnel::test::lineAt(split.code, at), "database call " + match.captured().toStdString()});
    }
    return found;
}

//! The files that #include names: "quoted" ones and <angled> ones apart.
struct Includes {
    std::vector<std::string> quoted;
    std::vector<std::string> angled;
};

Includes includesOf(const std::string& source)
{
    static const QRegularExpression include(QStringLiteral(R"(^\s*#\s*include\s*([<"])([^>"]+)[>"])"),
                                            QRegularExpression::MultilineOption);
    Includes found;
    for (auto it = include.globalMatch(QString::fromStdString(source)); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        (match.captured(1) == QStringLiteral("<") ? found.angled : found.quoted)
            .push_back(match.captured(2).toStdString());
    }
    return found;
}

//! The folder of Qt's widgets module among the include folders the build gives.
fs::path qtWidgetsFolder()
{
    std::stringstream folders(QUARNEL_QT_WIDGETS_INCLUDE_DIRS);
    for (std::string folder; std::getline(folders, folder, '|');)
        if (fs::path(folder).filename() == "QtWidgets")
            return folder;
    return {};
}

std::string readFile(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

//! The sources under src/, by their path below it ("app/layerpanel.cpp").
std::map<std::string, std::string> programSources()
{
    const fs::path root = quarnel::test::sourceFolder() / "src";
    std::map<std::string, std::string> sources;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        const auto ext = entry.path().extension();
        if (entry.is_regular_file() && (ext == ".cpp" || ext == ".h"))
            sources[entry.path().lexically_relative(root).generic_string()] = readFile(entry.path());
    }
    return sources;
}

//! The sources that build widgets.
std::set<std::string> widgetFiles(const std::map<std::string, std::string>& sources, const fs::path& qtWidgets)
{
    std::map<std::string, Includes> includes;
    for (const auto& [name, text] : sources)
        includes[name] = includesOf(text);
    std::map<std::string, bool> known;
    // a file includes a widgets header itself or through one of ours; the include graph has no
    // cycles that matter, and one that would is cut by marking the file first
    std::function<bool(const std::string&)> buildsWidgets = [&](const std::string& name) {
        if (const auto it = known.find(name); it != known.end())
            return it->second;
        known[name] = false;
        bool widgets = false;
        for (const std::string& header : includes[name].angled)
            widgets = widgets || fs::exists(qtWidgets / header);
        for (const std::string& header : includes[name].quoted) {
            const std::string beside = (fs::path(name).parent_path() / header).generic_string();
            const std::string& own = sources.count(header) ? header : beside;
            if (sources.count(own))
                widgets = widgets || buildsWidgets(own);
        }
        return known[name] = widgets;
    };
    std::set<std::string> files;
    for (const auto& [name, text] : sources) {
        const std::string file = fs::path(name).filename().string();
        const bool named = (file.starts_with("form") && file.ends_with(".cpp")) || file == "layerpanel.cpp";
        if (named || buildsWidgets(name))
            files.insert(name);
    }
    return files;
}

} // namespace

TEST(WindowFileCheck, FindsSqlTextAndDatabaseCallsButNotCommentsOrMessages)
{
    struct Case {
        const char* from;
        const char* source;
        std::vector<int> lines; // of the findings, in the order they are reported
    } cases[] = {
        {"a query as text", "auto rs = db.query(std::string(\"SELECT * FROM \") + t);\n", {1, 1}},
        {"a statement in lower case", "\n\nrun(\"update 图层 set 颜色=1\");\n", {3}},
        {"a placeholder beside a column name", "where(std::string(sc::Layer::id) + \"=?\");\n", {1}},
        {"a table opened", "auto rs =\n    projectDb->table(sc::Layer::table);\n", {2}},
        {"a transaction", "db::Database::Transaction transaction(*projectDb);\n", {1}},
        {"a row written", "rs.edit();\nrs.setField(field, value);\nrs.update();\n", {2}},
        {"comments", "// SELECT * FROM 图层\n/* projectDb->table(x); */ x = 1;\n", {}},
        {"messages and captions", "inform(QStringLiteral(\"确定要删除该危险源吗？\"));\nsetText(\"Select\");\n", {}},
        {"widget calls of like names", "Pic1->update();\nlist->edit(index);\nmenu.setDefaultAction(a);\n", {}},
        {"a store called", "storeLayerShown(*projectDb, index, 1);\n", {}},
    };
    for (const Case& c : cases) {
        std::vector<int> lines;
        for (const Finding& f : findingsIn(c.source))
            lines.push_back(f.line);
        EXPECT_EQ(lines, c.lines) << c.from;
    }
}

TEST(WindowFiles, HoldNoSqlTextAndOpenNoTable)
{
    const fs::path qtWidgets = qtWidgetsFolder();
    ASSERT_TRUE(fs::exists(qtWidgets / "QWidget")) << "the widgets module's headers: " << qtWidgets;
    const auto sources = programSources();
    const std::set<std::string> files = widgetFiles(sources, qtWidgets);
    // the walk reaches the window files, by name and by what they include
    for (const char* known : {"app/layerpanel.cpp", "app/formtest.cpp", "basedata/formwhp.cpp",
                              "hazards/formtest_hazardsources.cpp", "risk/formtest_contours.cpp",
                              "platform/popupmenu.cpp", "platform/picturebox.h"})
        EXPECT_TRUE(files.count(known)) << known << " is not taken for a widget file";
    for (const char* plain : {"app/layerstore.cpp", "hazards/hazardsourceview.cpp", "risk/contourcadexport.cpp",
                              "platform/db/database.cpp"})
        EXPECT_FALSE(files.count(plain)) << plain << " builds no widget";

    for (const std::string& file : files)
        for (const Finding& f : findingsIn(sources.at(file)))
            ADD_FAILURE() << "src/" << file << ":" << f.line << ": " << f.what
                          << "\n  a file that builds widgets calls a plain store for this";
}
