/*
 * Converts match messages between their structs and fixed payload layouts. Most go through a
 * constexpr table that ties a byte offset to a struct member, which Encode and Decode walk, so a
 * layout change in a table reaches writer and reader together. Welcome and Snapshot add an array
 * of records behind their header: the writers send 16 slots, while the readers accept a shorter
 * message and note in recordCount how many records it held. The message id byte is neither written
 * nor checked here, so offsets count from the first payload byte.
 */
#include "net/game_messages.h"

#include <algorithm>
#include <cstring>

#include "formats/bytes/record_fields.h"

namespace {

using formats::RecordField;

// Offsets are wire positions and must stay as the other side expects them; the order of members in
// the struct does not matter.
constexpr RecordField<MechStateBlock> kMechStateFields[] = {
    {"x", 0, &MechStateBlock::x},
    {"y", 4, &MechStateBlock::y},
    {"velocity x", 8, &MechStateBlock::velocityX},
    {"velocity y", 12, &MechStateBlock::velocityY},
    {"aim x", 16, &MechStateBlock::aimX},
    {"aim y", 20, &MechStateBlock::aimY},
    {"commands", 24, &MechStateBlock::commands},
    {"spawned", 28, &MechStateBlock::spawned},
    {"ammunition", 29, &MechStateBlock::ammunition},
    {"weapon", 30, &MechStateBlock::weapon},
};
// Stops the build when the end of the table and the block size drift apart. The 1 is the reserved
// byte 31 behind the weapon.
static_assert(formats::FieldsEnd(kMechStateFields) == kMechStateBlockBytes - 1);

// The name fills bytes 4 to 17; bytes 18 to 23 belong to no field and go out as 0.
constexpr RecordField<PlayerRecord> kPlayerFields[] = {
    {"player id", 0, &PlayerRecord::id},
    {"name", 4, &PlayerRecord::name, kPlayerNameBytes},
    {"team", 24, &PlayerRecord::team},
    {"model", 25, &PlayerRecord::model},
};
// Bytes 26 and 27 pad the record to 28.
static_assert(formats::FieldsEnd(kPlayerFields) == kPlayerRecordBytes - 2);

// Health takes two bytes, so 6 and 7 are reserved and x starts at 8.
constexpr RecordField<SnapshotRecord> kSnapshotRecordFields[] = {
    {"player id", 0, &SnapshotRecord::id},
    {"health", 4, &SnapshotRecord::health},
    {"x", 8, &SnapshotRecord::x},
    {"y", 12, &SnapshotRecord::y},
    {"velocity x", 16, &SnapshotRecord::velocityX},
    {"velocity y", 20, &SnapshotRecord::velocityY},
    {"aim x", 24, &SnapshotRecord::aimX},
    {"aim y", 28, &SnapshotRecord::aimY},
    {"commands", 32, &SnapshotRecord::commands},
    {"weapon 0", 36, &SnapshotRecord::weapon0},
    {"weapon 1", 37, &SnapshotRecord::weapon1},
    {"weapon 2", 38, &SnapshotRecord::weapon2},
    {"weapon 3", 39, &SnapshotRecord::weapon3},
    {"weapon 4", 40, &SnapshotRecord::weapon4},
    {"weapon 5", 41, &SnapshotRecord::weapon5},
    {"weapon 6", 42, &SnapshotRecord::weapon6},
    {"item", 43, &SnapshotRecord::item},
    {"score", 44, &SnapshotRecord::score},
};
// The score ends at byte 46, leaving two reserved bytes before the next record.
static_assert(formats::FieldsEnd(kSnapshotRecordFields) == kSnapshotRecordBytes - 2);

constexpr RecordField<JoinRequestMessage> kJoinRequestFields[] = {
    {"name", 0, &JoinRequestMessage::name, kPlayerNameBytes},
    {"model", 20, &JoinRequestMessage::model},
};
static_assert(formats::FieldsEnd(kJoinRequestFields) == kJoinRequestBytes);

// recordCount has no row because it is not sent: ReadWelcome works it out from the count and the
// length.
constexpr RecordField<WelcomeMessage> kWelcomeFields[] = {
    {"player count", 0, &WelcomeMessage::playerCount}, {"map path", 1, &WelcomeMessage::mapPath, kWelcomeMapPathBytes},
    {"joiner id", 36, &WelcomeMessage::joinerId},      {"team", 40, &WelcomeMessage::team},
    {"game type", 41, &WelcomeMessage::gameType},
};
// Bytes 42 and 43 are reserved, so the first player record starts at 44.
static_assert(formats::FieldsEnd(kWelcomeFields) == kWelcomeHeaderBytes - 2);

// The count is one byte of the 4-byte header; the records behind it have their own table.
constexpr RecordField<SnapshotMessage> kSnapshotFields[] = {
    {"player count", 0, &SnapshotMessage::playerCount},
};

// Only the id is listed. Bytes 0 to 31 hold a mech state block, which has its own table and is
// written and read separately.
constexpr RecordField<MechUpdateMessage> kMechUpdateFields[] = {
    {"player id", 32, &MechUpdateMessage::id},
};
static_assert(formats::FieldsEnd(kMechUpdateFields) == kMechUpdateBytes);

// The 16-bit scores and health each sit in a 4-byte slot, so bytes 2, 3, 10, 11, 18 and 19 are
// reserved.
constexpr RecordField<KillMessage> kKillFields[] = {
    {"killer score", 0, &KillMessage::killerScore},    {"killer id", 4, &KillMessage::killerId},
    {"victim score", 8, &KillMessage::victimScore},    {"victim id", 12, &KillMessage::victimId},
    {"victim health", 16, &KillMessage::victimHealth}, {"cause", 20, &KillMessage::cause},
};
static_assert(formats::FieldsEnd(kKillFields) == kKillBytes);

constexpr RecordField<MechCorrectionMessage> kCorrectionFields[] = {
    {"player id", 0, &MechCorrectionMessage::id},
    {"x", 4, &MechCorrectionMessage::x},
    {"y", 8, &MechCorrectionMessage::y},
    {"velocity x", 12, &MechCorrectionMessage::velocityX},
    {"velocity y", 16, &MechCorrectionMessage::velocityY},
    {"health", 20, &MechCorrectionMessage::health},
};
// Health ends at byte 22, and two reserved bytes complete the 24.
static_assert(formats::FieldsEnd(kCorrectionFields) == kMechCorrectionBytes - 2);

// The whole payload zeroed first, so reserved bytes and empty slots go out as 0.
template <class Record, size_t N>
uint32_t Encode(const Record& in, const RecordField<Record> (&fields)[N], std::span<uint8_t> out, uint32_t bytes) {
  // A return of 0 means that nothing was written; callers with further parts to add stop on it.
  if (out.size() < bytes) return 0;
  // bytes may reach far beyond the table's last field: for a Welcome it clears all 492 bytes,
  // record slots included.
  std::fill_n(out.begin(), bytes, uint8_t{0});
  formats::EncodeRecord(in, fields, out.first(bytes));
  return bytes;
}

template <class Record, size_t N>
bool Decode(std::span<const uint8_t> bytes, const RecordField<Record> (&fields)[N], uint32_t needed, Record* out) {
  // Checked before decoding, so a short message leaves *out as it was. Bytes beyond needed are
  // ignored.
  if (bytes.size() < needed) return false;
  formats::DecodeRecord(bytes.first(needed), fields, out);
  return true;
}

// The records a message of the given length holds, never more than its count or 16.
uint32_t RecordsHeld(uint32_t count, size_t length, uint32_t header, uint32_t recordBytes) {
  // The length must be at least the header, or the unsigned subtraction would wrap; both callers
  // decode the header first. A Welcome of 120 bytes with count 5 has room for (120 - 44) / 28 = 2
  // records, so 2 is the result.
  const auto room = static_cast<uint32_t>((length - header) / recordBytes);
  return std::min({count, kMaxNetworkPlayers, room});
}

}  // namespace

