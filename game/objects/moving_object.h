// The base of objects that move: heading, velocity and the shared movement step.
#pragma once
#include <cstdint>

#include "game/objects/game_object.h"

// What the movement step needs of the match: the map's size and the filing of an object in
// the sector of its position. The match sets it while it runs.
class ObjectWorld {
public:
  virtual float MapWidth() const = 0;
  virtual float MapHeight() const = 0;
  virtual void InsertInSector(GameObject* object) = 0;

protected:
  // Never deleted through this interface; trivial, so that a world kept in a global stays
  // usable while other globals (the program's Game) are destroyed at exit.
  ~ObjectWorld() = default;
};
void SetObjectWorld(ObjectWorld* world);
ObjectWorld* CurrentObjectWorld();

class MovingObject : public GameObject {
public:
  MovingObject(uint32_t kind, uint32_t subtype, const SpriteRecord* sprite);

  void Update() override { Move(); }
  // Moves by velocity x game speed / frame rate; leaving the map marks the object for removal,
  // otherwise it is filed in the sector of its new position.
  virtual void Move();

  int16_t heading = 0;
  float speed = 0;
  float directionX = 0, directionY = 0;
  float velocityX = 0, velocityY = 0;
  float accelerationX = 0, accelerationY = 0;
  float previousX = 0, previousY = 0;
  // Set when made by the units and projectiles that explosions destroy.
  uint8_t blastFlag = 0;
};
