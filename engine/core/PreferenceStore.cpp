#include "engine/core/PreferenceStore.h"

#include <sqlite3.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/core/Quote.h"

namespace lv {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value NOT NULL)";
constexpr const char* kUpsert =
    "INSERT INTO prefs(key, type, value) VALUES(?1, ?2, ?3) "
    "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value";

// How long a launch waits for another program to let go of the file before playing from
// memory, and how far apart the writer's later attempts grow.
constexpr auto kOpenPatience = std::chrono::milliseconds(1500);
constexpr auto kFirstBackoff = std::chrono::milliseconds(5);
constexpr auto kLongestBackoff = std::chrono::milliseconds(2000);
// How long Commit and Flush wait for the writer before leaving the changes to it.
constexpr int kCommitWaitMs = 500;
// How long the writer lets changes gather before it writes them.
constexpr auto kGather = std::chrono::milliseconds(1);
constexpr int kFlushWaitMs = 3000;
// Entries for changes waiting to be written made at opening (more are made when needed).
constexpr int kSpareChanges = 8;

#if defined(__EMSCRIPTEN__)
constexpr bool kWriterThread = false;  // the browser build writes on the calling thread
#else
constexpr bool kWriterThread = true;
#endif

bool IsBusy(int code) { return (code & 0xff) == SQLITE_BUSY || (code & 0xff) == SQLITE_LOCKED; }
bool IsDamage(int code) { return (code & 0xff) == SQLITE_CORRUPT || (code & 0xff) == SQLITE_NOTADB; }

}  // namespace

// One open database with the statements the writer runs again and again.
struct PreferenceStore::Connection {
  sqlite3* db = nullptr;
  sqlite3_stmt* upsert = nullptr;
  sqlite3_stmt* remove = nullptr;
  sqlite3_stmt* begin = nullptr;
  sqlite3_stmt* commit = nullptr;

  ~Connection() {
    for (sqlite3_stmt* s : {upsert, remove, begin, commit}) sqlite3_finalize(s);
    if (db) sqlite3_close_v2(db);
  }
  int Exec(const char* sql) const { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr); }
  int Code() const { return db ? sqlite3_extended_errcode(db) : SQLITE_CANTOPEN; }
  std::string Message() const { return db ? sqlite3_errmsg(db) : "cannot open"; }
  bool Prepare(const char* sql, sqlite3_stmt*& out) const {
    return sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &out, nullptr) == SQLITE_OK;
  }
  // Runs a prepared statement to its end; leaves it ready for the next run.
  int Run(sqlite3_stmt* s) const {
    const int rc = sqlite3_step(s);
    sqlite3_reset(s);
    sqlite3_clear_bindings(s);
    return rc == SQLITE_DONE || rc == SQLITE_ROW ? SQLITE_OK : sqlite3_extended_errcode(db);
  }
};

std::optional<std::string> PreferenceStore::RefusalOf(const std::string& path) {
  if (path.empty()) return "an empty path names no file";
  std::error_code ec;
  const fs::file_status status = fs::status(path, ec);
  if (!fs::exists(status)) return std::nullopt;
  if (fs::is_directory(status)) return Quoted(path) + " is a folder, not a file";
  if (!fs::is_regular_file(status)) return Quoted(path) + " is a device or pipe, not a file";
  // An empty file is a database not yet written; anything else must start with the
  // header SQLite writes on the first page.
  static constexpr char kHeader[] = "SQLite format 3";
  char head[sizeof kHeader] = {};
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;  // unreadable: opening reports it and keeps the file
  in.read(head, sizeof head);
  if (in.gcount() == 0) return std::nullopt;
  if (in.gcount() != static_cast<std::streamsize>(sizeof head) || std::memcmp(head, kHeader, sizeof head) != 0)
    return Quoted(path) + " is not a preference store (not an SQLite database); it is left as it is";
  return std::nullopt;
}

std::optional<int> PreferenceStore::DecodeInt(std::string_view text) {
  int value = 0;
  const char* end = text.data() + text.size();
  const auto [last, ec] = std::from_chars(text.data(), end, value);
  if (ec != std::errc() || last != end || text.empty()) return std::nullopt;
  return value;
}

