/*
 * Finds test content through environment variables, with relative fallback directories, and loads
 * whole files as bytes.
 */
#include "tests/content/content_dir.h"

#include <cstdlib>
#include <fstream>
#include <iterator>

std::string ContentPath(const std::string& relative) {
  const char* dir = std::getenv("HEXARM_CONTENT_DIR");
  return std::string(dir ? dir : "content") + "/" + relative;
}

std::string EngineArtPath(const std::string& file) {
  const char* dir = std::getenv("HEXARM_BINARY_DIR");
  return std::string(dir ? dir : ".") + "/engine-art/" + file;
}

std::vector<uint8_t> ReadContent(const std::string& path) {
  // A file that cannot be opened gives an empty vector, with no error raised.
  std::ifstream f(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}
