// The engine's per-palette settings: one table of the methods' texts, one walk over the four
// ways of addressing palettes (one, a group's, index p of every group, all), and getters that
// share one check. A palette whose value really changed is deactivated and rebuilt lazily by
// the next frame.
#include "engine/textures/palette_settings.h"

#include <functional>

#include "engine/layer.h"
#include "engine/log.h"
#include "engine/textures/palgroup.h"
#include "engine/textures/texpal.h"
#include "engine/tiles/tilemap.h"

namespace {

// These texts are used as format strings, so their placeholders must keep the order of the
// arguments its_ApplySetting passes: noGroup takes the group id, while beyond and allGroups take
// palette index, group id, file name and palette count.
struct SetterTexts {
  const char* method;
  const char* noGroup;
  const char* beyond;
  const char* allGroups;
};

// In the order of VELDRAKON::TexSetting.
constexpr SetterTexts kSetters[] = {
    {"ScaleTexPalette", "ScaleTexPalette() failed: the given group ID (%ld) does not exist.",
     "ScaleTexPalette() could not set tex pal #%ld of group #%ld (\"%s\"): the group has only %ld palettes.",
     "ScaleTexPalette() failed to set pal for one of all groups: cannot set tex pal #%ld of group #%ld (\"%s\"): the "
     "group has only %ld palettes."},
    {"EnableTexEdgeCorrection", "EnableTexEdgeCorrection() failed: the given group ID (%ld) does not exist.",
     "EnableTexEdgeCorrection() could not set tex pal #%ld of group #%ld (\"%s\"): the group has only %ld palettes.",
     "EnableTexEdgeCorrection() failed to set pal for one of all groups: cannot set tex pal #%ld of group #%ld "
     "(\"%s\"): the group has only %ld palettes."},
    {"SetTexScaleZone", "SetTexScaleZone() failed: the given group ID (%ld) does not exist.",
     "SetTexScaleZone() could not set tex pal #%ld of group #%ld (\"%s\"): the group has only %ld palettes.",
     "SetTexScaleZone() failed to set pal for one of all groups: cannot set tex pal #%ld of group #%ld (\"%s\"): the "
     "group has only %ld palettes."},
    {"SetTexPseudoTransCutOff", "SetTexPseudoTransCutOff() failed: the given group ID (%ld) does not exist.",
     "SetTexPseudoTransCutOff() could not set tex pal #%ld of group #%ld (\"%s\"): the group has only %ld palettes.",
     "SetTexPseudoTransCutOff() failed to set pal for one of all groups: cannot set tex pal #%ld of group #%ld "
     "(\"%s\"): the group has only %ld palettes."},
    {"SetTexTransType", "SetTexTransType() failed: the given group ID (%ld) does not exist.",
     "SetTexTransType() could not set transparency method for tex pal #%ld of group #%ld (\"%s\"): the group has only "
     "%ld palettes.",
     "SetTexTransType() failed to set pal for one of all groups: cannot set transparency for tex pal #%ld of group "
     "#%ld (\"%s\"): the group has only %ld palettes."},
    {"SetTexFilterMethod", "SetTexFilterMethod() failed: the given group ID (%ld) does not exist.",
     "SetTexFilterMethod() could not set filter for tex pal #%ld of group #%ld (\"%s\"): the group has only %ld "
     "palettes.",
     "SetTexFilterMethod() failed to set pal for one of all groups: cannot set filter for tex pal #%ld of group #%ld "
     "(\"%s\"): the group has only %ld palettes."},
    {"SetTexDitherLevel", "SetTexDitherLevel() failed: the given group ID (%ld) does not exist.",
     "SetTexDitherLevel() could not set dither for tex pal #%ld of group #%ld (\"%s\"): the group has only %ld "
     "palettes.",
     "SetTexDitherLevel() failed to set pal for one of all groups: cannot set dither for tex pal #%ld of group #%ld "
     "(\"%s\"): the group has only %ld palettes."},
    {"SetTexGamma", "SetTexGamma() failed: the given group ID (%ld) does not exist.",
     "SetTexGamma() could not set gamma for tex pal #%ld of group #%ld (\"%s\"): the group has only %ld palettes.",
     "SetTexGamma() failed to set pal gamma for one of all groups: cannot set gamma for tex pal #%ld of group #%ld "
     "(\"%s\"): the group has only %ld palettes."},
    {"EnableTexPalette", "EnableTexPalette() failed: the given group ID (%ld) does not exist.",
     "EnableTexPalette() could not enable tex pal #%ld of group #%ld (\"%s\"): the group has only %ld palettes.",
     "EnableTexPalette() failed to enable pal for one of all groups: cannot enable tex pal #%ld of group #%ld "
     "(\"%s\"): the group has only %ld palettes."},
    {"DisableTexPalette", "DisableTexPalette() failed: the given group ID (%ld) does not exist.",
     "DisableTexPalette() could not disable tex pal #%ld of group #%ld (\"%s\"): the group has only %ld palettes.",
     "DisableTexPalette() failed to disable pal for one of all groups: cannot disable tex pal #%ld of group #%ld "
     "(\"%s\"): the group has only %ld palettes."},
    {"SetTexPriority", "SetTexPriority() failed: the given group ID (%ld) does not exist.",
     "SetTexPriority() could not set tex pal #%ld of group #%ld (\"%s\"): the group has only %ld palettes.",
     "SetTexPriority() failed to set palette priority for one of all groups: cannot set tex pal #%ld of group #%ld "
     "(\"%s\"): the group has only %ld palettes."},
};

// The same argument order as in SetterTexts holds here. There is no text for all groups, because a
// getter answers for exactly one palette.
struct GetterTexts {
  const char* noGroup;
  const char* beyond;
};

// In the order of VELDRAKON::TexQuery.
constexpr GetterTexts kGetters[] = {
    {"GetTexScalers() failed: the given group ID (%ld) does not exist.",
     "GetTexScalers() could not get tex pal #%ld of group #%ld (\"%s\"): the group has only %ld palettes."},
    {"GetTexScaleZone() failed: the given group ID (%ld) does not exist.",
     "GetTexScaleZone() could not get tex pal #%ld of group #%ld (\"%s\"): the group has only %ld palettes."},
    {"GetTexPseudoTransCutOff() failed: the given group ID (%ld) does not exist.",
     "GetTexPseudoTransCutOff() could not get tex pal #%ld of group #%ld (\"%s\"): the group has only %ld palettes."},
    {"GetTexTransType() failed: the given group ID (%ld) does not exist.",
     "GetTexTransType() could not get tex pal #%ld of group #%ld (\"%s\"): the group has only %ld palettes."},
    {"GetTexFilterMethod() failed: the given group ID (%ld) does not exist.",
     "GetTexFilterMethod() could not get tex pal #%ld of group #%ld (\"%s\"): the group has only %ld palettes."},
    {"GetTexDitherLevel() failed: the given group ID (%ld) does not exist.",
     "GetTexDitherLevel() could not get tex pal #%ld of group #%ld (\"%s\"): the group has only %ld palettes."},
    {"GetTexGamma() failed: the given group ID (%ld) does not exist.",
     "GetTexGamma() could not get tex pal #%ld of group #%ld (\"%s\"): the group has only %ld palettes."},
    {"GetTexPriority() failed: the given group ID (%ld) does not exist.",
     "GetTexPriority() could not get tex pal #%ld of group #%ld (\"%s\"): the group has only %ld palettes."},
};

}  // namespace