std::optional<float> PreferenceStore::DecodeFloat(std::string_view text) {
  // strtof needs a terminated string and accepts leading blanks, "inf" and "nan": none of
  // them is a stored number.
  if (text.empty() || text.size() > 64) return std::nullopt;
  const std::string copy(text);
  if (copy.find_first_not_of("0123456789+-.eE") != std::string::npos) return std::nullopt;
  char* last = nullptr;
  errno = 0;
  const float value = std::strtof(copy.c_str(), &last);
  if (last != copy.c_str() + copy.size() || errno == ERANGE || !std::isfinite(value)) return std::nullopt;
  return value;
}

PreferenceStore::PreferenceStore() { loaded_ = true; }

PreferenceStore::PreferenceStore(const std::string& path, const char* vfs) : path_(path), vfs_(vfs ? vfs : "") {
  if (auto refused = RefusalOf(path)) {
    Refuse(*refused);
    return;
  }
  fileBacked_ = true;
  // A few entries made ahead: the changes of one frame while the writer holds the last ones.
  Changes ahead;
  for (int i = 0; i < kSpareChanges; ++i) ahead.emplace(std::to_string(i), std::nullopt);
  Batch made{false, std::move(ahead)};
  Recycle(made);
  std::error_code ec;
  const auto folder = fs::path(path).parent_path();
  if (!folder.empty()) fs::create_directories(folder, ec);

  std::string reason;
  Outcome outcome = Attach(reason);
  // Another program (a second copy of the game starting at the same moment) may hold the
  // file for a while: wait for it at launch, where waiting costs no frame.
  auto backoff = kFirstBackoff;
  for (const auto giveUp = Clock::now() + kOpenPatience; outcome == Outcome::Busy && Clock::now() < giveUp;) {
    std::this_thread::sleep_for(backoff);
    backoff = std::min(backoff * 2, std::chrono::duration_cast<std::chrono::milliseconds>(kOpenPatience / 4));
    outcome = Attach(reason);
  }
  if (outcome == Outcome::Damaged) {
    MoveAside(reason);
    outcome = Attach(reason);
  }
  switch (outcome) {
    case Outcome::Ok: break;
    case Outcome::Foreign: Refuse(Quoted(path) + " is a database of another program; it is left as it is"); return;
    case Outcome::Busy:
      Notice(true, "preference store " + Quoted(path) + " is held by another program (" + reason +
                       "); playing from memory and saving once it is free");
      break;
    case Outcome::Damaged:
    case Outcome::Failed: {
      const bool read = ReadOnly();
      Notice(true, "preference store " + Quoted(path) + " cannot be written (" + reason + "); " +
                       (read ? "its values were read, " : "") + "changes are kept in memory and saved once it can be");
      failing_ = true;
      failure_ = reason;
      break;
    }
  }
  DeliverNotices();
  if (kWriterThread) writer_ = std::thread([this] { WriterLoop(); });
}

PreferenceStore::~PreferenceStore() {
  // The hook is not told: what it would reach may already be gone.
  if (writer_.joinable()) {
    SyncAll();
    {
      std::lock_guard lock(mutex_);
      stop_ = true;
    }
    wake_.notify_all();
    writer_.join();
  } else if (fileBacked_) {
    SyncAll();
  }
  DeliverNotices();
}

void PreferenceStore::Refuse(const std::string& reason) {
  fileBacked_ = false;
  loaded_ = true;
  path_.clear();
  Log::Error("preference store: " + reason + "; progress is kept in memory for this run");
}

