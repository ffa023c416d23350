#include "game/net_link.h"

// A host reads no game messages.
void HostProcessNetwork(Game&) {}
// A client reads no game messages.
void ClientProcessNetwork(Game&, void (*)()) {}
