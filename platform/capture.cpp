// Frame capture: which frames to write, converting pages to RGB, and PNG files.
#include "platform/capture.h"

#include <png.h>

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <mutex>

#include "platform/files.h"

namespace plat {
namespace {

// Counts presented frames and writes the requested ones as PNG files. The first frame, or a reset,
// reads the request from the environment into one shared state; each frame then takes a number, is
// looked up in the sorted list and, if wanted, is converted to RGB, encoded in memory and written.
// A mutex guards the state, and it is held through the write, so captures run one at a time.
// Failures go to stderr and do not stop the count.
constexpr uint64_t kMaxFrameNumber = 1'000'000'000'000ULL;
constexpr int kMaxPngSide = 16384;

struct CaptureState {
  std::mutex mutex;
  bool loaded = false;
  bool enabled = false;
  CaptureRequest request;
  uint64_t presented = 0;
};

CaptureState& State() {
  static CaptureState state;
  return state;
}

// The caller holds the mutex. Setting loaded first means a bad variable is reported once, not on
// every frame.
void LoadRequestLocked(CaptureState& s) {
  s.loaded = true;
  s.enabled = false;
  const char* text = std::getenv("HEXARM_CAPTURE");
  if (text == nullptr || *text == '\0') return;
  std::string error;
  if (!ParseCaptureRequest(text, &s.request, &error)) {
    std::fprintf(stderr, "hexarm: HEXARM_CAPTURE ignored: %s\n", error.c_str());
    return;
  }
  s.enabled = true;
}

std::string FramePath(const std::string& folder, uint64_t frame) {
  // Frame 7 becomes frame-000007.png. Larger numbers widen the name: the 13 digits of
  // kMaxFrameNumber make 23 characters, which fit.
  char name[40];
  std::snprintf(name, sizeof name, "frame-%06llu.png", static_cast<unsigned long long>(frame));
  return (std::filesystem::path(folder) / name).string();
}

}  // namespace

bool ParseCaptureRequest(std::string_view text, CaptureRequest* request, std::string* error) {
  // The last colon splits the text, so the folder may hold colons itself: "C:/shots:1,5" gives
  // "C:/shots" and "1,5".
  const size_t colon = text.rfind(':');
  if (colon == std::string_view::npos || colon == 0) {
    *error = "expected <folder>:<frame>,<frame>,...";
    return false;
  }
  // Built apart, so a failure leaves *request as it was.
  CaptureRequest parsed;
  parsed.folder = std::string(text.substr(0, colon));
  std::string_view list = text.substr(colon + 1);
  while (!list.empty()) {
    const size_t comma = list.find(',');
    const std::string_view item = list.substr(0, comma);
    uint64_t n = 0;
    const auto [end, ec] = std::from_chars(item.data(), item.data() + item.size(), n);
    // The number must use up the whole item: "12x" parses as 12 but stops at the x and is refused.
    // An empty item, as in "3,,5", is refused too.
    if (item.empty() || ec != std::errc() || end != item.data() + item.size() || n < 1 || n > kMaxFrameNumber) {
      *error = "bad frame number \"" + std::string(item) + "\" (frames count from 1)";
      return false;
    }
    parsed.frames.push_back(n);
    // After a comma at the very end the rest is empty and the loop stops, so "3," is accepted.
    list = comma == std::string_view::npos ? std::string_view() : list.substr(comma + 1);
  }
  if (parsed.frames.empty()) {
    *error = "no frame numbers after the folder";
    return false;
  }
  // CaptureFrame searches this list with binary_search, which needs it sorted.
  std::sort(parsed.frames.begin(), parsed.frames.end());
  parsed.frames.erase(std::unique(parsed.frames.begin(), parsed.frames.end()), parsed.frames.end());
  *request = std::move(parsed);
  return true;
}

void ConvertToRgb(const PageView& view, std::vector<uint8_t>* rgb) {
  rgb->resize(static_cast<size_t>(view.width) * static_cast<size_t>(view.height) * 3);
  const int bytes = view.format.BytesPerPixel();
  uint8_t* out = rgb->data();
  if (bytes >= 3) {
    // 0xRRGGBB in little-endian bytes: blue, green, red.
    for (int y = 0; y < view.height; ++y) {
      // pitch is the distance in bytes between rows and may exceed the visible width; the output
      // rows are packed without gaps.
      const uint8_t* p = view.pixels + y * view.pitch;
      for (int x = 0; x < view.width; ++x, p += bytes, out += 3) {
        out[0] = p[2];
        out[1] = p[1];
        out[2] = p[0];
      }
    }
    return;
  }
  // Word formats: one table of every word's colour, then a lookup per pixel.
  std::vector<uint8_t> table(65536 * 3);
  for (uint32_t v = 0; v < 65536; ++v) {
    UnpackColour(view.format, v, &table[v * 3], &table[v * 3 + 1], &table[v * 3 + 2]);
  }
  for (int y = 0; y < view.height; ++y) {
    const uint8_t* p = view.pixels + y * view.pitch;
    for (int x = 0; x < view.width; ++x, p += bytes, out += 3) {
      // The low byte comes first: bytes 0x34, 0x12 make the word 0x1234. One-byte pixels index the
      // first 256 entries.
      const uint32_t v = bytes == 2 ? static_cast<uint32_t>(p[0] | p[1] << 8) : p[0];
      std::memcpy(out, &table[v * 3], 3);
    }
  }
}

bool WritePng(const std::string& path, const uint8_t* rgb, int width, int height, std::string* error) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(width);
  image.height = static_cast<png_uint_32>(height);
  image.format = PNG_FORMAT_RGB;
  png_alloc_size_t size = 0;
  // With no buffer this call only works out the size; the second one encodes into memory of that
  // size. A row stride of 0 means packed rows.
  if (!png_image_write_to_memory(&image, nullptr, &size, 0, rgb, 0, nullptr)) {
    if (error) *error = std::string("cannot encode PNG: ") + image.message;
    return false;
  }
  std::vector<uint8_t> encoded(size);
  if (!png_image_write_to_memory(&image, encoded.data(), &size, 0, rgb, 0, nullptr)) {
    if (error) *error = std::string("cannot encode PNG: ") + image.message;
    return false;
  }
  return WriteFileAtomically(path, encoded.data(), size, error);
}

