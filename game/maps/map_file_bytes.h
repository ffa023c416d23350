// The bytes of a map file whose name came from data or a menu choice.
#pragma once
#include <cstdint>
#include <vector>

// Refuses a path that leaves the game folder and reads the file whole; a refusal or a failed
// read is logged as "<file>: <why>" and returns false.
bool ReadMapFileBytes(const char* path, std::vector<uint8_t>* bytes);
