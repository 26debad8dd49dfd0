// The library as a component: self-registration into the registry file of its
// program folder, unregistration, creation by ProgID through dlopen, and the
// binding of the program's model objects at start-up. Each test works on a
// temporary program folder holding a copy of the built library.
#include "models/dispatch.h"
#include "platform/core/componentregistry.h"
#include "platform/core/componentregistryfile.h"
#include "platform/core/modelobjects.h"
#include "support/buildfolders.h"
#include "support/fifowaitwatch.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <algorithm>
#include <fstream>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

using namespace quarnel;
namespace fs = std::filesystem;

namespace {

// The built library is never registered in place; every test copies it into its own folder, so the
// entries written name the copy and the build tree's registry is left alone.
const fs::path builtLibrary = quarnel::test::programFolder() / "libQuarn2.so";

// A scratch program folder under the system's temporary directory, deleted with everything in it
// when the object leaves scope, so each test starts with no registry file and no library unless it
// installs one.
class TemporaryProgramFolder {
public:
    TemporaryProgramFolder()
    {
        std::random_device random;
        // The random suffix keeps folders of tests run side by side apart.
        path_ = fs::temp_directory_path() / ("quarnel-component-" + std::to_string(random()));
        fs::create_directories(path_);
    }
    ~TemporaryProgramFolder()
    {
        std::error_code ignored;
        // The error_code overload keeps the destructor from throwing; a folder that cannot be
        // removed is left behind rather than ending the run.
        fs::remove_all(path_, ignored);
    }
    const fs::path& path() const { return path_; }
    fs::path library() const { return path_ / "libQuarn2.so"; }
    // The registry's name is the core's own constant, so these tests follow it; the listing test
    // further down expects it to be "components.reg".
    fs::path registry() const { return path_ / componentRegistryFileName; }
    // copy_file throws if the target already exists, so a folder takes the library once.
    void installLibrary() const { fs::copy_file(builtLibrary, library()); }

private:
    fs::path path_;
};

std::string readAll(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    // Reads the whole file as bytes; a file that cannot be opened gives an empty string, since the
    // failed stream's iterator is at its end at once.
    return std::string(std::istreambuf_iterator<char>(in), {});
}

//! Calls an entry point of a library file by name; -100 when it cannot be reached.
int callEntryPoint(const fs::path& library, const char* name)
{
    // RTLD_NOW resolves every symbol at load, so a library that cannot be bound fails here rather
    // than inside the call; RTLD_LOCAL keeps the copy's symbols out of later lookups.
    void* handle = dlopen(library.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle)
        return -100;
    auto entry = reinterpret_cast<int (*)()>(dlsym(handle, name));
    // -100 marks both a library that did not load and a missing entry point; the entry points' own
    // success value in these tests is 0.
    const int result = entry ? entry() : -100;
    // The handle is closed straight after the call, so each call loads the file afresh.
    dlclose(handle);
    return result;
}

// Sorts a copy, so lists gathered in file order and in registration order compare regardless of
// order.
std::vector<std::string> sorted(std::vector<std::string> v)
{
    std::sort(v.begin(), v.end());
    return v;
}

} // namespace

TEST(ComponentRegistration, WritesEveryProgIdWithTheLibrarysAbsolutePath)
{
    TemporaryProgramFolder folder;
    folder.installLibrary();
    // Loads the copy and has it write one entry per ProgID into the registry beside it.
    ASSERT_TRUE(registerServerLibrary(folder.library()));

    std::vector<std::string> progIds;
    for (const auto& entry : readComponentRegistry(folder.path())) {
        EXPECT_EQ(entry.library, folder.library()) << entry.progId;
        EXPECT_TRUE(entry.library.is_absolute());
        progIds.push_back(entry.progId);
    }
    // the copy holds the same classes as the library this test links
    EXPECT_EQ(sorted(progIds), sorted(quarn2::registeredProgIds()));
    // The ten ProgIDs by name, so a class added to or dropped from the library fails here even
    // though the comparison above would still agree.
    const std::vector<std::string> tenClasses{
        "Quarn2.BLEVEClass",   "Quarn2.CpoisonNDClass", "Quarn2.CpoisonR",     "Quarn2.ExplosionClass",
        "Quarn2.JetFireClass", "Quarn2.PoolFireClass",  "Quarn2.VaporClass",   "Quarn2.leakgasClass",
        "Quarn2.leaklqClass",  "Quarn2.rqClass"};
    EXPECT_EQ(sorted(progIds), sorted(tenClasses));
}

