// The client's side: what it takes from the host's messages, and the malformed ones it drops.
#include <cmath>
#include <limits>

#include "game/kill_texts.h"
#include "sound/sound_ids.h"
#include "tests/game_protocol/protocol_fixture.h"

namespace {

using namespace protocol_test;

// Player ids here are loopback addresses with the first octet in the lowest byte: 0x0900007F is
// 127 in the low byte and 9 in the high one. Written least significant byte first, as messages
// are, the octets come out in reading order.
constexpr uint32_t kJoinerId = 0x0900007F;
constexpr uint32_t kOtherId = 0x0200007F;

// A match of three as a client sees it: its own mech, the host's and a third player's. No socket
// takes part. Handle builds a received message and gives it straight to ClientHandleMessage, so a
// test picks the order of arrival and the sequence numbers freely. Results are read from the
// mechs, from the recorded console lines and from the recorded sounds.
class Client : public ProtocolMatch {
protected:
  void SetUp() override {
    ProtocolMatch::SetUp();
    game->AppState = kAppStateClient;
    // The client counts as welcomed already, and a further welcome is dropped in this state. The
    // test of welcomes has to set this back to 0 before it sends one.
    game->joined = 1;
    local = AddMech(kJoinerId, 300, 300);
    game->localMech = local;
    // kLocalPlayerId is the host's own player, on the client's side too. The mech this client
    // steers is the one with kJoinerId, so the two must not be mixed up when a test is changed.
    hostMech = AddMech(kLocalPlayerId, 600, 300);
    other = AddMech(kOtherId, 900, 300);
    std::strcpy(hostMech->name, "Host");
  }
  // An acknowledged message carries the sequence number the host gave it; 0 is one sent once.
  void Handle(GameMessageId id, const Bytes& payload, uint32_t sequence = 0) {
    ReceivedMessage m;
    m.id = static_cast<uint8_t>(id);
    m.payload = payload;
    m.sender = 0x0100007F;
    m.sequence = sequence;
    ClientHandleMessage(*game, client, m, nullptr);
  }
  // The host's player is the killer and 5 is its score after the kill; 2 is the victim's. Tests
  // that pass just a victim get cause 0, an ordinary kill and not a leave.
  static Bytes KillOf(uint32_t victim, uint32_t cause = 0) {
    return Written(KillMessage{5, kLocalPlayerId, 2, victim, uint16_t(-4), cause}, WriteKill);
  }
  // The spawned flag is what turns an ordinary update into an entry into play. Without it the same
  // bytes would be read as plain movement and would not bring a mech back.
  static Bytes EntryOf(uint32_t id, float x, float y) {
    MechStateBlock s = StateAt(x, y);
    s.spawned = 1;
    return Update(s, id);
  }
  // Health is signed in the game but travels as an unsigned 16-bit value, so it is cast here: -3
  // would go out as 65533 and has to be read back as -3. The y of 300 is where the fixture's mechs
  // stand, so a test sees the push in x.
  static Bytes CorrectionOf(uint32_t id, float x, int16_t health) {
    return Written(MechCorrectionMessage{id, x, 300, 0, 0, static_cast<uint16_t>(health)}, WriteMechCorrection);
  }
  // A death is counted by its explosion sound, which may be one of three neighbouring slots
  // starting at kSoundMechExplode1. The count runs over everything played since the list was last
  // cleared, so a test with several cases clears it or expects the running total.
  size_t Deaths() const {
    size_t n = 0;
    for (const auto& [slot, positional] : sounds.played)
      if (slot >= kSoundMechExplode1 && slot < kSoundMechExplode1 + 3) ++n;
    return n;
  }
  static Bytes Update(const MechStateBlock& s, uint32_t id) {
    return Written(MechUpdateMessage{s, id}, WriteMechUpdate);
  }
  // The player count is given apart from the records, so that a test can claim more players than
  // it sends. The copy does not make room in the message: the vector must not hold more records
  // than the message's array.
  static Bytes Snapshot(const std::vector<SnapshotRecord>& records, uint8_t count) {
    SnapshotMessage m;
    m.playerCount = count;
    m.recordCount = static_cast<uint32_t>(records.size());
    std::copy(records.begin(), records.end(), m.records.begin());
    return Written(m, WriteSnapshot);
  }
  // Health 50 is above zero, which tells the client that the host has this mech in play. A test of
  // a dead mech has to overwrite it.
  static SnapshotRecord RecordAt(uint32_t id, float x, float y) {
    SnapshotRecord r;
    r.id = id;
    r.x = x;
    r.y = y;
    r.health = 50;
    return r;
  }

