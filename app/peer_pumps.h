// The main loop's pump of the network peers that are running, once a pass.
#pragma once

class NetClient;
class NetServer;

// The client pumps once (it takes what waits itself); the server takes one datagram a pump,
// so it is pumped until nothing waits, at most kMaxServerPumpsPerPass times.
void PumpPeers(NetClient& client, NetServer& server);
inline constexpr int kMaxServerPumpsPerPass = 64;