PreferenceStore::Outcome PreferenceStore::Attach(std::string& reason) {
  auto c = std::make_unique<Connection>();
  const int rc = sqlite3_open_v2(path_.c_str(), &c->db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                                 vfs_.empty() ? nullptr : vfs_.c_str());
  const auto fail = [&](int code) {
    reason = c->Message();
    if (IsBusy(code)) return Outcome::Busy;
    if (IsDamage(code)) return Outcome::Damaged;
    return Outcome::Failed;
  };
  if (rc != SQLITE_OK) return fail(rc);
  // The writer never waits inside SQLite: a busy file is retried by the writer's backoff.
  sqlite3_busy_timeout(c->db, 0);
  // Reading first, so that a damaged file or another program's database is found before
  // anything is written to it.
  {
    sqlite3_stmt* check = nullptr;
    if (sqlite3_prepare_v2(c->db, "PRAGMA quick_check", -1, &check, nullptr) != SQLITE_OK) return fail(c->Code());
    const int step = sqlite3_step(check);
    const auto* result = step == SQLITE_ROW ? reinterpret_cast<const char*>(sqlite3_column_text(check, 0)) : nullptr;
    const std::string verdict = result ? result : "";
    sqlite3_finalize(check);
    if (step != SQLITE_ROW) return fail(c->Code());
    if (verdict != "ok") {
      reason = "integrity check: " + Printable(verdict.substr(0, 120));
      return Outcome::Damaged;
    }
  }
  {
    // Tables, but no prefs table of our shape: the database belongs to something else.
    sqlite3_stmt* tables = nullptr;
    if (sqlite3_prepare_v2(c->db, "SELECT count(*) FROM sqlite_master WHERE type = 'table'", -1, &tables, nullptr) != SQLITE_OK)
      return fail(c->Code());
    const int count = sqlite3_step(tables) == SQLITE_ROW ? sqlite3_column_int(tables, 0) : 0;
    sqlite3_finalize(tables);
    if (count > 0) {
      sqlite3_stmt* probe = nullptr;
      const bool ours =
          sqlite3_prepare_v2(c->db, "SELECT key, type, value FROM prefs LIMIT 1", -1, &probe, nullptr) == SQLITE_OK;
      sqlite3_finalize(probe);
      if (!ours) return Outcome::Foreign;
    }
  }
  if (c->Exec("PRAGMA journal_mode=WAL") != SQLITE_OK) return fail(c->Code());
  if (sqlite3_db_readonly(c->db, "main") == 1) {
    reason = "read-only";
    return Outcome::Failed;
  }
  if (c->Exec("PRAGMA synchronous=NORMAL") != SQLITE_OK) return fail(c->Code());
  if (c->Exec(kSchema) != SQLITE_OK) return fail(c->Code());
  if (!c->Prepare(kUpsert, c->upsert) || !c->Prepare("DELETE FROM prefs WHERE key = ?1", c->remove) ||
      !c->Prepare("BEGIN IMMEDIATE", c->begin) || !c->Prepare("COMMIT", c->commit))
    return fail(c->Code());
  if (!loaded_) Load(*c);
  connection_ = std::move(c);
  return Outcome::Ok;
}

void PreferenceStore::Load(Connection& c) {
  sqlite3_stmt* rows = nullptr;
  if (sqlite3_prepare_v2(c.db, "SELECT key, type, value FROM prefs", -1, &rows, nullptr) != SQLITE_OK) return;
  std::lock_guard lock(mutex_);
  while (sqlite3_step(rows) == SQLITE_ROW) {
    const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(rows, 0));
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(rows, 2));
    if (!key) continue;
    const std::string name(key, static_cast<size_t>(sqlite3_column_bytes(rows, 0)));
    Value value{static_cast<Type>(std::clamp(sqlite3_column_int(rows, 1), 0, 3)),
                std::string(text ? text : "", static_cast<size_t>(sqlite3_column_bytes(rows, 2)))};
    const bool number = value.type == Type::Int || value.type == Type::Float;
    const bool readable = value.type == Type::String ||
                          (value.type == Type::Int ? DecodeInt(value.text).has_value()
                                                   : value.type == Type::Float && DecodeFloat(value.text).has_value());
    if (!readable) {
      notices_.emplace_back(true, "preference store " + Quoted(path_) + ": " + Quoted(name) + " holds " +
                                      Quoted(value.text.substr(0, 40)) + ", which is not " +
                                      (number ? (value.type == Type::Int ? "a whole number in range" : "a number")
                                              : "a known kind of value") +
                                      "; the default is used until it is set again");
    }
    if (clearedThisRun_ || touched_.count(name)) continue;  // set in this run before the file could be read
    values_[name] = std::move(value);
  }
  sqlite3_finalize(rows);
  loaded_ = true;
}

