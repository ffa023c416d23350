// The texts of the Video page's lists and of the mode window, and the prefix search by which
// a stored number selects a list entry.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// "Hardware Default" for 0, else "75 Hertz".
std::string RefreshText(uint32_t hertz);
// "32768 Colors", "65536 Colors", "16777216 colors", "True Color"; empty for another depth.
std::string DepthText(uint32_t bpp);
// "640 by 480 pixels".
std::string ResolutionText(uint32_t width, uint32_t height);
// "45 Channels".
std::string ChannelText(uint32_t channels);
// "(device)    mode" into out of outSize bytes, cut to fit and always terminated.
void ModeEntryText(const char* device, const char* mode, char* out, size_t outSize);
// The number an entry's text begins with (0 for "Hardware Default").
uint32_t LeadingNumber(const std::string& text);
// The first entry that begins with the decimal digits of value; -1 when none does.
int FindEntryWithPrefix(const std::vector<std::string>& entries, uint32_t value);
