// A bot's start in a match: its picture and its skill.
#pragma once
#include <cstdint>

class Mech;
struct SpriteRecord;

void InitBot(Mech& bot, const SpriteRecord* sprite, uint8_t skill);
