/*
 * Turns outside JSON text into typed fields, gathering mistakes as messages. ParseFile checks and
 * reads a file, then hands the text to Parse, which bounds the nesting before the library parser
 * runs. A JsonReader refers to a node of the result without copying it, so the parsed document
 * must outlive the reader. Each Read goes through Take, which looks a key up and marks it as asked
 * for. Readers made by Object and Array share their parent's error list but keep their own set of
 * keys.
 */
#include "engine/core/Json.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>

#include "engine/core/Log.h"
#include "engine/core/Quote.h"

namespace lv {
namespace json {

// Counts in one pass without recursion, so deep input costs no stack. The text {"a":[1,"]"]} gives
// 2.
int NestingDepth(const std::string& text) {
  int depth = 0, deepest = 0;
  bool inString = false, escaped = false;
  for (char c : text) {
    if (inString) {
      // The character after a backslash is skipped unseen, so an escaped quote does not end the
      // string.
      if (escaped) {
        escaped = false;
      } else if (c == '\\') {
        escaped = true;
      } else if (c == '"') {
        inString = false;
      }
      continue;
    }
    if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      deepest = std::max(deepest, ++depth);
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return deepest;
}

namespace {

// Line and column (both from 1) of byte `offset` in `text`.
std::string Position(const std::string& text, size_t offset) {
  // Clamped so the loop stays inside the text. Columns count bytes, not characters.
  offset = std::min(offset, text.size());
  size_t line = 1, column = 1;
  for (size_t i = 0; i < offset; ++i) {
    if (text[i] == '\n') {
      ++line;
      column = 1;
    } else {
      ++column;
    }
  }
  return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

// The parser's own explanation without its "[json.exception...] parse error at ...: " lead,
// with bytes that would garble a terminal shown as escapes.
std::string Reason(const char* what) {
  std::string text = what;
  if (const size_t colon = text.find(": "); colon != std::string::npos && text.rfind("[json.", 0) == 0) {
    text = text.substr(colon + 2);
  }
  return Printable(text);
}

}  // namespace

std::optional<Json> Parse(const std::string& text, const std::string& source, std::string& error) {
  // Must come before the parse: it bounds the nesting the parser has to handle. 64 levels pass, 65
  // fail.
  if (NestingDepth(text) > kMaxDepth) {
    error = source + ": nesting deeper than " + std::to_string(kMaxDepth) + " levels";
    return std::nullopt;
  }
  // parse_error is caught first because it carries the byte position; it derives from exception,
  // so the other order would never reach it.
  try {
    return Json::parse(text);
  } catch (const Json::parse_error& e) {
    // The parser counts bytes from 1 and points just past the offending one.
    error = source + ": not valid JSON at " + Position(text, e.byte > 0 ? e.byte - 1 : 0) + ": " + Reason(e.what());
  } catch (const Json::exception& e) {
    error = source + ": not valid JSON: " + Reason(e.what());
  }
  return std::nullopt;
}

std::optional<Json> ParseFile(const std::string& path, std::string& error) {
  namespace fs = std::filesystem;
  std::error_code ec;
  const fs::file_status status = fs::status(path, ec);
  if (!fs::exists(status)) {
    error = path + ": file not found";
    return std::nullopt;
  }
  if (fs::is_directory(status)) {
    error = path + ": is a folder, not a file";
    return std::nullopt;
  }
  if (!fs::is_regular_file(status)) {
    error = path + ": is a device or pipe, not a file";
    return std::nullopt;
  }
  const auto size = fs::file_size(path, ec);
  if (!ec && size > kMaxFileBytes) {
    error = path + ": " + std::to_string(size) + " bytes, more than the " + std::to_string(kMaxFileBytes) +
            " a content file may have";
    return std::nullopt;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = path + ": cannot be read";
    return std::nullopt;
  }
  // Read in pieces up to one byte past the limit: a file that grows while it is read, or
  // claims a size it does not have, is still bounded.
  std::string text;
  char chunk[16384];
  // A short last chunk sets the fail state but still has a count, so its bytes are kept; the next
  // read yields zero and ends the loop. The limit of 1048576 bytes is 64 full chunks: a file of
  // exactly that size passes, a longer one overshoots by at most one chunk and is refused below.
  while (text.size() <= kMaxFileBytes && in.read(chunk, sizeof chunk).gcount() > 0) {
    text.append(chunk, static_cast<size_t>(in.gcount()));
  }
  if (text.size() > kMaxFileBytes) {
    error = path + ": more than the " + std::to_string(kMaxFileBytes) + " bytes a content file may have";
    return std::nullopt;
  }
  // Reaching the end sets only eof and fail; bad means the read broke, and a truncated text must
  // not be parsed.
  if (in.bad()) {
    error = path + ": cannot be read";
    return std::nullopt;
  }
  return Parse(text, path, error);
}

}  // namespace json

JsonReader::JsonReader(const Json& node, std::string source, std::string path)
    : JsonReader(node, std::move(source), std::move(path), std::make_shared<std::vector<std::string>>()) {}

// A node that is not an object adds an error but still leaves a usable reader: Take finds nothing
// in it, so each Read keeps its default.
JsonReader::JsonReader(const Json& node, std::string source, std::string path,
                       std::shared_ptr<std::vector<std::string>> errors)
    : node_(node), source_(std::move(source)), path_(std::move(path)), errors_(std::move(errors)) {
  if (!node_.is_object()) errors_->push_back(source_ + ": " + (path_.empty() ? "document" : path_) + ": expected an object");
}

std::string JsonReader::Where(const std::string& key) const {
  return source_ + ": " + (path_.empty() ? key : path_ + "." + key);
}

void JsonReader::Fail(const std::string& key, const std::string& what) { errors_->push_back(Where(key) + ": " + what); }

bool JsonReader::IsObject() const { return node_.is_object(); }

// Does not mark the key as asked for, so a key only tested here still draws the unknown-key
// warning.
bool JsonReader::Has(const std::string& key) const { return node_.is_object() && node_.contains(key); }

// Marks the key even when it is absent or turns out to have the wrong type, so a mistyped value is
// not also reported as unknown. A null pointer means there is no such key; a key holding a JSON
// null is present and fails the type checks.
const Json* JsonReader::Take(const std::string& key) {
  seen_.insert(key);
  if (!node_.is_object()) return nullptr;
  auto it = node_.find(key);
  return it == node_.end() ? nullptr : &*it;
}

const Json* JsonReader::Raw(const std::string& key) { return Take(key); }

bool JsonReader::Read(const std::string& key, bool& out) {
  const Json* v = Take(key);
  if (!v) return true;
  if (!v->is_boolean()) return Fail(key, "expected true or false"), false;
  out = v->get<bool>();
  return true;
}

bool JsonReader::Read(const std::string& key, int& out) {
  const Json* v = Take(key);
  if (!v) return true;
  if (!v->is_number_integer()) return Fail(key, "expected a whole number"), false;
  const auto value = v->get<int64_t>();
  // Reading 64 bits first lets 3000000000 be seen as above INT32_MAX and refused, not narrowed to
  // another number.
  if (value < INT32_MIN || value > INT32_MAX) return Fail(key, "number out of range"), false;
  out = static_cast<int>(value);
  return true;
}

namespace {

// A JSON number that a float can hold: 1e39 would turn into infinity and spread from there.
bool IsFloat(const Json& v) {
  return v.is_number() && std::fabs(v.get<double>()) <= static_cast<double>(std::numeric_limits<float>::max());
}

}  // namespace

bool JsonReader::Read(const std::string& key, float& out) {
  const Json* v = Take(key);
  if (!v) return true;
  if (!v->is_number()) return Fail(key, "expected a number"), false;
  if (!IsFloat(*v)) return Fail(key, "number out of range"), false;
  out = v->get<float>();
  return true;
}

bool JsonReader::Read(const std::string& key, std::string& out) {
  const Json* v = Take(key);
  if (!v) return true;
  if (!v->is_string()) return Fail(key, "expected a string"), false;
  out = v->get<std::string>();
  return true;
}

namespace {

// Takes an array of exactly `count` numbers or an object with named parts. It may fail after
// writing some parts, so callers pass a scratch array preset with the current values and copy it
// back only on success.
bool Numbers(const Json& v, float* out, size_t count, const char* const* names) {
  if (v.is_array()) {
    if (v.size() != count) return false;
    for (size_t i = 0; i < count; ++i) {
      if (!IsFloat(v[i])) return false;
      out[i] = v[i].get<float>();
    }
    return true;
  }
  if (v.is_object()) {
    // Another key than the parts' names is a value of another shape.
    for (auto it = v.begin(); it != v.end(); ++it) {
      if (std::find_if(names, names + count, [&](const char* n) { return it.key() == n; }) == names + count) return false;
    }
    for (size_t i = 0; i < count; ++i) {
      auto it = v.find(names[i]);
      if (it == v.end()) continue;  // missing parts keep their value
      if (!IsFloat(*it)) return false;
      out[i] = it->get<float>();
    }
    return true;
  }
  return false;
}

bool Hex(const std::string& s, Color& out) {
  if (s.size() != 7 && s.size() != 9) return false;
  if (s[0] != '#') return false;
  float parts[4] = {0, 0, 0, 1};
  // "#ff8000" makes three rounds, giving 1, 128/255 (about 0.502) and 0, and keeps the preset
  // alpha of 1; eight digits make a fourth round.
  for (size_t i = 0; i < (s.size() - 1) / 2; ++i) {
    const std::string byte = s.substr(1 + 2 * i, 2);
    char* end = nullptr;
    const long value = std::strtol(byte.c_str(), &end, 16);
    if (!end || *end != '\0') return false;
    parts[i] = static_cast<float>(value) / 255.0f;
  }
  out = Color{parts[0], parts[1], parts[2], parts[3]};
  return true;
}

}  // namespace

bool JsonReader::Read(const std::string& key, Vec2& out) {
  const Json* v = Take(key);
  if (!v) return true;
  static const char* const names[] = {"x", "y"};
  float parts[2] = {out.x, out.y};
  if (!Numbers(*v, parts, 2, names)) return Fail(key, "expected [x, y]"), false;
  out = Vec2{parts[0], parts[1]};
  return true;
}

bool JsonReader::Read(const std::string& key, Vec3& out) {
  const Json* v = Take(key);
  if (!v) return true;
  static const char* const names[] = {"x", "y", "z"};
  float parts[3] = {out.x, out.y, out.z};
  if (!Numbers(*v, parts, 3, names)) return Fail(key, "expected [x, y, z]"), false;
  out = Vec3{parts[0], parts[1], parts[2]};
  return true;
}

bool JsonReader::Read(const std::string& key, Color& out) {
  const Json* v = Take(key);
  if (!v) return true;
  if (v->is_string()) {
    if (!Hex(v->get<std::string>(), out)) return Fail(key, "expected a colour \"#rrggbb\" or \"#rrggbbaa\""), false;
    return true;
  }
  static const char* const names[] = {"r", "g", "b", "a"};
  float parts[4] = {out.r, out.g, out.b, out.a};
  // Three numbers get an alpha of 1 whatever `out` held, while an object without "a" keeps the
  // alpha of `out`. The array is copied because the document is const and Numbers wants exactly
  // four.
  if (v->is_array() && v->size() == 3) {
    Json padded = *v;
    padded.push_back(1.0);
    if (!Numbers(padded, parts, 4, names)) return Fail(key, "expected a colour [r, g, b(, a)]"), false;
  } else if (!Numbers(*v, parts, 4, names)) {
    return Fail(key, "expected a colour {\"r\",\"g\",\"b\",\"a\"}"), false;
  }
  for (const float part : parts) {
    // Parts kept from `out` are tested too. The negated form also refuses NaN, for which both
    // comparisons are false.
    if (!(part >= 0 && part <= 1)) return Fail(key, "colour parts must lie within 0..1"), false;
  }
  out = Color{parts[0], parts[1], parts[2], parts[3]};
  return true;
}

template <class T, class Check>
static bool ReadList(JsonReader& reader, const Json* v, const std::string& key, std::vector<T>& out, Check check,
                     const char* what) {
  if (!v) return true;
  if (!v->is_array()) return reader.Fail(key, std::string("expected an array of ") + what), false;
  // Collected aside so that a bad item late in the array leaves `out` untouched. An empty array is
  // valid and empties `out`.
  std::vector<T> values;
  for (const Json& item : *v) {
    if (!check(item)) return reader.Fail(key, std::string("expected an array of ") + what), false;
    values.push_back(item.get<T>());
  }
  out = std::move(values);
  return true;
}

bool JsonReader::Read(const std::string& key, std::vector<std::string>& out) {
  return ReadList(*this, Take(key), key, out, [](const Json& j) { return j.is_string(); }, "strings");
}
bool JsonReader::Read(const std::string& key, std::vector<int>& out) {
  return ReadList(*this, Take(key), key, out, [](const Json& j) { return j.is_number_integer(); }, "whole numbers");
}
bool JsonReader::Read(const std::string& key, std::vector<float>& out) {
  return ReadList(*this, Take(key), key, out, [](const Json& j) { return IsFloat(j); }, "numbers");
}

// Returns nothing both for an absent key and for a wrong type, but only the latter records an
// error. WarnUnknownKeys must be called on the child separately.
std::optional<JsonReader> JsonReader::Object(const std::string& key) {
  const Json* v = Take(key);
  if (!v) return std::nullopt;
  if (!v->is_object()) {
    Fail(key, "expected an object");
    return std::nullopt;
  }
  return JsonReader(*v, source_, path_.empty() ? key : path_ + "." + key, errors_);
}

// Elements are not filtered: one that is not an object records an error in the constructor and
// still gets its reader, so positions match the array.
std::vector<JsonReader> JsonReader::Array(const std::string& key) {
  std::vector<JsonReader> out;
  const Json* v = Take(key);
  if (!v) return out;
  if (!v->is_array()) {
    Fail(key, "expected an array");
    return out;
  }
  for (size_t i = 0; i < v->size(); ++i) {
    const std::string where = (path_.empty() ? key : path_ + "." + key) + "[" + std::to_string(i) + "]";
    out.push_back(JsonReader((*v)[i], source_, where, errors_));
  }
  return out;
}

// Call it after the last read, since a key not yet asked for counts as unknown. It adds no errors,
// so Ok() is unaffected.
void JsonReader::WarnUnknownKeys() {
  if (!node_.is_object()) return;
  for (auto it = node_.begin(); it != node_.end(); ++it) {
    if (!seen_.count(it.key())) Log::Warning(Where(it.key()) + ": unknown key ignored");
  }
}

bool JsonReader::LogErrors() const {
  for (const std::string& e : *errors_) Log::Error(e);
  return Ok();
}

}  // namespace lv
