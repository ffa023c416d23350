// One side of a networked match on the game core, run the way the program runs it: the global
// game and peers, a headless window, the main loop's passes in real time. "host" hosts a
// Deathmatch with two bots; "client" finds the host by LAN browse and joins it, its player
// driven by the platform's input script. Both print their mechs as they see them, a sample a
// quarter second, and at the end keep the mechs of one frame, seen from the joined player's
// place, as a PNG mask. The bots go unarmed until the joined player has moved and fired, fight
// from an agreed moment of the machine's clock on, and from a later one both sides hold them
// still and unarmed, so that nothing changes any more and both sides' states can be compared
// once the host's next snapshot has passed: both print their final state at one agreed moment.
//   match_peer host|client <final at> <frame.png> <arm from> <hold from>   (seconds since 1970)
//   match_peer compare <a.png> <b.png>     (prints the mech pixels of both masks)
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "app/globals.h"
#include "app/main_loop.h"
#include "app/screen_links.h"
#include "frontend/splash.h"
#include "game/game.h"
#include "game/mechs/mech.h"
#include "game/protocol/match_network.h"
#include "net/lan_server_info.h"
#include "platform/capture.h"
#include "platform/time.h"
#include "platform/window.h"

namespace {

constexpr double kSampleSeconds = 0.25;
constexpr double kBrowseSeconds = 10;
constexpr uint8_t kBots = 2;
constexpr uint32_t kFireBit = 0x200;
constexpr double kHostLingerSeconds = 6, kClientLingerSeconds = 3;

void PrintMechs(const Game& game, const char* tag, double t) {
  for (const GameObject* o = game.objectList.Head(); o != nullptr && o->kind == kKindMech; o = o->list.next) {
    const auto& m = *static_cast<const Mech*>(o);
    std::printf("%s t=%.2f id=%u x=%.1f y=%.1f active=%d health=%d cmd=%08x local=%d\n", tag, t, m.playerId, m.x, m.y,
                m.active, m.health, m.commands, &m == game.localMech ? 1 : 0);
  }
  std::fflush(stdout);
}

double WallSeconds() {
  return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
}

// Bots have small ids, counted with the players; the players are the host (420) and addresses.
bool IsBotId(uint32_t id) { return id != kLocalPlayerId && id < 0x100; }

enum class BotPhase { Unarmed, Fighting, Held };

// A bot without ammunition or item hurts nobody, and one without legs stops where it stands.
// Both sides treat their own copies alike, since each moves and fires them from their commands.
void TreatBots(Game& game, BotPhase phase) {
  for (GameObject* o = game.objectList.Head(); o != nullptr && o->kind == kKindMech; o = o->list.next) {
    auto& m = *static_cast<Mech*>(o);
    if (!IsBotId(m.playerId) || phase == BotPhase::Fighting) continue;
    for (int w = 0; w < kWeaponCount; ++w) m.WeaponAt(w)->ammo = 0;
    m.item.Clear();
    if (phase == BotPhase::Held) m.walkSpeed = 0;
  }
}

// The host's bots take up the weapons they own again; the clients hear of it with the bots'
// next updates and snapshot.
void ArmBots(Game& game) {
  for (GameObject* o = game.objectList.Head(); o != nullptr && o->kind == kKindMech; o = o->list.next) {
    auto& m = *static_cast<Mech*>(o);
    if (!m.IsBot()) continue;
    for (int w = 0; w < kWeaponCount; ++w) {
      Weapon& weapon = *m.WeaponAt(w);
      if (weapon.owned != 0) weapon.ammo = static_cast<int8_t>(weapon.maxAmmo);
    }
  }
}

BotPhase PhaseAt(double wall, double armFrom, double holdFrom) {
  return wall >= holdFrom ? BotPhase::Held : wall >= armFrom ? BotPhase::Fighting : BotPhase::Unarmed;
}

void StartPeers() {
  for (NetPeer* peer : {static_cast<NetPeer*>(&TheNetServer), static_cast<NetPeer*>(&TheNetClient)}) {
    peer->SetMode(NetPumped);
    peer->SetNetVersion(netdefaults::kNetVersion);
  }
  TheNetServer.SetStateBlobInterval(netdefaults::kServerStateBlobIntervalMs);
  TheNetClient.SetStateBlobInterval(netdefaults::kClientStateBlobIntervalMs);
}

// The server information the host game screen hands over when it starts a match.
void SetHostInfo(const Game& game) {
  LanServerInfo info;
  std::snprintf(info.serverName, sizeof info.serverName, "Peer");
  std::snprintf(info.mapPath, sizeof info.mapPath, "%.31s", game.matchSettings.mapFile);
  info.playerCount = game.playerCount;
  info.maxPlayers = game.matchSettings.maximumPlayers;
  info.netVersion = netdefaults::kNetVersion;
  uint8_t bytes[kLanServerInfoBytes];
  WriteLanServerInfo(info, bytes);
  TheNetServer.SetServerInfo(bytes, sizeof bytes);
}

// The first joinable server the browse finds, or 0.
uint32_t BrowseForHost(const Game& game) {
  TheNetClient.Start();
  TheNetClient.StartBrowsing();
  const double end = GameTickNow() * 0.001 + kBrowseSeconds;
  while (GameTickNow() * 0.001 < end) {
    TheNetClient.Pump();
    if (TheNetClient.FoundServerCount() > 0) {
      FoundServer found;
      TheNetClient.GetFoundServer(&found, 0);
      LanServerInfo info;
      if (ReadLanServerInfo(found.payload, found.length, &info) && info.netVersion == netdefaults::kNetVersion) {
        std::printf("found server %s map %s players %d\n", info.serverName, info.mapPath, info.playerCount);
        // A join from a listed row stops the browsing client first, as the join screen does.
        TheNetClient.Stop();
        return found.address;
      }
    }
    plat::Sleep(10);
  }
  return 0;
}

// The joined player's mech: the client's own; on the host neither its own nor a bot's.
const Mech* Joiner(const Game& game) {
  if (game.AppState == kAppStateClient) return game.localMech;
  for (const GameObject* o = game.objectList.Head(); o != nullptr && o->kind == kKindMech; o = o->list.next) {
    const auto& m = *static_cast<const Mech*>(o);
    if (m.playerId != kLocalPlayerId && !m.IsBot()) return &m;
  }
  return nullptr;
}

bool ReadFrame(const std::string& folder, int n, std::vector<uint8_t>* rgb, int* width, int* height) {
  char name[32];
  std::snprintf(name, sizeof name, "/frame-%06d.png", n);
  std::string error;
  return plat::ReadPng(folder + name, rgb, width, height, &error);
}

// The world around the joined player, seen from the same point on every peer, drawn without
// the players' mechs, with them, and without again: the pixels the mechs change, where the two frames
// without them agree (animated tiles do not), are kept as a white mask.
bool KeepMechMask(Game& game, const char* png) {
  const Mech* joiner = Joiner(game);
  if (joiner == nullptr) return false;
  const std::string path = png;
  // Each peer's frames in a folder of its own, beside the mask.
  const std::string folder = path + "-frames";
  std::filesystem::create_directories(folder);
  setenv("HEXARM_CAPTURE", (folder + ":1,2,3").c_str(), 1);
  plat::ResetCapture();
  const float x = joiner->x - 512, y = joiner->y - 384;
  for (long layer = 0; layer < game.engine.GetNumLayers(); ++layer) game.engine.SetCameraPos(layer, x, y);
  game.engine.Blt(0);
  // The players' mechs only: a held bot still turns to aim, each side's copy after its own
  // notion of the aim, so its sprite may face elsewhere; the logs compare the bots.
  for (GameObject* o = game.objectList.Head(); o != nullptr && o->kind == kKindMech; o = o->list.next) {
    const auto* m = static_cast<const Mech*>(o);
    if (m == joiner || m->playerId == kLocalPlayerId) o->Draw();
  }
  game.engine.Blt(0);
  game.engine.Blt(0);
  std::vector<uint8_t> before, with, after;
  int width = 0, height = 0;
  if (!ReadFrame(folder, 1, &before, &width, &height) || !ReadFrame(folder, 2, &with, &width, &height) ||
      !ReadFrame(folder, 3, &after, &width, &height))
    return false;
  auto same = [](const std::vector<uint8_t>& a, const std::vector<uint8_t>& b, size_t i) {
    return a[i] == b[i] && a[i + 1] == b[i + 1] && a[i + 2] == b[i + 2];
  };
  for (size_t i = 0; i < with.size(); i += 3) {
    const bool mech = same(before, after, i) && !same(with, before, i);
    with[i] = with[i + 1] = with[i + 2] = mech ? 255 : 0;
  }
  std::string error;
  return plat::WritePng(path, with.data(), width, height, &error);
}

// Two mech masks: the mech pixels of each and those only one of them has.
int Compare(const char* a, const char* b) {
  std::vector<uint8_t> pa, pb;
  int wa = 0, ha = 0, wb = 0, hb = 0;
  std::string error;
  if (!plat::ReadPng(a, &pa, &wa, &ha, &error) || !plat::ReadPng(b, &pb, &wb, &hb, &error) || wa != wb || ha != hb) {
    std::printf("cannot compare: %s\n", error.c_str());
    return 1;
  }
  size_t inA = 0, inB = 0, inOne = 0;
  for (size_t i = 0; i < pa.size(); i += 3) {
    inA += pa[i] != 0;
    inB += pb[i] != 0;
    inOne += (pa[i] != 0) != (pb[i] != 0);
  }
  std::printf("mech pixels %zu and %zu, in one only %zu\n", inA, inB, inOne);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 4 && std::strcmp(argv[1], "compare") == 0) return Compare(argv[2], argv[3]);
  if (argc != 6) return 2;
  const bool host = std::strcmp(argv[1], "host") == 0;
  const double finalAt = std::atof(argv[2]);
  const double armFrom = std::atof(argv[4]), holdFrom = std::atof(argv[5]);
  Game& game = TheGame;
  game.ScanMaps();
  plat::WindowDesc desc;
  desc.title = "Hexarm";
  desc.width = 640;
  desc.height = 480;
  desc.createParam = &game;
  game.window = plat::CreateWindow(desc);
  LinkScreens(game);
  game.input.Init(game.window, nullptr);
  game.ActivateDisplay();
  game.InitClock();
  StartPeers();
  game.GameStartTick = GameTickNow();
  Splash splash(game.engine);

