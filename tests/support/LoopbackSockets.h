#pragma once
// The few socket calls of the tests' servers on the loopback address, on the platform's
// sockets (LoopbackSockets.cpp of the platform's folder).
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string>

namespace quarv::test {

using tSocket = std::intptr_t;  // a descriptor, or a Winsock SOCKET
constexpr tSocket kNoSocket = -1;

// A socket that listens on 127.0.0.1 at a port the system picks, which port is set to;
// kNoSocket when there is none, with the system's reason in error.
tSocket ListenOnLoopback(int& port, std::string& error);
tSocket AcceptConnection(tSocket listener);
// A connection to 127.0.0.1 at port; kNoSocket when it is refused.
tSocket ConnectToLoopback(int port);
// Reads and writes on the connection wait this long at the most.
void LimitWaits(tSocket connection, std::chrono::milliseconds limit);
// The bytes sent or received, 0 at the end of what the peer sends, -1 on an error (TimedOut
// tells a wait that reached its limit).
long SendSome(tSocket connection, const char* data, size_t size);
long ReceiveSome(tSocket connection, char* buffer, size_t size);
bool TimedOut();
void CloseSocket(tSocket s);

}  // namespace quarv::test
