// The input-script reader: one timed event a line; bad lines are reported and skipped.
#include "platform/input_script.h"

#include <SDL.h>

#include <algorithm>
#include <charconv>
#include <cstring>

namespace plat {
namespace {

// Turns script text into ScriptEvent records in two layers. ParseInputScript cuts the text into
// lines, takes the time word off each and hands the remainder to ParseInputEvent, which picks a
// parser by the first word; InjectInputLine enters at that second layer and feeds the event at
// once. Words are views into the caller's text, cut from the front as parsing goes on. A parser
// that rejects its line returns false with a reason and may have filled some fields already, so
// callers drop the event.
constexpr size_t kMaxTextBytes = 1024;
constexpr int kMaxCoordinate = 100000;
constexpr int kMaxWheelNotches = 100;

std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

// Splits off the first word; the rest keeps its inner spacing.
std::string_view NextWord(std::string_view* s) {
  *s = Trim(*s);
  // With no blank left, end is npos: substr then takes the whole view, but remove_prefix must not
  // go past the end, hence the size() case below.
  size_t end = s->find_first_of(" \t");
  std::string_view word = s->substr(0, end);
  s->remove_prefix(end == std::string_view::npos ? s->size() : end);
  *s = Trim(*s);
  return word;
}

bool Equal(std::string_view a, std::string_view b) {
  // Sizes go first: the views are not null-terminated, and comparing only a.size() characters
  // would let "up" match "upper".
  return a.size() == b.size() && SDL_strncasecmp(a.data(), b.data(), a.size()) == 0;
}

template <typename T>
bool ParseNumber(std::string_view s, T* out) {
  // from_chars takes no leading blank or plus sign and fails on an empty view, so a missing word
  // is rejected here too. It stops at the first non-digit: "12px" stores 12 but leaves ptr short
  // of the end, which makes the result false. An unsigned target also refuses "-5".
  auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), *out);
  return ec == std::errc() && ptr == s.data() + s.size();
}

// Compared both ways rather than through std::abs, which has no answer for the most negative int.
bool WithinMagnitude(int value, int limit) { return value >= -limit && value <= limit; }

struct Alias {
  const char* name;
  SDL_Scancode code;
};
// Short names beside SDL's own ("Left Shift", "Keypad 8", "Return"...).
constexpr Alias kAliases[] = {
    {"Esc", SDL_SCANCODE_ESCAPE},
    {"Enter", SDL_SCANCODE_RETURN},
    {"LShift", SDL_SCANCODE_LSHIFT},
    {"RShift", SDL_SCANCODE_RSHIFT},
    {"Shift", SDL_SCANCODE_LSHIFT},
    {"LCtrl", SDL_SCANCODE_LCTRL},
    {"RCtrl", SDL_SCANCODE_RCTRL},
    {"Ctrl", SDL_SCANCODE_LCTRL},
    {"LAlt", SDL_SCANCODE_LALT},
    {"RAlt", SDL_SCANCODE_RALT},
    {"Alt", SDL_SCANCODE_LALT},
    {"Backslash", SDL_SCANCODE_BACKSLASH},
    {"KPEnter", SDL_SCANCODE_KP_ENTER},
    {"KPDivide", SDL_SCANCODE_KP_DIVIDE},
    {"KPMultiply", SDL_SCANCODE_KP_MULTIPLY},
    {"KPMinus", SDL_SCANCODE_KP_MINUS},
    {"KPPlus", SDL_SCANCODE_KP_PLUS},
    {"KPPeriod", SDL_SCANCODE_KP_PERIOD},
    {"NumLock", SDL_SCANCODE_NUMLOCKCLEAR},
    {"Break", SDL_SCANCODE_PAUSE},
};

// Aliases win over SDL's names. The result is SDL_SCANCODE_UNKNOWN when nothing matches, which
// ParseKey turns into an error.
int ScancodeFromName(std::string_view name) {
  for (const Alias& a : kAliases)
    if (Equal(name, a.name)) return a.code;
  // SDL numbers keypad 1 to 9 in a row and puts 0 after 9, so 0 needs its own case. "KP7" gives
  // SDL_SCANCODE_KP_1 + 6, which is keypad 7.
  if (name.size() == 3 && Equal(name.substr(0, 2), "KP") && name[2] >= '0' && name[2] <= '9')
    return name[2] == '0' ? SDL_SCANCODE_KP_0 : SDL_SCANCODE_KP_1 + (name[2] - '1');
  // SDL wants a null-terminated string, which a view into the line is not.
  std::string copy(name);
  return SDL_GetScancodeFromName(copy.c_str());
}