  NetClient client;
  Mech* local = nullptr;
  Mech* hostMech = nullptr;
  Mech* other = nullptr;
};

TEST_F(Client, MalformedMessagesAreDroppedWithNothingChanged) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  // The test map is two sectors wide and a place up to one sector outside it is tolerated, so the
  // first bad place is past three sectors; one more pixel makes it so. The cases use the value
  // negated as well, for the opposite edge.
  const float beyond = 2.0f * kSectorPixels + kSectorPixels + 1;
  // The messages from here on are the well-formed originals. Each table entry spoils a copy in one
  // respect, so that a drop can be laid to that respect and not to some other error.
  const Bytes update = Update(StateAt(650, 320), kOtherId);
  const Bytes snapshot = Snapshot({RecordAt(kOtherId, 700, 300)}, 1);
  const Bytes joined = Written(PlayerRecord{77, "New", 0, 2}, WritePlayerRecord);
  const Bytes correction = Written(MechCorrectionMessage{kOtherId, 500, 500, 0, 0, 10}, WriteMechCorrection);
  // The killer is a real player and the victim, 4242, is nobody. The message has to be dropped
  // whole, although half of it could be applied.
  const Bytes kill = Written(KillMessage{3, kLocalPlayerId, 1, 4242, 0, 0}, WriteKill);
  // This welcome names a listed map and valid indices, so the one reason to refuse it is that the
  // client has joined already.
  WelcomeMessage w;
  w.playerCount = 1;
  w.recordCount = 1;
  w.mapPath = game->mapList.front().path;
  w.joinerId = kJoinerId;
  w.players[0] = {kLocalPlayerId, "Host", 0, 0};
  const Bytes welcome = Written(w, WriteWelcome);
  struct Case {
    const char* name;
    GameMessageId id;
    Bytes payload;
  };
  // Patch offsets count from the start of the payload. In an update x is at 0, y at 4, the
  // velocity from 8, the weapon at 30 and the player id at 32. In a snapshot a 4-byte header comes
  // first, so 4 + 43 is byte 43 of the first record. The velocity of 1e30 is a finite number: a
  // test for infinity alone would let it through.
  const Case kCases[] = {
      {"update one byte short", GameMessageId::MechUpdate, Bytes(update.begin(), update.end() - 1)},
      {"update weapon 7", GameMessageId::MechUpdate, Patched(update, {{30, {7}}})},
      {"update x not a number", GameMessageId::MechUpdate, Patched(update, {{0, F32(nan)}})},
      {"update beyond the map", GameMessageId::MechUpdate, Patched(update, {{4, F32(beyond)}})},
      {"update velocity infinite", GameMessageId::MechUpdate, Patched(update, {{8, F32(inf)}})},
      {"update of no player", GameMessageId::MechUpdate, Patched(update, {{32, U32(4242)}})},
      {"snapshot item 4", GameMessageId::Snapshot, Patched(snapshot, {{4 + 43, {4}}})},
      {"snapshot x not a number", GameMessageId::Snapshot, Patched(snapshot, {{4 + 8, F32(nan)}})},
      {"snapshot velocity beyond any map", GameMessageId::Snapshot, Patched(snapshot, {{4 + 20, F32(1e30f)}})},
      {"snapshot short of its header", GameMessageId::Snapshot, Bytes(snapshot.begin(), snapshot.begin() + 3)},
      {"player joined model 5", GameMessageId::PlayerJoined, Patched(joined, {{25, {5}}})},
      {"player joined team 3", GameMessageId::PlayerJoined, Patched(joined, {{24, {3}}})},
      {"player joined one byte short", GameMessageId::PlayerJoined, Bytes(joined.begin(), joined.end() - 1)},
      {"player joined with a known id", GameMessageId::PlayerJoined, Patched(joined, {{0, U32(kOtherId)}})},
      {"correction one byte short", GameMessageId::MechCorrection, Bytes(correction.begin(), correction.end() - 3)},
      {"correction beyond the map", GameMessageId::MechCorrection, Patched(correction, {{4, F32(-beyond)}})},
      {"correction y not a number", GameMessageId::MechCorrection, Patched(correction, {{8, F32(nan)}})},
      {"kill one byte short", GameMessageId::Kill, Bytes(kill.begin(), kill.end() - 1)},
      {"kill of no player, by a player", GameMessageId::Kill, kill},
      {"player left of no player", GameMessageId::PlayerLeft, U32(4242)},
      {"player left three bytes", GameMessageId::PlayerLeft, {2, 0, 0}},
      {"chat from no player", GameMessageId::Chat, Patched(U32(4242), {{4, {'h', 'i', 0}}})},
      {"chat shorter than its sender", GameMessageId::Chat, {0xA4, 1}},
      {"welcome while joined", GameMessageId::Welcome, welcome},
      {"spawn pool object", GameMessageId::SpawnPoolObject, {0, 0, 0, 0, 2, 1}},
      {"a client's message from the host", GameMessageId::ClientInput, update},
      {"an unassigned id", static_cast<GameMessageId>(12), update},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    // The state is printed afresh for each case, so a case that does change something fails alone
    // and does not make the later ones fail with it.
    const GamePrint before = Now();
    const size_t objects = game->objectList.Count();
    Handle(c.id, c.payload);
    EXPECT_EQ(Now(), before);
    EXPECT_EQ(game->objectList.Count(), objects);
    // The sounds are not cleared between cases, so this also says that no earlier case has set off
    // a death.
    EXPECT_EQ(Deaths(), 0u);
  }
}

