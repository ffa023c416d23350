/*
 * Hands the configured filter to one texture group and the dither level to all groups, both across
 * all palettes.
 */
#include "game/texture_settings.h"

#include <iterator>

#include "base/registry_settings.h"
#include "engine/veldrakon.h"

namespace {
constexpr unsigned long kFilterOfSetting[] = {TexFilterMethod::None, TexFilterMethod::Bilinear,
                                              TexFilterMethod::Bicubic, TexFilterMethod::Bicubic2};
}  // namespace

void ApplyTexFilterSetting(VELDRAKON& engine, long group) {
  // The setting indexes the table directly, so this bound keeps a value of 4 or more from reading
  // past its end.
  if (FILTERMETHOD < std::size(kFilterOfSetting))
    engine.SetTexFilterMethod(kFilterOfSetting[FILTERMETHOD], 0, group, kVkAllPalettes);
}

void ApplyTexDitherSetting(VELDRAKON& engine) { engine.SetTexDitherLevel(DITHERLEVEL, kVkAllGroups, kVkAllPalettes); }
