// The contour panel driven by control names: level settings, tracing, drawing,
// the picture and CAD exports, the CAD reference point and the risk read-out.
#include "map/mapviewfixture.h"
#include "platform/db/recordset.h"
#include "risk/contourtracing.h"
#include "support/databasecomparison.h"
#include "support/programfoldercopy.h"
#include "support/pythonreader.h"

#include <QCheckBox>
#include <QComboBox>
#include <QApplication>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>

namespace quarnel::test {
namespace {

// Pure red, the colour that level 1's stored colour 255 is drawn in; the tracing test counts
// pixels of exactly this colour, so anything drawn in another shade is not counted.
const QColor red(255, 0, 0);

// The fixture opens a project at risk stage 3 with one contour level set and a smooth risk hill
// stored node by node, then shows it on the map, so every test starts with the panel openable and
// nothing traced yet.
class ContourPanel : public MapViewFixture {
protected:
    void SetUp() override
    {
        MapViewFixture::SetUp();
        // A jindu of 3 is the stage that lets the panel open; the gating test lowers it to 2 to
        // get the refusal.
        project.insert("事故情景", {{"id", 1}, {"jindu", 3}});
        // Only level 1 is selected, at 1E-5 in colour 255; colours pack as R + 256·G + 65536·B,
        // which is why blue later reads 16711680. 追踪1 '0' marks the level as untraced, and jisuan
        // 0 gives the domino hint that the level test reads.
        project.db().execute("UPDATE 风险等值 SET 间隔=10, \"1线选\"=1, \"1线值\"='1E-5', \"1线色\"=255, "
                             "\"2线选\"=0, \"3线选\"=0, \"4线选\"=0, \"5线选\"=0, 追踪1='0', jisuan=0");
        // a hill of risk around (300, 200) on the 600 m × 450 m map, every node stored
        db::Database::Transaction tx(project.db());
        // This makes 21 × 21 = 441 nodes 10 m apart, from 200 to 400 m in each axis. The risk
        // peaks at 1E-4 in the centre and falls to 1E-5 where r² = 2000·ln 10, about 67.9 m out,
        // inside the grid's 100 m half-width.
        for (float x = 200; x <= 400; x += 10)
            for (float y = 100; y <= 300; y += 10) {
                const float r2 = (x - 300) * (x - 300) + (y - 200) * (y - 200);
                project.insert("个人风险点", {{"x", x}, {"y", y}, {"risk", 1e-4f * std::exp(-r2 / 2000.0f)},
                                              {"yselect", -1}});
            }
        // All 441 rows are committed together, before showProject draws the map.
        tx.commit();
        showProject();
    }
    void TearDown() override
    {
        // Clears the window's handle on the project database before the base fixture tears down,
        // as the reopening case below does before it closes the fixture's connection.
        window->projectDb = nullptr;
        MapViewFixture::TearDown();
    }
    // Reads one column of the single 风险等值 row as text. Column names that start with a digit, such
    // as 2线值, must be passed already wrapped in double quotes.
    std::string field(const std::string& column)
    {
        return project.db().scalar("SELECT " + column + " FROM 风险等值").toText();
    }
    // Opens the contour panel from its menu entry and stops the test at once if the frame stayed
    // hidden.
    void openPanel()
    {
        window->mnu_huafxdzx_x_Click();
        ASSERT_FALSE(window->Framefxren->isHidden());
    }
};

// Two refusals are checked in turn: a scenario below stage 3 is told the risk calculation has not
// been done, and with no scenario at all the user is told to add a hazard source. Either way the
// frame stays hidden.
TEST_F(ContourPanel, OpeningIsGatedOnTheRiskStage)
{
    project.db().execute("UPDATE 事故情景 SET jindu=2");
    dialogs.expectMessage(QStringLiteral("没有经过个人风险计算，不能输出个人风险等值线！"));
    window->mnu_huafxdzx_x_Click();
    EXPECT_TRUE(window->Framefxren->isHidden());
    project.db().execute("DELETE FROM 事故情景");
    dialogs.expectMessage(QStringLiteral("没有危险源信息！请添加危险源。"));
    window->mnu_huafxdzx_x_Click();
    EXPECT_TRUE(window->Framefxren->isHidden());
}

TEST_F(ContourPanel, LevelSettingsAreWrittenAtOnce)
{
    openPanel();
    EXPECT_EQ(window->LblDMN->text(), QStringLiteral("提示：事故的多米诺影响没有计算。"));
    EXPECT_EQ(window->Cmbkuan->currentText(), QStringLiteral("3"));
    // jisuan is set to −1 first, so that the reset to 0 caused by the level change can be seen.
    project.db().execute("UPDATE 风险等值 SET jisuan=-1");
    // Level 2's mantissa 3 and exponent −7 are written as "3E-7" as soon as the second slider
    // moves, and the two labels show the halves as 3*10 and -7.
    window->HS2[1]->setValue(3);
    window->HS1[1]->setValue(-7);
    EXPECT_EQ(field("\"2线值\""), "3E-7");
    EXPECT_EQ(window->Lblqian[1]->text(), QStringLiteral("3*10"));
    EXPECT_EQ(window->Lblhou[1]->text(), QStringLiteral("-7"));
    EXPECT_EQ(field("jisuan"), "0") << "a level change resets the domino flag";
    EXPECT_EQ(field("追踪2"), "0") << "and leaves the traced column as it was";

    // Each click on a level's check box writes 1 or 0 to its 线选 column straight away.
    window->Chkfx[4]->click();
    EXPECT_EQ(field("\"5线选\""), "1");
    window->Chkfx[4]->click();
    EXPECT_EQ(field("\"5线选\""), "0");

    // Blue comes back as 0 + 256·0 + 65536·255 = 16711680; the cancelled dialog after it must
    // leave that value in place.
    dialogs.answerColour(QColor(0, 0, 255));
    window->Piccolor_Click(0);
    EXPECT_EQ(field("\"1线色\""), "16711680");
    dialogs.answerColour(std::nullopt);
    window->Piccolor_Click(0);
    EXPECT_EQ(field("\"1线色\""), "16711680") << "a cancelled colour dialog changes nothing";
}

TEST_F(ContourPanel, TracedContourIsDrawnInItsColour)
{
    openPanel();
    // Drawing before tracing brings only the not-yet-traced message, because 追踪1 still holds '0'.
    dialogs.expectMessage(QStringLiteral("您选择的风险等值线还未追踪过，请先进行等值线追踪！"));
    window->CMDFXDZ->click();

    dialogs.expectMessage(QStringLiteral("等值线追踪完毕！"));
    // Tracing stores the traced level in 追踪1, and that value is what lets the later draw go ahead.
    window->Cmddzcz->click();
    EXPECT_EQ(field("追踪1"), "1E-5");
    EXPECT_FALSE(window->CMDBREAK->isEnabled()) << "the stop button is disabled after the run";

    // The plain map holds no pure red, so every red pixel counted after drawing belongs to the
    // contour.
    ASSERT_EQ(pixelsOf(red), 0);
    window->CMDFXDZ->click();
    const int drawn = pixelsOf(red);
    EXPECT_GT(drawn, 100) << "the 1E-5 contour around the hill is drawn in red";
    // the contour lies about 96 m from (300, 200): at 10 twips per metre and 15 twips per
    // pixel that is a ring of radius 64 pixels around pixel (200, 166)
    const QImage& image = window->Pic1->image();
    // The 1E-5 contour lies where 1e-4·exp(−r²/2000) = 1e-5, that is r = √(2000·ln 10) ≈ 67.9 m.
    const double r = std::sqrt(-2000.0 * std::log(0.1));
    int onRing = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y) == red) {
                // The centre (300, 200) m maps to pixel (200, 300 − 133.3). At 10 twips per metre
                // and 15 twips per pixel there are 1.5 m per pixel, and y is flipped against a
                // 300-pixel height. The pixel distance times 1.5 is the distance in metres.
                const double d = std::hypot(x - 200.0, y - (300 - 200 * 10 / 15.0)) * 1.5;
                // A pixel counts as on the ring when its distance is within 12 m of the radius,
                // that is 8 pixels either side.
                if (std::abs(d - r) < 12)
                    ++onRing;
            }
    // At least nine in ten red pixels must sit on the ring, so a contour drawn off centre or at
    // the wrong level fails.
    EXPECT_GT(onRing, drawn * 9 / 10);

