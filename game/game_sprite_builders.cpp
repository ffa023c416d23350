// The builders of the six sprite record tables. Each makes one sprite base per texture palette
// of its group, for as many rows as both have, then sets the rows' collision half extents and
// sprite settings. Rows the group has no palette for stay cleared, so their settings are
// skipped and objects that use them draw nothing.
#include <algorithm>
#include <climits>
#include <span>

#include "game/game.h"
#include "game/match_settings.h"

namespace {

// Values that mean "leave as built". LONG_MIN is used for z because small negative depths are real
// settings, and zero caps means that a table row cannot ask for caps of 0.
constexpr float kKeepHalf = -1;
constexpr long kKeepZ = LONG_MIN;
constexpr unsigned long kKeepCaps = 0;

// Settings of the rows first..last (each a kKeep... value when left as made).
struct RowSetting {
  // Both ends are included, so {3, 4} covers two rows and {5, 5} covers one.
  size_t first, last;
  float halfX, halfY;
  long z;
  unsigned long caps;
};

constexpr unsigned long kRotate = SpriteCaps::Rotate;
constexpr unsigned long kStretch = SpriteCaps::Stretch;

constexpr RowSetting kMechRows[] = {{0, 4, 22.5f, 22.5f, kKeepZ, kKeepCaps}};

// The rows are indexes into the sprite table, which are also the palette numbers of the group.
// Adding or moving a palette shifts the meaning of these entries.
constexpr RowSetting kProjectileRows[] = {
    {1, 1, 5, 5, kKeepZ, kKeepCaps}, {2, 2, 5, 5, kKeepZ, kRotate},  {3, 3, 7, 7, kKeepZ, kKeepCaps},
    {4, 4, 7, 7, kKeepZ, kRotate},   {5, 5, 10, 4, kKeepZ, kRotate}, {6, 6, 7, 7, kKeepZ, kRotate},
    {7, 7, 7, 7, 1, kRotate},        {8, 8, 20, 20, -1, kRotate},
};

// Entries are applied from top to bottom and may overlap. Rows 3 to 9 get their half extents from
// the entries above and their stretch flag from the {3, 9} entry, whose other values are left as
// they were.
constexpr RowSetting kItemRows[] = {
    {0, 1, 4, 4, 3, kKeepCaps},           {2, 2, 27, 27, -3, kKeepCaps},
    {3, 4, 28, 11.5f, kKeepZ, kKeepCaps}, {8, 9, 28, 11.5f, kKeepZ, kKeepCaps},
    {5, 5, 28, 13.5f, kKeepZ, kKeepCaps}, {6, 6, 28, 9, kKeepZ, kKeepCaps},
    {7, 7, 28, 17, kKeepZ, kKeepCaps},    {3, 9, kKeepHalf, kKeepHalf, kKeepZ, kStretch},
    {12, 18, 15, 15, kKeepZ, kKeepCaps},  {22, 24, 15, 15, kKeepZ, kKeepCaps},
    {27, 28, 15, 15, kKeepZ, kKeepCaps},  {21, 21, 16, 14, kKeepZ, kKeepCaps},
    {29, 29, 20, 20, kKeepZ, kKeepCaps},
};

constexpr RowSetting kMapFeatureRows[] = {
    {0, 1, kKeepHalf, kKeepHalf, kKeepZ, kRotate},
    {8, 8, kKeepHalf, kKeepHalf, -2, kRotate},
    {3, 3, 42, 42, -2, kKeepCaps},
};
// The orb bases and team spawn points exist only in Capture The Orb.
constexpr RowSetting kTeamFeatureRows[] = {
    {2, 2, 42, 42, -2, kKeepCaps},
    {4, 4, 42, 42, -2, kKeepCaps},
    {9, 11, 15, 15, kKeepZ, kKeepCaps},
};
// Rows removed in the other game types. Row 8 gets its settings from kMapFeatureRows first and is
// then freed here.
constexpr size_t kTeamOnlyFeatureRows[] = {2, 4, 5, 7, 8, 9, 10, 11};

constexpr RowSetting kOrbRows[] = {{1, 2, kKeepHalf, kKeepHalf, 3, kRotate}};

constexpr size_t kScaledParticleRow = 20;
constexpr double kScaledParticleFactor = 0.5;
constexpr size_t kUnderlayParticleRow = 19;
constexpr long kUnderlayZ = -16777215;
constexpr double kOrbGamma = 0.42;

// Returns a reference into the game's own tables, so changes made by the builders stay in the
// match.
std::vector<SpriteRecord>& TableOf(Game& game, GameSpriteTable table) {
  return game.spriteTables[static_cast<size_t>(table)];
}

// The row's sprite when the row was built.
___VKSPRITE___* BuiltSprite(std::vector<SpriteRecord>& table, size_t row) {
  return row < table.size() ? table[row].sprite : nullptr;
}

// An invalid group or a negative count gives 0, so BuildRows then makes no sprites and still
// succeeds.
long PaletteCount(VELDRAKON& engine, long group) {
  return engine.IsValidGroupID(group) ? std::max(0L, engine.GetNumTexturePalettes(group)) : 0;
}

// The shared rule: row p draws the textures of palette p, centred on half its texture size.
bool BuildRows(VELDRAKON& engine, std::vector<SpriteRecord>& table, long layer, long group, long z,
               unsigned long caps) {
  // A table of 12 rows and a group of 10 palettes build rows 0 to 9; rows 10 and 11 keep no
  // sprite.
  const size_t rows = std::min(table.size(), static_cast<size_t>(PaletteCount(engine, group)));
  for (size_t p = 0; p < rows; ++p) {
    SpriteRecord& record = table[p];
    const long palette = static_cast<long>(p);
    const long frames = engine.GetNumTextures(group, palette);
    // On failure the record is set to null, so later lookups see an unbuilt row. The rows before
    // it keep their sprites.
    if (engine.CreateSpriteBase(record.sprite, layer, z, frames, caps) < 0) {
      record.sprite = nullptr;
      return false;
    }
    for (long i = 0; i < frames; ++i) record.sprite->BindFrame(static_cast<short>(i), group, palette, i);
    // The conversion comes before the division, so an odd size keeps its half: 45 pixels give
    // 22.5.
    record.offsetX = static_cast<float>(engine.GetTexWidth(group, palette)) / 2;
    record.offsetY = static_cast<float>(engine.GetTexHeight(group, palette)) / 2;
  }
  return true;
}

// Must run after BuildRows, since rows without a sprite are skipped, half extents included. Later
// entries override earlier ones for the same row.
void ApplyRows(std::vector<SpriteRecord>& table, std::span<const RowSetting> settings) {
  for (const RowSetting& s : settings) {
    for (size_t row = s.first; row <= s.last; ++row) {
      ___VKSPRITE___* sprite = BuiltSprite(table, row);
      if (sprite == nullptr) continue;
      // Only halfX is tested, so an entry must either set both halves or keep both.
      if (s.halfX != kKeepHalf) table[row].halfWidth = s.halfX, table[row].halfHeight = s.halfY;
      if (s.z != kKeepZ) sprite->SetZOrder(s.z);
      if (s.caps != kKeepCaps) sprite->SetCaps(s.caps);
    }
  }
}

}  // namespace

