// The drawing family's objects and device contexts, shared by its files.
#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/font.h"
#include "platform/gdi.h"
#include "platform/region.h"
#include "platform/surface.h"

namespace plat {

struct GdiObject {
  enum class Kind { Brush, Font, Region, Bitmap };
  explicit GdiObject(Kind k) : kind(k) {}
  virtual ~GdiObject() = default;
  Kind kind;
  bool stock = false;
  int selections = 0;  // device contexts that have it selected
};

struct BrushObject : GdiObject {
  BrushObject(bool h, COLORREF c) : GdiObject(Kind::Brush), hollow(h), colour(c) {}
  bool hollow;
  COLORREF colour;
};

struct FontObject : GdiObject {
  FontObject(int h, std::string f) : GdiObject(Kind::Font), height(h), face(std::move(f)) {}
  int height;        // as given: positive = cell height, negative = em height
  std::string face;  // as given
};

struct RegionObject : GdiObject {
  RegionObject() : GdiObject(Kind::Region) {}
  Region region;
};

// 32-bit pixels, rows from the top, 0x00RRGGBB.
struct BitmapObject : GdiObject {
  BitmapObject(int w, int h) : GdiObject(Kind::Bitmap), width(w), height(h) {}
  int width, height;
  std::vector<uint32_t> pixels;
};

struct DeviceContextImpl;

// One recorded call of a metafile, played with a mapping from the frame to the target.
struct MetafileMapping {
  RECT frame;
  RECT target;
  std::optional<Region> baseClip;  // the target's own clip, cut to the target rectangle
  long X(long x) const;
  long Y(long y) const;
  long Width(long w) const;
  long Height(long h) const;
};
using MetafileRecord = std::function<void(HDC target, const MetafileMapping& map)>;

// A region in a metafile's frame, mapped onto the playback rectangle.
Region MapRegion(const Region& region, const MetafileMapping& map);

struct MetafileObject {
  std::vector<MetafileRecord> records;
  RECT frame{};
  bool hasFrame = false;
};

struct DeviceContextImpl {
  // Where drawing goes: a surface at an offset (a window's client area on the desktop), or a
  // metafile being recorded.
  Surface* surface = nullptr;
  std::shared_ptr<Surface> keepAlive;  // the desktop, for a window's context
  POINT origin{};
  RECT bounds{};  // the drawable area in the context's coordinates
  HWND window = nullptr;
  std::unique_ptr<MetafileObject> recording;

  HBRUSH brush = nullptr;
  HFONT font = nullptr;
  COLORREF textColour = 0;
  COLORREF bkColour = 0xFFFFFF;
  int bkMode = OPAQUE;
  UINT textAlign = TA_LEFT | TA_TOP;
  int stretchMode = BLACKONWHITE;
  int mapMode = MM_TEXT;
  std::optional<Region> clip;  // in the context's coordinates
};

namespace gdi {

HDC CreateSurfaceDC(Surface* surface);
// Registers a context with the default objects selected.
HDC NewContext(std::unique_ptr<DeviceContextImpl> dc);
MetafileObject* Metafile(HENHMETAFILE metafile);
void RegisterMetafile(MetafileObject* metafile);
void ForgetMetafile(MetafileObject* metafile);
void DestroyDC(HDC dc);
// The live context behind a handle, nullptr for a bad one.
DeviceContextImpl* Context(HDC dc);
// The live object of that kind behind a handle, nullptr otherwise.
BrushObject* Brush(HGDIOBJ object);
FontObject* Font(HGDIOBJ object);
RegionObject* RegionObj(HGDIOBJ object);
BitmapObject* Bitmap(HGDIOBJ object);
// Adds an object to the live set and returns it (nullptr stays nullptr).
template <class T>
T* Register(T* object);
// handle is the object as its callers see it (the derived pointer made void*).
void RegisterObject(const void* handle, GdiObject* object);
void RegisterContext(DeviceContextImpl* dc);
void ForgetContext(DeviceContextImpl* dc);
HFONT SystemFont();

// The area of the context a drawing call may touch, in surface coordinates, as rectangles.
std::vector<RECT> DrawableParts(const DeviceContextImpl& dc, const RECT& rectInDc);
// Writes one packed pixel into the target surface (surface coordinates, already clipped).
void FillSpan(Surface& surface, long y, long x0, long x1, uint32_t pixel);
void PutPixel(Surface& surface, long x, long y, uint32_t pixel);
uint32_t PackColourRef(const PixelFormat& format, COLORREF colour);
// Grows a recording context's frame to include a rectangle.
void GrowFrame(DeviceContextImpl& dc, const RECT& r);

}  // namespace gdi

template <class T>
T* gdi::Register(T* object) {
  if (object != nullptr) RegisterObject(static_cast<const void*>(object), object);
  return object;
}

}  // namespace plat
