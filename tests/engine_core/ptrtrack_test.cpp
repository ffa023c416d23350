// The pointer registry: order, growth, duplicates, walks that remove, and use from two threads.
#include "engine/ptrtrack.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <set>
#include <thread>
#include <vector>

namespace {

void* P(uintptr_t v) { return reinterpret_cast<void*>(v); }

class PtrTrackTest : public ::testing::Test {
protected:
  void SetUp() override { ASSERT_TRUE(t.Init()); }
  PTRTRACK t;
};

TEST_F(PtrTrackTest, EntriesStayInDescendingOrderWithANullAfterTheLast) {
  const uintptr_t values[] = {0x500, 0x100, 0x900, 0x300, 0x700, 0xFFFFFFFFFFFFFFF0ull};
  for (uintptr_t v : values) t.Add(P(v));
  ASSERT_EQ(t.Count(), 6);
  for (int i = 1; i < t.Count(); ++i)
    EXPECT_GT(reinterpret_cast<uintptr_t>(t.Entry(i - 1)), reinterpret_cast<uintptr_t>(t.Entry(i)));
  EXPECT_EQ(t.Entry(t.Count()), nullptr);
  for (uintptr_t v : values) EXPECT_TRUE(t.IsTracked(P(v)));
  EXPECT_FALSE(t.IsTracked(P(0x200)));
}

// Every registered pointer is found at its index, and every pointer between, before and after
// them is not, for every count up to a few hundred.
TEST_F(PtrTrackTest, FindsEachEntryAndNothingElseAtEveryCount) {
  for (uintptr_t n = 1; n <= 310; n += n < 20 ? 1 : 29) {
    SCOPED_TRACE(n);
    ASSERT_TRUE(t.Init());
    for (uintptr_t i = 0; i < n; ++i) t.Add(P(0x1000 + ((i * 37) % n) * 16));
    ASSERT_EQ(t.Count(), static_cast<int>(n));
    for (int i = 0; i < t.Count(); ++i) ASSERT_EQ(t.its_Find(t.Entry(i)), i);
    for (uintptr_t i = 0; i <= n; ++i) ASSERT_EQ(t.its_Find(P(0x1000 + i * 16 - 8)), -1) << i;
    ASSERT_EQ(t.its_Find(P(0x1000 + n * 16)), -1);
  }
}

TEST_F(PtrTrackTest, AddReturnsTheNewCountOrTheIndexOfADuplicate) {
  EXPECT_EQ(t.Add(P(0x200)), 1);
  EXPECT_EQ(t.Add(P(0x100)), 2);
  EXPECT_EQ(t.Add(P(0x100)), 1);  // already at index 1
  EXPECT_EQ(t.Add(P(0x200)), 0);  // index 0
  EXPECT_EQ(t.Count(), 2);
}

TEST_F(PtrTrackTest, NullAndUnregisteredPointers) {
  t.Add(P(0x10));
  EXPECT_FALSE(t.IsTracked(nullptr));
  EXPECT_EQ(t.Remove(P(0x20)), -1);
  EXPECT_EQ(t.Remove(nullptr), -1);
  EXPECT_EQ(t.Count(), 1);
  EXPECT_EQ(t.Remove(P(0x10)), 0);
  EXPECT_FALSE(t.IsTracked(P(0x10)));
}

TEST_F(PtrTrackTest, GrowsBy300WhenTwoSlotsAreLeft) {
  EXPECT_EQ(t.Capacity(), 0);
  t.Add(P(1));
  EXPECT_EQ(t.Capacity(), 300);
  for (uintptr_t v = 2; v <= 298; ++v) t.Add(P(v * 16));
  ASSERT_EQ(t.Count(), 298);
  EXPECT_EQ(t.Capacity(), 300);
  t.Add(P(0x100000));  // finds 298 entries
  EXPECT_EQ(t.Capacity(), 600);
  EXPECT_EQ(t.Count(), 299);
  EXPECT_EQ(t.Entry(t.Count()), nullptr);
}

// A walk that removes entries (the one just taken, the next one, one further ahead) hands
// out every remaining entry exactly once.
TEST_F(PtrTrackTest, WalksThatRemoveVisitEachEntryOnce) {
  struct Case {
    const char* name;
    int removeAt;  // -1: every other entry just taken; -2: every entry; 0: the next one, 1: one further
  };
  const Case cases[] = {{"taken", -1}, {"all", -2}, {"next", 0}, {"further", 1}};
  for (const Case& c : cases) {
    SetUp();
    for (uintptr_t v = 1; v <= 10; ++v) t.Add(P(v * 0x10));
    std::vector<void*> seen;
    t.BeginWalk();
    while (void* p = t.Next()) {
      seen.push_back(p);
      if (c.removeAt == -1 && seen.size() % 2 == 0) t.Remove(p);
      if (c.removeAt == -2) t.Remove(p);
      if (c.removeAt >= 0 && seen.size() == 2) t.Remove(t.Entry(t.WalkIndex() + c.removeAt));
    }
    std::set<void*> unique(seen.begin(), seen.end());
    EXPECT_EQ(unique.size(), seen.size()) << c.name;
    EXPECT_EQ(seen.size(), c.removeAt >= 0 ? 9u : 10u) << c.name;
  }
}

TEST_F(PtrTrackTest, TwoThreadsAddingAndRemovingKeepTheRegistrySound) {
  constexpr int kPerThread = 2000;
  auto work = [&](uintptr_t base) {
    for (int i = 0; i < kPerThread; ++i) {
      void* p = P(base + static_cast<uintptr_t>(i) * 16);
      t.Add(p);
      EXPECT_TRUE(t.IsTracked(p));
      if (i % 2) t.Remove(p);
    }
  };
  std::thread a(work, 0x100000);
  std::thread b(work, 0x900000);
  a.join();
  b.join();
  EXPECT_EQ(t.Count(), kPerThread);
  for (int i = 1; i < t.Count(); ++i)
    EXPECT_GT(reinterpret_cast<uintptr_t>(t.Entry(i - 1)), reinterpret_cast<uintptr_t>(t.Entry(i)));
}

}  // namespace
