// The match camera: the world point the view follows, the main layer's view origin, and one
// copy of each map layer record, whose parallax layers keep their moving camera in it.
#pragma once
#include <cstdint>
#include <vector>

#include "game/maps/map_records.h"
#include "game/world/world_geometry.h"

class VELDRAKON;

// 1 once the camera has reached its target this frame (a respawn waits for it).
extern uint32_t CameraOnTarget;
// Set while the camera eases toward its target.
extern uint32_t CameraMoving;
// Set by a dying mech: the next arrival clears it instead of setting CameraOnTarget.
extern uint32_t CameraSkipArrival;

inline constexpr uint8_t kCameraClamp = 1;
inline constexpr uint8_t kCameraEase = 2;

class Camera {
public:
  // Position and previous position at (x, y), everything else zero, clamping on, easing off.
  void Reset(float x, float y);
  // Moves toward the target (at once, or eased inside the map), then sets every layer's camera.
  void Follow(WorldPoint target, VELDRAKON& engine, long mainLayer);
  // The main layer gets the view origin; every other layer drifts from its start position.
  void Apply(VELDRAKON& engine);

  void AddLayer(const MapLayerRecord& record) { layers.push_back(record); }
  void ClearLayers() { layers.clear(); }

  float followSpeed = 15;
  WorldPoint position;
  WorldPoint viewDelta;
  WorldPoint previousPosition;
  WorldPoint viewOrigin;
  WorldPoint previousViewOrigin;
  float speed = 0;
  uint8_t flags = kCameraClamp;
  std::vector<MapLayerRecord> layers;
};
