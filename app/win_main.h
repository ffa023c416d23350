// The program's entry: start-up, the game window and the main loop.
#pragma once

// Returns 0 in every case; the command line is not read.
int WinMain(void* instance, void* previousInstance, char* commandLine, int showCommand);
