// The EffectType values the effects themselves start or play apart.
#pragma once
#include <cstdint>

inline constexpr int32_t kEffectBeamTrail = 1;
inline constexpr int32_t kEffectSmallBlast = 2;
inline constexpr int32_t kEffectRepairSparks = 9;
inline constexpr int32_t kEffectSmokePuff = 10;
// PuffEmitter::IsTrail tests for the whole range from 13 to 17, so these five values must stay
// contiguous, and a new value placed among them would be handled as a trail.
inline constexpr int32_t kEffectMissileTrail = 13;
inline constexpr int32_t kEffectRepeaterTrail = 14;
inline constexpr int32_t kEffectSlowTrail = 15;
inline constexpr int32_t kEffectDebrisTrail = 16;
inline constexpr int32_t kEffectLaunchTrail = 17;
inline constexpr int32_t kEffectItemFlash = 19;
