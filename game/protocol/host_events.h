// What the host's match tells its clients as it happens: kills and the pushes of hits only the
// host applies, each sent until every client has acknowledged it. Outside a hosted match, or
// without a server, nothing is sent.
#pragma once
#include <cstdint>

class Game;
class Mech;

void SendKillToClients(Game& game, const Mech& victim, uint32_t killerId, uint32_t kind);
void SendCorrectionToClients(Game& game, const Mech& mech);
