// Runs the input script: its events become SDL events at their times and take the same
// translation as real ones.
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <fstream>
#include <sstream>

#include "platform/input_script.h"
#include "platform/sdl/event_keys.h"
#include "platform/sdl/event_translation.h"
#include "platform/sdl/window_internal.h"
#include "platform/sdl/window_object.h"
#include "platform/time.h"
#include "platform/window.h"

namespace plat {
namespace sdl {
namespace {

// Plays a list of timed input events as if a user made them. StartInputScript loads the list and
// sets its zero time, then FeedDueScriptEvents must be called again and again to pass on what has
// come due. InjectInputEvent turns each event into an SDL event for TranslateEvent, a posted
// window message, or an entry in the shared ScriptRun. Message boxes and modal dialogs collect
// those entries through TakeScriptAnswer and TakeScriptDialogClose.
constexpr int kIdealWidth = 1024;
constexpr int kIdealHeight = 768;

struct ScriptRun {
  bool started = false;
  std::deque<std::string> answers;  // fed, waiting for a message box
  int dialogCloses = 0;             // fed, waiting for a modal dialog
  std::vector<ScriptEvent> events;
  // Index of the first event not yet fed; equal to events.size() once the script has run out.
  size_t next = 0;
  // TickCount64 at the start; the events' timeMs count from here.
  uint64_t startMs = 0;
};

ScriptRun& Run() {
  static ScriptRun run;
  return run;
}

Uint32 IdOf(HWND w) { return w && w->native ? SDL_GetWindowID(w->native) : 0; }

// The cursor in w's client coordinates, or in screen coordinates when w is null.
POINT ClientCursor(HWND w) {
  POINT p;
  GetCursorPos(&p);
  if (w) ScreenToClient(w, &p);
  return p;
}

void SendKey(HWND target, SDL_Scancode sc, bool down) {
  SDL_Event e{};
  e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  e.key.timestamp = TickCount();
  e.key.windowID = IdOf(target);
  e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
  e.key.keysym.scancode = sc;
  // The key code depends on the keyboard layout, which SDL knows only once video is up; before
  // that only the scancode is filled in.
  e.key.keysym.sym = SDL_WasInit(SDL_INIT_VIDEO) ? SDL_GetKeyFromScancode(sc) : SDLK_UNKNOWN;
  e.key.keysym.mod = ScriptedModifiers();
  TranslateEvent(e);
}

// The key that types an ASCII character without Shift, where there is one.
SDL_Scancode KeyForCharacter(uint32_t c) {
  // The range test comes first because isalpha is undefined for values beyond unsigned char.
  // Either case gives the same key: 'C' and 'c' are both SDL_SCANCODE_A + 2.
  if (c < 0x80 && std::isalpha(static_cast<int>(c)))
    return static_cast<SDL_Scancode>(SDL_SCANCODE_A + (std::tolower(static_cast<int>(c)) - 'a'));
  if (c >= '1' && c <= '9') return static_cast<SDL_Scancode>(SDL_SCANCODE_1 + (c - '1'));
  // SDL puts 0 after 9 in its scancodes, so it cannot be counted from SDL_SCANCODE_1.
  if (c == '0') return SDL_SCANCODE_0;
  if (c == ' ') return SDL_SCANCODE_SPACE;
  return SDL_SCANCODE_UNKNOWN;
}

// Sends one UTF-8 character at a time: key down where KeyForCharacter knows a key, the text, then
// key up. Other characters arrive as text alone.
void SendText(HWND target, const std::string& text) {
  for (size_t i = 0; i < text.size();) {
    size_t len = 1;
    auto lead = static_cast<unsigned char>(text[i]);
    // The lead byte tells the length: 0xE2 starts a three-byte character.
    if (lead >= 0xC0) len = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
    // A character cut off at the end of the text takes only the bytes left, so i never passes the
    // size.
    len = std::min(len, text.size() - i);
    SDL_Scancode key = KeyForCharacter(lead);
    if (key != SDL_SCANCODE_UNKNOWN) SendKey(target, key, true);
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    e.text.timestamp = TickCount();
    e.text.windowID = IdOf(target);
    // copy writes no terminator; the zeroed event supplies it.
    text.copy(e.text.text, len, i);
    TranslateEvent(e);
    if (key != SDL_SCANCODE_UNKNOWN) SendKey(target, key, false);
    i += len;
  }
}

void SendMotion(HWND target, const ScriptEvent& s) {
  if (!target) return;
  POINT to{s.x, s.y};
  if (s.ideal) {
    SIZE client = ClientSize(target);
    // Multiplying before dividing keeps the precision: x 512 in a client area 1280 wide gives 512
    // * 1280 / 1024 = 640.
    to.x = s.x * client.cx / kIdealWidth;
    to.y = s.y * client.cy / kIdealHeight;
  }
  // Read before the event goes out, as the relative motion is the distance from the cursor's
  // present place.
  POINT from = ClientCursor(target);
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.timestamp = TickCount();
  e.motion.windowID = IdOf(target);
  e.motion.x = static_cast<Sint32>(to.x);
  e.motion.y = static_cast<Sint32>(to.y);
  e.motion.xrel = static_cast<Sint32>(to.x - from.x);
  e.motion.yrel = static_cast<Sint32>(to.y - from.y);
  TranslateEvent(e);
}

void SendButton(HWND target, int button, bool down) {
  // A button event has no position of its own here: it lands where the cursor is, so a move has to
  // come before it.
  POINT at = ClientCursor(target);
  SDL_Event e{};
  e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
  e.button.timestamp = TickCount();
  e.button.windowID = IdOf(target);
  e.button.button = static_cast<Uint8>(button);
  e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
  e.button.clicks = 1;
  e.button.x = static_cast<Sint32>(at.x);
  e.button.y = static_cast<Sint32>(at.y);
  TranslateEvent(e);
}

void SendWheel(HWND target, int notches) {
  SDL_Event e{};
  e.type = SDL_MOUSEWHEEL;
  e.wheel.timestamp = TickCount();
  e.wheel.windowID = IdOf(target);
  e.wheel.y = notches;
  e.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
  TranslateEvent(e);
}

void SendWindowEvent(HWND target, Uint8 event) {
  if (!target) return;
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.timestamp = TickCount();
  e.window.windowID = IdOf(target);
  e.window.event = event;
  TranslateEvent(e);
}

bool LoadScript(const char* path, std::vector<ScriptEvent>* events) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "Input script %s: cannot be read\n", path);
    return false;
  }
  std::ostringstream text;
  text << in.rdbuf();
  ParsedScript parsed = ParseInputScript(text.str());
  // Errors are only reported; the events that did parse are still played.
  for (const std::string& error : parsed.errors) std::fprintf(stderr, "Input script %s: %s\n", path, error.c_str());
  *events = std::move(parsed.events);
  return true;
}

}  // namespace

