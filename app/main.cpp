// hexarm: the program's entry.
#include "app/win_main.h"
#include "platform/messages.h"

int main() { return WinMain(nullptr, nullptr, nullptr, SW_SHOW); }
