#include "game/bots/bot_setup.h"
#include "game/mechs/mech.h"

// A bot takes its picture; it has no skill or brain of its own, so it never enters play.
void InitBot(Mech& bot, const SpriteRecord* sprite, uint8_t) { bot.SetSpriteRecord(sprite); }
