// Dialogs: windows made from a template of controls laid out in dialog units, run modal (with
// their own message loop) or modeless, with the dialog manager's keyboard navigation (Tab
// order by creation, arrows within a group, Enter for the default button, Esc for Cancel),
// keyboard focus, mouse capture and enabling. The controls are in controls.h.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/controls.h"
#include "platform/gdi.h"
#include "platform/messages.h"
#include "platform/win_types.h"

// Dialog styles.
constexpr DWORD DS_SETFONT = 0x0040;
constexpr DWORD DS_MODALFRAME = 0x0080;
constexpr DWORD DS_SETFOREGROUND = 0x0200;
constexpr DWORD DS_CENTER = 0x0800;

// The dialog's default button: DM_GETDEFID answers MAKELPARAM(id, DC_HASDEFID).
constexpr UINT DM_GETDEFID = WM_USER + 0;
constexpr UINT DM_SETDEFID = WM_USER + 1;
constexpr WORD DC_HASDEFID = 0x534B;

// A dialog procedure answers nonzero for a message it handled (for WM_CTLCOLOR... its brush;
// for WM_INITDIALOG nonzero lets the dialog give the focus to the first Tab stop); what it
// leaves (0) gets the dialog's own default handling.
using INT_PTR = intptr_t;
using DLGPROC = INT_PTR (*)(HWND, UINT, WPARAM, LPARAM);

namespace plat {

struct DialogControl {
  std::string className;  // controls.h: kButtonClass, kStaticClass...
  std::string text;
  int id = 0;
  int x = 0, y = 0, cx = 0, cy = 0;  // dialog units
  DWORD style = WS_VISIBLE;          // WS_CHILD is always added
  DWORD exStyle = 0;
  int bitmapId = 0;  // a static bitmap's or bitmap button's resource (bitmap.h), 0 for none
};

struct DialogTemplate {
  std::string title;
  DWORD style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
  DWORD exStyle = 0;
  int x = 0, y = 0, cx = 0, cy = 0;  // dialog units; the size is the client area's
  std::string faceName;              // with DS_SETFONT
  int pointSize = 8;
  std::vector<DialogControl> controls;
};

// The pixels of 4 horizontal and 8 vertical dialog units for a template's face, measured from
// the letters it draws: 6 x 13 for the 8-point dialog face, and for templates without
// DS_SETFONT or a face that cannot be opened.
SIZE DialogBaseUnits(const DialogTemplate& dialogTemplate);
// Dialog units of this dialog into pixels.
bool MapDialogRect(HWND dialog, RECT* rect);

// Runs the dialog until EndDialog and returns its result; -1 when it cannot be made. The owner
// is disabled meanwhile. A WM_QUIT ends the dialog (result 0) and stays queued for the caller.
INT_PTR DialogBoxParam(const DialogTemplate& dialogTemplate, HWND owner, DLGPROC proc, LPARAM param);
// Makes the dialog and returns it (shown when the template has WS_VISIBLE); nullptr on failure.
HWND CreateDialogParam(const DialogTemplate& dialogTemplate, HWND owner, DLGPROC proc, LPARAM param);
// Ends a modal dialog once the message being handled returns; hides a modeless one.
bool EndDialog(HWND dialog, INT_PTR result);
// Takes the dialog manager's share of a message for the dialog or one of its controls: the
// keyboard navigation, and keys to the focused control. True when the message is used up.
bool IsDialogMessage(HWND dialog, MSG* msg);
bool IsDialog(HWND window);
HWND GetDlgItem(HWND dialog, int id);
LRESULT SendDlgItemMessage(HWND dialog, int id, UINT message, WPARAM wParam, LPARAM lParam);
// The next (or previous) visible, enabled Tab stop after a control, wrapping; nullptr if none.
HWND GetNextDlgTabItem(HWND dialog, HWND control, bool previous);

// A control of a class by name (controls.h) as a child; x, y, width, height in pixels of the
// parent's client area. nullptr for an unknown class.
HWND CreateControl(std::string_view className, std::string_view text, DWORD style, int x, int y, int width, int height,
                   HWND parent, int id);

// The keyboard focus: WM_KILLFOCUS to the old window, WM_SETFOCUS to the new. Returns the old.
HWND SetFocus(HWND window);
HWND GetFocus();
// Mouse capture: the captured window gets the dialog's mouse messages wherever they happen.
HWND SetCapture(HWND window);
bool ReleaseCapture();
HWND GetCapture();
// WS_DISABLED: a disabled window takes no input and draws greyed. Returns whether it was
// disabled before.
bool EnableWindow(HWND window, bool enable);
bool IsWindowEnabled(HWND window);
// Calls fn for every child and their children, parents first, until fn answers false.
bool EnumChildWindows(HWND parent, bool (*fn)(HWND, LPARAM), LPARAM param);
// Activates the window (keys go to it) and raises it.
bool SetForegroundWindow(HWND window);

// The system colours of the classic look, and a brush of each (not to be deleted).
COLORREF GetSysColor(int index);
HBRUSH GetSysColorBrush(int index);

}  // namespace plat
