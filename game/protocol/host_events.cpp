/*
 * Copies the current values of a mech into a message, writes that into a fixed-size byte buffer
 * and hands it to ServerSendAcknowledged for all clients. HostServer first decides whether there
 * is a running server to send from, so callers need not check the role themselves.
 */
#include "game/protocol/host_events.h"

#include "game/game.h"
#include "game/mechs/mech.h"
#include "game/protocol/match_network.h"
#include "net/message_framing.h"

namespace {

NetServer* HostServer(const Game& game) {
  NetServer* server = MatchServer();
  return game.AppState == kAppStateHost && server != nullptr && server->Started() ? server : nullptr;
}

}  // namespace

void SendKillToClients(Game& game, const Mech& victim, uint32_t killerId, uint32_t kind) {
  NetServer* server = HostServer(game);
  if (server == nullptr) return;
  KillMessage kill;
  kill.victimId = victim.playerId;
  // The cast keeps the low 16 bits, so a score of -1 travels as 65535.
  kill.victimScore = static_cast<uint16_t>(victim.score);
  kill.victimHealth = static_cast<uint16_t>(victim.health);
  kill.killerId = killerId;
  // A killer who is no longer a player has no score; clients know no such id and skip it.
  if (const Mech* killer = game.FindPlayer(killerId)) kill.killerScore = static_cast<uint16_t>(killer->score);
  kill.cause = kind;
  uint8_t payload[kKillBytes];
  WriteKill(kill, payload);
  ServerSendAcknowledged(*server, GameMessageId::Kill, payload, sizeof payload, kToAllClients);
}

// Reads the mech as it stands, so call it after the hit has changed its velocity and health.
void SendCorrectionToClients(Game& game, const Mech& mech) {
  NetServer* server = HostServer(game);
  if (server == nullptr) return;
  MechCorrectionMessage correction;
  correction.id = mech.playerId;
  correction.x = mech.x;
  correction.y = mech.y;
  correction.velocityX = mech.velocityX;
  correction.velocityY = mech.velocityY;
  correction.health = static_cast<uint16_t>(mech.health);
  uint8_t payload[kMechCorrectionBytes];
  WriteMechCorrection(correction, payload);
  ServerSendAcknowledged(*server, GameMessageId::MechCorrection, payload, sizeof payload, kToAllClients);
}
