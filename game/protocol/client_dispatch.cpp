// The client's side of the game messages: the welcome that loads the match, players joining and
// leaving, the host's snapshot, updates, corrections and kills, and chat.
#include <cstdio>
#include <cstring>
#include <string_view>

#include "game/game.h"
#include "game/kill_texts.h"
#include "game/maps/map_list.h"
#include "game/mechs/mech.h"
#include "game/protocol/dispatchers.h"
#include "game/protocol/mech_messages.h"

namespace {

constexpr int kRemotePlayerKind = 4;
constexpr uint32_t kFireBits = 0x600;
constexpr float kCameraStartX = -1024, kCameraStartY = -768;
constexpr char kJoinedText[] = "%s has joined the game";

void Console(Game& game, const std::string& line) {
  if (game.screens.console != nullptr) game.screens.console->AddText(line.c_str(), ConsoleScreen::kAppendTextMode);
}

// A client the host no longer counts in has nothing left to play: back to the menu, as when
// the host is lost.
void LeaveMatch(Game& game) {
  game.ReturnToMenu = 1;
  game.connectionLost = 1;
}

// Only "maps//" and the plain name of a map this machine lists: the path opens a local file.
bool IsListedMapPath(const Game& game, const std::string& path) {
  const std::string_view prefix = kMapPathPrefix;
  if (path.compare(0, prefix.size(), prefix) != 0) return false;
  const std::string_view name = std::string_view(path).substr(prefix.size());
  if (name.empty() || name.find_first_of("/\\:") != std::string_view::npos || name.find("..") != name.npos)
    return false;
  for (const MapListEntry& entry : game.mapList)
    if (path == entry.path) return true;
  return false;
}

bool IsValidWelcome(const Game& game, const WelcomeMessage& w) {
  if (!IsValidGameType(w.gameType) || !IsValidTeam(w.team) || !IsListedMapPath(game, w.mapPath)) return false;
  for (uint32_t i = 0; i < w.recordCount; ++i)
    if (!IsValidModel(w.players[i].model) || !IsValidTeam(w.players[i].team)) return false;
  return true;
}

// A welcome that cannot be loaded ends the join: the host is told and the menu comes back.
void FailJoin(Game& game, NetClient& client) {
  client.Stop();
  game.ReturnToMenu = 1;
}

void OnWelcome(Game& game, NetClient& client, const ReceivedMessage& m, ProgressCallback advance) {
  if (game.joined != 0) return;
  WelcomeMessage w;
  if (!ReadWelcome(m.payload, &w) || !IsValidWelcome(game, w)) return;
  CallProgress(advance);
  game.messageOrder.Clear();
  if (!game.StartJoinedMatch(w, advance)) {
    FailJoin(game, client);
    return;
  }
  // The welcome names the players, not who of them is in play: the host's snapshot, which
  // follows the loaded message, brings those in.
  for (GameObject* o = game.objectList.Head(); o != nullptr && o->kind == kKindMech; o = o->list.next) {
    if (o == game.localMech) continue;
    static_cast<Mech*>(o)->active = 0;
    static_cast<Mech*>(o)->health = 0;
  }
  game.camera.flags &= static_cast<uint8_t>(~kCameraEase);
  game.camera.Reset(kCameraStartX, kCameraStartY);
  game.camera.flags &= static_cast<uint8_t>(~kCameraClamp);
  ClientSendAcknowledged(client, GameMessageId::Loaded, nullptr, 0);
  client.SetInGame(true);
  game.joined = 1;
}

uint32_t MechCount(const Game& game) {
  uint32_t n = 0;
  for (const GameObject* o = game.objectList.Head(); o != nullptr && o->kind == kKindMech; o = o->list.next) ++n;
  return n;
}

void OnPlayerJoined(Game& game, const ReceivedMessage& m) {
  PlayerRecord r;
  if (!ReadPlayerRecord(m.payload, &r) || !IsValidModel(r.model) || !IsValidTeam(r.team)) return;
  if (game.messageOrder.JoinedBeforeDeparture(r.id, m.sequence)) return;
  if (game.FindPlayer(r.id) != nullptr || MechCount(game) >= kMaxNetworkPlayers) return;
  Mech* mech = game.AddPlayer(r.id, r.name.c_str(), r.team, r.model, kRemotePlayerKind);
  if (mech == nullptr) return;
  mech->health = 0;
  mech->active = 0;
  char line[kConsoleLineMaxBytes + 1];
  std::snprintf(line, sizeof line, kJoinedText, mech->name);
  Console(game, line);
}

// Who is in play, as the host has it, mends what a lost message left wrong. The local mech
// enters play by itself, so the host's word only ends it, and not while the host has still to
// take its entry.
void RestoreLife(Mech& mech, const SnapshotRecord& r, bool local) {
  const bool alive = static_cast<int16_t>(r.health) > 0;
  if (alive == (mech.active != 0)) return;
  if (!alive) {
    if (!local || mech.spawned == 0) mech.Die(local ? kDeathLeft : kDeathReported);
    return;
  }
  if (local) return;
  mech.x = r.x;
  mech.y = r.y;
  mech.SpawnIn();
}

void OnSnapshot(Game& game, const ReceivedMessage& m) {
  static SnapshotMessage snapshot;
  if (!ReadSnapshot(m.payload, &snapshot)) return;
  for (uint32_t i = 0; i < snapshot.recordCount; ++i)
    if (!IsValidSnapshotRecord(game, snapshot.records[i])) return;
  for (uint32_t i = 0; i < snapshot.recordCount; ++i) {
    const SnapshotRecord& r = snapshot.records[i];
    Mech* mech = game.FindPlayer(r.id);
    if (mech == nullptr) continue;
    const bool local = mech == game.localMech;
    game.messageOrder.TakeSnapshot(r.id);
    if (local) game.grantedFireBits = r.commands & kFireBits;
    RestoreLife(*mech, r, local);
    ApplySnapshotRecord(*mech, r, !local);
  }
}

// A leaver's mech goes at the match's next update; its death runs once, whichever of the
// leave and its kill comes first.
void RemoveLeaver(Game& game, Mech& mech) {
  if (&mech == game.localMech) {
    LeaveMatch(game);
    return;
  }
  if (mech.remove != 0) return;
  mech.remove = 1;
  mech.active = 0;
  mech.Die(kDeathLeft);
}

void OnPlayerLeft(Game& game, const ReceivedMessage& m) {
  uint32_t id = 0;
  if (!ReadPlayerLeft(m.payload, &id)) return;
  game.messageOrder.TakeDeparture(id, m.sequence);
  if (Mech* mech = game.FindPlayer(id)) RemoveLeaver(game, *mech);
}

void OnKill(Game& game, const ReceivedMessage& m) {
  KillMessage k;
  if (!ReadKill(m.payload, &k)) return;
  if (k.cause == kKindLeftGame) game.messageOrder.TakeDeparture(k.victimId, m.sequence);
  Mech* victim = game.FindPlayer(k.victimId);
  if (victim == nullptr) return;
  if (k.cause == kKindLeftGame) {
    game.PostDeathMessage(k.victimId, k.killerId, k.cause);
    RemoveLeaver(game, *victim);
    return;
  }
  // A copy older than the victim's last change of life is late news: the death is told, but
  // the mech that has come back since, and the scores it has made, stay.
  if (game.messageOrder.TakeLife(k.victimId, m.sequence)) {
    victim->score = static_cast<int16_t>(k.victimScore);
    victim->health = static_cast<int16_t>(k.victimHealth);
    // A mech the snapshot already took out of play does not die twice.
    if (victim->active != 0) victim->Die(victim == game.localMech ? kDeathLeft : kDeathReported);
    if (Mech* killer = game.FindPlayer(k.killerId)) killer->score = static_cast<int16_t>(k.killerScore);
  }
  game.PostDeathMessage(k.victimId, k.killerId, k.cause);
}

void OnChat(Game& game, const ReceivedMessage& m) {
  uint32_t sender = 0;
  const char* text = nullptr;
  if (!ParseTextMessage(m.payload, &sender, &text)) return;
  const Mech* mech = game.FindPlayer(sender);
  if (mech == nullptr) return;
  Console(game, ChatLine(mech->name, CleanChatText(text)));
}

void OnMechUpdate(Game& game, const ReceivedMessage& m) {
  MechUpdateMessage u;
  if (!ReadMechUpdate(m.payload, &u) || !IsValidStateBlock(game, u.state)) return;
  Mech* mech = game.FindPlayer(u.id);
  if (mech == nullptr) return;
  // The host acknowledges only entries into play; a late copy of one is an entry long past.
  if (!game.messageOrder.TakeLife(u.id, m.sequence)) return;
  if (mech == game.localMech) {
    game.grantedFireBits = u.state.commands & kFireBits;
    // The host has taken the local mech's entry into play.
    if (u.state.spawned != 0) mech->spawned = 0;
  } else {
    ApplyOwnerState(*mech, u.state);
  }
}

void OnMechCorrection(Game& game, const ReceivedMessage& m) {
  MechCorrectionMessage c;
  if (!ReadMechCorrection(m.payload, &c)) return;
  if (!IsPlausiblePlace(game, c.x, c.y) || !IsPlausibleMotion(game, c.velocityX, c.velocityY)) return;
  Mech* mech = game.FindPlayer(c.id);
  if (mech == nullptr || !game.messageOrder.TakeCorrection(c.id, m.sequence)) return;
  mech->x = c.x;
  mech->y = c.y;
  mech->velocityX = c.velocityX;
  mech->velocityY = c.velocityY;
  mech->health = static_cast<int16_t>(c.health);
}

}  // namespace

// SpawnPoolObject is not taken: no host sends it, and a peer's kind and subtype would pick
// what the pool makes.
void ClientHandleMessage(Game& game, NetClient& client, const ReceivedMessage& m, ProgressCallback advance) {
  game.messageOrder.Received(m.sequence);
  switch (static_cast<GameMessageId>(m.id)) {
    case GameMessageId::Welcome: OnWelcome(game, client, m, advance); break;
    case GameMessageId::PlayerJoined: OnPlayerJoined(game, m); break;
    case GameMessageId::Snapshot: OnSnapshot(game, m); break;
    case GameMessageId::PlayerLeft: OnPlayerLeft(game, m); break;
    case GameMessageId::Kill: OnKill(game, m); break;
    case GameMessageId::Chat: OnChat(game, m); break;
    case GameMessageId::MechUpdate: OnMechUpdate(game, m); break;
    case GameMessageId::MechCorrection: OnMechCorrection(game, m); break;
    default: break;
  }
}
