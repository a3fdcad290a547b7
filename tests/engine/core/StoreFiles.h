/*
 * Wraps SQLite's default file layer in a second, named one and also spoils a finished database
 * file directly. Opening a file through the wrapper puts a small header in front of the platform's
 * own file object, and the method table hands each call on to that object. Writes, truncations and
 * syncs first look at one process-wide fault, so a test can change it while a database is open.
 * Install() has to run before a connection asks for the layer by name. The damaged store needs
 * none of this and goes through the default layer.
 */
#pragma once
// Files that put the preference store to the test: a database with a damaged page, and an
// SQLite file layer that fails writes the way a full disk, a failing disk or a read-only
// folder does, so the store's answers can be checked without such a disk.

#include <sqlite3.h>

#include <atomic>
#include <fstream>
#include <string>

namespace lv::test {

// A real store holding `level`, then with its second page overwritten: the header still
// says SQLite, the contents do not hold together.
inline void WriteDamagedStore(const std::string& path, int level = 4) {
  // Expects a path where no store exists yet, so that the table created here gets the second page.
  sqlite3* db = nullptr;
  sqlite3_open(path.c_str(), &db);
  sqlite3_exec(db, "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value NOT NULL)",
               nullptr, nullptr, nullptr);
  const std::string insert = "INSERT INTO prefs VALUES('Level', 0, '" + std::to_string(level) + "')";
  sqlite3_exec(db, insert.c_str(), nullptr, nullptr, nullptr);
  // The connection must be closed before the overwrite, so that SQLite has finished with the file
  // and cannot write over the junk.
  sqlite3_close(db);
  // Opening with both in and out keeps the existing contents; out alone would empty the file.
  std::fstream file(path, std::ios::binary | std::ios::in | std::ios::out);
  // With SQLite's default page size of 4096, page 1 (header and schema) covers bytes 0 to 4095 and
  // page 2, the table's root, starts here.
  file.seekp(4096);
  const std::string junk(4096, '\x5a');
  file.write(junk.data(), static_cast<std::streamsize>(junk.size()));
}

// Each fault is turned into an SQLite result code in WriteError(); ReadOnly also changes how files
// are opened.
enum class DiskFault { None, Full, Failing, ReadOnly };

// The platform's file layer under the name "lv-faulty", with the fault in `Fault()`.
class FaultyDisk {
 public:
  static constexpr const char* kName = "lv-faulty";
  // One value for the whole process, so a test that sets a fault has to set None again or later
  // tests inherit it. It is atomic because SQLite may read it on another thread than the one that
  // sets it.
  static std::atomic<DiskFault>& Fault() {
    static std::atomic<DiskFault> fault{DiskFault::None};
    return fault;
  }
  static void Install() {
    // The initialiser of a local static runs once, so repeated calls register nothing new.
    static bool done = [] {
      // Static because SQLite keeps the pointer after registration. Starting from a copy leaves
      // the other operations, such as deleting a file, to the platform.
      static sqlite3_vfs vfs = *sqlite3_vfs_find(nullptr);
      Base() = sqlite3_vfs_find(nullptr);
      vfs.zName = kName;
      // SQLite allocates this many bytes per open file: room for our header and, right behind it,
      // the platform's own file object.
      vfs.szOsFile = static_cast<int>(sizeof(File)) + Base()->szOsFile;
      vfs.xOpen = &Open;
      // The 0 means it does not become the default, so only connections that name it are affected.
      sqlite3_vfs_register(&vfs, 0);
      return true;
    }();
    (void)done;
  }

