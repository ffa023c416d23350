// LockedList: a singly linked list whose nodes come from a BlockPool (or the heap), guarded
// by a busy flag. A node is the next pointer followed by its payload: one u32 for plain
// lists, more for lists whose pool hands out larger nodes.
#pragma once
#include <cstddef>
#include <cstdint>

#include "base/containers/block_pool.h"
#include "platform/thread.h"

struct LockedListNode {
  LockedListNode* next;
  // the payload follows
  void* Payload() { return this + 1; }
  uint32_t Value() const;
};

// Bytes of a pool element that holds a node with the given payload.
constexpr uint32_t LockedListNodeBytes(uint32_t payloadBytes) {
  return static_cast<uint32_t>(sizeof(LockedListNode)) + payloadBytes;
}

class LockedList {
public:
  // Without a pool nodes are heap nodes carrying one u32.
  explicit LockedList(BlockPool* nodePool = nullptr);
  ~LockedList();
  LockedList(const LockedList&) = delete;
  LockedList& operator=(const LockedList&) = delete;

  // Copies the payload from value into a new last node; null when no node can be had.
  LockedListNode* Append(const void* value);
  // Links a new node before node (at the head when node is the head; Append when null).
  // Null when no node can be had or node is not in this list.
  LockedListNode* InsertBefore(LockedListNode* node, const void* value);
  // Gives every node back and empties the list.
  void Clear();

  uint32_t Count() const { return count_; }
  LockedListNode* Head() const { return head_; }
  LockedListNode* Tail() const { return tail_; }
  BlockPool* NodePool() const { return pool_; }
  size_t PayloadBytes() const;

private:
  LockedListNode* NewNode(const void* value);
  void ReleaseNode(LockedListNode* node);

  uint32_t count_ = 0;
  plat::BusyFlag busy_;
  BlockPool* pool_ = nullptr;
  LockedListNode* head_ = nullptr;
  LockedListNode* tail_ = nullptr;
};
