// A client joins a host played by a raw socket: connect, join request, the welcome that loads
// the match and the loaded message back; and the ways a join ends before that.
#include <cstdlib>
#include <filesystem>

#include "app/globals.h"
#include "app/main_loop.h"
#include "frontend/loading_screens.h"
#include "frontend/menu_system.h"
#include "frontend/splash.h"
#include "game/mechs/mech.h"
#include "game/protocol/match_network.h"
#include "net/game_messages.h"
#include "platform/input_script.h"
#include "tests/game_match/match_fixture.h"
#include "tests/net/net_test_support.h"

namespace {

using namespace nettest;

constexpr uint32_t kRetryPassedMs = 1000;

class Join : public MatchTest {
protected:
  // Starts a client match towards the raw host on 127.0.0.3.
  bool StartTowardsHost(const std::string& mapFile) {
    // The test pumps the client itself, as the program does; a pump thread of the client's own
    // would race it for the datagrams and read the hooks' clock after they go.
    TheNetClient.SetMode(NetPumped);
    TheNetClient.SetPortsForTests(clientPort, ServerPort());
    MatchSettings settings = Practice(mapFile);
    settings.role = kAppStateClient;
    settings.hostAddress = Loop(3);
    return game->StartMatch(settings, nullptr);
  }
  // The global client keeps the time of its last connect request from the tests before, and
  // every test's clock starts at the same tick: each call moves further past it.
  void PassRetryWait() {
    static uint32_t calls = 0;
    hooks.now += kRetryPassedMs * ++calls;
  }
  // The client's connect request, taken by the host.
  void TakeConnectRequest() {
    PassRetryWait();
    TheNetClient.Pump();
    ASSERT_EQ(host.Receive(), Bytes{ConnectRequest});
  }
  void Accept() {
    host.Send({ConnectAccept}, Loop(1), clientPort);
    TheNetClient.Pump();
  }
  void SendWelcome(const WelcomeMessage& w) {
    Bytes welcome = {Data, static_cast<uint8_t>(GameMessageId::Welcome)};
    welcome.resize(2 + kWelcomeBytes);
    WriteWelcome(w, std::span(welcome).subspan(2));
    host.Send(welcome, Loop(1), clientPort);
    TheNetClient.Pump();
  }

