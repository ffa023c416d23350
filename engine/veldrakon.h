// veldrakon: the graphics engine's exported interface.
//
// The game links the engine object's methods and the handle classes' methods and static data;
// everything else in the library is hidden. Data members are the engine's own: the game keeps
// only layer indices, group ids, handles and the access objects it is handed.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/gdi.h"
#include "platform/win_types.h"

#if defined(VELDRAKON_BUILDING)
#define VELDRAKON_API __attribute__((visibility("default")))
#else
#define VELDRAKON_API
#endif

// The status every engine method returns as a long: 0 or one of these negative codes.
enum VkStatus : long {
  kVkOk = 0,
  kVkFailed = -1,    // a platform call failed, impossible in this state, not implemented
  kVkBadLayer = -2,  // invalid or missing layer
  kVkNoDevice = -3,  // no active device or no back buffer
  kVkBadValue = -4,  // invalid count or value
  kVkOutOfMemory = -5,
  kVkBadTexture = -6,        // invalid texture index
  kVkBadPalette = -7,        // palette index beyond the group's palettes
  kVkBadGroup = -8,          // group missing, reserved or in use
  kVkNotFound = -9,          // no file name given, or file or group not found
  kVkNotTexPal = -10,        // not a texture-palette file
  kVkLineQueueFull = -11,    // the layer's line queue is full for this frame
  kVkUnsupportedMode = -12,  // the display is in a mode the engine cannot render to
  kVkBadHandle = -13,        // invalid or corrupt texture-palette file handle
};

// Special argument values.
constexpr long kVkTopLayer = -1;
constexpr long kVkAllLayers = -2;
constexpr long kVkAllGroups = -2147483647L - 1;  // also ends EnumerateGroups
constexpr long kVkAllPalettes = -1;

// Bits of Blt's argument.
namespace BltFlag {
constexpr unsigned long KeepQueues = 0x01;
constexpr unsigned long NoPresent = 0x02;
constexpr unsigned long NoCompose = 0x04;
constexpr unsigned long CopyPresent = 0x08;
constexpr unsigned long HousekeepingOnly = 0x10;
constexpr unsigned long SkipUntilTexturesReady = 0x20;
constexpr unsigned long SkipIfFullScreen = 0x40;
constexpr unsigned long SkipIfWindowed = 0x80;
}  // namespace BltFlag

// Public values of the per-palette settings (the palettes store internal values of their own).
namespace TexFilterMethod {
constexpr unsigned long Bicubic = 5, Bicubic2 = 6, None = 7, Bilinear = 8;
}  // namespace TexFilterMethod
namespace TexTransType {
constexpr unsigned long None = 9, ColorKey = 10, Pseudo = 11, PseudoOpaque = 12;
}  // namespace TexTransType
namespace TexLoadPriority {
constexpr unsigned long Highest = 9, High = 10, Medium = 11, Low = 12, Lowest = 13, Auto = 14;
}  // namespace TexLoadPriority

// The debug-window and mode messages the engine sends and posts.
constexpr UINT kVkLogMessage = 1072;          // wParam 2 error, 1 warning, 0 status; lParam text
constexpr UINT kVkInvalidModeMessage = 1073;  // the desktop is in a depth the engine cannot use

namespace plat {
class Display;
class Surface;
class Clipper;
}  // namespace plat

// Internal engine types; their definitions stay inside the library.
class PTRTRACK;
class RunTimeLog;
class DEVICELIST;
class MODELIST;
class TEXPAL;
class PALGROUP;
class TILEMAP;
class VkLayer;
class VkLineQueue;
class WATCHTIMER;
struct VkClipState;
struct __HTEXPAL;
class VELDRAKON;

// One tile's description as the game sets and reads it; the palette pointer is the engine's
// own and is pointer-sized.
struct tag_TILEDESC {
  int32_t group = 0;
  int32_t palette = 0;
  int32_t texture = 0;
  int32_t reserved1 = 0, reserved2 = 0, reserved3 = 0;
  int32_t numFrames = 0;
  int32_t empty = 0;
  int32_t animated = 0;
  int32_t frameTime = 0;
  int32_t timed = 0;
  int32_t triggered = 0;
  int32_t loop = 0;
  TEXPAL* texPal = nullptr;
};

// How a queued sprite position becomes a target pixel.
namespace SpriteMapMode {
constexpr long World = 1, IdealYUp = 2, WorldYDown = 4, Ideal = 8;
}  // namespace SpriteMapMode

// What each queued sprite entry carries besides its position and frame.
namespace SpriteCaps {
constexpr unsigned long Basic = 1, Stretch = 2, Rotate = 4, Clip = 8;
}  // namespace SpriteCaps

