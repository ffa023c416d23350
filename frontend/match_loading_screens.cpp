/*
 * Forwards the LoadingScreens interface to ShowLoadScreen and HideLoadScreen through one stateless
 * object, built on the first call of MatchLoadingScreens.
 */
#include "frontend/loading_screens.h"

namespace {

class MatchLoading final : public LoadingScreens {
public:
  void Show(uint8_t flags, ProgressCallback progress) override { ShowLoadScreen(flags, progress); }
  uint32_t Hide(ProgressCallback progress) override { return HideLoadScreen(progress); }
};

}  // namespace

LoadingScreens& MatchLoadingScreens() {
  static MatchLoading screens;
  return screens;
}
