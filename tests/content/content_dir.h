// Where the build wrote the generated content set.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

std::string ContentPath(const std::string& relative);
std::string EngineArtPath(const std::string& file);
std::vector<uint8_t> ReadContent(const std::string& path);
