// BotMech: a mech whose command word its own brain writes each frame. It perceives the
// sectors around it, hears kills and team calls, picks an action from its personality or its
// team role, walks paths over the navigation grid, dodges shots, aims with an error of its
// skill and fires the weapon it prefers.
#pragma once
#include <array>
#include <cstdint>

#include "base/containers/ptr_array.h"
#include "base/containers/record_queue.h"
#include "base/containers/value_stack.h"
#include "game/bots/bot_records.h"
#include "game/bots/nav_cell.h"
#include "game/mechs/mech.h"

class Game;

class BotMech : public Mech {
public:
  explicit BotMech(const SpriteRecord* sprite);
  ~BotMech() override;

  void Update() override;
  bool OnCollide(GameObject* other) override;
  void Move() override;

  // Set-up for the match, after the bot got its id, team and score.
  void Init(const SpriteRecord* sprite, uint8_t skillValue);
  // Each re-entry into play.
  void Reset();
  // The skill and the fields its row of the skill table gives.
  void SetSkill(uint8_t value);

  void PostEvent(uint32_t type, Mech* other, int32_t value);
  static void QueueEvent(BotMech& bot, const BotEvent& event);
  void BroadcastToAllies(uint32_t type, Mech* other, int32_t value);

  // Perception.
  void Perceive();
  void RebuildLists();
  void UpdateEnemies();
  void UpdateAllies();
  void ScoreEnemy(EnemyRecord& record);
  void ScoreDrone(DroneTarget& target);
  GameObject* FindItem(uint32_t itemKind, uint32_t itemSubtype) const;
  // False when there is no guard point to go to.
  bool RandomGuardPoint(NavCell* cell) const;

  // Actions and paths.
  void DeathmatchThink();
  void BuildPersonality();
  void PickAction(int8_t mode);
  void SetAction(int8_t next);
  bool Attack(int8_t mode);
  void AttackStep();
  void ChaseStep();
  void InterceptStep();
  bool Retreat();
  void RetreatStep();
  bool GoForItem(uint32_t itemKind, uint32_t itemSubtype);
  void ItemStep();
  // Goes for an item of the kind nearby; without one the current action goes on.
  bool SeekItem(uint32_t itemKind);
  // Without a cell a random cell of the grid.
  bool Travel(const NavCell* cell);
  void TravelStep();
  void Dodge();
  void PlanPath(NavCell goal);
  bool LoadPath();
  bool FollowPath();

  // Aiming and firing.
  void AimAndFire();
  void Lead(const GameObject& target, float projectileSpeed);
  bool AimTest() const;
  bool NearAimPoint(const GameObject& target) const;
  void PickWeaponOrder();
  int8_t CountWeapons() const;
  int32_t BestWeapon(uint32_t* position, bool ownedOnly) const;
  void SelectFireRoutine();
  void ChooseWeapon();
  void FireBoltGun(const FireTarget& target, Weapon& weapon);
  void FireShotgun(const FireTarget& target, Weapon& weapon);
  void FirePhangGun(const FireTarget& target, Weapon& weapon);
  void FireRmpGun(const FireTarget& target, Weapon& weapon);
  void FireHornetLauncher(const FireTarget& target, Weapon& weapon);
  void FireRepeaterGun(const FireTarget& target, Weapon& weapon);
  void FireSpassGun(const FireTarget& target, Weapon& weapon);

  // Team play in Capture The Orb.
  void CtoThink();
  void BalanceRole();
  void SetState(int8_t next);
  void OnBaseAlert(const BotEvent& event);
  void OnOrbLoose(const BotEvent& event);
  void Escort(Mech* mate);
  void CheckFitness();
  void DefenderThink();
  void AttackerThink();
  int32_t BaseThreatMetric() const;
  int32_t OrbDistanceMetric() const;
  void StateGuard();
  void StateIntercept();
  void StateReturnToBase();
  void StateRecoverOrb();
  void StateCarryHome();
  void StateChaseCarrier();
  void StateRaidBase();
  void StateTakeOrb();
  void StateEscort();

