// The console texts of kills, deaths and departures; each format takes the killer's name, then
// the victim's ("\w" switches the game font back to white).
#pragma once
#include <cstdint>

inline constexpr uint32_t kKindSpawnKill = 18;
inline constexpr uint32_t kKindLeftGame = 19;

// The kind's kill text (any kind without its own text: the plain "killed").
const char* KillText(uint32_t kind);
inline constexpr char kSuicideText[] = "%s\\w killed himself";
inline constexpr char kLeftGameText[] = "%s\\w has left the game\\w";
