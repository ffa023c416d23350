// What the settings dialog keeps while it runs and between its runs.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/window.h"
#include "pregame/skin_bitmap.h"

class Game;

// Controls made at run time.
constexpr int kTabControlId = 10;
constexpr int kGammaSliderId = 11;
constexpr int kResolutionSliderId = 12;
constexpr int kMouseSliderId = 13;
constexpr int kEffectsSliderId = 14;
constexpr int kMusicSliderId = 15;
constexpr int kBalanceSliderId = 16;

constexpr int kAdapterListId = 1034;
constexpr int kRefreshListId = 1036;
constexpr int kDepthListId = 1037;
constexpr int kSizingListId = 1038;
constexpr int kFilterListId = 1039;
constexpr int kDitherListId = 1044;
constexpr int kSoundDeviceListId = 1121;
constexpr int kChannelListId = 1123;
constexpr int kResolutionTextId = 1043;
constexpr int kGammaTextId = 1048;
constexpr int kSampleFrameId = 1052;

// One instance lives for the whole program. Open resets fields such as quit, closing and page for
// each run, while others such as cameras and stepTaken carry over.
struct PregameState {
  Game* game = nullptr;
  HWND dialog = nullptr;
  uint8_t quit = 0;
  // Set by ClosePregameDialog; it stops the sample's drawing and a second close.
  uint32_t closing = 0;
  uint32_t sampleShown = 0;
  uint32_t displayTest = 0;
  int8_t page = -1;
  // The tab last accepted by OnPageChange, which goes back to it when unbound keys forbid leaving
  // tab 3.
  int32_t rememberedTab = 0;
  int32_t lastAdapter = -1;
  // The BPP value for each entry of the depth list; OnListChosen clamps its index to these four
  // slots.
  std::array<uint32_t, 4> indexToDepth{};
  std::array<uint8_t, 33> depthToIndex{};
  std::vector<uint32_t> refreshRates;
  Bitmap skin{0, 0, 4};
  RECT sample{};
  // Two positions in turn: the first pair for layer 0, the second for layer 1.
  std::array<float, 4> cameras{};
  // Has no meaning until stepTaken is set by the first animation call.
  uint32_t lastStepMs = 0;
  bool stepTaken = false;
  WNDPROC minimizeProc = nullptr;
  WNDPROC closeProc = nullptr;
};

PregameState& Pregame();

// Lists and controls by id.
void FillList(int id, const std::vector<std::string>& entries);
void SelectEntry(int id, int index);
int SelectedEntry(int id);
std::string EntryText(int id, int index);
std::vector<std::string> Entries(int id);
void SetSlider(int id, int minimum, int maximum, int position);
int SliderPosition(int id);
void SetCheck(int id, bool checked);
bool Checked(int id);
void Enable(int id, bool on);
void SetText(int id, const std::string& text);
