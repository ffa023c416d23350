// The notice drawn while the desktop is in a depth the engine cannot render to.
#pragma once

#include <cstring>

constexpr const char* kVkNoticeFirstLine = "This screen mode is not currently supported.";
constexpr const char* kVkNoticeSecondLine = "Set your desktop to a high-color mode.";

// The serif face's height: the first line spans about the area's width, and the two lines fit
// in half its height.
inline long VkInvalidNoticeFontHeight(long areaWidth, long areaHeight) {
  const double perCharacter = 0.37037037037037035;
  long height = static_cast<long>(static_cast<double>(areaWidth) /
                                  (static_cast<double>(std::strlen(kVkNoticeFirstLine)) * perCharacter));
  if (height > areaHeight / 2) height = areaHeight / 2;
  return height;
}