uint32_t WriteMechStateBlock(const MechStateBlock& block, std::span<uint8_t> out) {
  return Encode(block, kMechStateFields, out, kMechStateBlockBytes);
}

bool ReadMechStateBlock(std::span<const uint8_t> bytes, MechStateBlock* block) {
  return Decode(bytes, kMechStateFields, kMechStateBlockBytes, block);
}

uint32_t WritePlayerRecord(const PlayerRecord& record, std::span<uint8_t> out) {
  return Encode(record, kPlayerFields, out, kPlayerRecordBytes);
}

bool ReadPlayerRecord(std::span<const uint8_t> bytes, PlayerRecord* record) {
  return Decode(bytes, kPlayerFields, kPlayerRecordBytes, record);
}

uint32_t WriteJoinRequest(const JoinRequestMessage& message, std::span<uint8_t> out) {
  return Encode(message, kJoinRequestFields, out, kJoinRequestBytes);
}

bool ReadJoinRequest(std::span<const uint8_t> bytes, JoinRequestMessage* message) {
  return Decode(bytes, kJoinRequestFields, kJoinRequestBytes, message);
}

uint32_t WriteWelcome(const WelcomeMessage& message, std::span<uint8_t> out) {
  // Must come before the records, because it zeroes their slots too. It also proves there is room
  // for all 16, so the results of the record writes need no check.
  if (Encode(message, kWelcomeFields, out, kWelcomeBytes) == 0) return 0;
  // The array has 16 entries, so a larger recordCount is cut. playerCount goes out as the caller
  // set it, and the reader relies on it: with playerCount 0 it takes no records, whatever was
  // written.
  const uint32_t n = std::min(message.recordCount, kMaxNetworkPlayers);
  for (uint32_t i = 0; i < n; ++i)
    WritePlayerRecord(message.players[i], out.subspan(kWelcomeHeaderBytes + i * kPlayerRecordBytes));
  return kWelcomeBytes;
}

