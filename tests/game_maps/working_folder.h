// A folder of its own, made the working directory for the test's life.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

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
