// The match's sprite sets: the seven texture files become groups, the cursor and the six
// record tables; short or missing files leave rows cleared; the end of a match frees them all.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "base/quit_request.h"
#include "base/registry_settings.h"
#include "engine/sprites/sprite_blit.h"
#include "engine/textures/texpal.h"
#include "game/game.h"
#include "game/objects/game_object.h"
#include "platform/window.h"
#include "tests/game_sprites/sprite_folder.h"

namespace {

using sprite_test::SpriteFolder;

class SpriteSets : public testing::Test {
protected:
  // Every test starts from the full set of files. A test that wants other files changes them after
  // this and before `Load`, which is when they are read.
  void SetUp() override { folder.WriteFullSet(); }
  void TearDown() override {
    // Tests that loop over several games reset the last one themselves, so there may be no game
    // left to release here.
    if (game) EndMatchRelease();
    game.reset();
    MSG msg;
    // Throws away whatever messages are still waiting, such as one left by a failed start, so that
    // the next test begins with an empty queue. The two flags below are global and would carry
    // over in the same way.
    while (plat::PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
    }
    QuitRequested = false;
    FatalErrorShown = false;
  }
  // A game whose map has three layers, the middle one main.
  void Start(uint32_t gameType = 0, long mainLayer = 1) {
    game = std::make_unique<Game>();
    // The layers are numbered 0 to 2. `mainLayer` is stored unchecked, which lets the failure
    // tests pass 7 to name a layer that does not exist.
    ASSERT_EQ(game->engine.CreateLayers(3), kVkOk);
    game->mainLayer = mainLayer;
    game->matchSettings.gameType = gameType;
  }
  bool Load() { return game->LoadGameSprites(nullptr); }
  // What the end of a match does with the sprite sets.
  void EndMatchRelease() {
    // `FreeSpriteTables` comes last because the rows hold pointers to sprites; no row may be used
    // once the release has begun. The tests also run this after a failed load, and a second time
    // from `TearDown` on a game already released.
    game->engine.UnloadAllTexturePalettes();
    game->engine.ReleaseAllSprites();
    game->FreeSpriteTables();
  }
  std::span<const SpriteRecord> Table(GameSpriteTable t) const { return game->SpriteTable(t); }
  // Reads through the sprite without a check, so it may be called only for a row that has one.
  static long Z(const SpriteRecord& r) { return r.sprite->GetZOrder(); }
  // The layer whose sprite chain holds the sprite, or -1.
  long LayerOf(___VKSPRITE___* sprite) {
    for (long layer = 0; layer < game->engine.GetNumLayers(); ++layer)
      for (___VKSPRITE___* s = game->engine.its_SpriteAnchor(layer).its_Next(); s; s = s->its_Next())
        if (s == sprite) return layer;
    return -1;
  }

