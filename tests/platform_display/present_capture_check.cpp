// Headless end-to-end check of presentation and frame capture: activates a display full screen
// at 16 bits, presents a black frame and then one filled with a known colour, and checks that
// the PNG written for frame 2 (and only that one) holds that colour.
//   present_capture_check <capture folder>   (run with HEXARM_CAPTURE=<capture folder>:2)
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/capture.h"
#include "platform/display.h"
#include "platform/window.h"

namespace {

int Fail(const std::string& why) {
  std::fprintf(stderr, "present_capture_check: %s\n", why.c_str());
  return 1;
}

// 16-bit 565 keeps these channels exactly: 5 and 6 bits of them, repeated into the low bits.
constexpr uint8_t kRed = 0xFF, kGreen = 0x82, kBlue = 0x00;

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) return Fail("usage: present_capture_check <capture folder>");
  const std::filesystem::path folder = argv[1];
  std::error_code ec;
  std::filesystem::remove_all(folder, ec);

  plat::WindowDesc desc;
  desc.title = "present capture check";
  desc.width = 320;
  desc.height = 240;
  HWND window = plat::CreateWindow(desc);
  if (window == nullptr) return Fail("cannot create a window");

  std::unique_ptr<plat::Display> display;
  if (plat::Display::Create(0, &display) != plat::Result::Ok) return Fail("cannot open the display");
  if (display->SetCooperativeLevel(window, true) != plat::Result::Ok) return Fail("no exclusive mode");
  const std::vector<plat::DisplayMode> modes = plat::ListDisplayModes(0);
  const plat::DisplayMode* mode16 = nullptr;
  for (const auto& m : modes) {
    if (m.format.depth == 16) {
      mode16 = &m;
      break;
    }
  }
  if (mode16 == nullptr) return Fail("no 16-bit mode offered");
  if (display->SetDisplayMode(mode16->width, mode16->height, 16, 0) != plat::Result::Ok) return Fail("mode refused");
  plat::Surface* front = nullptr;
  if (display->CreatePrimary(1, &front) != plat::Result::Ok) return Fail("no primary");

  plat::Surface* back = front->BackBuffer();
  back->Fill(nullptr, 0);
  if (front->Flip() != plat::Result::Ok) return Fail("first flip failed");
  back->Fill(nullptr, plat::PackColour(back->Format(), kRed, kGreen, kBlue));
  if (front->Flip() != plat::Result::Ok) return Fail("second flip failed");

  if (std::filesystem::exists(folder / "frame-000001.png")) return Fail("frame 1 was captured but not asked for");
  const std::string path = (folder / "frame-000002.png").string();
  std::vector<uint8_t> rgb;
  int width = 0, height = 0;
  std::string error;
  if (!plat::ReadPng(path, &rgb, &width, &height, &error)) return Fail(error);
  if (width != mode16->width || height != mode16->height) return Fail("frame size differs from the mode");
  uint8_t r, g, b;
  plat::UnpackColour(plat::FormatForDepth(16), plat::PackColour(plat::FormatForDepth(16), kRed, kGreen, kBlue), &r, &g,
                     &b);
  for (size_t i = 0; i < rgb.size(); i += 3) {
    if (rgb[i] != r || rgb[i + 1] != g || rgb[i + 2] != b) {
      return Fail("pixel " + std::to_string(i / 3) + " is not the filled colour");
    }
  }
  plat::DestroyWindow(window);
  std::printf("present_capture_check: frame 2 is %dx%d of (%d, %d, %d)\n", width, height, r, g, b);
  return 0;
}
