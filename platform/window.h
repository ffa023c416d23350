// Windows and their messages: windows with a procedure each, the per-thread message queue,
// key state, the cursor and the screen size. Handles (HWND) are checked on every call, so a
// destroyed window is refused rather than touched.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/messages.h"
#include "platform/win_types.h"

namespace plat {

struct WindowDesc {
  std::string title;
  DWORD style = WS_OVERLAPPEDWINDOW;  // WS_POPUP for a plain pop-up, WS_CHILD with a parent
  DWORD exStyle = 0;                  // WS_EX_TOPMOST keeps it above other windows
  int x = 0, y = 0;                   // top-level: screen position; child: in the parent's client area
  int width = 640, height = 480;      // the client area's size (the frame is drawn outside it)
  WNDPROC proc = nullptr;             // nullptr: DefWindowProc only
  HWND parent = nullptr;
  int id = 0;                   // a child's control id (GetDlgCtrlID)
  void* createParam = nullptr;  // reaches WM_CREATE as CREATESTRUCT::lpCreateParams
  // A top-level window without a frame whose region (SetWindowRgn) also cuts its shape on the
  // screen, where the window system can shape windows.
  bool shapeable = false;
};

// Creates the window and sends WM_CREATE to its procedure (a result of -1 there undoes the
// creation). The window belongs to the calling thread: its posted messages reach that thread's
// queue. nullptr when the window system cannot be opened (the reason goes to stderr).
HWND CreateWindow(const WindowDesc& desc);
// Sends WM_DESTROY to the window (and first to its children), then frees it.
bool DestroyWindow(HWND window);
bool IsWindow(HWND window);

bool ShowWindow(HWND window, int showCommand);
bool IsWindowVisible(HWND window);
// Sends WM_PAINT at once when the window needs painting.
bool UpdateWindow(HWND window);
// Marks the window as needing a WM_PAINT (delivered once the queue has no posted messages).
bool InvalidateWindow(HWND window);
// Clears the need (what EndPaint and DefWindowProc's WM_PAINT do).
bool ValidateWindow(HWND window);

// Where a window goes in the stacking order when it is moved.
enum class ZOrder { Keep, Top, TopMost, NotTopMost };
// x, y, width and height as in WindowDesc; SWP-like flags choose what changes.
constexpr UINT kMoveNoSize = 0x1;
constexpr UINT kMoveNoMove = 0x2;
constexpr UINT kMoveShow = 0x40;
constexpr UINT kMoveHide = 0x80;
bool SetWindowPos(HWND window, ZOrder order, int x, int y, int width, int height, UINT flags);
bool MoveWindow(HWND window, int x, int y, int width, int height, bool repaint);

// The style word (WS_...) and extended style; changing WS_POPUP/WS_CAPTION restyles the frame.
DWORD GetWindowStyle(HWND window);
bool SetWindowStyle(HWND window, DWORD style);
DWORD GetWindowExStyle(HWND window);
bool SetWindowExStyle(HWND window, DWORD exStyle);
bool IsTopMost(HWND window);

// The procedure (swapped by callers that need an inert window for a while) and one word of
// caller data.
WNDPROC GetWindowProc(HWND window);
WNDPROC SetWindowProc(HWND window, WNDPROC proc);  // returns the previous one
void* GetWindowUserData(HWND window);
void SetWindowUserData(HWND window, void* data);

bool SetWindowText(HWND window, std::string_view text);
std::string GetWindowText(HWND window);

HWND GetParent(HWND window);
int GetDlgCtrlID(HWND window);
// A window's children in stacking order, the top one first (a new child goes to the bottom;
// SetWindowPos with ZOrder::Top raises one).
std::vector<HWND> GetChildWindows(HWND window);
// The top-level window with the keyboard focus, else the last one activated; nullptr if none.
HWND GetActiveWindow();
bool SetActiveWindow(HWND window);
// Top-level windows in stacking order, the top one first.
std::vector<HWND> TopLevelWindows();

// The client area: {0, 0, width, height}. False (rect untouched) for a window that is gone.
bool GetClientRect(HWND window, RECT* rect);
// The window's rectangle in screen coordinates, frame included.
bool GetWindowRect(HWND window, RECT* rect);
bool ClientToScreen(HWND window, POINT* point);
bool ScreenToClient(HWND window, POINT* point);
// The client rectangle that a window of this style needs for the given outer rectangle's
// inside, turned into the outer rectangle (our frames lie outside the window's own pixels, so
// this leaves the rectangle as it is; it exists for callers that size windows like Windows).
bool AdjustWindowRect(RECT* rect, DWORD style);

// A window region shapes a window; the drawing family supplies the region object and how it
// is applied to the window. Once set, the window owns the region and frees it through the
// hook (when replaced, or when the window goes).
struct WindowRegionHooks {
  void (*apply)(HWND window, void* region) = nullptr;  // nullptr region: back to a rectangle
  void (*destroy)(void* region) = nullptr;
};
void SetWindowRegionHooks(const WindowRegionHooks& hooks);
bool SetWindowRegion(HWND window, void* region, bool redraw);
void* GetWindowRegion(HWND window);  // nullptr when the window has none

// The procedure every window falls back to: WM_CLOSE destroys the window, Alt+F4 becomes a
// close, WM_PAINT validates, everything else answers 0.
LRESULT DefWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// Calls a given procedure (a subclass calling on to the one it replaced).
LRESULT CallWindowProc(WNDPROC proc, HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// The message queue of the calling thread.
//
// Post: thread-safe; the message reaches the queue of the thread that created the window (a
// null window posts to the calling thread's own queue). False when the window is gone.
bool PostMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// Send: a direct call of the window's procedure on the calling thread; 0 when the window is gone.
LRESULT SendMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// Takes the window system's events into the queue first (on the thread that made the windows),
// then returns the first message for the window (nullptr: any) in [first, last] (0, 0: all);
// WM_QUIT comes once no such message is left, whatever the filter; WM_PAINT after that.
bool PeekMessage(MSG* msg, HWND window, UINT first, UINT last, UINT removeFlags);
// Waits for a message; false for WM_QUIT.
bool GetMessage(MSG* msg, HWND window, UINT first, UINT last);
// Characters are made from the window system's text and key events already, so this only
// reports whether the message is a key that produces one.
bool TranslateMessage(const MSG* msg);
// Calls the procedure of the message's window; 0 for a message without a live window.
LRESULT DispatchMessage(const MSG* msg);
// Makes WM_QUIT (wParam = exitCode) the calling thread's last message.
void PostQuitMessage(int exitCode);

// Key state by virtual key, as the message stream left it (scripted keys included):
// the high bit (the value is negative) while held, bit 0 toggled by every press.
short GetKeyState(int virtualKey);
// Only the held bit (non-zero while held); VK_LBUTTON, VK_RBUTTON and VK_MBUTTON give the
// mouse buttons.
short GetAsyncKeyState(int virtualKey);

// The cursor in screen coordinates. Setting it moves (warps) the real cursor.
bool GetCursorPos(POINT* point);
bool SetCursorPos(int x, int y);
// The show count: starts at 1; the cursor is shown while the count is at least 1. Returns the
// new count.
int ShowCursor(bool show);
// Confines the cursor to a rectangle in screen coordinates; nullptr frees it.
bool ClipCursor(const RECT* rect);
bool GetClipCursor(RECT* rect);  // the whole screen when not confined

// The primary screen's size in pixels (SM_CXSCREEN / SM_CYSCREEN).
int GetSystemMetrics(int index);

}  // namespace plat
