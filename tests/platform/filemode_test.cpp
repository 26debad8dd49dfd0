// Files the program writes into a project folder through a temporary file, or copies
// there, get the mode the user's umask gives a plain new file: not the temporary file's
// private 0600, not the mode of the file they were copied from.

#include "basedata/enterprisedocument.h"
#include "map/pictureimport.h"
#include "map/storedpicturename.h"
#include "platform/core/dxfwriter.h"
#include "platform/core/filemode.h"
#include "platform/workbook/workbook.h"
#include "support/fixtureproject.h"
#include "support/tempfolder.h"

#include <QImage>
#include <fstream>
#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace quarnel;
namespace fs = std::filesystem;

namespace {

//! The umask for the life of the object.
class UmaskScope {
public:
    explicit UmaskScope(mode_t mask) : previous_(::umask(mask)) {}
    ~UmaskScope() { ::umask(previous_); }
    UmaskScope(const UmaskScope&) = delete;
    UmaskScope& operator=(const UmaskScope&) = delete;

private:
    mode_t previous_;
};

mode_t modeOf(const fs::path& file)
{
    struct stat status {};
    EXPECT_EQ(::stat(file.c_str(), &status), 0) << file;
    return status.st_mode & 07777;
}

QString q(const fs::path& path) { return QString::fromStdString(path.string()); }

//! A picture whose own mode is private, so that neither a temporary file's mode nor the
//! source's mode can pass for the mode of a new file.
fs::path privatePicture(const fs::path& folder, const char* name)
{
    QImage image(8, 6, QImage::Format_RGB32);
    image.fill(Qt::blue);
    const fs::path file = folder / name;
    EXPECT_TRUE(image.save(q(file), "BMP"));
    ::chmod(file.c_str(), 0600);
    return file;
}

} // namespace

TEST(FileMode, WrittenFilesGetTheModeOfAPlainNewFile)
{
    for (mode_t mask : {mode_t(0022), mode_t(0027), mode_t(0002)}) {
        SCOPED_TRACE("umask " + std::to_string(mask));
        UmaskScope umask(mask);
        test::FixtureProject project;
        test::TempFolder elsewhere;
        const fs::path folder = project.folder();
        std::ofstream(folder / "plain.txt") << "a file the analyst makes";
        const mode_t plain = modeOf(folder / "plain.txt");
        ASSERT_EQ(plain, 0666 & ~mask);
        EXPECT_EQ(newFileMode(), plain);

        {
            PictureImport import(q(privatePicture(elsewhere.path(), "site.bmp")), q(folder));
            ASSERT_TRUE(import.ok());
            ASSERT_TRUE(import.commit());
            import.keep();
        }
        EXPECT_EQ(modeOf(folder / "SITE.BMP"), plain) << "the copied map picture";

        {
            // an older version's path is copied in under its bare name, never over another file
            PictureImport copy(q(privatePicture(elsewhere.path(), "old.bmp")), q(folder), QStringLiteral("OLD.BMP"),
                               false);
            ASSERT_TRUE(copy.ok());
            ASSERT_TRUE(copy.commit());
            copy.keep();
        }
        EXPECT_EQ(modeOf(folder / "OLD.BMP"), plain) << "an older version's picture copied in";

        const int enterprise = project.addEnterprise("甲厂");
        const fs::path document = elsewhere / "report.xls";
        std::ofstream(document) << "report";
        ::chmod(document.c_str(), 0600);
        ASSERT_TRUE(basedata::attachEnterpriseDocument(project.db(), enterprise, folder, document.string()));
        EXPECT_EQ(modeOf(folder / "REPORT.XLS"), plain) << "the enterprise document";

        workbook::Workbook book = workbook::Workbook::open(test::programFolder() / fs::u8path("pll表.xlsx"));
        book.sheet(1).setText(3, 1, "储罐");
        book.saveAs(folder / fs::u8path("pll表OK.xlsx"));
        EXPECT_EQ(modeOf(folder / fs::u8path("pll表OK.xlsx")), plain) << "a workbook";

        DxfWriter dxf;
        dxf.addLine("risk", 0, 0, 10, 10, DxfWriter::Rgb{255, 0, 0});
        const fs::path drawing = folder / fs::u8path("个人风险等值线（CAD）.dxf");
        dxf.save(drawing);
        EXPECT_EQ(modeOf(drawing), plain) << "the DXF";
        ::chmod(drawing.c_str(), 0600);
        dxf.save(drawing);
        EXPECT_EQ(modeOf(drawing), plain) << "the DXF written again";
    }
}
