#include "game/bots/bot_events.h"

// Bots act on nothing they hear.
void PostBotEvent(Mech&, uint32_t, Mech*, uint32_t) {}