 private:
  // base must stay the first member: SQLite hands back a pointer to it, which Of() casts to the
  // whole File.
  struct File {
    sqlite3_file base;
    const sqlite3_io_methods* realMethods;
    sqlite3_file* real() { return reinterpret_cast<sqlite3_file*>(this + 1); }
  };
  static sqlite3_vfs*& Base() {
    static sqlite3_vfs* base = nullptr;
    return base;
  }
  static File* Of(sqlite3_file* f) { return reinterpret_cast<File*>(f); }
  // SQLITE_OK is 0, so the callers' `if (const int e = WriteError())` goes on to the real file
  // only when there is no fault.
  static int WriteError() {
    switch (Fault().load()) {
      case DiskFault::Full: return SQLITE_FULL;
      case DiskFault::Failing: return SQLITE_IOERR_WRITE;
      case DiskFault::ReadOnly: return SQLITE_READONLY;
      case DiskFault::None: break;
    }
    return SQLITE_OK;
  }
  static int Open(sqlite3_vfs*, const char* name, sqlite3_file* file, int flags, int* outFlags) {
    File* f = Of(file);
    // CREATE is cleared along with READWRITE because SQLite allows it only together with that
    // flag. A file that doesn't exist therefore fails to open under this fault.
    if (Fault().load() == DiskFault::ReadOnly && (flags & SQLITE_OPEN_READWRITE)) {
      flags = (flags & ~(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)) | SQLITE_OPEN_READONLY;
    }
    const int rc = Base()->xOpen(Base(), name, f->real(), flags, outFlags);
    if (rc != SQLITE_OK || !f->real()->pMethods) {
      // A null pMethods tells SQLite that there is no open file here to close.
      f->base.pMethods = nullptr;
      return rc;
    }
    f->realMethods = f->real()->pMethods;
    static sqlite3_io_methods methods = [] {
      sqlite3_io_methods m{};
      return m;
    }();
    // The copy brings along iVersion, by which SQLite knows which of the later methods it may
    // call. Each forwarder below finds its own file's real table through realMethods.
    methods = *f->realMethods;
    methods.xClose = [](sqlite3_file* p) { return Of(p)->realMethods->xClose(Of(p)->real()); };
    methods.xRead = [](sqlite3_file* p, void* b, int n, sqlite3_int64 o) { return Of(p)->realMethods->xRead(Of(p)->real(), b, n, o); };
    methods.xWrite = [](sqlite3_file* p, const void* b, int n, sqlite3_int64 o) {
      if (const int e = WriteError()) return e;
      return Of(p)->realMethods->xWrite(Of(p)->real(), b, n, o);
    };
    methods.xTruncate = [](sqlite3_file* p, sqlite3_int64 s) {
      if (const int e = WriteError()) return e;
      return Of(p)->realMethods->xTruncate(Of(p)->real(), s);
    };
    methods.xSync = [](sqlite3_file* p, int fl) {
      // A sync reports a full disk as a failed fsync; the other faults keep their code.
      if (const int e = WriteError()) return e == SQLITE_FULL ? SQLITE_IOERR_FSYNC : e;
      return Of(p)->realMethods->xSync(Of(p)->real(), fl);
    };
    // Sizes, locks, shared memory and mapped reads pass through whatever the fault is.
    methods.xFileSize = [](sqlite3_file* p, sqlite3_int64* s) { return Of(p)->realMethods->xFileSize(Of(p)->real(), s); };
    methods.xLock = [](sqlite3_file* p, int l) { return Of(p)->realMethods->xLock(Of(p)->real(), l); };
    methods.xUnlock = [](sqlite3_file* p, int l) { return Of(p)->realMethods->xUnlock(Of(p)->real(), l); };
    methods.xCheckReservedLock = [](sqlite3_file* p, int* r) { return Of(p)->realMethods->xCheckReservedLock(Of(p)->real(), r); };
    methods.xFileControl = [](sqlite3_file* p, int op, void* a) { return Of(p)->realMethods->xFileControl(Of(p)->real(), op, a); };
    methods.xSectorSize = [](sqlite3_file* p) { return Of(p)->realMethods->xSectorSize(Of(p)->real()); };
    methods.xDeviceCharacteristics = [](sqlite3_file* p) { return Of(p)->realMethods->xDeviceCharacteristics(Of(p)->real()); };
    methods.xShmMap = [](sqlite3_file* p, int i, int s, int e, void volatile** o) { return Of(p)->realMethods->xShmMap(Of(p)->real(), i, s, e, o); };
    methods.xShmLock = [](sqlite3_file* p, int o, int n, int fl) { return Of(p)->realMethods->xShmLock(Of(p)->real(), o, n, fl); };
    methods.xShmBarrier = [](sqlite3_file* p) { Of(p)->realMethods->xShmBarrier(Of(p)->real()); };
    methods.xShmUnmap = [](sqlite3_file* p, int d) { return Of(p)->realMethods->xShmUnmap(Of(p)->real(), d); };
    methods.xFetch = [](sqlite3_file* p, sqlite3_int64 o, int n, void** pp) { return Of(p)->realMethods->xFetch(Of(p)->real(), o, n, pp); };
    methods.xUnfetch = [](sqlite3_file* p, sqlite3_int64 o, void* pp) { return Of(p)->realMethods->xUnfetch(Of(p)->real(), o, pp); };
    f->base.pMethods = &methods;
    return SQLITE_OK;
  }
};

}  // namespace lv::test
