// The join screen over a client with found servers: the list kept within its 50 rows, a row's
// join and its popups, and the typed address.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "frontend/menu_system.h"
#include "net/lan_server_info.h"
#include "net/net_client.h"
#include "net/net_packet.h"
#include "platform/socket.h"
#include "sound/sound_ids.h"
#include "tests/frontend/menu_fixture.h"

namespace {

// Drives the join screen one frame at a time with a set cursor, click and typed character, then
// checks the scroll, popups, sounds and match settings it leaves. Servers go straight into the
// client's found list, and each later frame works from what that list then holds. The points are
// screen positions of the controls, so they must move with the layout.
constexpr POINT kNowhere{1, 1};
constexpr POINT kDownArrow{589, 156};
constexpr POINT kInternetGames{300, 565};
constexpr POINT kJoinIp{500, 695};
constexpr POINT kOk{500, 470};

// Rows are 20 pixels apart and count from the top of the visible list, not from its start: with
// scroll 45, RowAt(4) is {500, 257} and means row 49.
POINT RowAt(int i) { return POINT{500, 177 + 20 * i}; }

class JoinScreen : public menu_test::MenuFixture {
protected:
  void SetUp() override {
    MenuFixture::SetUp();
    // The base fixture attached the menu without a client, so it is attached again with one,
    // keeping the sound recorder.
    AttachMenu(game.get(), &client, [this](int32_t s) { sounds.push_back(s); });
    // One byte is no real map, but a row needs only the file and its mapList entry to be joinable.
    folder.Write("maps/Here.hxm", {1});
    MapListEntry here;
    std::strcpy(here.path, "maps//Here.hxm");
    game->mapList = {here};
    // Fixes the button's height so that kInternetGames, at y 565, lands 15 pixels below it.
    TheMenuSystem.joinScreen.internetGamesY = 550;
  }
  void TearDown() override {
    client.Stop();
    MenuFixture::TearDown();
  }

  void AddServer(uint32_t address, const char* map, uint16_t version = kNetVersion) {
    LanServerInfo info;
    std::strncpy(info.mapPath, map, sizeof info.mapPath - 1);
    info.netVersion = version;
    FoundServer found;
    found.address = address;
    WriteLanServerInfo(info, found.payload);
    found.length = kLanServerInfoBytes;
    client.AddFoundServer(found);
  }

  // Runs one frame. The click and character are cleared afterwards so that neither carries into
  // the next frame; typed 0 means no key.
  uint32_t Join(POINT at, bool click = true, char typed = 0) {
    TheMenuSystem.cursor = at;
    TheMenuSystem.click = click ? 1 : 0;
    TheMenuSystem.typedChars[0] = static_cast<uint8_t>(typed);
    const uint32_t next = TheMenuSystem.JoinGameScreen();
    TheMenuSystem.click = 0;
    TheMenuSystem.typedChars[0] = 0;
    return next;
  }

  void Type(const char* text) {
    for (const char* c = text; *c; ++c) Join(kNowhere, false, *c);
  }

