/*
 * Gives callers a whole file as one block of memory, either a private copy or a shared view that
 * writes through to disk. Opening runs in a fixed order: get a descriptor, check kind and size,
 * build the block, then record the write time while the descriptor is still open. A failure at one
 * of these steps goes through Close(), which puts the object back to its unopened state. The
 * writable_ flag steers the rest: it selects copy or view, how the block is released, and whether
 * the descriptor stays open to follow later size changes.
 */
#include "engine/textures/filemapping.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <new>
#include <string>

#include "platform/files.h"

namespace {

// Seconds between 1601-01-01 and 1970-01-01, and ticks of 100 ns per second.
constexpr uint64_t kEpochDifferenceSeconds = 11644473600ull;
constexpr uint64_t kTicksPerSecond = 10000000ull;

// Unix time 0 becomes 116444736000000000 ticks, split into high word 0x019DB1DE and low word
// 0xD53E8000. Nanoseconds are cut to whole ticks, so 250 ns counts as 2. Dates from 1601 to 1970
// also work, because the unsigned sum wraps back into range.
FILETIME ToFileTime(const struct stat& st) {
  const uint64_t ticks = (static_cast<uint64_t>(st.st_mtim.tv_sec) + kEpochDifferenceSeconds) * kTicksPerSecond +
                         static_cast<uint64_t>(st.st_mtim.tv_nsec) / 100;
  FILETIME t;
  t.dwLowDateTime = static_cast<DWORD>(ticks);
  t.dwHighDateTime = static_cast<DWORD>(ticks >> 32);
  return t;
}

// pread() may deliver less than was asked, so the loop goes on from the bytes already read. A
// return of 0 means the file ended before size bytes, for instance because it shrank after
// fstat(), and fails like an error.
bool ReadAll(int fd, uint8_t* out, size_t size) {
  size_t done = 0;
  while (done < size) {
    const ssize_t n = ::pread(fd, out + done, size - done, static_cast<off_t>(done));
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

}  // namespace

FILEMAPPING::FILEMAPPING() = default;

FILEMAPPING::~FILEMAPPING() { Close(); }

int FILEMAPPING::OpenFileMapView(const char* name, uint32_t mode) {
  // Leading spaces are skipped after this, so a name made only of spaces counts as empty and opens
  // a temporary file.
  if (mapped_ != 0) Close();
  while (name != nullptr && *name == ' ') ++name;
  accessMode_ = mode;
  const int opened = (name != nullptr && *name != '\0') ? its_OpenNamed(name, mode) : its_OpenTemporary();
  if (opened != 0) {
    Close();
    return -1;
  }
  struct stat st {};
  // size_ has 32 bits, so a larger file is refused rather than cut short.
  if (::fstat(fd_, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size > static_cast<off_t>(UINT32_MAX)) {
    Close();
    return -1;
  }
  size_ = static_cast<uint32_t>(st.st_size);
  // An empty file has no last byte for last_ to point at. A writable one is grown by its_Map(); a
  // read-only one cannot be, so it fails.
  if (size_ == 0 && !writable_) {
    Close();
    return -1;
  }
  if (its_Map() != 0) {
    Close();
    return -1;
  }
  its_TakeFileInfo();
  // The private copy no longer needs the descriptor. A writable file keeps it, because
  // its_RefreshSize() asks it for the current size.
  if (!writable_) its_CloseFile();
  return 0;
}

int FILEMAPPING::its_OpenNamed(const char* name, uint32_t mode) {
  // A longer name cut to the buffer would open some other file.
  if (std::strlen(name) > kMaxName) return -1;
  std::strncpy(name_, name, kMaxName);
  name_[kMaxName] = '\0';
  const std::string path = plat::ResolvePath(name_);
  // Non-blocking, so that a FIFO or a device cannot hold the open; the kind is checked next.
  int flags = O_CLOEXEC | O_NONBLOCK | O_NOCTTY;
  if ((mode & kReadWrite) != 0) {
    writable_ = true;
    accessMode_ |= kReadOnly | kReadWrite;
    flags |= O_RDWR | ((mode & kOpenExistingOnly) != 0 ? 0 : O_CREAT);
    // Unlinking, unlike truncating, leaves the old contents to whoever still has the file open.
    if ((mode & kDeleteExisting) != 0) ::unlink(path.c_str());
  } else {
    writable_ = false;
    accessMode_ |= kReadOnly;
    flags |= O_RDONLY;
  }
  fd_ = ::open(path.c_str(), flags, 0644);
  return fd_ >= 0 ? 0 : -1;
}

int FILEMAPPING::its_OpenTemporary() {
  const std::string path = plat::MakeTempFile("QPT");
  if (path.empty() || path.size() > kMaxName) {
    its_ClearName();
    return -1;
  }
  std::strncpy(name_, path.c_str(), kMaxName);
  writable_ = true;
  // Set before the open, so that Close() also removes the file when the open fails.
  deleteOnClose_ = true;
  accessMode_ |= kReadOnly | kReadWrite;
  fd_ = ::open(name_, O_RDWR | O_CLOEXEC);
  return fd_ >= 0 ? 0 : -1;
}

int FILEMAPPING::its_Map() {
  its_Unmap();
  if (!writable_) {
    try {
      readBuffer_.resize(size_);
    } catch (const std::bad_alloc&) {
      return -1;
    }
    if (!ReadAll(fd_, readBuffer_.data(), size_)) {
      readBuffer_.clear();
      return -1;
    }
    base_ = readBuffer_.data();
  } else {
    // With the default emptyFileSize_ of 1, an empty file grows to one byte, and base_ and last_
    // then point at the same byte.
    const uint32_t mapSize = size_ == 0 ? emptyFileSize_ : size_;
    // A mapping cannot reach past the end of the file: an empty file grows to the mapping size.
    if (size_ == 0 && ::ftruncate(fd_, mapSize) != 0) return -1;
    void* view = ::mmap(nullptr, mapSize, PROT_READ | PROT_WRITE, MAP_SHARED, fd_, 0);
    if (view == MAP_FAILED) return -1;
    base_ = static_cast<uint8_t*>(view);
    size_ = mapSize;
  }
  mappingExists_ = true;
  last_ = base_ + size_ - 1;
  mapped_ = 1;
  return 0;
}

void FILEMAPPING::its_Unmap() {
  // Needs writable_ and size_ as they were when the view was made: the read-only block lies in
  // readBuffer_ and must not reach munmap().
  if (writable_ && base_ != nullptr) ::munmap(base_, size_);
  readBuffer_.clear();
  readBuffer_.shrink_to_fit();
  base_ = nullptr;
  last_ = nullptr;
  mapped_ = 0;
  mappingExists_ = false;
}

int FILEMAPPING::its_CloseFile() {
  if (fd_ < 0) return 0;
  // A writable file keeps its descriptor for as long as its view exists.
  if (writable_ && (mapped_ != 0 || mappingExists_)) return -1;
  if (::close(fd_) != 0) return -1;
  fd_ = -1;
  return 0;
}

void FILEMAPPING::its_TakeFileInfo() {
  struct stat st {};
  if (::fstat(fd_, &st) != 0) {
    fileInfo_.reset();
    return;
  }
  fileInfo_ = std::make_unique<FileInfo>(FileInfo{ToFileTime(st)});
}

// A block read whole never changes size; only a shared view follows the file.
void FILEMAPPING::its_RefreshSize() {
  if (!writable_ || fd_ < 0) return;
  struct stat st {};
  if (::fstat(fd_, &st) != 0 || st.st_size <= 0 || st.st_size > static_cast<off_t>(UINT32_MAX)) return;
  const auto now = static_cast<uint32_t>(st.st_size);
  if (now == size_) return;
  ::munmap(base_, size_);
  // its_Map() starts with its_Unmap(), which would otherwise unmap the old address again, now with
  // the new length.
  base_ = nullptr;
  size_ = now;
  if (its_Map() != 0) return;
  // If position_ was 99 and the file shrank to 40 bytes, it moves to 39, the new last byte.
  if (position_ > size_ - 1) position_ = size_ - 1;
}

int FILEMAPPING::CheckPointer(const void* p) {
  if (mapped_ == 0) return -1;
  its_RefreshSize();
  // Asked a second time because a failed remap in its_RefreshSize() leaves nothing mapped.
  if (mapped_ == 0) return -1;
  // Compared as integers, since ordering pointers into different objects is unspecified. In a
  // 10-byte block, offset 9 gives 1 and offset 10 gives -1.
  const auto at = reinterpret_cast<uintptr_t>(p);
  const auto last = reinterpret_cast<uintptr_t>(last_);
  if (at < last) return 0;
  return at == last ? 1 : -1;
}

// The time is the one recorded when the file was opened, not the current one; without a record it
// is all zero.
FILETIME FILEMAPPING::GetLastWriteTime() const { return fileInfo_ ? fileInfo_->lastWrite : FILETIME{}; }

// The order matters: its_Unmap() reads writable_ and size_, and unlink() reads name_, so these are
// reset only afterwards.
void FILEMAPPING::Close() {
  fileInfo_.reset();
  its_Unmap();
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  if (deleteOnClose_ && name_[0] != '\0') ::unlink(name_);
  deleteOnClose_ = false;
  writable_ = false;
  its_ClearName();
  size_ = 0;
  position_ = 0;
  accessMode_ = 1;
}
