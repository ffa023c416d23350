/*
 * Keeps the one list that pairs each texture's file name with the function that draws it, which
 * the generator walks in order.
 */
#include "tools/art/recipes.h"

namespace art {

const std::vector<TextureRecipe>& AllTextures() {
  // Built on the first call and shared by reference afterwards. A new texture needs its maker
  // declared in the header and an entry here. File stems must differ, not just whole names,
  // because the generator names each contact sheet from the stem plus .png.
  static const std::vector<TextureRecipe> kAll = {
      {"mechs.tex", MakeMechs},
      {"projectiles.tex", MakeProjectiles},
      {"spawns.tex", MakeSpawns},
      {"cursors.tex", MakeCursors},
      {"particles.tex", MakeParticles},
      {"spawnpoints.tex", MakeSpawnPoints},
      {"misc.tex", MakeMisc},
      {"MenuFont.tex", MakeMenuFont},
      {"GameFont.tex", MakeGameFont},
      {"Buttons.tex", MakeButtons},
      {"MechPreview.tex", MakeMechPreview},
      {"MapBoarder.tex", MakeMapBoarder},
      {"PopupWindows.tex", MakePopupWindows},
      {"border.tex", MakeBorder},
      {"Oxbellow.tex", MakeOxbellow},
      {"Ruskell.tex", MakeRuskell},
      {"TextBoarder.tex", MakeTextBoarder},
      {"dashbox_new.tex", MakeDashbox},
      {"RADAR.tex", MakeRadar},
      {"LoadScreen.tex", MakeLoadScreen},
      {"loading.tex", MakeLoading},
      {"levelload.tex", MakeLevelLoad},
      {"connect.tex", MakeConnect},
      {"tiles_foundry.tex", MakeTilesFoundry},
      {"tiles_reactor.tex", MakeTilesReactor},
      {"tiles_docks.tex", MakeTilesDocks},
      {"bg_pit.tex", MakeBackgroundPit},
      {"bg_city.tex", MakeBackgroundCity},
      {"detail_steam.tex", MakeDetailSteam},
      {"detail_sparks.tex", MakeDetailSparks},
  };
  return kAll;
}

}  // namespace art
