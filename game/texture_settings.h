// The configured texture filter and dither level, applied to texture groups as they load.
#pragma once

class VELDRAKON;

// FILTERMETHOD 0-3 as the engine's filters (none, bilinear, bicubic, bicubic 2) on the group's
// palettes; any other value leaves the filter alone.
void ApplyTexFilterSetting(VELDRAKON& engine, long group);
// DITHERLEVEL on every group.
void ApplyTexDitherSetting(VELDRAKON& engine);