bool ReadWelcome(std::span<const uint8_t> bytes, WelcomeMessage* message) {
  // Only the 44 header bytes are required, so a Welcome with fewer than 16 slots is still
  // accepted.
  if (!Decode(bytes, kWelcomeFields, kWelcomeHeaderBytes, message)) return false;
  message->recordCount = RecordsHeld(message->playerCount, bytes.size(), kWelcomeHeaderBytes, kPlayerRecordBytes);
  // recordCount guarantees that a whole record lies behind each offset, so these reads cannot fail
  // on length. Entries past it keep whatever the caller's struct held.
  for (uint32_t i = 0; i < message->recordCount; ++i)
    ReadPlayerRecord(bytes.subspan(kWelcomeHeaderBytes + i * kPlayerRecordBytes), &message->players[i]);
  return true;
}

uint32_t WriteSnapshot(const SnapshotMessage& message, std::span<uint8_t> out) {
  if (Encode(message, kSnapshotFields, out, kSnapshotBytes) == 0) return 0;
  const uint32_t n = std::min(message.recordCount, kMaxNetworkPlayers);
  // Record i starts at 4 + i * 48, so record 2 is at byte 100; the last slot ends at 772.
  for (uint32_t i = 0; i < n; ++i)
    Encode(message.records[i], kSnapshotRecordFields, out.subspan(kSnapshotHeaderBytes + i * kSnapshotRecordBytes),
           kSnapshotRecordBytes);
  return kSnapshotBytes;
}

bool ReadSnapshot(std::span<const uint8_t> bytes, SnapshotMessage* message) {
  if (!Decode(bytes, kSnapshotFields, kSnapshotHeaderBytes, message)) return false;
  // Replaces the sender's count by what is really there: count 10 in 200 bytes gives (200 - 4) /
  // 48 = 4 records.
  message->recordCount = RecordsHeld(message->playerCount, bytes.size(), kSnapshotHeaderBytes, kSnapshotRecordBytes);
  for (uint32_t i = 0; i < message->recordCount; ++i)
    Decode(bytes.subspan(kSnapshotHeaderBytes + i * kSnapshotRecordBytes), kSnapshotRecordFields, kSnapshotRecordBytes,
           &message->records[i]);
  return true;
}

uint32_t WriteMechUpdate(const MechUpdateMessage& message, std::span<uint8_t> out) {
  // Must run before the state block is written: it zeroes all 36 bytes and would wipe the state.
  // WriteMechStateBlock then clears and fills only the first 32, leaving the id at 32 intact.
  if (Encode(message, kMechUpdateFields, out, kMechUpdateBytes) == 0) return 0;
  WriteMechStateBlock(message.state, out);
  return kMechUpdateBytes;
}

bool ReadMechUpdate(std::span<const uint8_t> bytes, MechUpdateMessage* message) {
  // The first check covers 36 bytes, so the state block, which needs 32, cannot then fail and
  // leave the message half read.
  return Decode(bytes, kMechUpdateFields, kMechUpdateBytes, message) && ReadMechStateBlock(bytes, &message->state);
}

uint32_t WritePlayerLeft(uint32_t id, std::span<uint8_t> out) {
  // A single id needs no table, but the contract is the same: 0 and nothing written when out is
  // too small.
  if (out.size() < kPlayerLeftBytes) return 0;
  formats::StoreU32(out.data(), id);
  return kPlayerLeftBytes;
}

bool ReadPlayerLeft(std::span<const uint8_t> bytes, uint32_t* id) {
  if (bytes.size() < kPlayerLeftBytes) return false;
  *id = formats::LoadU32(bytes.data());
  return true;
}

uint32_t WriteKill(const KillMessage& message, std::span<uint8_t> out) {
  return Encode(message, kKillFields, out, kKillBytes);
}

bool ReadKill(std::span<const uint8_t> bytes, KillMessage* message) {
  return Decode(bytes, kKillFields, kKillBytes, message);
}

uint32_t WriteMechCorrection(const MechCorrectionMessage& message, std::span<uint8_t> out) {
  return Encode(message, kCorrectionFields, out, kMechCorrectionBytes);
}

bool ReadMechCorrection(std::span<const uint8_t> bytes, MechCorrectionMessage* message) {
  return Decode(bytes, kCorrectionFields, kMechCorrectionBytes, message);
}

// Without a zero the whole span becomes the text, so a field filled to its last byte is still
// bounded. The bytes A, B, 0, C give AB, and an empty span gives an empty string.
std::string ReadBoundedText(std::span<const uint8_t> bytes) {
  const auto end = std::find(bytes.begin(), bytes.end(), uint8_t{0});
  return std::string(bytes.begin(), end);
}
