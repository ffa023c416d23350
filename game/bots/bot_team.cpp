// Capture The Orb for bots: roles balanced among team mates, the fitness check, the
// defender's and the attacker's thinks, the two metrics and the team calls.
#include "game/bots/bot_events.h"
#include "game/bots/bot_mech.h"
#include "game/bots/bot_orb_view.h"
#include "game/bots/bot_tables.h"

namespace {

// Health and ammunition weigh only a little in the metrics below: health of 90 takes off 15, and
// full ammunition takes off 10.
constexpr uint32_t kKindWeapon = 1, kKindHealth = 4;
constexpr int8_t kThresholdStep = 5;
constexpr float kHealthInverse = 1.0f / 90;
constexpr float kHealthWeight = 15;
constexpr int32_t kAmmoWeight = 10;

int32_t Square(int32_t v) { return v * v; }

}  // namespace

// Counts this bot with its team mates and moves it when a role is empty or the other role leads by
// two or more. With 3 attackers, itself included, and 1 defender, 3 - 1 > 1 makes it a defender; 2
// against 1 changes nothing.
void BotMech::BalanceRole() {
  if (allies == nullptr) return;
  int attackers = botState == kRoleAttacker ? 1 : 0;
  // This bot counts as a defender unless it is an attacker, even with no role yet; team mates
  // without a role are not counted.
  int defenders = 1 - attackers;
  for (uint32_t i = 0; i < PtrArrayCount(allies); ++i) {
    const auto* record = static_cast<const EnemyRecord*>(PtrArrayAt(allies, i));
    if (record == nullptr || record->mech == nullptr) break;
    if (record->mech->botState == kRoleAttacker) ++attackers;
    if (record->mech->botState == kRoleDefender) ++defenders;
  }
  if (defenders == 0)
    botState = kRoleDefender;
  else if (attackers == 0)
    botState = kRoleAttacker;
  else if (attackers - 1 > defenders)
    botState = kRoleDefender;
  else if (defenders - 1 > attackers)
    botState = kRoleAttacker;
}

void BotMech::CtoThink() {
  // Without both orbs there is nothing to play for: the bot fights as in Deathmatch.
  if (ownOrb == nullptr || enemyOrb == nullptr) {
    DeathmatchThink();
    return;
  }
  // Fitness comes first because the state routines and role thinks read fit. The state routine
  // runs before the role think, so a state chosen there first runs on the next think.
  CheckFitness();
  if (stateRoutine != nullptr) (this->*stateRoutine)();
  if (botState == kRoleDefender)
    DefenderThink();
  else
    AttackerThink();
  // Some turns of play leave a bot with nothing to do (unfit with no item about, or an
  // attacker whose team mate carries the orb): it fights and roams as in Deathmatch until its
  // state gives it a task again.
  if (action == kActionNone && pathActive == 0) {
    rethink = 1;
    DeathmatchThink();
  }
}

// The table is indexed by the state numbers, so its order must follow them. Clearing the action
// makes the new state plan its own first move, but a path already under way stays active.
void BotMech::SetState(int8_t next) {
  static constexpr Routine kRoutines[] = {
      nullptr,
      &BotMech::StateGuard,
      &BotMech::StateIntercept,
      &BotMech::StateReturnToBase,
      &BotMech::StateRecoverOrb,
      &BotMech::StateCarryHome,
      &BotMech::StateChaseCarrier,
      &BotMech::StateRaidBase,
      &BotMech::StateTakeOrb,
      &BotMech::StateEscort,
  };
  state = next;
  action = kActionNone;
  stateRoutine = next >= 0 && next <= kStateEscort ? kRoutines[next] : nullptr;
}

void BotMech::CheckFitness() {
  // A carrier's state takes its action back for the way home in the same frame, so an item
  // fetch would only plan that way afresh every frame and hold the carrier where it stands.
  if (state == kStateCarryHome) {
    fit = 1;
    return;
  }
  if (CountWeapons() < weaponThreshold) {
    if (state == kStateReturnToBase) {
      fit = 1;
      return;
    }
    fit = 0;
    if (action != kActionItem) SeekItem(kKindWeapon);
    return;
  }
  if (health >= healthThreshold || state == kStateChaseCarrier) {
    fit = 1;
    return;
  }
  fit = 0;
  if (action == kActionItem) return;
  // Each failed search for health lowers the bar by 5, so a bot that finds none does not stay
  // unfit: at health 42 a bar of 50 drops to 45, then 40, and the bot is fit.
  if (!SeekItem(kKindHealth) && healthThreshold > 0)
    healthThreshold = static_cast<int8_t>(healthThreshold - kThresholdStep);
}

