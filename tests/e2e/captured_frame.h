// A frame a hexarm run captured: frame-NNNNNN.png in its capture folder, read as RGB.
#pragma once
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/capture.h"

struct CapturedFrame {
  static constexpr int kIdealWidth = 1024;

  std::vector<uint8_t> rgb;
  int width = 0, height = 0;

  // Reads frame n of the folder; false when the run captured no such frame (it ended).
  bool Read(const std::string& folder, long n) {
    char name[32];
    std::snprintf(name, sizeof name, "/frame-%06ld.png", n);
    std::string error;
    return plat::ReadPng(folder + name, &rgb, &width, &height, &error);
  }
  // The pixel at a point of the ideal 1024-wide screen, both axes scaled by the width.
  const uint8_t* At(int x, int y) const {
    const int fx = x * width / kIdealWidth, fy = y * width / kIdealWidth;
    return &rgb[(static_cast<size_t>(fy) * static_cast<size_t>(width) + static_cast<size_t>(fx)) * 3];
  }
};