// Runs apply on one palette and drops its surfaces only when apply returns nonzero, its sign that
// the stored value changed. Setting the same value twice therefore costs no rebuild. Null entries
// are skipped, which lets the walks pass on whatever they find.
void VELDRAKON::its_ApplyToPalette(TexSetting setting, TEXPAL* p, const std::function<int(TEXPAL&)>& apply) {
  if (p == nullptr || apply(*p) == 0) return;
  p->Deactivate();
  its_TexturesCreated = 0;
  // A scaled palette changes the size of the tiles drawn from it.
  if (setting == kSetScale)
    for (const auto& layer : its_Layers)
      if (layer && layer->tileMap) layer->tileMap->SetDirty();
}

// Sends apply to the palettes that group and palette select. The result tells whether the address
// was valid, not whether any value changed: kVkOk also comes back when each palette already had
// the value. apply runs before this returns, so callers may capture their arguments by reference.
long VELDRAKON::its_ApplySetting(TexSetting setting, long group, long palette,
                                 const std::function<int(TEXPAL&)>& apply) {
  // The enum value is the row number, so a new setting needs its row at the same place in kSetters
  // as in TexSetting.
  const SetterTexts& t = kSetters[setting];
  if (group == kVkAllGroups) {
    if (palette == kVkAllPalettes) {
      // Goes straight over the engine's palette array without asking the group list, so it needs
      // neither a group head nor the shared cursor.
      for (TEXPAL* p : its_Palettes) its_ApplyToPalette(setting, p, apply);
      return kVkOk;
    }
    // The all-palettes value has been dealt with above, so a negative index here is a plain error.
    // It is refused before any group is touched.
    if (palette < 0) return kVkBadPalette;
    if (its_GroupHead == nullptr) return kVkOk;
    long id = 0;
    // This uses the group list's one iterator cursor, so apply must not start a ResetIterator and
    // NextGroup walk of its own: it would move the cursor and make this loop skip or repeat
    // groups.
    its_GroupHead->ResetIterator();
    while (its_GroupHead->NextGroup(&id) != 0) {
      const long count = its_GroupHead->GetNumPalettes(id);
      // A group that is too small earns a warning and the walk goes on. For palette 2 and groups
      // of 3, 1 and 5 palettes, the first and third group are set, the second is logged, and the
      // call still returns kVkOk.
      if (palette < count)
        its_ApplyToPalette(setting, its_GetPalette(id, palette), apply);
      else
        VkLogWarning(t.allGroups, palette, id, GetTexFileName(id), count);
    }
    return kVkOk;
  }
  // Must come before the count is read, since GetNumPalettes answers -1 for an id it does not find
  // and the range check below would then report the wrong error.
  if (IsValidGroupID(group) == 0) {
    VkLogError(t.noGroup, group);
    return kVkBadGroup;
  }
  const long count = its_GroupHead->GetNumPalettes(group);
  if (palette == kVkAllPalettes) {
    for (long i = 0; i < count; ++i) its_ApplyToPalette(setting, its_GetPalette(group, i), apply);
    return kVkOk;
  }
  if (palette < 0) return kVkBadPalette;
  // Valid indexes run from 0 to count - 1. With one named group an index beyond that is an error,
  // unlike in the walk over all groups, where it only warns.
  if (palette >= count) {
    VkLogError(t.beyond, palette, group, GetTexFileName(group), count);
    return kVkBadPalette;
  }
  its_ApplyToPalette(setting, its_GetPalette(group, palette), apply);
  return kVkOk;
}

