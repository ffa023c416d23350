/*
 * Checks the path before reading the whole file; if either fails, the path and reason are logged.
 */
#include "game/map_file_bytes.h"

#include <string>

#include "platform/files.h"
#include "pregame/log_window.h"

bool ReadMapFileBytes(const char* path, std::vector<uint8_t>* bytes) {
  std::string why;
  if (plat::CheckDataPath(path, &why) && plat::ReadWholeFile(path, bytes, &why)) return true;
  LogLine((std::string(path) + ": " + why).c_str());
  return false;
}
