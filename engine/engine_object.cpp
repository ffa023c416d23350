// The engine object's life: construction (log, header, devices, splash, null palette) and
// destruction (everything released, the closing lines, the footer).
#include <cctype>
#include <cstring>
#include <string_view>

#include "engine/clip_state.h"
#include "engine/device_enum.h"
#include "engine/device_list.h"
#include "engine/layer.h"
#include "engine/log.h"
#include "engine/logo_splash.h"
#include "engine/mode_list.h"
#include "engine/ptrtrack.h"
#include "engine/textures/null_palette.h"
#include "engine/textures/palgroup.h"
#include "engine/watch_timer.h"
#include "platform/display.h"
#include "platform/time.h"
#include "platform/window.h"

// Counts the engine objects alive. The first one sets up the shared trackers and the log; when the
// count falls back to 0 the log is deleted.
int VELDRAKON::its_NumVKObjects = 0;
RunTimeLog* VELDRAKON::its_Log = nullptr;
// Not reset by the destructor, so once set it rules out another splash for the rest of the
// process.
int VELDRAKON::its_SplashShown = 0;
unsigned long VELDRAKON::its_RandState = 1;

PTRTRACK ___VKSPRITE___::its_VPT;
PTRTRACK ___DIRECTSCREENACCESS___::its_ValidRefs;
PTRTRACK ___DIRECTSCREENACCESS___::its_ActiveRefs;
PTRTRACK ___DIRECTTEXACCESS___::its_ValidRefs;
PTRTRACK ___DIRECTTEXACCESS___::its_ActiveRefs;

namespace {

constexpr const char* kDefaultLogName = "VELDRAKON_Log.txt";
constexpr const char* kSecondLogName = "VELDRAKON_LOG_DEFAULT_2.TXT";
constexpr double kEngineVersion = 1.2;
constexpr int kRuleLength = 129;
constexpr unsigned kClipWatchdogMs = 1500;

// Tries the word at each position of the text, ignoring case. The length test comes first, and an
// empty word is found at position 0.
bool ContainsNoCase(std::string_view text, std::string_view word) {
  if (word.size() > text.size()) return false;
  for (size_t at = 0; at + word.size() <= text.size(); ++at) {
    size_t i = 0;
    // The casts to unsigned char are needed because tolower is undefined for negative values,
    // which a plain char above 127 can hold.
    while (i < word.size() &&
           std::tolower(static_cast<unsigned char>(text[at + i])) == std::tolower(static_cast<unsigned char>(word[i])))
      ++i;
    if (i == word.size()) return true;
  }
  return false;
}

const std::string& Rule() {
  static const std::string rule(kRuleLength, '-');
  return rule;
}

}  // namespace

// A linear congruential generator shared by all engine objects. From the starting state 1 the next
// state is 214013 + 2531011 = 2745024, or 0x29E2C0, and its bits from 16 up give 0x29, so the
// first draw is 41. Results lie between 0 and 32767, and the sequence is the same in each run.
int VELDRAKON::its_Rand() {
  std::lock_guard lock(VkLogMutex());  // group ids are drawn on the loader thread too
  its_RandState = its_RandState * 214013UL + 2531011UL;
  // Keeps the state to 32 bits where unsigned long is wider.
  its_RandState &= 0xFFFFFFFFUL;
  return static_cast<int>((its_RandState >> 16) & 0x7FFF);
}

// A plain argument is the log's file name; with no argument, or one that held option phrases, the
// default names are used. The second default is tried only when the first cannot be opened.
void VELDRAKON::its_OpenLogFile(char* argument, bool isOptions) {
  RunTimeLog& log = *its_Log;
  if (!argument || isOptions) {
    if (log.OpenFile(kDefaultLogName) != 0 && log.OpenFile(kSecondLogName) != 0)
      VkLogError("Could not open a log file.  No messages will be sent to file.");
    return;
  }
  if (log.OpenFile(argument) == 0) return;
  if (log.OpenFile(kDefaultLogName) == 0)
    VkLogError("Could not open log file \"%s.\"  Messages are being sent to \"%s\" instead.", argument,
               kDefaultLogName);
  else
    VkLogError("Could not open a log file.  No messages will be sent to file.");
}

void VELDRAKON::its_WriteHeader() {
  VkLogStatus("%s", Rule().c_str());
  VkLogStatus("---------------------------------------------  VELDRAKON ");
  VkLogAppend("(v%.1f) #%d Run-Time Log  ------------------------------------------------", kEngineVersion,
              its_InstanceNumber);
  VkLogStatus("%s\n", Rule().c_str());
  VkLogStatus("Initializing VELDRAKON object (last updated %s on %s)....", __TIME__, __DATE__);
}

