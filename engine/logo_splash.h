// What engine construction asks of the logo splash beyond the exported ShowVKSealOfQuality.
#pragma once

// True when the environment holds HEXARM_NO_LOGO_SPLASH=1: unit tests build engines by the
// hundred and must not sit through a seven-second splash each time; the splash's own tests and
// the end-to-end runs leave it unset. Construction then skips the splash as if it had run.
bool VkLogoSplashSwitchedOff();
