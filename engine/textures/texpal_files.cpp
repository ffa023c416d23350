// The engine's ways in for texture-palette files: GetHTP reads a file ahead into a handle (on
// any thread), LoadTexturePalettes installs a handle or a file as a group, and ReleaseHTP
// frees what no group took over.
#include <algorithm>
#include <climits>
#include <cstring>
#include <memory>
#include <new>

#include "engine/layer.h"
#include "engine/log.h"
#include "engine/ptrtrack.h"
#include "engine/textures/filemapping.h"
#include "engine/textures/htexpal.h"
#include "engine/textures/palgroup.h"
#include "engine/textures/texpal.h"
#include "engine/textures/texpal_build.h"
#include "engine/tiles/tilemap.h"
#include "engine/veldrakon.h"
#include "formats/texpal/texpal_file.h"
#include "platform/display.h"

namespace {

// The texts that differ between the read-ahead and the file form; each takes the same
// arguments in both.
struct FormTexts {
  const char* notTexPal;     // file name
  const char* badCount;      // file name, count
  const char* premature;     // record
  const char* noPalette;     // none
  const char* loadFailed;    // record
  const char* couldNotLoad;  // file name
};

// The conversions must match what ReportHead and ReportBuild pass, because nothing checks them
// through the struct: the count goes in as a long for %ld, the record as an int for %d. A changed
// text has to keep the order and types of its arguments.
constexpr FormTexts kReadAheadTexts = {
    "GetHTP() unable to load texture palettes: \"%s\" is not a valid texture palette file.",
    "GetHTP() unable to load texture palettes from %s: invalid file format.  File indicates %ld palettes.",
    "GetHTP() unable to load texture palette #%d: texture palette file is invalid: premature end of file.",
    "[EXCEPTION] Out of memory: GetHTP() cannot allocate data structure for a texture palette.",
    "GetHTP() unable to load texture pallette #%d: texture palette file may be invalid or corrupt.",
    "Could not load texture palette file %s.",
};

constexpr FormTexts kFileTexts = {
    "Unable to load texture palettes: \"%s\" is not a valid texture palette file.",
    "Unable to load texture palettes from %s: invalid file format.  File indicates %ld palettes.",
    "Unable to load texture palette #%d: texture palette file is invalid: premature end of file.",
    "[EXCEPTION] Out of memory: cannot allocate data structure for a texture palette.",
    "Unable to load texture pallette #%d: texture palette file may be invalid or corrupt.",
    "Could not load texture palette file %s.",
};

// Chosen by the loaders' copy argument: kLoadAccess when the pixels are copied and the file is
// needed only during the load, kKeepAccess when the palettes go on using the file's pixels
// afterwards.
constexpr long kLoadAccess = FILEMAPPING::kReadOnly;
constexpr long kKeepAccess = FILEMAPPING::kReadOnly | FILEMAPPING::kRandomAccess;

// The engine's handle registry is shared with the loader thread: every main-thread use holds
// its lock so that a registration never interleaves with a lookup, an install or a release.
class RegistryLock {
public:
  // A null registry is accepted because the callers may take the lock before they have checked
  // that the registry exists.
  explicit RegistryLock(PTRTRACK* r) : registry_(r) {
    if (registry_ != nullptr) registry_->Lock();
  }
  ~RegistryLock() {
    if (registry_ != nullptr) registry_->Unlock();
  }
  // A copy would unlock the registry a second time when it is destroyed.
  RegistryLock(const RegistryLock&) = delete;
  RegistryLock& operator=(const RegistryLock&) = delete;

private:
  PTRTRACK* registry_;
};

// The outcome of checking a file's head, as the caller's status; 0 when the records may be read.
long ReportHead(const texpal::Head& head, const char* name, const FormTexts& t) {
  switch (head.status) {
    case texpal::HeadStatus::kOk: return kVkOk;
    case texpal::HeadStatus::kNotTexPal: VkLogError(t.notTexPal, name); return kVkNotTexPal;
    case texpal::HeadStatus::kTruncated:
      // The magic is there but the count is not: the first record is already missing.
      VkLogError(t.premature, 0);
      VkLogError(t.couldNotLoad, name);
      return kVkFailed;
    // An impossible count gets the same status as a wrong magic, but its own text, which shows the
    // count found in the file.
    case texpal::HeadStatus::kBadCount:
      VkLogError(t.badCount, name, static_cast<long>(head.count));
      return kVkNotTexPal;
  }
  return kVkNotTexPal;
}

// Only logs; the caller chooses the status to return. The palettes are already deleted by the time
// this runs, and failedRecord is used only for the two failures that belong to a record, so it may
// still be -1 after a lack of memory.
void ReportBuild(const texpal::BuildResult& r, const char* name, const FormTexts& t) {
  switch (r.failure) {
    case texpal::BuildFailure::kNone: return;
    case texpal::BuildFailure::kPrematureEnd:
      VkLogError(t.premature, r.failedRecord);
      VkLogError(t.couldNotLoad, name);
      return;
    case texpal::BuildFailure::kNoMemory:
      VkLogError("%s", t.noPalette);
      VkLogError(t.couldNotLoad, name);
      return;
    case texpal::BuildFailure::kLoadFailed: VkLogError(t.loadFailed, r.failedRecord); return;
  }
}

// Turns the exception of make_shared into null, so that each loader can log its own text and
// return its own status.
std::shared_ptr<FILEMAPPING> NewFileMapping() {
  try {
    return std::make_shared<FILEMAPPING>();
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

}  // namespace

// Builds a complete handle without touching the engine's palette list; the registry is the only
// shared state it changes, and it does so last. Each failure returns null. The unique_ptr frees
// the handle object on the early returns, and the shared_ptr lets go of the file.
__HTEXPAL* VELDRAKON::GetHTP(const char* fileName, int copy) {
  if (fileName == nullptr) return nullptr;
  std::shared_ptr<FILEMAPPING> file = NewFileMapping();
  if (!file) {
    VkLogError(
        "Unable to Get HTP for texture palette of file %s: Out of memory: could not allocate %ld bytes for "
        "filemapping object.",
        fileName, static_cast<long>(sizeof(FILEMAPPING)));
    return nullptr;
  }
  std::unique_ptr<__HTEXPAL> handle(new (std::nothrow) __HTEXPAL());
  if (!handle) {
    VkLogError("[EXCEPTION] GetHTP() could not allocate enough memory for a handle object of size %ld bytes.",
               static_cast<long>(sizeof(__HTEXPAL)));
    return nullptr;
  }
  if (file->OpenFileMapView(fileName, copy != 0 ? kLoadAccess : kKeepAccess) != 0) {
    VkLogError(
        "GetHTP() unable to load texture palettes: (File Access Error) cannot find file \"%s\" or file size "
        "is zero.",
        fileName);
    return nullptr;
  }
  file->SetUserFlag(0);
  const uint8_t* data = file->GetCurrentPtr();
  const size_t size = file->GetSize();
  const texpal::Head head = texpal::ReadHead(data, size);
  if (ReportHead(head, fileName, kReadAheadTexts) != kVkOk) return nullptr;
  try {
    // Room for every palette is taken up front, so that the push_back calls in BuildPalettes
    // cannot throw while a new palette is held only by a raw pointer. ReadHead has bounded the
    // count by the file's size: 1000 bytes after the 44-byte head allow at most 1000 / 32 = 31
    // records.
    handle->palettes.reserve(static_cast<size_t>(head.count));
  } catch (const std::bad_alloc&) {
    VkLogError("[EXCEPTION] Out of memory: GetHTP() could not make room for texture palette references.");
    VkLogError("Could not load texture palette file %s.", fileName);
    return nullptr;
  }
  texpal::BuildOptions options;
  options.name = fileName;
  // Without a copy each palette shares ownership of the file, which keeps its buffer alive after
  // this function returns. With a copy the local pointer is the last owner and the file goes at
  // return.
  options.keep = copy != 0 ? nullptr : file;
  options.fileTime = file->GetLastWriteTime();
  options.engine = this;
  const texpal::BuildResult built = texpal::BuildPalettes(data, size, head.count, options, &handle->palettes);
  ReportBuild(built, fileName, kReadAheadTexts);
  // BuildPalettes has already deleted its palettes and emptied the list, so dropping the handle is
  // all that is left to do.
  if (built.failure != texpal::BuildFailure::kNone) return nullptr;
  handle->count = head.count;
  std::strncpy(handle->fileName, fileName, __HTEXPAL::kNameSize - 1);
  // Registered only once it is complete, because from here on an install or a release can find the
  // handle.
  if (its_HTPRegistry == nullptr || its_HTPRegistry->Add(handle.get()) == 0) {
    // An unregistered handle could never be installed or released: give it up now.
    VkLogError("[EXCEPTION] GetHTP() could not allocate enough memory for a handle object of size %ld bytes.",
               static_cast<long>(sizeof(__HTEXPAL)));
    for (TEXPAL* p : handle->palettes) delete p;
    return nullptr;
  }
  return handle.release();
}

long VELDRAKON::ReleaseHTP(__HTEXPAL* handle) {
  if (handle == nullptr || its_HTPRegistry == nullptr) return kVkOk;
  RegistryLock lock(its_HTPRegistry.get());
  // The registry is asked about the pointer before any field of the handle is read, so releasing
  // the same handle twice does nothing the second time.
  if (!its_HTPRegistry->IsTracked(handle)) return kVkOk;
  // Palettes an install took over now belong to the engine; the file's buffer goes with the
  // last palette that shares it.
  for (TEXPAL* p : handle->palettes)
    if (!its_HoldsPalette(p)) delete p;
  its_HTPRegistry->Remove(handle);
  delete handle;
  return kVkOk;
}

// Runs before anything is reserved, so a refused group leaves the engine's lists as they were.
// Both loaders call it first, because its_AbandonGroup removes a group by its ID and would
// otherwise take away one that was loaded earlier.
long VELDRAKON::its_CheckNewGroup(const char* fileName, long group) {
  if (group == kVkAllGroups) {
    VkLogError(
        "Unable to load texture palettes from %s: the specified group ID (%ld) is reserved for internal use by "
        "VELDRAKON.",
        fileName, group);
    return kVkBadGroup;
  }
  if (its_GroupHead != nullptr && its_GroupHead->IsGroup(group) != 0) {
    VkLogError("Unable to load texture palettes from %s: the specified group ID (%d) is allready in use.", fileName,
               static_cast<int>(group));
    return kVkBadGroup;
  }
  return kVkOk;
}

// Registers the group, then opens count null slots for it in its_Palettes at the index the group
// list assigns. Palettes from that index on move up: with *first = 5 and count = 3, the one at 5
// goes to 8. On success the caller must fill the slots or call its_AbandonGroup; on failure
// nothing stays reserved.
long VELDRAKON::its_ReserveGroup(long group, long count, const char* fileName, const char* from, long* first) {
  if (its_GroupHead == nullptr || its_GroupHead->AddGroup(group, count, fileName) != 0) {
    VkLogError("[EXCEPTION] Out of memory: could not add texture group tracking data.");
    VkLogError("Could not load texture palette file %s%s.", fileName, from);
    return kVkOutOfMemory;
  }
  *first = its_GroupHead->GetFirstPalette(group);
  try {
    // An index outside the list is thrown as if memory had run out, so that it shares the rollback
    // below; insert must not be given a position past the end.
    if (*first < 0 || static_cast<size_t>(*first) > its_Palettes.size()) throw std::bad_alloc();
    its_Palettes.insert(its_Palettes.begin() + *first, static_cast<size_t>(count), nullptr);
  } catch (const std::bad_alloc&) {
    // The slots were not inserted, so only the group entry has to be taken back.
    its_GroupHead->RemoveGroup(group);
    VkLogError("[EXCEPTION] Out of memory: could not make room for texture palette references.");
    VkLogError("Could not load texture palette file %s%s.", fileName, from);
    return kVkOutOfMemory;
  }
  return kVkOk;
}

// Closes the slots that its_ReserveGroup opened and forgets the group. It deletes no palette: the
// caller first frees those it made, since the pointers in the slots are lost here. first and count
// must be the values of the reservation.
void VELDRAKON::its_AbandonGroup(long group, long first, long count) {
  its_Palettes.erase(its_Palettes.begin() + first, its_Palettes.begin() + first + count);
  if (its_GroupHead != nullptr) its_GroupHead->RemoveGroup(group);
}

// Compares addresses over the whole list. This is the ownership test for handles: a palette found
// here belongs to the engine, one not found still belongs to its handle.
bool VELDRAKON::its_HoldsPalette(const TEXPAL* palette) const {
  return std::find(its_Palettes.begin(), its_Palettes.end(), palette) != its_Palettes.end();
}

// Leaves the line open on purpose: the priority text ends in a colon, and the entries for the
// palettes are appended after it.
void VELDRAKON::its_DumpLoadHeader(const char* fileName, long count, long group, unsigned long priority) {
  if (count == 1)
    VkLogStatus("Loading 1 texture palette from \"%s\" to group %ld with ", fileName, group);
  else
    VkLogStatus("Loading %ld texture palettes from \"%s\" to group %ld with ", count, fileName, group);
  VkLogAppend("%s", texpal::PriorityText(priority));
}

// The common end of both loaders. Tile maps and sprites re-resolve their references to the
// group once those exist in the engine.
long VELDRAKON::its_FinishGroupLoad(long group) {
  const long first = its_GroupHead != nullptr ? its_GroupHead->GetFirstPalette(group) : -1;
  const long count = its_GroupHead != nullptr ? its_GroupHead->GetNumPalettes(group) : 0;
  // The tile maps are given the address of the group's first slot, so the range is checked against
  // the list first. A later insertion or removal in its_Palettes can make that address stale.
  if (first >= 0 && count > 0 && static_cast<size_t>(first + count) <= its_Palettes.size())
    for (const auto& layer : its_Layers)
      if (layer && layer->tileMap)
        layer->tileMap->ReinstateGroup(group, count, &its_Palettes[static_cast<size_t>(first)]);
  its_SpritesReinstateGroup(group);
  if (its_DumpTexLoadDat != 0) VkLogAppend("...SUCCESS.\n");
  return kVkOk;
}

// Installs the palettes of a handle as a group. The first install puts the handle's own palettes
// into the engine's list, and a further install under another group copies them, so one handle can
// serve several groups. The registry stays locked throughout, which keeps the handle from being
// released halfway.
long VELDRAKON::LoadTexturePalettes(__HTEXPAL* handle, long group, unsigned long priority) {
  RegistryLock lock(its_HTPRegistry.get());
  if (handle == nullptr || its_HTPRegistry == nullptr || !its_HTPRegistry->IsTracked(handle)) {
    VkLogError("Unable to load texture palettes for group ID (%d): the given tex pal handle is invalid.",
               static_cast<int>(group));
    return kVkBadHandle;
  }
  const long count = handle->count;
  // The count sizes the reservation while the loop indexes the vector, so the two must agree
  // before either is used.
  if (count <= 0 || static_cast<size_t>(count) != handle->palettes.size()) {
    VkLogError("[EXCEPTION] Unable to load texture palettes: tex pal handle is corrupt.  %ld palettes are indicated.",
               count);
    return kVkBadHandle;
  }
  if (long s = its_CheckNewGroup(handle->fileName, group); s != kVkOk) return s;
  long first = 0;
  if (long s = its_ReserveGroup(group, count, handle->fileName, " from given handle", &first); s != kVkOk) return s;
  const bool dump = its_DumpTexLoadDat != 0;
  if (dump) its_DumpLoadHeader(handle->fileName, count, group, priority);
  for (long i = 0; i < count; ++i) {
    TEXPAL* p = handle->palettes[static_cast<size_t>(i)];
    // Asked again for each palette, since the engine may hold some of them and not others, for
    // instance when a group that used them has since gone.
    if (its_HoldsPalette(p)) {
      // Installed before under another group: this group gets its own copy.
      TEXPAL* copy = new (std::nothrow) TEXPAL();
      if (copy == nullptr) {
        // Slots 0 to i - 1 may mix copies made in this call with the handle's own palettes. Only
        // those not found in the handle are deleted; the others go back to the handle's care once
        // the slots are closed, and ReleaseHTP or a new install can still use them.
        for (long j = 0; j < i; ++j) {
          TEXPAL* made = its_Palettes[static_cast<size_t>(first + j)];
          if (std::find(handle->palettes.begin(), handle->palettes.end(), made) == handle->palettes.end()) delete made;
        }
        its_AbandonGroup(group, first, count);
        VkLogError("[EXCEPTION] Out of memory: cannot allocate data structure for a texture palette.");
        VkLogError("Could not load texture palette file %s from given handle.", handle->fileName);
        return kVkFailed;
      }
      *copy = *p;
      // Added to the marks rather than assigned, so that marks already set on the copy are kept.
      copy->SetLoadMarks(copy->GetLoadMarks() | TexPalValue::kMarkEngineCopy);
      p = copy;
    }
    its_Palettes[static_cast<size_t>(first + i)] = p;
    // The read-ahead did not know the priority, so it is applied at install, to the copy or to the
    // handle's own palette, whichever went into the slot.
    if (texpal::PriorityMeansSystemMemory(priority)) p->SetPriority(0);
    if (dump) {
      VkLogAppend("\n%2ld:", i);
      p->AppendSettingsDump(false);
      // Left by the read-ahead, which writes no dump. The mark is cleared once reported, so that a
      // later install of the same palette does not report it again; without a dump it stays set.
      if ((p->GetLoadMarks() & TexPalValue::kMarkInvalidForcedFilter) != 0) {
        VkLogAppend("\n    No filtering will be forced (an INVALID forced filter method was given): ");
        p->SetLoadMarks(p->GetLoadMarks() & ~TexPalValue::kMarkInvalidForcedFilter);
      } else {
        VkLogAppend("%s", texpal::ForcedFilterText(p->GetFilterMethod()));
      }
    }
    // Cleared so that the next frame creates the surfaces of the palettes just added.
    its_TexturesCreated = 0;
  }
  return its_FinishGroupLoad(group);
}

// Loads a file straight into a group, with no handle in between. The group's slots are reserved
// before the records are read, and the palettes are built in a local list and copied into the
// slots only when all of them have loaded, so a failure never leaves part of a group behind.
long VELDRAKON::LoadTexturePalettes(const char* fileName, long group, unsigned long priority, int copy) {
  if (fileName == nullptr) {
    VkLogError("Unable to load texture palettes for group ID (%d): no file name was specified.",
               static_cast<int>(group));
    return kVkNotFound;
  }
  if (long s = its_CheckNewGroup(fileName, group); s != kVkOk) return s;
  std::shared_ptr<FILEMAPPING> file = NewFileMapping();
  if (!file) {
    VkLogError(
        "Unable to load texture palettes for group ID (%ld): Out of memory: could not allocate %ld bytes for "
        "filemapping object.",
        group, static_cast<long>(sizeof(FILEMAPPING)));
    return kVkOutOfMemory;
  }
  if (file->OpenFileMapView(fileName, copy != 0 ? kLoadAccess : kKeepAccess) != 0) {
    VkLogError(
        "Unable to load texture palettes for group ID (%ld): (File Access Error) cannot find file \"%s\" or "
        "file size is zero.",
        group, fileName);
    return kVkNotFound;
  }
  file->SetUserFlag(0);
  const uint8_t* data = file->GetCurrentPtr();
  const size_t size = file->GetSize();
  const texpal::Head head = texpal::ReadHead(data, size);
  // Nothing is reserved yet, so a bad head can return at once; from its_ReserveGroup on, each
  // failure has to go through its_AbandonGroup.
  if (long s = ReportHead(head, fileName, kFileTexts); s != kVkOk) return s;
  long first = 0;
  if (long s = its_ReserveGroup(group, head.count, fileName, "", &first); s != kVkOk) return s;
  const bool dump = its_DumpTexLoadDat != 0;
  if (dump) its_DumpLoadHeader(fileName, head.count, group, priority);

  std::vector<TEXPAL*> made;
  texpal::BuildOptions options;
  options.name = fileName;
  options.keep = copy != 0 ? nullptr : file;
  options.fileTime = file->GetLastWriteTime();
  options.engine = this;
  // Makes BuildPalettes apply the priority and write the dump record by record, work that the
  // handle form does in its own loop.
  options.fileForm = true;
  options.dump = dump;
  options.priority = priority;
  texpal::BuildResult built;
  // Covers the reserve as well as the build. Once the reserve has succeeded, adding a palette
  // needs no further memory for the list itself.
  try {
    made.reserve(static_cast<size_t>(head.count));
    built = texpal::BuildPalettes(data, size, head.count, options, &made);
  } catch (const std::bad_alloc&) {
    for (TEXPAL* p : made) delete p;
    // Brings the exception into the same path as a reported failure, so that logging and the
    // removal of the group are written once.
    built.failure = texpal::BuildFailure::kNoMemory;
  }
  if (built.failure != texpal::BuildFailure::kNone) {
    ReportBuild(built, fileName, kFileTexts);
    // The slots still hold null here, because made is copied into them only after success, so
    // closing them loses no palette.
    its_AbandonGroup(group, first, head.count);
    return kVkFailed;
  }
  // Fills exactly the reserved slots: a build without failure made one palette for each of the
  // head.count records. The engine's list owns them from here on.
  std::copy(made.begin(), made.end(), its_Palettes.begin() + first);
  its_TexturesCreated = 0;
  return its_FinishGroupLoad(group);
}

// Rebuilds one palette after a setting changed. Flag 0 only drops its surface and leaves the rest
// to the next frame, while another flag activates it again at once with the current back buffer
// and scales. Before the surfaces are ready there is nothing to rebuild, and that counts as
// success.
long VELDRAKON::its_AutoUpdatePalette(TEXPAL* palette, int flag) {
  if (its_SurfacesReady == 0 || !its_Display || its_BackBuffer == nullptr) return kVkOk;
  if (flag == 0) {
    // Rebuilding happens lazily: the next frame creates every palette that is not active.
    if (palette != nullptr) palette->Deactivate();
    its_TexturesCreated = 0;
    return kVkOk;
  }
  // A null palette with a non-zero flag cannot be activated, so it falls through to the failure
  // path.
  if (palette != nullptr &&
      palette->Activate(its_Display.get(), its_BackBuffer, its_ScaleX, its_ScaleY, its_HWSupport) == 0)
    return kVkOk;
  its_TexturesCreated = 0;
  // A display that left the supported depths is handled by the mode change, not reported here.
  plat::DisplayMode mode;
  // An 8-bit mode, for example, returns here without an error line and leaves its_SurfacesReady
  // alone. When the mode cannot be read, the failure is treated as a real one and logged.
  if (plat::Succeeded(its_Display->GetDisplayMode(&mode)) && mode.format.bitsPerPixel < 15) return kVkFailed;
  VkLogError("[EXCEPTION] COULD NOT RESIZE A TEXTURE PALLETTE OF GROUP #%d DURING AUTO UPDATE.",
             palette != nullptr ? static_cast<int>(palette->GetIndex()) : -1);
  // With this cleared, further automatic updates return early with success until the surfaces are
  // declared ready again.
  its_SurfacesReady = 0;
  its_CompositionAllowed = 0;
  return kVkFailed;
}

// Plain function that fits the callback type and passes the call on to the engine. The cast holds
// because both loaders store the VELDRAKON object itself as the argument; a palette whose argument
// is null is left alone.
long TexPalAutoUpdate(TEXPAL* palette, int flag, void* engine) {
  return engine != nullptr ? static_cast<VELDRAKON*>(engine)->its_AutoUpdatePalette(palette, flag) : kVkOk;
}