// Has to run while the log still exists, so the destructor calls it before it lowers the object
// count.
void VELDRAKON::its_WriteFooter() {
  VkLogStatus("        The VELDRAKON object #%d has been deleted.\n\n\n", its_InstanceNumber);
  VkLogStatus("        The VELDRA Log has been dumped.");
  VkLogStatus("%s", Rule().c_str());
  VkLogStatus(
      "-------------------------------------------------  End VELDRAKON Log #%d "
      "---------------------------------------------------------",
      its_InstanceNumber);
  VkLogStatus("%s\n", Rule().c_str());
  std::lock_guard lock(VkLogMutex());
  if (its_Log) its_Log->WriteLine("\n\n\n\n");
}

void VELDRAKON::its_EnumerateDevices(bool enumerate) {
  its_Devices = std::make_unique<DEVICELIST>();
  its_CleanStartup = VkEnumerateDisplays(VkPlatformDisplayBackend(), enumerate, its_Devices.get(), &its_Modes) ? 1 : 0;
  const long n = its_Devices->GetNumDevices();
  // After a clean start the summary is appended to the "Initializing" line that its_WriteHeader
  // left open. If problems were logged in between, that line is no longer the last one, so the
  // summary starts its own.
  if (its_CleanStartup) {
    if (n == 1)
      VkLogAppend(".   initialization complete: 1 rendering device detected.\n");
    else
      VkLogAppend(".   initialization complete: %ld rendering devices detected.\n", n);
  } else if (n == 1) {
    VkLogStatus("        Initialization complete: 1 rendering device detected.\n");
  } else {
    VkLogStatus("        Initialization complete: %ld rendering devices detected.\n", n);
  }
}

VELDRAKON::VELDRAKON(char* options) {
  its_HTPRegistry = std::make_unique<PTRTRACK>();
  its_HTPRegistry->Init();
  its_GroupHead = VkCreateGroupHead();
  {
    std::lock_guard lock(VkLogMutex());
    // These trackers are static and shared, so they are set up only when no other engine object is
    // alive.
    if (its_NumVKObjects < 1) {
      ___VKSPRITE___::its_VPT.Init();
      ___DIRECTSCREENACCESS___::its_ValidRefs.Init();
      ___DIRECTSCREENACCESS___::its_ActiveRefs.Init();
      ___DIRECTTEXACCESS___::its_ValidRefs.Init();
      ___DIRECTTEXACCESS___::its_ActiveRefs.Init();
    }
    if (!its_Log) {
      VkInstallLogWindowOps();
      its_Log = new RunTimeLog();
    }
    ++its_NumVKObjects;
    // This is the number of objects alive now, not a unique id: after #1 of two objects is
    // deleted, the next one is #2 again.
    its_InstanceNumber = its_NumVKObjects;
  }

  bool noEnumerate = false;
  bool isOptions = false;
  if (options) {
    its_SuppressSplash = ContainsNoCase(options, "Do not verify quality");
    noEnumerate = ContainsNoCase(options, "Do not enumerate device");
    // One string serves two purposes. If either phrase occurs in it, in upper or lower case, it is
    // taken as options; otherwise "my.log" is taken as the file name for the log.
    isOptions = its_SuppressSplash || noEnumerate;
  }
  // Later objects write to the file and keep the log settings that the first one chose.
  if (its_NumVKObjects == 1) {
    its_Log->EnableTitle(1);
    its_OpenLogFile(options, isOptions);
    its_Log->SetMaxRepeat(10);
    its_Log->SetWarningFlash(450, 6);
    its_Log->SetErrorFlash(65, 30);
  }
  its_WriteHeader();
  its_RequestedRect = RECT{};
  its_SavedWindowRect = RECT{};
  its_EnumerateDevices(!noEnumerate);

  if (!its_SplashShown && its_NumVKObjects <= 1 && !its_SuppressSplash) {
    if (!VkLogoSplashSwitchedOff()) {
      if (GetNumDevices() > 1) plat::Sleep(1000);
      ShowVKSealOfQuality();  // a splash that cannot be shown is no reason to stop
    }
    // Set even when the splash was switched off or failed, so there is no second try. Suppressing
    // it through the options leaves the flag clear.
    its_SplashShown = 1;
  }

  its_SavedActivation = Activation{};
  its_LastAttr = RenderAttr{};
  its_Clip = std::make_unique<VkClipState>();
  its_ClipTimer = std::make_unique<WATCHTIMER>();
  // The callback receives this object, so its_Clip is created before the timer is set going.
  its_ClipTimer->SetCallbackArg(ClipWatchdogCallback, this);
  its_ClipTimer->SetInterval(kClipWatchdogMs);
  its_NullPalette = VkCreateNullPalette(this);
  its_HTPRegistry->Init();
  // The nothrow form gives NULL instead of throwing, and construction goes on after the message,
  // so its_ScreenAccess may be NULL in a finished object.
  its_ScreenAccess = new (std::nothrow) ___DIRECTSCREENACCESS___();
  if (!its_ScreenAccess) VkLogError("[EXCEPTION] Out of memory: could not allocate direct screen access class.");
}