TEST(ComponentRegistration, KeepsOtherEntriesAndDoesNotRepeatItsOwn)
{
    TemporaryProgramFolder folder;
    folder.installLibrary();
    {
        std::ofstream out(folder.registry());
        // A comment line, another component's entry and an older entry of one of this library's
        // ProgIDs in other letter case: registration must keep the first two and replace the
        // third.
        out << "# written by hand\nOther.Thing=/opt/other/libother.so\nquarn2.LEAKGASCLASS=/old/place/libQuarn2.so\n";
    }
    ASSERT_TRUE(registerServerLibrary(folder.library()));
    // The second registration must not add the entries again.
    ASSERT_TRUE(registerServerLibrary(folder.library()));

    const std::string text = readAll(folder.registry());
    EXPECT_NE(text.find("# written by hand\n"), std::string::npos);
    EXPECT_NE(text.find("Other.Thing=/opt/other/libother.so\n"), std::string::npos);
    EXPECT_EQ(text.find("/old/place"), std::string::npos) << "an older entry of the same ProgID is replaced";
    const auto entries = readComponentRegistry(folder.path());
    // One entry per ProgID of the library plus the foreign one: the comment line is no entry, and
    // the differently cased old entry was replaced rather than kept beside the new one.
    EXPECT_EQ(entries.size(), quarn2::registeredProgIds().size() + 1);
    // Looked up in yet another letter case, so ProgIDs match without regard to case.
    EXPECT_EQ(findRegisteredComponent(folder.path(), "QUARN2.LEAKLQCLASS"), folder.library());
}

TEST(ComponentRegistration, UnregistrationRemovesOnlyTheLibrarysEntries)
{
    TemporaryProgramFolder folder;
    folder.installLibrary();
    // Goes through the exported entry point, not through registerServerLibrary.
    ASSERT_EQ(callEntryPoint(folder.library(), "DllRegisterServer"), 0);
    {
        // Appended after registration, so unregistration has to tell a foreign entry from its own.
        std::ofstream out(folder.registry(), std::ios::app);
        out << "Other.Thing=/opt/other/libother.so\n";
    }
    ASSERT_EQ(callEntryPoint(folder.library(), "DllUnregisterServer"), 0);
    const auto entries = readComponentRegistry(folder.path());
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].progId, "Other.Thing");
    EXPECT_FALSE(findRegisteredComponent(folder.path(), "Quarn2.leakgasClass").has_value());
    // With none of its entries left, unregistration still reports success.
    EXPECT_EQ(callEntryPoint(folder.library(), "DllUnregisterServer"), 0) << "nothing left to remove";
}

TEST(ComponentRegistration, AnUnwritableRegistryMakesRegistrationFail)
{
    TemporaryProgramFolder folder;
    folder.installLibrary();
    // A directory at the registry's name cannot be written as a file; both the entry point and
    // registerServerLibrary must report the failure.
    fs::create_directory(folder.registry()); // a folder where the file should be
    EXPECT_NE(callEntryPoint(folder.library(), "DllRegisterServer"), 0);
    EXPECT_FALSE(registerServerLibrary(folder.library()));
}

