#include "engine/core/PreferenceStore.h"

#include <sqlite3.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/core/Quote.h"

namespace lv {
namespace {

constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value NOT NULL)";

// A prepared statement that finalises itself.
class Statement {
 public:
  Statement(sqlite3* db, const char* sql) {
    if (db) sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr);
  }
  ~Statement() { sqlite3_finalize(stmt_); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;
  sqlite3_stmt* get() const { return stmt_; }
  explicit operator bool() const { return stmt_ != nullptr; }

 private:
  sqlite3_stmt* stmt_ = nullptr;
};

bool Exec(sqlite3* db, const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

}  // namespace

std::optional<std::string> PreferenceStore::RefusalOf(const std::string& path) {
  namespace fs = std::filesystem;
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

PreferenceStore::PreferenceStore() {
  // The schema is needed in memory too, or every write fails.
  if (!Open(":memory:") || !Validate()) Log::Error("preference store: could not open an in-memory database");
}

PreferenceStore::PreferenceStore(const std::string& path) : path_(path) {
  std::error_code ec;
  const auto folder = std::filesystem::path(path).parent_path();
  if (!folder.empty()) std::filesystem::create_directories(folder, ec);
  if (Open(path) && Validate()) return;

  const std::string reason = db_ ? sqlite3_errmsg(db_) : "cannot open";
  Close();
  std::string aside;
  for (int n = 1; n < 1000; ++n) {
    aside = path + ".corrupt-" + std::to_string(n);
    if (!std::filesystem::exists(aside, ec)) break;
  }
  std::filesystem::rename(path, aside, ec);
  const bool movedAside = !ec;
  for (const char* suffix : {"-wal", "-shm"}) std::filesystem::remove(path + suffix, ec);
  if (movedAside) {
    Log::Error("preference store '" + path + "' is unreadable (" + reason + "); moved aside to '" + aside +
               "' and started empty");
  } else {
    Log::Error("preference store '" + path + "' is unreadable (" + reason + ") and cannot be moved aside");
  }
  recovered_ = true;
  if (Open(path) && Validate()) return;
  Close();
  Log::Error("preference store '" + path + "' cannot be created; keeping preferences in memory for this run");
  path_.clear();
  Open(":memory:");
  Validate();
}

PreferenceStore::~PreferenceStore() { Close(); }

bool PreferenceStore::Open(const std::string& target) {
  const int rc = sqlite3_open_v2(target.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (rc != SQLITE_OK) return false;
  sqlite3_busy_timeout(db_, 2000);
  return true;
}

bool PreferenceStore::Validate() {
  if (!Exec(db_, "PRAGMA journal_mode=WAL")) return false;
  if (!Exec(db_, "PRAGMA synchronous=FULL")) return false;
  {
    Statement check(db_, "PRAGMA quick_check");
    if (!check || sqlite3_step(check.get()) != SQLITE_ROW) return false;
    const auto* result = reinterpret_cast<const char*>(sqlite3_column_text(check.get(), 0));
    if (!result || std::string(result) != "ok") return false;
  }
  if (!Exec(db_, kSchema)) return false;
  Statement probe(db_, "SELECT key, type, value FROM prefs LIMIT 1");
  return static_cast<bool>(probe);
}

void PreferenceStore::Close() {
  if (db_) sqlite3_close_v2(db_);
  db_ = nullptr;
}

bool PreferenceStore::HasKey(const std::string& key) const {
  Statement s(db_, "SELECT 1 FROM prefs WHERE key = ?1");
  if (!s) return false;
  sqlite3_bind_text(s.get(), 1, key.c_str(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
  return sqlite3_step(s.get()) == SQLITE_ROW;
}

bool PreferenceStore::Read(const std::string& key, Type type, std::string& out) const {
  Statement s(db_, "SELECT type, value FROM prefs WHERE key = ?1");
  if (!s) return false;
  sqlite3_bind_text(s.get(), 1, key.c_str(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
  if (sqlite3_step(s.get()) != SQLITE_ROW) return false;
  if (sqlite3_column_int(s.get(), 0) != static_cast<int>(type)) return false;
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s.get(), 1));
  const int bytes = sqlite3_column_bytes(s.get(), 1);
  out.assign(text ? text : "", static_cast<size_t>(bytes));
  return true;
}

int PreferenceStore::GetInt(const std::string& key, int fallback) const {
  std::string text;
  if (!Read(key, Type::Int, text)) return fallback;
  try {
    return std::stoi(text);
  } catch (...) {
    return fallback;
  }
}

float PreferenceStore::GetFloat(const std::string& key, float fallback) const {
  std::string text;
  if (!Read(key, Type::Float, text)) return fallback;
  try {
    return std::stof(text);
  } catch (...) {
    return fallback;
  }
}

std::string PreferenceStore::GetString(const std::string& key, const std::string& fallback) const {
  std::string text;
  return Read(key, Type::String, text) ? text : fallback;
}

void PreferenceStore::Write(const std::string& key, Type type, const std::string& text) {
  Statement s(db_, "INSERT INTO prefs(key, type, value) VALUES(?1, ?2, ?3) "
                   "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value");
  if (!s) {
    Log::Error("preference store: cannot write '" + key + "'");
    return;
  }
  sqlite3_bind_text(s.get(), 1, key.c_str(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
  sqlite3_bind_int(s.get(), 2, static_cast<int>(type));
  sqlite3_bind_text(s.get(), 3, text.c_str(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
  if (sqlite3_step(s.get()) != SQLITE_DONE) {
    Log::Error("preference store: writing '" + key + "' failed: " + sqlite3_errmsg(db_));
  }
}

void PreferenceStore::SetInt(const std::string& key, int value) { Write(key, Type::Int, std::to_string(value)); }

void PreferenceStore::SetFloat(const std::string& key, float value) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.9g", static_cast<double>(value));
  Write(key, Type::Float, buffer);
}

void PreferenceStore::SetString(const std::string& key, const std::string& value) { Write(key, Type::String, value); }

void PreferenceStore::DeleteKey(const std::string& key) {
  Statement s(db_, "DELETE FROM prefs WHERE key = ?1");
  if (!s) return;
  sqlite3_bind_text(s.get(), 1, key.c_str(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
  sqlite3_step(s.get());
}

void PreferenceStore::DeleteAll() { Exec(db_, "DELETE FROM prefs"); }

void PreferenceStore::Flush() {
  if (db_ && !path_.empty()) sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
}

}  // namespace lv
