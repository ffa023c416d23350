/*
 * Keeps the palette groups as a singly linked chain owned through next_ from a head node, which is
 * itself never counted or found as a group. New groups go to the tail and take the slots right
 * after those of the groups before them. Removing or resizing a group renumbers the later ones,
 * and the engine's palette array has to be changed to match. Two separate cursors allow two walks
 * at once, each of which starts with its own reset.
 */
#include "engine/textures/palgroup.h"

#include <strings.h>

#include <cstring>
#include <new>

PALGROUP::PALGROUP() = default;

PALGROUP::PALGROUP(long id, long count, long first, const char* fileName)
    : id_(id), count_(static_cast<int32_t>(count)), first_(static_cast<int32_t>(first)), head_(0) {
  // Copies at most 259 characters; the zeroed last byte of fileName_ keeps a longer name
  // terminated.
  if (fileName != nullptr) std::strncpy(fileName_, fileName, kNameSize - 1);
}

// Unlinks the chain node by node so that a long list cannot exhaust the stack.
PALGROUP::~PALGROUP() {
  std::unique_ptr<PALGROUP> rest = std::move(next_);
  while (rest) rest = std::move(rest->next_);
}

PALGROUP* PALGROUP::its_Find(long id) const {
  for (PALGROUP* g = next_.get(); g != nullptr; g = g->next_.get())
    if (g->id_ == id) return g;
  return nullptr;
}

int PALGROUP::AddGroup(long id, long count, const char* fileName) {
  if (count < 1 || its_Find(id) != nullptr) return -1;
  long first = 0;
  PALGROUP* tail = this;
  // Sums the counts on the way to the tail: after groups of 3 and 2 palettes the new one starts at
  // slot 5.
  for (; tail->next_; tail = tail->next_.get()) first += tail->next_->count_;
  tail->next_.reset(new (std::nothrow) PALGROUP(id, count, first, fileName));
  return tail->next_ ? 0 : -1;
}

int PALGROUP::RemoveGroup(long id) {
  PALGROUP* before = this;
  while (before->next_ && before->next_->id_ != id) before = before->next_.get();
  if (!before->next_) return -1;
  std::unique_ptr<PALGROUP> gone = std::move(before->next_);
  before->next_ = std::move(gone->next_);
  // A cursor resting on the removed group moves to its successor, so a walk can go on after the
  // removal.
  if (iterator_ == gone.get()) iterator_ = before->next_.get();
  if (enumerator_ == gone.get()) enumerator_ = before->next_.get();
  // Closes the gap in the slots: with first slots 0, 3 and 5, removing the middle group of 2 moves
  // the last one to 3.
  for (PALGROUP* g = next_.get(); g != nullptr; g = g->next_.get())
    if (g->first_ > gone->first_) g->first_ -= gone->count_;
  return 0;
}

long PALGROUP::GetFirstPalette(long id) const {
  const PALGROUP* g = its_Find(id);
  return g != nullptr ? g->first_ : -1;
}

long PALGROUP::GetNumPalettes(long id) const {
  const PALGROUP* g = its_Find(id);
  return g != nullptr ? g->count_ : -1;
}

long PALGROUP::SetNumPalettes(long id, long count) {
  PALGROUP* g = its_Find(id);
  if (count < 1 || g == nullptr) return -1;
  g->count_ = static_cast<int32_t>(count);
  // Renumbers from the resized group onwards; growing the first of those groups from 3 to 4 makes
  // the firsts 0, 4 and 6.
  for (PALGROUP* p = g; p->next_; p = p->next_.get()) p->next_->first_ = p->first_ + p->count_;
  return count;
}

long PALGROUP::GetFileName(long id, char* out) const {
  const PALGROUP* g = its_Find(id);
  if (g == nullptr) return -1;
  // The caller's buffer must hold kNameSize characters.
  if (out != nullptr) std::strcpy(out, g->fileName_);
  return static_cast<long>(std::strlen(g->fileName_));
}

int PALGROUP::GetGroupOfPalette(long slot, long* id) const {
  const PALGROUP* best = nullptr;
  for (const PALGROUP* g = next_.get(); g != nullptr; g = g->next_.get())
    if (g->first_ <= slot && (best == nullptr || g->first_ > best->first_)) best = g;
  if (best == nullptr) return 0;
  if (id != nullptr) *id = best->id_;
  return 1;
}

int PALGROUP::FindFileName(const char* name, long* id) const {
  if (name == nullptr) return 0;
  for (const PALGROUP* g = next_.get(); g != nullptr; g = g->next_.get()) {
    if (strcasecmp(g->fileName_, name) == 0) {
      if (id != nullptr) *id = g->id_;
      return 1;
    }
  }
  return 0;
}

long PALGROUP::GetNumGroups() const {
  long n = 0;
  for (const PALGROUP* g = next_.get(); g != nullptr; g = g->next_.get()) ++n;
  return n;
}

int PALGROUP::NextGroup(long* id) {
  if (iterator_ == nullptr) return 0;
  if (id != nullptr) *id = iterator_->id_;
  // Advanced before returning, so the caller may remove the group it was just given.
  iterator_ = iterator_->next_.get();
  return 1;
}

int PALGROUP::EnumerateNext(long* id) {
  if (enumerator_ == nullptr) return 0;
  if (id != nullptr) *id = enumerator_->id_;
  enumerator_ = enumerator_->next_.get();
  return 1;
}

PALGROUP* VkCreateGroupHead() { return new (std::nothrow) PALGROUP(); }

void VkDestroyGroupHead(PALGROUP* head) { delete head; }