void FeedDueScriptEvents() {
  ScriptRun& run = Run();
  if (run.next >= run.events.size()) return;
  // Taken once, so events that come due during the loop wait for the next call. At 250 ms, events
  // at 100 and 200 go out and one at 300 stays.
  uint64_t elapsed = TickCount64() - run.startMs;
  while (run.next < run.events.size() && run.events[run.next].timeMs <= elapsed)
    InjectInputEvent(run.events[run.next++]);
}

}  // namespace sdl

void StartInputScript() {
  sdl::ScriptRun& run = sdl::Run();
  if (run.started) return;
  // Set before loading, so a script that cannot be read is not tried again.
  run.started = true;
  run.startMs = TickCount64();
  const char* path = std::getenv("HEXARM_INPUT_SCRIPT");
  if (path && *path) sdl::LoadScript(path, &run.events);
}

void InjectInputEvent(const ScriptEvent& s) {
  using K = ScriptEvent::Kind;
  HWND target = sdl::InputTarget();
  switch (s.kind) {
    case K::KeyDown:
    case K::KeyUp: sdl::SendKey(target, static_cast<SDL_Scancode>(s.scancode), s.kind == K::KeyDown); break;
    case K::Text: sdl::SendText(target, s.text); break;
    case K::MouseMove: sdl::SendMotion(target, s); break;
    case K::ButtonDown:
    case K::ButtonUp: sdl::SendButton(target, s.button, s.kind == K::ButtonDown); break;
    case K::Wheel: sdl::SendWheel(target, s.notches); break;
    case K::Close: sdl::SendWindowEvent(target, SDL_WINDOWEVENT_CLOSE); break;
    case K::FocusLost: sdl::SendWindowEvent(target, SDL_WINDOWEVENT_FOCUS_LOST); break;
    case K::FocusGained: sdl::SendWindowEvent(target, SDL_WINDOWEVENT_FOCUS_GAINED); break;
    case K::Answer: sdl::Run().answers.push_back(s.text); break;
    case K::CloseDialog:
      ++sdl::Run().dialogCloses;
      // Wakes a modal loop waiting for its next message, so it takes the close at once.
      if (target) PostMessage(target, WM_NULL, 0, 0);
      break;
    case K::CaptionDoubleClick: {
      // The window system keeps caption clicks to itself, so this one has no SDL event.
      POINT screen;
      GetCursorPos(&screen);
      if (target) PostMessage(target, WM_NCLBUTTONDBLCLK, HTCAPTION, MAKELPARAM(screen.x, screen.y));
      break;
    }
  }
}

// Blocks while an answer is still to come in the script, feeding the due events meanwhile, other
// kinds included. Returns false, with *button untouched, when none is queued or ahead.
bool TakeScriptAnswer(std::string* button) {
  sdl::ScriptRun& run = sdl::Run();
  const auto waiting = [&] {
    for (size_t i = run.next; i < run.events.size(); ++i)
      if (run.events[i].kind == ScriptEvent::Kind::Answer) return true;
    return false;
  };
  constexpr uint32_t kAnswerWaitStepMs = 1;
  while (run.answers.empty() && waiting()) {
    Sleep(kAnswerWaitStepMs);
    sdl::FeedDueScriptEvents();
  }
  if (run.answers.empty()) return false;
  *button = run.answers.front();
  run.answers.pop_front();
  return true;
}

// Unlike TakeScriptAnswer this never waits; each scripted close is handed out once.
bool TakeScriptDialogClose() {
  sdl::ScriptRun& run = sdl::Run();
  if (run.dialogCloses == 0) return false;
  --run.dialogCloses;
  return true;
}

}  // namespace plat
