// The settings' registry values: one table of the three keys and their values in write order,
// walked by the reader and the writer.
#pragma once
#include <cstdint>
#include <span>

enum class RegistryValueKind : uint8_t { Binding, Dword };

struct RegistryValueField {
  const char* name;
  RegistryValueKind kind;
  void* variable;  // a byte for a binding, four bytes for a DWORD
  // Position in the reading order of its key; the Control key reads its two mouse values
  // the other way round from the writer.
  int readRank;
};

struct RegistryKeyFields {
  const char* path;
  std::span<const RegistryValueField> values;
};

// Control, Video, Aurivolant.
std::span<const RegistryKeyFields> RegistryKeys();
