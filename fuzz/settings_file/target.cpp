// Feeds arbitrary bytes to the settings record's reader over a record of defaults: every number
// the menus use must lie in its range, every text they copy must end within its bound, and the
// record must write back to the bytes read with the defaults' bytes behind them.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "frontend/settings_record.h"

namespace {

struct Range {
  SettingsField field;
  long lowest, highest;
};
constexpr Range kRanges[] = {
    {SettingsField::HostMaxPlayers, 2, 12},    {SettingsField::HostBots, 0, 11},
    {SettingsField::HostBotSkill, 0, 5},       {SettingsField::HostFragLimit, 0, 255},
    {SettingsField::HostTimeLimit, 0, 255},    {SettingsField::PracticeBots, 0, 11},
    {SettingsField::PracticeBotSkill, 0, 5},   {SettingsField::PracticeFragLimit, 0, 99},
    {SettingsField::PracticeTimeLimit, 0, 99}, {SettingsField::MechModel, 0, 4},
    {SettingsField::Crosshair, 0, 11},         {SettingsField::Environment, 0, 6},
};

struct Bound {
  SettingsField field;
  size_t maxCharacters;
};
constexpr Bound kBounds[] = {{SettingsField::ServerName, 15}, {SettingsField::PlayerName, 13},
                             {SettingsField::Taunt1, 30},     {SettingsField::Taunt2, 30},
                             {SettingsField::Taunt3, 30},     {SettingsField::Taunt4, 30}};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  SettingsRecord record;
  std::memset(&record, 0, sizeof record);
  SetSettingsDefaults(record);
  uint8_t before[kSettingsRecordBytes];
  WriteSettingsRecord(record, before);
  ReadSettingsRecord(data, size, record);
  for (const Range& r : kRanges) {
    const long v = SettingsNumber(record, r.field);
    if (v < r.lowest || v > r.highest) __builtin_trap();
  }
  if (SettingsNumber(record, SettingsField::HostBots) >= SettingsNumber(record, SettingsField::HostMaxPlayers))
    __builtin_trap();
  for (const Bound& b : kBounds) {
    char out[32];
    std::memset(out, 'x', sizeof out);
    CopySettingsText(record, b.field, out, b.maxCharacters);
    if (strnlen(out, b.maxCharacters + 1) > b.maxCharacters) __builtin_trap();
  }
  uint8_t after[kSettingsRecordBytes];
  WriteSettingsRecord(record, after);
  const size_t read = size < kSettingsRecordBytes ? size : kSettingsRecordBytes;
  if (read > 0 && std::memcmp(after, data, read) != 0) __builtin_trap();
  if (std::memcmp(after + read, before + read, kSettingsRecordBytes - read) != 0) __builtin_trap();
  return 0;
}