  using Routine = void (BotMech::*)();
  using FireRoutine = void (BotMech::*)(const FireTarget&, Weapon&);

  uint8_t skill = 0;
  int8_t aimErrorDivisor = 1;
  int8_t dashCooldown = 2;
  uint32_t fireRange2 = 0;
  uint32_t threatRange2 = 0;
  RecordQueue* events = nullptr;
  uint8_t previousAction = 0;
  int8_t action = 0;
  int8_t state = 0;
  uint8_t fit = 0;
  uint32_t itemPreference = 0;
  std::array<uint8_t, kPersonalityEntries> personality{};
  int8_t healthThreshold = 0, weaponThreshold = 0;
  uint8_t baseAlert = 0;
  std::array<uint32_t, kWeaponCount> weaponOrder{};
  std::array<EnemyRecord, kEnemyRecords> records{};
  ValueStack* freeRecords = nullptr;  // indices into records
  uint32_t enemyCursor = 0, allyCursor = 0;
  PtrArray* enemies = nullptr;
  PtrArray* allies = nullptr;
  EnemyRecord* currentEnemy = nullptr;
  EnemyRecord* leadAlly = nullptr;
  EnemyRecord* escort = nullptr;
  GameObject* itemTarget = nullptr;
  DroneTarget droneTarget;
  GameObject* ownOrb = nullptr;
  GameObject* enemyOrb = nullptr;
  uint8_t threatCount = 0;
  float dodgeX = 0, dodgeY = 0;
  NavCell goal{-1, -1};
  SectorItems* sectorItems = nullptr;
  uint32_t sectorItemCount = 0;
  PtrArray* guardPoints = nullptr;
  ValueStack* pathStack = nullptr;
  uint32_t pathCell = 0;
  int32_t pathColumn = -1, pathRow = -1;
  uint32_t pathActive = 0;
  uint32_t rethink = 0;
  double actionDeadline = 0;
  double pathDeadline = 0;
  float aimTargetX = 0, aimTargetY = 0;
  float aimVectorX = 0, aimVectorY = 0;
  float aimOffsetX = 0, aimOffsetY = 0;
  double aimErrorRefresh = 0;
  uint8_t aimMode = 0;
  int8_t sector = -1;
  int8_t neighbourCursor = 0;
  Routine actionRoutine = nullptr;
  Routine thinkRoutine = nullptr;
  Routine stateRoutine = nullptr;
  double weaponOrderTime = 0;
  double weaponCheckTime = 0;
  FireRoutine fireRoutine = nullptr;

private:
  void ProcessEvents();
  void FrameInPlay();
  void EaseAimPoint();
  void FireFromBits();
  void ScanSector(int sectorIndex);
  void ConsiderProjectile(const GameObject& object);
  void GiveWay(EnemyRecord& ally);
  void DeathmatchSetUp();
  void CtoSetUp();
  void BuildSectorItems();
  void FreeSectorItems();
  void ReleaseContainers();
  void DrawName();
  void Strafe();
  void ClearMovement() { commands &= ~kMovementBits; }
  void SwitchTo(int8_t next);
  bool Enter(int8_t next);
  // A sight test from the bot's position; true when nothing blocks it.
  bool Clear(WorldPoint to, uint32_t flags) const;
  bool SightTest(WorldPoint from, WorldPoint to, WorldPoint direction, uint32_t flags, TraceResult* hit) const;
  NavCell CellOfObject(const GameObject& object) const;
  NavCell OwnCell() const { return {cellColumn, cellRow}; }
  // The bot's cell, or the open cell beside it when its centre lies in a wall cell.
  NavCell StandingCell() const;
};

// The bot behind a mech, or null for any other mech.
BotMech* AsBot(Mech* mech);
