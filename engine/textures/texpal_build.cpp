/*
 * Turns the records of a palette file already held in memory into loaded TEXPAL objects.
 * BuildPalettes walks the records in order, since each block's length fixes where the next record
 * starts, and hands each one to BuildOne, which allocates, loads and configures one palette. The
 * run is all or nothing: the first failure stops the loop and the palettes made so far are
 * deleted. The other functions turn load priorities and forced filters into decisions and dump
 * text.
 */
#include "engine/textures/texpal_build.h"

#include <new>

#include "engine/log.h"
#include "engine/textures/texpal.h"

namespace texpal {

namespace {

constexpr unsigned long kPriorityHighest = 9;
constexpr unsigned long kPriorityLow = 12;
constexpr unsigned long kPriorityLowest = 13;
constexpr unsigned long kPriorityAuto = 14;

// The header's force flag: the named filter is set and locked; anything else leaves the
// filter free at "none" and is remembered for the install's dump.
void ApplyForcedFilter(TEXPAL* p, const RecordHeader& h, const BuildOptions& options) {
  if (h.forceFlag == 0) return;
  p->LockFilterMethod(0);
  // kFilterNone (4) passes this test, so a header can force "no filtering" and have it locked,
  // while a value such as 3 leaves the filter unlocked.
  if (TexPalValue::IsFilter(h.forcedFilter)) {
    p->SetFilterMethod(h.forcedFilter);
    p->LockFilterMethod(1);
  } else {
    p->SetFilterMethod(TexPalValue::kFilterNone);
    if (!options.fileForm) p->SetLoadMarks(p->GetLoadMarks() | TexPalValue::kMarkInvalidForcedFilter);
  }
  if (!options.fileForm || !options.dump) return;
  if (TexPalValue::IsFilter(h.forcedFilter))
    VkLogAppend("%s", ForcedFilterText(h.forcedFilter));
  else
    VkLogAppend("\n    No filtering will be forced (an INVALID forced filter method (%ld) was given): ",
                static_cast<long>(h.forcedFilter));
}

BuildFailure BuildOne(const Record& r, int32_t k, const BuildOptions& options, TEXPAL** made) {
  TEXPAL* p = new (std::nothrow) TEXPAL();
  if (p == nullptr) return BuildFailure::kNoMemory;
  *made = p;
  // The file form knows the priority before the load; a handle learns it only when it is
  // installed, so that path sets it there.
  if (options.fileForm && PriorityMeansSystemMemory(options.priority)) p->SetPriority(0);
  if (options.fileForm && options.dump) VkLogAppend("\n%2ld:", static_cast<long>(k));
  const RecordHeader& h = r.header;
  if (p->Load(options.name, static_cast<uint32_t>(k), r.block, r.blockLength, h.transparency, h.widthTrips,
              h.heightTrips, h.cutOut, h.disableAtCutOut, options.keep, options.fileForm && options.dump) != 0) {
    if (options.fileForm && options.dump) VkLogAppend("...FAILED.");
    return BuildFailure::kLoadFailed;
  }
  p->DisableAllTextures();
  p->SetAutoUpdate(TexPalAutoUpdate, options.engine);
  p->SetFileTime(options.fileTime);
  ApplyForcedFilter(p, h, options);
  return BuildFailure::kNone;
}

}  // namespace

BuildResult BuildPalettes(const uint8_t* data, size_t size, int32_t count, const BuildOptions& options,
                          std::vector<TEXPAL*>* out) {
  const size_t before = out->size();
  size_t offset = kFileHeaderBytes;
  BuildResult result;
  for (int32_t k = 0; k < count && result.failure == BuildFailure::kNone; ++k) {
    Record r;
    TEXPAL* made = nullptr;
    if (!ReadRecord(data, size, &offset, &r)) {
      result.failure = BuildFailure::kPrematureEnd;
    } else {
      result.failure = BuildOne(r, k, options, &made);
      if (made != nullptr) out->push_back(made);
    }
    if (result.failure != BuildFailure::kNone) result.failedRecord = k;
  }
  if (result.failure == BuildFailure::kNone) return result;
  // Entries below before were there already and stay. With 2 entries at the start and a load
  // failure at record 2, *out holds 5 and those at 2, 3 and 4 are deleted; a premature end at the
  // same record leaves 4, as no palette was made for it.
  for (size_t i = before; i < out->size(); ++i) delete (*out)[i];
  out->resize(before);
  return result;
}

bool PriorityMeansSystemMemory(unsigned long priority) {
  // 9, 10, 11 and 14 give false; 8 is below the range and 15 above it, so both give true like 12
  // and 13.
  return priority == kPriorityLow || priority == kPriorityLowest || priority < kPriorityHighest ||
         priority > kPriorityAuto;
}

const char* PriorityText(unsigned long priority) {
  switch (priority) {
    case 9: return "highest priority: ";
    case 10: return "high priority: ";
    case 11: return "medium priority: ";
    case 12: return "low priority: ";
    case 13: return "lowest priority: ";
    case 14: return "auto priority: ";
    default: return "lowest priority (an INVALID priority was given): ";
  }
}

const char* ForcedFilterText(uint32_t method) {
  switch (method) {
    case TexPalValue::kFilterBicubic1: return "\n    Bicubic1 filtering is forced: ";
    case TexPalValue::kFilterBicubic2: return "\n    Bicubic2 filtering is forced: ";
    case TexPalValue::kFilterBilinear: return "\n    Bilinear filtering is forced: ";
    default: return "\n    No filtering will be allowed: ";
  }
}

}  // namespace texpal
