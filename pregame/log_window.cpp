#include "pregame/log_window.h"

// There is no window to open: the log lines go to stderr.
void CreateLogWindow(void*) {}
