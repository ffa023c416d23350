/*
 * Keeps the Video page's lists, slider and text in step with the settings variables and passes
 * render settings on to the engine. The adapter decides which modes exist; they give the sizes on
 * the slider, the depths and, for one size, the refresh rates. The handlers therefore refill a
 * list before selecting in it, and keep the outcome in the settings variables. The depth tables in
 * the Pregame() state translate between list positions and bit counts, and hold only for the depth
 * list filled last.
 */
#include "pregame/pregame_video.h"

#include <algorithm>
#include <string>
#include <vector>

#include "base/registry_settings.h"
#include "engine/veldrakon.h"
#include "game/game.h"
#include "platform/controls.h"
#include "pregame/mode_lists.h"
#include "pregame/mode_texts.h"
#include "pregame/pregame_state.h"

namespace {

// The lowest 32-bit long, -2147483648. It is written as a subtraction because 2147483648 by itself
// does not fit a 32-bit long, and the minus sign applies only after the literal is read.
constexpr long kAllGroups = -2147483647L - 1;
constexpr long kAllPalettes = -1;
constexpr unsigned long kMaintainAspect = 1, kStretchToScreen = 4;
// Indexed by the method number given to ApplyFilter: 0 gives 7 and 3 gives 6.
constexpr unsigned long kFilterMethods[] = {7, 8, 5, 6};
constexpr float kGammaFactor = 0.01f;
// Ascending, so the last entry of the depth list is the deepest. The has array in FillDepthChoices
// must keep the same order.
constexpr uint32_t kDepths[] = {15, 16, 24, 32};
constexpr uint32_t kStartWidth = 640, kStartHeight = 480, kStartRefresh = 60;

VELDRAKON& Engine() { return Pregame().game->engine; }
std::vector<DisplayMode> Modes(unsigned device) { return DeviceModes(Engine(), device); }

// The full-screen group: enabled only while "&Full Screen" is checked.
constexpr int kFullScreenGroup[] = {1018,
                                    1019,
                                    1040,
                                    1020,
                                    kAdapterListId,
                                    kDepthListId,
                                    kRefreshListId,
                                    1041,
                                    1021,
                                    1042,
                                    kResolutionTextId,
                                    1045,
                                    1046,
                                    kResolutionSliderId};

}  // namespace

// Leaves the selection to the caller, which must choose an entry after each refill.
int FillRefreshChoices(unsigned device, uint32_t width, uint32_t height) {
  auto& s = Pregame();
  s.refreshRates = RefreshRates(Modes(device), width, height);
  std::vector<std::string> texts;
  for (uint32_t r : s.refreshRates) texts.push_back(RefreshText(r));
  FillList(kRefreshListId, texts);
  return static_cast<int>(texts.size());
}

uint32_t SelectRefresh(uint32_t hertz) {
  const auto entries = Entries(kRefreshListId);
  if (entries.empty()) return 0;
  const int found = hertz == 0 ? 0 : FindEntryWithPrefix(entries, hertz);
  const int index = std::max(found, 0);
  SelectEntry(kRefreshListId, index);
  return LeadingNumber(entries[static_cast<size_t>(index)]);
}

// List positions skip the missing depths, so two tables record the mapping. A device with only 16
// and 32 bits gets indexToDepth 16, 32, 0, 0, with depthToIndex[16] = 0 and depthToIndex[32] = 1,
// and the function returns 32.
uint32_t FillDepthChoices(unsigned device) {
  auto& s = Pregame();
  DepthSet present;
  DepthsPresent(Modes(device), &present);
  const bool has[] = {present.has15, present.has16, present.has24, present.has32};
  std::vector<std::string> texts;
  s.indexToDepth.fill(0);
  s.depthToIndex.fill(0);
  for (size_t i = 0; i < std::size(kDepths); ++i) {
    if (!has[i]) continue;
    s.indexToDepth[texts.size()] = kDepths[i];
    s.depthToIndex[kDepths[i]] = static_cast<uint8_t>(texts.size());
    texts.push_back(DepthText(kDepths[i]));
  }
  FillList(kDepthListId, texts);
  // Without any depth the current BPP goes back, so a caller that stores the result changes
  // nothing.
  if (texts.empty()) return BPP;
  SelectEntry(kDepthListId, static_cast<int>(texts.size()) - 1);
  return s.indexToDepth[texts.size() - 1];
}

void SelectDepth(uint32_t bpp) {
  // A depth that is not in the list has 0 in the table and so selects the first entry.
  if (bpp < Pregame().depthToIndex.size()) SelectEntry(kDepthListId, Pregame().depthToIndex[bpp]);
}

void ShowResolution(unsigned device, uint32_t width, uint32_t height) {
  const auto modes = Modes(device);
  const int sizes = CountResolutions(modes);
  // Slider positions start at 0: five sizes give the range 0 to 4. Both max calls keep an empty
  // mode list or an index of 0 from producing a negative value.
  SetSlider(kResolutionSliderId, 0, std::max(sizes - 1, 0), std::max(ResolutionIndex(modes, width, height) - 1, 0));
  SetText(kResolutionTextId, ResolutionText(width, height));
}

