// What host and client do with each game message they take from their peer, and the messages
// the host's match sends of its own accord. Every message is outside input: one shorter than
// its table, naming an unknown player or holding an index or a number out of range is dropped
// with nothing changed.
#pragma once
#include <cstdint>
#include <string>

#include "game/screens.h"
#include "net/message_framing.h"

class Game;
class Mech;

void HostHandleMessage(Game& game, NetServer& server, const ReceivedMessage& message);
void ClientHandleMessage(Game& game, NetClient& client, const ReceivedMessage& message,
                         ProgressCallback advanceLoadScreen);

// The host's own messages of a frame: its mech's and its bots' updates when their commands
// changed or they have just entered play, then the snapshot made the server's state.
void HostSendOwnUpdates(Game& game, NetServer& server);
void HostRebuildSnapshot(Game& game, NetServer& server);
// The server information with the given player count, the rest as last set.
void HostRebuildServerInfo(Game& game, NetServer& server, uint32_t playerCount);
// A client that left or timed out: its mech goes and every console hears of it.
void HostDropPlayer(Game& game, NetServer& server, uint32_t address);

// The longest chat text a console line takes, and the longest console line.
constexpr uint32_t kChatTextMaxChars = 200;
constexpr uint32_t kConsoleLineMaxBytes = ConsoleScreen::kLineMaxBytes;
// Only printable ASCII, at most kChatTextMaxChars of it.
std::string CleanChatText(const char* text);
// "<name>\W: <text>", bounded to a console line.
std::string ChatLine(const char* name, const std::string& text);
