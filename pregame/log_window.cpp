/*
 * Keeps a modeless window to which log text is sent as messages. CreateLogWindow stores the engine
 * before it creates the dialog, because WM_INITDIALOG arrives during creation and passes the
 * window to that engine. Engine text then goes through DoubleLineFeeds to the end of the edit
 * control; the program's own lines go there unchanged and are acknowledged through
 * LogLineConsumed.
 */
#include "pregame/log_window.h"

#include <cstring>

#include "engine/veldrakon.h"
#include "platform/gdi.h"
#include "platform/window.h"

namespace {

constexpr size_t kEngineTextBytes = 1024;
constexpr COLORREF kTextColour = 0xC8C8C8;
constexpr COLORREF kBackgroundColour = 0x000000;

VELDRAKON* logEngine = nullptr;
HBRUSH blackBrush = nullptr;
HDC lastColourDc = nullptr;

plat::DialogTemplate LogWindowTemplate() {
  plat::DialogTemplate t;
  t.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_SETFOREGROUND | DS_SETFONT;
  t.exStyle = WS_EX_TOOLWINDOW;
  t.cx = 276;
  t.cy = 146;
  t.faceName = "Arial Narrow";
  t.pointSize = 9;
  t.controls.push_back({kEditClass, "", kLogTextId, 7, 3, 261, 135,
                        WS_VISIBLE | ES_MULTILINE | ES_READONLY | WS_VSCROLL | ES_AUTOVSCROLL | WS_BORDER,
                        WS_EX_STATICEDGE});
  return t;
}

// Every "\n" becomes "\r\n"; what does not fit the buffer is cut off.
void DoubleLineFeeds(const char* text, char (&out)[kEngineTextBytes]) {
  size_t n = 0;
  for (const char* p = text ? text : ""; *p; ++p) {
    const size_t need = *p == '\n' ? 2 : 1;
    // The >= keeps a byte for the terminator, and a line break goes in whole or not at all: at n =
    // 1022 a plain character still fits, a line feed does not.
    if (n + need >= sizeof out) break;
    if (*p == '\n') out[n++] = '\r';
    out[n++] = *p;
  }
  out[n] = '\0';
}

void AppendText(HWND window, const char* text) {
  HWND edit = plat::GetDlgItem(window, kLogTextId);
  const auto length = static_cast<LPARAM>(plat::GetWindowText(edit).size());
  // A selection that starts at the text's length is empty and lies behind the last character, so
  // the replacement below appends.
  plat::SendMessage(edit, EM_SETSEL, static_cast<WPARAM>(length), -1);
  plat::SendMessage(edit, EM_REPLACESEL, 0, reinterpret_cast<LPARAM>(text));
}

LRESULT ColourMessage(HWND window, HDC dc) {
  lastColourDc = dc;
  plat::SetTextColor(dc, kTextColour);
  plat::SetBkColor(dc, kBackgroundColour);
  // In Win32 a limit of 0 stands for the largest text the edit control allows.
  plat::SendDlgItemMessage(window, kLogTextId, EM_LIMITTEXT, 0, 0);
  return reinterpret_cast<LRESULT>(blackBrush);
}

}  // namespace

INT_PTR LogDlgProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (!blackBrush) blackBrush = plat::CreateSolidBrush(kBackgroundColour);
  switch (message) {
    case WM_INITDIALOG:
      if (logEngine) logEngine->SetDbgWnd(window);
      plat::SetWindowText(window, "Hexarm");
      return 1;
    // Closing only hides the window, so its handle stays valid and later lines are still
    // collected.
    case WM_CLOSE: plat::ShowWindow(window, SW_HIDE); return 1;
    case WM_DESTROY:
      if (blackBrush) plat::DeleteObject(blackBrush);
      blackBrush = nullptr;
      plat::EndDialog(window, 0);
      return 1;
    case WM_PAINT: {
      plat::PAINTSTRUCT paint;
      plat::BeginPaint(window, &paint);
      plat::EndPaint(window, &paint);
      return 1;
    }
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORSTATIC: return ColourMessage(window, reinterpret_cast<HDC>(wParam));
    case kEngineLogMessage: {
      char copy[kEngineTextBytes];
      DoubleLineFeeds(reinterpret_cast<const char*>(lParam), copy);
      AppendText(window, copy);
      return 1;
    }
    case kLogLineMessage:
      AppendText(window, reinterpret_cast<const char*>(lParam));
      // Stored after the append, with release order: a thread that reads this 1 with acquire knows
      // its line has been used.
      LogLineConsumed.store(1, std::memory_order_release);
      return 1;
    default: return 0;
  }
}

void CreateLogWindow(void*, VELDRAKON* engine) {
  logEngine = engine;
  LogWindow = plat::CreateDialogParam(LogWindowTemplate(), nullptr, LogDlgProc, 0);
  if (LogWindow) plat::ShowWindow(LogWindow, SW_SHOW);
}

void DestroyLogWindow() {
  if (!LogWindow) return;
  HWND window = LogWindow;
  LogWindow = nullptr;
  // The engine's later lines find the handle refused and go to its file only.
  plat::DestroyWindow(window);
  logEngine = nullptr;
}
