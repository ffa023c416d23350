// Binding the map's features and the orb to their sprite records.
#include "game/objects/sprite_binding.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// A feature or orb that shows what the binding gave it.
class Probe : public GameObject {
public:
  // The base starts with a null record, so a record found after `Bind` can only have come from the
  // binding.
  Probe(uint32_t kind, uint32_t subtype, uint32_t team = 0) : GameObject(kind, subtype, nullptr), team_(team) {}
  uint32_t Team() const override { return team_; }
  void SetExtraSpriteRecords(const SpriteRecord* second, const SpriteRecord* third) override {
    // A null argument leaves the field as it was, so a test cannot tell a null that was passed
    // from a call that never came.
    if (second) this->second = second;
    if (third) this->third = third;
  }
  const SpriteRecord* second = nullptr;
  const SpriteRecord* third = nullptr;

private:
  uint32_t team_;
};

enum class T { Item, MapFeature, Orb };

class SpriteBinding : public testing::Test {
protected:
  void SetUp() override {
    // Rows told apart by their half width: table t row r has t * 100 + r.
    const size_t rows[] = {30, 12, 4};
    for (size_t t = 0; t < 3; ++t) {
      tables[t].resize(rows[t]);
      // Table 1 row 7 gets 107. No table has 100 rows, so the ranges cannot overlap and a width
      // names exactly one row.
      for (size_t r = 0; r < rows[t]; ++r) tables[t][r].halfWidth = static_cast<float>(t * 100 + r);
    }
  }
  // `Add` allocates the probes with `new` and hands them to the list, which deletes them here. The
  // pointers a test holds are good until then.
  void TearDown() override { objects.DeleteAll(); }
  Probe* Add(uint32_t kind, uint32_t subtype, uint32_t team = 0) {
    auto* p = new Probe(kind, subtype, team);
    objects.Insert(p, kMainChain);
    return p;
  }
  // The tables are passed in the order of the enum `T`, which `Row` uses as an index, so the two
  // orders must change together.
  void Bind() { BindMapObjectSprites(objects, {tables[0], tables[1], tables[2]}); }
  // Neither index is checked, so the row must exist at the time of the call. The result is an
  // address, which lets the tests compare identity and not just equal contents.
  const SpriteRecord* Row(T t, int row) const { return &tables[static_cast<size_t>(t)][static_cast<size_t>(row)]; }

  std::vector<SpriteRecord> tables[3];
  ObjectList objects;
};

TEST_F(SpriteBinding, FeaturesGetTheirRowsByTheBindTable) {
  struct Case {
    uint32_t subtype;
    T table;
    int row, second, third;  // -1: none given
  };
  // The item cases take the row one below their subtype (4 gives row 3, 25 gives row 24), while
  // the map features follow no such formula and need their rows spelled out.
  const Case cases[] = {
      {1, T::MapFeature, 7, 0, 4},   {2, T::MapFeature, 5, 0, 2},    {3, T::MapFeature, 6, 0, 3},
      {28, T::MapFeature, 9, 8, -1}, {29, T::MapFeature, 11, 8, -1}, {30, T::MapFeature, 3, 0, 1},
      {4, T::Item, 3, -1, -1},       {22, T::Item, 21, -1, -1},      {25, T::Item, 24, -1, -1},
  };
  std::vector<std::pair<const Case*, Probe*>> probes;
  // All features are added first so that a single `Bind` has to serve the whole list.
  for (const Case& c : cases) probes.emplace_back(&c, Add(kKindMapFeature, c.subtype));
  Bind();
  for (auto [c, p] : probes) {
    SCOPED_TRACE(c->subtype);
    EXPECT_EQ(p->active, 1);
    EXPECT_EQ(p->spriteRecord, Row(c->table, c->row));
    EXPECT_EQ(p->halfWidth, Row(c->table, c->row)->halfWidth);  // the sizes come with the record
    EXPECT_EQ(p->second, c->second < 0 ? nullptr : Row(T::MapFeature, c->second));
    EXPECT_EQ(p->third, c->third < 0 ? nullptr : Row(T::MapFeature, c->third));
  }
}

TEST_F(SpriteBinding, TheOrbDrawsItsTeamsRowAndOtherObjectsAreLeftAlone) {
  Probe* red = Add(kKindUnit, 1, 1);  // the orb of team 1
  Probe* blue = Add(kKindUnit, 1, 2);
  Probe* drone = Add(kKindUnit, 0);
  Probe* mech = Add(kKindMech, 0);
  Bind();
  // Team and row run opposite ways: team 1 gets row 2 and team 2 gets row 1.
  EXPECT_EQ(red->spriteRecord, Row(T::Orb, 2));
  EXPECT_EQ(blue->spriteRecord, Row(T::Orb, 1));
  EXPECT_EQ(drone->spriteRecord, nullptr);
  EXPECT_EQ(mech->spriteRecord, nullptr);
  // Binding passes the mech by altogether, whereas a map feature becomes active even when no row
  // is found for it.
  EXPECT_EQ(mech->active, 0);
}

TEST_F(SpriteBinding, SubtypesWithoutARowAndShortTablesBindNothing) {
  // The item table has rows 0 to 29, so this subtype lands exactly one past the end.
  Probe* beyond = Add(kKindMapFeature, 31);  // item row 30 does not exist
  Probe* zero = Add(kKindMapFeature, 0);     // item row -1
  // Shrinking from 12 rows to 4 keeps rows 0 to 3 where they are, so `Row` still gives the right
  // address for row 3. It has to happen before `Bind`, which reads the tables.
  tables[1].resize(4);
  Probe* pad = Add(kKindMapFeature, 30);   // row 3 kept, row 1 too
  Probe* base = Add(kKindMapFeature, 28);  // rows 9 and 8 gone with the short table
  Bind();
  EXPECT_EQ(beyond->spriteRecord, nullptr);
  EXPECT_EQ(zero->spriteRecord, nullptr);
  EXPECT_EQ(pad->spriteRecord, Row(T::MapFeature, 3));
  EXPECT_EQ(base->spriteRecord, nullptr);
  // With its main row 9 missing, the extra row 8 is not handed over either.
  EXPECT_EQ(base->second, nullptr);
  for (Probe* p : {beyond, zero, pad, base}) {
    EXPECT_EQ(p->active, 1);
    p->Draw();  // a feature without a picture draws nothing
  }
}

TEST_F(SpriteBinding, WithoutSpriteTablesEveryFeatureIsLeftWithoutAPicture) {
  for (auto& table : tables) table.clear();
  Probe* spawn = Add(kKindMapFeature, 3);
  Probe* pickup = Add(kKindMapFeature, 5);
  Bind();
  EXPECT_EQ(spawn->spriteRecord, nullptr);
  EXPECT_EQ(pickup->spriteRecord, nullptr);
}

}  // namespace
