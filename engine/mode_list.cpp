/*
 * Keeps display modes in sorted order and answers lookups by 0-based position. AddMode normalises
 * the depth, builds the text and inserts the node at its sorted place, and FindNearestMode relies
 * on that order to scan runs of equal pixel count and depth. The getters go through At, which
 * turns a bad position into null and so into their failure value. Positions shift when a mode is
 * added, so a number obtained earlier may then name another mode.
 */
#include "engine/mode_list.h"

#include <cstdio>
#include <cstring>

long VkNormaliseDepth(unsigned long b) {
  if (b < 15) return 15;
  if (b > 32) return 32;
  // A tie goes to the deeper format: 19 gives 16 (3 against 5), but 20 gives 24 (4 against 4). The
  // next line treats 28 the same way and gives 32.
  if (b >= 17 && b <= 23) return (b - 16 < 24 - b) ? 16 : 24;
  if (b >= 25 && b <= 31) return (b - 24 < 32 - b) ? 24 : 32;
  return static_cast<long>(b);
}

long VkNormaliseDepth(const plat::PixelFormat& format) {
  long depth = VkNormaliseDepth(static_cast<unsigned long>(format.bitsPerPixel));
  // A 5-6-5 layout has masks that join to 0xFFFF and stays 16; a 5-5-5 layout joins to 0x7FFF and
  // becomes 15.
  if (depth == 16 && (format.redMask | format.greenMask | format.blueMask) != 0xFFFF) depth = 15;
  return depth;
}

namespace {
const char* ColourText(long depth) {
  switch (depth) {
    case 15: return "32767    Colors,";
    case 16: return "65536    Colors,";
    case 24: return "16777216 Colors,";
    case 32: return "TRUE     Colors,";
    default: return "INVALID MODE";
  }
}
}  // namespace

std::string VkModeDescription(unsigned long width, unsigned long height, long depth, unsigned long refresh) {
  char text[200];
  const char* colours = ColourText(depth);
  // Zero means the hardware's default rate, so it must be tested before the range below 50, which
  // would label it interlaced.
  if (refresh == 0)
    std::snprintf(text, sizeof text, "%ld by %ld pixels, %s Hardware Default Hertz", static_cast<long>(width),
                  static_cast<long>(height), colours);
  else if (refresh < 50)
    std::snprintf(text, sizeof text, "%ld by %ld pixels, %s %3ld Hertz, Interlaced", static_cast<long>(width),
                  static_cast<long>(height), colours, static_cast<long>(refresh));
  else
    std::snprintf(text, sizeof text, "%ld by %ld pixels, %s %3ld Hertz", static_cast<long>(width),
                  static_cast<long>(height), colours, static_cast<long>(refresh));
  return text;
}

int MODELIST::AddMode(const plat::DisplayMode& mode) {
  Node node;
  node.surface = mode;
  node.width = static_cast<unsigned long>(mode.width);
  node.height = static_cast<unsigned long>(mode.height);
  node.pixels = node.width * node.height;
  node.depth = VkNormaliseDepth(mode.format);
  node.refresh = static_cast<unsigned long>(mode.refreshRate);
  node.description = VkModeDescription(node.width, node.height, node.depth, node.refresh);
  // A mode equal in pixel count, depth and refresh to one listed goes in front of it.
  size_t at = 0;
  // Steps over the nodes that sort before the new one. With 60 and 85 Hz listed at the same size
  // and depth, 75 Hz stops at 85 and goes between them.
  while (at < nodes_.size()) {
    const Node& n = nodes_[at];
    if (n.pixels != node.pixels) {
      if (n.pixels > node.pixels) break;
    } else if (n.depth != node.depth) {
      if (n.depth > node.depth) break;
    } else if (n.refresh >= node.refresh) {
      break;
    }
    ++at;
  }
  nodes_.insert(nodes_.begin() + static_cast<long>(at), std::move(node));
  // The insertion moved every later node, so their stored 1-based numbers must be rewritten.
  its_Renumber();
  return 0;
}

void MODELIST::its_Renumber() {
  for (size_t i = 0; i < nodes_.size(); ++i) nodes_[i].index = static_cast<int>(i) + 1;
}

// The returned pointer goes into the vector, so it must not be kept across AddMode, which may move
// the nodes.
const MODELIST::Node* MODELIST::At(int mode) const {
  return mode >= 0 && mode < static_cast<int>(nodes_.size()) ? &nodes_[static_cast<size_t>(mode)] : nullptr;
}

