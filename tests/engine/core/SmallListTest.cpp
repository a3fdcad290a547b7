// SmallList: items in order, in place up to its size and beyond it.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/SmallList.h"

namespace lv {
namespace {

TEST(SmallListTest, KeepsItemsInOrderInPlaceAndBeyond) {
  SmallList<std::string, 3> list;
  EXPECT_EQ(list.Size(), 0u);
  for (int i = 0; i < 7; ++i) list.Add("item " + std::to_string(i));
  ASSERT_EQ(list.Size(), 7u);
  for (size_t i = 0; i < list.Size(); ++i) EXPECT_EQ(list[i], "item " + std::to_string(i));
  list[4] = "changed";
  EXPECT_EQ(list[4], "changed");
  EXPECT_EQ(list[3], "item 3");
}

}  // namespace
}  // namespace lv
