/*
 * Keeps the display devices in a vector and hands out their details by position. Both forms of At
 * do the bounds check, and the methods that take an index turn its nullptr into their own failure
 * value. Nodes are appended and never removed, so an index keeps its meaning for the life of the
 * list.
 */
#include "engine/device_list.h"

#include <cstring>

long VkCopyText255(const std::string& text, char* out) {
  // One byte is kept for the terminator: a text of 300 characters gives 255. With a null out
  // nothing is written and the return value just tells the length.
  const size_t n = std::min<size_t>(text.size(), DEVICELIST::kStaticTextSize - 1);
  if (out) {
    std::memcpy(out, text.data(), n);
    out[n] = '\0';
  }
  return static_cast<long>(n);
}

int DEVICELIST::AddDevice(const char* name, const char* description, const char* identifier) {
  Node node;
  node.index = static_cast<int>(nodes_.size());
  node.identifier = identifier ? identifier : "";
  node.isDefault = node.identifier.empty() ? 1 : 0;
  node.name = name ? name : "";
  node.description = description ? description : "";
  nodes_.push_back(std::move(node));
  return 0;
}

const DEVICELIST::Node* DEVICELIST::At(int i) const {
  return i >= 0 && i < static_cast<int>(nodes_.size()) ? &nodes_[static_cast<size_t>(i)] : nullptr;
}

DEVICELIST::Node* DEVICELIST::At(int i) {
  return i >= 0 && i < static_cast<int>(nodes_.size()) ? &nodes_[static_cast<size_t>(i)] : nullptr;
}

void DEVICELIST::MarkInvalid(int i) {
  Node* n = At(i);
  if (!n) return;
  n->name = n->name.empty() ? "Invalid Device" : n->name + " (INVALID)";
  n->description = "Invalid Device";
  // The identifier stays stored, but from here on GetGUID refuses to give it out.
  n->isDefault = 1;
}

bool DEVICELIST::GetGUID(int i, std::string* out) const {
  const Node* n = At(i);
  if (!n || n->isDefault) return false;
  if (out) *out = n->identifier;
  return true;
}

long DEVICELIST::GetName(int i, char* out) const {
  const Node* n = At(i);
  return n ? VkCopyText255(n->name, out) : -1;
}

long DEVICELIST::GetDesc(int i, char* out) const {
  const Node* n = At(i);
  return n ? VkCopyText255(n->description, out) : -1;
}

char* DEVICELIST::GetNameStatic(int i) const {
  static char buffer[kStaticTextSize];
  return GetName(i, buffer) < 0 ? nullptr : buffer;
}

char* DEVICELIST::GetDescStatic(int i) const {
  static char buffer[kStaticTextSize];
  return GetDesc(i, buffer) < 0 ? nullptr : buffer;
}

// The pointer leads into the vector's own node, so a later AddDevice may leave it dangling. Copy
// the string if it has to last.
const std::string* DEVICELIST::Name(int i) const {
  const Node* n = At(i);
  return n ? &n->name : nullptr;
}

const std::string* DEVICELIST::Desc(int i) const {
  const Node* n = At(i);
  return n ? &n->description : nullptr;
}

int DEVICELIST::SetHWFlag(int i, int on) {
  Node* n = At(i);
  if (!n) return 0;
  const int previous = n->hardware;
  n->hardware = on;
  return previous;
}

int DEVICELIST::IsHW(int i) const {
  const Node* n = At(i);
  return n ? n->hardware : 0;
}

bool DEVICELIST::IsDefault(int i) const {
  const Node* n = At(i);
  return n && n->isDefault;
}

int DEVICELIST::GetNumDevices() const {
  // A list whose only node carries neither a name nor a description holds no real device.
  if (nodes_.size() == 1 && nodes_[0].name.empty() && nodes_[0].description.empty()) return 0;
  return static_cast<int>(nodes_.size());
}
