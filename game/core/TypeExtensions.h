#pragma once
// Field lookup by inspector path ("items.Array.data[2].colour") for editor-style tooling.
// C++ has no run-time reflection, so types that tools inspect describe their fields with
// TypeInfo records (name, field list, element type for arrays) built by hand.

#include <string>
#include <string_view>
#include <vector>

namespace lv {

struct TypeInfo;

struct FieldInfo {
  std::string name;
  const TypeInfo* type = nullptr;
  bool isPublic = true;
};

struct TypeInfo {
  std::string name;
  std::vector<FieldInfo> fields;      ///< public and non-public instance fields, in order
  const TypeInfo* elementType = nullptr;  ///< set for array and list types

  bool IsArray() const { return elementType != nullptr; }
  const FieldInfo* FindField(std::string_view fieldName) const;
};

namespace TypeExtensions {

/// The two path names an array step inserts: "Array" and "data[<index>]".
inline constexpr const char* PATH_FIELD_NAMES_EXCEPTIONS_SUBSRTINGS[] = {"Array", "data["};

/// Splits `path` at "." and looks the field up by the names.
const FieldInfo* GetParentObjectFieldInfoViaPath(const TypeInfo& type, std::string_view path);
/// Walks the names from the first to the second-to-last and yields the last field found:
/// through array types it skips the array marker and the element index; an array field with
/// at most two names after it is yielded at once. Null when a name is not a field, or an
/// array step is not followed by the marker and an index.
const FieldInfo* GetParentObjectFieldInfoViaPath(const TypeInfo& type, const std::vector<std::string>& fieldNames);

}  // namespace TypeExtensions
}  // namespace lv
