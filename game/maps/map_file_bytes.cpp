#include "game/maps/map_file_bytes.h"

#include <string>

#include "platform/files.h"
#include "base/log_line.h"

bool ReadMapFileBytes(const char* path, std::vector<uint8_t>* bytes) {
  std::string why;
  if (plat::CheckDataPath(path, &why) && plat::ReadWholeFile(path, bytes, &why)) return true;
  LogLine((std::string(path) + ": " + why).c_str());
  return false;
}