  // Declared before `game`, so it is destroyed after it and the working folder outlasts the game
  // that loads from it.
  SpriteFolder folder;
  std::unique_ptr<Game> game;
};

// The group each table's rows draw from: row p holds the textures of palette p.
struct TableGroup {
  GameSpriteTable table;
  // A pointer to member and not a group number, because the number is known only after `Load` and
  // each test makes its own `Game`.
  long Game::*group;
};
// The cursors are absent because they fill the single record `cursorSprite` and not a table.
constexpr TableGroup kTableGroups[] = {
    {GameSpriteTable::Mech, &Game::mechsGroup},
    {GameSpriteTable::Projectile, &Game::projectilesGroup},
    {GameSpriteTable::Item, &Game::spawnsGroup},
    {GameSpriteTable::Particle, &Game::particlesGroup},
    {GameSpriteTable::MapFeature, &Game::spawnPointsGroup},
    {GameSpriteTable::Orb, &Game::miscGroup},
};

// What the engine was asked to draw: the palette and texture each queued entry resolved to.
struct Drawn {
  const ___VKSPRITE___* sprite;
  const TEXPAL* palette;
  long texture;
};
// Global because the engine takes the blitter as a plain function, which can carry no state of its
// own. Entries pile up until a test clears them.
std::vector<Drawn> g_drawn;
long RecordDraw(const VkSpriteDraw& d) {
  g_drawn.push_back({d.sprite, d.palette, d.texture});
  return 0;
}

TEST_F(SpriteSets, TheContentHasAPaletteForEveryRowAndEachRowIsCentredOnItsTextures) {
  folder.LinkContent();           // the generated game textures, of their own sizes and frame counts
  Start(kGameTypeCaptureTheOrb);  // every row is built
  ASSERT_TRUE(Load());
  VELDRAKON& engine = game->engine;
  for (const TableGroup& t : kTableGroups) {
    // `std::unique_ptr` has no `->*` operator, hence the `get()`.
    const long group = game.get()->*t.group;
    const auto rows = Table(t.table);
    SCOPED_TRACE(testing::Message() << "table " << static_cast<int>(t.table));
    // Equality catches both a row without a palette and a palette that no row uses.
    EXPECT_EQ(engine.GetNumTexturePalettes(group), static_cast<long>(rows.size()));
    for (size_t row = 0; row < rows.size(); ++row) {
      SCOPED_TRACE(testing::Message() << "row " << row);
      const SpriteRecord& r = rows[row];
      const long palette = static_cast<long>(row);
      ASSERT_NE(r.sprite, nullptr);
      EXPECT_EQ(r.sprite->IsValid(), 1);
      EXPECT_EQ(r.sprite->GetNumFrames(), engine.GetNumTextures(group, palette));
      // Centred on the textures as loaded: a palette scaled afterwards keeps that centre.
      double scaleX = 0, scaleY = 0;
      ASSERT_EQ(engine.GetTexScalers(&scaleX, &scaleY, group, palette), kVkOk);
      // Dividing by the scaler undoes a scaling made after the load: a texture loaded 8 wide and
      // scaled by 0.5 measures 4, and 4 / 0.5 is 8 again, so the offset must be 4. Doubling the
      // offset keeps the comparison exact for odd widths too, where it ends in .5.
      EXPECT_EQ(r.offsetX * 2, static_cast<float>(static_cast<double>(engine.GetTexWidth(group, palette)) / scaleX));
      EXPECT_EQ(r.offsetY * 2, static_cast<float>(static_cast<double>(engine.GetTexHeight(group, palette)) / scaleY));
    }
  }
}

TEST_F(SpriteSets, EveryRecordDrawsEachTextureOfItsOwnPalette) {
  folder.LinkContent();
  Start(kGameTypeCaptureTheOrb);
  ASSERT_TRUE(Load());
  VELDRAKON& engine = game->engine;
  // From here on the drawn entries go to `RecordDraw`. The hook is global to the engine, so it is
  // taken out again at the end of the test.
  VkSetSpriteBlitter(RecordDraw);
  for (const TableGroup& t : kTableGroups) {
    const long group = game.get()->*t.group;
    const auto rows = Table(t.table);
    for (size_t row = 0; row < rows.size(); ++row) {
      SCOPED_TRACE(testing::Message() << "table " << static_cast<int>(t.table) << " row " << row);
      ___VKSPRITE___* sprite = rows[row].sprite;
      ASSERT_NE(sprite, nullptr);
      const long frames = sprite->GetNumFrames();
      // Queues one entry for each frame, in rising order; nothing reaches the blitter until the
      // layer is drawn.
      for (long f = 0; f < frames; ++f) ASSERT_EQ(sprite->Blt(100.0f, 100.0f, static_cast<unsigned short>(f)), 1) << f;
      g_drawn.clear();
      // Draws the whole layer, not just this sprite. The count below fits only because no other
      // sprite there has anything queued, which also means that drawing must have emptied the
      // queues of the earlier rows.
      ASSERT_TRUE(engine.its_DrawSprites(LayerOf(sprite), 0));
      ASSERT_EQ(g_drawn.size(), static_cast<size_t>(frames));
      const TEXPAL* own = engine.its_GetPalette(group, static_cast<long>(row));
      ASSERT_NE(own, nullptr);
      for (long f = 0; f < frames; ++f) {
        const Drawn& d = g_drawn[static_cast<size_t>(f)];
        EXPECT_EQ(d.sprite, sprite) << f;
        // Compares addresses, so a row that borrowed another palette with the same pixels would
        // still fail.
        EXPECT_EQ(d.palette, own) << f;
        EXPECT_EQ(d.texture, f);
      }
    }
  }
  VkSetSpriteBlitter(nullptr);
}

// Its frames are the first textures of the cursors' palette, whatever the file holds after them.
TEST_F(SpriteSets, TheCursorDrawsTheCursorTexturesOverEverySpriteOfItsLayer) {
  folder.LinkContent();
  Start(kGameTypeCaptureTheOrb);
  ASSERT_TRUE(Load());
  VELDRAKON& engine = game->engine;
  const SpriteRecord& cursor = game->cursorSprite;
  ASSERT_NE(cursor.sprite, nullptr);
  EXPECT_EQ(cursor.sprite->GetMapMode(), SpriteMapMode::Ideal);
  EXPECT_LE(cursor.sprite->GetNumFrames(), engine.GetNumTextures(game->cursorsGroup, 0));
  for (long f = 0; f < cursor.sprite->GetNumFrames(); ++f) {
    EXPECT_EQ(cursor.sprite->its_FramePalette(f), engine.its_GetPalette(game->cursorsGroup, 0)) << f;
    EXPECT_EQ(cursor.sprite->its_FrameTexture(f), f);
  }
  const long layer = LayerOf(cursor.sprite);
  EXPECT_EQ(layer, game->mainLayer);
  for (const TableGroup& t : kTableGroups) {
    for (const SpriteRecord& r : Table(t.table)) {
      // Z orders are compared only within one layer. This leaves out the underlay particle, which
      // lies on the layer below.
      if (LayerOf(r.sprite) != layer) continue;
      // Strictly greater, since at an equal Z the cursor would not be sure to lie on top.
      EXPECT_GT(Z(cursor), Z(r));
    }
  }
}

// Global because the loader takes its progress callback as a plain function pointer.
int progressCalls = 0;
void CountProgress() { ++progressCalls; }

TEST_F(SpriteSets, EachFileGetsItsPriorityFilterAndColours) {
  // Both settings are globals shared with the rest of the program, so they are put back at the end
  // for the tests that follow.
  const uint32_t savedFilter = FILTERMETHOD, savedDither = DITHERLEVEL;
  // A filter setting of 0-3 smooths every file but the cursors; any other leaves all unfiltered.
  for (uint32_t setting : {0u, 3u, 4u}) {
    SCOPED_TRACE(testing::Message() << "filter setting " << setting);
    FILTERMETHOD = setting;
    DITHERLEVEL = 2;
    // A new game for each setting, since the settings take effect while the files load.
    Start();
    progressCalls = 0;
    ASSERT_TRUE(game->LoadGameSprites(CountProgress));
    // Only a lower bound: the test does not fix how often the loader reports progress.
    EXPECT_GE(progressCalls, 1);
    // The mechs load at the lowest priority, which keeps their palettes in system memory; the
    // others at the automatic one, which leaves the palettes' own.
    struct File {
      long Game::*group;
      bool systemMemory;
      bool filtered;
    };
    const File files[] = {
        {&Game::mechsGroup, true, true},      {&Game::projectilesGroup, false, true},
        {&Game::spawnsGroup, false, true},    {&Game::cursorsGroup, false, false},
        {&Game::particlesGroup, false, true}, {&Game::spawnPointsGroup, false, true},
        {&Game::miscGroup, false, true},
    };
    for (const File& f : files) {
      const long group = game.get()->*f.group;
      SCOPED_TRACE(group);
      ASSERT_EQ(game->engine.IsValidGroupID(group), 1);
      // Checks both directions: the mechs must have priority 0, and every other file must have a
      // different one.
      EXPECT_EQ(game->engine.GetTexPriority(group, 0) == 0, f.systemMemory);
      unsigned long filter = 0;
      ASSERT_EQ(game->engine.GetTexFilterMethod(&filter, nullptr, group, 0), kVkOk);
      // For the mechs, setting 3 gives true and 3 <= 3, so the filter must be `Bicubic2`; setting
      // 4 makes the right side false, so it must be something else. The cursors expect false at
      // every setting.
      EXPECT_EQ(filter == TexFilterMethod::Bicubic2, f.filtered && setting <= 3);
      unsigned long dither = 0;
      ASSERT_EQ(game->engine.GetTexDitherLevel(&dither, group, 0), kVkOk);
      EXPECT_EQ(dither, 2u);
    }
    EndMatchRelease();
    game.reset();
  }
  FILTERMETHOD = savedFilter;
  DITHERLEVEL = savedDither;
}

TEST_F(SpriteSets, SpawnPointsAndTheOrbAreTintedAndTheSmallParticleScaled) {
  Start();
  ASSERT_TRUE(Load());
  // Checks that the three channels are equal, so that one number can stand for the tint. It uses
  // `EXPECT` because the `ASSERT` macros return without a value and do not compile in a function
  // that returns one.
  auto gamma = [&](long group, long palette) {
    double r = 0, g = 0, b = 0;
    EXPECT_EQ(game->engine.GetTexGamma(&r, &g, &b, group, palette), kVkOk);
    EXPECT_EQ(r, g);
    EXPECT_EQ(g, b);
    return r;
  };
  // Palette 0 of the spawn points is brightened; the team and orb-base palettes dimmed.
  const double kSpawnPointGammas[] = {1.35, 1, 0.42, 0.42, 0.42, 1, 0.42, 0.42, 0.42, 1, 1, 1};
  // Palettes 2 to 4 and 6 to 8 are the dimmed ones. The tint is there even though most of them are
  // switched off in this game type.
  for (long p = 0; p < 12; ++p) EXPECT_DOUBLE_EQ(gamma(game->spawnPointsGroup, p), kSpawnPointGammas[p]) << p;
  EXPECT_DOUBLE_EQ(gamma(game->miscGroup, 0), 0.42);
  EXPECT_DOUBLE_EQ(gamma(game->miscGroup, 1), 1);
  double x = 0, y = 0;
  // Palette 20 is the last of the 21 particle palettes. Its neighbour 19 is checked as well, to
  // show that the scaling does not spill over.
  ASSERT_EQ(game->engine.GetTexScalers(&x, &y, game->particlesGroup, 20), kVkOk);
  EXPECT_DOUBLE_EQ(x, 0.5);
  EXPECT_DOUBLE_EQ(y, 0.5);
  ASSERT_EQ(game->engine.GetTexScalers(&x, &y, game->particlesGroup, 19), kVkOk);
  EXPECT_DOUBLE_EQ(x, 1);
  // Outside Capture The Orb the team-only spawn-point palettes are switched off.
  const size_t teamRows[] = {2, 4, 5, 7, 8, 9, 10, 11};
  for (long p = 0; p < 12; ++p) {
    const bool teamOnly =
        std::find(std::begin(teamRows), std::end(teamRows), static_cast<size_t>(p)) != std::end(teamRows);
    // Tests all twelve, so palettes 0, 1, 3 and 6 must also still be enabled.
    EXPECT_EQ(game->engine.its_GetPalette(game->spawnPointsGroup, p)->IsDisabled() != 0, teamOnly) << p;
  }
}

TEST_F(SpriteSets, ASpawnsFileWithFewerPalettesLeavesTheRemainingItemRowsCleared) {
  // Replaces the file of 30 palettes from `SetUp`. The table keeps its 30 rows whatever the file
  // holds, so row numbers stay valid and only rows 0 to 4 get a sprite.
  folder.Write("spawns", 5);
  Start();
  ASSERT_TRUE(Load());
  const auto items = Table(GameSpriteTable::Item);
  ASSERT_EQ(items.size(), 30u);
  for (size_t row = 0; row < 5; ++row) EXPECT_NE(items[row].sprite, nullptr) << row;
  EXPECT_EQ(items[1].halfWidth, 4);
  for (size_t row = 5; row < items.size(); ++row) {
    SCOPED_TRACE(row);
    EXPECT_EQ(items[row].sprite, nullptr);
    EXPECT_EQ(items[row].halfWidth, 0);  // the row's half extents are not set either
    EXPECT_EQ(items[row].halfHeight, 0);
    EXPECT_EQ(items[row].offsetX, 0);
  }
}

TEST_F(SpriteSets, AMissingFileLeavesItsTableWithoutRows) {
  folder.Remove("misc");
  Start();
  // A missing file is no error: the load reports success and the other tables are built as usual.
  ASSERT_TRUE(Load());
  // Holds for cleared rows and for an empty table alike; what counts is that no row has a sprite.
  for (const SpriteRecord& r : Table(GameSpriteTable::Orb)) EXPECT_EQ(r.sprite, nullptr);
  EXPECT_NE(Table(GameSpriteTable::Mech)[0].sprite, nullptr);
}

TEST_F(SpriteSets, TeamFeatureRowsExistOnlyInCaptureTheOrb) {
  const size_t teamRows[] = {2, 4, 5, 7, 8, 9, 10, 11};
  struct Case {
    uint32_t gameType;
    bool teamRowsDrawn;
  };
  for (const Case& c : {Case{0, false}, Case{1, false}, Case{2, true}}) {
    SCOPED_TRACE(c.gameType);
    Start(c.gameType);
    ASSERT_TRUE(Load());
    const auto features = Table(GameSpriteTable::MapFeature);
    // These four are the rows of the twelve that are not in `teamRows`, so they must exist in
    // every game type.
    for (size_t row : {0u, 1u, 3u, 6u}) EXPECT_NE(features[row].sprite, nullptr) << row;
    for (size_t row : teamRows) EXPECT_EQ(features[row].sprite != nullptr, c.teamRowsDrawn) << row;
    if (c.teamRowsDrawn) {
      EXPECT_EQ(features[2].halfWidth, 42);
      EXPECT_EQ(Z(features[4]), -2);
      EXPECT_EQ(features[10].halfHeight, 15);
      EXPECT_EQ(Z(features[8]), -2);
    } else {
      // A team row that is not built keeps none of its fixed sizes: the 42 expected above must be
      // 0 here.
      EXPECT_EQ(features[2].halfWidth, 0);
    }
    EndMatchRelease();
    game.reset();
  }
}

TEST_F(SpriteSets, TheUnderlayParticleLiesOnTheLayerBelowTheMainLayer) {
  // Layer 0 is the edge case, as there is no layer below it.
  for (long mainLayer : {1L, 0L}) {
    SCOPED_TRACE(mainLayer);
    Start(0, mainLayer);
    ASSERT_TRUE(Load());
    const SpriteRecord& underlay = Table(GameSpriteTable::Particle)[19];
    ASSERT_NE(underlay.sprite, nullptr);
    EXPECT_EQ(underlay.sprite->IsValid(), 1);
    // Main layer 1 puts the underlay on layer 0, and main layer 0 keeps it on layer 0 as well,
    // while row 18 follows the main layer in both runs.
    EXPECT_EQ(LayerOf(underlay.sprite), mainLayer == 0 ? 0 : mainLayer - 1);
    EXPECT_EQ(LayerOf(Table(GameSpriteTable::Particle)[18].sprite), mainLayer);
    // The very low Z matters when the main layer is 0, because the underlay then shares a layer
    // with the other sprites and only its Z keeps it beneath them.
    EXPECT_EQ(Z(underlay), -16777215);
    EXPECT_EQ(underlay.sprite->GetNumFrames(), 2);
    EXPECT_EQ(underlay.sprite->its_FrameTexture(1), 1);
    EndMatchRelease();
    game.reset();
  }
}

TEST_F(SpriteSets, ASpriteBaseThatCannotBeMadeEndsTheStartWithItsText) {
  Start(0, 7);  // no such layer
  testing::internal::CaptureStderr();
  EXPECT_FALSE(Load());
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("Unable to Create A SpriteBase == MECHS"), std::string::npos) << err;
  // The failure shows in two ways, the false result and this flag, which `TearDown` clears again.
  EXPECT_TRUE(QuitRequested.load());
}