  MatchSettings settings;
  settings.SetMapFile(game.mapList.front().path);
  settings.maximumPlayers = 8;
  settings.role = host ? kAppStateHost : kAppStateClient;
  if (host) {
    settings.bots = kBots;
  } else {
    settings.hostAddress = BrowseForHost(game);
    if (settings.hostAddress == 0) {
      std::printf("no server found\n");
      return 1;
    }
  }
  if (!game.StartMatch(settings, nullptr)) {
    std::printf("the match did not start\n");
    return 1;
  }
  if (host) SetHostInfo(game);
  const uint32_t role = settings.role;
  const double start = GameTickNow() * 0.001;
  double nextSample = start;
  bool fireSeen = false;
  BotPhase phase = BotPhase::Unarmed;
  double now = start;
  for (; WallSeconds() < finalAt; now = GameTickNow() * 0.001) {
    const BotPhase next = PhaseAt(WallSeconds(), armFrom, holdFrom);
    if (next != phase && next == BotPhase::Fighting) {
      std::printf("arming the bots at %.2f\n", now - start);
      if (host) ArmBots(game);
    }
    if (next != phase && next == BotPhase::Held) std::printf("holding the bots from %.2f\n", now - start);
    phase = next;
    TreatBots(game, phase);
    if (!RunMainLoopPass(game, splash, nullptr) || game.AppState != role) {
      std::printf("left the match at %.2f\n", now - start);
      return 1;
    }
    // A press of the fire button lasts a moment: every pass looks for the joiner's fire bit.
    if (const Mech* joiner = Joiner(game); !fireSeen && joiner != nullptr && (joiner->commands & kFireBit) != 0) {
      fireSeen = true;
      std::printf("fire seen at %.2f\n", now - start);
    }
    if (now >= nextSample) {
      PrintMechs(game, "sample", now - start);
      nextSample += kSampleSeconds;
    }
  }
  if (phase != BotPhase::Held) std::printf("the run ended before the bots were held\n");
  PrintMechs(game, "final", now - start);
  if (!KeepMechMask(game, argv[3])) std::printf("no frame kept\n");
  // The other side prints its own end meanwhile: a host stays a little longer than its client.
  std::printf("lingering\n");
  std::fflush(stdout);
  const double lingerEnd = GameTickNow() * 0.001 + (host ? kHostLingerSeconds : kClientLingerSeconds);
  while (GameTickNow() * 0.001 < lingerEnd) {
    TreatBots(game, BotPhase::Held);
    if (!RunMainLoopPass(game, splash, nullptr) || game.AppState != role) break;
  }
  if (host)
    TheNetServer.Stop();
  else
    TheNetClient.Stop();
  game.EndMatch();
  return 0;
}
