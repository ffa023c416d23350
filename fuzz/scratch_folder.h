// A temporary folder for what a fuzz target writes (the engine's log, its input as a file),
// removed when the run ends. The working folder stays as it was, so a corpus named by a
// relative path is still found.
#pragma once
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

namespace fuzz {

class ScratchFolder {
public:
  ScratchFolder(const char* prefix) {
    std::error_code ec;
    std::string pattern = (std::filesystem::temp_directory_path(ec) / (std::string(prefix) + "XXXXXX")).string();
    if (ec) pattern = "/tmp/" + std::string(prefix) + "XXXXXX";
    if (::mkdtemp(pattern.data()) == nullptr) std::perror("mkdtemp");
    path_ = pattern;
  }
  ~ScratchFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  const std::string& Path() const { return path_; }
  std::string File(const char* name) const { return path_ + "/" + name; }

  // Runs make with the scratch folder as the working folder, then returns to the one before.
  template <typename Make>
  auto Inside(Make make) const {
    std::error_code ec;
    const std::filesystem::path before = std::filesystem::current_path(ec);
    std::filesystem::current_path(path_, ec);
    auto made = make();
    std::filesystem::current_path(before, ec);
    return made;
  }

private:
  std::string path_;
};

}  // namespace fuzz
