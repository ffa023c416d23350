// SettingsRecord: the player's choices kept between runs in "Setting.cfg", the raw image of one
// 194-byte little-endian record. The file is outside input: its numbers are clamped where they
// are used and its texts copied with bounded lengths, while the record keeps the bytes as read.
#pragma once
#include <cstddef>
#include <cstdint>

constexpr size_t kSettingsRecordBytes = 194;
constexpr size_t kSettingsTaunts = 4;

struct SettingsRecord {
  uint8_t hostMaxPlayers;
  uint8_t hostBots;
  uint8_t hostBotSkill;
  uint8_t unused3;
  int16_t hostFragLimit;
  int16_t hostTimeLimitMinutes;
  char serverName[16];
  uint8_t practiceBots;
  uint8_t practiceBotSkill;
  int16_t practiceFragLimit;
  int16_t practiceTimeLimitMinutes;
  uint8_t mechModel;
  uint8_t crosshair;
  uint8_t environment;
  char playerName[32];
  char taunts[kSettingsTaunts][32];
  uint8_t unused193;
};

// The record's fields, in file order.
enum class SettingsField {
  HostMaxPlayers,
  HostBots,
  HostBotSkill,
  Unused3,
  HostFragLimit,
  HostTimeLimit,
  ServerName,
  PracticeBots,
  PracticeBotSkill,
  PracticeFragLimit,
  PracticeTimeLimit,
  MechModel,
  Crosshair,
  Environment,
  PlayerName,
  Taunt1,
  Taunt2,
  Taunt3,
  Taunt4,
  Unused193,
};

// Fills the record from a file's first count bytes; bytes beyond count keep what they held.
void ReadSettingsRecord(const uint8_t* bytes, size_t count, SettingsRecord& record);
// The record's 194-byte image.
void WriteSettingsRecord(const SettingsRecord& record, uint8_t (&bytes)[kSettingsRecordBytes]);
// Writes the default of every field; the unused bytes and those behind each default text are
// left as they were.
void SetSettingsDefaults(SettingsRecord& record);

// A number field as the menus use it: clamped to its range (host bots also below the host's
// maximum players); the host limits give their low byte.
long SettingsNumber(const SettingsRecord& record, SettingsField field);
// Copies a text field, read no further than the field's own size, as at most maxCharacters
// characters and a terminating zero into out (which holds maxCharacters + 1 bytes).
void CopySettingsText(const SettingsRecord& record, SettingsField field, char* out, size_t maxCharacters);
// The field's bytes inside the record (texts are written back through these).
char* SettingsText(SettingsRecord& record, SettingsField field);
size_t SettingsTextSize(SettingsField field);

static_assert(sizeof(SettingsRecord) == kSettingsRecordBytes);
