// A match without a map for the protocol: the mech test world (2 x 2 sectors, the pool of
// sixteen players), a console that keeps its lines, and a fingerprint of everything a message
// may change, so that a test can say a message changed nothing.
#pragma once
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "game/input/command_bits.h"
#include "game/protocol/dispatchers.h"
#include "game/protocol/match_network.h"
#include "tests/game_mechs/mech_match.h"
#include "tests/net/net_test_support.h"

namespace protocol_test {

using nettest::Bytes;

class LineConsole : public ConsoleScreen {
public:
  // The line is stored before the callback runs, so `onLine` can read the new text at the back of
  // `lines`. The check matters because calling an empty `std::function` throws.
  void AddText(const char* text, int8_t) override {
    lines.emplace_back(text);
    if (onLine) onLine();
  }
  std::vector<std::string> lines;
  std::function<void()> onLine;
};

// `Print` fills this by position, so a field added or moved here must be added or moved in its
// initialiser too. The floats compare with `==`, so a mech holding a NaN never equals its own
// print.
struct MechPrint {
  uint32_t id;
  float x, y, vx, vy;
  int32_t aimX, aimY;
  uint32_t commands;
  int16_t health, score;
  uint8_t active, remove, spawned;
  int32_t weapon, item;
  std::vector<std::pair<uint32_t, int8_t>> weapons;
  bool operator==(const MechPrint&) const = default;
};

struct GamePrint {
  std::vector<MechPrint> mechs;
  uint8_t playerCount, returnToMenu, joined;
  uint32_t granted;
  size_t consoleLines;
  bool operator==(const GamePrint&) const = default;
};

inline GamePrint Print(const Game& game, const LineConsole& console) {
  GamePrint p{{}, game.playerCount, game.ReturnToMenu, game.joined, game.grantedFireBits, console.lines.size()};
  // The walk ends at the first object that is not a mech. It relies on the mechs standing together
  // at the head of the list, and one behind another kind of object would be missing from the
  // print.
  for (const GameObject* o = game.objectList.Head(); o != nullptr && o->kind == kKindMech; o = o->list.next) {
    const auto& m = *static_cast<const Mech*>(o);
    MechPrint mp{m.playerId, m.x,     m.y,      m.velocityX, m.velocityY, m.aimX,          m.aimY,          m.commands,
                 m.health,   m.score, m.active, m.remove,    m.spawned,   m.currentWeapon, m.item.itemKind, {}};
    for (int w = 0; w < kWeaponCount; ++w) mp.weapons.emplace_back(m.WeaponAt(w)->owned, m.WeaponAt(w)->ammo);
    p.mechs.push_back(mp);
  }
  return p;
}

// A message as a peer sends it: its bytes patched after the writer filled them.
struct Patch {
  size_t offset;
  std::vector<uint8_t> bytes;
};
inline Bytes Patched(Bytes message, const std::vector<Patch>& patches) {
  for (const Patch& p : patches) {
    // A patch may reach past the end, and the gap is filled with zeros: 4 bytes at offset 12 turn
    // a 10-byte message into 16 bytes, with bytes 10 and 11 zero.
    if (message.size() < p.offset + p.bytes.size()) message.resize(p.offset + p.bytes.size());
    std::copy(p.bytes.begin(), p.bytes.end(), message.begin() + static_cast<long>(p.offset));
  }
  return message;
}
inline std::vector<uint8_t> F32(float v) {
  uint8_t b[4];
  // Copies the float in the byte order of the host, while `U32` writes the low byte first on any
  // host, so the two agree only on a little-endian machine.
  std::memcpy(b, &v, 4);
  return {b[0], b[1], b[2], b[3]};
}
inline std::vector<uint8_t> U32(uint32_t v) {
  return {uint8_t(v), uint8_t(v >> 8), uint8_t(v >> 16), uint8_t(v >> 24)};
}
template <class Message, class Writer>
Bytes Written(const Message& m, Writer write) {
  Bytes b(kMaxMessagePayloadBytes);
  // The writer gets a buffer of the full payload size and returns the length it used; the resize
  // cuts off the unused tail.
  b.resize(write(m, std::span(b)));
  return b;
}

class ProtocolMatch : public mech_test::MechMatch {
protected:
  void SetUp() override {
    MechMatch::SetUp();
    game->ScanMaps();
    ASSERT_FALSE(game->mapList.empty());
    game->screens.console = &console;
    game->mapWidth = game->mapHeight = 2.0f * kSectorPixels;
  }
  void TearDown() override {
    // Null pointers replace the network a test attached before the base class takes the match
    // down.
    AttachMatchNetwork(nullptr, nullptr, nullptr);
    MechMatch::TearDown();
  }
  GamePrint Now() const { return Print(*game, console); }

  LineConsole console;
};

inline MechStateBlock StateAt(float x, float y) {
  MechStateBlock s;
  s.x = x;
  s.y = y;
  // The aim lies 100 to the right of the mech at the same height. The casts cut towards zero, so x
  // = 10.7 gives aimX = 110.
  s.aimX = static_cast<int32_t>(x) + 100;
  s.aimY = static_cast<int32_t>(y);
  return s;
}

}  // namespace protocol_test
