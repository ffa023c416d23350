/*
 * Moves the settings variables to and from the registry by walking the tables of RegistryKeys.
 * Reading goes key by key: a key's values land straight in the variables, and the matching applier
 * call follows only when the whole key was read. Writing creates the keys as needed and stores the
 * variables before it limits the volumes.
 */
#include "pregame/registry_store.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "base/registry_settings.h"
#include "platform/registry.h"
#include "pregame/registry_fields.h"

namespace {

constexpr uint32_t kVolumeTop = 2500;
constexpr uint32_t kGammaMinPercent = 50;
constexpr uint32_t kGammaMaxPercent = 300;
constexpr uint32_t kGammaDefaultPercent = 100;
// BPP indexes the dialog's depth-to-list table, one entry per bit count 0-32.
constexpr uint32_t kDepthTableEntries = 33;

uint32_t Size(RegistryValueKind kind) { return kind == RegistryValueKind::Binding ? 1 : 4; }
uint32_t Type(RegistryValueKind kind) {
  return kind == RegistryValueKind::Binding ? plat::kRegBinary : plat::kRegDword;
}

bool ReadValue(plat::HKEY key, const RegistryValueField& field) {
  uint8_t buffer[4];
  const uint32_t capacity = Size(field.kind);
  // Starts from the current value, so a stored value shorter than the variable replaces only its
  // first bytes and the rest stay defined.
  std::memcpy(buffer, field.variable, capacity);
  uint32_t size = capacity;
  uint32_t type = 0;
  // The size passed in is the variable's own, so a longer stored value fails instead of
  // overrunning the buffer.
  if (plat::RegQueryValue(key, field.name, &type, buffer, &size) != plat::kRegOk) return false;
  std::memcpy(field.variable, buffer, capacity);
  return true;
}

// Reads one key's values in its reading order; false at the first one that cannot be read.
bool ReadKey(const RegistryKeyFields& fields, int* count) {
  plat::HKEY key = nullptr;
  if (plat::RegOpenKey(fields.path, &key) != plat::kRegOk) return false;
  std::vector<const RegistryValueField*> order;
  for (const auto& field : fields.values) order.push_back(&field);
  // The table is in writing order, so pointers to its rows are sorted by rank and the table itself
  // stays untouched.
  std::ranges::sort(order, {}, &RegistryValueField::readRank);
  bool complete = true;
  for (const auto* field : order) {
    if (!ReadValue(key, *field)) {
      complete = false;
      break;
    }
    ++*count;
  }
  plat::RegCloseKey(key);
  return complete;
}

// Stored values are outside input: those that index tables or reach the engine are checked.
void CheckVideoValues(uint32_t bppBefore) {
  if (GAMMA < kGammaMinPercent || GAMMA > kGammaMaxPercent) GAMMA = kGammaDefaultPercent;
  // The bit count read is replaced by the earlier one when it is 33 or more, since the table ends
  // at 32.
  if (BPP >= kDepthTableEntries) BPP = bppBefore;
}

}  // namespace

// A null applier reads without applying. If KEY_LEFT is missing, the first two bindings keep their
// new values, nothing is applied and the result is 2.
int ReadRegistrySettings(RegistryApplier* applier) {
  const auto keys = RegistryKeys();
  int count = 0;
  if (!ReadKey(keys[0], &count)) return count;
  if (applier) applier->ApplyControls();
  // Saved now because ReadKey overwrites BPP.
  const uint32_t bppBefore = BPP;
  if (!ReadKey(keys[1], &count)) return count;
  CheckVideoValues(bppBefore);
  if (applier) applier->ApplyVideo();
  if (!ReadKey(keys[2], &count)) return count;
  if (applier) applier->ApplySound();
  return count;
}

long WriteRegistrySettings() {
  long result = plat::kRegOk;
  for (const auto& fields : RegistryKeys()) {
    plat::HKEY key = nullptr;
    if (plat::RegCreateKey(fields.path, &key) != plat::kRegOk) continue;
    for (const auto& field : fields.values) {
      plat::RegSetValue(key, field.name, Type(field.kind), field.variable, Size(field.kind));
    }
    result = plat::RegCloseKey(key);
  }
  // Comes after the writing, so a volume of 8000 is stored as 8000 and only a later write stores
  // 2500.
  MUSICVOL = std::min(MUSICVOL, kVolumeTop);
  SFXVOL = std::min(SFXVOL, kVolumeTop);
  return result;
}
