// What a bot hears of the match: its own death and its kills from the kill handler, and the
// calls of its team mates in Capture The Orb.
#pragma once
#include <cstdint>

class Mech;

inline constexpr uint32_t kBotEventKilled = 1;
inline constexpr uint32_t kBotEventKilledOther = 2;
inline constexpr uint32_t kBotEventBaseAlert = 7;
inline constexpr uint32_t kBotEventOrbLoose = 8;

// Queues the event on the bot behind the mech; other mechs hear nothing.
void PostBotEvent(Mech& bot, uint32_t event, Mech* other, uint32_t kind);
