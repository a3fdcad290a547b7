#pragma once
// Reading outside JSON (content, settings, stored skins) without ever crashing on it:
// a non-throwing parse with a bounded nesting depth, and JsonReader, which fills a record
// field by field, keeps the defaults of missing fields, reports wrong types with the
// source and the key path, and warns about keys nobody asked for.
//
// Only the JSON library's declarations come in here: a unit that builds or looks into JSON
// values includes <nlohmann/json.hpp> itself.

#include <nlohmann/json_fwd.hpp>

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace lv {

using Json = nlohmann::json;

namespace json {

constexpr int kMaxDepth = 64;
/// Largest file ParseFile reads: content files are a few kilobytes; anything near this is
/// not content, and a device in place of a file must not be read without end.
constexpr size_t kMaxFileBytes = 1u << 20;

/// Parses `text`; on failure fills `error` ("<source>: ...") and returns nothing.
std::optional<Json> Parse(const std::string& text, const std::string& source, std::string& error);
/// Reads and parses a file; a missing file, a folder, a device and a file over
/// kMaxFileBytes each have their own error naming the path. Syntax errors name the line
/// and column.
std::optional<Json> ParseFile(const std::string& path, std::string& error);
/// Deepest nesting of arrays and objects in `text` (strings skipped).
int NestingDepth(const std::string& text);

}  // namespace json

class JsonReader {
 public:
  /// `source` names the file (or preference key) in messages; `path` is the key path so far.
  JsonReader(const Json& node, std::string source, std::string path = "");

  bool IsObject() const;
  bool Has(const std::string& key) const;

  /// Reads `key` into `out` when present and of the right type; a wrong type is an error
  /// and leaves `out` as it was. Returns false only on an error.
  bool Read(const std::string& key, bool& out);
  bool Read(const std::string& key, int& out);
  bool Read(const std::string& key, float& out);
  bool Read(const std::string& key, std::string& out);
  bool Read(const std::string& key, Vec2& out);  ///< [x, y] or {"x":..,"y":..}
  bool Read(const std::string& key, Vec3& out);  ///< [x, y, z] or {"x":..,"y":..,"z":..}
  bool Read(const std::string& key, Color& out); ///< {"r","g","b","a"} or [r, g, b, a] or "#rrggbb(aa)"
  bool Read(const std::string& key, std::vector<std::string>& out);
  bool Read(const std::string& key, std::vector<int>& out);
  bool Read(const std::string& key, std::vector<float>& out);

  /// A reader for a nested object (an error when `key` is there but not an object).
  std::optional<JsonReader> Object(const std::string& key);
  /// Readers for the objects of an array under `key`.
  std::vector<JsonReader> Array(const std::string& key);
  const Json& Node() const { return node_; }
  const Json* Raw(const std::string& key);

  /// Records an error about `key` (for checks beyond types: ranges, unknown references).
  void Fail(const std::string& key, const std::string& what);
  /// Warns about every key of this object that no Read/Object/Array asked for.
  void WarnUnknownKeys();

  /// Errors of this reader and every reader made from it.
  const std::vector<std::string>& Errors() const { return *errors_; }
  bool Ok() const { return errors_->empty(); }
  /// Writes every error to the log; returns Ok().
  bool LogErrors() const;

  std::string Where(const std::string& key) const;

 private:
  JsonReader(const Json& node, std::string source, std::string path, std::shared_ptr<std::vector<std::string>> errors);
  const Json* Take(const std::string& key);

  const Json& node_;
  std::string source_;
  std::string path_;
  std::set<std::string> seen_;
  std::shared_ptr<std::vector<std::string>> errors_;
};

}  // namespace lv