    window->Cmdqkline->click();
    EXPECT_EQ(pixelsOf(red), 0) << "清理地图 redraws the plain map";
}

TEST_F(ContourPanel, PictureExport)
{
    openPanel();
    const auto file = project.folder() / "个人风险等值线";
    // The typed name has no extension; the file is looked for under exactly that name and must
    // still load as a BMP.
    dialogs.answerSaveFile(qpath(file));
    window->Cmdoutdzx->click();
    EXPECT_TRUE(std::filesystem::exists(file)) << "written under exactly the typed name";
    EXPECT_FALSE(QImage(qpath(file), "BMP").isNull());

    // A path inside a folder that does not exist makes the save fail, and the failure is reported
    // in a message.
    dialogs.answerSaveFile(qpath(project.folder() / "no such folder" / "x.bmp"));
    dialogs.expectMessage(QStringLiteral("图片文件存盘失败！"));
    window->Cmdoutdzx->click();

    dialogs.answerSaveFile(std::nullopt);
    window->Cmdoutdzx->click(); // a cancelled dialog stays silent
}

//! The bytes of a file, to see that a refused export left it alone.
std::string bytesOf(const std::filesystem::path& file)
{
    // Reads the whole file in binary; a file that cannot be opened yields an empty string.
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST_F(ContourPanel, ThePictureNeverReplacesTheProjectsOwnFilesNorGoesOntoAFolder)
{
    openPanel();
    const auto folder = project.folder();
    std::filesystem::create_directory(folder / "等值线图");
    std::filesystem::create_directory(folder / "子目录");
    // held is left empty where no file exists beforehand to compare against, as for the journal
    // and the folder.
    struct Case {
        const char* what;
        std::filesystem::path chosen;
        std::filesystem::path held; //!< the file that must stay as it was
        const char* says;
    } cases[] = {
        {"the project database", folder / "voxdball.mdb", folder / "voxdball.mdb", "“voxdball.mdb”是本项目的项目数据库"},
        {"the database reached through another spelling of the folder", folder / "子目录" / ".." / "VOXDBALL.MDB",
         folder / "voxdball.mdb", "“VOXDBALL.MDB”是本项目的项目数据库"},
        {"the database engine's journal", folder / "voxdball.mdb-journal", {},
         "“voxdball.mdb-journal”是本项目的项目数据库的日志文件"},
        {"the regional map", folder / "MAP.BMP", folder / "MAP.BMP", "“MAP.BMP”是本项目的区域地图"},
        {"a folder", folder / "等值线图", {}, "“等值线图”是一个文件夹"},
    };
    // Each case queues the chosen path and the expected refusal, and both answers must be used up.
    // The refusal is matched against the name in the spelling chosen, even when the path reaches
    // the database through another folder.
    for (const Case& c : cases) {
        const std::string before = c.held.empty() ? std::string() : bytesOf(c.held);
        dialogs.answerSaveFile(qpath(c.chosen));
        dialogs.expectMessage(QString::fromUtf8(c.says));
        window->Cmdoutdzx->click();
        EXPECT_EQ(dialogs.pendingAnswers(), 0u) << c.what << ": the refusal is shown";
        if (!c.held.empty()) {
            EXPECT_TRUE(sameBytes(before, bytesOf(c.held))) << c.what << ": the file stays as it was";
        }
    }
    // After all five refusals the journal name must not have been created, the folder must stay
    // empty, and the database must still read its single 风险等值 row.
    EXPECT_FALSE(std::filesystem::exists(folder / "voxdball.mdb-journal")) << "nothing was written as the journal";
    EXPECT_TRUE(std::filesystem::is_empty(folder / "等值线图"));
    EXPECT_EQ(project.db().scalar("SELECT count(*) FROM 风险等值").toInt(), 1) << "the database still reads";
}

//! A program folder whose own files are files of its own (not links to the build's; the
//! databases and the model library are copied already), so that a test may see that none of
//! them was replaced. The program itself is a small stand-in:
//! only its name matters, and nothing runs it.
class OwnProgramFolder : public ProgramFolderCopy {
public:
    // Each listed entry starts as a symlink into the build; it is swapped for a real recursive
    // copy, so a write through that name would change this folder's own file and be detected.
    OwnProgramFolder()
    {
        for (const char* name :
             {"quarnel.conf", "事故后果表.xlsx", "pll表.xlsx", "应急能力评价结果.xlsx", "help"}) {
            const std::filesystem::path copy = *this / name;
            const std::filesystem::path built = std::filesystem::read_symlink(copy);
            std::filesystem::remove(copy);
            std::filesystem::copy(built, copy, std::filesystem::copy_options::recursive);
        }
        // The program file is replaced by a small text file, since only its name is checked.
        std::filesystem::remove(*this / "Quarnel");
        std::ofstream(*this / "Quarnel") << "a stand-in for the program";
    }
};

// Whatever folder the analyst picks, the picture replaces no file of the program folder (the
// next start or New would fail) and no other project's database: each is refused by name
// and stays as it was, and no journal is made where none was.
TEST_F(ContourPanel, ThePictureNeverReplacesTheProgramsFilesNorAnotherProjectsDatabase)
{
    // The window is rebuilt on this program folder and loaded anew, so the export checks run
    // against its files; the old window's database handle is cleared first.
    const OwnProgramFolder program;
    window->projectDb = nullptr;
    window = std::make_unique<Formtest>(dialogs, program.qpath());
    ASSERT_TRUE(window->Form_Load());
    showProject();
    openPanel();

    // A second project folder holds a copy of the project database and three engine files, so
    // refusals by file name are tested away from the open project.
    TempFolder other;
    std::filesystem::copy_file(project.databasePath(), other / "voxdball.mdb");
    for (const char* engineFile : {"voxdball.mdb-journal", "voxdball.mdb-wal", "voxdball.mdb-shm"})
        std::ofstream(other / engineFile) << "the engine's " << engineFile;
    struct Case {
        std::filesystem::path chosen;
        const char* says;
    } cases[] = {
        {program / "voxMDBsy.mdb", "“voxMDBsy.mdb”是程序的系统数据库，导出不能替换它。请另选文件名！"},
        {program / "voxdba.mdb", "“voxdba.mdb”是程序的项目模板数据库，导出不能替换它。请另选文件名！"},
        {program / "voxMDBsy.mdb-journal", "“voxMDBsy.mdb-journal”是程序的系统数据库的日志文件，导出不能替换它。请另选文件名！"},
        {program / "quarnel.conf", "“quarnel.conf”是程序的设置文件，导出不能替换它。请另选文件名！"},
        {program / "事故后果表.xlsx", "“事故后果表.xlsx”是程序的表格模板，导出不能替换它。请另选文件名！"},
        {program / "pll表.xlsx", "“pll表.xlsx”是程序的表格模板，导出不能替换它。请另选文件名！"},
        {program / "应急能力评价结果.xlsx", "“应急能力评价结果.xlsx”是程序的表格模板，导出不能替换它。请另选文件名！"},
        {program / "help" / "index.html", "“index.html”在程序的帮助文件夹里，导出不能写进这个文件夹。请另选文件名！"},
        {program / "Quarnel", "“Quarnel”是程序的可执行文件，导出不能替换它。请另选文件名！"},
        {program / "libQuarn2.so", "“libQuarn2.so”是程序的模型库，导出不能替换它。请另选文件名！"},
        {program / "components.reg", "“components.reg”是程序的组件注册文件，导出不能替换它。请另选文件名！"},
        {other / "voxdball.mdb", "“voxdball.mdb”是项目数据库的文件名，导出不能使用它，以免替换某个项目的数据库。请另选文件名！"},
        {other / "VOXDBALL.MDB-journal",
         "“VOXDBALL.MDB-journal”是项目数据库的日志文件的文件名，导出不能使用它，以免替换某个项目的数据库。请另选文件名！"},
        {other / "voxdball.mdb-wal",
         "“voxdball.mdb-wal”是项目数据库的日志文件的文件名，导出不能使用它，以免替换某个项目的数据库。请另选文件名！"},
        {other / "voxdball.mdb-shm",
         "“voxdball.mdb-shm”是项目数据库的日志文件的文件名，导出不能使用它，以免替换某个项目的数据库。请另选文件名！"},
    };
    for (const Case& c : cases) {
        // A path that already exists must keep its bytes. One that did not exist must still be
        // absent, and symlink_status is used so that a dangling link would count as present.
        const bool existed = std::filesystem::exists(c.chosen);
        const std::string before = existed ? bytesOf(c.chosen) : std::string();
        dialogs.answerSaveFile(qpath(c.chosen));
        dialogs.expectMessage(QString::fromUtf8(c.says));
        window->Cmdoutdzx->click();
        EXPECT_EQ(dialogs.pendingAnswers(), 0u) << c.chosen << ": the refusal is shown";
        EXPECT_TRUE(dialogs.messages().contains(QString::fromUtf8(c.says))) << c.chosen << ": word for word";
        if (existed) {
            EXPECT_TRUE(sameBytes(before, bytesOf(c.chosen))) << c.chosen << ": the file stays as it was";
        } else {
            EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(c.chosen))) << c.chosen;
        }
    }

    // a name of the program's in another folder is the analyst's to use
    const auto free = project.folder() / "quarnel.conf";
    // quarnel.conf outside the program folder is an ordinary name, and the picture is saved there
    // as a BMP.
    dialogs.answerSaveFile(qpath(free));
    window->Cmdoutdzx->click();
    EXPECT_FALSE(QImage(qpath(free), "BMP").isNull());
}

