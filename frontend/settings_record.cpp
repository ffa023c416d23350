/*
 * Translates between the settings file's bytes and SettingsRecord, and gives the menus bounded
 * values from it. One table, kFields, drives reading, writing, defaults and lookups, so a field's
 * offsets, kind and range are stated once. Reading stores numbers unchecked; the limits are
 * applied when SettingsNumber or CopySettingsText takes a value out.
 */
#include "frontend/settings_record.h"

#include <algorithm>
#include <cstring>

namespace {

// Unused bytes are read and written like the others, so their values survive a load and a save,
// but they get no default.
enum class Kind { U8, I16, Text, Unused };

// One row per field: where it lies in the file and in the record, its default and the range
// the menus keep it in.
struct FieldRow {
  SettingsField field;
  size_t fileOffset, size;
  size_t recordOffset;
  Kind kind;
  long defaultNumber;
  const char* defaultText;
  long lowest, highest;
};

#define AT(member) offsetof(SettingsRecord, member)
// The rows must follow the order of SettingsField, because Row uses the enum value as an index,
// and must have rising file offsets, because ReadSettingsRecord stops at the first row beyond the
// data.
constexpr FieldRow kFields[] = {
    {SettingsField::HostMaxPlayers, 0, 1, AT(hostMaxPlayers), Kind::U8, 2, nullptr, 2, 12},
    {SettingsField::HostBots, 1, 1, AT(hostBots), Kind::U8, 0, nullptr, 0, 11},
    {SettingsField::HostBotSkill, 2, 1, AT(hostBotSkill), Kind::U8, 0, nullptr, 0, 5},
    {SettingsField::Unused3, 3, 1, AT(unused3), Kind::Unused, 0, nullptr, 0, 255},
    // The host limits keep only their low byte, which becomes the match's limit.
    {SettingsField::HostFragLimit, 4, 2, AT(hostFragLimit), Kind::I16, 0, nullptr, 0, 255},
    {SettingsField::HostTimeLimit, 6, 2, AT(hostTimeLimitMinutes), Kind::I16, 0, nullptr, 0, 255},
    {SettingsField::ServerName, 8, 16, AT(serverName), Kind::Text, 0, "Server", 0, 0},
    {SettingsField::PracticeBots, 24, 1, AT(practiceBots), Kind::U8, 0, nullptr, 0, 11},
    {SettingsField::PracticeBotSkill, 25, 1, AT(practiceBotSkill), Kind::U8, 2, nullptr, 0, 5},
    {SettingsField::PracticeFragLimit, 26, 2, AT(practiceFragLimit), Kind::I16, 0, nullptr, 0, 99},
    {SettingsField::PracticeTimeLimit, 28, 2, AT(practiceTimeLimitMinutes), Kind::I16, 0, nullptr, 0, 99},
    {SettingsField::MechModel, 30, 1, AT(mechModel), Kind::U8, 0, nullptr, 0, 4},
    {SettingsField::Crosshair, 31, 1, AT(crosshair), Kind::U8, 0, nullptr, 0, 11},
    {SettingsField::Environment, 32, 1, AT(environment), Kind::U8, 0, nullptr, 0, 6},
    {SettingsField::PlayerName, 33, 32, AT(playerName), Kind::Text, 0, "Hexarm", 0, 0},
    {SettingsField::Taunt1, 65, 32, AT(taunts[0]), Kind::Text, 0, "My House!", 0, 0},
    {SettingsField::Taunt2, 97, 32, AT(taunts[1]), Kind::Text, 0, "You Like That!", 0, 0},
    {SettingsField::Taunt3, 129, 32, AT(taunts[2]), Kind::Text, 0, "Nice Catch!", 0, 0},
    {SettingsField::Taunt4, 161, 32, AT(taunts[3]), Kind::Text, 0, "This Is Fun!", 0, 0},
    {SettingsField::Unused193, 193, 1, AT(unused193), Kind::Unused, 0, nullptr, 0, 255},
};
#undef AT

const FieldRow& Row(SettingsField field) { return kFields[static_cast<size_t>(field)]; }

uint8_t* Bytes(SettingsRecord& record, const FieldRow& row) {
  return reinterpret_cast<uint8_t*>(&record) + row.recordOffset;
}
const uint8_t* Bytes(const SettingsRecord& record, const FieldRow& row) {
  return reinterpret_cast<const uint8_t*>(&record) + row.recordOffset;
}

// The raw value of a number field (the host limits as 16-bit values).
long RawNumber(const SettingsRecord& record, const FieldRow& row) {
  const uint8_t* b = Bytes(record, row);
  if (row.kind == Kind::I16) {
    int16_t v;
    std::memcpy(&v, b, sizeof v);
    return v;
  }
  return b[0];
}

void PutLittleEndian(uint8_t* to, long value, size_t size) {
  // The low byte goes first whatever the machine's byte order: 300 (0x012C) becomes 2C 01, and -1
  // becomes FF FF.
  for (size_t i = 0; i < size; ++i) to[i] = static_cast<uint8_t>(static_cast<unsigned long>(value) >> (8 * i));
}

}  // namespace

