// Which loading screen shows, and its way from starting through active to ending.
#include "frontend/loading_screens.h"

namespace {

constexpr uint8_t kConnectBit = 1;
constexpr uint8_t kLevelBit = 4;

// A screen counts as idle only when starting, active and ending are all 0. active spans the whole
// show, while starting covers just the run of Begin and ending just that of End.
struct LoadScreenState {
  ProgressCallback progress = nullptr;
  uint32_t starting = 0, ending = 0, active = 0;
  uint32_t advanced = 0;
  LoadScreenKind kind = kNoLoadScreen;
};

LoadScreenState state;

void Begin(LoadScreenKind kind) {
  switch (kind) {
    case kMechPreviewLoadScreen: BeginMechPreviewScreen(); break;
    case kLevelLoadScreen: BeginLevelLoadScreen(); break;
    case kConnectScreen: BeginConnectScreen(); break;
    case kMainLoadScreen: BeginMainLoadScreen(1); break;
    case kNoLoadScreen: break;
  }
}

void End(LoadScreenKind kind) {
  switch (kind) {
    case kMechPreviewLoadScreen: EndMechPreviewScreen(); break;
    case kLevelLoadScreen: EndLevelLoadScreen(); break;
    case kConnectScreen: EndConnectScreen(); break;
    case kMainLoadScreen: EndMainLoadScreen(); break;
    case kNoLoadScreen: break;
  }
}

// One screen gives way to the next under the client's progress.
void GiveWay(uint8_t nextFlags) {
  ProgressCallback progress = state.progress;
  HideLoadScreen(progress);
  ShowLoadScreen(nextFlags, progress);
  // Set last, because ShowLoadScreen clears the flag. The hide has to finish before the show for a
  // similar reason: ShowLoadScreen begins nothing unless the state is idle.
  state.advanced = 1;
}

}  // namespace

LoadScreenKind LoadScreenKindForFlags(uint8_t flags) {
  const bool connect = flags & kConnectBit, level = flags & kLevelBit;
  // Flags 5 (4 + 1) give the mech preview, 6 (4 + 2) the level screen and 2 the main screen, since
  // bit 2 is not tested.
  if (level) return connect ? kMechPreviewLoadScreen : kLevelLoadScreen;
  return connect ? kConnectScreen : kMainLoadScreen;
}

void ShowLoadScreen(uint8_t flags, ProgressCallback progress) {
  state.advanced = 0;
  state.progress = progress;
  if (!IsLoadScreenIdle()) return;
  state.starting = 1;
  state.active = 1;
  const LoadScreenKind kind = LoadScreenKindForFlags(flags);
  Begin(kind);
  // Stored once the opening is over. Until then an UpdateLoadScreen made from within Begin draws
  // nothing but still returns 0, and IsConnectScreenShown stays 0.
  state.kind = kind;
  state.starting = 0;
}

int32_t UpdateLoadScreen() {
  if (!state.active) return 1;
  switch (state.kind) {
    case kMechPreviewLoadScreen: UpdateMechPreviewScreen(); break;
    case kLevelLoadScreen: UpdateLevelLoadScreen(); break;
    case kConnectScreen: UpdateConnectScreen(); break;
    case kMainLoadScreen: UpdateMainLoadScreen(); break;
    case kNoLoadScreen: break;
  }
  return 0;
}

void AdvanceLoadScreen() {
  if (!state.active) return;
  constexpr uint8_t kLevelAfterPreview = 6, kMainAfterConnect = 2;
  switch (state.kind) {
    case kMechPreviewLoadScreen: GiveWay(kLevelAfterPreview); break;
    case kConnectScreen: GiveWay(kMainAfterConnect); break;
    default: UpdateLoadScreen(); break;
  }
}

uint32_t HideLoadScreen(ProgressCallback progress) {
  if (!state.active) return 1;
  state.ending = 1;
  state.progress = progress;
  // active and kind still stand while the closing runs, so a ShowLoadScreen made during it begins
  // no screen; it only replaces the callback and clears the advanced flag.
  End(state.kind);
  state.ending = 0;
  state.active = 0;
  state.kind = kNoLoadScreen;
  return 0;
}

uint32_t IsLoadScreenIdle() { return !state.starting && !state.active && !state.ending; }
uint32_t IsConnectScreenShown() { return !IsLoadScreenIdle() && state.kind == kConnectScreen; }
uint32_t LoadScreenWasAdvanced() { return state.advanced; }
LoadScreenKind CurrentLoadScreen() { return state.kind; }
