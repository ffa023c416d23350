/*
 * Copies whole files to and from a byte vector in binary mode, so no line ending is translated;
 * error is written only on failure.
 */
#include "formats/bytes/file_bytes.h"

#include <fstream>
#include <iterator>

namespace formats {

bool WriteFileBytes(const std::string& path, const std::vector<uint8_t>& bytes, std::string* error) {
  std::ofstream f(path, std::ios::binary | std::ios::trunc);
  f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  f.close();  // the last buffered bytes reach the file only here, and may fail to
  // A stream stays failed once it has failed, so this one test covers opening, writing and
  // closing.
  if (!f) {
    *error = path + ": cannot write";
    return false;
  }
  return true;
}

bool ReadFileBytes(const std::string& path, std::vector<uint8_t>* bytes, std::string* error) {
  std::ifstream f(path, std::ios::binary);
  if (!f) {
    *error = path + ": cannot open";
    return false;
  }
  bytes->assign(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
  return true;
}

}  // namespace formats