// A sprite base: frames bound to textures, and a queue of blits that the next frame draws in
// z-order on its layer. Made by VELDRAKON::CreateSpriteBase; every method checks that the sprite
// is still valid.
class VELDRAKON_API ___VKSPRITE___ {
public:
  void Release();
  void Free();
  long SetName(const char* name);
  long GetName(char* buffer);
  char* GetName();
  long SetZOrder(long z);
  long GetZOrder();
  long GetNumFrames();
  long SetNumFrames(long n);
  long BindFrame(short frame, long group, long palette, long texture);
  long UndoBlt();
  long Blt(int x, int y, unsigned short frame);
  long Blt(float x, float y, unsigned short frame);
  long RotateBlt(int x, int y, long angle, unsigned short frame);
  long RotateBlt(float x, float y, long angle, unsigned short frame);
  long StretchBlt(int x, int y, int width, int height, unsigned short frame);
  long StretchBlt(float x, float y, float width, float height, unsigned short frame);
  void Activate();
  void Deactivate();
  int IsActive();
  long SetMapMode(long mode);
  long GetMapMode(long ignored = 0);
  long SetCaps(unsigned long caps);
  long GetCaps(unsigned long* caps);
  long GetWidth(unsigned short frame);
  long GetHeight(unsigned short frame);
  long SetClip(int top, int left, int bottom, int right);
  long SetClip(long top, long left, long bottom, long right);
  long SetClip(float top, float left, float bottom, float right);
  long GetClip(long* top, long* left, long* bottom, long* right);
  long GetClip(float* top, float* left, float* bottom, float* right);
  // Copies this sprite into target: a valid other sprite is reused, anything else gets a new one.
  long Spawn(___VKSPRITE___*& target);
  long RemoveClip();
  int IsClipped();
  int IsValid();
  static long GetNumValidSprites();

  static PTRTRACK its_VPT;

  // One queued entry, as the frame draws it.
  struct Entry {
    float x = 0, y = 0;
    unsigned short frame = 0;
    unsigned short angle = 0;
    float width = 0, height = 0;
    float clipTop = 0, clipLeft = 0, clipBottom = 0, clipRight = 0;
  };
  long its_Queued() const { return its_NumQueued; }
  // Whether the frame draws the sprite's queue. Only valid sprites have entries: a sprite leaves
  // the registry with its queue emptied (a failed SetCaps) or its node off the list.
  bool its_Drawable() const { return its_NumQueued > 0 && its_Active != 0; }
  unsigned long its_CapsValue() const { return its_Caps; }
  long its_MapModeValue() const { return its_MapMode; }
  const Entry* its_Entries() const { return its_QueueEntries.data(); }
  long its_Capacity() const { return its_QueueCapacity; }
  Entry its_Entry(long i) const;
  TEXPAL* its_FramePalette(long f) const { return its_FramePals[static_cast<size_t>(f)]; }
  long its_FrameTexture(long f) const { return its_FrameTextures[static_cast<size_t>(f)]; }
  ___VKSPRITE___* its_Next() const { return its_NextNode; }
  void its_EmptyQueue() { its_NumQueued = 0; }
  // Engine side: layer anchors, creation and the group changes.
  ___VKSPRITE___();
  ~___VKSPRITE___();
  ___VKSPRITE___(const ___VKSPRITE___&) = delete;
  ___VKSPRITE___& operator=(const ___VKSPRITE___&) = delete;
  ___VKSPRITE___* its_Create(long frames, long z, unsigned long caps);
  void its_SetInternalRef(TEXPAL* nullPalette, PALGROUP* groups, std::vector<TEXPAL*>* palettes);
  void its_ReleaseAll();
  void its_FreeAll();
  void its_ClearQueues();
  // Group changes on a layer's anchor: frames of the group show the null palette, or their
  // palette again when it and the texture exist.
  void its_RemoveTexPalGroup(long group);
  void its_ReinstateTexPalGroup(long group);
  ___VKSPRITE___** its_TailSlot() { return &its_Tail; }
  bool its_AnyDrawable() const { return its_SomeDrawable; }
  void its_QueuesEmptied() { its_SomeDrawable = false; }
  // Tells the layer's anchor that this sprite may draw: it queued its first entry, or it became
  // active holding entries.
  void its_MarkDrawable() {
    if (its_AnchorNode) its_AnchorNode->its_SomeDrawable = true;
  }
  // On an anchor: the live sprites from the anchor to the tail in list order, made again after
  // the list changed, so that the frame walks an array instead of chasing the nodes.
  const std::vector<___VKSPRITE___*>& its_LiveSprites();
  // The hot fields of a node and its queue, fetched ahead of the walk.
  void its_Prefetch() const;
  void its_PrefetchQueue() const;

private:
  bool its_Valid();
  long its_AllocateFrames(long n, bool reset);
  long its_FrameSize(unsigned short frame, bool height);
  void its_CopyInto(___VKSPRITE___& target) const;
  long its_Queue(float x, float y, unsigned short frame, long angle, float w, float h, const char* name);
  bool its_Grow();
  void its_Unlink();
  void its_LinkAfter(___VKSPRITE___* node);
  void its_Resolve(size_t f);
  ___VKSPRITE___* its_Anchor();

