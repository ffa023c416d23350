// The logo splash shown by the first engine object.
#include "engine/log.h"
#include "engine/veldrakon.h"

// The splash picture, sound and window arrive with their own piece; until then the first
// engine object notes that it was skipped.
long VELDRAKON::ShowVKSealOfQuality() {
  VkLogStatus("        Logo splash skipped: not available in this build.");
  return 0;
}
