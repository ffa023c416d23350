/*
 * Holds the shell's shared state, which all starts at zero.
 */
#include "app/shell_state.h"

uint32_t MenuNeedsInit = 0;
uint32_t LoadingPumpActive = 0;
uint32_t OrbCodePosition = 0;
uint32_t LastFrameStamp = 0;
