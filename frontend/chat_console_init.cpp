// The console's match start: its state reset, its frame art and the game font loaded, and
// its layers clipped.
#include "base/frame_clock.h"
#include "engine/veldrakon.h"
#include "frontend/chat_console.h"
#include "frontend/console_pieces.h"
#include "frontend/game_font.h"
#include "frontend/sprite_from_texture_file.h"
#include "game/game.h"
#include "game/texture_loader_thread.h"

namespace {

constexpr char kBorderFile[] = "textures\\TextBoarder.tex";
constexpr char kMenuFontFile[] = "textures\\MenuFont.tex";
constexpr char kGameFontFile[] = "textures\\GameFont.tex";
constexpr long kHorizontalPalette = 0, kVerticalPalette = 1, kFillPalette = 2;
constexpr long kVerticalTexture = 1;
constexpr long kGlyphPalette = 5, kNameTagPalette = 6;
constexpr long kPieceZ = 3, kFillZ = 0, kDialogZ = 200, kFontZ = 2, kOverlayFontZ = 20000, kNameTagZ = 0;
constexpr double kTauntIntervalSeconds = 5;

// A clip for one layer, where member is an index into the game's LayerSet and not an engine layer
// number. The edges follow the order in which ClipLayer takes them.
struct LayerClip {
  int member;
  int top, left, bottom, right;
};
constexpr LayerClip kFrameClips[] = {{4, 63, 62, 564, 672}, {6, 62, 62, 62, 672}};
constexpr LayerClip kFontClips[] = {{3, 66, 0, 568, 0}, {5, 0, 0, 66, 0}};

template <size_t N>
void ClipLayers(VELDRAKON& engine, const LayerSet& layers, const LayerClip (&clips)[N]) {
  for (const LayerClip& c : clips) engine.ClipLayer(layers[c.member], c.top, c.left, c.bottom, c.right);
}

// Loads a texture file under a group number of its own and returns that number, which BindFrame
// needs to find the textures.
long LoadGroup(VELDRAKON& engine, const char* file, ProgressCallback callback) {
  const long group = engine.GetUniqueGroupID();
  LoadTextureFileAsGroup(engine, file, group, TexLoadPriority::Auto, callback);
  return group;
}

___VKSPRITE___* MakeSprite(VELDRAKON& engine, long layer, long z, long frames, unsigned long caps, long mapMode) {
  ___VKSPRITE___* sprite = nullptr;
  // A nonzero result means that the sprite was not made. Callers get null and must check it before
  // binding frames.
  if (engine.CreateSpriteBase(sprite, layer, z, frames, caps) != 0) return nullptr;
  sprite->SetMapMode(mapMode);
  return sprite;
}

// Edges, edges, fill: the pieces of a frame as console_pieces.h orders them.
void MakePieces(VELDRAKON& engine, long layer, long group, std::array<___VKSPRITE___*, 5>& pieces) {
  using namespace console_pieces;
  for (int i = 0; i < kPieces; ++i) {
    // Only the fill differs in depth: it gets kFillZ, while the four edges share kPieceZ.
    const bool fill = i == kFill;
    ___VKSPRITE___* s = MakeSprite(engine, layer, fill ? kFillZ : kPieceZ, 1, SpriteCaps::Clip, SpriteMapMode::Ideal);
    // The pointer is stored before the check, so a piece that could not be made is null in the
    // array and the remaining pieces are still tried.
    pieces[static_cast<size_t>(i)] = s;
    if (s == nullptr) continue;
    // Top and bottom share the horizontal palette's texture 0; the two sides use texture 1 of the
    // vertical palette.
    if (fill)
      s->BindFrame(0, group, kFillPalette, 0);
    else if (i == kTop || i == kBottom)
      s->BindFrame(0, group, kHorizontalPalette, 0);
    else
      s->BindFrame(0, group, kVerticalPalette, kVerticalTexture);
  }
}

___VKSPRITE___* MakeFont(VELDRAKON& engine, long layer, long z, long group) {
  ___VKSPRITE___* font = MakeSprite(engine, layer, z, game_font::kFontFrames, SpriteCaps::Basic, SpriteMapMode::Ideal);
  if (font == nullptr) return nullptr;
  // Frame numbers and texture numbers differ by kRedBase: frame kRedBase + i shows glyph texture
  // i. Only kBoundFrames of the sprite's kFontFrames are bound here.
  for (int i = 0; i < game_font::kBoundFrames; ++i)
    font->BindFrame(static_cast<short>(game_font::kRedBase + i), group, kGlyphPalette, i);
  return font;
}

}  // namespace

