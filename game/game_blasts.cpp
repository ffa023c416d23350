// Explosions and spawn kills in the running match: Game::AreaDamage and Game::TelefragAt.
#include "game/game.h"
#include "game/mechs/mech.h"
#include "game/protocol/host_events.h"
#include "game/world/blast_damage.h"

namespace {

// Kills are scored by the match; a host tells its clients of every kill and every push.
class MatchKillEvents : public KillEvents {
public:
  // The object lives on the stack of one Game call and keeps only a reference, so each blast, kill
  // or telefrag builds its own.
  explicit MatchKillEvents(Game& game) : game_(game) {}
  void OnKill(GameObject& victim, uint32_t killerId, uint32_t kind) override { game_.OnKill(&victim, killerId, kind); }
  // The cast yields null for a victim that is not a Mech, so the deaths of other objects are not
  // sent to clients.
  void OnDied(GameObject& victim, uint32_t killerId, uint32_t kind) override {
    if (const auto* mech = dynamic_cast<const Mech*>(&victim)) SendKillToClients(game_, *mech, killerId, kind);
  }
  void OnPushed(GameObject& mech) override {
    if (const auto* m = dynamic_cast<const Mech*>(&mech)) SendCorrectionToClients(game_, *m);
  }

private:
  Game& game_;
};

}  // namespace

// The caller's values are bundled into one blast description, and the outcomes come back through
// the events object during the call.
void Game::AreaDamage(WorldPoint centre, float radius, int damage, uint32_t killerId, uint32_t team, uint32_t kind,
                      const GameObject* source) {
  MatchKillEvents events(*this);
  // Only a host or a practice match decides damage. In any other state, such as a client's, the
  // blast still runs but is told that it does not.
  const bool decidesDamage = AppState == kAppStateHost || AppState == kAppStatePractice;
  ApplyAreaDamage(sectors, mapWidth, mapHeight, {centre, radius, damage, killerId, team, kind, source}, decidesDamage,
                  events);
}

// The leading :: is needed because the member's own name hides the free function inside the class.
void Game::KillMech(GameObject& victim, uint32_t killerId, uint32_t kind) {
  MatchKillEvents events(*this);
  ::KillMech(victim, killerId, kind, events);
}

void Game::TelefragAt(WorldPoint position, uint32_t killerId) {
  MatchKillEvents events(*this);
  ApplyTelefrag(sectors, position, killerId, events);
}
