#include "game/texture_settings.h"

#include <iterator>

#include "engine/veldrakon.h"
#include "base/registry_settings.h"

namespace {
constexpr unsigned long kFilterOfSetting[] = {TexFilterMethod::None, TexFilterMethod::Bilinear,
                                              TexFilterMethod::Bicubic, TexFilterMethod::Bicubic2};
}  // namespace

void ApplyTexFilterSetting(VELDRAKON& engine, long group) {
  if (FILTERMETHOD < std::size(kFilterOfSetting))
    engine.SetTexFilterMethod(kFilterOfSetting[FILTERMETHOD], 0, group, kVkAllPalettes);
}

void ApplyTexDitherSetting(VELDRAKON& engine) {
  engine.SetTexDitherLevel(DITHERLEVEL, kVkAllGroups, kVkAllPalettes);
}
