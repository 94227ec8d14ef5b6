/*
 * Checks a bounded queue first at its limits on one thread, then with several pushing threads and
 * one popping thread, where each item carries its producer and sequence number.
 */
#include "midi/CommandQueue.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "support/SupportDefs.h"

namespace zolt {
namespace {

struct Item {
  int32 producer;
  int32 sequence;
};

TEST(CommandQueueTest, KeepsOrderAndRefusesWhenFullOrEmpty) {
  CommandQueue<Item, 4> queue;
  Item item{};
  EXPECT_FALSE(queue.Pop(&item));
  for (int32 i = 0; i < 4; ++i) EXPECT_TRUE(queue.Push({0, i}));
  // All four cells are usable, and the refused item must leave no trace: the Pop after the four
  // reads finds nothing.
  EXPECT_FALSE(queue.Push({0, 4}));
  for (int32 i = 0; i < 4; ++i) {
    ASSERT_TRUE(queue.Pop(&item));
    EXPECT_EQ(i, item.sequence);
  }
  EXPECT_FALSE(queue.Pop(&item));
  EXPECT_TRUE(queue.Push({0, 5}));  // the cells are reused after wrapping
  ASSERT_TRUE(queue.Pop(&item));
  EXPECT_EQ(5, item.sequence);
}

TEST(CommandQueueTest, ManyProducersOneConsumerLoseAndRepeatNothing) {
  constexpr int32 kProducers = 4;
  constexpr int32 kItems = 20000;
  CommandQueue<Item, 64> queue;
  std::vector<std::thread> producers;
  for (int32 p = 0; p < kProducers; ++p) {
    producers.emplace_back([&queue, p] {
      for (int32 i = 0; i < kItems; ++i) {
        while (!queue.Push({p, i})) std::this_thread::yield();
      }
    });
  }
  // The next sequence expected from each producer, so a lost, repeated or reordered item fails at
  // once. The 80,000 items go round the 64 cells 1,250 times.
  std::vector<int32> next(kProducers, 0);
  int32 received = 0;
  while (received < kProducers * kItems) {
    Item item{};
    if (!queue.Pop(&item)) {
      std::this_thread::yield();
      continue;
    }
    ASSERT_EQ(next[item.producer], item.sequence);  // each producer's order is kept
    ++next[item.producer];
    ++received;
  }
  for (std::thread& t : producers) t.join();
  Item item{};
  EXPECT_FALSE(queue.Pop(&item));
}

}  // namespace
}  // namespace zolt
