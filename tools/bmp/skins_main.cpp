// Draws the settings dialog's three skins into <content> and the engine's logo picture and
// sound into <engine art>. Usage: hexarm-skins <content dir> <engine art dir>
#include <cairo.h>

#include <cmath>
#include <cstdio>
#include <filesystem>

#include "formats/bmp/bmp.h"
#include "formats/bytes/file_bytes.h"
#include "tools/art/canvas.h"
#include "tools/art/glyphs.h"
#include "tools/art/mech_drawing.h"
#include "tools/art/panels.h"
#include "tools/sound/synth.h"

namespace fs = std::filesystem;

namespace {

constexpr uint32_t kSkinKey = 0x00FF00;  // left out of the window's shape
constexpr uint32_t kLogoWidth = 459, kLogoHeight = 121;
constexpr uint32_t kLogoSoundRate = 11025;
constexpr size_t kLogoSoundFrames = 86292;  // 7.8 s of 8-bit stereo

struct Skin {
  const char* file;
  int width, height, originX, originY;
};

// Each skin leaves a plain panel of 420 x 420 pixels at its layout origin for the controls.
const Skin kSkins[] = {
    {"mech3.bmp", 440, 440, 5, 5},
    {"mech.bmp", 680, 660, 132, 199},
    {"mech2.bmp", 780, 720, 173, 249},
};
constexpr int kControlsSize = 420;

bmp::Image Flatten(art::Canvas& c) {
  bmp::Image img{static_cast<uint32_t>(c.width()), static_cast<uint32_t>(c.height()), c.RawPixels()};
  return img;
}

void DrawSkin(cairo_t* cr, const Skin& s) {
  art::SetColour(cr, art::Hex(kSkinKey));
  cairo_paint(cr);
  cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);  // the key colour must stay pure at the edges
  double px = s.originX - 5, py = s.originY - 5, pw = kControlsSize + 10, ph = kControlsSize + 10;
  if (s.originY > 40) {
    // The mech's head and shoulders above the control panel.
    double cx = px + pw / 2;
    art::RoundedRect(cr, cx - 150, py - s.originY + 10, 300, s.originY + 20, 30);
    art::SetColour(cr, art::Hex(0x2C3036));
    cairo_fill(cr);
    art::RoundedRect(cr, cx - 90, py - s.originY + 40, 180, 60, 12);
    art::SetColour(cr, art::Hex(0x1C3A4A));
    cairo_fill(cr);
    art::RoundedRect(cr, px - 60, py - 40, pw + 120, 90, 20);
    art::SetColour(cr, art::Hex(0x3A4048));
    cairo_fill(cr);
    art::UseFace(cr, art::Face::SansCondensedBold, 44);
    art::CentredText(cr, "HEXARM", cx, py - s.originY + 70, art::Hex(0xE8A030));
  }
  // The panel is the system's button face, which the controls on it fill their own ground with.
  art::RoundedRect(cr, px, py, pw, ph, 10);
  art::SetColour(cr, art::Hex(0xC0C0C0));
  cairo_fill(cr);
  cairo_rectangle(cr, px, py + ph - 8, pw, 8);
  art::SetColour(cr, art::Hex(0xE8A030));
  cairo_fill(cr);
}

void DrawLogo(cairo_t* cr) {
  art::SetColour(cr, art::Hex(0x0C0E12));
  cairo_paint(cr);
  art::BrushedMetal(cr, 4, 4, kLogoWidth - 8, kLogoHeight - 8, art::Hex(0x30363E), 9);
  art::DrawMech(cr, 1, 60, 60, 2.2, 90, -1, 0);
  art::UseFace(cr, art::Face::SansCondensedBold, 58);
  art::CentredText(cr, "VELDRAKON", 285, 52, art::Hex(0xE8ECF0), 3);
  art::UseFace(cr, art::Face::SansBold, 16);
  art::CentredText(cr, "2D GRAPHICS ENGINE", 285, 96, art::Hex(0xE8A030));
}

// A rising two-tone chime with a little echo, 8-bit stereo with the right channel delayed.
sound::Wav LogoSound() {
  sound::Recipe r;
  r.length = static_cast<double>(kLogoSoundFrames) / kLogoSoundRate;
  r.rate = kLogoSoundRate;
  r.bits = 8;
  r.echoDelay = 0.21;
  r.echoFeedback = 0.35;
  sound::Voice low, high, shimmer;
  low.wave = "triangle", low.freq = {110, 220}, low.amp = 0.6, low.decay = 2.5, low.release = 1.0;
  high.wave = "sine", high.freq = {440, 660}, high.start = 0.35, high.amp = 0.4, high.decay = 1.8, high.release = 1.0;
  shimmer.wave = "noise", shimmer.amp = 0.08, shimmer.decay = 0.6, shimmer.lowpass = {3000, 600};
  r.voices = {low, high, shimmer};
  std::vector<float> mono = sound::Render(r, 1234);
  mono.resize(kLogoSoundFrames, 0.0f);
  std::vector<float> stereo;
  size_t lag = kLogoSoundRate / 50;
  for (size_t i = 0; i < mono.size(); ++i) {
    stereo.push_back(mono[i]);
    stereo.push_back(i >= lag ? mono[i - lag] : 0.0f);
  }
  sound::Wav w;
  w.channels = 2;
  w.sampleRate = kLogoSoundRate;
  w.bitsPerSample = 8;
  w.factChunk = true;
  w.data = sound::ToPcm(stereo, 8);
  return w;
}

bool Save(const fs::path& path, const std::vector<uint8_t>& bytes) {
  std::string error;
  if (formats::WriteFileBytes(path.string(), bytes, &error)) return true;
  std::fprintf(stderr, "hexarm-skins: %s\n", error.c_str());
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s <content dir> <engine art dir>\n", argv[0]);
    return 2;
  }
  fs::path content = argv[1], engineArt = argv[2];
  fs::create_directories(content);
  fs::create_directories(engineArt);
  for (const Skin& s : kSkins) {
    art::Canvas c(s.width, s.height);
    DrawSkin(c.cr(), s);
    if (!Save(content / s.file, bmp::Write24(Flatten(c)))) return 1;
  }
  art::Canvas logo(kLogoWidth, kLogoHeight);
  DrawLogo(logo.cr());
  if (!Save(engineArt / "logo.bmp", bmp::Write24(Flatten(logo)))) return 1;
  if (!Save(engineArt / "logo.wav", sound::WriteWav(LogoSound()))) return 1;
  return 0;
}