  // What the frame reads of every sprite, at the start of a cache line of its own: a layer's
  // nodes are long out of the cache when the frame walks them, and each line costs a fetch.
  alignas(64) long its_NumQueued = 0;
  long its_MapMode = SpriteMapMode::World;
  int its_Active = 1;
  std::vector<Entry> its_QueueEntries;
  std::vector<TEXPAL*> its_FramePals;
  std::vector<long> its_FrameTextures;
  unsigned long its_Caps = SpriteCaps::Basic;
  ___VKSPRITE___* its_NextNode = nullptr;
  ___VKSPRITE___* its_Previous = nullptr;
  ___VKSPRITE___* its_Tail = nullptr;        // on an anchor: the last live sprite
  ___VKSPRITE___* its_AnchorNode = nullptr;  // the layer's anchor
  // On an anchor: see its_LiveSprites; stale when the list has changed since it was made.
  std::vector<___VKSPRITE___*> its_Live;
  bool its_LiveStale = true;
  // On an anchor: false while no sprite of the layer has become drawable (see its_MarkDrawable)
  // since the frame last emptied the queues, so that a frame need not look at each of them.
  bool its_SomeDrawable = false;
  long its_ZOrder = -2147483647L - 1;
  std::vector<long> its_FrameGroups, its_FramePalettes;
  TEXPAL* its_NullPalette = nullptr;
  long its_QueueCapacity = 100;
  PALGROUP* its_Groups = nullptr;
  std::vector<TEXPAL*>* its_Palettes = nullptr;
  std::unique_ptr<char[]> its_Name;
  float its_Clip[4] = {0, 0, 0, 0};
};

// The locked back buffer (the frame being composed).
class VELDRAKON_API ___DIRECTSCREENACCESS___ {
public:
  void* GetAccess();
  long GetPitch();
  long GetWidth();
  long GetHeight();
  long GetBitDepth();
  void ReleaseAccess();
  // Copies the access state as it stands; the lock itself stays with the source.
  ___DIRECTSCREENACCESS___& operator=(const ___DIRECTSCREENACCESS___& other) = default;

  static PTRTRACK its_ValidRefs;
  static PTRTRACK its_ActiveRefs;

private:
  friend class VELDRAKON;
  ___DIRECTSCREENACCESS___();
  ~___DIRECTSCREENACCESS___();
  ___DIRECTSCREENACCESS___(const ___DIRECTSCREENACCESS___&) = delete;
  void RefreshAccess();
  void ReleaseAllAccess();
  void SetSourceObject(VELDRAKON* engine);
  bool IsValid() const;
  void DropStaleLock();

  VELDRAKON* its_Source = nullptr;
  void* its_Bits = nullptr;
  int its_AccessCount = 0;
  long its_Pitch = 0;
  long its_BitDepth = 0;
  long its_Width = 0;
  long its_Height = 0;
};

// The locked surface of one texture palette, addressed per texture.
class VELDRAKON_API ___DIRECTTEXACCESS___ {
public:
  void* GetAccess(unsigned texture);
  long GetPitch(unsigned texture);
  long GetWidth(unsigned texture);
  long GetHeight(unsigned texture);
  long GetBitDepth(unsigned texture);
  void ReleaseAccess();
  // Copies the access state as it stands; the lock itself stays with the source.
  ___DIRECTTEXACCESS___& operator=(const ___DIRECTTEXACCESS___& other) = default;

  static PTRTRACK its_ValidRefs;
  static PTRTRACK its_ActiveRefs;

private:
  friend class VELDRAKON;
  friend class TEXPAL;
  ___DIRECTTEXACCESS___();
  ~___DIRECTTEXACCESS___();
  ___DIRECTTEXACCESS___(const ___DIRECTTEXACCESS___&) = delete;
  void Create(TEXPAL* palette);
  void RefreshAccess(unsigned texture);
  void ReleaseAllAccess();
  bool HasTexture(unsigned texture) const;

  TEXPAL* its_Source = nullptr;
  void* its_Bits = nullptr;
  int its_AccessCount = 0;
  long its_Pitch = 0;
  long its_BitDepth = 0;
  long its_Width = 0;
  long its_Height = 0;
};

// The engine object; one per rendering window. Not copyable.
class VELDRAKON_API VELDRAKON {
public:
  explicit VELDRAKON(char* options = nullptr);
  ~VELDRAKON();
  // Nothing copies an engine; a copy would share the process-wide log and instance count.
  VELDRAKON(const VELDRAKON&) = delete;
  VELDRAKON& operator=(const VELDRAKON&) = delete;