  Hooks hooks;
  uint16_t clientPort = ClientPort();
  Remote host{Loop(3), ServerPort()};
  // Gone before the hooks: the client stops and takes its own pump thread again.
  struct RestoreClient {
    ~RestoreClient() {
      TheNetClient.Stop();
      TheNetClient.SetMode(NetThreaded);
    }
  } restoreClient;
};

TEST_F(Join, AClientJoinsFromTheWelcomeAndSaysItLoaded) {
  LinkContentMaps();
  MakeGame();
  ASSERT_TRUE(StartTowardsHost(game->mapList.front().path));
  ASSERT_TRUE(TheNetClient.Started());
  TakeConnectRequest();
  Accept();
  // The join road's own messages go acknowledged: the request and the loaded message carry
  // their sequence numbers ahead of the message.
  constexpr size_t kHeaderBytes = 1 + kSequenceBytes + 1;
  auto request = host.Receive();
  ASSERT_TRUE(request);
  ASSERT_EQ(request->size(), kHeaderBytes + kJoinRequestBytes);
  EXPECT_EQ((*request)[0], Data | kAcknowledgedBit);
  JoinRequestMessage join;
  ASSERT_TRUE(ReadJoinRequest(std::span(*request).subspan(kHeaderBytes), &join));
  EXPECT_EQ(join.name, game->playerName);

  WelcomeMessage w;
  w.playerCount = 1;
  w.recordCount = 1;
  w.mapPath = game->mapList.front().path;
  w.joinerId = Loop(1);
  w.players[0] = {kLocalPlayerId, "Host", 0, 2};
  SendWelcome(w);
  ClientProcessNetwork(*game, AdvanceLoadScreen);
  // The welcome is taken and the loaded message leaves on this pass or a later one.
  std::optional<Bytes> loaded = host.Receive(20);
  for (int pass = 0; !loaded && pass < 50; ++pass) {
    TheNetClient.Pump();
    ClientProcessNetwork(*game, AdvanceLoadScreen);
    loaded = host.Receive(20);
  }
  ASSERT_TRUE(loaded);
  ASSERT_EQ(loaded->size(), kHeaderBytes);
  EXPECT_EQ((*loaded)[0], Data | kAcknowledgedBit);
  EXPECT_EQ(loaded->back(), 0x05);
  EXPECT_EQ(game->joined, 1);
  EXPECT_TRUE(TheNetClient.InGame());
  ASSERT_NE(game->localMech, nullptr);
  EXPECT_EQ(game->localMech->playerId, Loop(1));
  const Mech* hostMech = game->FindPlayer(kLocalPlayerId);
  ASSERT_NE(hostMech, nullptr);
  EXPECT_EQ(hostMech->model, 2);
  EXPECT_FALSE(game->mapTextureGroups.empty());
  // The welcome names the players; the host's snapshot brings in those in play.
  EXPECT_EQ(hostMech->active, 0);
  SnapshotMessage snapshot;
  snapshot.playerCount = 2;
  snapshot.recordCount = 1;
  snapshot.records[0].id = kLocalPlayerId;
  snapshot.records[0].health = 70;
  snapshot.records[0].x = hostMech->x + 10;
  snapshot.records[0].y = hostMech->y;
  Bytes datagram = {Data, static_cast<uint8_t>(GameMessageId::Snapshot)};
  datagram.resize(2 + kSnapshotBytes);
  WriteSnapshot(snapshot, std::span(datagram).subspan(2));
  host.Send(datagram, Loop(1), clientPort);
  TheNetClient.Pump();
  ClientProcessNetwork(*game, AdvanceLoadScreen);
  EXPECT_EQ(hostMech->active, 1);
  EXPECT_EQ(hostMech->health, 70);
  EXPECT_EQ(hostMech->x, snapshot.records[0].x);
  // A second welcome is no second join.
  SendWelcome(w);
  const uint32_t objects = game->objectList.Count();
  ClientProcessNetwork(*game, AdvanceLoadScreen);
  EXPECT_EQ(game->objectList.Count(), objects);
}

// Esc on the connect screen ends the attempt: the host, which may hold a record for it by
// now, is told, and the client stops.
TEST_F(Join, EscOnTheConnectScreenTellsTheHostAndStopsTheClient) {
  MakeGame();
  ASSERT_TRUE(game->InitClock());
  ASSERT_TRUE(StartTowardsHost("maps//Absent.hxm"));
  TakeConnectRequest();
  Splash splash(game->engine);
  EXPECT_TRUE(plat::InjectInputLine("key down Escape"));
  RunStateWork(*game, splash, nullptr);
  EXPECT_TRUE(plat::InjectInputLine("key up Escape"));
  EXPECT_EQ(game->AppState, uint32_t{kAppStateMenu});
  EXPECT_EQ(host.Receive(), Bytes{Disconnect});
  EXPECT_FALSE(TheNetClient.Started());
  TheMenuSystem.Shutdown();
  TheMenuSystem = MenuSystem{};
}

// A client whose socket cannot open shows why, and the match does not start; one refused by a
// full host is sent back to the menu.
TEST_F(Join, AJoinThatCannotStartOrIsRefusedEnds) {
  MakeGame();
  {
    Remote taken(Loop(1), clientPort);
    EXPECT_FALSE(StartTowardsHost("maps//Absent.hxm"));
    EXPECT_EQ(hooks.boxes.size(), 1u);
    EXPECT_FALSE(TheNetClient.Started());
    HideLoadScreen(nullptr);
  }
  ASSERT_TRUE(StartTowardsHost("maps//Absent.hxm"));
  TakeConnectRequest();
  host.Send({ConnectReject}, Loop(1), clientPort);
  TheNetClient.Pump();
  EXPECT_EQ(game->ReturnToMenu, 1);
  EXPECT_EQ(game->connectionLost, 1);
}

// A welcome left queued by an earlier attempt does not start the next join.
TEST_F(Join, AJoinForgetsWhatAnEarlierAttemptLeftQueued) {
  LinkContentMaps();
  MakeGame();
  ASSERT_TRUE(StartTowardsHost(game->mapList.front().path));
  TakeConnectRequest();
  Accept();
  host.Receive();
  WelcomeMessage w;
  w.mapPath = game->mapList.front().path;
  w.joinerId = Loop(1);
  SendWelcome(w);
  ASSERT_EQ(TheNetClient.ReceivedCount(), 1u);
  JoinGame(Loop(3));
  EXPECT_EQ(TheNetClient.ReceivedCount(), 0u);
  ClientProcessNetwork(*game, AdvanceLoadScreen);
  EXPECT_EQ(game->joined, 0);
}

// A welcome whose map this machine listed but can no longer load ends the join: the host is
// told and the menu comes back.
TEST_F(Join, AWelcomeThatCannotBeLoadedEndsTheJoin) {
  const std::filesystem::path maps = std::filesystem::path(folder->Path()) / "maps";
  std::filesystem::create_directory(maps);
  const char* content = std::getenv("HEXARM_CONTENT_DIR");
  ASSERT_NE(content, nullptr);
  std::filesystem::path source;
  for (const auto& e : std::filesystem::directory_iterator(std::filesystem::path(content) / "maps"))
    if (e.path().extension() == ".hxm") source = e.path();
  std::filesystem::copy_file(source, maps / "Gone.hxm");
  MakeGame();
  ASSERT_EQ(game->mapList.size(), 1u);
  ASSERT_TRUE(StartTowardsHost("maps//Gone.hxm"));
  TakeConnectRequest();
  Accept();
  host.Receive();
  std::filesystem::remove(maps / "Gone.hxm");
  WelcomeMessage w;
  w.mapPath = "maps//Gone.hxm";
  w.joinerId = Loop(1);
  SendWelcome(w);
  ClientProcessNetwork(*game, AdvanceLoadScreen);
  EXPECT_EQ(game->joined, 0);
  EXPECT_EQ(game->ReturnToMenu, 1);
  EXPECT_EQ(host.Receive(), Bytes{Disconnect});
  EXPECT_FALSE(TheNetClient.Started());
}

}  // namespace