// Finds the one palette a getter reads and puts the outcome in *status. On a bad group or index it
// logs the getter's own text and returns null, so the getters read nothing and hand the status on.
TEXPAL* VELDRAKON::its_GetterPalette(TexQuery query, long group, long palette, long* status) {
  const GetterTexts& t = kGetters[query];
  if (IsValidGroupID(group) == 0) {
    VkLogError(t.noGroup, group);
    *status = kVkBadGroup;
    return nullptr;
  }
  const long count = its_GroupHead->GetNumPalettes(group);
  // A negative index is logged with the same text as one past the end, whereas its_ApplySetting
  // refuses it without a message.
  if (palette < 0 || palette >= count) {
    VkLogError(t.beyond, palette, group, GetTexFileName(group), count);
    *status = kVkBadPalette;
    return nullptr;
  }
  *status = kVkOk;
  return its_GetPalette(group, palette);
}

// The pattern of the setters here: the lambda passes the values to the palette's own method, whose
// return value says whether anything changed, and its_ApplySetting does the addressing, the
// messages and the invalidation. For the scale alone it also marks the tile maps dirty.
long VELDRAKON::ScaleTexPalette(double x, double y, long group, long palette) {
  return its_ApplySetting(kSetScale, group, palette, [&](TEXPAL& p) { return p.SetScalers(x, y); });
}

long VELDRAKON::EnableTexEdgeCorrection(int flag, long group, long palette) {
  return its_ApplySetting(kSetEdgeCorrection, group, palette, [&](TEXPAL& p) { return p.EnableEdgeCorrection(flag); });
}

long VELDRAKON::SetTexScaleZone(double lowWidth, double highWidth, double lowHeight, double highHeight, long group,
                                long palette) {
  return its_ApplySetting(kSetScaleZone, group, palette,
                          [&](TEXPAL& p) { return p.SetScaleZone(lowWidth, highWidth, lowHeight, highHeight); });
}

long VELDRAKON::SetTexPseudoTransCutOff(long width, long height, int disable, long group, long palette) {
  return its_ApplySetting(kSetCutOff, group, palette, [&](TEXPAL& p) {
    return p.SetPseudoTransCutOff(static_cast<int32_t>(width), static_cast<int32_t>(height), disable);
  });
}

