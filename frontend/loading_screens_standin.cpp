// The loading screens keep their shown state and draw nothing.
#include "frontend/loading_screens.h"

namespace {
bool mechPreviewShown = false;
int loadScreenKind = 0;
}  // namespace

// Only the shown state.
void BeginMechPreviewScreen() { mechPreviewShown = true; }
// Nothing to animate.
void UpdateMechPreviewScreen() {}
// Only the shown state.
void EndMechPreviewScreen() { mechPreviewShown = false; }
// Only the shown state.
bool IsMechPreviewShown() { return mechPreviewShown; }

// Only the shown state.
void ShowLoadScreen(int kind, void (*)()) { loadScreenKind = kind; }
// Only the shown state.
void HideLoadScreen(void (*)()) { loadScreenKind = 0; }
// Nothing to animate.
void UpdateLoadScreen() {}
// Idle when none is shown.
bool IsLoadScreenIdle() { return loadScreenKind == 0; }
// Never advanced.
bool LoadScreenWasAdvanced() { return false; }
// Only the shown state.
bool IsConnectScreenShown() { return loadScreenKind == 1; }
// Nothing to advance.
void AdvanceLoadScreen() {}