//! A key event on the export button, as the keyboard delivers it to the focused button; a held
//! key repeats as releases and presses marked as repeated.
void sendKey(QWidget* button, QEvent::Type type, int key, bool autoRepeat = false)
{
    // The event carries no text and no modifiers; autoRepeat marks the events sent while a key is
    // held.
    QKeyEvent event(type, key, Qt::NoModifier, QString(), autoRepeat);
    QApplication::sendEvent(button, &event);
}

TEST_F(ContourPanel, OnlyAKeyPressedAndReleasedOnTheButtonArmsTheCadExport)
{
    openPanel();
    // the key that closes the save dialog is pressed in the dialog and released on the button
    const struct {
        const char* name;
        int key;
        std::optional<QString> answer;
    } closings[] = {
        {"Esc cancels the dialog", Qt::Key_Escape, std::nullopt},
        {"Enter saves the picture", Qt::Key_Return, qpath(project.folder() / "a")},
        {"a lone release of another key", Qt::Key_Tab, std::nullopt},
    };
    for (const auto& closing : closings) {
        // Each closing key reaches the button only as a release, as when the key that closes the
        // dialog is let go over the button; no such case may arm the CAD export.
        dialogs.answerSaveFile(closing.answer);
        window->Cmdoutdzx->click();
        sendKey(window->Cmdoutdzx, QEvent::KeyRelease, closing.key);
        EXPECT_FALSE(window->cadExportArmed) << closing.name;
        // Each case saves to its own file, named after the key code, so a file left by an earlier
        // case cannot pass the check.
        const auto file = project.folder() / (std::string("after ") + std::to_string(closing.key));
        dialogs.answerSaveFile(qpath(file));
        window->Cmdoutdzx->click();
        EXPECT_TRUE(std::filesystem::exists(file)) << closing.name << ": the next click exports the picture";
        EXPECT_TRUE(window->mapMode.isEmpty()) << closing.name;
    }

    // a key pressed and released on the button arms it: the next click asks for the CAD point
    sendKey(window->Cmdoutdzx, QEvent::KeyPress, Qt::Key_Control);
    sendKey(window->Cmdoutdzx, QEvent::KeyRelease, Qt::Key_Control);
    EXPECT_TRUE(window->cadExportArmed);
    window->Cmdoutdzx->click();
    // Once armed, the click puts the map into "cad" mode instead of writing a picture.
    EXPECT_EQ(window->mapMode, QStringLiteral("cad"));
}