// A welcome is taken only with the plain name of a map this machine lists and indices in range.
TEST_F(Client, AWelcomeOutsideTheRulesLoadsNothing) {
  // With joined still 1 the welcomes below would be dropped for that reason alone, and the test
  // would pass without the path or the indices having been looked at.
  game->joined = 0;
  const std::string listed = game->mapList.front().path;
  // The bare file name of a map that is really listed. Put behind a wrong directory it shows that
  // a known name is not enough: the whole path has to be right.
  const std::string name = listed.substr(std::strlen(kMapPathPrefix));
  struct Case {
    std::string path;
    uint8_t gameType, team, model;
  };
  // The first seven cases have a bad path and valid indices. The last three have the listed path
  // and one bad index each: game type 3, team 3, model 5.
  const Case kCases[] = {
      {"maps//../" + name, 0, 0, 0},
      {"maps\\" + name, 0, 0, 0},
      {"textures//" + name, 0, 0, 0},
      {"maps//Unlisted.hxm", 0, 0, 0},
      {"maps//sub/" + name, 0, 0, 0},
      {"/etc/" + name, 0, 0, 0},
      {"maps//", 0, 0, 0},
      {listed, 3, 0, 0},
      {listed, 0, 3, 0},
      {listed, 0, 0, 5},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.path);
    WelcomeMessage w;
    w.playerCount = 1;
    w.recordCount = 1;
    w.mapPath = c.path;
    // An id that none of the fixture's mechs has, so finding no such player afterwards proves that
    // the welcome added no mech.
    w.joinerId = 0x0A00007F;
    w.gameType = c.gameType;
    w.team = c.team;
    w.players[0] = {0x0B00007F, "Host", 0, c.model};
    const GamePrint before = Now();
    Handle(GameMessageId::Welcome, Written(w, WriteWelcome));
    EXPECT_EQ(Now(), before);
    EXPECT_EQ(game->FindPlayer(0x0A00007F), nullptr);
  }
}

TEST_F(Client, TheOwnUpdateOnlyGrantsFireBits) {
  MechStateBlock s = StateAt(700, 700);
  // One fire bit and one movement bit. The grant must come out as the fire bit alone, which shows
  // that the commands are masked and not copied.
  s.commands = CommandBits::kPrimaryFire | CommandBits::kMoveUp;
  const GamePrint before = Now();
  Handle(GameMessageId::MechUpdate, Update(s, kJoinerId));
  EXPECT_EQ(game->grantedFireBits, CommandBits::kPrimaryFire);
  GamePrint after = Now();
  // The granted bits are the one change allowed. Putting the old value back lets a single
  // comparison cover the rest of the print, and a field added to the print later is covered too.
  after.granted = before.granted;
  EXPECT_EQ(after, before) << "position, commands and weapons stay the client's";
  // Another mech takes all of it.
  s.weapon = 2;
  s.ammunition = 5;
  Handle(GameMessageId::MechUpdate, Update(s, kOtherId));
  EXPECT_EQ(other->x, 700);
  EXPECT_EQ(other->commands, s.commands);
  EXPECT_EQ(other->currentWeapon, 2);
  EXPECT_EQ(other->WeaponAt(2)->ammo, 5);
}