  // ---- Engine object --------------------------------------------------------------------------
  HWND GetHwnd();
  long EnableAggresiveAspectCorrection(int);
  long EnableAutoTexManage();
  void DisableAutoTexManage(unsigned long);
  void OutputTexStatus(int);

  // ---- Run-time log ---------------------------------------------------------------------------
  HWND GetDbgWnd();
  long SetDbgWnd(HWND window);
  char* GetLastError();
  int EnableWinFlash(int on);
  int DumpTexLoadDat(int on);
  int DumpWindowResChanges(int on);
  long ChangeMaxRepeat(unsigned long n);

  // ---- Devices and modes ----------------------------------------------------------------------
  long GetNumDevices();
  long GetDeviceName(unsigned device, char* out);
  char* GetDeviceName(unsigned device);
  long GetDeviceDesc(unsigned device, char* out);
  char* GetDeviceDesc(unsigned device);
  long GetNumModes(unsigned device);
  long GetModeWidth(unsigned device, unsigned mode);
  long GetModeHeight(unsigned device, unsigned mode);
  long GetModeBitDepth(unsigned device, unsigned mode);
  long GetModeRefreshRate(unsigned device, unsigned mode);
  long GetModeDesc(unsigned device, unsigned mode, char* out);
  char* GetModeDesc(unsigned device, unsigned mode);
  long IsDefaultRefreshAvailable(unsigned device, unsigned mode);
  long FindNearestMode(unsigned device, int width, int height, int bpp, int refresh);

  // ---- Activation and render attributes -------------------------------------------------------
  long ActivateDevice(HWND window, unsigned device, int mode, int idealWidth, int idealHeight, RECT* rect, int clear,
                      int backBuffers);
  long DeactivateDevice();
  long ChangeRenderAttr(int idealWidth, int idealHeight, RECT const* rect, int clear, int step);
  long IsDeviceActive();
  long IsInvalidModeSet();
  long SetRenderOrigin(long x, long y);
  long SetAspectCorrection(unsigned long method);
  long GetAspectCorrection();
  long SetGlobalGamma(double r, double g, double b);
  long GetGlobalGamma(double* r, double* g, double* b);
  long SetRenderStretchRes(long width, long height);
  long EnableHWSupport();
  long DisableHWSupport();
  long IsHWSupportEnabled();

  // ---- Coordinates ----------------------------------------------------------------------------
  long GetIdealWidth();
  long GetIdealHeight();
  long GetRenderWidth();
  long GetRenderHeight();
  void GetRenderRect(RECT* out);
  void GetGlobalScalers(double* sx, double* sy);
  long IsWindowedMode();
  long GetNumLayers();
  long GetCurDevice();
  long GetCurMode();
  long GetVirtualScreenWidth();
  long GetVirtualScreenHeight();
  long GetScreenShot(char const* file, int format, unsigned long flags);
  long GetScreenShot(void* buffer, unsigned long size, unsigned long& written, unsigned long flags);
  void ScreenToRender(long* x, long* y);
  void RenderToScreen(long* x, long* y);
  void IdealToRender(long* x, long* y);
  void RenderToIdeal(long* x, long* y);
  long WorldToScreen(long layer, long* x, long* y);
  long ScreenToWorld(long layer, long* x, long* y);
  long WorldToRender(long layer, long* x, long* y);
  long RenderToWorld(long layer, long* x, long* y);

  // ---- Layers and cameras ---------------------------------------------------------------------
  long CreateLayers(long count);
  long InsertLayer(long index);
  long SwapLayers(long a, long b);
  long RemoveLayer(long index, int unused);
  long SetCameraPos(long layer, double x, double y);
  long SetCameraPos(long layer, int x, int y);
  long SetCameraPos(long layer, long x, long y);
  long SetCameraPos(long layer, float x, float y);
  long GetCameraPos(long layer, double* x, double* y);
  long GetCameraPos(long layer, long* x, long* y);
  long GetCameraPos(long layer, float* x, float* y);
  long ClipLayer(long layer, float top, float left, float bottom, float right);
  long ClipLayer(long layer, int top, int left, int bottom, int right);
  long DisableLayer(long layer);
  long EnableLayer(long layer);
  long IsLayerEnabled(long layer);

  // ---- Clears and GDI overlays ----------------------------------------------------------------
  long ClearScreen(unsigned char r, unsigned char g, unsigned char b);
  long ClearRender(unsigned char r, unsigned char g, unsigned char b);
  long ClearBackRender(unsigned char r, unsigned char g, unsigned char b);
  long ClearVBltr();
  HDC GetDC(long layer);
  long SetDCTextSize(long height);
  long GetDCTextSize();
  long BltRenderBorder(HBRUSH brush);

