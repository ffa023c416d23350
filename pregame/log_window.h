// The start-up log window, to which the program's log lines go once it is open.
#pragma once

#include "base/log_line.h"

void CreateLogWindow(void* instance);
