// The 32-bit command word of a mech. Its bits and masks travel between peers, so they are
// written as the numbers they are.
#pragma once
#include <cstdint>

namespace CommandBits {
inline constexpr uint32_t kMoveUp = 0x1;
inline constexpr uint32_t kMoveDown = 0x2;
inline constexpr uint32_t kMoveLeft = 0x4;
inline constexpr uint32_t kMoveRight = 0x8;
inline constexpr uint32_t kDashUp = 0x10;
inline constexpr uint32_t kDashDown = 0x20;
inline constexpr uint32_t kDashLeft = 0x40;
inline constexpr uint32_t kDashRight = 0x80;
inline constexpr uint32_t kUseItem = 0x100;
inline constexpr uint32_t kPrimaryFire = 0x200;
inline constexpr uint32_t kSecondaryFire = 0x400;
inline constexpr uint32_t kNextWeapon = 0x800;
inline constexpr uint32_t kPreviousWeapon = 0x1000;
inline constexpr uint32_t kChat = 0x2000;
inline constexpr uint32_t kTaunt1 = 0x4000;
inline constexpr uint32_t kTaunt2 = 0x8000;
inline constexpr uint32_t kTaunt3 = 0x10000;
inline constexpr uint32_t kTaunt4 = 0x20000;
inline constexpr uint32_t kScores = 0x40000000;
inline constexpr uint32_t kQuit = 0x80000000;

// Movement, dashes, item and fire bits, and the unnamed bits 18-29 (the weapon steps stay
// local): the previous-frame copy and what a host forwards.
inline constexpr uint32_t kForwardedMask = 0x3FFC07FF;
// Movement, item and fire bits, and the unnamed bits 18-29: the test for a changed word.
inline constexpr uint32_t kChangeMask = 0x3FFC070F;
// What a keyboard poll keeps of the word: the mouse's fire and weapon bits.
inline constexpr uint32_t kMouseBits = 0x1E00;
}  // namespace CommandBits

// The bit each of the 14 key bindings sets, in binding order.
inline constexpr uint32_t kBindingBits[14] = {
    CommandBits::kMoveUp,  CommandBits::kMoveDown,   CommandBits::kMoveLeft,       CommandBits::kMoveRight,
    CommandBits::kUseItem, CommandBits::kNextWeapon, CommandBits::kPreviousWeapon, CommandBits::kChat,
    CommandBits::kTaunt1,  CommandBits::kTaunt2,     CommandBits::kTaunt3,         CommandBits::kTaunt4,
    CommandBits::kScores,  CommandBits::kQuit,
};
