// Start-up step 5: the nine model objects, created by ProgID from a program
// folder whose library may be registered, unregistered, absent or unable to
// register itself.
#include "app/formtest.h"
#include "models/dispatch.h"
#include "platform/core/componentregistryfile.h"
#include "support/fixtureproject.h"
#include "support/scripteddialogs.h"
#include "support/tempfolder.h"

#include <gtest/gtest.h>

#include <memory>

using namespace quarnel;
namespace fs = std::filesystem;

namespace {

const QString libraryMessage = QStringLiteral("动态链接voxfxDLL库打开失败！");

//! A program folder of its own: the files of the built one, the library only when asked.
class StartUpModels : public ::testing::Test {
protected:
    void installProgramFiles(bool withLibrary)
    {
        for (const char* name : {"voxMDBsy.mdb", "voxdba.mdb", "quarnel.conf"})
            if (fs::exists(test::programFolder() / name))
                fs::copy_file(test::programFolder() / name, folder / name);
        if (withLibrary)
            fs::copy_file(test::programFolder() / "libQuarn2.so", folder / "libQuarn2.so");
    }
    bool load()
    {
        window = std::make_unique<Formtest>(dialogs, QString::fromStdString(folder.path().string()));
        return window->Form_Load();
    }
    std::vector<std::shared_ptr<quarn2::Dispatch>> models() const
    {
        return {window->vaporModel,      window->bleveModel,       window->explosionModel,
                window->gasLeakModel,    window->liquidLeakModel,  window->poolFireModel,
                window->vesselBurstModel, window->toxicCloudModel, window->flammableCloudModel};
    }

    test::TempFolder folder;
    test::ScriptedDialogs dialogs;
    std::unique_ptr<Formtest> window;
};

} // namespace

TEST_F(StartUpModels, AnUnregisteredLibraryIsRegisteredAndTheNineObjectsAreMade)
{
    installProgramFiles(true);
    ASSERT_FALSE(fs::exists(folder / componentRegistryFileName));
    ASSERT_TRUE(load());
    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join("\n").toStdString();

    const char* classes[] = {"VaporClass", "BLEVEClass", "ExplosionClass", "leakgasClass", "leaklqClass",
                             "PoolFireClass", "rqClass", "CpoisonR", "CpoisonNDClass"};
    const auto objects = models();
    for (std::size_t i = 0; i < objects.size(); ++i) {
        ASSERT_NE(objects[i], nullptr) << classes[i];
        EXPECT_EQ(objects[i]->className(), classes[i]);
    }
    EXPECT_EQ(findRegisteredComponent(folder.path(), "Quarn2.VaporClass"), folder / "libQuarn2.so");
}

TEST_F(StartUpModels, AnAbsentLibraryEndsTheProgramBeforeTheSystemDatabase)
{
    installProgramFiles(false);
    dialogs.expectMessage(libraryMessage);
    EXPECT_FALSE(load());
    EXPECT_EQ(dialogs.messages(), QStringList{libraryMessage});
    EXPECT_EQ(window->systemDb, nullptr);
    for (const auto& model : models())
        EXPECT_EQ(model, nullptr);
}

TEST_F(StartUpModels, AFailingRegistrationEndsTheProgram)
{
    installProgramFiles(true);
    fs::create_directory(folder / componentRegistryFileName); // the entry point cannot write its entries
    dialogs.expectMessage(libraryMessage);
    EXPECT_FALSE(load());
    EXPECT_EQ(dialogs.messages(), QStringList{libraryMessage});
    EXPECT_EQ(window->systemDb, nullptr);
}
