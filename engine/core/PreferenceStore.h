#pragma once
// PreferenceStore: int, float and string values by key in one SQLite file (or in memory).
// Every set is durable when it returns (WAL journal, one transaction per write), so a
// killed process never leaves a torn store. A file that cannot be opened or is not a
// valid store is moved aside ("<file>.corrupt-<n>") and replaced by an empty one, with an
// error in the log; the game goes on.

#include <optional>
#include <string>

struct sqlite3;
struct sqlite3_stmt;

namespace lv {

class PreferenceStore {
 public:
  /// An in-memory store.
  PreferenceStore();
  /// A store kept in `path` (created with its folder when missing).
  explicit PreferenceStore(const std::string& path);
  ~PreferenceStore();
  PreferenceStore(const PreferenceStore&) = delete;
  PreferenceStore& operator=(const PreferenceStore&) = delete;

  /// Why `path` cannot hold a store, or nothing when it can (a missing file can): a path
  /// that is not a regular file, or a regular file that is not an SQLite database, is
  /// refused and never touched.
  static std::optional<std::string> RefusalOf(const std::string& path);

  bool HasKey(const std::string& key) const;
  /// The stored int, or `fallback` when the key is missing or holds another type.
  int GetInt(const std::string& key, int fallback = 0) const;
  float GetFloat(const std::string& key, float fallback = 0) const;
  std::string GetString(const std::string& key, const std::string& fallback = "") const;
  void SetInt(const std::string& key, int value);
  void SetFloat(const std::string& key, float value);
  void SetString(const std::string& key, const std::string& value);
  void DeleteKey(const std::string& key);
  void DeleteAll();
  /// Checkpoints the journal into the main file (before the app goes to the background).
  void Flush();

  /// The file in use, empty for memory.
  const std::string& Path() const { return path_; }
  /// True when the file was found unusable at opening and replaced.
  bool WasRecovered() const { return recovered_; }

 private:
  enum class Type { Int = 0, Float = 1, String = 2 };
  bool Open(const std::string& target);
  bool Validate();
  void Close();
  void Write(const std::string& key, Type type, const std::string& text);
  bool Read(const std::string& key, Type type, std::string& out) const;

  sqlite3* db_ = nullptr;
  std::string path_;
  bool recovered_ = false;
};

}  // namespace lv