// The local mech's entry into play is told until the host relays it back.
TEST_F(Client, TheOwnEntryIntoPlayEndsWhenTheHostEchoesIt) {
  // Here the flag means that the entry still has to be told to the host. Clearing it at the first
  // echo of whatever kind would end the telling before the host had taken the entry.
  local->spawned = 1;
  MechStateBlock s = StateAt(300, 300);
  Handle(GameMessageId::MechUpdate, Update(s, kJoinerId));
  EXPECT_EQ(local->spawned, 1) << "an echo without the flag is some other input";
  s.spawned = 1;
  Handle(GameMessageId::MechUpdate, Update(s, kJoinerId));
  EXPECT_EQ(local->spawned, 0);
}

TEST_F(Client, ASnapshotUsesOnlyTheRecordsItHolds) {
  // The record puts the local mech at 800, 800 while it stands at 300, 300. Fire bits, weapons,
  // score and health are taken from the host for the local mech, but its place is not.
  SnapshotRecord mine = RecordAt(kJoinerId, 800, 800);
  mine.commands = CommandBits::kSecondaryFire | CommandBits::kMoveLeft;
  // A weapon word holds the owned bit and the ammunition together. The 120 must not leave the
  // weapon with more than its own maximum, which is why the check below compares with maxAmmo and
  // not with 120.
  mine.weapon4 = kWeaponOwnedBit | 120;
  mine.score = 7;
  SnapshotRecord theirs = RecordAt(kLocalPlayerId, 650, 350);
  theirs.item = kNoItemByte;
  // The shield is given first so that there is something to take away. A record without an item
  // has to clear both the kind and the hasItem flag.
  hostMech->item.Give(kItemShield);
  // Three records are written and the count claims 200, then the payload is cut to two. The number
  // of records has to come from the bytes received: trusting the count would read past the end of
  // the payload.
  Bytes snapshot = Snapshot({mine, theirs, RecordAt(kOtherId, 100, 100)}, 200);
  snapshot.resize(4 + 2 * kSnapshotRecordBytes);  // room for two records, whatever the count says
  Handle(GameMessageId::Snapshot, snapshot);
  EXPECT_EQ(local->x, 300) << "the client's own place stays";
  EXPECT_EQ(game->grantedFireBits, CommandBits::kSecondaryFire);
  EXPECT_EQ(local->WeaponAt(4)->owned, 1u);
  EXPECT_EQ(local->WeaponAt(4)->ammo, local->WeaponAt(4)->maxAmmo);
  EXPECT_EQ(local->score, 7);
  EXPECT_EQ(local->health, 50);
  EXPECT_EQ(hostMech->x, 650);
  EXPECT_EQ(hostMech->item.itemKind, kNoItem);
  EXPECT_EQ(hostMech->item.hasItem, 0u);
  EXPECT_EQ(other->x, 900) << "the third record was not received";
}

TEST_F(Client, JoinsAddOneMechPerPlayer) {
  Handle(GameMessageId::PlayerJoined, Written(PlayerRecord{kJoinerId, "Me", 0, 1}, WritePlayerRecord));
  EXPECT_EQ(game->objectList.Count(), 3u) << "the local player's own id adds nothing";
  Handle(GameMessageId::PlayerJoined, Written(PlayerRecord{77, "New", 0, 2}, WritePlayerRecord));
  const Mech* joiner = game->FindPlayer(77);
  ASSERT_NE(joiner, nullptr);
  // A join makes a mech that is not yet in play. An entry into play, or a snapshot with health
  // above zero, activates it later.
  EXPECT_EQ(joiner->active, 0);
  EXPECT_EQ(joiner->health, 0);
  EXPECT_EQ(console.lines.back(), "New has joined the game");
  Handle(GameMessageId::PlayerJoined, Written(PlayerRecord{77, "New", 0, 2}, WritePlayerRecord));
  // Three mechs of the fixture and one joiner. The repeated join finds id 77 present and adds
  // nothing.
  EXPECT_EQ(game->playerCount, 4);
}