// A registry file is read as the settings are: a named pipe is refused at once (never waited
// on), as is a file far larger than any registry could be, each with a text that names the
// file; registration then fails and leaves the file as it was. A registry at the bound reads.
TEST(ComponentRegistration, ARegistryThatIsNoPlainFileOrFarTooLargeIsRefusedByName)
{
    // Each case is either a named pipe or a plain file of a given size, paired with the expected
    // opening of the problem text.
    struct Case {
        const char* name;
        std::uintmax_t size; //!< of a plain file; 0: a named pipe
        const char* problem; //!< nullptr: the registry is read
    };
    // The expected text for the oversized file names 1048577 bytes, one more than
    // maxComponentRegistryBytes; the file exactly at the bound must read normally.
    const Case cases[] = {
        {"a named pipe", 0, "组件注册文件“components.reg”不是普通文件（它是一个命名管道），程序不读它。"},
        {"one byte beyond the bound", maxComponentRegistryBytes + 1, "组件注册文件“components.reg”有1048577字节，"},
        {"exactly the bound", maxComponentRegistryBytes, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TemporaryProgramFolder folder;
        folder.installLibrary();
        if (c.size == 0) {
            // Owner-only read and write; opening a pipe for reading with no writer would block,
            // which the watch below checks for.
            ASSERT_EQ(::mkfifo(folder.registry().c_str(), 0600), 0);
        } else {
            // an entry, then blank lines up to the size
            const std::string entry = "Other.Thing=/opt/other/libother.so\n";
            // One entry followed by newlines, making the file exactly c.size bytes; blank lines
            // add no entries, so the read at the bound yields one entry.
            std::ofstream(folder.registry()) << entry << std::string(c.size - entry.size(), '\n');
        }
        std::string problem;
        // Stopped only after both the read and the registration; a true result of stop() is taken
        // as a wait on the pipe.
        quarnel::test::FifoWaitWatch watch(folder.registry());
        const auto entries = readComponentRegistry(folder.path(), &problem);
        const bool registered = registerServerLibrary(folder.library());
        EXPECT_FALSE(watch.stop()) << "the read waited on the named pipe";
        if (c.problem == nullptr) {
            EXPECT_EQ(entries.size(), 1u);
            EXPECT_TRUE(problem.empty()) << problem;
            EXPECT_TRUE(registered);
            continue;
        }
        EXPECT_TRUE(entries.empty());
        // The text must open with the case's words naming the file and also carry the advice
        // checked on the next line.
        EXPECT_TRUE(problem.starts_with(c.problem)) << problem;
        EXPECT_NE(problem.find("请删除它：程序启动时会重新登记模型库"), std::string::npos) << problem;
        // Registration must fail, and the checks that follow confirm the pipe or the file is left
        // exactly as it was.
        EXPECT_FALSE(registered) << "a registry that cannot be read is not replaced";
        if (c.size == 0)
            EXPECT_TRUE(fs::is_fifo(fs::symlink_status(folder.registry())));
        else
            EXPECT_EQ(fs::file_size(folder.registry()), c.size);
    }
}

// The registry is rewritten through a new file of an unpredictable name, never through a
// link: a link of the name the rewrite once used (the registry's name, ".tmp" and the process
// id) leaves what it names untouched, and the registry becomes a plain file of its own.
TEST(ComponentRegistration, TheRewriteNeverWritesThroughALink)
{
    TemporaryProgramFolder folder;
    folder.installLibrary();
    const fs::path outside = folder.path() / "outside";
    fs::create_directory(outside);
    std::ofstream(outside / "victim") << "the analyst's own";
    // The name a rewrite once used, the registry's name plus ".tmp" and the process id, is made a
    // symbolic link to a file outside; writing through that name would overwrite the outside file.
    fs::path oldTemporary = folder.registry();
    oldTemporary += ".tmp" + std::to_string(::getpid());
    fs::create_symlink(outside / "victim", oldTemporary);

    // Register, unregister, register again: three rewrites of the registry, each of which must go
    // around the planted link.
    ASSERT_TRUE(registerServerLibrary(folder.library()));
    ASSERT_EQ(callEntryPoint(folder.library(), "DllUnregisterServer"), 0);
    ASSERT_TRUE(registerServerLibrary(folder.library()));
    EXPECT_EQ(readAll(outside / "victim"), "the analyst's own");
    // symlink_status, so a registry that had itself become a link would not pass as a regular
    // file.
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(folder.registry())));
    EXPECT_EQ(readComponentRegistry(folder.path()).size(), quarn2::registeredProgIds().size());
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder.path()))
        names.push_back(entry.path().filename().string());
    // Only the registry, the library, the outside folder and the planted link remain, so no
    // rewrite leaves a temporary file behind.
    EXPECT_EQ(sorted(names), sorted({"components.reg", "libQuarn2.so", "outside", oldTemporary.filename().string()}))
        << "no waiting file stays beside the registry";
}