void EnableFullScreenGroup(bool on) {
  for (int id : kFullScreenGroup) Enable(id, on);
}

void ApplyRenderSizing(uint32_t aspect) { Engine().SetAspectCorrection(aspect ? kMaintainAspect : kStretchToScreen); }
void ApplyDither(uint32_t level) { Engine().SetTexDitherLevel(level, kAllGroups, kAllPalettes); }

void ApplyFilter(uint32_t method) {
  if (method < std::size(kFilterMethods))
    Engine().SetTexFilterMethod(kFilterMethods[method], 0, kAllGroups, kAllPalettes);
}

void ApplyGamma(uint32_t percent) {
  // The percentage becomes a factor, 150 giving about 1.5, used alike for all three channels.
  const double g = static_cast<float>(percent) * kGammaFactor;
  Engine().SetGlobalGamma(g, g, g);
}

void OpenVideoPage() {
  std::vector<std::string> adapters;
  for (long d = 0; d < Engine().GetNumDevices(); ++d) {
    // Cleared for each device, so a name from the previous round cannot carry over.
    char name[256] = {};
    Engine().GetDeviceDesc(static_cast<unsigned>(d), name);
    adapters.emplace_back(name);
  }
  FillList(kAdapterListId, adapters);
  SelectEntry(kAdapterListId, 0);
  WIDTH = kStartWidth;
  HEIGHT = kStartHeight;
  ShowResolution(0, WIDTH, HEIGHT);
  FillRefreshChoices(0, WIDTH, HEIGHT);
  REFRESH = SelectRefresh(kStartRefresh);
  BPP = FillDepthChoices(0);
}

void OnAdapterChosen() {
  auto& s = Pregame();
  DEVICE = static_cast<uint32_t>(std::max(SelectedEntry(kAdapterListId), 0));
  // Choosing the same adapter again stops here, which keeps the size, depth and rate already
  // picked.
  if (static_cast<int32_t>(DEVICE) == s.lastAdapter) return;
  s.lastAdapter = static_cast<int32_t>(DEVICE);
  BPP = FillDepthChoices(DEVICE);
  const auto modes = Modes(DEVICE);
  const int sizes = CountResolutions(modes);
  uint32_t w = WIDTH, h = HEIGHT;  // kept when the device has no sizes
  // A new adapter starts in the middle of its sizes: with seven, the slider runs from 0 to 6 and
  // stands at 3. The refresh list below is treated the same way.
  NthResolution(modes, sizes / 2, &w, &h);
  SetSlider(kResolutionSliderId, 0, std::max(sizes - 1, 0), sizes / 2);
  SetText(kResolutionTextId, ResolutionText(w, h));
  WIDTH = w;
  HEIGHT = h;
  const int rates = FillRefreshChoices(DEVICE, w, h);
  if (rates == 0) {
    REFRESH = 0;
    return;
  }
  SelectEntry(kRefreshListId, rates / 2);
  REFRESH = LeadingNumber(EntryText(kRefreshListId, rates / 2));
}

void OnResolutionSlider() {
  auto& s = Pregame();
  const int adapter = std::max(SelectedEntry(kAdapterListId), 0);
  const auto modes = Modes(static_cast<unsigned>(adapter));
  uint32_t w = WIDTH, h = HEIGHT;
  NthResolution(modes, SliderPosition(kResolutionSliderId), &w, &h);
  SetText(kResolutionTextId, ResolutionText(w, h));
  WIDTH = w;
  HEIGHT = h;
  const int depthIndex = std::clamp(SelectedEntry(kDepthListId), 0, 3);
  // Read before the list is refilled below, because the old rate serves as the wish in the search
  // for the nearest mode.
  const auto refresh = LeadingNumber(EntryText(kRefreshListId, SelectedEntry(kRefreshListId)));
  const long m = Engine().FindNearestMode(static_cast<unsigned>(adapter), static_cast<int>(w), static_cast<int>(h),
                                          static_cast<int>(s.indexToDepth[static_cast<size_t>(depthIndex)]),
                                          static_cast<int>(refresh));
  // No mode found: the depth and rate stay as they were.
  if (m >= 0) {
    REFRESH =
        static_cast<uint32_t>(Engine().GetModeRefreshRate(static_cast<unsigned>(adapter), static_cast<unsigned>(m)));
    BPP = static_cast<uint32_t>(Engine().GetModeBitDepth(static_cast<unsigned>(adapter), static_cast<unsigned>(m)));
  }
  // The rates depend on the size, so the list is rebuilt first and the rate selected afterwards.
  FillRefreshChoices(DEVICE, WIDTH, HEIGHT);
  SelectDepth(BPP);
  if (Entries(kRefreshListId).empty())
    REFRESH = 0;
  else
    SelectRefresh(REFRESH);
}