  // ---- Queued lines ---------------------------------------------------------------------------
  long DrawLine(long layer, long x1, long y1, long x2, long y2, short width, unsigned char r, unsigned char g,
                unsigned char b, int world);
  long DrawLine(long layer, int x1, int y1, int x2, int y2, short width, unsigned char r, unsigned char g,
                unsigned char b, int world);
  long DrawLine(long layer, float x1, float y1, float x2, float y2, short width, unsigned char r, unsigned char g,
                unsigned char b, int world);

  // ---- Frame presentation ---------------------------------------------------------------------
  long Blt(unsigned long flags);
  long UpdateAll();

  // ---- Direct pixel access --------------------------------------------------------------------
  long GetScreenAccess(___DIRECTSCREENACCESS___*& out);
  long GetTexAccess(___DIRECTTEXACCESS___*& out, long group, long palette);

  // ---- Logo splash ----------------------------------------------------------------------------
  long ShowVKSealOfQuality();

  // ---- Texture-palette files, groups, per-palette settings ------------------------------------
  long ReleaseHTP(__HTEXPAL* handle);
  long UnloadAllTexturePalettes();
  // Reads and checks a texture-palette file on any thread; NULL on any failure (logged).
  __HTEXPAL* GetHTP(const char* fileName, int copy);
  long LoadTexturePalettes(__HTEXPAL* handle, long group, unsigned long priority);
  long LoadTexturePalettes(const char* fileName, long group, unsigned long priority, int copy);
  // The loaders' auto-update callback reaches the engine's texture state through this.
  long its_AutoUpdatePalette(TEXPAL* palette, int flag);
  // Steps the two loaders share: registering a group and its slots, undoing that, finishing.
  long its_ReserveGroup(long group, long count, const char* fileName, const char* from, long* first);
  void its_AbandonGroup(long group, long first, long count);
  long its_FinishGroupLoad(long group);
  bool its_HoldsPalette(const TEXPAL* palette) const;
  void its_DumpLoadHeader(const char* fileName, long count, long group, unsigned long priority);
  long its_CheckNewGroup(const char* fileName, long group);

  // Groups.
  long GetUniqueGroupID();
  long GetNumGroups();
  long EnumerateGroups(int restart);
  long IsValidGroupID(long group);
  long GetNumTexturePalettes(long group);
  long GetNumTextures(long group, long palette);
  long GetTexWidth(long group, long palette);
  long GetTexHeight(long group, long palette);
  char* GetTexFileName(long group);
  long GetTexGroup(const char* fileName);
  long UnloadTexturePalettes(long group);
  long UnloadTexturePalettes(const char* fileName);
  long UnloadTexturePalettes(const unsigned char* fileName);
  long IsTexGroupModified(long group, int missingCounts);
  long ReloadTextures(long group, int removeMissing, int keepSettings);
  long RenderTexToDC(long group, long palette, long texture, HDC dc, RECT* dest, RECT* source);
  long CreateTexturePalette(long group, int, unsigned long);
  long its_RemoveSelectPalettes(long group, TEXPAL** out, long first, long last);
  // The palette of a group, or NULL when either does not exist (no log line).
  TEXPAL* its_GetPalette(long group, long palette);
  TEXPAL* its_QueryPalette(const char* method, long group, long palette);
  long its_UnloadGroup(long group);
  long its_ReloadGroup(long group, const std::string& fileName, int keepSettings, long number);
  void its_ReportEarlyMissing(const std::vector<long>& groups);

  // Palette surfaces: activation for the current back buffer, the null palette.
  long its_ActivatePalette(TEXPAL* palette);
  long its_RebuildPaletteAt(size_t index);
  bool its_CreateMissingTextures(size_t* failed);
  long its_MakeNullPalette();
  void its_NullTextureSize(long* width, long* height) const;
  TEXPAL* its_GetNullPalette() { return its_NullPalette; }

