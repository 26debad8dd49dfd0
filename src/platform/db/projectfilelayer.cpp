#include "platform/db/projectfilelayer.h"

#include "platform/db/database.h"

#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>

namespace quarnel::db {

namespace {

constexpr const char* layerName = "quarnel-project";

//! What the engine's open refuses on this thread: nothing (any other connection), a link
//! (every file of a project connection), or also a file with another name (a journal or a
//! log, which receive the database's pages, and the log's index, which the engine empties).
enum class Refusal { Nothing, Link, LinkOrOtherName };
thread_local Refusal openRefuses = Refusal::Nothing;

//! Sets what the engine's opens refuse for the time of one call into the engine.
class Refusing {
public:
    explicit Refusing(Refusal refusal) : before_(openRefuses) { openRefuses = refusal; }
    Refusing(const Refusing&) = delete;
    Refusing& operator=(const Refusing&) = delete;
    ~Refusing() { openRefuses = before_; }

private:
    Refusal before_;
};

using OpenCall = int (*)(const char*, int, int);
OpenCall engineOpenCall = nullptr;
sqlite3_vfs* engineFileLayer = nullptr;

std::function<void(const std::string&)>& testHook()
{
    static std::function<void(const std::string&)> hook;
    return hook;
}

//! The engine's `open`: unchanged outside this layer's own opens.
int openForEngine(const char* name, int flags, int mode)
{
    const Refusal refusal = openRefuses;
    if (refusal == Refusal::Nothing)
        return engineOpenCall(name, flags, mode);
    const int fd = engineOpenCall(name, flags | O_NOFOLLOW, mode);
    if (fd < 0 || refusal != Refusal::LinkOrOtherName)
        return fd;
    // looked at through the open file, not its name: what is written to is what was seen
    struct stat status {};
    if (::fstat(fd, &status) == 0 && !(S_ISREG(status.st_mode) && status.st_nlink > 1))
        return fd;
    const int reason = errno;
    ::close(fd);
    errno = status.st_nlink > 1 ? EMLINK : reason;
    return -1;
}

//! A file of this layer: the engine's own file lies behind it in the same allocation.
struct LayerFile {
    sqlite3_file base;
    sqlite3_file* engineFile;
    const char* name; //!< as given to the open; the engine keeps it until the close
};
constexpr int engineFileOffset = static_cast<int>((sizeof(LayerFile) + 7) / 8 * 8);

sqlite3_file* engineFileOf(sqlite3_file* file)
{
    return reinterpret_cast<LayerFile*>(file)->engineFile;
}

int layerClose(sqlite3_file* file)
{
    sqlite3_file* engine = engineFileOf(file);
    int rc = SQLITE_OK;
    if (engine->pMethods != nullptr)
        rc = engine->pMethods->xClose(engine);
    engine->pMethods = nullptr;
    return rc;
}
int layerRead(sqlite3_file* file, void* buffer, int amount, sqlite3_int64 offset)
{
    sqlite3_file* engine = engineFileOf(file);
    return engine->pMethods->xRead(engine, buffer, amount, offset);
}
int layerWrite(sqlite3_file* file, const void* buffer, int amount, sqlite3_int64 offset)
{
    sqlite3_file* engine = engineFileOf(file);
    return engine->pMethods->xWrite(engine, buffer, amount, offset);
}
int layerTruncate(sqlite3_file* file, sqlite3_int64 size)
{
    sqlite3_file* engine = engineFileOf(file);
    return engine->pMethods->xTruncate(engine, size);
}
int layerSync(sqlite3_file* file, int flags)
{
    sqlite3_file* engine = engineFileOf(file);
    return engine->pMethods->xSync(engine, flags);
}
int layerFileSize(sqlite3_file* file, sqlite3_int64* size)
{
    sqlite3_file* engine = engineFileOf(file);
    return engine->pMethods->xFileSize(engine, size);
}
int layerLock(sqlite3_file* file, int level)
{
    sqlite3_file* engine = engineFileOf(file);
    return engine->pMethods->xLock(engine, level);
}
int layerUnlock(sqlite3_file* file, int level)
{
    sqlite3_file* engine = engineFileOf(file);
    return engine->pMethods->xUnlock(engine, level);
}
int layerCheckReservedLock(sqlite3_file* file, int* reserved)
{
    sqlite3_file* engine = engineFileOf(file);
    return engine->pMethods->xCheckReservedLock(engine, reserved);
}
int layerFileControl(sqlite3_file* file, int operation, void* argument)
{
    sqlite3_file* engine = engineFileOf(file);
    return engine->pMethods->xFileControl(engine, operation, argument);
}
int layerSectorSize(sqlite3_file* file)
{
    sqlite3_file* engine = engineFileOf(file);
    return engine->pMethods->xSectorSize(engine);
}
int layerDeviceCharacteristics(sqlite3_file* file)
{
    sqlite3_file* engine = engineFileOf(file);
    return engine->pMethods->xDeviceCharacteristics(engine);
}
// The engine opens the shared-memory index of a write-ahead log at its first mapping, not
// through the layer's open: it is refused here like the other files. The first connection
// empties the index and writes it afresh, so a name it shares with another file is refused
// as the journal's and the log's are.
int layerShmMap(sqlite3_file* file, int region, int regionSize, int extend, void volatile** memory)
{
    const auto* own = reinterpret_cast<LayerFile*>(file);
    if (testHook() && own->name != nullptr)
        beforeProjectFileOpen(std::string(own->name) + "-shm");
    sqlite3_file* engine = own->engineFile;
    Refusing refusing(Refusal::LinkOrOtherName);
    return engine->pMethods->xShmMap(engine, region, regionSize, extend, memory);
}
int layerShmLock(sqlite3_file* file, int offset, int count, int flags)
{
    sqlite3_file* engine = engineFileOf(file);
    return engine->pMethods->xShmLock(engine, offset, count, flags);
}
void layerShmBarrier(sqlite3_file* file)
{
    sqlite3_file* engine = engineFileOf(file);
    engine->pMethods->xShmBarrier(engine);
}
int layerShmUnmap(sqlite3_file* file, int deleteFlag)
{
    sqlite3_file* engine = engineFileOf(file);
    return engine->pMethods->xShmUnmap(engine, deleteFlag);
}
int layerFetch(sqlite3_file* file, sqlite3_int64 offset, int amount, void** pointer)
{
    sqlite3_file* engine = engineFileOf(file);
    return engine->pMethods->xFetch(engine, offset, amount, pointer);
}
int layerUnfetch(sqlite3_file* file, sqlite3_int64 offset, void* pointer)
{
    sqlite3_file* engine = engineFileOf(file);
    return engine->pMethods->xUnfetch(engine, offset, pointer);
}

//! The layer's methods for an engine file of `version` (1 to 3): the same set as the engine's,
//! so that the engine sees the same abilities (write-ahead log, memory mapping) through the layer.
const sqlite3_io_methods* methodsFor(int version)
{
    static const auto tables = [] {
        std::array<sqlite3_io_methods, 3> all {};
        for (int i = 0; i < 3; ++i) {
            sqlite3_io_methods& m = all[static_cast<std::size_t>(i)];
            m.iVersion = i + 1;
            m.xClose = layerClose;
            m.xRead = layerRead;
            m.xWrite = layerWrite;
            m.xTruncate = layerTruncate;
            m.xSync = layerSync;
            m.xFileSize = layerFileSize;
            m.xLock = layerLock;
            m.xUnlock = layerUnlock;
            m.xCheckReservedLock = layerCheckReservedLock;
            m.xFileControl = layerFileControl;
            m.xSectorSize = layerSectorSize;
            m.xDeviceCharacteristics = layerDeviceCharacteristics;
            if (i >= 1) {
                m.xShmMap = layerShmMap;
                m.xShmLock = layerShmLock;
                m.xShmBarrier = layerShmBarrier;
                m.xShmUnmap = layerShmUnmap;
            }
            if (i >= 2) {
                m.xFetch = layerFetch;
                m.xUnfetch = layerUnfetch;
            }
        }
        return all;
    }();
    return &tables[static_cast<std::size_t>(std::clamp(version, 1, 3) - 1)];
}

int layerOpen(sqlite3_vfs*, const char* name, sqlite3_file* file, int flags, int* outFlags)
{
    auto* own = reinterpret_cast<LayerFile*>(file);
    own->base.pMethods = nullptr;
    own->engineFile = reinterpret_cast<sqlite3_file*>(reinterpret_cast<char*>(file) + engineFileOffset);
    own->engineFile->pMethods = nullptr;
    own->name = name;
    if (name != nullptr)
        beforeProjectFileOpen(name);
    // the journal and the log receive the database's pages: a name they share with another
    // file would carry those pages there
    const bool pagesGoThere = (flags & (SQLITE_OPEN_MAIN_JOURNAL | SQLITE_OPEN_WAL)) != 0;
    int rc = SQLITE_OK;
    {
        Refusing refusing(pagesGoThere ? Refusal::LinkOrOtherName : Refusal::Link);
        rc = engineFileLayer->xOpen(engineFileLayer, name, own->engineFile, flags, outFlags);
    }
    if (rc != SQLITE_OK) {
        if (own->engineFile->pMethods != nullptr)
            layerClose(file);
        return rc;
    }
    own->base.pMethods = methodsFor(own->engineFile->pMethods->iVersion);
    return SQLITE_OK;
}

// The engine's own full name resolves a link in the last part of the name and would open
// what it names: here the name is kept as given (made absolute), so that the open refuses it.
int layerFullPathname(sqlite3_vfs*, const char* name, int size, char* out)
{
    std::string full;
    if (name[0] != '/') {
        std::string folder(static_cast<std::size_t>(size), '\0');
        if (::getcwd(folder.data(), folder.size()) == nullptr)
            return SQLITE_CANTOPEN;
        full = folder.c_str();
        full += '/';
    }
    full += name;
    if (full.size() + 1 > static_cast<std::size_t>(size))
        return SQLITE_CANTOPEN;
    std::memcpy(out, full.c_str(), full.size() + 1);
    return SQLITE_OK;
}

} // namespace

const char* projectFileLayer()
{
    static sqlite3_vfs layer {};
    static std::once_flag registered;
    static bool available = false;
    std::call_once(registered, [] {
        // the replaceable system calls are the unix file layer's
        engineFileLayer = sqlite3_vfs_find("unix");
        if (engineFileLayer == nullptr || engineFileLayer->iVersion < 3)
            return;
        engineOpenCall = reinterpret_cast<OpenCall>(engineFileLayer->xGetSystemCall(engineFileLayer, "open"));
        if (engineOpenCall == nullptr)
            return;
        layer = *engineFileLayer;
        layer.zName = layerName;
        layer.pNext = nullptr;
        layer.szOsFile = engineFileOffset + engineFileLayer->szOsFile;
        layer.xOpen = layerOpen;
        layer.xFullPathname = layerFullPathname;
        if (engineFileLayer->xSetSystemCall(engineFileLayer, "open",
                                            reinterpret_cast<sqlite3_syscall_ptr>(openForEngine))
            != SQLITE_OK)
            return;
        available = sqlite3_vfs_register(&layer, 0) == SQLITE_OK;
    });
    if (!available)
        throw DbError(DbError::Kind::Other, "the database engine's file layer cannot be set up");
    return layerName;
}

void beforeProjectFileOpen(const std::string& file)
{
    if (const auto& hook = testHook())
        hook(file);
}

void setBeforeProjectFileOpenHook(std::function<void(const std::string& file)> hook)
{
    testHook() = std::move(hook);
}

} // namespace quarnel::db