bool Game::BuildMechSprites() {
  auto& table = TableOf(*this, GameSpriteTable::Mech);
  if (!BuildRows(engine, table, mainLayer, mechsGroup, 0, SpriteCaps::Rotate)) return false;
  ApplyRows(table, kMechRows);
  return true;
}

bool Game::BuildProjectileSprites() {
  auto& table = TableOf(*this, GameSpriteTable::Projectile);
  if (!BuildRows(engine, table, mainLayer, projectilesGroup, 0, SpriteCaps::Basic)) return false;
  ApplyRows(table, kProjectileRows);
  return true;
}

// Two tables are filled from two groups: the items at depth -1 and the map features at -3, before
// the row tables change single rows.
bool Game::BuildSpawnSprites() {
  auto& items = TableOf(*this, GameSpriteTable::Item);
  if (!BuildRows(engine, items, mainLayer, spawnsGroup, -1, SpriteCaps::Basic)) return false;
  ApplyRows(items, kItemRows);
  auto& features = TableOf(*this, GameSpriteTable::MapFeature);
  if (!BuildRows(engine, features, mainLayer, spawnPointsGroup, -3, SpriteCaps::Basic)) return false;
  ApplyRows(features, kMapFeatureRows);
  // Capture The Orb keeps all the feature rows and adds the settings of the team rows, so it
  // returns before the removal below.
  if (matchSettings.gameType == kGameTypeCaptureTheOrb) {
    ApplyRows(features, kTeamFeatureRows);
    return true;
  }
  // The pointer is cleared along with the sprite, so that nothing reaches a freed one through the
  // table. The row number also serves as the palette number, because BuildRows pairs them one to
  // one.
  for (size_t row : kTeamOnlyFeatureRows) {
    ___VKSPRITE___* sprite = BuiltSprite(features, row);
    if (sprite == nullptr) continue;
    sprite->Free();
    features[row].sprite = nullptr;
    engine.DisableTexPalette(spawnPointsGroup, static_cast<long>(row));
  }
  return true;
}

