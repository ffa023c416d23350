// Where the logo splash sits: the picture keeps its size relative to a 1280 x 1024 screen and is
// centred (integer halves of the screen).
#pragma once

struct VkSplashPlace {
  long x, y, width, height;
};

inline VkSplashPlace VkSplashGeometry(long screenW, long screenH, long pictureW, long pictureH) {
  const double kx = static_cast<double>(screenW) / 1280.0, ky = static_cast<double>(screenH) / 1024.0;
  VkSplashPlace p;
  p.height = static_cast<long>(ky * static_cast<double>(pictureH));
  p.width = static_cast<long>(kx * static_cast<double>(pictureW));
  p.x = screenW / 2 - static_cast<long>(kx * static_cast<double>(pictureW) / 2.0);
  p.y = screenH / 2 - static_cast<long>(ky * static_cast<double>(pictureH) / 2.0);
  return p;
}
