/*
 * Implements the loopback helpers on Winsock, which must be started before the first socket call.
 * Listening and connecting start it once through Started. Held maps INVALID_SOCKET to kNoSocket
 * and Native turns a tSocket back into a SOCKET, so callers test for the same failure value as on
 * POSIX. Errors are read from WSAGetLastError rather than errno.
 */
#include "LoopbackSockets.h"

#include <winsock2.h>

namespace quarv::test {

namespace {

// Winsock is started once for the program and left running.
bool Started() {
  // A function-local static runs the startup only once, even with several threads, and a failed
  // start stays failed for every later call.
  static const bool started = [] {
    WSADATA data;
    return WSAStartup(MAKEWORD(2, 2), &data) == 0;
  }();
  return started;
}

sockaddr_in Loopback(int port) {
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<u_short>(port));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  return address;
}

// INVALID_SOCKET becomes kNoSocket; any other handle is kept in the integer as it is.
tSocket Held(SOCKET s) { return s == INVALID_SOCKET ? kNoSocket : static_cast<tSocket>(s); }

SOCKET Native(tSocket s) { return static_cast<SOCKET>(s); }

}  // namespace

tSocket ListenOnLoopback(int& port, std::string& error) {
  if (!Started()) {
    error = "Winsock does not start";
    return kNoSocket;
  }
  const SOCKET s = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
  sockaddr_in address = Loopback(0);
  int length = sizeof address;
  if (s == INVALID_SOCKET || bind(s, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
      listen(s, 8) != 0 || getsockname(s, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
    // WSAGetLastError is read before closesocket, which may reset it.
    error = "Winsock error " + std::to_string(WSAGetLastError());
    if (s != INVALID_SOCKET) closesocket(s);
    return kNoSocket;
  }
  port = ntohs(address.sin_port);
  return Held(s);
}

tSocket AcceptConnection(tSocket listener) {
  return Held(accept(Native(listener), nullptr, nullptr));
}

tSocket ConnectToLoopback(int port) {
  if (!Started()) return kNoSocket;
  const SOCKET s = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
  const sockaddr_in address = Loopback(port);
  if (s != INVALID_SOCKET &&
      connect(s, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0)
    return Held(s);
  if (s != INVALID_SOCKET) closesocket(s);
  return kNoSocket;
}

void LimitWaits(tSocket connection, std::chrono::milliseconds limit) {
  // Winsock takes the timeout as a DWORD of milliseconds, so 1500 ms is passed as 1500.
  const auto wait = static_cast<DWORD>(limit.count());
  const auto* option = reinterpret_cast<const char*>(&wait);
  setsockopt(Native(connection), SOL_SOCKET, SO_RCVTIMEO, option, sizeof wait);
  setsockopt(Native(connection), SOL_SOCKET, SO_SNDTIMEO, option, sizeof wait);
}

long SendSome(tSocket connection, const char* data, size_t size) {
  // size is narrowed to int, because send takes an int length.
  return send(Native(connection), data, static_cast<int>(size), 0);
}

long ReceiveSome(tSocket connection, char* buffer, size_t size) {
  return recv(Native(connection), buffer, static_cast<int>(size), 0);
}

// Only WSAETIMEDOUT counts as a wait that reached its limit.
bool TimedOut() { return WSAGetLastError() == WSAETIMEDOUT; }

void CloseSocket(tSocket s) { closesocket(Native(s)); }

}  // namespace quarv::test