  // Per-palette settings; the last two arguments address one palette, a group's (-1), index p
  // of every group (kVkAllGroups, p) or all palettes (kVkAllGroups, -1).
  long ScaleTexPalette(double x, double y, long group, long palette);
  long EnableTexEdgeCorrection(int flag, long group, long palette);
  long SetTexScaleZone(double lowWidth, double highWidth, double lowHeight, double highHeight, long group,
                       long palette);
  long SetTexPseudoTransCutOff(long width, long height, int disable, long group, long palette);
  long SetTexTransType(unsigned long type, long group, long palette);
  long SetTexFilterMethod(unsigned long filter, int force, long group, long palette);
  long SetTexDitherLevel(unsigned long level, long group, long palette);
  long SetTexGamma(double red, double green, double blue, long group, long palette);
  long EnableTexPalette(long group, long palette);
  long DisableTexPalette(long group, long palette);
  long SetTexPriority(unsigned long priority, long group, long palette);
  long GetTexScalers(double* x, double* y, long group, long palette);
  long GetTexScaleZone(double* lowWidth, double* highWidth, double* lowHeight, double* highHeight, long group,
                       long palette);
  long GetTexPseudoTransCutOff(long* width, long* height, int* flag, long group, long palette);
  long GetTexTransType(unsigned long* type, long group, long palette);
  long GetTexFilterMethod(unsigned long* filter, int* locked, long group, long palette);
  long GetTexDitherLevel(unsigned long* level, long group, long palette);
  long GetTexGamma(double* red, double* green, double* blue, long group, long palette);
  long GetTexPriority(long group, long palette);
  long SetNullTexSize(long width, long height);
  enum TexSetting {
    kSetScale,
    kSetEdgeCorrection,
    kSetScaleZone,
    kSetCutOff,
    kSetTransType,
    kSetFilter,
    kSetDither,
    kSetGamma,
    kSetEnable,
    kSetDisable,
    kSetPriority
  };
  enum TexQuery {
    kGetScale,
    kGetScaleZone,
    kGetCutOff,
    kGetTransType,
    kGetFilter,
    kGetDither,
    kGetGamma,
    kGetPriority
  };
  long its_ApplySetting(TexSetting setting, long group, long palette, const std::function<int(TEXPAL&)>& apply);
  void its_ApplyToPalette(TexSetting setting, TEXPAL* palette, const std::function<int(TEXPAL&)>& apply);
  TEXPAL* its_GetterPalette(TexQuery query, long group, long palette, long* status);

  // ---- Sprite bases ---------------------------------------------------------------------------
  long CreateSpriteBase(___VKSPRITE___*& sprite, long layer, long zOrder, long frames, unsigned long caps);
  void ReleaseAllSprites();
  void FreeAllSprites();
  // The layer's sprite anchor, made on first use; index must be a valid layer.
  ___VKSPRITE___& its_SpriteAnchor(long index);
  // Draws the layer's queued sprites; false when a blit failed.
  bool its_DrawSprites(long index, unsigned long flags);
  // Every layer's sprite frames of the group follow its unloading or loading.
  void its_SpritesRemoveGroup(long group);
  void its_SpritesReinstateGroup(long group);

  // ---- Tile maps ------------------------------------------------------------------------------
  long SetTileMapProperties(long layer, long width, long height, unsigned long tileWidth, unsigned long tileHeight,
                            int wrap);
  long WrapTileMap(long layer, int wrap);
  long SetTileMapSize(long layer, long width, long height);
  long GetTileMapSize(long layer, long* width, long* height);
  long GetTileMapWidth(long layer);
  long GetTileMapHeight(long layer);
  long GetTileMapWidthInPixels(long layer);
  long GetTileMapHeightInPixels(long layer);
  int IsAllTileMapTexturesValid(long layer);
  long SetTileSize(long layer, unsigned long width, unsigned long height);
  long GetTileSize(long layer, long* width, long* height);
  long GetTileWidth(long layer);
  long GetTileHeight(long layer);
  long UpdateTile(long layer, long column, long row);
  long UpdateTile(long layer, long position);
  long SetTile(long layer, long column, long row, tag_TILEDESC* desc);
  long SetTile(long layer, long position, tag_TILEDESC* desc);
  long GetTile(long layer, long column, long row, tag_TILEDESC* desc, int frame);
  long GetTile(long layer, long position, tag_TILEDESC* desc, int frame);
  long GetTileAtScreenCoord(long layer, long x, long y, long* position);
  long GetTileAtScreenCoord(long layer, long x, long y, long* column, long* row);
  long SetTileTrigger(long layer, long column, long row);
  long SetTileTrigger(long layer, long position);
  long ReleaseTileTrigger(long layer, long column, long row);
  long ReleaseTileTrigger(long layer, long position);
  long SetTileFromTile(long layer, long column, long row, long sourceLayer, long sourceColumn, long sourceRow);
  long SetTileFromTile(long layer, long position, long sourceLayer, long sourcePosition);
  int CompareTiles(long layer, long column, long row, long otherLayer, long otherColumn, long otherRow);
  int CompareTiles(long layer, long position, long otherLayer, long otherPosition);
  long ClearTiles(long layer, tag_TILEDESC* const desc);
  long ResyncTiles(long layer);
  unsigned long LoadTileMap(long layer, void const* blob, long size);
  unsigned long SaveTileMap(long layer, void* buffer, long size);
  // The layer's tile map, made on first use; index must be a valid layer.
  TILEMAP& its_TileMap(long index);
  // Resolves a description's (group, palette, texture) to the engine's palette, or null.
  TEXPAL* its_ResolveTile(const tag_TILEDESC& desc) const;
  // Draws the layer's tile map under its camera and view; -1 when a blit failed.
  long its_DrawTileMap(long index);

