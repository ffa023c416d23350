/*
 * Moves the settings between the record and the disk as one fixed-size byte image. Loading hands
 * whatever was read to ReadSettingsRecord; saving builds the image first, then tries a temporary
 * file and falls back to writing in place.
 */
#include "frontend/settings_file.h"

#include <cstdio>
#include <filesystem>
#include <string>

#include "platform/files.h"

namespace {

bool WriteInPlace(const std::string& path, const uint8_t* bytes, size_t size) {
  // Opening with "wb" empties the file at once, so a failed write here loses the old settings.
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  const bool written = std::fwrite(bytes, 1, size, f) == size;
  // A full disk shows only at the last flush.
  return std::fclose(f) == 0 && written;
}

void MakeWritable(const std::string& path) {
  namespace fs = std::filesystem;
  std::error_code ec;
  // The error_code form reports failure without throwing; the retry that follows simply fails
  // again.
  fs::permissions(path, fs::perms::owner_write, fs::perm_options::add, ec);
}

}  // namespace

void LoadSettingsFile(SettingsRecord* record) {
  FILE* f = plat::OpenFile(kSettingsFileName, "rb");
  if (!f) {
    SetSettingsDefaults(*record);
    return;
  }
  uint8_t bytes[kSettingsRecordBytes];
  const size_t count = std::fread(bytes, 1, sizeof bytes, f);
  std::fclose(f);
  ReadSettingsRecord(bytes, count, *record);
}

void SaveSettingsFile(SettingsRecord* record) {
  uint8_t bytes[kSettingsRecordBytes];
  WriteSettingsRecord(*record, bytes);
  const std::string path = plat::ResolvePath(kSettingsFileName);
  const plat::AtomicWrite result = plat::WriteFileThroughTemp(path, bytes, sizeof bytes);
  // Any other result, failure included, ends the save without touching the file in place.
  if (result != plat::AtomicWrite::NoTempFile) return;
  if (WriteInPlace(path, bytes, sizeof bytes)) return;
  MakeWritable(path);
  WriteInPlace(path, bytes, sizeof bytes);
}
