// Feeds arbitrary chat text (a peer's chat line holds any bytes) to the console's word wrap at
// the glyph width of the first byte: the wrap must end, every line must start with a colour
// code and stay within the width and 255 bytes, the lines together must give back the text,
// and the console must keep no more lines than it holds.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "frontend/chat_console.h"
#include "frontend/console_wrap.h"
#include "frontend/text_field.h"

namespace {

constexpr int kInputWidthPixels = 282;

bool IsColourLetter(char c) { return std::strchr("RGBWrgbw", c) != nullptr && c != '\0'; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const int width = data[0] == 0 ? 1 : data[0];
  const int limit = (kInputWidthPixels - width) / width + 1;
  const std::string text(reinterpret_cast<const char*>(data + 1),
                         strnlen(reinterpret_cast<const char*>(data + 1), size - 1));
  std::string joined;
  WrapConsoleText(text.c_str(), limit, [&](const char* line) {
    const size_t n = std::strlen(line);
    if (n > ConsoleScreen::kLineMaxBytes || n < 2 || line[0] != '\\' || !IsColourLetter(line[1])) __builtin_trap();
    if (VisibleTextLength(line) > static_cast<size_t>(limit)) __builtin_trap();
    joined.append(line + 2);
  });
  if (text.compare(0, joined.size(), joined) != 0) __builtin_trap();
  // What the wrap leaves out may only be colour codes.
  if (VisibleTextLength(text.c_str() + joined.size()) != 0) __builtin_trap();
  static ChatConsole console;
  console.Clear();
  console.charWidth = static_cast<uint8_t>(width);
  console.AddText(text.c_str(), ConsoleScreen::kAppendTextMode);
  if (console.LineCount() > ChatConsole::kMaxLines) __builtin_trap();
  for (int i = 0; i < console.LineCount(); ++i)
    if (std::strlen(console.Line(i).text) > ConsoleScreen::kLineMaxBytes) __builtin_trap();
  return 0;
}
