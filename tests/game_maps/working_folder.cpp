/*
 * Gives a test an empty temporary folder as its working directory; the destructor moves back to
 * the previous one before deleting the folder.
 */
#include "tests/game_maps/working_folder.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

WorkingFolder::WorkingFolder() {
  previous_ = fs::current_path().string();
  fs::path p = fs::temp_directory_path() / ("hexarm-maps-" + std::to_string(::getpid()));
  // Process ids recur, so an earlier run may have left a folder of this name.
  fs::remove_all(p);
  fs::create_directories(p);
  path_ = p.string();
  fs::current_path(p);
}

WorkingFolder::~WorkingFolder() {
  fs::current_path(previous_);
  fs::remove_all(path_);
}

void WorkingFolder::Write(const std::string& relative, const std::vector<uint8_t>& bytes) const {
  fs::path p = fs::path(path_) / relative;
  fs::create_directories(p.parent_path());
  std::ofstream(p, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}
