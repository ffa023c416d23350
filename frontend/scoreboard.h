// The scoreboard's score text: white below 10, green below 20, blue below 30, else red.
#pragma once
#include <cstddef>

void FormatScore(char* out, size_t size, int score);
