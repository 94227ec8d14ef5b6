// AppUtils called from several threads at once, as rows are built on the threads of
// several windows: the first callers race to read the executable's resources (which the
// thread checker's build does not give it: there all of them find none).
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <latch>
#include <memory>
#include <thread>
#include <vector>

#include "app/Application.h"
#include "interface/Bitmap.h"
#include "interface/Picture.h"
#include "util/AppUtils.h"

namespace {

// Eight threads wait on a latch and then load the same pictures and one bitmap for four rounds,
// each filling its own Loaded. After the join the main thread loads a reference set and compares
// every object with it by content. The addresses of the data are collected as well, to show that
// no two objects share storage. In a build without resources the same path runs and expects null
// everywhere.
constexpr std::array<uint32, 5> kRowPictureIds = {101, 100, 4, 5, 10};
constexpr int kThreads = 8;
#ifdef ZOLT_TEST_HAS_RESOURCES
constexpr bool kHasResources = true;
#else
constexpr bool kHasResources = false;
#endif
constexpr int kRounds = 4;

// A thread writes just its own Loaded, so no lock is needed. The objects stay alive until the end
// of the test; were they freed early, a reused address would look like shared data.
struct Loaded {
  std::vector<std::unique_ptr<BPicture>> pictures;
  std::vector<std::unique_ptr<BBitmap>> bitmaps;
  int missing_found = 0;  // ids with no resource that still gave an object
};

TEST(AppUtilsThreadsTest, ThreadsStartingTogetherEachGetTheirOwnEqualObjects) {
  zolt::SetSingleLaunchEnabled(false);
  BApplication app("application/x-vnd.Zolt-AppUtilsThreadsTest");
  std::array<Loaded, kThreads> loaded;
  std::latch start(kThreads);
  std::vector<std::thread> threads;
  for (Loaded& mine : loaded) {
    threads.emplace_back([&start, &mine] {
      start.arrive_and_wait();
      for (int round = 0; round < kRounds; round++) {
        for (uint32 id : kRowPictureIds) mine.pictures.emplace_back(GetAppPicture(id));
        mine.bitmaps.emplace_back(GetAppBitmap(11));
        if (std::unique_ptr<BPicture>(GetAppPicture(6)) != nullptr) mine.missing_found++;
      }
    });
  }
  for (std::thread& t : threads) t.join();

  // Loaded after the join, so the threads and not this code make the first calls.
  std::vector<std::unique_ptr<BPicture>> reference;
  for (uint32 id : kRowPictureIds) reference.emplace_back(GetAppPicture(id));
  const std::unique_ptr<BBitmap> background(GetAppBitmap(11));
  for (const std::unique_ptr<BPicture>& expected : reference) ASSERT_EQ(expected != nullptr, kHasResources);
  ASSERT_EQ(background != nullptr, kHasResources);
  std::vector<const void*> seen;
  for (const Loaded& mine : loaded) {
    EXPECT_EQ(mine.missing_found, 0);
    ASSERT_EQ(mine.pictures.size(), kRounds * kRowPictureIds.size());
    for (size_t i = 0; i < mine.pictures.size(); i++) {
      const BPicture* picture = mine.pictures[i].get();
      // Pictures were appended id by id in each round: index 7 is the third id of the second
      // round, and 7 % 5 = 2 picks the reference for id 4.
      const BPicture* expected = reference[i % kRowPictureIds.size()].get();
      ASSERT_EQ(picture != nullptr, kHasResources) << "picture " << i;
      if (picture == nullptr) continue;
      EXPECT_TRUE(std::ranges::equal(picture->Data(), expected->Data())) << "picture " << i;
      seen.push_back(picture->Data().data());
    }
    for (const std::unique_ptr<BBitmap>& bitmap : mine.bitmaps) {
      ASSERT_EQ(bitmap != nullptr, kHasResources);
      if (bitmap == nullptr) continue;
      ASSERT_EQ(bitmap->BitsLength(), background->BitsLength());
      EXPECT_EQ(std::memcmp(bitmap->Bits(), background->Bits(), size_t(bitmap->BitsLength())), 0);
      seen.push_back(bitmap->Bits());
    }
  }
  // Sorting puts equal addresses side by side, where adjacent_find sees them.
  std::ranges::sort(seen);
  EXPECT_EQ(std::ranges::adjacent_find(seen), seen.end()) << "two callers share an object's data";
}

}  // namespace