// A leaver dies once, whichever of its leave and its kill comes; a leave that names the local
// mech takes the client out of the match instead.
TEST_F(Client, LeaversDieOnceAndTheLocalOneLeavesTheMatch) {
  // The kill comes first, as the host sends them. Nothing updates the objects between the two
  // messages, so the mech marked for removal is still there when the leave arrives and must not
  // explode a second time.
  Handle(GameMessageId::Kill, Written(KillMessage{0, 0, 0, kOtherId, 0, kKindLeftGame}, WriteKill));
  Handle(GameMessageId::PlayerLeft, U32(kOtherId));
  EXPECT_EQ(other->remove, 1);
  EXPECT_EQ(Deaths(), 1u);
  EXPECT_NE(console.lines.back().find("has left the game"), std::string::npos);
  struct Case {
    const char* name;
    GameMessageId id;
    Bytes payload;
  };
  const Case kCases[] = {
      {"player left", GameMessageId::PlayerLeft, U32(kJoinerId)},
      {"left-game kill", GameMessageId::Kill, Written(KillMessage{0, 0, 0, kJoinerId, 0, kKindLeftGame}, WriteKill)},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    // Lowered before each case, so that the second one has to raise it again by itself.
    game->ReturnToMenu = 0;
    Handle(c.id, c.payload);
    EXPECT_EQ(game->ReturnToMenu, 1);
    EXPECT_EQ(game->connectionLost, 1);
    EXPECT_EQ(local->remove, 0) << "the game still points at it";
    // The one death is that of the other player above. The local mech neither dies nor is marked
    // for removal, since game->localMech goes on pointing at it.
    EXPECT_EQ(Deaths(), 1u);
  }
}

TEST_F(Client, AKillSetsScoresAndKillsTheVictim) {
  Handle(GameMessageId::Kill, Written(KillMessage{5, kLocalPlayerId, 2, kOtherId, uint16_t(-4), 0}, WriteKill));
  EXPECT_EQ(hostMech->score, 5);
  EXPECT_EQ(other->score, 2);
  EXPECT_EQ(other->active, 0);
  EXPECT_EQ(Deaths(), 1u);
  EXPECT_NE(console.lines.back().find("Host"), std::string::npos);
}

TEST_F(Client, ChatIsShownCleanAndBounded) {
  Bytes chat = U32(kLocalPlayerId);
  const std::string text = "a\tb" + std::string(400, 'z');
  // No ending zero is added, so the text's end has to come from the payload's length.
  chat.insert(chat.end(), text.begin(), text.end());
  Handle(GameMessageId::Chat, chat);
  ASSERT_FALSE(console.lines.empty());
  // The name, the colour mark, the colon, the blank and the first letter make nine characters. The
  // tab is left out and not replaced by a blank, so the b follows at index 9.
  EXPECT_EQ(console.lines.back().substr(0, 9), "Host\\W: a");
  EXPECT_EQ(console.lines.back()[9], 'b');
  EXPECT_LE(console.lines.back().size(), kConsoleLineMaxBytes);
}

