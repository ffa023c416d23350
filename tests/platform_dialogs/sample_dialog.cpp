// A small dialog from a template, run modal: it prints what was entered when OK ends it and,
// given a PNG path, compares its picture with that reference (or writes it with --write).
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "platform/bitmap.h"
#include "platform/capture.h"
#include "platform/dialog.h"
#include "platform/timer.h"
#include "platform/window.h"

namespace {

// Runs one modal dialog and reports how it ended through standard output and the exit code. The
// entry point sets the picture options and registers the bitmap before the dialog opens, because
// the template refers to that bitmap by number. The dialog procedure fills the controls at start,
// and OK arms a timer whose message prints the values, checks the picture and closes the dialog.
// The picture path, the write flag and the exit code are globals shared between the entry point
// and the dialog's handlers. Cancelling, or a picture check that fails, gives exit code 1.
constexpr int kName = 100, kLoud = 101, kColour = 102, kLevel = 103, kPicture = 104, kGroup = 105, kFrame = 106;
constexpr int kPictureResource = 900;
constexpr int kPictureSide = 16;
constexpr uintptr_t kFinishTimer = 1;

const char* gPicturePath = nullptr;
bool gWrite = false;
int gExit = 0;

plat::DialogTemplate Sample() {
  plat::DialogTemplate t;
  t.title = "Sample";
  t.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_SETFONT;
  t.faceName = "MS Sans Serif";
  t.pointSize = 8;
  t.x = 40, t.y = 40, t.cx = 160, t.cy = 100;
  constexpr DWORD kTab = WS_VISIBLE | WS_TABSTOP;
  // The trackbar kLevel has no entry here; SampleProc creates it on WM_INITDIALOG.
  t.controls = {
      {kStaticClass, "&Name:", 0, 10, 10, 30, 8, WS_VISIBLE},
      {kEditClass, "", kName, 45, 8, 100, 12, kTab | WS_BORDER},
      {kButtonClass, "&Loud", kLoud, 10, 26, 60, 10, kTab | BS_AUTOCHECKBOX},
      {kComboBoxClass, "", kColour, 80, 26, 65, 50, kTab | CBS_DROPDOWNLIST},
      {kButtonClass, "Options", kGroup, 5, 2, 150, 60, WS_VISIBLE | BS_GROUPBOX},
      {kStaticClass, "", kPicture, 10, 75, 0, 0, WS_VISIBLE | SS_BITMAP, 0, kPictureResource},
      {kStaticClass, "", kFrame, 40, 75, 20, 12, WS_VISIBLE | SS_WHITEFRAME},
      {kButtonClass, "OK", IDOK, 70, 80, 40, 14, kTab | BS_DEFPUSHBUTTON},
      {kButtonClass, "Cancel", IDCANCEL, 115, 80, 40, 14, kTab},
  };
  return t;
}

void RegisterPicture() {
  std::vector<uint32_t> pixels(kPictureSide * kPictureSide);
  // Gives a checkerboard of 4-pixel squares: (0,0) sums to 0 and takes 0x0040C0, (4,0) sums to 1
  // and takes 0xC00000, and (4,4) sums to 2, which is even again.
  for (int y = 0; y < kPictureSide; ++y)
    for (int x = 0; x < kPictureSide; ++x) pixels[y * kPictureSide + x] = ((x / 4 + y / 4) % 2) ? 0xC00000 : 0x0040C0;
  plat::RegisterBitmapResource(kPictureResource, kPictureSide, kPictureSide, pixels);
}

// Works for combo boxes, since it asks for the selected index first and passes it on with getText.
// The item's text must fit in 255 characters and the terminator.
std::string ItemText(HWND dialog, int id, UINT getText) {
  char text[256] = {};
  const LRESULT i = plat::SendDlgItemMessage(dialog, id, CB_GETCURSEL, 0, 0);
  // A negative index means that nothing is selected.
  if (i < 0) return "";
  plat::SendDlgItemMessage(dialog, id, getText, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
  return text;
}

bool ComparePicture(HWND dialog) {
  std::vector<uint8_t> rgb, reference;
  int w = 0, h = 0, rw = 0, rh = 0;
  std::string error;
  if (!plat::ReadWindowDrawing(dialog, &rgb, &w, &h)) {
    std::fprintf(stderr, "The dialog's picture cannot be read\n");
    return false;
  }
  // Writing needs no existing reference, so it returns before one is read, and its success is the
  // result.
  if (gWrite) return plat::WritePng(gPicturePath, rgb.data(), w, h, &error);
  if (!plat::ReadPng(gPicturePath, &reference, &rw, &rh, &error)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return false;
  }
  // The sizes are compared as well as the bytes, because pictures of 2 x 6 and 3 x 4 pixels both
  // hold 36 bytes.
  if (rw != w || rh != h || reference != rgb) {
    std::fprintf(stderr, "The dialog's picture (%d x %d) differs from %s (%d x %d)\n", w, h, gPicturePath, rw, rh);
    return false;
  }
  return true;
}

void Finish(HWND dialog) {
  // A timer repeats until it is killed, so it stops before the slower work below.
  plat::KillTimer(dialog, kFinishTimer);
  std::printf("name=%s loud=%d colour=%s level=%d\n", plat::GetWindowText(plat::GetDlgItem(dialog, kName)).c_str(),
              static_cast<int>(plat::SendDlgItemMessage(dialog, kLoud, BM_GETCHECK, 0, 0)),
              ItemText(dialog, kColour, CB_GETLBTEXT).c_str(),
              static_cast<int>(plat::SendDlgItemMessage(dialog, kLevel, TBM_GETPOS, 0, 0)));
  std::fflush(stdout);
  if (gPicturePath && !ComparePicture(dialog)) gExit = 1;
  plat::EndDialog(dialog, IDOK);
}

INT_PTR SampleProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  switch (message) {
    case WM_INITDIALOG: {
      for (const char* c : {"Red", "Green", "Blue"})
        plat::SendDlgItemMessage(dialog, kColour, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(c));
      plat::SendDlgItemMessage(dialog, kColour, CB_SETCURSEL, 0, 0);
      // The id kLevel lets Finish find this control as it finds those of the template.
      HWND level = plat::CreateControl(kTrackbarClass, "", WS_VISIBLE | WS_TABSTOP | TBS_AUTOTICKS, 15, 70, 200, 25,
                                       dialog, kLevel);
      plat::SendMessage(level, TBM_SETRANGE, 0, MAKELPARAM(0, 10));
      plat::SendMessage(level, TBM_SETPOS, 1, 5);
      return 1;
    }
    case WM_COMMAND:
      // The picture is taken once everything is painted: timers come after painting.
      if (LOWORD(wParam) == IDOK) plat::SetTimer(dialog, kFinishTimer, 0);
      if (LOWORD(wParam) == IDCANCEL) plat::EndDialog(dialog, IDCANCEL);
      return 1;
    case WM_TIMER: Finish(dialog); return 1;
    default: return 0;
  }
}

}  // namespace

int main(int argc, char** argv) {
  // The last argument that is not --write becomes the path. Without a path Finish skips the
  // picture, even with --write.
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--write") == 0)
      gWrite = true;
    else
      gPicturePath = argv[i];
  }
  RegisterPicture();
  const INT_PTR result = plat::DialogBoxParam(Sample(), nullptr, SampleProc, 0);
  if (result != IDOK) {
    std::printf("cancelled\n");
    return 1;
  }
  return gExit;
}