VELDRAKON::~VELDRAKON() {
  // Read before anything is released, because the message further down reports how many sprites
  // were alive when shutdown began.
  const long sprites = ___VKSPRITE___::its_VPT.Count();
  VkLogStatus("\n\n\nShutting down.....  ");

  ClearVBltr();
  its_DeleteScreenAccess();
  plat::ClipCursor(nullptr);
  its_ReleaseClip();
  // Only a full-screen display has to give the desktop back, and this must happen while
  // its_Display still exists.
  if (its_Active && !its_Windowed && its_Display) its_Display->FlipToDesktop();

  {
    PtrTrackWalk walk(*its_HTPRegistry);
    while (void* handle = walk.Next()) ReleaseHTP(static_cast<__HTEXPAL*>(handle));
  }

  VkLogStatus("        Removing texture palettes...  ");
  if (!its_Palettes.empty()) {
    // Logging is paused while the palettes go, and the outcome is then appended to the heading
    // above. Each suspend needs its resume before that append.
    VkLogSuspend();
    const long r = UnloadAllTexturePalettes();
    VkLogResume();
    if (r != 0) VkLogAppend("..FAILED");
  }

  VkLogStatus("        Deleting tilemap and sprites... ");
  VkDestroyPalette(its_NullPalette);
  its_NullPalette = nullptr;
  its_DeleteAllLayers();

  if (sprites == 1)
    VkLogStatus("        1 active sprite has been freed...");
  else
    VkLogStatus("        %ld active sprites were freed...", sprites);
  if (its_NumLayers == 1)
    VkLogStatus("        1 layer has been removed (max was %ld)...", its_MaxLayers);
  else
    VkLogStatus("        %ld layers have been removed (max was %ld)...", its_NumLayers, its_MaxLayers);
  // Cleared only now because the message above still prints it.
  its_NumLayers = 0;

  VkLogStatus("        Freeing internal data structs...  ");
  // The buffers and clippers are released and the surface pointers cleared before its_Display, so
  // none of them outlasts the display.
  its_Modes.clear();
  its_StretchBuffer.reset();
  its_OwnedBackBuffer.reset();
  its_Clipper.reset();
  its_ChildClipper.reset();
  its_BackBuffer = nullptr;
  its_Primary = nullptr;
  its_Display.reset();
  its_OwnedRect.reset();
  its_Active = 0;
  its_MaxLayers = 0;

  // Nothing is tested or timed here. The "thread" number is taken from the bytes of a member
  // function pointer, copied with memcpy because such a pointer cannot be cast to an integer, and
  // the figure is a draw from 1 to 32.
  auto weenie = &VELDRAKON::its_IsQuillonbraxAWeenie;
  uintptr_t address = 0;
  std::memcpy(&address, &weenie, sizeof address);
  VkLogStatus("        Verifying Weenicular data truth table.....");
  VkLogAppend("thread 0x%x IsQuillonbraxAWeenie() returned TRUE in 0.00000%u nanoseconds.",
              static_cast<unsigned>(address), static_cast<unsigned>(its_Rand() % 32 + 1));
  its_WriteFooter();

  // Held to the end of the destructor, so the count, the log's deletion and the group head's are
  // covered by one lock.
  std::lock_guard lock(VkLogMutex());
  if (--its_NumVKObjects <= 0) {
    its_NumVKObjects = 0;
    delete its_Log;
    its_Log = nullptr;
  }
  VkDestroyGroupHead(its_GroupHead);
  its_GroupHead = nullptr;
}

HWND VELDRAKON::GetHwnd() { return its_RenderWindow; }
// This and the next three methods ignore their arguments, change nothing and, where they return a
// value, give a fixed one.
long VELDRAKON::EnableAggresiveAspectCorrection(int) { return 1; }
long VELDRAKON::EnableAutoTexManage() { return 0; }
void VELDRAKON::DisableAutoTexManage(unsigned long) {}
void VELDRAKON::OutputTexStatus(int) {}
long VELDRAKON::its_IsQuillonbraxAWeenie() { return 1; }
