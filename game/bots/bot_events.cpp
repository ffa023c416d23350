// The bot's event queue: posting, copying to team mates and handling each frame.
#include "game/bots/bot_events.h"

#include "game/bots/bot_mech.h"
#include "game/bots/bot_tables.h"

void PostBotEvent(Mech& mech, uint32_t event, Mech* other, uint32_t kind) {
  if (BotMech* bot = AsBot(&mech)) bot->PostEvent(event, other, static_cast<int32_t>(kind));
}

BotMech* AsBot(Mech* mech) { return mech != nullptr && mech->IsBot() ? static_cast<BotMech*>(mech) : nullptr; }

void BotMech::PostEvent(uint32_t type, Mech* other, int32_t value) {
  const BotEvent event{type, other, value};
  QueueEvent(*this, event);
}

void BotMech::QueueEvent(BotMech& bot, const BotEvent& event) {
  // A full queue drops the event: the bot goes on with what it knew.
  QueuePush(bot.events, &event);
}

void BotMech::BroadcastToAllies(uint32_t type, Mech* other, int32_t value) {
  const BotEvent event{type, other, value};
  for (uint32_t i = PtrArrayCount(allies); i-- > 0;) {
    const auto* record = static_cast<const EnemyRecord*>(PtrArrayAt(allies, i));
    if (BotMech* mate = record != nullptr ? AsBot(record->mech) : nullptr) QueueEvent(*mate, event);
  }
}

void BotMech::ProcessEvents() {
  BotEvent event;
  while (!QueuePop(events, &event)) {
    if (event.type == kBotEventBaseAlert && botState != kRoleAttacker)
      OnBaseAlert(event);
    else if (event.type == kBotEventOrbLoose)
      OnOrbLoose(event);
  }
}
