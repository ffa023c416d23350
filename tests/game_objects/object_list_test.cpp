#include "game/objects/object_list.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

std::vector<GameObject*> Chain(const ObjectList& list, uint8_t sector) {
  std::vector<GameObject*> v;
  for (GameObject* o = list.Head(); o != nullptr; o = ObjectList::LinksOf(o, sector)->next) v.push_back(o);
  return v;
}

TEST(ObjectList, KindOrderNewestFirstInEveryChain) {
  std::vector<std::unique_ptr<GameObject>> objects;
  for (uint32_t kind : {4u, 0u, 2u, 3u, 0u, 1u, 4u, 2u})
    objects.push_back(std::make_unique<GameObject>(kind, 0, nullptr));
  for (uint8_t sector : {uint8_t{255}, uint8_t{6}}) {
    SCOPED_TRACE(int(sector));
    ObjectList list;
    for (auto& o : objects) ASSERT_TRUE(list.Insert(o.get(), sector));
    std::vector<GameObject*> want = {objects[4].get(), objects[1].get(), objects[5].get(), objects[7].get(),
                                     objects[2].get(), objects[3].get(), objects[6].get(), objects[0].get()};
    EXPECT_EQ(Chain(list, sector), want);
    EXPECT_EQ(list.Count(), 8u);
    EXPECT_EQ(list.FindFirstStatic(sector), objects[6].get());
    // Backward links mirror the forward ones.
    for (size_t i = 1; i < want.size(); ++i) EXPECT_EQ(ObjectList::LinksOf(want[i], sector)->previous, want[i - 1]);
    for (auto& o : objects) EXPECT_TRUE(list.Remove(o.get(), sector));
    EXPECT_EQ(list.Head(), nullptr);
    EXPECT_EQ(list.Count(), 0u);
  }
  for (auto& o : objects) EXPECT_EQ(o->FreeCellSlot(), 0);  // sector slots given back
}

TEST(ObjectList, OneObjectInTheMainListAndFourSectors) {
  GameObject mech(0, 0, nullptr), other(0, 0, nullptr);
  ObjectList main, sectors[5];
  ASSERT_TRUE(main.Insert(&mech, 255));
  for (uint8_t s = 0; s < 4; ++s) {
    ASSERT_TRUE(sectors[s].Insert(&other, s));
    ASSERT_TRUE(sectors[s].Insert(&mech, s));
  }
  // A fifth sector has no slot left: refused, and nothing is written through slot -1.
  EXPECT_FALSE(sectors[4].Insert(&mech, 4));
  EXPECT_EQ(sectors[4].Count(), 0u);
  EXPECT_EQ(sectors[4].Head(), nullptr);
  EXPECT_EQ(mech.FindCellSlot(4), -1);
  // Taking it out of one sector mends that chain only.
  EXPECT_TRUE(sectors[2].Remove(&mech, 2));
  EXPECT_EQ(Chain(sectors[2], 2), std::vector<GameObject*>{&other});
  EXPECT_EQ(Chain(sectors[1], 1), (std::vector<GameObject*>{&mech, &other}));
  EXPECT_EQ(Chain(main, 255), std::vector<GameObject*>{&mech});
  EXPECT_FALSE(sectors[2].Remove(&mech, 2));  // not filed there any more
  EXPECT_TRUE(sectors[4].Insert(&mech, 4));   // the freed slot is reused
}

TEST(ObjectList, HeadAndFoundFollowInsertsAndRemoves) {
  GameObject mech(0, 0, nullptr), shot(2, 0, nullptr), feature(3, 0, nullptr), block(4, 0, nullptr);
  for (uint8_t sector : {uint8_t{255}, uint8_t{3}}) {
    SCOPED_TRACE(int(sector));
    ObjectList list;
    ASSERT_TRUE(list.Insert(&shot, sector));  // an empty chain: the object becomes the head
    EXPECT_EQ(list.Head(), &shot);
    EXPECT_EQ(ObjectList::LinksOf(&shot, sector)->previous, nullptr);
    ASSERT_TRUE(list.Insert(&feature, sector));
    // A chain without blocks: nothing found, and the last find is forgotten.
    EXPECT_EQ(list.FindFirstStatic(sector), nullptr);
    EXPECT_EQ(list.Found(), nullptr);
    ASSERT_TRUE(list.Insert(&block, sector));
    ASSERT_TRUE(list.Insert(&mech, sector));
    EXPECT_EQ(list.FindFirstStatic(sector), &block);
    EXPECT_EQ(list.Found(), &block);
    ASSERT_TRUE(list.Remove(&mech, sector));  // the head goes: its successor is the head
    EXPECT_EQ(list.Head(), &shot);
    EXPECT_EQ(ObjectList::LinksOf(&shot, sector)->previous, nullptr);
    ASSERT_TRUE(list.Remove(&block, sector));  // the found block goes: it is found no more
    EXPECT_EQ(list.Found(), nullptr);
    EXPECT_EQ(Chain(list, sector), (std::vector<GameObject*>{&shot, &feature}));
    ASSERT_TRUE(list.Remove(&shot, sector));
    ASSERT_TRUE(list.Remove(&feature, sector));
    EXPECT_EQ(list.Count(), 0u);
  }
}

TEST(ObjectList, AnObjectIsNeverFiledTwiceInOneSector) {
  GameObject a(0, 0, nullptr), b(2, 0, nullptr), c(4, 0, nullptr);
  ObjectList list;
  for (GameObject* o : {&a, &b, &c}) ASSERT_TRUE(list.Insert(o, 5));
  // A second filing would take another slot under the same id and break the chain's links.
  EXPECT_FALSE(list.Insert(&b, 5));
  EXPECT_EQ(list.Count(), 3u);
  EXPECT_EQ(b.FindCellSlot(5), 0);
  EXPECT_EQ(b.FreeCellSlot(), 1);
  EXPECT_EQ(Chain(list, 5), (std::vector<GameObject*>{&a, &b, &c}));
  EXPECT_EQ(ObjectList::LinksOf(&c, 5)->previous, &b);
  // So is a second insert into the main chain, whether at its head or further in.
  ObjectList main;
  for (GameObject* o : {&a, &b, &c}) ASSERT_TRUE(main.Insert(o, 255));
  EXPECT_FALSE(main.Insert(&a, 255));
  EXPECT_FALSE(main.Insert(&c, 255));
  EXPECT_EQ(main.Count(), 3u);
  EXPECT_EQ(Chain(main, 255), (std::vector<GameObject*>{&a, &b, &c}));
}

TEST(ObjectList, DeleteAllDestroysTheMainChain) {
  static int destroyed;
  struct Counted : GameObject {
    Counted() : GameObject(1, 0, nullptr) {}
    ~Counted() override { ++destroyed; }
  };
  destroyed = 0;
  ObjectList list;
  for (int i = 0; i < 3; ++i) list.Insert(new Counted, 255);
  list.DeleteAll();
  EXPECT_EQ(destroyed, 3);
  EXPECT_EQ(list.Head(), nullptr);
  EXPECT_EQ(list.Count(), 0u);
}

}  // namespace
