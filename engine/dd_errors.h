// Texts of the display layer's result codes (DirectDraw-style numbers), and the platform's
// surface results mapped onto those numbers so that the log reads the same whichever reports.
#pragma once

#include "platform/surface.h"

// The sentence for hr, or NULL when the table has none.
const char* VkDDErrorText(long hr);
long VkDDResultOf(plat::Result r);
// How many codes the table holds.
int VkDDErrorCount();
