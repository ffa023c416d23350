#include "platform/sdl/message_box_lines.h"

#include <algorithm>

namespace plat::sdl {
namespace {

// One line of the text (without its end) into out, broken at spaces.
void WrapLine(std::string_view line, size_t width, std::string* out) {
  while (line.size() > width) {
    size_t cut = line.rfind(' ', width);
    if (cut == std::string_view::npos || cut == 0) cut = line.find(' ', width);
    if (cut == std::string_view::npos) break;
    // The spaces at the break go, as a wrapped line shows none at its ends.
    size_t keep = cut;
    while (keep > 0 && line[keep - 1] == ' ') --keep;
    out->append(line.substr(0, keep));
    out->push_back('\n');
    line.remove_prefix(cut);
    while (!line.empty() && line.front() == ' ') line.remove_prefix(1);
  }
  out->append(line);
}

}  // namespace

std::string WrapMessageLines(std::string_view text, size_t width) {
  std::string out;
  out.reserve(text.size() + text.size() / std::max<size_t>(width, 1) + 1);
  for (;;) {
    const size_t end = text.find('\n');
    WrapLine(text.substr(0, end), width, &out);
    if (end == std::string_view::npos) return out;
    out.push_back('\n');
    text.remove_prefix(end + 1);
  }
}

}  // namespace plat::sdl
