// Scripted input for tests (HEXARM_INPUT_SCRIPT=<file>): timed events, one a line, fed into the
// same translation that real window-system events take, so messages, key state and the input
// devices all see them. Times are milliseconds of the platform clock since the first window
// was created, so a script runs the same under the virtual clock. The format is in
// platform/README.md.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace plat {

struct ScriptEvent {
  enum class Kind {
    KeyDown,
    KeyUp,
    Text,  // typed text: each character a key press where one makes it, and its character
    MouseMove,
    ButtonDown,
    ButtonUp,
    Wheel,
    Close,        // the window's close button
    CloseDialog,  // the system's close of the modal dialog running then, or else of the next one
    CaptionDoubleClick,
    FocusLost,
    FocusGained,
    Answer,  // the next message box's answer: the button named in text
  };
  uint32_t timeMs = 0;
  Kind kind = Kind::Close;
  int scancode = 0;    // keys: SDL's scancode number
  std::string text;    // Text; Answer: "OK", "Cancel", "Yes" or "No"
  int x = 0, y = 0;    // MouseMove
  bool ideal = false;  // MouseMove: x, y in the 1024 x 768 ideal screen, scaled to the client area
  int button = 0;      // 1 left, 2 middle, 3 right, 4 and 5 the side buttons
  int notches = 0;     // Wheel: positive away from the user
};

struct ParsedScript {
  std::vector<ScriptEvent> events;  // in time order; equal times keep the file's order
  std::vector<std::string> errors;  // "line N: reason" for every line that was skipped
};

// Parses a whole script. Bad lines are reported and skipped; nothing here can fail harder.
ParsedScript ParseInputScript(std::string_view text);
// One event without its time ("key down F12", "mouse 10 20 window").
bool ParseInputEvent(std::string_view line, ScriptEvent* event, std::string* error);

// Loads HEXARM_INPUT_SCRIPT, once, when the first window is created; its clock starts then.
void StartInputScript();
// Feeds one event now, through the same path as the script (tests drive translation with it).
void InjectInputEvent(const ScriptEvent& event);
// Parses and feeds one event line; false (and *error) when the line is not an event.
bool InjectInputLine(std::string_view line, std::string* error = nullptr);

// The message box's share: the first answer fed and not yet taken; when none is waiting but
// the script still holds one, the clock runs (and the script's events are fed) until it falls
// due. False when the script has no answer left.
bool TakeScriptAnswer(std::string* button);
// The modal dialog loop's share: true (once per "close dialog" fed) when the dialog running
// should be closed as the system closes it.
bool TakeScriptDialogClose();

}  // namespace plat
