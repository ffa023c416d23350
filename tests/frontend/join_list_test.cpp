// The join screen's rows made from the network client's found servers.
#include "frontend/join_list.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "frontend/menu_system.h"
#include "game/protocol/match_network.h"
#include "net/lan_server_info.h"
#include "net/net_client.h"

namespace {

// Checks the rows the menu makes from a client's found servers, without running a screen. Each
// test puts encoded records straight into the NetClient that SetUp attaches with no game, then
// reads rows back by index, in the order the servers were added. TearDown detaches the menu before
// the client member is destroyed.
class JoinList : public testing::Test {
protected:
  void SetUp() override { AttachMenu(nullptr, &client); }
  void TearDown() override { AttachMenu(nullptr, nullptr); }

  // The payload is written in full whatever the length, so only a smaller length marks a record as
  // cut short.
  void Add(uint32_t address, const LanServerInfo& info, uint32_t length = kLanServerInfoBytes) {
    FoundServer s;
    s.address = address;
    WriteLanServerInfo(info, s.payload);
    s.length = length;
    client.AddFoundServer(s);
  }

  NetClient client;
};

LanServerInfo Info(const char* name, const char* map, uint16_t version) {
  LanServerInfo info;
  std::strncpy(info.serverName, name, sizeof info.serverName - 1);
  std::strncpy(info.mapPath, map, sizeof info.mapPath - 1);
  info.gameType = 2;
  info.listValue = 345;
  info.playerCount = 3;
  info.maxPlayers = 8;
  info.netVersion = version;
  return info;
}

TEST_F(JoinList, RowsFromFoundServers) {
  Add(0x0100007F, Info("Alpha", "maps//Tighten.hxm", netdefaults::kNetVersion));
  Add(0x0200007F, Info("Beta", "maps//Old.hxm", netdefaults::kNetVersion - 1));
  // One byte short blanks the name, map, players and ping, yet the server still counts and keeps
  // its address, so row indexes match the found list.
  Add(0x0300007F, Info("Short", "maps//Cut.hxm", netdefaults::kNetVersion), kLanServerInfoBytes - 1);
  struct Case {
    const char* name;
    const char* map;
    uint8_t players;
    uint16_t ping;
    uint32_t address;
    uint8_t joinable;
  };
  const Case kCases[] = {{"Alpha", "maps//Tighten.hxm", 3, 345, 0x0100007F, 1},
                         {"Beta", "maps//Old.hxm", 3, 345, 0x0200007F, 0},
                         {"", "", 0, 0, 0x0300007F, 0}};  // a reply shorter than a whole record
  ASSERT_EQ(GetLanServerCount(), 3);
  for (int16_t i = 0; i < 3; ++i) {
    const Case& c = kCases[i];
    JoinListRow row{};
    EXPECT_EQ(GetLanServerEntry(i, &row), 1u) << i;
    EXPECT_STREQ(row.serverName, c.name) << i;
    EXPECT_STREQ(row.mapPath, c.map) << i;
    EXPECT_EQ(row.players, c.players) << i;
    EXPECT_EQ(row.ping, c.ping) << i;
    EXPECT_EQ(row.serverAddress, c.address) << i;
    EXPECT_EQ(row.joinable, c.joinable) << i;
    EXPECT_EQ(row.mapPresent, 1) << i;
  }
}

TEST_F(JoinList, NoServerLeavesTheRowAlone) {
  JoinListRow row;
  // The fill shows up a write: players must still be 0x5A after index 0 of an empty list and index
  // -1 both return 0.
  std::memset(&row, 0x5A, sizeof row);
  EXPECT_EQ(GetLanServerEntry(0, &row), 0u);
  EXPECT_EQ(GetLanServerEntry(-1, &row), 0u);
  EXPECT_EQ(row.players, 0x5A);
  AttachMenu(nullptr, nullptr);
  EXPECT_EQ(GetLanServerCount(), 0);
}

}  // namespace
