// The record loop shared by GetHTP and the file form of LoadTexturePalettes: one palette per
// record, checked, loaded, its textures switched off and its settings taken from the header.
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/textures/file_time.h"
#include "formats/texpal/texpal_file.h"

class FILEMAPPING;
class TEXPAL;

namespace texpal {

enum class BuildFailure { kNone, kPrematureEnd, kNoMemory, kLoadFailed };

struct BuildOptions {
  const char* name = nullptr;         // the file name, given to each palette
  std::shared_ptr<FILEMAPPING> keep;  // null: the pixels are copied
  FILETIME fileTime{};                // the file's last write, kept by each palette
  void* engine = nullptr;             // the auto-update callback's argument
  bool fileForm = false;              // the file form dumps and sets priorities as it goes
  bool dump = false;
  unsigned long priority = 0;
};

struct BuildResult {
  BuildFailure failure = BuildFailure::kNone;
  int32_t failedRecord = -1;
};

// Appends one palette per record to *out. On failure the palettes it made are deleted and
// removed from *out again.
BuildResult BuildPalettes(const uint8_t* data, size_t size, int32_t count, const BuildOptions& options,
                          std::vector<TEXPAL*>* out);

// 12, 13 and anything outside 9..14 put a palette in system memory at load.
bool PriorityMeansSystemMemory(unsigned long priority);
// The dump's text for a load priority.
const char* PriorityText(unsigned long priority);
// The dump's text for a filter the file forces.
const char* ForcedFilterText(uint32_t method);

}  // namespace texpal

// Installed on every loaded palette: rebuilds it when a setting asks for it.
long TexPalAutoUpdate(TEXPAL* palette, int flag, void* engine);