// Always false, so a parser can report and return in one expression. A null error is allowed, as
// InjectInputLine's default passes one.
bool Fail(std::string* error, std::string reason) {
  if (error) *error = std::move(reason);
  return false;
}

bool ParseKey(std::string_view rest, ScriptEvent* e, std::string* error) {
  std::string_view dir = NextWord(&rest);
  if (Equal(dir, "down"))
    e->kind = ScriptEvent::Kind::KeyDown;
  else if (Equal(dir, "up"))
    e->kind = ScriptEvent::Kind::KeyUp;
  else
    return Fail(error, "key needs \"down\" or \"up\"");
  if (rest.empty()) return Fail(error, "key needs a key name");
  // Everything after the direction is the name, so "key down Left Shift" looks up "Left Shift"
  // with its blank.
  e->scancode = ScancodeFromName(rest);
  if (e->scancode == SDL_SCANCODE_UNKNOWN) return Fail(error, "unknown key \"" + std::string(rest) + "\"");
  return true;
}

bool ParseMouse(std::string_view rest, ScriptEvent* e, std::string* error) {
  e->kind = ScriptEvent::Kind::MouseMove;
  // Declarators are evaluated left to right, so the three calls take the words in order. Words
  // that are not there come back empty.
  std::string_view xs = NextWord(&rest), ys = NextWord(&rest), space = NextWord(&rest);
  if (!ParseNumber(xs, &e->x) || !ParseNumber(ys, &e->y) || !WithinMagnitude(e->x, kMaxCoordinate) ||
      !WithinMagnitude(e->y, kMaxCoordinate))
    return Fail(error, "mouse needs two whole-number coordinates");
  // Without a third word the position is in window coordinates.
  if (space.empty() || Equal(space, "window"))
    e->ideal = false;
  else if (Equal(space, "ideal"))
    e->ideal = true;
  else
    return Fail(error, "mouse coordinates are \"ideal\" or \"window\"");
  return rest.empty() || Fail(error, "unexpected words after the mouse position");
}

// The event must arrive with button still 0, as a fresh ScriptEvent has it: 0 is how an unmatched
// name is noticed after the loop.
bool ParseButton(std::string_view rest, ScriptEvent* e, std::string* error) {
  std::string_view dir = NextWord(&rest), which = NextWord(&rest);
  if (Equal(dir, "down"))
    e->kind = ScriptEvent::Kind::ButtonDown;
  else if (Equal(dir, "up"))
    e->kind = ScriptEvent::Kind::ButtonUp;
  else
    return Fail(error, "button needs \"down\" or \"up\"");
  constexpr std::pair<const char*, int> kButtons[] = {{"left", SDL_BUTTON_LEFT},
                                                      {"middle", SDL_BUTTON_MIDDLE},
                                                      {"right", SDL_BUTTON_RIGHT},
                                                      {"x1", SDL_BUTTON_X1},
                                                      {"x2", SDL_BUTTON_X2}};
  for (auto [name, number] : kButtons)
    if (Equal(which, name)) e->button = number;
  if (e->button == 0) return Fail(error, "button is left, middle, right, x1 or x2");
  return rest.empty() || Fail(error, "unexpected words after the button");
}

bool ParseWheel(std::string_view rest, ScriptEvent* e, std::string* error) {
  e->kind = ScriptEvent::Kind::Wheel;
  // A second word also fails here: in "3 4" the number ends at the blank, short of the end.
  if (!ParseNumber(Trim(rest), &e->notches) || e->notches == 0 || !WithinMagnitude(e->notches, kMaxWheelNotches))
    return Fail(error, "wheel needs a whole number of notches (not 0)");
  return true;
}

// Matches an event whose single argument is one of two words. An empty second means only first is
// accepted, and secondKind is then unused.
bool ParseTwoWord(std::string_view rest, std::string_view first, std::string_view second, ScriptEvent::Kind firstKind,
                  ScriptEvent::Kind secondKind, ScriptEvent* e, std::string* error, const char* what) {
  std::string_view w = NextWord(&rest);
  if (Equal(w, first) && rest.empty()) {
    e->kind = firstKind;
    return true;
  }
  // The empty check matters for a bare "caption": its missing word is empty too and would
  // otherwise equal the empty second.
  if (!second.empty() && Equal(w, second) && rest.empty()) {
    e->kind = secondKind;
    return true;
  }
  return Fail(error, what);
}

}  // namespace

