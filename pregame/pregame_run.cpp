#include "pregame/pregame_run.h"

#include "base/log_line.h"
#include "game/game.h"
#include "game/maps/compiled_map_load.h"
#include "pregame/pregame_dialog.h"

int RunPregame(void*, Game& game) {
  LogLine("Loading pregame rendering map");
  // A failure is not reported further: the sample shows whatever the layers hold.
  if (LoadCompiledMap(game.engine, "pregame.hxm")) LogLine("...SUCCESS");
  return RunPregameDialog(game);
}
