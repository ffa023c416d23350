// Whole files in and out, with the path in every error.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace formats {

bool WriteFileBytes(const std::string& path, const std::vector<uint8_t>& bytes, std::string* error);
bool ReadFileBytes(const std::string& path, std::vector<uint8_t>* bytes, std::string* error);

}  // namespace formats