// a key held on the button repeats: the export is armed when the key is let go, not before
TEST_F(ContourPanel, AHeldKeyArmsTheCadExportOnlyWhenReleased)
{
    openPanel();
    // One press, then three repeated release-and-press pairs as a held key sends them, then the
    // real release; only that last release arms the export.
    sendKey(window->Cmdoutdzx, QEvent::KeyPress, Qt::Key_A);
    for (int repeat = 0; repeat < 3; ++repeat) {
        sendKey(window->Cmdoutdzx, QEvent::KeyRelease, Qt::Key_A, true);
        sendKey(window->Cmdoutdzx, QEvent::KeyPress, Qt::Key_A, true);
        EXPECT_FALSE(window->cadExportArmed) << "repeat " << repeat;
    }
    sendKey(window->Cmdoutdzx, QEvent::KeyRelease, Qt::Key_A);
    EXPECT_TRUE(window->cadExportArmed);
}

TEST_F(ContourPanel, TheCadExportIsDisarmedWhenThePanelGoes)
{
    // armed, then the panel goes and comes back: the next click exports the picture
    const struct {
        const char* name;
        // Each way leaves the panel while the export is armed; afterwards, reopening the panel and
        // clicking must save the picture with no CAD mode.
        std::function<void()> leave;
    } ways[] = {
        {"关闭", [&] { window->Cmdclosefx->click(); }},
        {"another panel", [&] { window->mnu_datawxy_Click(); }},
        {"the project opened again",
         [&] {
             window->projectDb = nullptr; // the fixture's connection stays the fixture's
             project.close();
             dialogs.answerOpenFile(qpath(project.databasePath()));
             window->mnu_openpjxm_Click();
             // ASSERT_TRUE inside the lambda ends only the lambda; the failure is still recorded
             // for the test.
             ASSERT_TRUE(window->projectOpen);
         }},
    };
    for (const auto& way : ways) {
        openPanel();
        // Tab pressed and released on the button arms the export before each way is tried.
        sendKey(window->Cmdoutdzx, QEvent::KeyPress, Qt::Key_Tab);
        sendKey(window->Cmdoutdzx, QEvent::KeyRelease, Qt::Key_Tab);
        ASSERT_TRUE(window->cadExportArmed) << way.name;
        way.leave();
        openPanel();
        const auto file = project.folder() / (std::string("after ") + way.name);
        dialogs.answerSaveFile(qpath(file));
        window->Cmdoutdzx->click();
        EXPECT_TRUE(std::filesystem::exists(file)) << way.name << ": the click exports the picture";
        EXPECT_TRUE(window->mapMode.isEmpty()) << way.name << ": no CAD reference point is asked for";
    }
}

