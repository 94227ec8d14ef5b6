/*
 * Checks a list of pointers at its edges: indexes outside it, and order across inserts and
 * removals. The items are addresses of the three ints below, whose values play no part.
 */
#include <gtest/gtest.h>

#include "support/List.h"

namespace {

int a, b, c;

TEST(BList, OutOfRangeIndexesAnswerNullOrFalse) {
  BList list;
  list.AddItem(&a);
  // With one item, 1 is the first index past the end; the extremes would expose index arithmetic
  // that overflows.
  struct Case {
    int32 index;
  } cases[] = {{-1}, {1}, {2}, {INT32_MAX}, {INT32_MIN}};
  for (const Case& k : cases) {
    EXPECT_EQ(list.ItemAt(k.index), nullptr) << k.index;
    EXPECT_EQ(list.RemoveItem(k.index), nullptr) << k.index;
    EXPECT_FALSE(list.ReplaceItem(k.index, &b)) << k.index;
  }
  // The list holds one item, so inserting at 2 would leave a hole at 1.
  EXPECT_FALSE(list.AddItem(&b, 2));
  EXPECT_FALSE(list.AddItem(&b, -1));
  EXPECT_EQ(list.CountItems(), 1);
}

TEST(BList, InsertRemoveAndLookUpKeepOrder) {
  BList list(1);
  EXPECT_EQ(list.FirstItem(), nullptr);
  EXPECT_EQ(list.LastItem(), nullptr);
  list.AddItem(&a);
  list.AddItem(&c);
  ASSERT_TRUE(list.AddItem(&b, 1));
  EXPECT_EQ(list.ItemAt(0), &a);
  EXPECT_EQ(list.ItemAt(1), &b);
  EXPECT_EQ(list.ItemAt(2), &c);
  EXPECT_EQ(list.IndexOf(&c), 2);
  EXPECT_EQ(list.FirstItem(), &a);
  EXPECT_EQ(list.LastItem(), &c);

  EXPECT_TRUE(list.RemoveItem(&b));
  EXPECT_FALSE(list.RemoveItem(&b));
  EXPECT_EQ(list.IndexOf(&b), -1);
  // The cast selects removal by index, since a bare 0 is also a null pointer constant.
  EXPECT_EQ(list.RemoveItem(int32(0)), &a);
  EXPECT_EQ(list.CountItems(), 1);
  EXPECT_EQ(list.ItemAt(0), &c);
  list.MakeEmpty();
  EXPECT_TRUE(list.IsEmpty());
}

}  // namespace
