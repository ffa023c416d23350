#include "game/net_link.h"

// Does the least its callers need until the match protocol lands: a host reads no messages yet.
void HostProcessNetwork(Game&) {}
// Does the least its callers need until the match protocol lands: no messages are read.
void ClientProcessNetwork(Game&, void (*)()) {}
