#pragma once
// PreferenceStore: int, float and string values by key in one SQLite file (or in memory).
//
// Reads come from a copy held in memory, and a set only records the change: a writer
// thread puts it into the file's journal (WAL, synchronous=NORMAL, prepared statements
// kept), so the frame that sets a value never waits for the disk. Commit() waits until
// everything set so far is in the journal, which a killed process does not lose; Flush()
// waits until it is also synced to the disk, which a power cut does not lose. The game
// commits at level end and flushes when it goes to the background and when it quits.
//
// A file is moved aside ("<file>.corrupt-<n>") only when it is certainly a damaged
// database. A busy, full, read-only or failing file is left as it is: what can be read is
// read, changes are kept in memory and written, with backoff, once the file takes them
// again; one line in the log says so. A path that is not a regular file, or a file that
// is not an SQLite database, is refused (see RefusalOf) and never touched.

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace lv {

class PreferenceStore {
 public:
  /// An in-memory store.
  PreferenceStore();
  /// A store kept in `path` (created with its folder when missing). `vfs` names an SQLite
  /// file layer other than the platform's (tests inject disk faults with one).
  explicit PreferenceStore(const std::string& path, const char* vfs = nullptr);
  ~PreferenceStore();
  PreferenceStore(const PreferenceStore&) = delete;
  PreferenceStore& operator=(const PreferenceStore&) = delete;

  /// Why `path` cannot hold a store, or nothing when it can (a missing file can): a path
  /// that is not a regular file, or a regular file that is not an SQLite database, is
  /// refused and never touched.
  static std::optional<std::string> RefusalOf(const std::string& path);
  /// Stored text as an int or a float: the whole text must be the number, within range.
  static std::optional<int> DecodeInt(std::string_view text);
  static std::optional<float> DecodeFloat(std::string_view text);

  bool HasKey(const std::string& key) const;
  /// The stored int, or `fallback` when the key is missing, holds another type, or holds
  /// text that is not a number in range (reported once, when the file is read).
  int GetInt(const std::string& key, int fallback = 0) const;
  float GetFloat(const std::string& key, float fallback = 0) const;
  std::string GetString(const std::string& key, const std::string& fallback = "") const;
  void SetInt(const std::string& key, int value);
  void SetFloat(const std::string& key, float value);
  void SetString(const std::string& key, const std::string& value);
  void DeleteKey(const std::string& key);
  void DeleteAll();

  /// Waits (briefly) until everything set so far is in the journal, safe from a killed
  /// process, and asks for it to be synced to the disk in the background. For the end of
  /// a level.
  void Commit();
  /// Waits until everything set so far is written and synced to the disk, safe from a
  /// power cut. For going to the background and quitting. Returns false when the file
  /// cannot take the changes now (they are kept and written later).
  bool Flush();
  /// Called after each Commit and Flush of a file store: where the file system is itself
  /// a cache (a browser's), this is when the platform makes the file lasting.
  void SetSaved(std::function<void()> hook) { saved_ = std::move(hook); }

  /// The file in use, empty for memory.
  const std::string& Path() const { return path_; }
  /// True when the file was found damaged at opening, moved aside and replaced.
  bool WasRecovered() const { return recovered_; }
  /// True while changes wait in memory because the file does not take them.
  bool IsDetached() const;
  /// Changes not yet in the journal.
  bool HasPendingWrites() const;

 private:
  enum class Type { Int = 0, Float = 1, String = 2 };
  struct Value {
    Type type;
    std::string text;
  };
  struct Connection;
  using Changes = std::map<std::string, std::optional<Value>>;  // nothing: deleted
  struct Batch {
    bool clear = false;
    Changes changes;
  };
  enum class Outcome { Ok, Busy, Failed, Damaged, Foreign };

  void Set(const std::string& key, std::optional<Value> value);
  void Recycle(Batch& written);
  const Value* Find(const std::string& key, Type type) const;
  Outcome Attach(std::string& reason);
  void Load(Connection& connection);
  bool ReadOnly();
  Outcome Write(const Batch& batch, std::string& reason);
  bool Sync();
  void MoveAside(const std::string& reason);
  void Refuse(const std::string& reason);
  void WriterLoop();
  void Notice(bool error, std::string text);
  void DeliverNotices() const;
  bool WaitFor(uint64_t serial, bool durable, int milliseconds);
  bool SyncAll();

  std::string path_;
  std::string vfs_;
  bool recovered_ = false;
  bool fileBacked_ = false;  // false: memory only, nothing is ever written
  std::unique_ptr<Connection> connection_;  // used by the writer thread once it runs
  bool loaded_ = false;                     // the file's values are in `values_`

  mutable std::mutex mutex_;
  std::condition_variable wake_;  // the writer: work, or stop
  std::condition_variable done_;  // waiters: an attempt ended
  std::map<std::string, Value, std::less<>> values_;
  std::set<std::string> touched_;  // keys set or deleted in this run (win over the file)
  bool clearedThisRun_ = false;
  Batch pending_;
  // Entries of written batches, taken again by Set: a change waiting to be written then
  // allocates nothing on the frame (for keys and texts short enough to sit in a string).
  std::vector<Changes::node_type> spareChanges_;
  uint64_t setSerial_ = 0;      // one per change
  uint64_t writtenSerial_ = 0;  // changes up to here are in the journal
  uint64_t durableSerial_ = 0;  // ... and synced to the disk
  uint64_t syncWanted_ = 0;
  uint64_t attempts_ = 0;
  bool failing_ = false;
  bool retryNow_ = false;
  bool stop_ = false;
  bool writerWaiting_ = false;  // the writer is idle and a set must wake it
  std::chrono::steady_clock::time_point pendingSince_;  // when the oldest unwritten change was made
  std::string failure_;  // reason of the last failed attempt, reported once
  mutable std::vector<std::pair<bool, std::string>> notices_;  // (error?, text) for the log
  std::thread writer_;
  std::function<void()> saved_;
};

}  // namespace lv