  // ---- Video clip ----------------------------------------------------------------------------
  // Sizes are in ideal units; width or height -1 is the clip's own size, 0 draws nothing.
  long PlayClip(const char* fileName, long layer, double x, double y, double width, double height, int loop);
  long MoveClip(long layer, double x, double y, double width, double height);
  // Times are in 100-nanosecond units.
  int64_t GetClipPos();
  long SetClipPos(int64_t time);
  long GetNumClipIterations();
  long IsClipActive();
  long PauseClip(int pause);
  long ResetClip();
  long StopClip();
  long ClipSleep();
  // Draws the clip's frame into the view rectangle when the clip plays on this layer.
  void its_BltLayerClip(long layer);
  long its_BltClip(RECT* view);
  long its_ReloadCurrentClip(int64_t position);
  void its_ReleaseClip();

  // ---- Static data, one per process -----------------------------------------------------------
  static int its_NumVKObjects;
  static RunTimeLog* its_Log;
  static int its_SplashShown;
  static unsigned long its_RandState;  // the engine's own generator, never seeded

  // ---- Private operations, exported so that the whole class links by name ---------------------
  long its_IsQuillonbraxAWeenie();
  long its_CreateRenderRect(RECT* rect);
  long its_AutoDetectModeChange();
  long its_CreateAllTextures();
  long its_BltRenderStretch();
  long its_ReactivateDevice();
  long its_SetWindowClipper();
  long its_GetClipRects(RECT* dst, RECT* src, RECT* full);
  HRGN its_GetTrueWindowRegion(HWND window);  // owned by the engine; NULL on failure
  void its_RestoreWindowSize(int wasFullScreen, int windowChanged);
  void its_InvalidModeHandler();
  void its_GetHWCaps();
  void its_DeleteAllLayers();
  void its_ClearAllVHDC();
  void its_ReleaseScreenAccess();
  void its_DeleteScreenAccess();
  void its_ReleaseTexAccess();
  // The engine's random numbers 0..32767 (x = x * 214013 + 2531011, (x >> 16) & 0x7FFF).
  static int its_Rand();

private:
  friend class ___DIRECTSCREENACCESS___;
  friend class ___DIRECTTEXACCESS___;
  friend class TEXPAL;
  friend class PALGROUP;
  friend class TILEMAP;
  friend class VkEngineAccess;  // internal helpers and tests reach the state through it

  void its_EnumerateDevices(bool enumerate);
  void its_EnumerateModes();
  void its_WriteHeader();
  void its_WriteFooter();
  void its_OpenLogFile(char* argument, bool isOptions);
  long its_ResolveLayer(long layer, const char* tooHigh, const char* other, long* out);
  // The destination and source layers of SetTileFromTile (a source equal to the destination is not
  // resolved again).
  long its_ResolveTileCopyLayers(long layer, long sourceLayer, long* destination, long* source);

  // Mode flags.
  int its_Windowed = 1;
  int its_Active = 0;
  int its_SurfacesReady = 0;
  int its_HWSupport = 1;
  int its_CompositionAllowed = 0;
  int its_BackInSystemMemory = 0;
  int its_ChildWindow = 0;
  int its_TexturesCreated = 0;
  int its_AspectOn = 1, its_AspectFill = 0, its_AspectDesktop = 0;
  int its_DumpWindowResChanges = 0;
  int its_DumpTexLoadDat = 1;
  int its_WinFlash = 1;
  int its_InvalidModeSet = 0;
  int its_LastFlipCompleted = 1;
  int its_DeviceLost = 0;
  int its_ReactivationPending = 0;
  int its_ClearPending = 0;
  int its_ActivationInProgress = 0;
  int its_CleanStartup = 1;

  // Saved activation arguments and the incremental rebuild.
  struct Activation {
    HWND window = nullptr;
    unsigned device = 0;
    int mode = -1, idealWidth = 0, idealHeight = 0, clear = 0, backBuffers = 0;
  } its_SavedActivation;
  long its_ActivationWaiting = 0;
  long its_AttrWaiting = 0;
  long its_NextPalette = 0;
  long its_Countdown = 0;
  int its_RebuildBusy = 0;
  struct RenderAttr {
    int idealWidth = 0, idealHeight = 0, clear = 0;
    RECT rect;
    bool hadRect = false;
  } its_LastAttr;

  // The video clip, its watchdog and the layer it plays on (-1: none).
  std::unique_ptr<VkClipState> its_Clip;
  std::unique_ptr<WATCHTIMER> its_ClipTimer;
  long its_ClipLayer = -1;
  friend class VkClipCall;
  void its_ReleaseClipLocked();
  // Device activation: puts a playing clip to sleep and lets its stream go, keeping its time
  // for the reload; false when no clip plays.
  bool its_SuspendClip(int64_t* position);
  long its_CheckClipPlacement(bool moving, long layer, double x, double y, double width, double height, long* resolved);
  long its_OpenClipStream(bool restoring);

