// The scoring of kills: none yet.
#include "game/game.h"

// The victim dies unscored.
void Game::OnKill(GameObject*, uint32_t, uint32_t) {}
