/*
 * Turns maps into file bytes and back, in a binary form and in a form with a text header, and
 * moves byte vectors to and from disk. Write and Read must visit the same sections in the same
 * order, because a section has no tag or offset and is found only by reading what precedes it. The
 * same holds for WriteText and ReadText, which share the layer helpers but pass a different record
 * table. Both readers fill a local map and move it to the caller at the very end, so a failed read
 * leaves the caller's map as it was.
 */
#include "tools/maps/map_file.h"

#include <cstring>
#include <fstream>
#include <iterator>

#include "game/maps/map_fields.h"
#include "tools/common/bytes.h"
#include "tools/common/record.h"

namespace maps {
namespace {

using content::ByteReader;
using content::ByteWriter;
using content::Field;

// An entry gives a byte offset, a member and, for text, the size of its space. The offsets are the
// file layout: listFlag starts at 44 although maxPlayers is at 41, so they cannot be packed
// without breaking existing files.
const std::vector<Field<Header>> kHeaderFields = {
    {0, &Header::magic, 7},        {7, &Header::version},       {8, &Header::name, 32},
    {40, &Header::minPlayers},     {41, &Header::maxPlayers},   {44, &Header::listFlag},
    {48, &Header::textureCount},   {49, &Header::layerCount},   {50, &Header::sectorsAcross},
    {51, &Header::sectorsDown},    {52, &Header::blockCount},   {54, &Header::objectCount},
};

const std::vector<Field<TextureEntry>> kTextureFields = {
    {0, &TextureEntry::file, 252},
    {252, &TextureEntry::group},
};

// Writes one fixed-size record through the game's table of its fields.
template <class T, size_t N>
void WriteFields(ByteWriter& w, const T& rec, const RecordField<T> (&fields)[N], size_t size) {
    // The buffer starts as zeros, so a byte that no field covers is written as 0.
    std::vector<uint8_t> bytes(size, 0);
    EncodeRecord(rec, fields, bytes);
    w.Bytes(bytes);
}

// Reads one fixed-size record through the game's table; false when it runs past the end.
template <class T, size_t N>
bool ReadFields(ByteReader& r, T* rec, const RecordField<T> (&fields)[N], size_t size) {
    auto bytes = r.Bytes(size);
    if (!r.ok()) return false;
    DecodeRecord(bytes, fields, rec);
    return true;
}

template <size_t N>
void WriteLayer(ByteWriter& w, const Layer& layer, const RecordField<LayerRecord> (&fields)[N], size_t size) {
    // Works on a copy so that blobLength comes from the blob about to be written; the length in
    // the caller's record is ignored.
    LayerRecord rec = layer.record;
    rec.blobLength = static_cast<int32_t>(layer.blob.size());
    WriteFields(w, rec, fields, size);
    w.Bytes(layer.blob);
}

template <size_t N>
bool ReadLayer(ByteReader& r, Layer* layer, const RecordField<LayerRecord> (&fields)[N], size_t size, size_t index,
               std::string* error) {
    if (!ReadFields(r, &layer->record, fields, size)) {
        *error = "layer " + std::to_string(index) + ": short record";
        return false;
    }
    int32_t n = layer->record.blobLength;
    // The sign is tested first because a negative n would turn into a huge size_t. With 100 bytes
    // left, a length of 100 passes and 101 is refused before anything is copied.
    if (n < 0 || static_cast<size_t>(n) > r.Left()) {
        *error = "layer " + std::to_string(index) + ": blob length " + std::to_string(n) + " runs past the end";
        return false;
    }
    auto b = r.Bytes(static_cast<size_t>(n));
    layer->blob.assign(b.begin(), b.end());
    return true;
}

template <class T, size_t N>
bool ReadAll(ByteReader& r, std::vector<T>* out, size_t count, const RecordField<T> (&fields)[N], size_t size,
             const char* what, std::string* error) {
    out->resize(count);
    for (size_t i = 0; i < count; ++i) {
        if (!ReadFields(r, &(*out)[i], fields, size)) {
            *error = std::string(what) + " " + std::to_string(i) + ": short record";
            return false;
        }
    }
    return true;
}

// One line of the text header, ended by '\n'.
bool ReadLine(ByteReader& r, std::string* line) {
    line->clear();
    while (r.Has(1)) {
        char c = static_cast<char>(r.U8());
        if (c == '\n') return true;
        line->push_back(c);
    }
    // Input that ends without '\n' is a failure even when line already holds characters. A '\r' is
    // kept as part of the line, so "HXMC\r" does not match the marker.
    return false;
}

// The whole string must be a number: for "12x" stoi uses 2 of 3 characters and the result is
// false, though *v has been set. Text without digits and values beyond int make stoi throw, which
// also ends as false.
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
    // The counts come from the vectors, not from map.header, so they describe the records that
    // follow. The fields hold up to 255 textures and layers and 65535 blocks and objects, and the
    // caller must stay within that.
    h.textureCount = static_cast<uint8_t>(map.textures.size());
    h.layerCount = static_cast<uint8_t>(map.layers.size());
    h.blockCount = static_cast<uint16_t>(map.blocks.size());
    h.objectCount = static_cast<uint16_t>(map.objects.size());
    content::WriteRecord(h, kHeaderFields, kHeaderSize, w);
    for (const auto& t : map.textures) content::WriteRecord(t, kTextureFields, kTextureEntrySize, w);
    for (const auto& l : map.layers) WriteLayer(w, l, kLayerFields, kLayerRecordSize);
    // The cells carry no length: Read computes it from the sector counts in the header. map.cells
    // must therefore hold exactly CellsAcross() * CellsDown() bytes, or the blocks would be read
    // from the wrong place.
    w.Bytes(map.cells);
    for (const auto& b : map.blocks) WriteFields(w, b, kBlockFields, kBlockRecordSize);
    for (const auto& o : map.objects) WriteFields(w, o, kObjectFields, kObjectRecordSize);
    return w.Take();
}

bool Read(std::span<const uint8_t> bytes, MapFile* map, std::string* error) {
    ByteReader r(bytes);
    MapFile m;
    // The size is compared first so that memcmp and the header read below stay inside the input.
    if (bytes.size() < kHeaderSize || std::memcmp(bytes.data(), kMagic, sizeof kMagic) != 0) {
        *error = "not a map file (magic)";
        return false;
    }
    content::ReadRecord(m.header, kHeaderFields, kHeaderSize, r);
    if (m.header.version != kVersion) {
        *error = "map version " + std::to_string(m.header.version) + " is not 2";
        return false;
    }
    m.textures.resize(m.header.textureCount);
    for (size_t i = 0; i < m.textures.size(); ++i) {
        if (!content::ReadRecord(m.textures[i], kTextureFields, kTextureEntrySize, r)) {
            *error = "texture entry " + std::to_string(i) + ": short record";
            return false;
        }
    }
    m.layers.resize(m.header.layerCount);
    for (size_t i = 0; i < m.layers.size(); ++i)
        if (!ReadLayer(r, &m.layers[i], kLayerFields, kLayerRecordSize, i, error)) return false;
    size_t cellCount = static_cast<size_t>(m.CellsAcross()) * static_cast<size_t>(m.CellsDown());
    auto cells = r.Bytes(cellCount);
    if (!r.ok()) {
        *error = "cell grid runs past the end";
        return false;
    }
    m.cells.assign(cells.begin(), cells.end());
    if (!ReadAll(r, &m.blocks, m.header.blockCount, kBlockFields, kBlockRecordSize, "block", error)) return false;
    if (!ReadAll(r, &m.objects, m.header.objectCount, kObjectFields, kObjectRecordSize, "object", error))
        return false;
    *map = std::move(m);
    // Bytes left over after the last object are ignored.
    return true;
}

std::vector<uint8_t> WriteText(const TextMap& map) {
    ByteWriter w;
    w.Text("HXMC\n" + std::to_string(map.textures.size()) + "\n");
    for (const auto& t : map.textures) w.Text(t.file + " " + std::to_string(t.group) + "\n");
    w.Text(std::to_string(map.layers.size()) + "\n");
    for (const auto& l : map.layers) WriteLayer(w, l, kTextLayerFields, kTextLayerRecordSize);
    return w.Take();
}

bool ReadText(std::span<const uint8_t> bytes, TextMap* map, std::string* error) {
    ByteReader r(bytes);
    std::string line;
    int count = 0;
    if (!ReadLine(r, &line) || line != "HXMC") {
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
        // The group follows the last space, so a file name may itself contain spaces: "my
        // tiles.tex 12" gives "my tiles.tex" and 12.
        if (!ReadLine(r, &line) || (space = line.rfind(' ')) == std::string::npos ||
            !ParseInt(line.substr(space + 1), &t.group)) {
            *error = "bad texture line " + std::to_string(i);
            return false;
        }
        t.file = line.substr(0, space);
        m.textures.push_back(t);
    }
    if (!ReadLine(r, &line) || !ParseInt(line, &count) || count < 0 || count > 255) {
        *error = "bad layer count line";
        return false;
    }
    // ReadLine stopped right after the '\n' of the count line, so r now stands on the first byte
    // of the first binary record.
    m.layers.resize(static_cast<size_t>(count));
    for (size_t i = 0; i < m.layers.size(); ++i)
        if (!ReadLayer(r, &m.layers[i], kTextLayerFields, kTextLayerRecordSize, i, error)) return false;
    *map = std::move(m);
    return true;
}

bool WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes, std::string* error) {
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    f.close();  // the last buffered bytes reach the file only here, and may fail to
    // One test covers opening, writing and closing: a stream that failed to open ignores the write
    // and keeps its error state.
    if (!f) {
        *error = path + ": cannot write";
        return false;
    }
    return true;
}

bool ReadBytes(const std::string& path, std::vector<uint8_t>* bytes, std::string* error) {
    std::ifstream f(path, std::ios::binary);
    if (!f) {
        *error = path + ": cannot open";
        return false;
    }
    bytes->assign(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
    return true;
}

}  // namespace maps
