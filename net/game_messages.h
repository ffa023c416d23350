// The game messages host and clients exchange about a match: an id byte followed by a fixed
// payload, carried in one Data datagram. Each message and record has one table of fields, walked
// by its one reader and one writer here; a reader never reads past the bytes it is given.
#pragma once
#include <array>
#include <cstdint>
#include <span>
#include <string>

enum class GameMessageId : uint8_t {
  ClientState = 1,
  JoinRequest = 3,
  Welcome = 4,
  Loaded = 5,
  PlayerJoined = 6,
  Snapshot = 7,
  ClientInput = 8,
  PlayerLeft = 9,
  Kill = 10,
  Chat = 11,
  SpawnPoolObject = 16,
  MechUpdate = 17,
  MechCorrection = 18,
};

// A message is its id byte and at most 1022 payload bytes, so that it fits one 1024-byte
// datagram behind the datagram's type byte.
constexpr uint32_t kMessageBufferBytes = 1024;
constexpr uint32_t kMaxMessagePayloadBytes = 1022;
// Room in a Welcome and a Snapshot.
constexpr uint32_t kMaxNetworkPlayers = 16;
constexpr uint32_t kPlayerNameBytes = 14;
constexpr uint32_t kWelcomeMapPathBytes = 35;
constexpr uint32_t kNetWeaponCount = 7;
constexpr uint8_t kNoItemByte = 255;

// The state of one mech as its owner sees it.
struct MechStateBlock {
  float x = 0, y = 0, velocityX = 0, velocityY = 0;
  int32_t aimX = 0, aimY = 0;
  uint32_t commands = 0;
  uint8_t spawned = 0;
  uint8_t ammunition = 0;
  uint8_t weapon = 0;
};
constexpr uint32_t kMechStateBlockBytes = 32;

// One player as the host lists it.
struct PlayerRecord {
  uint32_t id = 0;
  std::string name;
  uint8_t team = 0;
  uint8_t model = 0;
};
constexpr uint32_t kPlayerRecordBytes = 28;

// One mech as the host knows it. Each weapon byte: bit 7 owned, bits 0-6 ammunition.
struct SnapshotRecord {
  uint32_t id = 0;
  uint16_t health = 0;  // i16 on the wire
  float x = 0, y = 0, velocityX = 0, velocityY = 0;
  int32_t aimX = 0, aimY = 0;
  uint32_t commands = 0;
  uint8_t weapon0 = 0, weapon1 = 0, weapon2 = 0, weapon3 = 0, weapon4 = 0, weapon5 = 0, weapon6 = 0;
  uint8_t item = kNoItemByte;
  uint16_t score = 0;  // i16 on the wire
};
constexpr uint32_t kSnapshotRecordBytes = 48;
inline constexpr uint8_t SnapshotRecord::*kSnapshotWeaponBytes[kNetWeaponCount] = {
    &SnapshotRecord::weapon0, &SnapshotRecord::weapon1, &SnapshotRecord::weapon2, &SnapshotRecord::weapon3,
    &SnapshotRecord::weapon4, &SnapshotRecord::weapon5, &SnapshotRecord::weapon6};
constexpr uint8_t kWeaponOwnedBit = 0x80;
constexpr uint8_t kWeaponAmmunitionBits = 0x7F;

struct JoinRequestMessage {
  std::string name;
  uint8_t model = 0;
};
constexpr uint32_t kJoinRequestBytes = 21;

struct WelcomeMessage {
  uint8_t playerCount = 0;
  std::string mapPath;
  uint32_t joinerId = 0;
  uint8_t team = 0;
  uint8_t gameType = 0;
  // The records the message holds: at most the count, 16 and what its length has room for.
  uint32_t recordCount = 0;
  std::array<PlayerRecord, kMaxNetworkPlayers> players;
};
constexpr uint32_t kWelcomeHeaderBytes = 44;
constexpr uint32_t kWelcomeBytes = kWelcomeHeaderBytes + kMaxNetworkPlayers * kPlayerRecordBytes;

struct SnapshotMessage {
  uint8_t playerCount = 0;
  uint32_t recordCount = 0;
  std::array<SnapshotRecord, kMaxNetworkPlayers> records;
};
constexpr uint32_t kSnapshotHeaderBytes = 4;
constexpr uint32_t kSnapshotBytes = kSnapshotHeaderBytes + kMaxNetworkPlayers * kSnapshotRecordBytes;

struct MechUpdateMessage {
  MechStateBlock state;
  uint32_t id = 0;
};
constexpr uint32_t kMechUpdateBytes = kMechStateBlockBytes + 4;

constexpr uint32_t kPlayerLeftBytes = 4;

struct KillMessage {
  uint16_t killerScore = 0;
  uint32_t killerId = 0;
  uint16_t victimScore = 0;
  uint32_t victimId = 0;
  uint16_t victimHealth = 0;  // i16 on the wire
  uint32_t cause = 0;
};
constexpr uint32_t kKillBytes = 24;

struct MechCorrectionMessage {
  uint32_t id = 0;
  float x = 0, y = 0, velocityX = 0, velocityY = 0;
  uint16_t health = 0;  // i16 on the wire
};
constexpr uint32_t kMechCorrectionBytes = 24;

// The host's Chat: the sender's id, then the text and its zero.
constexpr uint32_t kHostChatHeaderBytes = 4;

// Each writer fills its message's whole payload (reserved bytes 0) into out and returns its
// length; out has room for kMaxMessagePayloadBytes. Each reader returns false, the record
// untouched, when it is given fewer bytes than its table needs.
uint32_t WriteMechStateBlock(const MechStateBlock& block, std::span<uint8_t> out);
bool ReadMechStateBlock(std::span<const uint8_t> bytes, MechStateBlock* block);
uint32_t WriteJoinRequest(const JoinRequestMessage& message, std::span<uint8_t> out);
bool ReadJoinRequest(std::span<const uint8_t> bytes, JoinRequestMessage* message);
// Writes all 16 record slots, the empty ones zero.
uint32_t WriteWelcome(const WelcomeMessage& message, std::span<uint8_t> out);
bool ReadWelcome(std::span<const uint8_t> bytes, WelcomeMessage* message);
uint32_t WritePlayerRecord(const PlayerRecord& record, std::span<uint8_t> out);
bool ReadPlayerRecord(std::span<const uint8_t> bytes, PlayerRecord* record);
uint32_t WriteSnapshot(const SnapshotMessage& message, std::span<uint8_t> out);
bool ReadSnapshot(std::span<const uint8_t> bytes, SnapshotMessage* message);
uint32_t WriteMechUpdate(const MechUpdateMessage& message, std::span<uint8_t> out);
bool ReadMechUpdate(std::span<const uint8_t> bytes, MechUpdateMessage* message);
uint32_t WritePlayerLeft(uint32_t id, std::span<uint8_t> out);
bool ReadPlayerLeft(std::span<const uint8_t> bytes, uint32_t* id);
uint32_t WriteKill(const KillMessage& message, std::span<uint8_t> out);
bool ReadKill(std::span<const uint8_t> bytes, KillMessage* message);
uint32_t WriteMechCorrection(const MechCorrectionMessage& message, std::span<uint8_t> out);
bool ReadMechCorrection(std::span<const uint8_t> bytes, MechCorrectionMessage* message);
// A text field that ends at its zero or at the end of the bytes, whichever comes first.
std::string ReadBoundedText(std::span<const uint8_t> bytes);