TEST(ComponentRegistration, RegisteringSomethingThatIsNoComponentFails)
{
    TemporaryProgramFolder folder;
    // The folder has no library installed, so the named file does not exist yet.
    EXPECT_FALSE(registerServerLibrary(folder.library())) << "no file";
    {
        std::ofstream out(folder.library());
        out << "not a library";
    }
    EXPECT_FALSE(registerServerLibrary(folder.library())) << "not a library";
    // A bare system library name: the loader can find it, but it exports no registration entry
    // point.
    EXPECT_FALSE(registerServerLibrary("libm.so.6")) << "a library without the entry point";
}

TEST(ComponentCreation, ByProgIdThroughTheLoadedLibrary)
{
    TemporaryProgramFolder folder;
    folder.installLibrary();
    ComponentRegistry registry(folder.path());
    // The same registry object is used again after registration, so it sees entries written after
    // it was made.
    EXPECT_EQ(registry.create("Quarn2.leakgasClass"), nullptr) << "not registered yet";

    ASSERT_TRUE(registerServerLibrary(folder.library()));
    // Created under a differently cased ProgID.
    std::shared_ptr<quarn2::Dispatch> gas = registry.create("quarn2.LEAKGASCLASS");
    ASSERT_NE(gas, nullptr);
    EXPECT_EQ(gas->className(), "leakgasClass");
    ASSERT_TRUE(gas->set("P", 500.0));
    ASSERT_TRUE(gas->set("Mw", 29.0));
    ASSERT_TRUE(gas->set("cp", 1.4));
    ASSERT_TRUE(gas->set("cv", 1.0));
    ASSERT_TRUE(gas->set("operationTemp", 20.0));
    ASSERT_TRUE(gas->set("circleBreath", 1e-4));
    ASSERT_TRUE(gas->set("continnue", quarn2::vbTrue));
    ASSERT_TRUE(gas->invoke("ContinousMassCalculate"));
    // outMass is compared with a value fixed for these inputs, within 2e-6.
    EXPECT_NEAR(gas->get("outMass")->toDouble().value(), 0.11809712, 2e-6);

    // the object comes from the copy in the program folder, not the linked library
    Dl_info info{};
    // The first word of this polymorphic object is its vtable pointer, and dladdr names the file
    // holding that address, which must be the folder's copy.
    ASSERT_NE(dladdr(*reinterpret_cast<void**>(gas.get()), &info), 0); // the object's vtable
    EXPECT_EQ(fs::path(info.dli_fname), folder.library());
}

