/*
 * Implements the loopback helpers on POSIX sockets, where a tSocket holds a plain file descriptor.
 * A listener binds port 0 and reads back the port the kernel chose, and clients connect to that
 * port. Waits on a connection are capped through socket timeouts, so a stuck peer makes a read or
 * write fail instead of hang.
 */
#include "LoopbackSockets.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace quarv::test {

namespace {

sockaddr_in Loopback(int port) {
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<uint16_t>(port));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  return address;
}

}  // namespace

tSocket ListenOnLoopback(int& port, std::string& error) {
  const int s = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address = Loopback(0);
  socklen_t length = sizeof address;
  if (s < 0 || bind(s, reinterpret_cast<sockaddr*>(&address), length) != 0 || listen(s, 8) != 0 ||
      getsockname(s, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
    // errno is read before close, which could change it.
    error = std::strerror(errno);
    if (s >= 0) close(s);
    return kNoSocket;
  }
  port = ntohs(address.sin_port);
  return s;
}

tSocket AcceptConnection(tSocket listener) {
  const int s = accept(static_cast<int>(listener), nullptr, nullptr);
  return s < 0 ? kNoSocket : s;
}

tSocket ConnectToLoopback(int port) {
  const int s = socket(AF_INET, SOCK_STREAM, 0);
  const sockaddr_in address = Loopback(port);
  if (s >= 0 && connect(s, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0)
    return s;
  if (s >= 0) close(s);
  return kNoSocket;
}

void LimitWaits(tSocket connection, std::chrono::milliseconds limit) {
  const timeval wait{static_cast<time_t>(limit.count() / 1000),
                     static_cast<suseconds_t>(limit.count() % 1000 * 1000)};
  setsockopt(static_cast<int>(connection), SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
  setsockopt(static_cast<int>(connection), SOL_SOCKET, SO_SNDTIMEO, &wait, sizeof wait);
}

long SendSome(tSocket connection, const char* data, size_t size) {
  // MSG_NOSIGNAL makes a send to a closed peer return -1 with EPIPE, so SIGPIPE does not end the
  // test process.
  return send(static_cast<int>(connection), data, size, MSG_NOSIGNAL);
}

long ReceiveSome(tSocket connection, char* buffer, size_t size) {
  return recv(static_cast<int>(connection), buffer, size, 0);
}

// Meaningful only right after a failed SendSome or ReceiveSome, when a timed-out wait has set
// EAGAIN or EWOULDBLOCK.
bool TimedOut() { return errno == EAGAIN || errno == EWOULDBLOCK; }

void CloseSocket(tSocket s) { close(static_cast<int>(s)); }

}  // namespace quarv::test
