// What a bot hears of the match: its own death and its kills, with the other mech and the kind.
#pragma once
#include <cstdint>

class Mech;

inline constexpr uint32_t kBotEventKilled = 1;
inline constexpr uint32_t kBotEventKilledOther = 2;

void PostBotEvent(Mech& bot, uint32_t event, Mech* other, uint32_t kind);
