/*
 * Builds a singly linked list from nodes that the pool or the heap supplies, with the payload
 * stored directly behind the next pointer. Appending, inserting and clearing hold the list's busy
 * flag throughout, and pool calls made inside them take the pool's flag as well, in that order.
 */
#include "base/containers/locked_list.h"

#include <cstdlib>
#include <cstring>

uint32_t LockedListNode::Value() const {
  uint32_t v;
  std::memcpy(&v, this + 1, sizeof v);
  return v;
}

LockedList::LockedList(BlockPool* nodePool) : pool_(nodePool) {}

LockedList::~LockedList() { Clear(); }

size_t LockedList::PayloadBytes() const {
  if (!pool_) return sizeof(uint32_t);
  size_t element = BlockPoolElementSize(pool_);
  return element > sizeof(LockedListNode) ? element - sizeof(LockedListNode) : 0;
}

LockedListNode* LockedList::NewNode(const void* value) {
  size_t payload = PayloadBytes();
  // calloc zeroes the whole node, while a pool element has only its first word cleared, so with a
  // null value the payload of a pool node holds whatever was there before.
  void* memory = pool_ ? BlockPoolAlloc(pool_) : std::calloc(1, sizeof(LockedListNode) + payload);
  if (!memory) return nullptr;
  auto* node = static_cast<LockedListNode*>(memory);
  node->next = nullptr;
  if (value && payload) std::memcpy(node->Payload(), value, payload);
  return node;
}

void LockedList::ReleaseNode(LockedListNode* node) {
  if (pool_)
    BlockPoolFree(pool_, node);
  else
    std::free(node);
}

LockedListNode* LockedList::Append(const void* value) {
  plat::BusyGuard guard(busy_);
  LockedListNode* node = NewNode(value);
  if (!node) return nullptr;
  if (tail_)
    tail_->next = node;
  else
    head_ = node;
  tail_ = node;
  ++count_;
  return node;
}

LockedListNode* LockedList::InsertBefore(LockedListNode* node, const void* value) {
  // Append takes the flag itself, so the call is handed over before the guard below is made.
  if (!node) return Append(value);
  plat::BusyGuard guard(busy_);
  LockedListNode* before = nullptr;
  if (node != head_) {
    for (LockedListNode* n = head_; n && !before; n = n->next)
      if (n->next == node) before = n;
    // A node that is not ours would otherwise become the head and cut the list loose.
    if (!before) return nullptr;
  }
  LockedListNode* fresh = NewNode(value);
  if (!fresh) return nullptr;
  fresh->next = node;
  if (before)
    before->next = fresh;
  else
    head_ = fresh;
  ++count_;
  return fresh;
}

void LockedList::Clear() {
  plat::BusyGuard guard(busy_);
  LockedListNode* n = head_;
  while (n) {
    // Read before the release, because the pool writes its free link over the node's first word,
    // which is next.
    LockedListNode* next = n->next;
    ReleaseNode(n);
    n = next;
  }
  head_ = tail_ = nullptr;
  count_ = 0;
}