  // Current device and mode.
  unsigned its_CurDevice = 0;
  int its_CurMode = -1;

  // Render geometry.
  long its_SurfaceWidth = 0, its_SurfaceHeight = 0;
  long its_RenderWidth = 0, its_RenderHeight = 0;
  long its_StretchWidth = 0, its_StretchHeight = 0;
  long its_BitDepth = 0;
  long its_IdealWidth = 0, its_IdealHeight = 0;
  RECT its_RenderRect;
  RECT its_RequestedRect;
  bool its_HasRequestedRect = false;  // the caller's rectangle is kept, not compared by address
  std::unique_ptr<RECT> its_OwnedRect;
  double its_ScaleX = 0.0, its_ScaleY = 0.0;
  long its_OriginX = 0, its_OriginY = 0;
  double its_GammaR = 1.0, its_GammaG = 1.0, its_GammaB = 1.0;
  uint32_t its_LastModeCheckMs = 0;

  // Layers.
  long its_NumLayers = 0;
  long its_MaxLayers = 0;
  int its_PresentFailures = 0;
  long its_StretchLimitWidth = 800, its_StretchLimitHeight = 600;
  std::vector<std::unique_ptr<VkLayer>> its_Layers;

  // Windows.
  HWND its_RenderWindow = nullptr;
  HWND its_DebugWindow = nullptr;

  // Display objects.
  std::unique_ptr<plat::Display> its_Display;
  plat::Surface* its_Primary = nullptr;  // owned by the display
  plat::Surface* its_BackBuffer = nullptr;
  std::unique_ptr<plat::Surface> its_OwnedBackBuffer;  // a system-memory or windowed back buffer
  std::unique_ptr<plat::Surface> its_StretchBuffer;
  std::unique_ptr<plat::Clipper> its_Clipper;
  std::unique_ptr<plat::Clipper> its_ChildClipper;

  // Texture palettes: every loaded palette, each group contiguous.
  std::vector<TEXPAL*> its_Palettes;
  TEXPAL* its_NullPalette = nullptr;  // made and destroyed through engine/textures/null_palette.h
  unsigned long its_NullTexSize = 0;  // height << 16 | width; 0 = not set

  // GDI text height for layer device contexts.
  long its_DCTextSize = 25;

  // Devices and their mode lists.
  std::unique_ptr<DEVICELIST> its_Devices;
  std::vector<std::unique_ptr<MODELIST>> its_Modes;

  // The saved window rectangle and style.
  RECT its_SavedWindowRect;
  DWORD its_SavedWindowStyle = 0;

  // Texture-palette groups and the handles GetHTP gave out.
  PALGROUP* its_GroupHead = nullptr;  // made and destroyed through engine/textures/palgroup.h
  std::unique_ptr<PTRTRACK> its_HTPRegistry;

  // The engine's own screen-access object.
  ___DIRECTSCREENACCESS___* its_ScreenAccess = nullptr;

  int its_InstanceNumber = 0;
  bool its_SuppressSplash = false;

  // Activation details.
  int its_HWStretch = 0, its_HWClip = 0;
  int its_InvalidBlink = 0;
  uint32_t its_InvalidDrawnMs = 0;
  uint32_t its_LastRecoveryMs = 0;
  // Set while the engine re-activates itself: the requested rectangle is then kept as it is.
  bool its_ReactivatingSelf = false;
  RECT its_LastReference;  // the area the last render rectangle was computed from

  long its_ActivateWindow(HWND* window, bool* changed);
  long its_CreateFullScreen(unsigned device, int mode, int backBuffers);
  long its_CreateWindowed();
  long its_ReadPrimaryFormat();
  void its_ReleaseDisplay();
  long its_CreateWindowedBackBuffer();
  long its_RebuildNextPalette();
  void its_ReleaseAllPaletteSurfaces();
  long its_Present(unsigned long flags);
  long its_ComposeLayer(long layer, unsigned long flags);
  // The highest enabled layer whose tile map writes every pixel of the back buffer opaquely this
  // frame, or -1: the layers under it are drawn without copying their pixels.
  long its_CoveringLayer();
  // Composes layer i; drawnOver: its pixels end under the covering layer's.
  long its_ComposeUnder(long i, unsigned long flags, bool drawnOver);
  // Composes every enabled layer in order, recovering a lost device once per layer.
  long its_ComposeLayers(unsigned long flags);
  void its_DiscardFrame(unsigned long flags);
  void its_DrawLines(long layer);
  void its_PlayLayerDC(long layer);
  void its_ChooseStretchSize();
  void its_MakeStretchBuffer();
  bool its_DCTextChanged = false;
};
