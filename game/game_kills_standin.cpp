// The scoring of kills, until the match rules land.
#include "game/game.h"

// Does the least its callers need until the match rules land: the victim dies unscored.
void Game::OnKill(GameObject*, uint32_t, uint32_t) {}