TEST(ComponentCreation, ObjectsKeepTheirLibraryBeyondTheRegistry)
{
    TemporaryProgramFolder folder;
    folder.installLibrary();
    ASSERT_TRUE(registerServerLibrary(folder.library()));
    std::shared_ptr<quarn2::Dispatch> liquid;
    {
        // The registry is destroyed before the object is used, so the object has to keep its
        // library loaded on its own.
        ComponentRegistry registry(folder.path());
        liquid = registry.create("Quarn2.leaklqClass");
    }
    ASSERT_NE(liquid, nullptr);
    // a liquid with no hole to leave by: a computed release of nothing (a liquid without a
    // density would be a failed call)
    ASSERT_TRUE(liquid->set("liquidDensity", 1000.0));
    // With a density set and no hole, the call succeeds and the released total is exactly zero.
    EXPECT_TRUE(liquid->invoke("ContinousMassCalculate"));
    EXPECT_EQ(liquid->get("outAllmass"), quarn2::Value(0.0f));
}

TEST(ComponentCreation, FailsWithoutHarmWhereTheRegistryPointsNowhere)
{
    TemporaryProgramFolder folder;
    folder.installLibrary();
    {
        std::ofstream out(folder.registry());
        // Six faulty lines: a missing file, a file that is no library (the registry itself), a
        // ProgID the library lacks, a library without a factory, a relative path and a line
        // without '='.
        out << "Quarn2.Missing=" << (folder.path() / "absent.so").string() << "\n"
            << "Quarn2.NotALibrary=" << folder.registry().string() << "\n"
            << "Quarn2.NoSuchClass=" << folder.library().string() << "\n"
            << "Other.NoFactory=/lib/x86_64-linux-gnu/libm.so.6\n"
            << "Quarn2.RelativePath=libQuarn2.so\n"
            << "a line without a separator\n";
    }
    ComponentRegistry registry(folder.path());
    EXPECT_EQ(registry.create("Quarn2.Missing"), nullptr);
    EXPECT_EQ(registry.create("Quarn2.NotALibrary"), nullptr);
    EXPECT_EQ(registry.create("Quarn2.NoSuchClass"), nullptr) << "a class the library does not hold";
    EXPECT_EQ(registry.create("Other.NoFactory"), nullptr);
    // A relative path is not resolved against the folder or the loader's search path.
    EXPECT_EQ(registry.create("Quarn2.RelativePath"), nullptr) << "a bare name is never searched for";
    EXPECT_EQ(registry.create("a line without a separator"), nullptr);
}

TEST(ModelBinding, AnUnregisteredLibraryInTheProgramFolderIsRegisteredFirst)
{
    TemporaryProgramFolder folder;
    folder.installLibrary();
    ComponentRegistry registry(folder.path());
    const auto objects =
        createComponentObjects(registry, folder.library(), {"Quarn2.leakgasClass", "Quarn2.leaklqClass"});
    ASSERT_TRUE(objects.has_value());
    ASSERT_EQ(objects->size(), 2u);
    EXPECT_EQ((*objects)[0]->className(), "leakgasClass");
    EXPECT_EQ((*objects)[1]->className(), "leaklqClass");
    EXPECT_EQ(findRegisteredComponent(folder.path(), "Quarn2.leakgasClass"), folder.library());
}

TEST(ModelBinding, TheNineModelObjectsInTheirOrder)
{
    TemporaryProgramFolder folder;
    folder.installLibrary();
    ComponentRegistry registry(folder.path());
    // No library path is given; the library is looked for in the registry's own folder, and its
    // absence ends the binding, as a later test shows.
    const auto models = bindModelObjects(registry);
    ASSERT_TRUE(models.has_value());
    // The nine fields are paired by position with the class names below; the tenth registered
    // class, JetFireClass, is not bound.
    const std::shared_ptr<quarn2::Dispatch>* objects[] = {
        &models->vaporModel,    &models->bleveModel,       &models->explosionModel,
        &models->gasLeakModel,  &models->liquidLeakModel,  &models->poolFireModel,
        &models->vesselBurstModel, &models->toxicCloudModel, &models->flammableCloudModel};
    const char* classes[] = {"VaporClass", "BLEVEClass", "ExplosionClass", "leakgasClass", "leaklqClass",
                             "PoolFireClass", "rqClass", "CpoisonR", "CpoisonNDClass"};
    for (std::size_t i = 0; i < 9; ++i) {
        ASSERT_NE(*objects[i], nullptr) << classes[i];
        EXPECT_EQ((*objects[i])->className(), classes[i]);
    }
}

