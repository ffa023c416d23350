// The drawing family's objects: the live set every handle is checked against, stock objects,
// brushes, fonts, selection and deletion.
#include <mutex>
#include <unordered_map>

#include "platform/gdi_internal.h"

namespace plat {
namespace {

// What a live handle is; a freed handle whose address comes back as another kind is refused.
enum class Tag { Object, Context, Metafile };

struct Entry {
  Tag tag;
  GdiObject* object;  // for Tag::Object
};

// The mutex guards the map only during a lookup or change; it does not keep an object alive after
// its pointer has been handed out.
struct LiveSet {
  std::mutex mutex;
  std::unordered_map<const void*, Entry> objects;
};

LiveSet& Live() {
  static LiveSet live;
  return live;
}

// The entry is copied to out under the lock, because another thread could erase the map's own
// entry once the lock is released. A known address with the wrong tag counts as not found.
const Entry* Find(const void* p, Tag tag, Entry* out) {
  if (p == nullptr) return nullptr;
  LiveSet& live = Live();
  std::lock_guard<std::mutex> lock(live.mutex);
  auto it = live.objects.find(p);
  if (it == live.objects.end() || it->second.tag != tag) return nullptr;
  *out = it->second;
  return out;
}

bool IsLive(const void* p, Tag tag) {
  Entry e;
  return Find(p, tag, &e) != nullptr;
}

void Remember(const void* p, Tag tag, GdiObject* object = nullptr) {
  LiveSet& live = Live();
  std::lock_guard<std::mutex> lock(live.mutex);
  // Assignment replaces an entry already stored under the same address.
  live.objects[p] = Entry{tag, object};
}

void Forget(const void* p) {
  LiveSet& live = Live();
  std::lock_guard<std::mutex> lock(live.mutex);
  live.objects.erase(p);
}

// The handle is only a lookup key here and is not dereferenced, so a stale one can be tested. The
// returned pointer is the GdiObject base stored at registration.
GdiObject* Object(HGDIOBJ handle) {
  Entry e;
  return Find(handle, Tag::Object, &e) != nullptr ? e.object : nullptr;
}

// Stock objects live as long as the process, and are never deleted.
template <class T>
T* MakeStock(T* object) {
  // The mark is set before registration, so DeleteObject refuses the object from the moment its
  // handle is live.
  object->stock = true;
  return gdi::Register(object);
}

// These are built together on the first call to Stocks. Each stock object is one shared instance,
// so asking for the same one twice gives the same handle.
struct Stock {
  BrushObject* white = MakeStock(new BrushObject(false, RGB(255, 255, 255)));
  BrushObject* lightGrey = MakeStock(new BrushObject(false, RGB(192, 192, 192)));
  BrushObject* grey = MakeStock(new BrushObject(false, RGB(128, 128, 128)));
  BrushObject* darkGrey = MakeStock(new BrushObject(false, RGB(64, 64, 64)));
  BrushObject* black = MakeStock(new BrushObject(false, RGB(0, 0, 0)));
  BrushObject* hollow = MakeStock(new BrushObject(true, 0));
  // The positive 16 is a cell height; a negative value would mean the em height.
  FontObject* systemFont = MakeStock(new FontObject(16, "System"));
};

Stock& Stocks() {
  static Stock* stock = new Stock();  // never freed: handles may be used until exit
  return *stock;
}

}  // namespace

namespace gdi {

void RegisterObject(const void* handle, GdiObject* object) { Remember(handle, Tag::Object, object); }

void RegisterContext(DeviceContextImpl* dc) { Remember(dc, Tag::Context); }

void ForgetContext(DeviceContextImpl* dc) { Forget(dc); }

// This resolves contexts for every drawing call. Null, destroyed contexts and handles of another
// kind all give nullptr.
DeviceContextImpl* Context(HDC dc) { return IsLive(dc, Tag::Context) ? dc : nullptr; }

MetafileObject* Metafile(HENHMETAFILE metafile) { return IsLive(metafile, Tag::Metafile) ? metafile : nullptr; }

void RegisterMetafile(MetafileObject* metafile) { Remember(metafile, Tag::Metafile); }

void ForgetMetafile(MetafileObject* metafile) { Forget(metafile); }

// The kind is checked before the downcast, so a live font passed as a brush gives nullptr instead
// of being read as the wrong type.
BrushObject* Brush(HGDIOBJ object) {
  GdiObject* o = Object(object);
  return o != nullptr && o->kind == GdiObject::Kind::Brush ? static_cast<BrushObject*>(o) : nullptr;
}

FontObject* Font(HGDIOBJ object) {
  GdiObject* o = Object(object);
  return o != nullptr && o->kind == GdiObject::Kind::Font ? static_cast<FontObject*>(o) : nullptr;
}

RegionObject* RegionObj(HGDIOBJ object) {
  GdiObject* o = Object(object);
  return o != nullptr && o->kind == GdiObject::Kind::Region ? static_cast<RegionObject*>(o) : nullptr;
}

BitmapObject* Bitmap(HGDIOBJ object) {
  GdiObject* o = Object(object);
  return o != nullptr && o->kind == GdiObject::Kind::Bitmap ? static_cast<BitmapObject*>(o) : nullptr;
}

HFONT SystemFont() { return Stocks().systemFont; }

}  // namespace gdi

bool IsDeviceContext(HDC dc) { return gdi::Context(dc) != nullptr; }

HGDIOBJ GetStockObject(int which) {
  Stock& s = Stocks();
  switch (which) {
    case WHITE_BRUSH: return s.white;
    case LTGRAY_BRUSH: return s.lightGrey;
    case GRAY_BRUSH: return s.grey;
    case DKGRAY_BRUSH: return s.darkGrey;
    case BLACK_BRUSH: return s.black;
    case NULL_BRUSH: return s.hollow;
    case SYSTEM_FONT: return s.systemFont;
    // An unknown index gives nullptr, which SelectObject and FillRect then refuse.
    default: return nullptr;
  }
}

// The top byte is dropped, so 0x02FF0000 is stored as 0x00FF0000.
HBRUSH CreateSolidBrush(COLORREF colour) { return gdi::Register(new BrushObject(false, colour & 0xFFFFFF)); }

HFONT CreateFont(int height, std::string_view faceName) {
  return gdi::Register(new FontObject(height, std::string(faceName)));
}

bool DeleteObject(HGDIOBJ object) {
  GdiObject* o = Object(object);
  // Deletion fails while any context has the object selected; select another object or destroy the
  // context first. Regions and bitmaps are never counted by SelectObject, so only registration
  // matters for them.
  if (o == nullptr || o->stock || o->selections > 0) return false;
  // The address must leave the live set before it is freed, since a new object may be allocated
  // there and registered at once.
  Forget(object);
  delete o;
  return true;
}

HGDIOBJ SelectObject(HDC hdc, HGDIOBJ object) {
  DeviceContextImpl* dc = gdi::Context(hdc);
  GdiObject* o = Object(object);
  if (dc == nullptr || o == nullptr) return nullptr;
  HGDIOBJ previous = nullptr;
  GdiObject* previousObject = nullptr;
  if (o->kind == GdiObject::Kind::Brush) {
    previous = dc->brush;
    previousObject = dc->brush;
    dc->brush = static_cast<HBRUSH>(o);
  } else if (o->kind == GdiObject::Kind::Font) {
    previous = dc->font;
    previousObject = dc->font;
    dc->font = static_cast<HFONT>(o);
  } else {
    // Regions and bitmaps cannot be selected this way; the context is unchanged.
    return nullptr;
  }
  // Counting up before down keeps the count right when the object is already selected: 1 becomes
  // 2, then 1 again. The returned handle lets the caller put the old object back.
  ++o->selections;
  if (previousObject != nullptr) --previousObject->selections;
  return previous;
}

}  // namespace plat