// Prepares the console for a match: the fold and the input box return to their closed state, then
// the art is loaded and measured. Message lines and taunts already held are left as they are.
void ChatConsole::Init(Game& game, ProgressCallback callback) {
  // This must come before LoadFrames and LoadFonts, which read the layers through game_.
  game_ = &game;
  foldA = console_pieces::kFoldAClosed;
  foldB = console_pieces::kFoldBClosed;
  topEdgeY = console_pieces::kTopEdgeStartY;
  bottomEdgeY = console_pieces::kBottomEdgeOpenY;
  // Hiding the full 282 pixels starts the box shut, so it slides open from nothing when the chat
  // input is first opened.
  inputHide = kInputWidthPixels;
  lineHeight = 14;
  charWidth = 8;
  chatInputOpen = scoreboardShown = returnToMenuDialog = 0;
  inputText[0] = '\0';
  inputLength = 0;
  enterFlag = 0;
  pendingChar = 0;
  // With a line height of 14 both become 687, the place AddText gives a single line, so the box
  // starts at rest.
  inputTop = inputTarget = 701.0f - lineHeight;
  CallProgress(callback);
  LoadFrames(game.engine, callback);
  LoadFonts(game.engine, callback);
  // The font exists only after LoadFonts. If it could not be made, the sizes 14 and 8 set above
  // remain.
  MeasureFont(overlayFont);
  // The first taunt has to wait five seconds from here, just like every later one.
  nextTauntTime = GameTime + kTauntIntervalSeconds;
}

void ChatConsole::LoadFrames(VELDRAKON& engine, ProgressCallback callback) {
  // The border group is kept because the message window, the input box and the dialog all bind
  // their frames to it.
  const long border = LoadGroup(engine, kBorderFile, callback);
  CallProgress(callback);
  LoadGroup(engine, kMenuFontFile, callback);
  CallProgress(callback);
  const LayerSet& layers = game_->layerSet;
  // The window pieces go on layer-set member 4 and the input pieces on member 6, the two members
  // that kFrameClips names.
  ClipLayers(engine, layers, kFrameClips);
  MakePieces(engine, layers[4], border, windowPieces);
  MakePieces(engine, layers[6], border, inputPieces);
  dialogSprite = MakeSprite(engine, layers[LayerSet::kScoreboard], kDialogZ, console_pieces::kDialogFrames,
                            SpriteCaps::Clip, SpriteMapMode::Ideal);
  if (dialogSprite != nullptr) {
    using namespace console_pieces;
    // Both horizontal frames show the same texture, while the two vertical ones use textures 0 and
    // 1 of their palette.
    dialogSprite->BindFrame(kDialogHorizontal, border, kHorizontalPalette, 0);
    dialogSprite->BindFrame(kDialogHorizontal + 1, border, kHorizontalPalette, 0);
    dialogSprite->BindFrame(kDialogVertical, border, kVerticalPalette, 0);
    dialogSprite->BindFrame(kDialogVertical + 1, border, kVerticalPalette, kVerticalTexture);
    dialogSprite->BindFrame(kDialogFill, border, kFillPalette, 0);
  }
  // DrawLines adds this height to topEdgeY to find how far down messages may show. A height of 0
  // or less is ignored, which keeps the earlier value.
  const long fillHeight = engine.GetTexHeight(border, kFillPalette);
  if (fillHeight > 0) borderFillHeight = fillHeight;
}

void ChatConsole::LoadFonts(VELDRAKON& engine, ProgressCallback callback) {
  const long group = LoadGroup(engine, kGameFontFile, callback);
  // The colour key and the filter are set for the whole group, so they cover the glyphs and the
  // name tags alike.
  engine.SetTexTransType(TexTransType::ColorKey, group, kVkAllPalettes);
  engine.SetTexFilterMethod(TexFilterMethod::None, 1, group, kVkAllPalettes);
  SetInterfaceScaleZone(engine, group, engine.GetTexWidth(group, kNameTagPalette),
                        engine.GetTexHeight(group, kNameTagPalette));
  CallProgress(callback);
  const LayerSet& layers = game_->layerSet;
  ClipLayers(engine, layers, kFontClips);
  // The three fonts share one loaded group but are separate sprites, because each sits on its own
  // layer; the overlay font also has a much higher z.
  linesFont = MakeFont(engine, layers[3], kFontZ, group);
  inputFont = MakeFont(engine, layers[5], kFontZ, group);
  overlayFont = MakeFont(engine, layers[LayerSet::kScoreboard], kOverlayFontZ, group);
  // The tags follow their mechs, so they are placed in world coordinates.
  nameTagFont = MakeSprite(engine, game_->mainLayer, kNameTagZ, game_font::kNameTagFrames, SpriteCaps::Basic,
                           SpriteMapMode::World);
  // Name tag frames have no offset: frame i shows texture i of their palette.
  if (nameTagFont != nullptr)
    for (int i = 0; i < game_font::kNameTagFrames; ++i)
      nameTagFont->BindFrame(static_cast<short>(i), group, kNameTagPalette, i);
}

// Only the pointers are dropped; no sprite is released here. MeasureFont and GameFontFrameWidth
// accept the null fonts that remain.
void ChatConsole::EndMatch() {
  windowPieces.fill(nullptr);
  inputPieces.fill(nullptr);
  dialogSprite = linesFont = inputFont = overlayFont = nameTagFont = nullptr;
}
