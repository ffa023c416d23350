// The values the settings dialog sets as it opens, before the registry is read.
#pragma once

// Full screen, music off, gamma 100 %, mouse speed 2, 45 channels, 640 x 480 and both volumes
// at 8000, which the first write stores as they are.
void SetDialogDefaults();
