/*
 * Checks the device list on its own, without an audio device: entries are appended directly or
 * through the enumeration callback, then read back by index. Counts, identifiers and names are
 * compared after each step, including the index one past the last entry and a list that is freed
 * and filled again.
 */
#include "sound/sound_device_list.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// Fills the identifier with one repeated byte, so different fill values give identifiers that
// compare unequal.
plat::AudioDeviceId Id(uint8_t fill) {
  plat::AudioDeviceId id{};
  id.fill(fill);
  return id;
}

TEST(SoundDeviceList, CountsAndIndexesWhatWasAppended) {
  SoundDeviceList list;
  EXPECT_EQ(list.Count(), 0) << "no device at all";
  const plat::AudioDeviceId a = Id(1), b = Id(2);
  // A null identifier marks the entry that GetGuid must answer with null.
  ASSERT_EQ(list.Append("Primary", "", nullptr), 0);
  EXPECT_EQ(list.Count(), 1) << "one device";
  ASSERT_EQ(list.Append("Card A", "alsa", &a), 0);
  ASSERT_EQ(list.Append("Card B", "alsa", &b), 0);
  EXPECT_EQ(list.Count(), 3);

  plat::AudioDeviceId out{};
  EXPECT_EQ(list.GetGuid(0, &out), nullptr) << "the primary device has no identifier";
  ASSERT_EQ(list.GetGuid(2, &out), &out);
  EXPECT_EQ(out, b);
  EXPECT_EQ(list.GetGuid(3, &out), nullptr);

  list.Free();
  EXPECT_EQ(list.Count(), 0);
  // Index 0 held the entry without an identifier before Free, so a leftover flag would make the
  // GetGuid below return null.
  ASSERT_EQ(list.Append("Card A", "alsa", &a), 0);
  EXPECT_EQ(list.Count(), 1);
  ASSERT_EQ(list.GetGuid(0, &out), &out) << "the first node is reused without its old default flag";
}

TEST(SoundDeviceList, GetNameCopiesAtMostTheCallersBuffer) {
  SoundDeviceList list;
  list.Append("A rather long device description", "mod", nullptr);
  struct Case {
    size_t size;
    const char* expect;
  };
  // The size includes the terminator: 7 leaves room for the six characters of "A rath", and 1 for
  // the terminator alone.
  for (const Case c : {Case{64, "A rather long device description"}, Case{7, "A rath"}, Case{1, ""}}) {
    // Larger than the biggest case, so buffer[c.size] is a valid guard byte even for 64.
    char buffer[80];
    std::memset(buffer, '#', sizeof buffer);
    ASSERT_EQ(list.GetName(0, buffer, c.size), 0);
    EXPECT_STREQ(buffer, c.expect);
    EXPECT_EQ(buffer[c.size], '#') << "nothing written past the buffer of " << c.size;
  }
  // A null buffer of size 0 still tells a valid index from an invalid one.
  EXPECT_EQ(list.GetName(0, nullptr, 0), 0);
  EXPECT_EQ(list.GetName(1, nullptr, 0), -1);
}

TEST(SoundDeviceList, EnumCallbackAppendsAndGoesOn) {
  SoundDeviceList list;
  const plat::AudioDeviceId a = Id(7);
  // The return value has to be true for the enumeration to continue.
  EXPECT_TRUE(SoundDeviceList::EnumCallback(nullptr, "Primary", "", &list));
  EXPECT_TRUE(SoundDeviceList::EnumCallback(&a, "Card", "alsa", &list));
  EXPECT_EQ(list.Count(), 2);
}

}  // namespace
