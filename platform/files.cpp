/*
 * Opens, reads, writes, lists and maps files whose names may differ from the disk's in separators
 * and letter case. Functions that take a game path turn it into a host path with ResolvePath
 * first; OpenRegularFile and the temporary-file writers use the host path exactly as given. Plain
 * reads, whole-file reads and mappings share OpenRegularFile, which hands over a descriptor its
 * caller must close. None of them calls CheckDataPath, so a path that comes from data has to pass
 * it beforehand. Writing goes to a temporary file beside the target, named after the process id,
 * which RemoveStaleTemporaries later uses to recognise leftovers.
 */
#include "platform/files.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <filesystem>

namespace plat {
namespace fs = std::filesystem;
namespace {

// Empty components are dropped, so "maps//x.hxm" gives "maps" and "x.hxm". A leading separator is
// lost too, so callers ask IsAbsolute separately.
std::vector<std::string> SplitComponents(std::string_view path) {
  std::vector<std::string> parts;
  std::string cur;
  for (char c : path) {
    if (c == '\\' || c == '/') {
      if (!cur.empty()) parts.push_back(std::move(cur));
      // The move leaves cur in an unspecified state, so it is cleared before the next component.
      cur.clear();
    } else {
      cur += c;
    }
  }
  if (!cur.empty()) parts.push_back(std::move(cur));
  return parts;
}

bool IsAbsolute(std::string_view p) { return !p.empty() && (p[0] == '/' || p[0] == '\\'); }

bool SameIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  return true;
}

// The entry of dir whose name equals name without regard to case; exact matches win.
std::string MatchComponent(const std::string& dir, const std::string& name) {
  std::error_code ec;
  std::string candidate = dir.empty() ? name : dir + "/" + name;
  // symlink_status does not follow links, so a link whose target is missing still counts as an
  // exact match.
  if (fs::exists(fs::symlink_status(candidate, ec))) return candidate;
  std::vector<std::string> matches;
  fs::directory_iterator it(dir.empty() ? "." : dir, ec);
  for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
    std::string n = it->path().filename().string();
    if (SameIgnoringCase(n, name)) matches.push_back(n);
  }
  if (matches.empty()) return {};
  // Directory order varies, so the first name in byte order is taken: with "RADAR.tex" and
  // "radar.tex" on disk, "Radar.tex" gives "RADAR.tex".
  std::sort(matches.begin(), matches.end());
  return dir.empty() ? matches.front() : dir + "/" + matches.front();
}

// Matches greedily and remembers only the last '*': star is its place in the pattern, mark the
// place in s where the text after it was last tried. On a mismatch that '*' swallows one more
// character and matching resumes behind it. With "*.tex" and "a.b.tex", the '.' first matches at
// index 1, 't' fails against 'b', and the retries reach the '.' at index 3, which matches to the
// end.
bool WildcardMatch(std::string_view pat, std::string_view s) {
  size_t p = 0, i = 0, star = std::string_view::npos, mark = 0;
  while (i < s.size()) {
    if (p < pat.size() && (pat[p] == '?' || std::tolower(static_cast<unsigned char>(pat[p])) ==
                                                std::tolower(static_cast<unsigned char>(s[i])))) {
      ++p, ++i;
    } else if (p < pat.size() && pat[p] == '*') {
      star = p++, mark = i;
    } else if (star != std::string_view::npos) {
      p = star + 1, i = ++mark;
    } else {
      return false;
    }
  }
  while (p < pat.size() && pat[p] == '*') ++p;
  return p == pat.size();
}

}  // namespace

std::string ResolvePath(std::string_view gamePath) {
  std::vector<std::string> parts = SplitComponents(gamePath);
  std::string normal = IsAbsolute(gamePath) ? "/" : "";
  for (size_t i = 0; i < parts.size(); ++i) normal += (i ? "/" : "") + parts[i];
  if (normal.empty()) return normal;
  std::error_code ec;
  // An exact hit needs no folder scan, and it keeps a file from being swapped for one spelled in
  // another case.
  if (fs::exists(fs::symlink_status(normal, ec))) return normal;

  std::string dir = IsAbsolute(gamePath) ? "/" : "";
  for (size_t i = 0; i < parts.size(); ++i) {
    std::string base = dir == "/" ? "" : dir;
    std::string next = MatchComponent(base, parts[i]);
    // One unmatched component gives back the whole path as the caller spelled it, not a partly
    // matched one. This is also how a file yet to be created gets its name.
    if (next.empty()) return normal;
    dir = (dir == "/" && next[0] != '/') ? "/" + next : next;
  }
  return dir;
}

