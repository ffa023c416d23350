#include "game/maps/map_file_bytes.h"

#include <string>

#include "base/log_line.h"
#include "platform/files.h"

namespace {

// Well above the largest map the reader takes (255 layers of 4096 tiles with their frames).
constexpr size_t kMapFileMaxBytes = size_t{64} << 20;

}  // namespace

bool ReadMapFileBytes(const char* path, std::vector<uint8_t>* bytes) {
  std::string why;
  if (plat::CheckDataPath(path, &why) && plat::ReadWholeFile(path, bytes, &why, kMapFileMaxBytes)) return true;
  LogLine((std::string(path) + ": " + why).c_str());
  return false;
}
