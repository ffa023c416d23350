/*
 * Converts maps to and from bytes in two layouts: the compiled file with its binary header, and
 * the text-headed sample map. Both share the layer helpers, which take the field table and record
 * size as arguments. No section offsets are stored, so each reader must consume sections in
 * exactly the order its writer emits them, sized by counts read earlier. The readers fill a local
 * map and move it out at the end, so a failed read leaves the caller's map untouched and sets the
 * error text.
 */
#include "formats/map/map_file.h"

#include <algorithm>
#include <cstring>

#include "formats/bytes/record_fields.h"
#include "formats/map/map_fields.h"

namespace maps {
namespace {

using formats::ByteReader;
using formats::ByteWriter;
using formats::RecordField;

// The length is taken from the blob itself, on a copy of the record, so an outdated blobLength in
// the layer never reaches the output.
template <size_t N>
void WriteLayer(ByteWriter& w, const Layer& layer, const RecordField<LayerRecord> (&fields)[N], size_t size) {
  LayerRecord rec = layer.record;
  rec.blobLength = static_cast<int32_t>(layer.blob.size());
  formats::WriteRecord(w, size, fields, rec);
  w.Bytes(layer.blob);
}

template <size_t N>
bool ReadLayer(ByteReader& r, Layer* layer, const RecordField<LayerRecord> (&fields)[N], size_t size, size_t index,
               std::string* error) {
  if (!formats::ReadRecord(r, size, fields, &layer->record)) {
    *error = "layer " + std::to_string(index) + ": short record";
    return false;
  }
  int32_t n = layer->record.blobLength;
  // Checked before taking the bytes so that the message can name the layer. A length equal to the
  // bytes left is accepted: the blob may end the file.
  if (n < 0 || static_cast<size_t>(n) > r.Left()) {
    *error = "layer " + std::to_string(index) + ": blob length " + std::to_string(n) + " runs past the end";
    return false;
  }
  auto b = r.Take(static_cast<size_t>(n));
  layer->blob.assign(b.begin(), b.end());
  return true;
}

// Sizes the vector first and decodes in place. On failure the vector keeps its full size with the
// remaining entries at their defaults, so callers must drop it.
template <class T, size_t N>
bool ReadAll(ByteReader& r, std::vector<T>* out, size_t count, const RecordField<T> (&fields)[N], size_t size,
             const char* what, std::string* error) {
  out->resize(count);
  for (size_t i = 0; i < count; ++i) {
    if (!formats::ReadRecord(r, size, fields, &(*out)[i])) {
      *error = std::string(what) + " " + std::to_string(i) + ": short record";
      return false;
    }
  }
  return true;
}

void WriteHeader(ByteWriter& w, const Header& h) {
  std::vector<uint8_t> bytes(kMapHeaderBytes, 0);
  // The table describes the MapHeader base only. The magic belongs to the derived Header, so it is
  // copied in separately afterwards, at most six characters from byte 0.
  formats::EncodeRecord(static_cast<const MapHeader&>(h), kMapHeaderFields, bytes);
  // The magic field keeps room for its terminator.
  std::memcpy(bytes.data(), h.magic.data(), std::min(h.magic.size(), sizeof kMapMagic - 1));
  w.Bytes(bytes);
}

// One line of the text header, ended by '\n'.
bool ReadLine(ByteReader& r, std::string* line) {
  line->clear();
  while (r.Has(1)) {
    char c = static_cast<char>(r.U8());
    if (c == '\n') return true;
    line->push_back(c);
  }
  // A last line without '\n' counts as a failure, even though its characters are already in line.
  return false;
}

// The whole string has to be the number: "12" passes, while "12x" fails because only two of three
// characters were used. An empty or out-of-range string makes stoi throw, which also gives false.
// *v may have changed even on failure.
bool ParseInt(const std::string& s, int* v) {
  try {
    size_t used = 0;
    *v = std::stoi(s, &used);
    return used == s.size();
  } catch (...) {
    return false;
  }
}

}  // namespace

std::vector<uint8_t> Write(const MapFile& map) {
  ByteWriter w;
  Header h = map.header;
  h.textureCount = static_cast<uint8_t>(map.textures.size());
  h.layerCount = static_cast<uint8_t>(map.layers.size());
  h.blockCount = static_cast<uint16_t>(map.blocks.size());
  h.objectCount = static_cast<uint16_t>(map.objects.size());
  WriteHeader(w, h);
  for (const auto& t : map.textures) formats::WriteRecord(w, kTextureEntrySize, kTextureFields, t);
  for (const auto& l : map.layers) WriteLayer(w, l, kLayerFields, kLayerRecordSize);
  // No cell count is stored. Read derives it from the sector counts, so the vector must hold
  // CellsAcross() x CellsDown() bytes or the blocks after it will be read from the wrong place.
  w.Bytes(map.cells);
  for (const auto& b : map.blocks) formats::WriteRecord(w, kBlockRecordSize, kBlockFields, b);
  for (const auto& o : map.objects) formats::WriteRecord(w, kObjectRecordSize, kObjectFields, o);
  return w.Take();
}

bool Read(std::span<const uint8_t> bytes, MapFile* map, std::string* error) {
  ByteReader r(bytes);
  MapFile m;
  // The size test comes first, so that neither the comparison nor the Take of the header below can
  // run short.
  if (bytes.size() < kHeaderSize || std::memcmp(bytes.data(), kMapMagic, sizeof kMapMagic) != 0) {
    *error = "not a map file (magic)";
    return false;
  }
  auto header = r.Take(kHeaderSize);
  formats::DecodeRecord(header, kMapHeaderFields, static_cast<MapHeader*>(&m.header));
  m.header.magic = formats::FixedText(header, 0, sizeof kMapMagic);
  if (m.header.version != kVersion) {
    *error = "map version " + std::to_string(m.header.version) + " is not 2";
    return false;
  }
  if (!ReadAll(r, &m.textures, m.header.textureCount, kTextureFields, kTextureEntrySize, "texture entry", error))
    return false;
  m.layers.resize(m.header.layerCount);
  for (size_t i = 0; i < m.layers.size(); ++i)
    if (!ReadLayer(r, &m.layers[i], kLayerFields, kLayerRecordSize, i, error)) return false;
  // One sector by one gives 14 x 14 = 196 bytes; a sector count of zero gives an empty grid.
  size_t cellCount = static_cast<size_t>(m.CellsAcross()) * static_cast<size_t>(m.CellsDown());
  auto cells = r.Take(cellCount);
  if (!r.ok()) {
    *error = "cell grid runs past the end";
    return false;
  }
  m.cells.assign(cells.begin(), cells.end());
  if (!ReadAll(r, &m.blocks, m.header.blockCount, kBlockFields, kBlockRecordSize, "block", error)) return false;
  if (!ReadAll(r, &m.objects, m.header.objectCount, kObjectFields, kObjectRecordSize, "object", error)) return false;
  *map = std::move(m);
  // Bytes after the last object record are not looked at.
  return true;
}

// Only the counts and texture lines are text; two textures start the file as "HXMC", "2", then two
// lines such as "wall 3". Binary layer records and blobs follow directly after the layer count
// line.
std::vector<uint8_t> WriteText(const TextMap& map) {
  ByteWriter w;
  w.Text(std::string(kTextMapMarker) + "\n" + std::to_string(map.textures.size()) + "\n");
  for (const auto& t : map.textures) w.Text(t.file + " " + std::to_string(t.group) + "\n");
  w.Text(std::to_string(map.layers.size()) + "\n");
  for (const auto& l : map.layers) WriteLayer(w, l, kTextLayerFields, kTextLayerRecordSize);
  return w.Take();
}

bool ReadText(std::span<const uint8_t> bytes, TextMap* map, std::string* error) {
  ByteReader r(bytes);
  std::string line;
  int count = 0;
  if (!ReadLine(r, &line) || line != kTextMapMarker) {
    *error = "not a text map (marker)";
    return false;
  }
  if (!ReadLine(r, &line) || !ParseInt(line, &count) || count < 0 || count > 255) {
    *error = "bad texture count line";
    return false;
  }
  TextMap m;
  for (int i = 0; i < count; ++i) {
    size_t space = std::string::npos;
    TextureEntry t;
    // The last space separates name from group, so a name may contain spaces: "old wall 3" gives
    // the file "old wall" and group 3.
    if (!ReadLine(r, &line) || (space = line.rfind(' ')) == std::string::npos ||
        !ParseInt(line.substr(space + 1), &t.group)) {
      *error = "bad texture line " + std::to_string(i);
      return false;
    }
    t.file = line.substr(0, space);
    m.textures.push_back(t);
  }
  // ReadLine consumes the '\n', which leaves the reader on the first byte of the first binary
  // layer record.
  if (!ReadLine(r, &line) || !ParseInt(line, &count) || count < 0 || count > 255) {
    *error = "bad layer count line";
    return false;
  }
  m.layers.resize(static_cast<size_t>(count));
  for (size_t i = 0; i < m.layers.size(); ++i)
    if (!ReadLayer(r, &m.layers[i], kTextLayerFields, kTextLayerRecordSize, i, error)) return false;
  *map = std::move(m);
  return true;
}

}  // namespace maps
