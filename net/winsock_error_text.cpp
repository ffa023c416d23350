/*
 * Translates a Winsock error number into text by a linear search of a fixed table, then hands both
 * to SetTransportError. The caller therefore gets the shared error buffer, not the table's own
 * string, and LastTransportError reports the number from then on. The transport's calls reach this
 * through a helper that filters out 0, so a lookup from there stands for a real failure.
 */
#include <cstdio>
#include <cstring>

#include "net/transport.h"
#include "net/transport_buffers.h"

namespace {

// Entries point at string literals, which live for the whole program, so the table owns nothing
// and needs no cleanup.
struct ErrorText {
  int32_t code;
  const char* text;
};

// Each code appears once, and the order does not matter to the search. SetTransportError keeps at
// most 511 characters, so a longer entry would lose its end. Leading and trailing spaces are part
// of what the caller receives.
constexpr ErrorText kErrorTexts[] = {
    {10004, "A blocking Windows Sockets 1.1 call was canceled through WSACancelBlockingCall. "},
    {10013,
     "The requested address is a broadcast address, but the appropriate flag was not set. Call "
     "setsockopt with the SO_BROADCAST parameter to allow the use of the broadcast address. "},
    {10014,
     "The buf or to parameters are not part of the user address space, or the tolen parameter "
     "is too small. "},
    {10022,
     "An unknown flag was specified, or MSG_OOB was specified for a socket with SO_OOBINLINE "
     "enabled. "},
    {10024, " The queue is nonempty upon entry to accept and there are no descriptors available. "},
    {10035, "The socket is marked as nonblocking and the requested operation would block. "},
    {10036,
     "A blocking Windows Sockets 1.1 call is in progress, or the service provider is still "
     "processing a callback function. "},
    {10037, " A nonblocking connect call is in progress on the specified socket."},
    {10038, "The descriptor is not a socket. "},
    {10039, "A destination address is required. "},
    {10040,
     "The socket is message oriented, and the message is larger than the maximum supported by "
     "the underlying transport. "},
    {10045,
     "MSG_OOB was specified, but the socket is not stream-style such as type SOCK_STREAM, "
     "out-of-band data is not supported in the communication domain associated with this "
     "socket, or the socket is unidirectional and supports only receive operations. "},
    {10047, "Addresses in the specified family cannot be used with this socket. "},
    {10048,
     "A process on the machine is already bound to the same fully-qualified address and the "
     "socket has not been marked to allow address re-use with SO_REUSEADDR. For example, IP "
     "address and port are bound in the af_inet case) . (See the SO_REUSEADDR socket option "
     "under setsockopt.) "},
    {10049, "The remote address is not a valid address, for example, ADDR_ANY. "},
    {10050, "The network subsystem has failed. "},
    {10051, "The network cannot be reached from this host at this time. "},
    {10052,
     "The connection has been brok\ten due to \"keep-alive\" activity detecting a failure while "
     "the operation was in progress. "},
    {10053,
     "The virtual circuit was terminated due to a time-out or other failure. The application "
     "should close the socket as it is no longer usable. "},
    {10054,
     "The virtual circuit was reset by the remote side executing a \"hard\" or \"abortive\" "
     "close. For UPD sockets, the remote host was unable to deliver a previously sent UDP "
     "datagram and responded with a \"Port Unreachable\" ICMP packet. The application should "
     "close the socket as it is no longer usable. "},
    {10055, "No buffer space is available. "},
    {10056, " The socket is already connected (connection-oriented sockets only). "},
    {10057, "The socket is not connected (connection-oriented sockets only) "},
    {10058,
     "The socket has been shut down; it is not possible to sendto on a socket after shutdown "
     "has been invoked with how set to SD_SEND or SD_BOTH. "},
    {10060,
     "The connection has been dropped, because of a network failure or because the system on "
     "the other end went down without notice. "},
    {10061, " The attempt to connect was forcefully rejected. "},
    {10065, "The remote host cannot be reached from this host at this time. "},
    {10093, "A successful WSAStartup must occur before using this function. "},
};

}  // namespace

const char* WinsockErrorText(int32_t code) {
  // Stands when no entry matches: 10043, for example, is absent and yields this text, while its
  // number is still recorded and tells such failures apart.
  const char* text = "Error Unknown";
  for (const ErrorText& e : kErrorTexts) {
    // The search runs on after a match, so if a code were listed twice the later entry would win.
    if (e.code == code) text = e.text;
  }
  // Copying replaces the text of any earlier failure, including one a caller still points to.
  return SetTransportError(code, text);
}