TEST_F(SpriteSets, EachBuilderThatFailsEndsTheStartWithItsOwnText) {
  // With no such layer every sprite base fails; the builders before the one under test have
  // no files, so they make no rows and succeed.
  struct Case {
    std::vector<std::string> missing;
    const char* text;
  };
  // The list follows the build order: mechs, projectiles, spawns, spawn points, particles, misc.
  // Each case removes one more file, so the next builder is the first to fail. SPAWNS appears
  // twice because the spawn points' builder reports the same text as the spawns' builder.
  const Case cases[] = {
      {{}, "Unable to Create A SpriteBase == MECHS"},
      {{"mechs"}, "Unable to Create A SpriteBase == PROJECTILES"},
      {{"mechs", "projectiles"}, "Unable to Create A SpriteBase == SPAWNS"},
      {{"mechs", "projectiles", "spawns"}, "Unable to Create A SpriteBase == SPAWNS"},
      {{"mechs", "projectiles", "spawns", "spawnpoints"}, "Unable to Create A SpriteBase == PARTICLES"},
      {{"mechs", "projectiles", "spawns", "spawnpoints", "particles"}, "Unable to Create A SpriteBase == MISC"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // Brings back the files that the previous case removed.
    folder.WriteFullSet();
    for (const std::string& name : c.missing) folder.Remove(name);
    Start(0, 7);
    testing::internal::CaptureStderr();
    EXPECT_FALSE(Load());
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find(std::string("ERROR: ") + c.text), std::string::npos) << err;
    // The first and the last match are at the same place, so the text occurs exactly once: the
    // load stops at the first builder that fails and does not try the later ones.
    EXPECT_EQ(err.find("Unable to Create A SpriteBase"), err.rfind("Unable to Create A SpriteBase")) << err;
    EXPECT_TRUE(QuitRequested.load());
    // Left set, the flag would satisfy the check in the next case even if that case never raised
    // it.
    QuitRequested = false;
    FatalErrorShown = false;
    EndMatchRelease();
    game.reset();
  }
  folder.Remove("misc");  // nothing left to build: the start goes on
  folder.Remove("particles");
  // The last case already removed these, and `Remove` ignores a file that is not there. The
  // cursors' file stays, and the load must succeed with it even though layer 7 does not exist.
  for (const char* name : {"mechs", "projectiles", "spawns", "spawnpoints"}) folder.Remove(name);
  Start(0, 7);
  EXPECT_TRUE(Load());
}