bool CheckDataPath(std::string_view p, std::string* error) {
  auto refuse = [&](const char* why) {
    if (error) *error = std::string("refused path \"") + std::string(p) + "\": " + why;
    return false;
  };
  if (p.empty()) return refuse("it is empty");
  // The system calls take C strings, so the name would end at the NUL and differ from the one
  // checked here.
  if (p.find('\0') != std::string_view::npos) return refuse("it holds a NUL character");
  if (IsAbsolute(p)) return refuse("absolute paths are not allowed");
  if (p.size() >= 2 && p[1] == ':') return refuse("drive letters are not allowed");
  // Splitting handles both separators, so "maps\..\x" is refused, while a name such as "a..b"
  // passes because whole components are compared.
  for (const auto& c : SplitComponents(p))
    if (c == "..") return refuse("\"..\" components are not allowed");
  return true;
}

FILE* OpenFile(std::string_view gamePath, const char* mode) {
  const std::string path = ResolvePath(gamePath);
  // Modes that can write, "r+" included, go straight to fopen, since they may have to create the
  // file. The resolved path means that writing reuses an existing file whose name differs only in
  // case.
  if (mode[0] != 'r' || std::strchr(mode, '+')) return std::fopen(path.c_str(), mode);
  int fd = OpenRegularFile(path, nullptr, nullptr);
  if (fd < 0) return nullptr;
  FILE* f = ::fdopen(fd, mode);
  // fdopen takes over the descriptor only when it succeeds.
  if (!f) ::close(fd);
  return f;
}

int OpenRegularFile(const std::string& hostPath, struct stat* info, std::string* error) {
  // Non-blocking, so that a FIFO or a device cannot hold the open; the kind is checked next.
  int fd = ::open(hostPath.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) {
    if (error) *error = "cannot open \"" + hostPath + "\": " + std::strerror(errno);
    return -1;
  }
  struct stat st {};
  // The check runs on the open descriptor rather than the path, so the file examined is the one
  // that will be read. A folder opens read-only without error and is turned away here.
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    if (error) *error = "\"" + hostPath + "\" is not a regular file";
    ::close(fd);
    return -1;
  }
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  if (info) *info = st;
  return fd;
}

bool ReadWholeFile(std::string_view gamePath, std::vector<uint8_t>* bytes, std::string* error, size_t maxBytes) {
  const std::string path = ResolvePath(gamePath);
  struct stat st {};
  const int fd = OpenRegularFile(path, &st, error);
  if (fd < 0) return false;
  auto tooLarge = [&] {
    if (error)
      *error = "\"" + path + "\" is larger than the " + std::to_string(maxBytes) + " bytes a file of its kind may hold";
    ::close(fd);
    return false;
  };
  // Refused before bytes is touched; a failure later in the read leaves the part read so far in
  // it.
  if (static_cast<uint64_t>(st.st_size) > maxBytes) return tooLarge();
  bytes->clear();
  bytes->reserve(static_cast<size_t>(st.st_size));
  uint8_t chunk[65536];
  // Reads until end of file instead of trusting st_size, which served only as the size to reserve.
  for (;;) {
    const ssize_t n = ::read(fd, chunk, sizeof chunk);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      if (error) *error = "cannot read \"" + path + "\": " + std::strerror(errno);
      ::close(fd);
      return false;
    }
    if (n == 0) break;
    // The file may grow while it is read.
    if (bytes->size() + static_cast<size_t>(n) > maxBytes) return tooLarge();
    bytes->insert(bytes->end(), chunk, chunk + n);
  }
  ::close(fd);
  return true;
}

