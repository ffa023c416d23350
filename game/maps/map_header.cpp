/*
 * Checks a map header in a fixed order (length, magic, version, sector counts) and returns the
 * code of the first test that fails. CheckMapHeader only reads the bytes from a file and leaves
 * the judging to CheckMapHeaderBytes.
 */
#include "game/maps/map_header.h"

#include "formats/map/map_fields.h"

namespace {

// Zero is refused too, so an accepted map has at least one cell.
bool SectorsFit(uint8_t n) { return n >= 1 && n <= kMaxSectorsPerSide; }

}  // namespace

int CheckMapHeaderBytes(std::span<const uint8_t> bytes, MapHeader* header, std::string* error) {
  if (bytes.size() < kMapHeaderBytes) {
    *error = "header: short read";
    return kMapNoFileOrShort;
  }
  // The magic is compared up to and including its terminator.
  for (size_t i = 0; i < sizeof kMapMagic; ++i) {
    if (bytes[i] != static_cast<uint8_t>(kMapMagic[i])) {
      *error = "header: magic is not \"HEXARM\"";
      return kMapWrongMagic;
    }
  }
  // Decoding into a local leaves the caller's header untouched when a later test refuses the map.
  MapHeader h;
  formats::DecodeRecord(bytes, kMapHeaderFields, &h);
  if (h.version != kMapVersion) {
    *error = "header: version " + std::to_string(h.version) + " is not 2";
    return kMapWrongVersion;
  }
  if (!SectorsFit(h.sectorsAcross) || !SectorsFit(h.sectorsDown)) {
    *error = "header: sectors across " + std::to_string(h.sectorsAcross) + " or down " + std::to_string(h.sectorsDown) +
             " outside 1-10";
    return kMapBadSectors;
  }
  *header = std::move(h);
  return kMapHeaderValid;
}

// The decoded header and the message are dropped here; a caller that wants the fields decodes the
// filled buffer again.
int CheckMapHeader(FILE* file, uint8_t (&buffer)[kMapHeaderBytes]) {
  if (file == nullptr || std::fread(buffer, 1, kMapHeaderBytes, file) != kMapHeaderBytes) return kMapNoFileOrShort;
  MapHeader header;
  std::string error;
  return CheckMapHeaderBytes(buffer, &header, &error);
}
