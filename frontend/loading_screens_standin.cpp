#include "frontend/loading_screens.h"

namespace {
bool mechPreviewShown = false;
int loadScreenKind = 0;
}  // namespace

// Does the least its callers need until the loading screens land: only the shown state.
void BeginMechPreviewScreen() { mechPreviewShown = true; }
// Does the least its callers need until the loading screens land: nothing to animate.
void UpdateMechPreviewScreen() {}
// Does the least its callers need until the loading screens land: only the shown state.
void EndMechPreviewScreen() { mechPreviewShown = false; }
// Does the least its callers need until the loading screens land: only the shown state.
bool IsMechPreviewShown() { return mechPreviewShown; }

// Does the least its callers need until the loading screens land: only the shown state.
void ShowLoadScreen(int kind, void (*)()) { loadScreenKind = kind; }
// Does the least its callers need until the loading screens land: only the shown state.
void HideLoadScreen(void (*)()) { loadScreenKind = 0; }
// Does the least its callers need until the loading screens land: nothing to animate.
void UpdateLoadScreen() {}
// Does the least its callers need until the loading screens land: idle when none is shown.
bool IsLoadScreenIdle() { return loadScreenKind == 0; }
// Does the least its callers need until the loading screens land: never advanced.
bool LoadScreenWasAdvanced() { return false; }
// Does the least its callers need until the loading screens land: only the shown state.
bool IsConnectScreenShown() { return loadScreenKind == 1; }
// Does the least its callers need until the loading screens land: nothing to advance.
void AdvanceLoadScreen() {}
