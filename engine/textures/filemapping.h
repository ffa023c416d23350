// FILEMAPPING: read access to a whole file as one block of memory.
//
// A file opened read only is read whole into a buffer this object owns, so another process
// that truncates or rewrites the file can never fault a reader; the block stays as it was
// read. A file opened for writing (and the temporary file made for an empty name) is mapped
// shared, so writes reach the file.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/textures/file_time.h"
#include "engine/veldrakon.h"

class VELDRAKON_API FILEMAPPING {
public:
  static constexpr uint32_t kReadOnly = 1;
  static constexpr uint32_t kReadWrite = 2;
  static constexpr uint32_t kDeleteExisting = 4;
  static constexpr uint32_t kRandomAccess = 8;
  static constexpr uint32_t kOpenExistingOnly = 32;
  static constexpr uint32_t kMaxName = 260;

  FILEMAPPING();
  ~FILEMAPPING();
  FILEMAPPING(const FILEMAPPING&) = delete;
  FILEMAPPING& operator=(const FILEMAPPING&) = delete;

  // 0 on success, -1 on failure.
  int OpenFileMapView(const char* name, uint32_t mode);
  void Close();
  int IsMapped() const { return mapped_; }
  const uint8_t* GetCurrentPtr() const { return base_ == nullptr ? nullptr : base_ + position_; }
  uint8_t* GetWritablePtr() const { return writable_ ? base_ + position_ : nullptr; }
  // 0 before the last byte, 1 on it, -1 beyond it or when nothing is mapped.
  int CheckPointer(const void* p);
  FILETIME GetLastWriteTime() const;
  void SetUserFlag(int flag) { userFlag_ = flag != 0 ? 1 : 0; }
  uint32_t GetSize() const { return mapped_ ? size_ : 0; }
  uint32_t GetAccessMode() const { return accessMode_; }
  const char* GetName() const { return name_; }

private:
  struct FileInfo {
    FILETIME lastWrite;
  };

  int its_Map();
  void its_Unmap();
  int its_CloseFile();
  void its_RefreshSize();
  void its_ClearName() { name_[0] = '\0'; }
  int its_OpenNamed(const char* name, uint32_t mode);
  int its_OpenTemporary();
  void its_TakeFileInfo();

  std::unique_ptr<FileInfo> fileInfo_;
  int fd_ = -1;
  bool mappingExists_ = false;
  uint32_t position_ = 0;
  uint8_t* base_ = nullptr;
  uint8_t* last_ = nullptr;
  int32_t userFlag_ = 1;
  int32_t mapped_ = 0;
  uint32_t size_ = 1;
  uint32_t emptyFileSize_ = 1;
  uint32_t accessMode_ = 0;
  char name_[kMaxName + 1] = {};
  bool writable_ = false;
  bool deleteOnClose_ = false;
  std::vector<uint8_t> readBuffer_;
};
