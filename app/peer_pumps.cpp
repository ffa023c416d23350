#include "app/peer_pumps.h"

#include "net/net_client.h"
#include "net/net_server.h"

// A host with many clients gets more datagrams a second than the loop makes passes; one pump
// a pass would leave the rest to the socket, which drops them once its buffer is full.
void PumpPeers(NetClient& client, NetServer& server) {
  if (client.IsRunning()) client.Pump();
  if (!server.IsRunning()) return;
  server.Pump();
  for (int i = 1; i < kMaxServerPumpsPerPass && server.DatagramWaiting(); ++i) server.Pump();
}
