// DEVICELIST: the display devices found at construction, in the order the platform gave them.
#pragma once

#include <string>
#include <vector>

class DEVICELIST {
public:
  static constexpr int kStaticTextSize = 256;

  // Appends a device; identifier NULL (or empty) for the default (primary) device. 0 or -1.
  int AddDevice(const char* name, const char* description, const char* identifier);
  // The device keeps its place but is opened as the default device from now on.
  void MarkInvalid(int i);
  // Copies the identifier; false for a default device or one that does not exist.
  bool GetGUID(int i, std::string* out) const;
  // Copy at most 255 characters and a terminator into out; the length copied, -1 for a device
  // that does not exist.
  long GetName(int i, char* out) const;
  long GetDesc(int i, char* out) const;
  // A copy in a static 256-byte buffer shared by every call; NULL for a device that does not exist.
  char* GetNameStatic(int i) const;
  char* GetDescStatic(int i) const;
  const std::string* Name(int i) const;
  const std::string* Desc(int i) const;
  int SetHWFlag(int i, int on);
  int IsHW(int i) const;
  bool IsDefault(int i) const;
  int GetNumDevices() const;

private:
  struct Node {
    int index = 0;
    int isDefault = 0;
    int hardware = 0;
    std::string identifier;
    std::string description;
    std::string name;
  };
  const Node* At(int i) const;
  Node* At(int i);
  std::vector<Node> nodes_;
};

// Copies at most 255 characters of text and a terminator into out; returns the length copied.
long VkCopyText255(const std::string& text, char* out);