// The host sends kills and entries into play until they are acknowledged, so a copy may come
// after newer news of the same mech; it must not undo it.
TEST_F(Client, ALateKillOrEntryDoesNotUndoANewerOne) {
  struct Step {
    GameMessageId id;
    uint32_t sequence;
    bool local;
  };
  struct Case {
    const char* name;
    std::vector<Step> steps;
    bool inPlay;
    bool died;
  };
  // Being in play and having died are checked apart, since a mech may die and come back within one
  // case. Sequence numbers decide, not arrival: entry 20 followed by kill 10 leaves the mech
  // alive, while kill 30 followed by entry 20 leaves it dead. A sequence of 0 carries no order, so
  // such messages count as they come.
  const Case kCases[] = {
      {"the kill, then the entry",
       {{GameMessageId::Kill, 10, false}, {GameMessageId::MechUpdate, 20, false}},
       true,
       true},
      {"the entry, then a kill sent before it",
       {{GameMessageId::MechUpdate, 20, false}, {GameMessageId::Kill, 10, false}},
       true,
       false},
      {"a kill, then an entry sent before it",
       {{GameMessageId::Kill, 30, false}, {GameMessageId::MechUpdate, 20, false}},
       false,
       true},
      {"the local entry echoed, then a kill sent before it",
       {{GameMessageId::MechUpdate, 20, true}, {GameMessageId::Kill, 10, true}},
       true,
       false},
      {"the local entry echoed, then a newer kill",
       {{GameMessageId::MechUpdate, 20, true}, {GameMessageId::Kill, 30, true}},
       false,
       true},
      {"sent once, in the order sent",
       {{GameMessageId::MechUpdate, 0, false}, {GameMessageId::Kill, 0, false}},
       false,
       true},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    // The cases use the same numbers again. Without this, the 20 taken in one case would make the
    // 10 or 20 of the next look like an old copy.
    game->messageOrder.Clear();
    sounds.played.clear();
    for (Mech* m : {local, other}) {
      m->SpawnIn();
      // No entry of the mech's own is left pending, so what the steps do depends on their sequence
      // numbers alone.
      m->spawned = 0;
    }
    const size_t lines = console.lines.size();
    Mech* mech = nullptr;
    for (const Step& step : c.steps) {
      mech = step.local ? local : other;
      const Bytes payload =
          step.id == GameMessageId::Kill ? KillOf(mech->playerId) : EntryOf(mech->playerId, mech->x, mech->y);
      Handle(step.id, payload, step.sequence);
    }
    EXPECT_EQ(mech->active != 0, c.inPlay);
    EXPECT_EQ(Deaths() != 0, c.died);
    // Each case holds exactly one kill, hence one new line. A late kill still gets its line,
    // although it leaves the mech alone.
    EXPECT_EQ(console.lines.size(), lines + 1) << "the kill is told, late or not";
  }
}

// A push sent before the mech's last push or its death is old news.
TEST_F(Client, ALateCorrectionChangesNothing) {
  Handle(GameMessageId::MechCorrection, CorrectionOf(kOtherId, 500, 40), 30);
  EXPECT_EQ(other->x, 500);
  // Number 25 is below the 30 already taken, so neither its place nor its health may be used.
  Handle(GameMessageId::MechCorrection, CorrectionOf(kOtherId, 400, 60), 25);
  EXPECT_EQ(other->x, 500);
  EXPECT_EQ(other->health, 40);
  Handle(GameMessageId::Kill, KillOf(kOtherId), 40);
  Handle(GameMessageId::MechUpdate, EntryOf(kOtherId, 200, 300), 50);
  // Number 35 is above the last push's 30, so a comparison with pushes alone would take it. The
  // kill at 40 is what makes it old: it belongs to the mech's earlier life.
  Handle(GameMessageId::MechCorrection, CorrectionOf(kOtherId, 400, 10), 35);
  EXPECT_EQ(other->x, 200) << "a push from before the death";
  EXPECT_EQ(other->health, kMechFullHealth);
  Handle(GameMessageId::MechCorrection, CorrectionOf(kOtherId, 450, 70), 55);
  EXPECT_EQ(other->x, 450);
  EXPECT_EQ(other->health, 70);
}

