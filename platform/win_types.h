// The Windows type names that the engine's and the game's signatures use, defined our way:
// a window handle is a pointer to our own window object, a RECT is four longs.
#pragma once
#include <cstdint>

namespace plat {
class Window;
struct DeviceContextImpl;
}  // namespace plat

using BOOL = int;
using BYTE = uint8_t;
using WORD = uint16_t;
using DWORD = uint32_t;
using UINT = unsigned int;
using LONG = long;
using WPARAM = uintptr_t;
using LPARAM = intptr_t;
using LRESULT = intptr_t;
using HWND = plat::Window*;
using HDC = plat::DeviceContextImpl*;
using COLORREF = uint32_t;  // 0x00BBGGRR

struct RECT {
  long left = 0, top = 0, right = 0, bottom = 0;
};
struct POINT {
  long x = 0, y = 0;
};
struct SIZE {
  long cx = 0, cy = 0;
};

constexpr COLORREF RGB(uint8_t r, uint8_t g, uint8_t b) { return COLORREF{r} | COLORREF{g} << 8 | COLORREF{b} << 16; }
constexpr WORD LOWORD(uintptr_t v) { return static_cast<WORD>(v & 0xFFFF); }
constexpr WORD HIWORD(uintptr_t v) { return static_cast<WORD>((v >> 16) & 0xFFFF); }
constexpr LPARAM MAKELPARAM(int lo, int hi) {
  return static_cast<LPARAM>(static_cast<uint32_t>((lo & 0xFFFF) | (static_cast<uint32_t>(hi & 0xFFFF) << 16)));
}

using WNDPROC = LRESULT (*)(HWND, UINT, WPARAM, LPARAM);
