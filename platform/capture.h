// Frame capture: HEXARM_CAPTURE=<folder>:<n>,<n>,... writes the presented frames with those
// numbers (the first presented frame is 1) as "<folder>/frame-<n>.png" (n with six digits),
// converted from the page's format to 8-bit RGB.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/surface.h"
#include "platform/win_types.h"

namespace plat {

// A rectangle of a page: pixels points at its top-left pixel.
struct PageView {
  const uint8_t* pixels = nullptr;
  long pitch = 0;
  int width = 0, height = 0;
  PixelFormat format;
};

struct CaptureRequest {
  std::string folder;
  std::vector<uint64_t> frames;  // sorted, without repeats
};
// Parses the variable's text; false with *error naming what is wrong.
bool ParseCaptureRequest(std::string_view text, CaptureRequest* request, std::string* error);

// The page as rows of 8-bit R, G, B.
void ConvertToRgb(const PageView& view, std::vector<uint8_t>* rgb);
// Writes 8-bit RGB rows as a PNG file (through a temporary file, renamed).
bool WritePng(const std::string& path, const uint8_t* rgb, int width, int height, std::string* error);
// Reads a PNG back as 8-bit RGB (tests compare captured frames with it).
bool ReadPng(const std::string& path, std::vector<uint8_t>* rgb, int* width, int* height, std::string* error);

// What has been drawn into a window's client area (the part on the desktop), as 8-bit RGB rows.
// False for a window that is gone or lies off the desktop.
bool ReadWindowDrawing(HWND window, std::vector<uint8_t>* rgb, int* width, int* height);

// Counts one presented frame and, when HEXARM_CAPTURE asks for its number, writes it.
// Returns the frame's number.
uint64_t CaptureFrame(const PageView& view);
// How many frames were presented so far.
uint64_t PresentedFrames();
// Tests: reads HEXARM_CAPTURE again and starts counting from 0.
void ResetCapture();

}  // namespace plat