TEST_F(SpriteSets, TheCursorIsDrawnFifteenPixelsUpAndLeftOfTheGameCursor) {
  struct Case {
    float cameraX, cameraY;
    bool drawn;
  };
  Start();
  ASSERT_TRUE(Load());
  // Must come back as the frame of the queued entry. `WriteFullSet` gives the cursors 12 textures,
  // so frame 3 exists.
  game->crosshair = 3;
  game->input.SetCursor(300, 200);
  ___VKSPRITE___* cursor = game->cursorSprite.sprite;
  // The camera at -4, -4 must queue the same position as at 0, 0, so the entry does not move with
  // the camera; the camera only decides whether the cursor is drawn at all.
  for (const Case& c : {Case{0, 0, true}, Case{-4, -4, true}, Case{-1024, -768, false}, Case{10, -5, false}}) {
    SCOPED_TRACE(testing::Message() << c.cameraX << ", " << c.cameraY);
    // The queue keeps its entries until it is emptied or drawn, so without this the count below
    // would include the previous case.
    cursor->its_EmptyQueue();
    game->engine.SetCameraPos(game->mainLayer, c.cameraX, c.cameraY);
    game->DrawCursor();
    ASSERT_EQ(cursor->its_Queued(), c.drawn ? 1 : 0);
    if (!c.drawn) continue;
    const auto entry = cursor->its_Entry(0);
    // 300 - 15 = 285, and likewise 200 - 15 = 185 below.
    EXPECT_EQ(entry.x, 285);
    EXPECT_EQ(entry.y, 185);
    EXPECT_EQ(entry.frame, 3);
  }
  cursor->its_EmptyQueue();
}

