// A client joins a host played by a raw socket: connect, join request, the welcome that loads
// the match, and the loaded message back.
#include "app/globals.h"
#include "frontend/loading_screens.h"
#include "game/mechs/mech.h"
#include "game/protocol/match_network.h"
#include "net/game_messages.h"
#include "tests/game_match/match_fixture.h"
#include "tests/net/net_test_support.h"

namespace {

using namespace nettest;

TEST_F(MatchTest, AClientJoinsFromTheWelcomeAndSaysItLoaded) {
  LinkContentMaps();
  MakeGame();
  Hooks hooks;
  TheNetClient.SetPortsForTests(ClientPort(), ServerPort());
  Remote host(Loop(3), ServerPort());
  MatchSettings settings = Practice(game->mapList.front().path);
  settings.role = kAppStateClient;
  settings.hostAddress = Loop(3);
  ASSERT_TRUE(game->StartMatch(settings, nullptr));
  ASSERT_TRUE(TheNetClient.Started());
  TheNetClient.Pump();
  ASSERT_EQ(host.Receive(), Bytes{ConnectRequest});
  host.Send({ConnectAccept}, Loop(1), ClientPort());
  TheNetClient.Pump();
  auto request = host.Receive();
  ASSERT_TRUE(request);
  ASSERT_EQ(request->size(), 2u + kJoinRequestBytes);
  JoinRequestMessage join;
  ASSERT_TRUE(ReadJoinRequest(std::span(*request).subspan(2), &join));
  EXPECT_EQ(join.name, game->playerName);

  WelcomeMessage w;
  w.playerCount = 1;
  w.recordCount = 1;
  w.mapPath = game->mapList.front().path;
  w.joinerId = Loop(1);
  w.players[0] = {kLocalPlayerId, "Host", 0, 2};
  Bytes welcome = {Data, static_cast<uint8_t>(GameMessageId::Welcome)};
  welcome.resize(2 + kWelcomeBytes);
  WriteWelcome(w, std::span(welcome).subspan(2));
  host.Send(welcome, Loop(1), ClientPort());
  TheNetClient.Pump();
  ClientProcessNetwork(*game, AdvanceLoadScreen);
  // The welcome is taken and the loaded message leaves on this pass or a later one.
  std::optional<Bytes> loaded = host.Receive(20);
  for (int pass = 0; !loaded && pass < 50; ++pass) {
    TheNetClient.Pump();
    ClientProcessNetwork(*game, AdvanceLoadScreen);
    loaded = host.Receive(20);
  }
  EXPECT_EQ(loaded, (Bytes{Data, 0x05}));
  EXPECT_EQ(game->joined, 1);
  EXPECT_TRUE(TheNetClient.InGame());
  ASSERT_NE(game->localMech, nullptr);
  EXPECT_EQ(game->localMech->playerId, Loop(1));
  const Mech* hostMech = game->FindPlayer(kLocalPlayerId);
  ASSERT_NE(hostMech, nullptr);
  EXPECT_EQ(hostMech->model, 2);
  EXPECT_FALSE(game->mapTextureGroups.empty());
  // A second welcome is no second join.
  host.Send(welcome, Loop(1), ClientPort());
  TheNetClient.Pump();
  const uint32_t objects = game->objectList.Count();
  ClientProcessNetwork(*game, AdvanceLoadScreen);
  EXPECT_EQ(game->objectList.Count(), objects);
}

}  // namespace
