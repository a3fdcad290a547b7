// Field lookup by inspector path over hand-written field descriptions.
#include <gtest/gtest.h>

#include "game/core/TypeExtensions.h"

namespace lv {
namespace {

struct Types {
  TypeInfo floatType{"float", {}, nullptr};
  TypeInfo color{"Color", {{"r", &floatType}, {"g", &floatType}}, nullptr};
  TypeInfo entry{"SkinColor", {{"Color", &color}, {"hidden", &floatType, false}}, nullptr};
  TypeInfo entries{"SkinColor[]", {}, &entry};
  TypeInfo skin{"Skin", {{"Colors", &entries}, {"lerp", &floatType}}, nullptr};
};

TEST(TypeExtensionsTest, PathsWalkThroughFieldsAndArrays) {
  Types t;
  // The parent of "Colors.Array.data[2].Color.r" is the Color field of an element.
  const FieldInfo* f = TypeExtensions::GetParentObjectFieldInfoViaPath(t.skin, "Colors.Array.data[2].Color.r");
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(f->name, "Color");
  // An array field followed by only its marker and index is yielded at once.
  f = TypeExtensions::GetParentObjectFieldInfoViaPath(t.skin, "Colors.Array.data[0]");
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(f->name, "Colors");
  f = TypeExtensions::GetParentObjectFieldInfoViaPath(t.skin, "Colors.Array.data[1].hidden");
  // The array step takes the name after the index even when it ends the path; non-public
  // fields are found too.
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(f->name, "hidden");
  EXPECT_EQ(TypeExtensions::GetParentObjectFieldInfoViaPath(t.skin, "lerp"), nullptr);  // no parent
  EXPECT_EQ(TypeExtensions::GetParentObjectFieldInfoViaPath(t.skin, "Nope.x"), nullptr);
}

}  // namespace
}  // namespace lv
