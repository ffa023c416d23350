// A mech as the game messages carry it, and what a peer takes over from them.
#pragma once
#include <cstdint>

#include "net/game_messages.h"

class Game;
class Mech;

// The mech as its owner sends it: the command word masked as the sender's role asks.
MechStateBlock StateBlockOf(const Mech& mech, uint32_t commandMask);
PlayerRecord PlayerRecordOf(const Mech& mech);
SnapshotRecord SnapshotRecordOf(const Mech& mech);

// A mech another peer moves takes over its owner's state: place, motion, commands, current
// weapon and its ammunition, aim; it enters play when the owner says it just did.
void ApplyOwnerState(Mech& mech, const MechStateBlock& state);
// What the host decides of a mech: weapons owned and their ammunition, item, score, health;
// a remote mech also takes place, motion, aim and commands.
void ApplySnapshotRecord(Mech& mech, const SnapshotRecord& record, bool remote);

// The checks of every value from the network that indexes a table or reaches a float-to-int
// conversion; a message that fails one is dropped whole.
bool IsPlausiblePlace(const Game& game, float x, float y);
bool IsPlausibleMotion(const Game& game, float velocityX, float velocityY);
bool IsValidStateBlock(const Game& game, const MechStateBlock& state);
bool IsValidSnapshotRecord(const Game& game, const SnapshotRecord& record);
bool IsValidModel(uint8_t model);
bool IsValidTeam(uint8_t team);
bool IsValidGameType(uint8_t gameType);