TEST_F(SpriteSets, EndingTheMatchFreesEverySpriteAndGroup) {
  folder.LinkContent();  // the generated game textures
  Start(2);
  // The count is static and covers every sprite in the process, so the test works with the
  // difference and not the total.
  const long spritesBefore = ___VKSPRITE___::GetNumValidSprites();
  ASSERT_TRUE(Load());
  long records = 1;  // the cursor
  for (size_t t = 0; t < kGameSpriteTables; ++t) {
    for (const SpriteRecord& r : game->spriteTables[t]) EXPECT_NE(r.sprite, nullptr) << "table " << t;
    // The tables have 5, 9, 30, 21, 12 and 4 rows, 81 in all, which makes 82 sprites with the
    // cursor.
    records += static_cast<long>(game->spriteTables[t].size());
  }
  EXPECT_EQ(game->engine.GetNumGroups(), 7);
  EXPECT_EQ(___VKSPRITE___::GetNumValidSprites() - spritesBefore, records);  // one sprite base a record
  // Called here so that the result can be checked. `TearDown` calls it again on the same game, so
  // releasing twice must do no harm.
  EndMatchRelease();
  EXPECT_EQ(___VKSPRITE___::GetNumValidSprites(), spritesBefore);
  EXPECT_EQ(game->engine.GetNumGroups(), 0);
  for (size_t t = 0; t < kGameSpriteTables; ++t)
    EXPECT_TRUE(game->SpriteTable(static_cast<GameSpriteTable>(t)).empty());
  EXPECT_EQ(game->cursorSprite.sprite, nullptr);
}

