// Files by game path: "textures\RADAR.tex", "maps//x.hxm", "Sounds//Lightning.wav".
#pragma once
#include <sys/stat.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace plat {

// Turns a game path into a host path: '\' becomes '/', repeated separators collapse, and
// when the exact name is missing each component is matched without regard to letter case.
// A path that matches nothing comes back normalised but otherwise as given.
std::string ResolvePath(std::string_view gamePath);

// The one check for paths that come from data (map files, peers, settings): refuses absolute
// paths, drive letters and ".." components. On refusal fills *error with a clear reason.
bool CheckDataPath(std::string_view gamePath, std::string* error);

// fopen on a resolved game path; a read opens only a regular file (see OpenRegularFile).
FILE* OpenFile(std::string_view gamePath, const char* mode);

// A read-only descriptor of a regular file, or -1 (and *error): a FIFO, a device or a folder
// is refused without blocking. *info (when given) receives the file's status.
int OpenRegularFile(const std::string& hostPath, struct stat* info, std::string* error);

// The largest file a whole-file read takes unless its caller names a smaller cap.
inline constexpr size_t kWholeFileMaxBytes = size_t{256} << 20;

// Reads the whole regular file; false (and *error) when it cannot be opened or read, or holds
// more than maxBytes.
bool ReadWholeFile(std::string_view gamePath, std::vector<uint8_t>* bytes, std::string* error = nullptr,
                   size_t maxBytes = kWholeFileMaxBytes);
// Writes through a temporary file renamed over the target, so a crash never leaves half a file;
// the folder is synced after the rename.
bool WriteFileAtomically(const std::string& hostPath, const void* data, size_t size, std::string* error = nullptr);
// The same, telling a folder where no temporary file can be made from a failed write.
enum class AtomicWrite { Written, NoTempFile, Failed };
AtomicWrite WriteFileThroughTemp(const std::string& hostPath, const void* data, size_t size,
                                 std::string* error = nullptr);
// Removes the temporary files of WriteFileAtomically(hostPath) whose writing process is gone.
void RemoveStaleTemporaries(const std::string& hostPath);
// The size in bytes of a regular file, or -1.
int64_t FileSize(std::string_view gamePath);

bool FileExists(std::string_view gamePath);
// Seconds since the epoch of the last write, or -1.
int64_t LastWriteTime(std::string_view gamePath);

// Names (not paths) of the regular files in a folder whose names match a pattern with '*'
// and '?' (without regard to case), sorted so that every run lists them in one order.
std::vector<std::string> ListFiles(std::string_view gameDir, std::string_view pattern);

// A read-only mapping of a whole file.
class MappedFile {
public:
  MappedFile() = default;
  ~MappedFile() { Close(); }
  MappedFile(const MappedFile&) = delete;
  MappedFile& operator=(const MappedFile&) = delete;

  bool Open(std::string_view gamePath, std::string* error = nullptr);
  void Close();
  const uint8_t* Data() const { return data_; }
  size_t Size() const { return size_; }
  bool IsOpen() const { return data_ != nullptr || open_empty_; }

private:
  const uint8_t* data_ = nullptr;
  size_t size_ = 0;
  bool open_empty_ = false;
};

// A new empty temporary file; returns its host path (empty on failure).
std::string MakeTempFile(std::string_view prefix);

}  // namespace plat
