/*
 * Resolves a dotted inspector path against hand-built type records. The path is cut into names,
 * then the walk moves from type to field to type, stepping through an array's element type where
 * the path holds an array marker and index. Results point into the caller's records, so they last
 * only as long as those records do.
 */
#include "game/core/TypeExtensions.h"

namespace lv {

const FieldInfo* TypeInfo::FindField(std::string_view fieldName) const {
  for (const FieldInfo& f : fields) {
    if (f.name == fieldName) return &f;
  }
  return nullptr;
}

namespace TypeExtensions {
namespace {

// Matching is by prefix, so "data[" accepts "data[0]" and "data[12]" alike.
bool IsException(std::string_view fieldName) {
  for (const char* prefix : PATH_FIELD_NAMES_EXCEPTIONS_SUBSRTINGS) {
    if (fieldName.starts_with(prefix)) return true;
  }
  return false;
}

}  // namespace

const FieldInfo* GetParentObjectFieldInfoViaPath(const TypeInfo& type, std::string_view path) {
  std::vector<std::string> names;
  size_t start = 0;
  // An empty path still yields one empty name, and a single name never enters the lookup loop, so
  // both give null.
  while (true) {
    const size_t dot = path.find('.', start);
    names.emplace_back(path.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start));
    if (dot == std::string_view::npos) break;
    start = dot + 1;
  }
  return GetParentObjectFieldInfoViaPath(type, names);
}

const FieldInfo* GetParentObjectFieldInfoViaPath(const TypeInfo& type, const std::vector<std::string>& fieldNames) {
  const FieldInfo* found = nullptr;
  const TypeInfo* current = &type;
  const int count = static_cast<int>(fieldNames.size());
  for (int i = 0; i < count - 1; ++i) {
    if (current->IsArray()) {
      // The marker and the index name the element, not a field of it.
      if (i + 1 >= count || !IsException(fieldNames[i]) || !IsException(fieldNames[i + 1])) return nullptr;
      current = current->elementType;
      i += 2;
      if (i >= count) break;
    }
    const FieldInfo* field = current->FindField(fieldNames[i]);
    if (!field || !field->type) return nullptr;
    found = field;
    // For "items.Array.data[2]" the field "items" has two names after it, 3 - 1 - 0 = 2, so the
    // array field itself is the answer.
    if (field->type->IsArray() && count - 1 - i <= 2) return field;
    current = field->type;
  }
  return found;
}

}  // namespace TypeExtensions
}  // namespace lv