bool ReadPng(const std::string& path, std::vector<uint8_t>* rgb, int* width, int* height, std::string* error) {
  std::vector<uint8_t> bytes;
  if (!ReadWholeFile(path, &bytes, error)) return false;
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) {
    if (error) *error = path + ": not a PNG file: " + image.message;
    return false;
  }
  // Checked before the pixel buffer is sized, so a header claiming a huge image cannot cause a
  // huge allocation.
  if (image.width < 1 || image.height < 1 || image.width > kMaxPngSide || image.height > kMaxPngSide) {
    // Leaving between begin and finish must free the reader's state; png_image_finish_read frees
    // it by itself.
    png_image_free(&image);
    if (error) *error = path + ": image size out of range";
    return false;
  }
  image.format = PNG_FORMAT_RGB;
  rgb->resize(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, rgb->data(), 0, nullptr)) {
    if (error) *error = path + ": " + image.message;
    return false;
  }
  *width = static_cast<int>(image.width);
  *height = static_cast<int>(image.height);
  return true;
}

uint64_t CaptureFrame(const PageView& view) {
  CaptureState& s = State();
  std::lock_guard<std::mutex> lock(s.mutex);
  if (!s.loaded) LoadRequestLocked(s);
  // Counted before any test, so PresentedFrames is right even with capture off.
  const uint64_t frame = ++s.presented;
  if (!s.enabled || !std::binary_search(s.request.frames.begin(), s.request.frames.end(), frame)) return frame;
  if (view.pixels == nullptr || view.width < 1 || view.height < 1) return frame;
  std::error_code ec;
  std::filesystem::create_directories(s.request.folder, ec);
  std::vector<uint8_t> rgb;
  ConvertToRgb(view, &rgb);
  std::string error;
  if (!WritePng(FramePath(s.request.folder, frame), rgb.data(), view.width, view.height, &error)) {
    std::fprintf(stderr, "hexarm: cannot capture frame %llu: %s\n", static_cast<unsigned long long>(frame),
                 error.c_str());
  }
  return frame;
}

uint64_t PresentedFrames() {
  CaptureState& s = State();
  std::lock_guard<std::mutex> lock(s.mutex);
  return s.presented;
}

void ResetCapture() {
  CaptureState& s = State();
  std::lock_guard<std::mutex> lock(s.mutex);
  s.presented = 0;
  LoadRequestLocked(s);
}

}  // namespace plat
