// Arbitrary game messages into the host's and the client's dispatchers of a match without a
// map (2 x 2 sectors, a host, a bot and two clients' mechs). Byte 0: bit 0 picks the side,
// bits 1-2 the sender (a client with a mech, one without, the host, a bot's id), bits 3-7 the
// sequence number of an acknowledged message (0: sent once), so that the numbers come in any
// order; byte 1 is the message id, the rest its payload. The match is built again after every
// input that changed its mechs.
#include <cstdint>
#include <cstdlib>
#include <memory>

#include "fuzz/scratch_folder.h"
#include "game/game.h"
#include "game/mechs/mech.h"
#include "game/protocol/dispatchers.h"
#include "net/net_hooks.h"

namespace {

constexpr uint32_t kClient = 0x0200007F, kStranger = 0x0300007F, kBotId = 2;
constexpr uint32_t kSenders[] = {kClient, kStranger, kLocalPlayerId, kBotId};
const std::vector<SpriteRecord> kMechRows(5, SpriteRecord{0, 0, 22.5f, 22.5f, nullptr});
const std::vector<SpriteRecord> kProjectileRows(9, SpriteRecord{0, 0, 5, 5, nullptr});

const fuzz::ScratchFolder& Scratch() {
  static const fuzz::ScratchFolder scratch("game_messages_fuzz_");
  return scratch;
}

Game& TheMatch() {
  static Game* game = Scratch().Inside([] {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    setenv("HEXARM_NO_LOGO_SPLASH", "1", 1);
    SetNetErrorBox([](std::string_view) {});
    SetNetLog([](std::string_view) {});
    return new Game;
  });
  return *game;
}

void Place(Game& game, Mech* mech, float x) {
  mech->x = x;
  mech->y = 500;
  mech->top = mech->y + 22.5f, mech->bottom = mech->y - 22.5f;
  mech->left = x - 22.5f, mech->right = x + 22.5f;
  game.UpdateSectors(mech);
}

Mech* Enter(Game& game, uint32_t id, float x) {
  Mech* mech = game.AddPlayer(id, "mech", 0, 0, 4);
  if (mech == nullptr) std::abort();
  Place(game, mech, x);
  return mech;
}

// The host plays its bots itself; a client holds a plain mech for each, as for any player.
void EnterBot(Game& game, bool host, float x) {
  if (!host) {
    Enter(game, kBotId, x);
    return;
  }
  Mech* bot = game.AddBot();
  if (bot == nullptr) std::abort();
  bot->playerId = kBotId;
  bot->active = 1;
  bot->health = kMechFullHealth;
  Place(game, bot, x);
}

void Rebuild(Game& game, bool host) {
  game.EndMatch();
  GameTime = 100;
  FrameRate = 60;
  if (!game.CreateSectors(2, 2)) std::abort();
  if (!game.objectPool.Preallocate(16, 1, 0, kMechRows, kProjectileRows, nullptr)) std::abort();
  game.AppState = host ? kAppStateHost : kAppStateClient;
  game.joined = host ? 0 : 1;
  Mech* own = Enter(game, host ? kLocalPlayerId : kClient, 300);
  game.localMech = own;
  Enter(game, host ? kClient : kLocalPlayerId, 700);
  EnterBot(game, host, 1100);
}

uint32_t MechIds(const Game& game) {
  uint32_t sum = game.playerCount;
  for (const GameObject* o = game.objectList.Head(); o != nullptr; o = o->list.next)
    sum = sum * 31 + (o->kind == kKindMech ? static_cast<const Mech*>(o)->playerId + o->remove : o->kind);
  return sum;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  static Game& game = TheMatch();
  static NetServer server;
  static NetClient client;
  static bool hostBuilt = false, built = false;
  const bool host = (data[0] & 1) == 0;
  if (!built || hostBuilt != host) {
    Rebuild(game, host);
    built = true;
    hostBuilt = host;
  }
  const uint32_t before = MechIds(game);
  ReceivedMessage m;
  m.id = data[1];
  m.payload = std::span(data + 2, size - 2);
  m.sender = kSenders[(data[0] >> 1) & 3];
  m.sequence = data[0] >> 3;
  if (host)
    HostHandleMessage(game, server, m);
  else
    ClientHandleMessage(game, client, m, nullptr);
  game.UpdateObjects();
  if (MechIds(game) != before || game.ReturnToMenu != 0) built = false;
  return 0;
}
