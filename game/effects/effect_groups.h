// The effect groups: each effect type draws its particles and its emitter from the free lists
// of one group, whose classes play it.
#pragma once
#include <cstddef>
#include <cstdint>

enum class EffectGroup : uint8_t { Default, Blast, Puff, Flash, Trail, Debris, Spray, Mark };
inline constexpr size_t kEffectGroups = 8;

constexpr EffectGroup GroupOf(int64_t type) {
  if (type >= 2 && type <= 7) return EffectGroup::Blast;
  if (type >= 9 && type <= 17) return EffectGroup::Puff;
  if (type == 18 || type == 19) return EffectGroup::Flash;
  if (type == 0 || type == 1) return EffectGroup::Trail;
  if (type == 20) return EffectGroup::Debris;
  if (type == 22) return EffectGroup::Spray;
  if (type == 24) return EffectGroup::Mark;
  return EffectGroup::Default;
}

constexpr size_t GroupIndex(EffectGroup group) { return static_cast<size_t>(group); }
