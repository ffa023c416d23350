// The message box's text in lines: SDL's own box on X draws each line of its text as it is,
// however long, so a long message ran past the screen's edge where Windows wraps it.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace plat::sdl {

// The text with each line longer than width characters broken at its last space that keeps it
// within width (the spaces at the break dropped); the text's own line ends stay, and a word
// longer than width stands whole on a line of its own.
std::string WrapMessageLines(std::string_view text, size_t width);

// The width of a message box's lines: about half of a 640-pixel screen in the box's font.
constexpr size_t kMessageBoxLineChars = 60;

}  // namespace plat::sdl