long MODELIST::GetWidth(int mode) const {
  const Node* n = At(mode);
  return n ? static_cast<long>(n->width) : -1;
}

long MODELIST::GetHeight(int mode) const {
  const Node* n = At(mode);
  return n ? static_cast<long>(n->height) : -1;
}

long MODELIST::GetBitDepth(int mode) const {
  const Node* n = At(mode);
  return n ? n->depth : -1;
}

long MODELIST::GetRefreshRate(int mode) const {
  const Node* n = At(mode);
  return n ? static_cast<long>(n->refresh) : -1;
}

long MODELIST::GetDesc(int mode, char* out) const {
  const Node* n = At(mode);
  if (!n) return -1;
  const size_t length = std::min<size_t>(n->description.size(), kStaticTextSize - 1);
  // A null out still yields the length, so a caller can ask for the size first.
  if (out) {
    std::memcpy(out, n->description.data(), length);
    out[length] = '\0';
  }
  return static_cast<long>(length);
}

char* MODELIST::GetDescStatic(int mode) const {
  // One buffer serves all lists and calls: the next successful call overwrites the text returned
  // before.
  static char buffer[kStaticTextSize];
  return GetDesc(mode, buffer) < 0 ? nullptr : buffer;
}

int MODELIST::GetSurfaceDesc(int mode, plat::DisplayMode* out) const {
  const Node* n = At(mode);
  if (!n) return -1;
  if (out) *out = n->surface;
  return 0;
}

int MODELIST::IsDefaultRefreshAvailable(int mode) const {
  const Node* n = At(mode);
  if (!n) return 0;
  // Rate 0 sorts first within its size and depth, so asking for 0 lands on a default-rate mode if
  // that group has one; otherwise the mode found has a nonzero rate.
  const long nearest = FindNearestMode(n->width, n->height, static_cast<unsigned long>(n->depth), 0);
  const Node* found = At(static_cast<int>(nearest));
  return found && found->refresh == 0 ? 1 : 0;
}

long MODELIST::FindNearestMode(unsigned long w, unsigned long h, unsigned long bpp, unsigned long refresh) const {
  const long count = static_cast<long>(nodes_.size());
  if (count == 0) return -1;
  auto node = [&](long i) -> const Node& { return nodes_[static_cast<size_t>(i)]; };
  // Each side is raised to that of the first mode. If that is 640 x 480, a request for 320 x 600
  // becomes 640 x 600; from here on only the product counts.
  w = std::max(w, node(0).width);
  h = std::max(h, node(0).height);
  const unsigned long target = w * h;

  // The last mode below the target (-1 stands for the list head, which holds no mode).
  long reached = -1;
  while (reached + 1 < count && node(reached + 1).pixels < target) ++reached;

  unsigned long pixels;
  if (reached + 1 < count) {
    const unsigned long below = reached >= 0 ? node(reached).pixels : 0;
    const unsigned long up = node(reached + 1).pixels - target;
    const unsigned long down = target - below;
    // The nearer pixel count wins and a tie goes up. Between 307200 and 480000, a target of 350000
    // is 42800 above the one and 130000 below the other, so 307200 is taken.
    pixels = up <= down ? node(reached + 1).pixels : below;
  } else {
    pixels = node(count - 1).pixels;
  }
  const long depth = VkNormaliseDepth(bpp);

  long first = 0;
  while (first < count && node(first).pixels != pixels) ++first;
  while (first < count && node(first).pixels == pixels && node(first).depth < depth) ++first;
  // No mode of this pixel count is deep enough, so the last mode below the target is returned, or
  // mode 0 when none lies below.
  if (first >= count || node(first).pixels != pixels) return reached < 0 ? 0 : reached;

  auto walkable = [&](long i) {
    return i < count && node(i).pixels == pixels && node(i).depth == depth && node(i).refresh <= refresh;
  };
  // The first candidate is already deeper than asked or faster than asked, so there is no slower
  // mode of the right depth to weigh against it.
  if (!walkable(first)) return first;
  long last = first;
  while (walkable(last + 1)) ++last;
  // Chooses between the rates on either side of the request, a tie keeping the lower: for 70 Hz,
  // 60 and 75 give 75, but 60 and 80 give 60. If next is a deeper mode with a rate below the
  // request, the unsigned difference wraps to a huge value and last is kept.
  const long next = last + 1;
  if (next < count && node(next).pixels == pixels && node(next).depth >= depth &&
      node(next).refresh - refresh < refresh - node(last).refresh)
    return next;
  return last;
}
