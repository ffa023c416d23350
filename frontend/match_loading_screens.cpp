#include "frontend/loading_screens.h"

namespace {

class MatchLoading final : public LoadingScreens {
public:
  void Show(Kind kind, ProgressCallback progress) override { ShowLoadScreen(kind, progress); }
  void Hide(ProgressCallback progress) override { HideLoadScreen(progress); }
};

}  // namespace

LoadingScreens& MatchLoadingScreens() {
  static MatchLoading screens;
  return screens;
}
