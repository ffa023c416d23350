/*
 * Formats mode values as list texts and gets from a text back to its number, or from a number to
 * its entry.
 */
#include "pregame/mode_texts.h"

#include <cstdio>
#include <cstdlib>

std::string RefreshText(uint32_t hertz) { return hertz == 0 ? "Hardware Default" : std::to_string(hertz) + " Hertz"; }

std::string DepthText(uint32_t bpp) {
  switch (bpp) {
    case 15: return "32768 Colors";
    case 16: return "65536 Colors";
    case 24: return "16777216 colors";
    case 32: return "True Color";
    default: return {};
  }
}

std::string ResolutionText(uint32_t width, uint32_t height) {
  return std::to_string(width) + " by " + std::to_string(height) + " pixels";
}

std::string ChannelText(uint32_t channels) { return std::to_string(channels) + " Channels"; }

void ModeEntryText(const char* device, const char* mode, char* out, size_t outSize) {
  if (outSize == 0) return;
  std::snprintf(out, outSize, "(%s)    %s", device ? device : "", mode ? mode : "");
}

uint32_t LeadingNumber(const std::string& text) {
  // Parsing stops at the first character that is no digit, so "75 Hertz" gives 75.
  return static_cast<uint32_t>(std::strtoul(text.c_str(), nullptr, 10));
}

int FindEntryWithPrefix(const std::vector<std::string>& entries, uint32_t value) {
  // Only leading digits are compared: 60 finds "60 Hertz", but so would 6, and 0 does not find
  // "Hardware Default".
  const std::string digits = std::to_string(value);
  for (size_t i = 0; i < entries.size(); ++i)
    if (entries[i].starts_with(digits)) return static_cast<int>(i);
  return -1;
}
