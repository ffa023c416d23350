/*
 * Keeps the dialog's one shared state and wraps the messages that read and set its controls by id.
 * The helpers reach the window through Pregame().dialog, so that handle must be set before any of
 * them is called.
 */
#include "pregame/pregame_state.h"

#include "platform/controls.h"
#include "platform/dialog.h"

PregameState& Pregame() {
  static PregameState state;
  return state;
}

namespace {
LRESULT Send(int id, UINT message, WPARAM wParam = 0, LPARAM lParam = 0) {
  return plat::SendDlgItemMessage(Pregame().dialog, id, message, wParam, lParam);
}
}  // namespace

void FillList(int id, const std::vector<std::string>& entries) {
  Send(id, CB_RESETCONTENT);
  for (const auto& e : entries) Send(id, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(e.c_str()));
}

// Selecting by message sends the dialog no notification, so callers must apply the choice
// themselves.
void SelectEntry(int id, int index) { Send(id, CB_SETCURSEL, static_cast<WPARAM>(index)); }
int SelectedEntry(int id) { return static_cast<int>(Send(id, CB_GETCURSEL)); }

// Gives an empty string for a negative index or one that the list doesn't have. The buffer holds
// one character more for the terminating zero, which is cut off afterwards.
std::string EntryText(int id, int index) {
  if (index < 0) return {};
  const auto length = Send(id, CB_GETLBTEXTLEN, static_cast<WPARAM>(index));
  if (length < 0) return {};
  std::string text(static_cast<size_t>(length) + 1, '\0');
  Send(id, CB_GETLBTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text.data()));
  text.resize(static_cast<size_t>(length));
  return text;
}

std::vector<std::string> Entries(int id) {
  std::vector<std::string> out;
  const auto count = static_cast<int>(Send(id, CB_GETCOUNT));
  for (int i = 0; i < count; ++i) out.push_back(EntryText(id, i));
  return out;
}

// The range goes first because the slider holds a position within its current limits.
void SetSlider(int id, int minimum, int maximum, int position) {
  Send(id, TBM_SETRANGEMIN, 1, minimum);
  Send(id, TBM_SETRANGEMAX, 1, maximum);
  Send(id, TBM_SETPOS, 1, position);
}

int SliderPosition(int id) { return static_cast<int>(Send(id, TBM_GETPOS)); }
void SetCheck(int id, bool checked) { Send(id, BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED); }
bool Checked(int id) { return Send(id, BM_GETCHECK) == BST_CHECKED; }
void Enable(int id, bool on) { plat::EnableWindow(plat::GetDlgItem(Pregame().dialog, id), on); }
void SetText(int id, const std::string& text) { plat::SetWindowText(plat::GetDlgItem(Pregame().dialog, id), text); }
