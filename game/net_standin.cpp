#include "game/net_link.h"

namespace pending {

// Does the least its callers need until the network piece lands: a server never runs yet.
void NetServer::Stop() { running_ = false; }
// Does the least its callers need until the network piece lands: nothing to pump.
void NetServer::Pump() {}
// Does the least its callers need until the network piece lands: never connected.
void NetClient::Disconnect(int) { connected_ = false; }
// Does the least its callers need until the network piece lands: a client never runs yet.
void NetClient::Stop() { running_ = false; }
// Does the least its callers need until the network piece lands: nothing to pump.
void NetClient::Pump() {}

}  // namespace pending

// Does the least its callers need until the network piece lands: a host has no clients yet.
void HostProcessNetwork(Game&) {}
// Does the least its callers need until the network piece lands: no messages arrive.
void ClientProcessNetwork(Game&, void (*)()) {}

pending::NetServer TheNetServer;
pending::NetClient TheNetClient;