// The snapshot mends who is in play, where and how hurt, when a message that said so was lost.
// The local mech enters play by itself, so the snapshot only ends it, and not while the host
// has still to take its entry.
TEST_F(Client, ASnapshotMendsWhoIsInPlay) {
  struct Case {
    const char* name;
    bool local, inPlayBefore, spawnPending;
    int16_t hostHealth;
    bool inPlayAfter;
    bool died;
  };
  // Host health above zero means in play and zero or less means out, so -3 has to survive the
  // unsigned field with its sign. In the pending case the host still reports 0 for a mech that has
  // entered play here. The spawned flag keeps it in play, though its health does become 0.
  const Case kCases[] = {
      {"a lost kill", false, true, false, -3, false, true},
      {"a lost entry", false, false, false, 60, true, false},
      {"agreed in play", false, true, false, 60, true, false},
      {"agreed out of play", false, false, false, 0, false, false},
      {"the local mech's lost kill", true, true, false, -3, false, true},
      {"the local entry the host has not taken yet", true, true, true, 0, true, false},
      {"the local mech waits for its own respawn", true, false, false, 60, false, false},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    Mech* mech = c.local ? local : other;
    mech->SpawnIn();
    mech->spawned = c.spawnPending ? 1 : 0;
    if (!c.inPlayBefore) mech->Die(kDeathReported);
    // Cleared after the Die call above, so that a death belonging to the preparation is not
    // counted as one the snapshot caused.
    sounds.played.clear();
    const size_t lines = console.lines.size();
    SnapshotRecord r = RecordAt(mech->playerId, 650, 320);
    r.health = static_cast<uint16_t>(c.hostHealth);
    Handle(GameMessageId::Snapshot, Snapshot({r}, 1));
    EXPECT_EQ(mech->active != 0, c.inPlayAfter);
    EXPECT_EQ(Deaths() != 0, c.died);
    EXPECT_EQ(mech->health, c.hostHealth);
    EXPECT_EQ(console.lines.size(), lines) << "the kill's own message tells of it";
    // The place is checked for other players' mechs only. The local one keeps its own place,
    // whatever the record says.
    if (!c.local && c.inPlayAfter) {
      EXPECT_EQ(mech->x, 650);
    }
    if (c.local && c.died) {
      EXPECT_GT(mech->respawnTime, GameTime) << "it comes back by itself";
    }
  }
}

// The host builds a snapshot after all it sent before, so an acknowledged message taken before
// the snapshot and coming again after it is older than the snapshot.
TEST_F(Client, ASnapshotIsNewerThanTheMessagesTakenBeforeIt) {
  other->Die(kDeathReported);
  // This message concerns the host's mech and not the one under test. It brings the highest number
  // taken so far to 50, and the snapshot, which has no number of its own, then counts as newer
  // than 50 for the mechs it lists.
  Handle(GameMessageId::MechCorrection, CorrectionOf(kLocalPlayerId, 600, 50), 50);
  Handle(GameMessageId::Snapshot, Snapshot({RecordAt(kOtherId, 650, 320)}, 1));
  ASSERT_EQ(other->active, 1) << "the snapshot brought it back";
  sounds.played.clear();
  // No numbered message about this mech has come before, so a check per mech would accept 45. It
  // is refused because the snapshot stands after 50, while the 51 below gets through.
  Handle(GameMessageId::Kill, KillOf(kOtherId), 45);
  EXPECT_EQ(other->active, 1);
  EXPECT_EQ(Deaths(), 0u);
  Handle(GameMessageId::Kill, KillOf(kOtherId), 51);
  EXPECT_EQ(other->active, 0) << "one sent after the snapshot";
  sounds.played.clear();
  Handle(GameMessageId::Kill, KillOf(kOtherId), 52);
  EXPECT_EQ(Deaths(), 0u) << "a mech out of play does not die again";
  EXPECT_EQ(hostMech->score, 5);
}

// A join that comes again after the player's leave makes no mech of a player who is gone; one
// sent after the leave is a new join.
TEST_F(Client, AJoinOlderThanTheLeaveAddsNoMech) {
  const Bytes joined = Written(PlayerRecord{77, "New", 0, 2}, WritePlayerRecord);
  struct Case {
    const char* name;
    GameMessageId leave;
    Bytes payload;
  };
  const Case kCases[] = {
      {"player left", GameMessageId::PlayerLeft, U32(77)},
      {"left-game kill", GameMessageId::Kill, Written(KillMessage{0, 0, 0, 77, 0, kKindLeftGame}, WriteKill)},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    game->messageOrder.Clear();
    // No mech with id 77 exists at this point. The leave has to be remembered by player id all the
    // same, or the join numbered 20 would be taken for a new one.
    Handle(c.leave, c.payload, 30);
    Handle(GameMessageId::PlayerJoined, joined, 20);
    EXPECT_EQ(game->FindPlayer(77), nullptr);
    Handle(GameMessageId::PlayerJoined, joined, 40);
    Mech* rejoined = game->FindPlayer(77);
    ASSERT_NE(rejoined, nullptr);
    // The mech is taken out again so that the next case also starts without player 77.
    rejoined->remove = 1;
    game->UpdateObjects();
  }
}

}  // namespace
