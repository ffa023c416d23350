// Reads a whole map file from its bytes and checks every count, size, index and name against
// what was read. A refused map leaves a message that names the file and the field.
#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "game/maps/map_records.h"

// 1 when the map was read, else the header check's code or -1; *error then reads
// "<file>: <field>: <what is wrong>".
int ReadMapFile(std::string_view fileName, std::span<const uint8_t> bytes, MapData* map, std::string* error);

// Checks a texture name from a map: it may not be empty, hold separators or "..", and
// "textures\<name>" must pass the platform's data-path check.
bool CheckTextureName(const std::string& name, std::string* error);

// Checks a tile-map blob's header against the layer record that carries it.
bool CheckLayerBlob(const MapLayerRecord& record, std::span<const uint8_t> blob, std::string* error);
