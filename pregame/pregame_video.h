// The Video page: its mode lists, the full-screen group, and the engine's render settings.
#pragma once
#include <cstdint>

// The refresh list for the size, each rate's text; returns the rates' count.
int FillRefreshChoices(unsigned device, uint32_t width, uint32_t height);
// Selects the entry that begins with the rate's digits (entry 0 for 0 or when none does) and
// returns the rate the selected entry stands for (0 for an empty list).
uint32_t SelectRefresh(uint32_t hertz);
// The colour list and its two tables for the device's depths; selects the deepest and returns it.
uint32_t FillDepthChoices(unsigned device);
void SelectDepth(uint32_t bpp);
// The resolution slider's range for the device, its position and the resolution text.
void ShowResolution(unsigned device, uint32_t width, uint32_t height);
void EnableFullScreenGroup(bool on);
void ApplyRenderSizing(uint32_t aspect);
void ApplyDither(uint32_t level);
void ApplyFilter(uint32_t method);
void ApplyGamma(uint32_t percent);

// The Video page's opening and its answers to the lists and sliders.
void OpenVideoPage();
void OnAdapterChosen();
void OnResolutionSlider();