// Catches a missing or extra row, but not two rows in the wrong order.
static_assert(sizeof(kFields) / sizeof(kFields[0]) == static_cast<size_t>(SettingsField::Unused193) + 1);

// A field the file ends inside keeps its remaining bytes: a 16-bit number then takes only the
// low byte from the file.
void ReadSettingsRecord(const uint8_t* bytes, size_t count, SettingsRecord& record) {
  for (const FieldRow& row : kFields) {
    if (row.fileOffset >= count) break;
    // For a file of 5 bytes the frag limit at offset 4 gets n = 1.
    const size_t n = std::min(row.size, count - row.fileOffset);
    uint8_t* to = Bytes(record, row);
    if (row.kind == Kind::I16) {
      const uint16_t old = static_cast<uint16_t>(RawNumber(record, row));
      // With only the low byte present the old high byte stays: a record holding 0x0102 and a file
      // byte of 05 give 0x0105.
      const uint16_t high = n > 1 ? bytes[row.fileOffset + 1] : static_cast<uint16_t>(old >> 8);
      const int16_t v = static_cast<int16_t>(bytes[row.fileOffset] | (high << 8));
      std::memcpy(to, &v, sizeof v);
    } else {
      std::memcpy(to, bytes + row.fileOffset, n);
    }
  }
}

void WriteSettingsRecord(const SettingsRecord& record, uint8_t (&bytes)[kSettingsRecordBytes]) {
  for (const FieldRow& row : kFields) {
    if (row.kind == Kind::I16)
      PutLittleEndian(bytes + row.fileOffset, RawNumber(record, row), row.size);
    else
      std::memcpy(bytes + row.fileOffset, Bytes(record, row), row.size);
  }
}

void SetSettingsDefaults(SettingsRecord& record) {
  for (const FieldRow& row : kFields) {
    uint8_t* to = Bytes(record, row);
    switch (row.kind) {
      case Kind::U8: to[0] = static_cast<uint8_t>(row.defaultNumber); break;
      case Kind::I16: {
        const int16_t v = static_cast<int16_t>(row.defaultNumber);
        std::memcpy(to, &v, sizeof v);
        break;
      }
      // Copies the text and its zero only, so "Server" fills 7 of the 16 bytes.
      case Kind::Text: std::memcpy(to, row.defaultText, std::strlen(row.defaultText) + 1); break;
      case Kind::Unused: break;
    }
  }
}

long SettingsNumber(const SettingsRecord& record, SettingsField field) {
  const FieldRow& row = Row(field);
  // Texts have no number and give 0.
  if (row.kind == Kind::Text) return 0;
  long v = RawNumber(record, row);
  // The low byte is taken instead of clamping: a stored 300 gives 44.
  if (field == SettingsField::HostFragLimit || field == SettingsField::HostTimeLimit) return v & 0xFF;
  long highest = row.highest;
  // The maximum is itself clamped to 2 to 12, so this limit lies between 1 and 11 and never falls
  // below the lowest value, which std::clamp requires. With 4 players, a stored 9 bots gives 3.
  if (field == SettingsField::HostBots) highest = SettingsNumber(record, SettingsField::HostMaxPlayers) - 1;
  return std::clamp(v, row.lowest, highest);
}

// A field that is not text gives an empty string.
void CopySettingsText(const SettingsRecord& record, SettingsField field, char* out, size_t maxCharacters) {
  const FieldRow& row = Row(field);
  if (row.kind != Kind::Text) {
    out[0] = '\0';
    return;
  }
  const char* from = reinterpret_cast<const char*>(Bytes(record, row));
  // The text in the record may fill its field without a terminating zero, so the search is bounded
  // by the field as well as by the caller's limit; n is then at most maxCharacters, and the zero
  // still fits in out.
  const size_t n = strnlen(from, std::min(row.size, maxCharacters));
  std::memcpy(out, from, n);
  out[n] = '\0';
}

// The bytes need not end in a zero, and a writer must stay within SettingsTextSize, because the
// next field follows directly.
char* SettingsText(SettingsRecord& record, SettingsField field) {
  return reinterpret_cast<char*>(Bytes(record, Row(field)));
}

size_t SettingsTextSize(SettingsField field) { return Row(field).size; }