void BotMech::DefenderThink() {
  // SetState clears the action, so calling it every frame for the current state would restart its
  // plan each time.
  auto enter = [this](int8_t s) {
    if (state != s) SetState(s);
  };
  if (OrbState(*enemyOrb) == kOrbCarried && OrbCarrier(*enemyOrb) == this) {
    enter(kStateCarryHome);
    return;
  }
  // SetState would also clear the action and so cancel the item fetch CheckFitness has begun.
  // State 0 lets the switch below choose a state again once the bot is fit.
  const auto unfit = [this] {
    stateRoutine = nullptr;
    state = 0;
  };
  switch (OrbState(*ownOrb)) {
    case kOrbAtHome:
      if (fit == 0)
        unfit();
      else if (state != kStateGuard && state != kStateIntercept)
        SetState(kStateGuard);
      break;
    case kOrbDropped:
    case kOrbWalkingHome:
      if (fit == 0) {
        unfit();
      } else if (state != kStateGuard && state != kStateRecoverOrb) {
        // A guarding bot stays as it is, which is how OnOrbLoose keeps a defender back from the
        // orb. The broadcast goes out only on the change of state.
        SetState(kStateRecoverOrb);
        BroadcastToAllies(kBotEventOrbLoose, nullptr, BaseThreatMetric());
      }
      break;
    case kOrbCarried: {
      Mech* carrier = OrbCarrier(*ownOrb);
      if (carrier == nullptr) break;
      if (carrier->team == team) {
        if (carrier == this) {
          enter(kStateCarryHome);
        } else if (state != kStateEscort && state != kStateGuard) {
          Escort(carrier);
          SetState(kStateEscort);
        }
      } else if (state != kStateReturnToBase && state != kStateChaseCarrier) {
        SetState(kStateChaseCarrier);
        if (OrbBaseState(*ownOrb) == kBaseInvaded) BroadcastToAllies(kBotEventBaseAlert, this, BaseThreatMetric());
      }
      break;
    }
    default: break;
  }
}

void BotMech::AttackerThink() {
  auto enter = [this](int8_t s) {
    if (state != s) SetState(s);
  };
  const uint32_t own = OrbState(*ownOrb);
  bool skipToEnemyOrb = false;
  if (own == kOrbDropped) {
    if (state == kStateRecoverOrb) return;
    // A set baseAlert means OnOrbLoose left the own orb to another bot, so this attacker goes on
    // to the enemy orb. It holds until the own orb is carried.
    if (baseAlert == 0) {
      SetState(kStateRecoverOrb);
      BroadcastToAllies(kBotEventOrbLoose, nullptr, BaseThreatMetric());
      return;
    }
    skipToEnemyOrb = true;
  }
  if (!skipToEnemyOrb && own == kOrbCarried && OrbCarrier(*ownOrb) != nullptr) {
    baseAlert = 0;
    if (OrbCarrier(*ownOrb) == this) {
      enter(kStateCarryHome);
      return;
    }
  }
  switch (OrbState(*enemyOrb)) {
    case kOrbAtHome:
      if (fit == 0) {
        stateRoutine = nullptr;
        state = 0;
      } else {
        enter(kStateRaidBase);
      }
      break;
    case kOrbDropped:
    case kOrbWalkingHome:
      if (fit == 0) {
        stateRoutine = nullptr;
        state = 0;
      } else if (state != kStateCarryHome && state != kStateTakeOrb) {
        SetState(kStateTakeOrb);
      }
      break;
    case kOrbCarried:
      if (OrbCarrier(*enemyOrb) == this) enter(kStateCarryHome);
      break;
    default: break;
  }
}

// Works in squared cells. At 3 columns and 4 rows from the base, with no carrier, health 45 and
// half the ammunition, the result is 25 - 7 - 5 = 13, the 7.5 for health being cut to 7.
int32_t BotMech::BaseThreatMetric() const {
  if (active == 0 || ownOrb == nullptr) return 0;
  const NavCell base = OrbBaseCell(*ownOrb);
  int32_t metric = Square(cellColumn - base.column) + Square(cellRow - base.row);
  if (const Mech* carrier = OrbCarrier(*ownOrb))
    metric -= Square(cellColumn - carrier->cellColumn) + Square(cellRow - carrier->cellRow);
  metric -= static_cast<int32_t>(static_cast<float>(health) * kHealthInverse * kHealthWeight);
  if (const Weapon* weapon = CurrentWeapon(); weapon != nullptr && weapon->maxAmmo != 0)
    metric -= kAmmoWeight * weapon->ammo / weapon->maxAmmo;
  return metric;
}

int32_t BotMech::OrbDistanceMetric() const {
  if (active == 0 || ownOrb == nullptr) return 0;
  const NavCell orb = OrbCell(*ownOrb);
  return Square(cellColumn - orb.column) + Square(cellRow - orb.row) -
         static_cast<int32_t>(static_cast<float>(health) * kHealthInverse * kHealthWeight);
}

void BotMech::OnBaseAlert(const BotEvent& event) {
  if (BaseThreatMetric() > event.value) SetState(kStateReturnToBase);
}

// A bot whose metric is no higher than the sender's carries on; one with a higher metric leaves
// the orb to others.
void BotMech::OnOrbLoose(const BotEvent& event) {
  if (OrbDistanceMetric() <= event.value) return;
  if (botState == kRoleDefender)
    SetState(kStateGuard);
  else
    baseAlert = 1;
}

// SetState leaves an old path active, and StateEscort measures from goal while one runs. Zeroing
// goal keeps the old destination from passing for a spot near the carrier.
void BotMech::Escort(Mech* mate) {
  EnemyRecord key;
  key.mech = mate;
  escort = static_cast<EnemyRecord*>(PtrArrayFind(allies, &key, RecordMatch));
  goal = {0, 0};
}
