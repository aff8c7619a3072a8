// A disk that fills up, for a test program run apart: with KVO_DISCO_LLENO naming a file, every
// database write of the process fails as on a full disk (SQLITE_FULL) while that file exists, and
// works again once it is removed, as when space is freed. A file layer over SQLite's own, made the
// default before any connection opens; without the variable nothing changes.
#include <sqlite3.h>
#include <cstdlib>
#include <cstring>
#include <string>
#include <sys/stat.h>

namespace {

// The default file layer as found before the shim registers. It is set before sqlite3_vfs_register
// runs, so the functions below can use it without a null check.
sqlite3_vfs* real = nullptr;
sqlite3_vfs shim;
// Must stay declared above `registered`: statics of one source file are built in the order they
// are written, and that initialiser assigns to this string.
std::string marker;

// Asks the file system at each write and keeps no state, so a test can fill the disk or free it in
// the middle of an act. Any failure of stat counts as not full.
bool full()
{
    struct stat st {};
    return ::stat(marker.c_str(), &st) == 0;
}

// SQLite knows an open file only by its sqlite3_file pointer. `base` has to stay the first member,
// since xOpen and in() cast that pointer straight to File.
struct File {
    sqlite3_file base;
    sqlite3_file* inner;   // the real file, right after this one
};

sqlite3_file* in(sqlite3_file* f) { return reinterpret_cast<File*>(f)->inner; }

int xClose(sqlite3_file* f)
{
    const int rc = in(f)->pMethods ? in(f)->pMethods->xClose(in(f)) : SQLITE_OK;
    return rc;
}
int xRead(sqlite3_file* f, void* b, int n, sqlite3_int64 o) { return in(f)->pMethods->xRead(in(f), b, n, o); }
// A refused write returns before the inner file is reached, so none of its bytes are stored. This
// is the one operation that looks at the marker; reads, truncations, syncs and locks go through
// even while the disk is "full".
int xWrite(sqlite3_file* f, const void* b, int n, sqlite3_int64 o)
{
    return full() ? SQLITE_FULL : in(f)->pMethods->xWrite(in(f), b, n, o);
}
int xTruncate(sqlite3_file* f, sqlite3_int64 s) { return in(f)->pMethods->xTruncate(in(f), s); }
int xSync(sqlite3_file* f, int flags) { return in(f)->pMethods->xSync(in(f), flags); }
int xFileSize(sqlite3_file* f, sqlite3_int64* s) { return in(f)->pMethods->xFileSize(in(f), s); }
int xLock(sqlite3_file* f, int l) { return in(f)->pMethods->xLock(in(f), l); }
int xUnlock(sqlite3_file* f, int l) { return in(f)->pMethods->xUnlock(in(f), l); }
int xCheckReservedLock(sqlite3_file* f, int* r) { return in(f)->pMethods->xCheckReservedLock(in(f), r); }
int xFileControl(sqlite3_file* f, int op, void* a) { return in(f)->pMethods->xFileControl(in(f), op, a); }
int xSectorSize(sqlite3_file* f) { return in(f)->pMethods->xSectorSize(in(f)); }
int xDeviceCharacteristics(sqlite3_file* f) { return in(f)->pMethods->xDeviceCharacteristics(in(f)); }
int xShmMap(sqlite3_file* f, int i, int s, int e, void volatile** p) { return in(f)->pMethods->xShmMap(in(f), i, s, e, p); }
int xShmLock(sqlite3_file* f, int o, int n, int fl) { return in(f)->pMethods->xShmLock(in(f), o, n, fl); }
void xShmBarrier(sqlite3_file* f) { in(f)->pMethods->xShmBarrier(in(f)); }
int xShmUnmap(sqlite3_file* f, int d) { return in(f)->pMethods->xShmUnmap(in(f), d); }
int xFetch(sqlite3_file* f, sqlite3_int64 o, int n, void** p) { return in(f)->pMethods->xFetch(in(f), o, n, p); }
int xUnfetch(sqlite3_file* f, sqlite3_int64 o, void* p) { return in(f)->pMethods->xUnfetch(in(f), o, p); }

// The entries are positional and must follow the order of sqlite3_io_methods.
const sqlite3_io_methods methods = {3, xClose, xRead, xWrite, xTruncate, xSync, xFileSize, xLock, xUnlock,
                                    xCheckReservedLock, xFileControl, xSectorSize, xDeviceCharacteristics,
                                    xShmMap, xShmLock, xShmBarrier, xShmUnmap, xFetch, xUnfetch};

// SQLite supplies the memory behind `f`, szOsFile bytes of it. `base` gets the method table only
// when the inner file opened and has methods of its own, so the forwarders above are not reached
// with a null inner table.
int xOpen(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* f, int flags, int* outFlags)
{
    File* file = reinterpret_cast<File*>(f);
    // The address just past this File, inside the same block: nothing is allocated here and
    // nothing has to be freed on close.
    file->inner = reinterpret_cast<sqlite3_file*>(file + 1);
    const int rc = real->xOpen(real, name, file->inner, flags, outFlags);
    file->base.pMethods = rc == SQLITE_OK && file->inner->pMethods ? &methods : nullptr;
    return rc;
}

// This and the functions after it pass `real` on in place of the layer they were called with,
// since the real functions expect their own object.
int xDelete(sqlite3_vfs*, const char* n, int s) { return real->xDelete(real, n, s); }
int xAccess(sqlite3_vfs*, const char* n, int f, int* r) { return real->xAccess(real, n, f, r); }
int xFullPathname(sqlite3_vfs*, const char* n, int s, char* o) { return real->xFullPathname(real, n, s, o); }
void* xDlOpen(sqlite3_vfs*, const char* n) { return real->xDlOpen(real, n); }
void xDlError(sqlite3_vfs*, int n, char* m) { real->xDlError(real, n, m); }
void (*xDlSym(sqlite3_vfs*, void* h, const char* s))(void) { return real->xDlSym(real, h, s); }
void xDlClose(sqlite3_vfs*, void* h) { real->xDlClose(real, h); }
int xRandomness(sqlite3_vfs*, int n, char* o) { return real->xRandomness(real, n, o); }
int xSleep(sqlite3_vfs*, int us) { return real->xSleep(real, us); }
int xCurrentTime(sqlite3_vfs*, double* t) { return real->xCurrentTime(real, t); }
int xGetLastError(sqlite3_vfs*, int n, char* m) { return real->xGetLastError(real, n, m); }
int xCurrentTimeInt64(sqlite3_vfs*, sqlite3_int64* t) { return real->xCurrentTimeInt64(real, t); }

// Runs while the program's statics are initialised, which is how the layer gets in without a call
// from any test.
const bool registered = [] {
    const char* path = std::getenv("KVO_DISCO_LLENO");
    // The tests go left to right: with the variable unset or empty, SQLite is not even initialised
    // from here.
    if (!path || !*path || sqlite3_initialize() != SQLITE_OK || !(real = sqlite3_vfs_find(nullptr)))
        return false;
    marker = path;
    std::memset(&shim, 0, sizeof shim);
    // Version 2 is the one that adds xCurrentTimeInt64; the system call entries of version 3 stay
    // zero from the memset.
    shim.iVersion = 2;
    // Room for both files in one block. With 8-byte pointers File takes 16 bytes, so a real size
    // of 120 would give 136, the inner file starting at byte 16.
    shim.szOsFile = static_cast<int>(sizeof(File)) + real->szOsFile;
    shim.mxPathname = real->mxPathname;
    shim.zName = "disco-lleno";
    shim.xOpen = xOpen;
    shim.xDelete = xDelete;
    shim.xAccess = xAccess;
    shim.xFullPathname = xFullPathname;
    shim.xDlOpen = xDlOpen;
    shim.xDlError = xDlError;
    shim.xDlSym = xDlSym;
    shim.xDlClose = xDlClose;
    shim.xRandomness = xRandomness;
    shim.xSleep = xSleep;
    shim.xCurrentTime = xCurrentTime;
    shim.xGetLastError = xGetLastError;
    shim.xCurrentTimeInt64 = xCurrentTimeInt64;
    // The 1 makes it the default layer. SQLite keeps the pointer it is given, so `shim` has to be
    // a static and not a local.
    return sqlite3_vfs_register(&shim, 1) == SQLITE_OK;
}();

} // namespace
