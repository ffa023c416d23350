// The console's word wrap: a text with colour codes cut into lines of a visible width.
#pragma once
#include <functional>

#include "game/screens.h"

// Lines of at most `limit` visible characters (colour codes not counted) and at most
// ConsoleScreen::kLineMaxBytes bytes, each beginning with the colour code in force where it starts;
// a line is cut after its last space when it has one. Returns the number of lines.
int WrapConsoleText(const char* text, int limit, const std::function<void(const char* line)>& sink);
