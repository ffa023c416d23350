// The field tables of the map file's fixed-size records: the game's reader and the content
// tools' reader and writer all walk these, so none can disagree on an offset.
#pragma once
#include "formats/bytes/record_fields.h"
#include "formats/map/map_records.h"

// The magic fills bytes 0-6; readers compare it before they walk the table.
inline constexpr formats::RecordField<MapHeader> kMapHeaderFields[] = {
    {"version", 7, &MapHeader::version},
    {"name", 8, &MapHeader::name, kMapNameBytes},
    {"minimum players", 40, &MapHeader::minPlayers},
    {"maximum players", 41, &MapHeader::maxPlayers},
    {"list flag", 44, &MapHeader::listFlag},
    {"texture count", 48, &MapHeader::textureCount},
    {"layer count", 49, &MapHeader::layerCount},
    {"sectors across", 50, &MapHeader::sectorsAcross},
    {"sectors down", 51, &MapHeader::sectorsDown},
    {"block count", 52, &MapHeader::blockCount},
    {"object count", 54, &MapHeader::objectCount},
};
// FieldsEnd takes the furthest end of the rows, so the equality stops the build when the table no
// longer reaches exactly to the record's end. It does not notice overlaps or gaps between rows.
static_assert(formats::FieldsEnd(kMapHeaderFields) == kMapHeaderBytes);

// The name is decoded up to its first zero byte and cut to leave room for a terminator when there
// is none.
inline constexpr formats::RecordField<MapTexture> kTextureFields[] = {
    {"texture name", 0, &MapTexture::file, kTextureNameBytes},
    {"texture group id", 252, &MapTexture::group},
};
static_assert(formats::FieldsEnd(kTextureFields) == kTextureEntryBytes);

// Starts at 32: the bytes before that have no row, so a reader skips them and WriteRecord leaves
// them zero.
inline constexpr formats::RecordField<MapLayerRecord> kLayerFields[] = {
    {"width", 32, &MapLayerRecord::width},
    {"height", 36, &MapLayerRecord::height},
    {"tile width", 40, &MapLayerRecord::tileWidth},
    {"tile height", 44, &MapLayerRecord::tileHeight},
    {"drift x", 48, &MapLayerRecord::driftX},
    {"drift y", 52, &MapLayerRecord::driftY},
    {"main layer", 56, &MapLayerRecord::mainLayer},
    {"wrap", 60, &MapLayerRecord::wrap},
    {"blob length", 64, &MapLayerRecord::blobLength},
    {"camera x", 68, &MapLayerRecord::cameraX},
    {"camera y", 72, &MapLayerRecord::cameraY},
};
// Only an upper bound, as the record may go on after the last row. ReadRecord still consumes the
// full record length, which keeps the next record aligned.
static_assert(formats::FieldsEnd(kLayerFields) <= kLayerRecordBytes);

// The sample map's layer record keeps only the sizes and the blob length.
inline constexpr formats::RecordField<MapLayerRecord> kTextLayerFields[] = {
    {"width", 92, &MapLayerRecord::width},
    {"height", 96, &MapLayerRecord::height},
    {"tile width", 100, &MapLayerRecord::tileWidth},
    {"tile height", 104, &MapLayerRecord::tileHeight},
    {"blob length", 112, &MapLayerRecord::blobLength},
};
// Decoding with this table touches just its five members; the others, such as drift and wrap, keep
// the values they had before.
static_assert(formats::FieldsEnd(kTextLayerFields) == kTextLayerRecordBytes);

// The rows jump from half height at 32 to sector column at 52, and the bytes from 36 to 51 have no
// row.
inline constexpr formats::RecordField<MapBlockRecord> kBlockFields[] = {
    {"top", 0, &MapBlockRecord::top},
    {"left", 4, &MapBlockRecord::left},
    {"bottom", 8, &MapBlockRecord::bottom},
    {"right", 12, &MapBlockRecord::right},
    {"type", 16, &MapBlockRecord::type},
    {"centre x", 20, &MapBlockRecord::centreX},
    {"centre y", 24, &MapBlockRecord::centreY},
    {"half width", 28, &MapBlockRecord::halfWidth},
    {"half height", 32, &MapBlockRecord::halfHeight},
    {"sector column", 52, &MapBlockRecord::sectorColumn},
    {"sector row", 56, &MapBlockRecord::sectorRow},
};
static_assert(formats::FieldsEnd(kBlockFields) == kBlockRecordBytes);

inline constexpr formats::RecordField<MapObjectRecord> kObjectFields[] = {
    {"type", 0, &MapObjectRecord::type},
    {"cell column", 4, &MapObjectRecord::column},
    {"cell row", 8, &MapObjectRecord::row},
};
// The last row starts at 8; bytes of the record after it are passed over on reading and written as
// zero.
static_assert(formats::FieldsEnd(kObjectFields) <= kObjectRecordBytes);