namespace {

std::string TemporaryPrefix(const std::string& hostPath) { return hostPath + ".tmp."; }

// A power loss after the rename keeps the old or the new file only once the folder is on disk.
void SyncFolderOf(const std::string& hostPath) {
  const std::string folder = fs::path(hostPath).parent_path().string();
  const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  // Syncing the folder is best effort: by now the rename has succeeded, so a failure is not
  // reported.
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

bool WriteFileAtomically(const std::string& hostPath, const void* data, size_t size, std::string* error) {
  return WriteFileThroughTemp(hostPath, data, size, error) == AtomicWrite::Written;
}

// NoTempFile means nothing was written at all; Failed means a later step went wrong and the
// temporary was removed. In both cases the target keeps its old content, because the rename comes
// last.
AtomicWrite WriteFileThroughTemp(const std::string& hostPath, const void* data, size_t size, std::string* error) {
  std::string tmp = TemporaryPrefix(hostPath) + std::to_string(::getpid());
  FILE* f = std::fopen(tmp.c_str(), "wb");
  if (!f) {
    if (error) *error = "cannot write \"" + tmp + "\": " + std::strerror(errno);
    return AtomicWrite::NoTempFile;
  }
  bool ok = std::fwrite(data, 1, size, f) == size;
  // The order matters: fflush hands the buffered bytes to the kernel, fsync puts them on disk, and
  // only then may the rename expose them. Each call stands left of "&& ok" so that it runs even
  // after an earlier failure; otherwise the stream could stay open.
  ok = std::fflush(f) == 0 && ok;
  ok = ::fsync(::fileno(f)) == 0 && ok;
  ok = std::fclose(f) == 0 && ok;
  if (ok && std::rename(tmp.c_str(), hostPath.c_str()) != 0) ok = false;
  if (!ok) {
    if (error) *error = "cannot write \"" + hostPath + "\": " + std::strerror(errno);
    std::remove(tmp.c_str());
    return AtomicWrite::Failed;
  }
  SyncFolderOf(hostPath);
  return AtomicWrite::Written;
}

void RemoveStaleTemporaries(const std::string& hostPath) {
  const fs::path target(hostPath);
  const std::string prefix = TemporaryPrefix(target.filename().string());
  std::error_code ec;
  fs::directory_iterator it(target.parent_path().empty() ? "." : target.parent_path(), ec);
  for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (name.compare(0, prefix.size(), prefix) != 0) continue;
    const std::string digits = name.substr(prefix.size());
    // At most nine digits, so the number fits a 32-bit pid_t.
    if (digits.empty() || digits.size() > 9 || digits.find_first_not_of("0123456789") != std::string::npos) continue;
    // Another program may share the folder: only a writer that is gone leaves its file for good.
    const pid_t pid = static_cast<pid_t>(std::stol(digits));
    // Signal 0 delivers nothing and only tests for the process. ESRCH means it is gone; a refusal
    // for lack of permission means it still runs, so its file stays.
    if (pid > 0 && ::kill(pid, 0) != 0 && errno == ESRCH) {
      // A separate error code, so that a file that cannot be removed does not end the loop.
      std::error_code removeError;
      fs::remove(it->path(), removeError);
    }
  }
}

bool FileExists(std::string_view gamePath) {
  std::error_code ec;
  return fs::is_regular_file(ResolvePath(gamePath), ec);
}

// Unlike FileSize, this also answers for a folder.
int64_t LastWriteTime(std::string_view gamePath) {
  struct stat st {};
  if (::stat(ResolvePath(gamePath).c_str(), &st) != 0) return -1;
  return static_cast<int64_t>(st.st_mtime);
}

int64_t FileSize(std::string_view gamePath) {
  struct stat st {};
  if (::stat(ResolvePath(gamePath).c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return -1;
  return static_cast<int64_t>(st.st_size);
}

std::vector<std::string> ListFiles(std::string_view gameDir, std::string_view pattern) {
  std::vector<std::string> names;
  std::error_code ec;
  std::string dir = gameDir.empty() ? "." : ResolvePath(gameDir);
  fs::directory_iterator it(dir, ec);
  for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
    // Kept apart from ec, so an entry whose kind cannot be read is skipped without stopping the
    // listing.
    std::error_code kind;
    if (!it->is_regular_file(kind)) continue;
    std::string n = it->path().filename().string();
    if (WildcardMatch(pattern, n)) names.push_back(n);
  }
  std::sort(names.begin(), names.end());
  return names;
}

// Any earlier mapping is dropped first, even if the new open then fails, so pointers from Data()
// are valid only until the next Open or Close.
bool MappedFile::Open(std::string_view gamePath, std::string* error) {
  Close();
  std::string path = ResolvePath(gamePath);
  struct stat st {};
  const int fd = OpenRegularFile(path, &st, error);
  if (fd < 0) return false;
  size_ = static_cast<size_t>(st.st_size);
  // mmap refuses a length of zero, so an empty file is recorded by a flag: IsOpen() is true while
  // Data() is null.
  if (size_ == 0) {
    open_empty_ = true;
    ::close(fd);
    return true;
  }
  void* p = ::mmap(nullptr, size_, PROT_READ, MAP_PRIVATE, fd, 0);
  ::close(fd);
  if (p == MAP_FAILED) {
    if (error) *error = "cannot map \"" + path + "\": " + std::strerror(errno);
    size_ = 0;
    return false;
  }
  data_ = static_cast<const uint8_t*>(p);
  return true;
}

// May be called repeatedly; the destructor and Open both rely on that.
void MappedFile::Close() {
  if (data_) ::munmap(const_cast<uint8_t*>(data_), size_);
  data_ = nullptr;
  size_ = 0;
  open_empty_ = false;
}

std::string MakeTempFile(std::string_view prefix) {
  std::error_code ec;
  fs::path folder = fs::temp_directory_path(ec);
  if (ec) folder = "/tmp";
  std::string tmpl = (folder / (std::string(prefix) + "XXXXXX")).string();
  // mkstemp replaces the six X's in tmpl itself and creates the file, which reserves the name. The
  // file stays on disk until the caller deletes it.
  int fd = ::mkstemp(tmpl.data());
  if (fd < 0) return {};
  ::close(fd);
  return tmpl;
}

}  // namespace plat
