// Text output with the selected font: alignment, colour, opaque or transparent background.
#include <algorithm>

#include "platform/font.h"
#include "platform/gdi_internal.h"

namespace plat {
namespace {

// Glyph coverage from which a pixel counts as ink; text is drawn without blending, as the
// engine's overlays expect crisp pixels in every depth.
constexpr uint8_t kInkCoverage = 128;

// The position is in the context's coordinates; Draw adds the origin. The box spans the text's
// advance and runs from ascent to descent around the baseline.
struct TextBox {
  long left, baseline;
  TextRaster raster;
  RECT Rect() const { return RECT{left, baseline - raster.ascent, left + raster.advance, baseline + raster.descent}; }
};

bool Layout(const FontObject& font, UINT align, int x, int y, std::string_view text, TextBox* box) {
  std::string error;
  if (!RasteriseText(font.face, font.height, text, &box->raster, &error)) return false;
  const TextRaster& r = box->raster;
  // In the Win32 values TA_CENTER contains the TA_RIGHT bit, so it must be compared in full and
  // tested first. With x 100 and an advance of 31, centred text starts at 85 and right-aligned
  // text at 69.
  if ((align & TA_CENTER) == TA_CENTER) {
    box->left = x - r.advance / 2;
  } else if (align & TA_RIGHT) {
    box->left = x - r.advance;
  } else {
    box->left = x;
  }
  // TA_BASELINE likewise contains the TA_BOTTOM bit. With y 100, ascent 12 and descent 4, the
  // baseline lies at 100 for TA_BASELINE, 96 for TA_BOTTOM and 112 for top alignment.
  if ((align & TA_BASELINE) == TA_BASELINE) {
    box->baseline = y;
  } else if (align & TA_BOTTOM) {
    box->baseline = y - r.descent;
  } else {
    box->baseline = y + r.ascent;
  }
  return true;
}

bool InParts(const std::vector<RECT>& parts, long x, long y) {
  return std::any_of(parts.begin(), parts.end(),
                     [&](const RECT& p) { return x >= p.left && x < p.right && y >= p.top && y < p.bottom; });
}

void Draw(DeviceContextImpl& dc, const TextBox& box) {
  Surface& s = *dc.surface;
  // The parts come from the text box, so glyph ink that overhangs it is cut off along with clipped
  // ink.
  const std::vector<RECT> parts = gdi::DrawableParts(dc, box.Rect());
  if (parts.empty()) return;
  if (dc.bkMode == OPAQUE) {
    const uint32_t bk = gdi::PackColourRef(s.Format(), dc.bkColour);
    // The background is filled for the whole box before any glyph, so one glyph's background
    // cannot cover its neighbour's ink.
    for (const RECT& p : parts) {
      for (long y = p.top; y < p.bottom; ++y) gdi::FillSpan(s, y, p.left, p.right, bk);
    }
  }
  const uint32_t ink = gdi::PackColourRef(s.Format(), dc.textColour);
  for (const RasterGlyph& g : box.raster.glyphs) {
    for (int gy = 0; gy < g.rows; ++gy) {
      const long y = box.baseline + g.y + gy + dc.origin.y;
      for (int gx = 0; gx < g.width; ++gx) {
        if (g.coverage[static_cast<size_t>(gy) * g.width + gx] < kInkCoverage) continue;
        const long x = box.left + g.x + gx + dc.origin.x;
        // A clip can split the box into several rectangles, so each ink pixel is tested, in
        // surface coordinates like the parts.
        if (InParts(parts, x, y)) gdi::PutPixel(s, x, y, ink);
      }
    }
  }
}

void Record(DeviceContextImpl& dc, const FontObject& font, int x, int y, std::string text, const TextBox& box) {
  gdi::GrowFrame(dc, box.Rect());
  // The font, colours, mode and alignment are copied now, because the context may select others,
  // or the font may be deleted, before playback.
  const FontObject fontCopy(font.height, font.face);
  const COLORREF colour = dc.textColour, bk = dc.bkColour;
  const int bkMode = dc.bkMode;
  const UINT align = dc.textAlign;
  dc.recording->records.push_back([=](HDC target, const MetafileMapping& map) {
    DeviceContextImpl* t = gdi::Context(target);
    if (t == nullptr) return;
    // The font scales with the frame's height, as the text's position does.
    const int height = fontCopy.height == 0 ? 0 : static_cast<int>(map.Height(fontCopy.height));
    HFONT scaled =
        CreateFont(height == 0 && fontCopy.height != 0 ? (fontCopy.height > 0 ? 1 : -1) : height, fontCopy.face);
    HGDIOBJ oldFont = SelectObject(target, scaled);
    const COLORREF oldColour = SetTextColor(target, colour);
    const COLORREF oldBk = SetBkColor(target, bk);
    const int oldMode = SetBkMode(target, bkMode);
    const UINT oldAlign = SetTextAlign(target, align);
    TextOut(target, static_cast<int>(map.X(x)), static_cast<int>(map.Y(y)), text.data(), static_cast<int>(text.size()));
    SetTextAlign(target, oldAlign);
    SetBkMode(target, oldMode);
    SetBkColor(target, oldBk);
    SetTextColor(target, oldColour);
    // The old font must be selected again before the delete, because DeleteObject refuses a font
    // that is still selected.
    SelectObject(target, oldFont);
    DeleteObject(scaled);
  });
}

}  // namespace

bool TextOut(HDC hdc, int x, int y, const char* text, int length) {
  DeviceContextImpl* dc = gdi::Context(hdc);
  if (dc == nullptr || text == nullptr || length < 0) return false;
  const FontObject* font = gdi::Font(dc->font);
  if (font == nullptr) return false;
  const std::string_view s(text, static_cast<size_t>(length));
  TextBox box;
  // Layout runs for recordings too, since the frame grows by the laid-out box. Text that cannot be
  // rasterised fails here and is not recorded.
  if (!Layout(*font, dc->textAlign, x, y, s, &box)) return false;
  if (dc->recording) {
    Record(*dc, *font, x, y, std::string(s), box);
    return true;
  }
  // A context without a surface or recording draws nothing, but still reports success.
  if (dc->surface != nullptr) Draw(*dc, box);
  return true;
}

bool GetTextExtentPoint32(HDC hdc, const char* text, int length, SIZE* size) {
  DeviceContextImpl* dc = gdi::Context(hdc);
  if (dc == nullptr || text == nullptr || length < 0 || size == nullptr) return false;
  const FontObject* font = gdi::Font(dc->font);
  if (font == nullptr) return false;
  TextRaster raster;
  std::string error;
  // The size comes from the same rasteriser as TextOut, so it matches the box that is drawn. On
  // failure size stays unwritten.
  if (!RasteriseText(font->face, font->height, std::string_view(text, static_cast<size_t>(length)), &raster, &error)) {
    return false;
  }
  *size = SIZE{raster.advance, raster.ascent + raster.descent};
  return true;
}

}  // namespace plat
