// Xlib's fatal I/O handler ends the program with exit(), which runs every static destructor
// from wherever the program stood: deep inside a message pump, with dialogs, the engine and its
// log window alive, so that the destructors reach objects already destroyed and the program
// crashes instead of ending. Here the handler ends it as Xlib's does, but with _exit.
#include "platform/sdl/display_lost.h"

#include <SDL.h>
#include <dlfcn.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>

namespace plat::sdl {
namespace {

// Xlib's types, by their shape: the handler takes the display and does not return.
using IoErrorHandler = int (*)(void* display);
using SetIoErrorHandler = IoErrorHandler (*)(IoErrorHandler handler);

int EndAtOnce(void*) {
  // The log file is flushed line by line; nothing else waits to be written.
  constexpr char kMessage[] = "hexarm: the connection to the display is broken (the X server has gone); ending\n";
  (void)!write(STDERR_FILENO, kMessage, sizeof kMessage - 1);
  _exit(1);
}

}  // namespace

void EndAtOnceWhenTheDisplayIsLost() {
  const char* driver = SDL_GetCurrentVideoDriver();
  if (driver == nullptr || std::strcmp(driver, "x11") != 0) return;
  // SDL loads Xlib itself, privately: its handle is asked for without loading it again.
  void* xlib = dlopen("libX11.so.6", RTLD_NOW | RTLD_NOLOAD);
  if (xlib == nullptr) return;
  if (auto set = reinterpret_cast<SetIoErrorHandler>(dlsym(xlib, "XSetIOErrorHandler"))) set(EndAtOnce);
  dlclose(xlib);  // SDL's own handle keeps the library loaded
}

}  // namespace plat::sdl