bool PreferenceStore::ReadOnly() {
  // A read-only folder cannot hold the journal's side files; "immutable" reads the main
  // file as it stands, which after a flush holds everything.
  for (const char* mode : {"mode=ro", "immutable=1"}) {
    Connection c;
    const std::string uri = "file:" + path_ + "?" + mode;
    const int flags = SQLITE_OPEN_READONLY | SQLITE_OPEN_URI;
    if (sqlite3_open_v2(uri.c_str(), &c.db, flags, vfs_.empty() ? nullptr : vfs_.c_str()) != SQLITE_OK) continue;
    sqlite3_busy_timeout(c.db, 200);
    sqlite3_stmt* probe = nullptr;
    const bool ok = sqlite3_prepare_v2(c.db, "SELECT key, type, value FROM prefs", -1, &probe, nullptr) == SQLITE_OK &&
                    sqlite3_step(probe) != SQLITE_ERROR;
    sqlite3_finalize(probe);
    if (!ok) continue;
    Load(c);
    return true;
  }
  return false;
}

void PreferenceStore::MoveAside(const std::string& reason) {
  std::error_code ec;
  connection_.reset();
  std::string aside;
  for (int n = 1; n < 1000; ++n) {
    aside = path_ + ".corrupt-" + std::to_string(n);
    if (!fs::exists(aside, ec)) break;
  }
  fs::rename(path_, aside, ec);
  if (ec) {
    Notice(true, "preference store " + Quoted(path_) + " is damaged (" + reason + ") and cannot be moved aside");
    return;
  }
  for (const char* suffix : {"-wal", "-shm"}) fs::remove(path_ + suffix, ec);
  Notice(true, "preference store " + Quoted(path_) + " is damaged (" + reason + "); moved aside to " + Quoted(aside) +
                   " and started empty");
  recovered_ = true;
}

PreferenceStore::Outcome PreferenceStore::Write(const Batch& batch, std::string& reason) {
  if (!connection_) {
    const Outcome attached = Attach(reason);
    if (attached != Outcome::Ok) return attached;
  }
  Connection& c = *connection_;
  int rc = c.Run(c.begin);
  if (rc == SQLITE_OK && batch.clear) rc = c.Exec("DELETE FROM prefs");
  for (auto it = batch.changes.begin(); rc == SQLITE_OK && it != batch.changes.end(); ++it) {
    const std::string& key = it->first;
    if (it->second) {
      sqlite3_bind_text(c.upsert, 1, key.c_str(), static_cast<int>(key.size()), SQLITE_STATIC);
      sqlite3_bind_int(c.upsert, 2, static_cast<int>(it->second->type));
      sqlite3_bind_text(c.upsert, 3, it->second->text.c_str(), static_cast<int>(it->second->text.size()), SQLITE_STATIC);
      rc = c.Run(c.upsert);
    } else {
      sqlite3_bind_text(c.remove, 1, key.c_str(), static_cast<int>(key.size()), SQLITE_STATIC);
      rc = c.Run(c.remove);
    }
  }
  if (rc == SQLITE_OK) rc = c.Run(c.commit);
  if (rc == SQLITE_OK) return Outcome::Ok;
  reason = c.Message();
  if (!sqlite3_get_autocommit(c.db)) c.Exec("ROLLBACK");
  if (IsBusy(rc)) return Outcome::Busy;
  // A failing file (full, read-only, I/O error) is opened afresh on the next attempt.
  connection_.reset();
  return Outcome::Failed;
}

