// Start-up step 5: the nine model objects, created by ProgID from a program
// folder whose library may be registered, unregistered, absent or unable to
// register itself.
#include "app/formtest.h"
#include "models/dispatch.h"
#include "platform/core/componentregistryfile.h"
#include "support/fifowaitwatch.h"
#include "support/fixtureproject.h"
#include "support/scripteddialogs.h"
#include "support/tempfolder.h"

#include <gtest/gtest.h>

#include <memory>
#include <sys/stat.h>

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
    EXPECT_EQ(dialogs.messages(),
              QStringList{libraryMessage + QStringLiteral("\n组件注册文件“components.reg”不是普通文件（它是一个文件夹），"
                                                          "程序不读它。请删除它：程序启动时会重新登记模型库")})
        << "the registry file's fault is said beneath";
    EXPECT_EQ(window->systemDb, nullptr);
}

// A registry file that blocks (a named pipe) ends the start at once with the library's message
// and, beneath it, what is wrong with the registry file; it is left as it was. (The window is
// made on this thread: a watch lets a start that waits on the pipe go and records it.)
TEST_F(StartUpModels, ARegistryFileThatIsANamedPipeEndsTheStartWithItsReason)
{
    installProgramFiles(true);
    const fs::path pipe = folder / componentRegistryFileName;
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    dialogs.expectMessage(libraryMessage);
    window = std::make_unique<Formtest>(dialogs, QString::fromStdString(folder.path().string()));
    quarnel::test::FifoWaitWatch watch(pipe);
    const bool started = window->Form_Load();
    EXPECT_FALSE(watch.stop()) << "the start waited on the named pipe until a writer came";
    EXPECT_FALSE(started);
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_EQ(dialogs.messages()[0],
              libraryMessage + QStringLiteral("\n组件注册文件“components.reg”不是普通文件（它是一个命名管道），"
                                              "程序不读它。请删除它：程序启动时会重新登记模型库"));
    EXPECT_TRUE(fs::is_fifo(fs::symlink_status(pipe))) << "what cannot be read is not replaced";
    EXPECT_EQ(window->systemDb, nullptr);
}
