/*
 * Collects sound devices from an enumeration callback and looks them up by index. The list holds
 * at least one node, and an empty last node is the slot that the next Append fills, so calls to
 * back() have an element to return.
 */
#include "sound/sound_device_list.h"

#include <cstring>
#include <new>

SoundDeviceList::SoundDeviceList() : nodes_(1) {}

int32_t SoundDeviceList::Append(const char* description, const char* module, const plat::AudioDeviceId* guid) {
  try {
    if (!nodes_.back().Empty()) {
      Node next;
      next.index = nodes_.back().index + 1;
      nodes_.push_back(std::move(next));
    }
    Node& node = nodes_.back();
    node.description = description ? description : "";
    node.module = module ? module : "";
    // A null id marks the default device, for which GetGuid returns null, just as for an unknown
    // index.
    node.isDefault = guid == nullptr;
    if (guid) node.guid = *guid;
  } catch (const std::bad_alloc&) {
    return -1;
  }
  return 0;
}

bool SoundDeviceList::EnumCallback(const plat::AudioDeviceId* guid, const char* description, const char* module,
                                   void* list) {
  // False after a failed Append asks the enumeration to stop.
  return static_cast<SoundDeviceList*>(list)->Append(description, module, guid) >= 0;
}

int32_t SoundDeviceList::Count() const {
  if (nodes_.size() == 1 && nodes_[0].Empty()) return 0;
  return static_cast<int32_t>(nodes_.back().index + 1);
}

const SoundDeviceList::Node* SoundDeviceList::Find(uint32_t index) const {
  for (const Node& node : nodes_)
    if (node.index == index && !node.Empty()) return &node;
  return nullptr;
}

const plat::AudioDeviceId* SoundDeviceList::GetGuid(uint32_t index, plat::AudioDeviceId* out) const {
  const Node* node = Find(index);
  if (!node || node->isDefault || !out) return nullptr;
  *out = node->guid;
  return out;
}

int32_t SoundDeviceList::GetName(uint32_t index, char* out, size_t outSize) const {
  const Node* node = Find(index);
  if (!node) return -1;
  if (out && outSize > 0) {
    const std::string& text = *node->description;
    // Leaves room for the terminator: with outSize 8, "Speakers" becomes "Speaker".
    const size_t n = text.size() < outSize - 1 ? text.size() : outSize - 1;
    std::memcpy(out, text.data(), n);
    out[n] = '\0';
  }
  return 0;
}

void SoundDeviceList::Free() {
  nodes_.clear();
  // Puts back the one empty node that Append and Count rely on.
  nodes_.emplace_back();
}
