// The field tables of the map file's fixed-size records: the game's reader and the content
// tools' writer both walk these, so the two can never disagree on an offset.
#pragma once
#include "game/maps/map_records.h"
#include "game/maps/record_fields.h"

inline constexpr RecordField<MapLayerRecord> kLayerFields[] = {
    {"width", 32, &MapLayerRecord::width},         {"height", 36, &MapLayerRecord::height},
    {"tile width", 40, &MapLayerRecord::tileWidth}, {"tile height", 44, &MapLayerRecord::tileHeight},
    {"drift x", 48, &MapLayerRecord::driftX},       {"drift y", 52, &MapLayerRecord::driftY},
    {"main layer", 56, &MapLayerRecord::mainLayer}, {"wrap", 60, &MapLayerRecord::wrap},
    {"blob length", 64, &MapLayerRecord::blobLength}, {"camera x", 68, &MapLayerRecord::cameraX},
    {"camera y", 72, &MapLayerRecord::cameraY},
};

// The sample map's layer record keeps only the sizes and the blob length.
inline constexpr RecordField<MapLayerRecord> kTextLayerFields[] = {
    {"width", 92, &MapLayerRecord::width},
    {"height", 96, &MapLayerRecord::height},
    {"tile width", 100, &MapLayerRecord::tileWidth},
    {"tile height", 104, &MapLayerRecord::tileHeight},
    {"blob length", 112, &MapLayerRecord::blobLength},
};

inline constexpr RecordField<MapBlockRecord> kBlockFields[] = {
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

inline constexpr RecordField<MapObjectRecord> kObjectFields[] = {
    {"type", 0, &MapObjectRecord::type},
    {"cell column", 4, &MapObjectRecord::column},
    {"cell row", 8, &MapObjectRecord::row},
};
