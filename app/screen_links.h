// Hands Game the front end's screens and the loading pump it restarts matches with.
#pragma once

class Game;

void LinkScreens(Game& game);