TEST_F(ContourPanel, CadExportThroughTheReferencePoint)
{
    openPanel();
    dialogs.expectMessage(QStringLiteral("等值线追踪完毕！"));
    window->Cmddzcz->click();

    // Shift pressed and released arms the export; the click then asks for the reference point on
    // the map.
    sendKey(window->Cmdoutdzx, QEvent::KeyPress, Qt::Key_Shift);
    sendKey(window->Cmdoutdzx, QEvent::KeyRelease, Qt::Key_Shift);
    window->Cmdoutdzx->click();
    EXPECT_EQ(window->mapMode, QStringLiteral("cad"));
    EXPECT_EQ(window->Lbltishi->text(), QStringLiteral("提示：请用鼠标点击图上的某一点，然后输入该点在CAD图中的坐标。"));

    // a press at picture (1000, H − 2000) with mapScale 10 is the world point (100, 200)
    const float height = window->Pic1->heightTwips();
    // The four queued answers are used in order at a single press. The first two are asked again,
    // the third brings the bad-coordinate message, and the fourth, with a full-width comma, is
    // accepted.
    dialogs.answerInput(QStringLiteral("500 800"));                // no comma: asked again
    dialogs.answerInput(QStringLiteral("500,"));                   // empty part: asked again
    dialogs.answerInput(QStringLiteral("abc,800"));                // not a number: message
    dialogs.expectMessage(QStringLiteral("  输入的坐标值有问题！"));
    dialogs.answerInput(QStringLiteral("500，800"));               // full-width comma
    dialogs.expectMessage(QStringLiteral("个人风险等值线文件生成完毕："));
    window->CadReferencePointPress(1000, height - 2000);
    // Each offset is the typed CAD coordinate less the pressed world point: 500 − 100 = 400 and
    // 800 − 200 = 600.
    EXPECT_FLOAT_EQ(window->cadOffsetX, 400);
    EXPECT_FLOAT_EQ(window->cadOffsetY, 600);
    EXPECT_FALSE(window->cadExportArmed);
    EXPECT_TRUE(window->mapMode.isEmpty());

    const auto drawing = project.folder() / "个人风险等值线（CAD）.dxf";
    ASSERT_TRUE(std::filesystem::exists(drawing));
    // ezdxf reads the drawing on its own and prints three things: whether every polyline is on
    // layer risk with weight 211 and red true colour, their mean point rounded to tens, and the
    // sorted LINE entities.
    const test::ReaderRun run = test::runPythonReader(project.folder(), "import sys, ezdxf\n"
                                                          "doc = ezdxf.readfile(sys.argv[1])\n"
                                                          "msp = doc.modelspace()\n"
                                                          "polys = msp.query('LWPOLYLINE')\n"
                                                          "lines = msp.query('LINE')\n"
                                                          "print(len(polys) > 0, all(p.dxf.layer == 'risk' and p.dxf.lineweight == 211 and p.dxf.true_color == 0xFF0000 for p in polys))\n"
                                                          "pts = [q for p in polys for q in p.get_points()]\n"
                                                          "cx = sum(q[0] for q in pts) / len(pts); cy = sum(q[1] for q in pts) / len(pts)\n"
                                                          "print(round(cx / 10) * 10, round(cy / 10) * 10)\n"
                                                          "print(sorted((tuple(round(v) for v in l.dxf.start)[:2], tuple(round(v) for v in l.dxf.end)[:2], l.dxf.true_color) for l in lines))\n",
                                                          drawing);
    ASSERT_EQ(run.status, 0) << run.output;
    // the hill's centre (300, 200) lands at (700, 800) after the shift; the cross is green at (500, 800)
    EXPECT_EQ(run.output, "True True\n700 800\n"
                      "[((495, 800), (505, 800), 65280), ((500, 795), (500, 805), 65280)]\n");
}