bool PreferenceStore::Sync() {
  if (!connection_) return false;
  // With synchronous=NORMAL a checkpoint syncs the journal before copying it into the
  // file and the file after: what it copied survives a power cut.
  int rc = sqlite3_wal_checkpoint_v2(connection_->db, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
  if (IsBusy(rc)) rc = sqlite3_wal_checkpoint_v2(connection_->db, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
  return rc == SQLITE_OK;
}

void PreferenceStore::Recycle(Batch& written) {
  while (!written.changes.empty()) spareChanges_.push_back(written.changes.extract(written.changes.begin()));
}

void PreferenceStore::WriterLoop() {
  std::unique_lock lock(mutex_);
  auto backoff = kFirstBackoff;
  auto retryAt = Clock::now();
  for (;;) {
    const bool work = !pending_.changes.empty() || pending_.clear || durableSerial_ < syncWanted_;
    if (stop_ && (!work || failing_)) break;
    if (!work) {
      writerWaiting_ = true;
      wake_.wait(lock);
      writerWaiting_ = false;
      continue;
    }
    // A run of sets (a pick-up every frame) goes into the journal as one transaction a
    // millisecond, not one per set; a commit, a flush or the end does not wait.
    // Both timed waits end on their own, so a set made meanwhile does not wake the writer
    // (only the idle wait counts as waiting): a pick-up every frame would otherwise pay a
    // call into the kernel and a thread switch each frame. A commit, a flush and the end
    // wake it always.
    if (!failing_ && !retryNow_ && !stop_ && syncWanted_ <= durableSerial_ && Clock::now() < pendingSince_ + kGather) {
      wake_.wait_until(lock, pendingSince_ + kGather);
      continue;
    }
    if (failing_ && !retryNow_ && !stop_ && Clock::now() < retryAt) {
      wake_.wait_until(lock, retryAt);
      continue;
    }
    retryNow_ = false;
    Batch batch = std::move(pending_);
    pending_ = Batch{};
    const uint64_t serial = setSerial_;
    const bool wantSync = syncWanted_ > durableSerial_;
    lock.unlock();
    std::string reason;
    const Outcome outcome = Write(batch, reason);
    const bool synced = outcome == Outcome::Ok && wantSync && Sync();
    lock.lock();
    ++attempts_;
    if (outcome == Outcome::Ok) {
      Recycle(batch);
      writtenSerial_ = serial;
      if (synced) durableSerial_ = serial;
      if (failing_) notices_.emplace_back(false, "preference store " + Quoted(path_) + " takes changes again; saved");
      failing_ = false;
      failure_.clear();
      backoff = kFirstBackoff;
    } else {
      // Put the changes back under any made since: those are newer. A clear made since
      // supersedes everything in the batch.
      if (!pending_.clear) {
        for (auto& [key, value] : batch.changes) pending_.changes.try_emplace(key, std::move(value));
        pending_.clear = batch.clear;
      }
      if (!failing_ || reason != failure_) {
        notices_.emplace_back(true, "preference store " + Quoted(path_) + " cannot be written now (" + reason +
                                        "); changes are kept in memory and saved once it can be");
      }
      failing_ = true;
      failure_ = reason;
      retryAt = Clock::now() + backoff;
      backoff = std::min(backoff * 2, kLongestBackoff);
    }
    done_.notify_all();
  }
}

void PreferenceStore::Notice(bool error, std::string text) {
  std::lock_guard lock(mutex_);
  notices_.emplace_back(error, std::move(text));
}

void PreferenceStore::DeliverNotices() const {
  std::vector<std::pair<bool, std::string>> notices;
  {
    std::lock_guard lock(mutex_);
    if (notices_.empty()) return;
    notices.swap(notices_);
  }
  for (const auto& [error, text] : notices) error ? Log::Error(text) : Log::Message(text);
}

const PreferenceStore::Value* PreferenceStore::Find(const std::string& key, Type type) const {
  auto it = values_.find(key);
  return it == values_.end() || it->second.type != type ? nullptr : &it->second;
}

bool PreferenceStore::HasKey(const std::string& key) const {
  std::lock_guard lock(mutex_);
  return values_.count(key) > 0;
}

int PreferenceStore::GetInt(const std::string& key, int fallback) const {
  std::lock_guard lock(mutex_);
  const Value* v = Find(key, Type::Int);
  return v ? DecodeInt(v->text).value_or(fallback) : fallback;
}

float PreferenceStore::GetFloat(const std::string& key, float fallback) const {
  std::lock_guard lock(mutex_);
  const Value* v = Find(key, Type::Float);
  return v ? DecodeFloat(v->text).value_or(fallback) : fallback;
}

std::string PreferenceStore::GetString(const std::string& key, const std::string& fallback) const {
  std::lock_guard lock(mutex_);
  const Value* v = Find(key, Type::String);
  return v ? v->text : fallback;
}

void PreferenceStore::Set(const std::string& key, std::optional<Value> value) {
  bool wake = false;
  {
    std::lock_guard lock(mutex_);
    if (value) {
      values_[key] = *value;
    } else {
      values_.erase(key);
    }
    if (!fileBacked_) return;
    touched_.insert(key);
    if (pending_.changes.empty() && !pending_.clear) pendingSince_ = Clock::now();
    if (auto it = pending_.changes.find(key); it != pending_.changes.end()) {
      it->second = std::move(value);
    } else if (!spareChanges_.empty()) {
      Changes::node_type entry = std::move(spareChanges_.back());
      spareChanges_.pop_back();
      entry.key() = key;
      entry.mapped() = std::move(value);
      pending_.changes.insert(std::move(entry));
    } else {
      pending_.changes.emplace(key, std::move(value));
    }
    ++setSerial_;
    // A writer at work picks the change up when it looks again: waking it costs a call
    // into the kernel, which a frame need not pay.
    wake = writerWaiting_;
  }
  if (writer_.joinable()) {
    if (wake) wake_.notify_one();
  } else {
    WaitFor(setSerial_, false, 0);
  }
  DeliverNotices();
}

void PreferenceStore::SetInt(const std::string& key, int value) { Set(key, Value{Type::Int, std::to_string(value)}); }

void PreferenceStore::SetFloat(const std::string& key, float value) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.9g", static_cast<double>(value));
  Set(key, Value{Type::Float, buffer});
}

void PreferenceStore::SetString(const std::string& key, const std::string& value) { Set(key, Value{Type::String, value}); }

void PreferenceStore::DeleteKey(const std::string& key) { Set(key, std::nullopt); }

void PreferenceStore::DeleteAll() {
  {
    std::lock_guard lock(mutex_);
    values_.clear();
    if (!fileBacked_) return;
    clearedThisRun_ = true;
    pending_ = Batch{};
    pending_.clear = true;
    ++setSerial_;
  }
  if (writer_.joinable()) wake_.notify_one();
  DeliverNotices();
}

bool PreferenceStore::WaitFor(uint64_t serial, bool durable, int milliseconds) {
  if (!fileBacked_) return true;
  std::unique_lock lock(mutex_);
  if (durable) syncWanted_ = std::max(syncWanted_, serial);
  const auto reached = [&] { return (durable ? durableSerial_ : writtenSerial_) >= serial; };
  if (!writer_.joinable()) {
    // No writer thread: do its work here, once.
    if (reached() || (!durable && pending_.changes.empty() && !pending_.clear)) return reached();
    Batch batch = std::move(pending_);
    pending_ = Batch{};
    const uint64_t upTo = setSerial_;
    lock.unlock();
    std::string reason;
    const Outcome outcome = Write(batch, reason);
    const bool synced = outcome == Outcome::Ok && durable && Sync();
    lock.lock();
    if (outcome == Outcome::Ok) {
      Recycle(batch);
      writtenSerial_ = upTo;
      if (synced) durableSerial_ = upTo;
      failing_ = false;
    } else {
      if (!pending_.clear) {
        for (auto& [key, value] : batch.changes) pending_.changes.try_emplace(key, std::move(value));
        pending_.clear = batch.clear;
      }
      if (!failing_) notices_.emplace_back(true, "preference store " + Quoted(path_) + " cannot be written now (" +
                                                     reason + "); changes are kept in memory");
      failing_ = true;
    }
    return reached();
  }
  if (reached()) return true;
  // A failing file is tried once more at once; its backoff does not hold up a flush.
  retryNow_ = true;
  const uint64_t attempt = attempts_;
  wake_.notify_one();
  done_.wait_for(lock, std::chrono::milliseconds(milliseconds),
                 [&] { return reached() || (failing_ && attempts_ > attempt); });
  return reached();
}

void PreferenceStore::Commit() {
  uint64_t serial = 0;
  {
    std::lock_guard lock(mutex_);
    serial = setSerial_;
    syncWanted_ = std::max(syncWanted_, serial);
  }
  wake_.notify_one();
  WaitFor(serial, false, kCommitWaitMs);
  DeliverNotices();
  if (fileBacked_ && saved_) saved_();
}

bool PreferenceStore::Flush() {
  if (!fileBacked_) return true;
  const bool ok = SyncAll();
  if (saved_) saved_();
  return ok;
}

bool PreferenceStore::SyncAll() {
  uint64_t serial = 0;
  {
    std::lock_guard lock(mutex_);
    // Nothing new: still sync what earlier writes left in the journal.
    if (durableSerial_ >= setSerial_) ++setSerial_;
    serial = setSerial_;
  }
  const bool ok = WaitFor(serial, true, kFlushWaitMs);
  DeliverNotices();
  return ok;
}

bool PreferenceStore::IsDetached() const {
  std::lock_guard lock(mutex_);
  return failing_;
}

bool PreferenceStore::HasPendingWrites() const {
  std::lock_guard lock(mutex_);
  return !pending_.changes.empty() || pending_.clear;
}

}  // namespace lv
