// Engine tests run each in a folder of their own, because every engine writes
// "VELDRAKON_Log.txt" into the working directory.
#pragma once

#include <string>
#include <vector>

// Makes and enters a fresh folder named after the running test.
void EnterTestFolder();
std::string ReadFile(const std::string& path);
std::vector<std::string> Lines(const std::string& text);