TEST_F(SpriteSets, ObjectsDrawThroughTheirSpriteAndNothingWithoutOne) {
  // Two palettes give sprites to rows 0 and 1 only, so row 8, used below, is a record whose sprite
  // is null.
  folder.Write("spawns", 2);
  Start();
  ASSERT_TRUE(Load());
  const auto items = Table(GameSpriteTable::Item);
  // Two ways to have no picture: `missing` points to a record without a sprite, and `bare` has no
  // record at all. `Draw` must get past both.
  GameObject drawn(kKindMapFeature, 1, &items[0]), missing(kKindMapFeature, 9, &items[8]), bare(kKindBlock, 0, nullptr);
  drawn.x = 100, drawn.y = 50, drawn.frame = 1;
  for (GameObject* o : {&drawn, &missing, &bare}) o->Draw();
  ASSERT_EQ(items[0].sprite->its_Queued(), 1);
  const auto entry = items[0].sprite->its_Entry(0);
  // The offset is subtracted in x but added in y. The 8 x 6 textures have offsets 4 and 3, so the
  // object at 100, 50 is queued at 96, 53.
  EXPECT_EQ(entry.x, 100 - items[0].offsetX);
  EXPECT_EQ(entry.y, 50 + items[0].offsetY);
  EXPECT_EQ(entry.frame, 1);
  items[0].sprite->its_EmptyQueue();
}

}  // namespace
