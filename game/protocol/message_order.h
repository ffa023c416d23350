// The order of the host's acknowledged messages as a client takes them. The host sends such a
// message again until it is acknowledged, so a copy can arrive after newer news of the same
// mech: a kill after the mech's entry into play, a push after its death, a join after the
// leave. The host numbers them in the order it sends them; each player id keeps the number of
// its last change of life (death, entry into play), of its last push and of its leave, and an
// older copy changes nothing. Messages sent once carry no number (0) and always pass: they
// come in the order they were sent.
#pragma once
#include <cstddef>
#include <cstdint>
#include <unordered_map>

class MessageOrder {
public:
  void Clear();
  // Every message taken, in the order taken.
  void Received(uint32_t sequence);
  // A death or an entry into play: false, and nothing noted, when an older copy.
  bool TakeLife(uint32_t id, uint32_t sequence);
  // A push: false, and nothing noted, when older than the mech's last push or change of life.
  bool TakeCorrection(uint32_t id, uint32_t sequence);
  // The host builds its snapshot after sending everything it sent before, so the snapshot is
  // newer than every acknowledged message taken so far.
  void TakeSnapshot(uint32_t id);
  void TakeDeparture(uint32_t id, uint32_t sequence);
  // A join sent before the player's leave.
  bool JoinedBeforeDeparture(uint32_t id, uint32_t sequence) const;

private:
  struct Marks {
    uint32_t life = 0, correction = 0, departure = 0;
  };
  // Leaves of players never seen are noted only while there is room.
  static constexpr size_t kMaxPlayerMarks = 64;

  Marks* MarksOf(uint32_t id);

  std::unordered_map<uint32_t, Marks> marks_;
  uint32_t highest_ = 0;
};
