#include "map/pictureimport.h"

#include "map/mappicture.h"
#include "map/storedpicturename.h"

#include "support/tempfolder.h"

#include <QFile>
#include <QImage>
#include <filesystem>
#include <gtest/gtest.h>

using namespace quarnel;
namespace fs = std::filesystem;

namespace {

QString q(const fs::path& p) { return QString::fromStdString(p.string()); }

void writePicture(const fs::path& file, QColor color, const char* format = "BMP")
{
    QImage image(8, 6, QImage::Format_RGB32);
    image.fill(color);
    ASSERT_TRUE(image.save(q(file), format));
}

QColor colourOf(const fs::path& file)
{
    return QImage(q(file)).pixelColor(0, 0);
}

int filesIn(const fs::path& folder)
{
    int n = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(folder))
        ++n;
    return n;
}

//! A picture wider than the map accepts, a few rows high so that it stays small on disk.
void writeTooWidePicture(const fs::path& file)
{
    QImage image(MapPicture::maxSidePixels + 1, 2, QImage::Format_RGB32);
    image.fill(Qt::gray);
    ASSERT_TRUE(image.save(q(file), "BMP"));
}

} // namespace

TEST(PictureImport, FileNameIsTheLastPartOfEitherSeparator)
{
    EXPECT_EQ(PictureImport::fileNameOf("C:\\maps\\site.jpg"), "site.jpg");
    EXPECT_EQ(PictureImport::fileNameOf("/home/a/region.bmp"), "region.bmp");
    EXPECT_EQ(PictureImport::fileNameOf("plain.bmp"), "plain.bmp");
}

TEST(PictureImport, TheImportAndTheStoredNameFollowOneRule)
{
    // the name an import stores is the name a reopen resolves, blanks and all
    for (const char* chosen : {"/pictures/ site.bmp ", "C:\\pictures\\site.bmp  ", "  site.bmp"}) {
        const QString name = PictureImport::importFileName(chosen);
        EXPECT_EQ(name, QStringLiteral("SITE.BMP")) << chosen;
        const StoredPictureName resolved = resolveStoredPictureName(name.toStdString(), "/project");
        EXPECT_EQ(resolved.fileName, "SITE.BMP") << chosen;
        EXPECT_FALSE(resolved.rewrite) << chosen;
    }
    EXPECT_EQ(resolveStoredPictureName("/old/maps/ site.bmp ", "/project").fileName, "site.bmp");
}

