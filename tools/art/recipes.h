// Every texture file of the content set and the function that draws it.
#pragma once
#include <string>
#include <vector>

#include "formats/texpal/palettes.h"

namespace art {

using Palettes = std::vector<texpal::Palette>;

struct TextureRecipe {
  std::string file;
  Palettes (*make)();
};

const std::vector<TextureRecipe>& AllTextures();

// Match sprites.
Palettes MakeMechs();
Palettes MakeProjectiles();
Palettes MakeSpawns();
Palettes MakeCursors();
Palettes MakeParticles();
Palettes MakeSpawnPoints();
Palettes MakeMisc();
// Menus and overlays.
Palettes MakeMenuFont();
Palettes MakeGameFont();
Palettes MakeButtons();
Palettes MakeMechPreview();
Palettes MakeMapBoarder();
Palettes MakePopupWindows();
Palettes MakeBorder();
Palettes MakeOxbellow();
Palettes MakeRuskell();
Palettes MakeTextBoarder();
Palettes MakeDashbox();
Palettes MakeRadar();
Palettes MakeLoadScreen();
Palettes MakeLoading();
Palettes MakeLevelLoad();
Palettes MakeConnect();
// Map tile sets.
Palettes MakeTilesFoundry();
Palettes MakeTilesReactor();
Palettes MakeTilesDocks();
Palettes MakeBackgroundPit();
Palettes MakeBackgroundCity();
Palettes MakeDetailSteam();
Palettes MakeDetailSparks();

}  // namespace art