// Expects a line without its time and a fresh event. Each failing path sets a non-empty reason
// when error is given; ParseInputScript relies on that.
bool ParseInputEvent(std::string_view line, ScriptEvent* e, std::string* error) {
  std::string_view rest = Trim(line);
  std::string_view word = NextWord(&rest);
  using K = ScriptEvent::Kind;
  if (Equal(word, "key")) return ParseKey(rest, e, error);
  if (Equal(word, "text")) {
    // The text is the rest of the line with its inner spacing as written: it starts after the
    // event word where that word really stands, in whatever case it was written.
    std::string_view raw = line.substr(static_cast<size_t>(word.data() - line.data()) + word.size());
    // Just one separating space is dropped, so "text  hi" with two spaces types " hi". Trailing
    // blanks survive when the line comes through InjectInputLine, while ParseInputScript has
    // trimmed them beforehand.
    if (!raw.empty() && raw.front() == ' ') raw.remove_prefix(1);
    while (!raw.empty() && (raw.back() == '\r' || raw.back() == '\n')) raw.remove_suffix(1);
    if (raw.empty()) return Fail(error, "text needs something to type");
    if (raw.size() > kMaxTextBytes) return Fail(error, "text is longer than 1024 bytes");
    e->kind = K::Text;
    e->text = std::string(raw);
    return true;
  }
  if (Equal(word, "mouse")) return ParseMouse(rest, e, error);
  if (Equal(word, "button")) return ParseButton(rest, e, error);
  if (Equal(word, "wheel")) return ParseWheel(rest, e, error);
  if (Equal(word, "close")) {
    // Any argument but "dialog" gives Close for the moment; the next line then accepts that only
    // when there was no argument, so "close now" fails.
    e->kind = Equal(rest, "dialog") ? K::CloseDialog : K::Close;
    return rest.empty() || e->kind == K::CloseDialog || Fail(error, "close takes nothing or \"dialog\"");
  }
  if (Equal(word, "caption"))
    return ParseTwoWord(rest, "dblclick", "", K::CaptionDoubleClick, K::CaptionDoubleClick, e, error,
                        "caption takes \"dblclick\"");
  if (Equal(word, "focus"))
    return ParseTwoWord(rest, "lost", "gained", K::FocusLost, K::FocusGained, e, error,
                        "focus takes \"lost\" or \"gained\"");
  if (Equal(word, "answer")) {
    constexpr std::string_view kButtons[] = {"OK", "Cancel", "Yes", "No"};
    for (std::string_view b : kButtons) {
      if (!Equal(rest, b)) continue;
      e->kind = K::Answer;
      // Stores the table's spelling, not the typed one, so "answer ok" yields "OK".
      e->text = std::string(b);
      return true;
    }
    return Fail(error, "answer takes OK, Cancel, Yes or No");
  }
  return Fail(error, word.empty() ? "missing event" : "unknown event \"" + std::string(word) + "\"");
}

ParsedScript ParseInputScript(std::string_view text) {
  ParsedScript out;
  size_t lineNumber = 0;
  while (!text.empty()) {
    // A last line without a newline gives npos and is taken whole.
    size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    // Counted before blank and comment lines are skipped, so reported numbers match the file.
    ++lineNumber;
    std::string_view body = Trim(line);
    if (body.empty() || body.front() == '#') continue;
    std::string_view timeWord = NextWord(&body);
    // Built anew for each line, so nothing a rejected line wrote reaches the next event.
    ScriptEvent e;
    std::string error;
    // The time is an unsigned 32-bit number: negative, fractional or too large values are refused.
    if (!ParseNumber(timeWord, &e.timeMs))
      error = "the line must start with a time in milliseconds";
    else
      ParseInputEvent(body, &e, &error);
    // The reason string, not the parser's return value, decides whether the line is kept.
    if (!error.empty()) {
      out.errors.push_back("line " + std::to_string(lineNumber) + ": " + error);
      continue;
    }
    out.events.push_back(std::move(e));
  }
  // Lines may stand in any order in the script. The sort has to be stable so that events with
  // equal times, such as a key down and its up, stay in written order.
  std::stable_sort(out.events.begin(), out.events.end(),
                   [](const ScriptEvent& a, const ScriptEvent& b) { return a.timeMs < b.timeMs; });
  return out;
}

bool InjectInputLine(std::string_view line, std::string* error) {
  ScriptEvent e;
  // On failure nothing is fed, and error holds the reason if the caller passed one.
  if (!ParseInputEvent(line, &e, error)) return false;
  InjectInputEvent(e);
  return true;
}

}  // namespace plat