// Translates the public value through kTransMap, so 11 is stored as 4. This happens before the
// group is looked at, so a wrong value returns kVkBadValue even when the group id is wrong as
// well.
long VELDRAKON::SetTexTransType(unsigned long type, long group, long palette) {
  int32_t method = 0;
  if (!texsettings::ToInternal(texsettings::kTransMap, type, &method)) {
    VkLogError("SetTexTransType() failed: an invalid transparency method was given.");
    return kVkBadValue;
  }
  return its_ApplySetting(kSetTransType, group, palette, [&](TEXPAL& p) {
    // The lambda compares for itself and returns 0 or 1, because that return value alone decides
    // whether the palette is torn down and rebuilt.
    if (p.GetTransType() == static_cast<uint32_t>(method)) return 0;
    p.SetTransType(static_cast<uint32_t>(method));
    return 1;
  });
}

// A nonzero force sets the filter even on a locked palette and leaves it locked, so later calls
// without force cannot replace it. Without force the lock is left as it was.
long VELDRAKON::SetTexFilterMethod(unsigned long filter, int force, long group, long palette) {
  int32_t method = 0;
  if (!texsettings::ToInternal(texsettings::kFilterMap, filter, &method)) {
    VkLogError("SetTexFilterMethod() failed: an invalid filter method was given.");
    return kVkBadValue;
  }
  return its_ApplySetting(kSetFilter, group, palette, [&](TEXPAL& p) {
    // The filter is already the wanted one, so at most the lock is closed. Returning 0 keeps the
    // surfaces, as a lock alone changes no pixels.
    if (p.GetFilterMethod() == static_cast<uint32_t>(method)) {
      if (force != 0) p.LockFilterMethod(1);
      return 0;
    }
    // A locked palette keeps its filter without force, yet is still rebuilt.
    if (force != 0) p.LockFilterMethod(0);
    // With force the lock has just been opened for this write and is closed again right after it.
    // Moving either step would leave the old filter in place or the new one unprotected.
    p.SetFilterMethod(static_cast<uint32_t>(method));
    if (force != 0) p.LockFilterMethod(1);
    return 1;
  });
}

long VELDRAKON::SetTexDitherLevel(unsigned long level, long group, long palette) {
  // Clamped rather than refused, so no level is an error. The comparison is made on the full
  // unsigned long before the cast; casting first could wrap a huge level round to a small one
  // where long has 64 bits.
  const uint32_t stored =
      level > TexPalValue::kMaxDitherLevel ? TexPalValue::kMaxDitherLevel : static_cast<uint32_t>(level);
  return its_ApplySetting(kSetDither, group, palette, [&](TEXPAL& p) { return p.SetDitherLevel(stored); });
}

long VELDRAKON::SetTexGamma(double red, double green, double blue, long group, long palette) {
  return its_ApplySetting(kSetGamma, group, palette, [&](TEXPAL& p) { return p.SetGamma(red, green, blue); });
}

// Enabling and disabling are two rows of the settings table rather than one with a flag, so that
// each logs under its own method name.
long VELDRAKON::EnableTexPalette(long group, long palette) {
  return its_ApplySetting(kSetEnable, group, palette, [](TEXPAL& p) { return p.Enable(); });
}

long VELDRAKON::DisableTexPalette(long group, long palette) {
  return its_ApplySetting(kSetDisable, group, palette, [](TEXPAL& p) { return p.Disable(); });
}

// Several public values share one stored value: 9, 10, 11 and 14 become 1, while 12 and 13 become
// 0. Going from 9 to 10 therefore finds the stored value equal and rebuilds nothing.
long VELDRAKON::SetTexPriority(unsigned long priority, long group, long palette) {
  int32_t stored = 0;
  if (!texsettings::ToInternal(texsettings::kPriorityMap, priority, &stored)) {
    VkLogError("SetTexPriority() was passed an invalid priority.");
    return kVkBadValue;
  }
  return its_ApplySetting(kSetPriority, group, palette, [&](TEXPAL& p) {
    if (p.GetPriority() == stored) return 0;
    p.SetPriority(stored);
    return 1;
  });
}

// The pattern of the getters here: the outputs are written only when its_GetterPalette finds a
// palette. On an error they keep what the caller had in them, so check the returned status before
// using them.
long VELDRAKON::GetTexScalers(double* x, double* y, long group, long palette) {
  long status = 0;
  if (const TEXPAL* p = its_GetterPalette(kGetScale, group, palette, &status)) p->GetScalers(x, y);
  return status;
}

long VELDRAKON::GetTexScaleZone(double* lowWidth, double* highWidth, double* lowHeight, double* highHeight, long group,
                                long palette) {
  long status = 0;
  if (const TEXPAL* p = its_GetterPalette(kGetScaleZone, group, palette, &status))
    p->GetScaleZone(lowWidth, highWidth, lowHeight, highHeight);
  return status;
}

