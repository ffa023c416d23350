/*
 * Decides whether a host message is news or a late copy by comparing its number with marks kept
 * per player. Received raises the overall highest number, which TakeSnapshot then uses as the
 * snapshot's own, so messages must be reported there before a later snapshot is taken.
 */
#include "game/protocol/message_order.h"

namespace {

// Numbers run on past 2^32 as the host keeps sending; 0 is no number at all.
bool Newer(uint32_t sequence, uint32_t mark) { return mark == 0 || static_cast<int32_t>(sequence - mark) > 0; }

}  // namespace

void MessageOrder::Clear() {
  marks_.clear();
  highest_ = 0;
}

void MessageOrder::Received(uint32_t sequence) {
  if (sequence != 0 && Newer(sequence, highest_)) highest_ = sequence;
}

MessageOrder::Marks* MessageOrder::MarksOf(uint32_t id) {
  // Once 64 players are marked, an unknown id gets null, and its life and correction messages pass
  // unfiltered.
  if (marks_.size() >= kMaxPlayerMarks && marks_.find(id) == marks_.end()) return nullptr;
  return &marks_[id];
}

bool MessageOrder::TakeLife(uint32_t id, uint32_t sequence) {
  if (sequence == 0) return true;
  Marks* marks = MarksOf(id);
  if (marks == nullptr) return true;
  if (!Newer(sequence, marks->life)) return false;
  marks->life = sequence;
  return true;
}

bool MessageOrder::TakeCorrection(uint32_t id, uint32_t sequence) {
  if (sequence == 0) return true;
  Marks* marks = MarksOf(id);
  if (marks == nullptr) return true;
  // With life at 7, a correction numbered 5 is refused, so an old push cannot move a mech that has
  // died or respawned since.
  if (!Newer(sequence, marks->life) || !Newer(sequence, marks->correction)) return false;
  marks->correction = sequence;
  return true;
}

void MessageOrder::TakeSnapshot(uint32_t id) {
  if (highest_ == 0) return;
  Marks* marks = MarksOf(id);
  if (marks == nullptr) return;
  // With highest_ at 9, a resent kill numbered 8 is refused from here on.
  if (Newer(highest_, marks->life)) marks->life = highest_;
  if (Newer(highest_, marks->correction)) marks->correction = highest_;
}

void MessageOrder::TakeDeparture(uint32_t id, uint32_t sequence) {
  if (sequence == 0) return;
  Marks* marks = MarksOf(id);
  if (marks != nullptr && Newer(sequence, marks->departure)) marks->departure = sequence;
}

bool MessageOrder::JoinedBeforeDeparture(uint32_t id, uint32_t sequence) const {
  const auto it = marks_.find(id);
  return sequence != 0 && it != marks_.end() && it->second.departure != 0 && !Newer(sequence, it->second.departure);
}
