// MODELIST: one device's display modes, sorted by pixel count, then depth, then refresh rate,
// with the text the settings dialog shows for each.
#pragma once

#include <string>
#include <vector>

#include "platform/display.h"

// 15, 16, 24 or 32 for a reported bit count; with masks, a 16-bit layout that is not exactly
// 0xFFFF counts as 15.
long VkNormaliseDepth(unsigned long bits);
long VkNormaliseDepth(const plat::PixelFormat& format);
// "%ld by %ld pixels, ..." as the mode list shows it.
std::string VkModeDescription(unsigned long width, unsigned long height, long depth, unsigned long refresh);

class MODELIST {
public:
  static constexpr int kStaticTextSize = 256;

  // The mode as the platform reports it. 0, or -1 when it cannot be stored.
  int AddMode(const plat::DisplayMode& mode);
  long GetWidth(int mode) const;
  long GetHeight(int mode) const;
  long GetBitDepth(int mode) const;
  long GetRefreshRate(int mode) const;
  // At most 255 characters and a terminator; the length copied, -1 for a mode that does not exist.
  long GetDesc(int mode, char* out) const;
  char* GetDescStatic(int mode) const;
  int GetSurfaceDesc(int mode, plat::DisplayMode* out) const;
  int GetNumModes() const { return static_cast<int>(nodes_.size()); }
  int IsDefaultRefreshAvailable(int mode) const;
  // 0-based index of the nearest mode, -1 without modes. All comparisons are unsigned.
  long FindNearestMode(unsigned long width, unsigned long height, unsigned long bpp, unsigned long refresh) const;

private:
  struct Node {
    int index = 0;  // 1-based
    std::string description;
    plat::DisplayMode surface;
    unsigned long width = 0, height = 0, pixels = 0;
    long depth = 0;
    unsigned long refresh = 0;
  };
  const Node* At(int mode) const;
  void its_Renumber();
  std::vector<Node> nodes_;
};