TEST(ModelBinding, ARegisteredLibraryIsNotRegisteredAgain)
{
    TemporaryProgramFolder folder;
    folder.installLibrary();
    ASSERT_TRUE(registerServerLibrary(folder.library()));
    const std::string before = readAll(folder.registry());
    ComponentRegistry registry(folder.path());
    // The named file does not exist, but the ProgID is already registered, so no registration is
    // tried and the registry text stays unchanged.
    ASSERT_TRUE(createComponentObjects(registry, folder.path() / "elsewhere.so", {"Quarn2.leakgasClass"}).has_value())
        << "the library file named for registration is not needed when the ProgID is registered";
    EXPECT_EQ(readAll(folder.registry()), before);
}

TEST(ModelBinding, AnAbsentLibraryEndsTheBinding)
{
    TemporaryProgramFolder folder;
    ComponentRegistry registry(folder.path());
    EXPECT_FALSE(bindModelObjects(registry).has_value());
    // With no library to register, no registry file is created.
    EXPECT_FALSE(fs::exists(folder.registry())) << "nothing was registered";
}

TEST(ModelBinding, AFailingRegistrationEndsTheBinding)
{
    TemporaryProgramFolder folder;
    folder.installLibrary();
    fs::create_directory(folder.registry()); // the entry point cannot write its entries
    ComponentRegistry registry(folder.path());
    EXPECT_FALSE(bindModelObjects(registry).has_value());
    // Unwritable registry: the library cannot be registered, so no object is made.
    EXPECT_FALSE(createComponentObjects(registry, folder.library(), {"Quarn2.leakgasClass"}).has_value());
}

TEST(ModelBinding, AnyFailedCreationEndsTheBinding)
{
    TemporaryProgramFolder folder;
    folder.installLibrary();
    ComponentRegistry registry(folder.path());
    // Creation in order stops at the first failure; the whole binding fails even though
    // leakgasClass alone would succeed.
    EXPECT_FALSE(createComponentObjects(registry, folder.library(), {"Quarn2.leakgasClass", "Quarn2.NoSuchClass"})
                     .has_value())
        << "a later object that cannot be made";
    // Here the ProgID is still missing after registration has been tried, and the binding fails.
    EXPECT_FALSE(createComponentObjects(registry, folder.library(), {"Quarn2.NoSuchClass"}).has_value())
        << "the first object still missing after registration";
}

TEST(ComponentCreation, TheLibraryMayBeUnloadedOnlyWithoutLiveObjects)
{
    TemporaryProgramFolder folder;
    folder.installLibrary();
    void* handle = dlopen(folder.library().c_str(), RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(handle, nullptr);
    auto create = reinterpret_cast<quarn2::Dispatch* (*)(const char*)>(dlsym(handle, "CreateComponentObject"));
    auto canUnload = reinterpret_cast<int (*)()>(dlsym(handle, "DllCanUnloadNow"));
    ASSERT_NE(create, nullptr);
    ASSERT_NE(canUnload, nullptr);
    // The unload query answers 0 while the library has no live objects and 1 while one is alive.
    EXPECT_EQ(canUnload(), 0);
    quarn2::Dispatch* object = create("Quarn2.leaklqClass");
    ASSERT_NE(object, nullptr);
    // A null ProgID and a name the library does not hold both give null.
    EXPECT_EQ(create(nullptr), nullptr);
    EXPECT_EQ(create("Quarn2.JetFire"), nullptr);
    EXPECT_EQ(canUnload(), 1);
    // Deleting through the base pointer returns the unload query to 0, after which the handle may
    // be closed.
    delete object;
    EXPECT_EQ(canUnload(), 0);
    dlclose(handle);
}
