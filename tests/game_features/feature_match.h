// The map-less practice match of the mech tests with map features placed in it as the map
// loader places them: in the object list and their sector, active as the sprite binding
// leaves them.
#pragma once
#include <memory>

#include "game/features/pickup.h"
#include "tests/game_mechs/mech_match.h"

namespace feature_test {

class FeatureMatch : public mech_test::MechMatch {
protected:
  // The feature at the centre of the cell, in play.
  template <typename T>
  T* Place(std::unique_ptr<T> feature) {
    T* f = feature.release();
    f->x = static_cast<float>(f->column) * 45 + 22.5f;
    f->y = static_cast<float>(f->row) * 45 + 22.5f;
    f->active = 1;
    game->objectList.Insert(f, kMainChain);
    game->InsertInSector(f);
    return f;
  }
  Pickup* PlacePickup(uint32_t type, uint32_t column = 6, uint32_t row = 6) {
    return Place(std::make_unique<Pickup>(kKindMapFeature, type, column, row));
  }
  // A mech that plays, standing on the feature.
  Mech* MechOn(const GameObject& feature, uint32_t id = 7) { return AddMech(id, feature.x, feature.y); }
  // Takes the mech far from every feature.
  void Away(Mech& mech) { Place(mech, 40, 40); }
  using MechMatch::Place;
  size_t CountInList(uint32_t kind) const {
    size_t n = 0;
    for (const GameObject* o = game->objectList.Head(); o != nullptr; o = o->list.next) n += o->kind == kind ? 1 : 0;
    return n;
  }
};

}  // namespace feature_test