long VELDRAKON::GetTexPseudoTransCutOff(long* width, long* height, int* flag, long group, long palette) {
  long status = 0;
  if (const TEXPAL* p = its_GetterPalette(kGetCutOff, group, palette, &status)) {
    // The palette reports 32-bit values while the public interface uses long, so they pass through
    // locals. That also lets the caller give null for each output it does not want.
    int32_t w = 0, h = 0, f = 0;
    p->GetPseudoTransCutOff(&w, &h, &f);
    if (width != nullptr) *width = w;
    if (height != nullptr) *height = h;
    if (flag != nullptr) *flag = f;
  }
  return status;
}

// Turns the stored value back through kTransMap, so 4 is reported as 11; a stored value with no
// row is reported as None. A null type is allowed and makes the call a mere check of the address.
long VELDRAKON::GetTexTransType(unsigned long* type, long group, long palette) {
  long status = 0;
  if (const TEXPAL* p = its_GetterPalette(kGetTransType, group, palette, &status); p != nullptr && type != nullptr)
    *type = texsettings::ToPublic(texsettings::kTransMap, static_cast<int32_t>(p->GetTransType()), TexTransType::None);
  return status;
}

long VELDRAKON::GetTexFilterMethod(unsigned long* filter, int* locked, long group, long palette) {
  long status = 0;
  if (const TEXPAL* p = its_GetterPalette(kGetFilter, group, palette, &status)) {
    if (filter != nullptr)
      *filter = texsettings::ToPublic(texsettings::kFilterMap, static_cast<int32_t>(p->GetFilterMethod()),
                                      TexFilterMethod::None);
    // Any nonzero lock state is reported as exactly 1.
    if (locked != nullptr) *locked = p->IsFilterLocked() != 0 ? 1 : 0;
  }
  return status;
}

long VELDRAKON::GetTexDitherLevel(unsigned long* level, long group, long palette) {
  long status = 0;
  if (const TEXPAL* p = its_GetterPalette(kGetDither, group, palette, &status); p != nullptr && level != nullptr)
    *level = p->GetDitherLevel();
  return status;
}

long VELDRAKON::GetTexGamma(double* red, double* green, double* blue, long group, long palette) {
  long status = 0;
  if (const TEXPAL* p = its_GetterPalette(kGetGamma, group, palette, &status)) p->GetGamma(red, green, blue);
  return status;
}

// Has no output parameter: the return value is the stored priority when the palette is found and
// the status code otherwise. The number is the internal one, not a public value from kPriorityMap.
long VELDRAKON::GetTexPriority(long group, long palette) {
  long status = 0;
  const TEXPAL* p = its_GetterPalette(kGetPriority, group, palette, &status);
  return p != nullptr ? p->GetPriority() : status;
}

// Sets the size of the null palette's textures, remakes that palette if the surfaces exist, and
// has the tile maps work out their tile sizes again. Invalid sizes are refused before anything is
// stored.
long VELDRAKON::SetNullTexSize(long width, long height) {
  if (width < 1 || height < 1) {
    VkLogError("SetNullTexSize() was passed invalid parameters (%ld, %ld): width and height must be greater than zero.",
               width, height);
    return kVkBadValue;
  }
  // A size equal to the ideal resolution is still accepted; only a larger one is refused.
  if (width > its_IdealWidth || height > its_IdealHeight) {
    VkLogError(
        "SetNullTexSize() was passed invalid parameters (%ld, %ld):  A null tex width and height must be less "
        "than ideal resolution (%ld, %ld)",
        width, height, its_IdealWidth, its_IdealHeight);
    return kVkBadValue;
  }
  // Height goes in the upper 16 bits and width in the lower 16, so 64 by 32 is stored as
  // 0x00200040. A width above 65535 would run into the height.
  its_NullTexSize = static_cast<unsigned long>(height) << 16 | static_cast<unsigned long>(width);
  // Before the surfaces are ready the size is only stored. Its new value must be in place before
  // its_MakeNullPalette is called.
  if (its_SurfacesReady != 0 && its_MakeNullPalette() != kVkOk) {
    VkLogError("[EXCEPTION] SetNullTexSize() failed: Could not generate null textures.");
    // Without null textures there is nothing to draw for an unresolved reference, so both flags
    // are cleared. The return also skips the tile maps, which keep their old sizes.
    its_SurfacesReady = 0;
    its_CompositionAllowed = 0;
    return kVkFailed;
  }
  for (const auto& layer : its_Layers)
    if (layer && layer->tileMap) layer->tileMap->RecomputeTileSize();
  return kVkOk;
}