TEST(PictureImport, ANameInUseByAnotherPictureGivesWayToAFreeOne)
{
    test::TempFolder project;
    writePicture(project / "PLAN-2.BMP", Qt::red); // a file no record names
    PicturesInUse inUse;
    inUse.map = "MAP.BMP";
    inUse.drawings = {{1, "PLAN.BMP"}, {2, "plan.bmp"}, {3, "SITE.JPG"}, {4, "REPORT"}};
    struct Case { const char* what; const char* name; PictureOwner owner; const char* result; };
    const Case cases[] = {
        {"the map's own name", "MAP.BMP", PictureOwner::map(), "MAP.BMP"},
        {"a drawing's name for the map", "SITE.JPG", PictureOwner::map(), "SITE-2.JPG"},
        {"the map's name for a drawing", "MAP.BMP", PictureOwner::drawingOf(3), "MAP-2.BMP"},
        {"another drawing's name, past a file of the folder", "PLAN.BMP", PictureOwner::drawingOf(1), "PLAN-3.BMP"},
        {"a drawing's own name", "SITE.JPG", PictureOwner::drawingOf(3), "SITE.JPG"},
        {"a free name", "NEW.BMP", PictureOwner::drawingOf(3), "NEW.BMP"},
        {"the project database", "VOXDBALL.MDB", PictureOwner::drawingOf(3), "VOXDBALL-2.MDB"},
        {"a name without ending", "REPORT", PictureOwner::drawingOf(1), "REPORT-2"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(freePictureName(c.name, inUse, c.owner, project.path()), c.result) << c.what;
}

TEST(PictureImport, ReplacesTheSameNameInTheProjectFolderOnlyOnCommit)
{
    test::TempFolder project;
    test::TempFolder elsewhere;
    writePicture(project / "SITE.BMP", Qt::red);
    writePicture(elsewhere / "site.bmp", Qt::blue);

    {
        PictureImport import(q(elsewhere / "site.bmp"), q(project.path()));
        ASSERT_TRUE(import.ok());
        EXPECT_TRUE(import.copies());
        EXPECT_EQ(import.fileName(), "SITE.BMP");
        EXPECT_EQ(import.image().size(), QSize(8, 6));
        EXPECT_EQ(colourOf(project / "SITE.BMP"), QColor(Qt::red)) << "old picture kept until commit";
        ASSERT_TRUE(import.commit());
        EXPECT_EQ(colourOf(project / "SITE.BMP"), QColor(Qt::blue));
        import.keep();
    }
    EXPECT_EQ(colourOf(project / "SITE.BMP"), QColor(Qt::blue));
    EXPECT_EQ(filesIn(project.path()), 1) << "no temporary file left behind";
}

TEST(PictureImport, AReplacementNotKeptPutsTheOldPictureBack)
{
    // commit happens before the database commits; when that fails, the import is given up
    test::TempFolder project;
    test::TempFolder elsewhere;
    writePicture(project / "SITE.BMP", Qt::red);
    writePicture(elsewhere / "site.bmp", Qt::blue);
    writePicture(elsewhere / "new.bmp", Qt::blue);
    {
        PictureImport import(q(elsewhere / "site.bmp"), q(project.path()));
        ASSERT_TRUE(import.commit());
        EXPECT_EQ(colourOf(project / "SITE.BMP"), QColor(Qt::blue));
        EXPECT_EQ(filesIn(project.path()), 2) << "the new picture and the old one set aside";
    }
    EXPECT_EQ(colourOf(project / "SITE.BMP"), QColor(Qt::red));
    EXPECT_EQ(filesIn(project.path()), 1);
    {
        PictureImport import(q(elsewhere / "new.bmp"), q(project.path()));
        ASSERT_TRUE(import.commit());
        EXPECT_TRUE(fs::exists(project / "NEW.BMP"));
    }
    EXPECT_FALSE(fs::exists(project / "NEW.BMP")) << "a picture that was not there before goes again";
    EXPECT_EQ(filesIn(project.path()), 1);
}

TEST(PictureImport, AnImportNotCommittedLeavesNothing)
{
    test::TempFolder project;
    test::TempFolder elsewhere;
    writePicture(project / "SITE.BMP", Qt::red);
    writePicture(elsewhere / "site.bmp", Qt::blue);
    {
        PictureImport import(q(elsewhere / "site.bmp"), q(project.path()));
        ASSERT_TRUE(import.ok());
    }
    EXPECT_EQ(colourOf(project / "SITE.BMP"), QColor(Qt::red));
    EXPECT_EQ(filesIn(project.path()), 1);
}

TEST(PictureImport, TheTargetItselfIsNotCopied)
{
    test::TempFolder project;
    writePicture(project / "MAP.JPG", Qt::green, "JPG");
    const auto before = fs::last_write_time(project / "MAP.JPG");
    PictureImport import(q(project / "MAP.JPG"), q(project.path()));
    ASSERT_TRUE(import.ok());
    EXPECT_FALSE(import.copies());
    ASSERT_TRUE(import.commit());
    EXPECT_EQ(fs::last_write_time(project / "MAP.JPG"), before);
    EXPECT_EQ(filesIn(project.path()), 1);
}

TEST(PictureImport, RefusedPicturesLeaveTheProjectFolderAlone)
{
    test::TempFolder project;
    test::TempFolder elsewhere;
    writePicture(project / "SITE.BMP", Qt::red);
    {
        QFile text(q(elsewhere / "site.bmp"));
        ASSERT_TRUE(text.open(QIODevice::WriteOnly));
        text.write("not a picture at all");
    }
    writePicture(elsewhere / "other.bmp", Qt::blue, "PNG"); // a PNG under a bmp name
    writeTooWidePicture(elsewhere / "huge.bmp");

    struct Case { const char* file; PictureImport::Problem problem; };
    const Case cases[] = {
        {"site.bmp", PictureImport::Problem::Unreadable},
        {"other.bmp", PictureImport::Problem::Unreadable},
        {"huge.bmp", PictureImport::Problem::TooLarge},
        {"missing.bmp", PictureImport::Problem::Unreadable},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        PictureImport import(q(elsewhere / c.file), q(project.path()));
        EXPECT_EQ(import.problem(), c.problem);
        EXPECT_FALSE(import.commit());
    }
    EXPECT_EQ(colourOf(project / "SITE.BMP"), QColor(Qt::red));
    EXPECT_EQ(filesIn(project.path()), 1);
}
