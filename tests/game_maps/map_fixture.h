// Small valid maps written by the content tools' writer, for the readers to refuse once spoilt.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "tools/maps/map_file.h"

// One sector, one texture, one main layer, one block and one spawn point.
maps::MapFile SmallMap();
std::vector<uint8_t> SmallMapBytes();
maps::TextMap SmallTextMap();

// A folder of its own, made the working directory for the test's life.
class WorkingFolder {
public:
  WorkingFolder();
  ~WorkingFolder();
  WorkingFolder(const WorkingFolder&) = delete;
  WorkingFolder& operator=(const WorkingFolder&) = delete;
  void Write(const std::string& relative, const std::vector<uint8_t>& bytes) const;
  const std::string& Path() const { return path_; }

private:
  std::string path_;
  std::string previous_;
};