TEST_F(ContourPanel, EmptyCadAnswerCancels)
{
    // The armed CAD state is set directly, without opening the panel, so only the press handling
    // is exercised.
    window->cadExportArmed = true;
    window->mapMode = QStringLiteral("cad");
    // A cancelled coordinate dialog ends the CAD export without writing anything.
    dialogs.answerInput(std::nullopt);
    window->CadReferencePointPress(100, 100);
    // The last dialog shown must be the coordinate prompt, with its example and its title.
    ASSERT_FALSE(dialogs.shown().empty());
    const ShownDialog& asked = dialogs.shown().back();
    EXPECT_EQ(asked.kind, DialogKind::Input);
    EXPECT_EQ(asked.text, QStringLiteral("输入该点在CAD图上的坐标(x,y)，清空表示忽略。例如：63965.58,192963.29"));
    EXPECT_EQ(asked.title, QStringLiteral("确定在CAD上的坐标"));
    EXPECT_FALSE(window->cadExportArmed);
    EXPECT_TRUE(window->mapMode.isEmpty());
    EXPECT_TRUE(window->Lbltishi->isHidden());
}

TEST_F(ContourPanel, RiskAtThePointerComesFromTheNodeWithinOneStep)
{
    // The risk-at-pointer menu entry puts the map into "Grfx" mode.
    window->mnu_dianfx_x_Click();
    EXPECT_EQ(window->mapMode, QStringLiteral("Grfx"));
    const float height = window->Pic1->heightTwips();
    struct Case { const char* name; float x; float y; QString expected; };
    // At (295, 195) the reading comes from the node at (300, 200), 5 m to the north-east, whose
    // risk is the peak 1E-4. At (405, 200) there is no reading although node (400, 200) lies 5 m
    // west. At (100, 50) every node is more than a step away.
    const Case cases[] = {
        {"at the node (300, 200)", 300, 200, QStringLiteral("1.00E-4")},
        {"between nodes: the node north-east of it", 295, 195, QStringLiteral("1.00E-4")},
        {"east of the grid", 405, 200, QStringLiteral("没有风险!")},
        {"far south-west: no node within a step", 100, 50, QStringLiteral("没有风险!")},
    };
    for (const Case& c : cases) {
        // Metres become twips by × 10, and y is measured down from the top of the picture, hence
        // height − y·10.
        window->ShowRiskAtPointer(c.x * 10, height - c.y * 10);
        EXPECT_EQ(window->Lblnddhy->text(), c.expected) << c.name;
    }
}

} // namespace
} // namespace quarnel::test