bool Game::BuildParticleSprites() {
  auto& table = TableOf(*this, GameSpriteTable::Particle);
  if (!BuildRows(engine, table, mainLayer, particlesGroup, 1, SpriteCaps::Basic)) return false;
  // A missing row 20 is not an error; its scaling to half size is then left out.
  if (___VKSPRITE___* scaled = BuiltSprite(table, kScaledParticleRow)) {
    scaled->SetCaps(SpriteCaps::Rotate);
    engine.ScaleTexPalette(kScaledParticleFactor, kScaledParticleFactor, particlesGroup,
                           static_cast<long>(kScaledParticleRow));
  }
  ___VKSPRITE___* underlay = BuiltSprite(table, kUnderlayParticleRow);
  if (underlay == nullptr) return true;
  underlay->SetZOrder(kUnderlayZ);
  // Layer 0 has no layer below it, so the sprite stays where it was made and only its depth
  // changes.
  if (mainLayer == 0) return true;
  // Drawn under the main layer: made again on the layer below it, keeping its frames.
  ___VKSPRITE___* below = nullptr;
  unsigned long caps = SpriteCaps::Basic;
  // The new sprite must take over the old one's caps and frame count, so both are read before the
  // old sprite is released.
  underlay->GetCaps(&caps);
  if (engine.CreateSpriteBase(below, mainLayer - 1, kUnderlayZ, underlay->GetNumFrames(), caps) < 0) return false;
  underlay->Spawn(below);
  underlay->Release();
  // The record keeps its offsets and half extents, which still fit because the new sprite shows
  // the same frames. If the creation above fails, the table still holds the old sprite.
  table[kUnderlayParticleRow].sprite = below;
  return true;
}

bool Game::BuildMiscSprites() {
  auto& table = TableOf(*this, GameSpriteTable::Orb);
  if (!BuildRows(engine, table, mainLayer, miscGroup, -4, SpriteCaps::Basic)) return false;
  // Darkens palette 0 to 42 percent in each channel. The count is checked first because a group
  // without palettes has nothing to tint, and BuildRows accepts such a group.
  if (PaletteCount(engine, miscGroup) > 0) engine.SetTexGamma(kOrbGamma, kOrbGamma, kOrbGamma, miscGroup, 0);
  // Moves rows 1 and 2 from the shared depth of -4 to 3 and lets them rotate; row 0 stays as
  // built.
  ApplyRows(table, kOrbRows);
  return true;
}