  NetClient client;
};

TEST_F(JoinScreen, MoreThanFiftyServersFillFiftyRowsAndTheLastIsReachedAndJoined) {
  for (uint32_t i = 1; i <= 60; ++i) AddServer(i, "maps//Missing.hxm");
  Join(kNowhere, false);
  EXPECT_EQ(TheMenuSystem.joinScreen.rowCount, 50);
  // More clicks than the 45 needed, to show that the scroll stops: 50 rows less the 5 visible
  // gives 45.
  for (int i = 0; i < 100; ++i) Join(kDownArrow);
  EXPECT_EQ(TheMenuSystem.joinScreen.scroll, 45);
  Join(RowAt(4));  // row 49, whose map is not here
  EXPECT_EQ(TheMenuSystem.joinScreen.missingMapPopup, 1u);
  EXPECT_EQ(TheMenuSystem.matchSettings.startFlag, 0u);
  Join(kOk);
  EXPECT_EQ(TheMenuSystem.joinScreen.missingMapPopup, 0u);
}

TEST_F(JoinScreen, TheScrollFollowsAListThatShrinks) {
  for (uint32_t i = 1; i <= 12; ++i) AddServer(i, "maps//Here.hxm");
  // Twelve rows with 5 visible stop the scroll at 7, however many clicks follow.
  for (int i = 0; i < 20; ++i) Join(kDownArrow);
  EXPECT_EQ(TheMenuSystem.joinScreen.scroll, 7);
  client.StartBrowsing();  // empties the found list
  AddServer(1, "maps//Here.hxm");
  Join(kNowhere, false);
  EXPECT_EQ(TheMenuSystem.joinScreen.scroll, 0);
  Join(RowAt(1));  // an empty row
  EXPECT_EQ(TheMenuSystem.joinScreen.notJoinablePopup, 1u);
}

TEST_F(JoinScreen, ARowJoinsOnlyAServerOfThisVersionWithAMapHere) {
  struct Case {
    const char* name;
    const char* map;
    uint16_t version;
    uint32_t start, notJoinable, missingMap;
  };
  const Case kCases[] = {
      {"joinable", "maps//Here.hxm", kNetVersion, 1, 0, 0},
      {"another version", "maps//Here.hxm", kNetVersion - 1, 0, 1, 0},
      {"a map that is not here", "maps//Gone.hxm", kNetVersion, 0, 0, 1},
      {"a path out of the maps folder", "maps//../maps/Here.hxm", kNetVersion, 0, 0, 1},
  };
  for (const Case& c : kCases) {
    client.StartBrowsing();
    AddServer(plat::MakeAddress(10, 0, 0, 7), c.map, c.version);
    // A joined case leaves the flag at 1, which would spoil the cases after it.
    TheMenuSystem.matchSettings.startFlag = 0;
    // Closes a popup left by the case before, so the row click reaches the list.
    Join(kOk);
    Join(RowAt(0));
    EXPECT_EQ(TheMenuSystem.matchSettings.startFlag, c.start) << c.name;
    EXPECT_EQ(TheMenuSystem.joinScreen.notJoinablePopup, c.notJoinable) << c.name;
    EXPECT_EQ(TheMenuSystem.joinScreen.missingMapPopup, c.missingMap) << c.name;
    if (c.start) {
      EXPECT_EQ(TheMenuSystem.matchSettings.hostAddress, plat::MakeAddress(10, 0, 0, 7)) << c.name;
    }
  }
}

TEST_F(JoinScreen, ATypedAddressJoinsOnlyWhenValid) {
  struct Case {
    const char* text;
    int32_t sound;
    uint32_t start;
  };
  // The valid address must come last: startFlag is not reset between cases, and hostAddress is
  // checked after the loop.
  const Case kCases[] = {{"1.2.3.4.5", kSoundMenuInvalidIp, 0},
                         {"0.0.0.0", kSoundMenuInvalidIp, 0},
                         {"1.2.3.", kSoundMenuInvalidIp, 0},
                         {"10.1.2.3", kSoundMenuBeginGame, 1}};
  Join(kInternetGames);
  ASSERT_EQ(TheMenuSystem.joinScreen.ipFieldOpen, 1u);
  for (const Case& c : kCases) {
    std::memset(TheMenuSystem.joinScreen.ipText, 0, sizeof TheMenuSystem.joinScreen.ipText);
    Type(c.text);
    EXPECT_STREQ(TheMenuSystem.joinScreen.ipText, c.text);
    // The cursor rests on the button for a frame first, so the last sound recorded after the next
    // frame belongs to the click.
    Join(kJoinIp, false);
    Join(kJoinIp);
    EXPECT_EQ(sounds.back(), c.sound) << c.text;
    Join(kJoinIp, false);
    EXPECT_EQ(TheMenuSystem.matchSettings.startFlag, c.start) << c.text;
  }
  EXPECT_EQ(TheMenuSystem.matchSettings.hostAddress, plat::MakeAddress(10, 1, 2, 3));
}

TEST_F(JoinScreen, TheAddressFieldTakesDigitsAndDotsUpToFifteen) {
  Join(kInternetGames);
  // Without the letters this is 17 characters, so the last two are dropped. The 789 stays, since
  // typing does not check number ranges.
  Type("1a2.3b4.56.789.0123");
  EXPECT_STREQ(TheMenuSystem.joinScreen.ipText, "12.34.56.789.01");
  Join(kDownArrow);  // scrolling closes the field
  EXPECT_EQ(TheMenuSystem.joinScreen.ipFieldOpen, 0u);
  Type("9");
  EXPECT_STREQ(TheMenuSystem.joinScreen.ipText, "12.34.56.789.01");
}

}  // namespace
