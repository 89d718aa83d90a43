#pragma once
// A small HTTP server on 127.0.0.1 for the release check's tests: each path has a handler
// that writes the whole response; connections are served one after the other on one thread.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <functional>
#include <map>
#include <mutex>
#include <stdexcept>
#include <string>
#include <string_view>
#include <thread>

#include "TestSupport.h"

namespace quarv::test {

// The environment of a test that talks to the server, put back at the end: requests to the
// loopback address never go through a proxy of the machine running the tests.
class tLoopbackEnvironment : public tScopedEnvironment {
 public:
  tLoopbackEnvironment() { Set("no_proxy", "127.0.0.1"); }
};

class tLocalHttpServer {
 public:
  using tHandler = std::function<void(int socket)>;

  // A server that cannot listen raises, which fails the test that wanted it.
  tLocalHttpServer() {
    Listener_ = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address = Loopback(0);
    socklen_t length = sizeof address;
    if (Listener_ < 0 || bind(Listener_, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
        listen(Listener_, 8) != 0 ||
        getsockname(Listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0)
      throw std::runtime_error(std::string("no server on the loopback address: ") +
                               std::strerror(errno));
    Port_ = ntohs(address.sin_port);
    Thread_ = std::thread([this] { Serve(); });
  }
  ~tLocalHttpServer() {
    shutdown(Listener_, SHUT_RDWR);  // wakes the accept
    Thread_.join();
    close(Listener_);
  }

  std::string Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(Port_) + path;
  }
  void On(const std::string& path, tHandler handler) {
    std::lock_guard lock(Mutex_);
    Handlers_[path] = std::move(handler);
  }
  void Page(const std::string& path, const std::string& body) {
    On(path, [body](int s) { Respond(s, "200 OK", "", body); });
  }
  // The request line and headers of the last request.
  std::string LastRequest() const {
    std::lock_guard lock(Mutex_);
    return LastRequest_;
  }

  static void Send(int s, std::string_view data) {
    while (!data.empty()) {
      const ssize_t sent = send(s, data.data(), data.size(), MSG_NOSIGNAL);
      if (sent <= 0) return;
      data.remove_prefix(static_cast<size_t>(sent));
    }
  }
  static void Respond(int s, const std::string& status, const std::string& headers,
                      const std::string& body) {
    Send(s, "HTTP/1.1 " + status + "\r\nContent-Length: " + std::to_string(body.size()) +
                "\r\nConnection: close\r\n" + headers + "\r\n" + body);
  }
  // Reads until the client closes the connection, however long that takes: a server that
  // never answers. A client that never gives up is left to the test's time-out.
  static void Silent(int s) {
    char buffer[256];
    for (ssize_t got; (got = recv(s, buffer, sizeof buffer, 0)) != 0;)
      if (got < 0 && errno != EAGAIN && errno != EWOULDBLOCK) return;
  }
  // A port on which nothing listens: connections to it are refused.
  static int RefusedPort() {
    const int s = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address = Loopback(0);
    bind(s, reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t length = sizeof address;
    getsockname(s, reinterpret_cast<sockaddr*>(&address), &length);
    close(s);
    return ntohs(address.sin_port);
  }
  // The loopback address with port.
  static sockaddr_in Loopback(int port) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return address;
  }

 private:
  void Serve() {
    for (int s; (s = accept(Listener_, nullptr, nullptr)) >= 0; close(s)) {
      timeval limit{5, 0};  // a broken test must not hang the server
      setsockopt(s, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
      setsockopt(s, SOL_SOCKET, SO_SNDTIMEO, &limit, sizeof limit);
      std::string request;
      char buffer[4096];
      while (request.find("\r\n\r\n") == std::string::npos) {
        const ssize_t got = recv(s, buffer, sizeof buffer, 0);
        if (got <= 0) break;
        request.append(buffer, static_cast<size_t>(got));
      }
      tHandler handler;
      {
        std::lock_guard lock(Mutex_);
        LastRequest_ = request;
        const size_t from = request.find(' ') + 1, to = request.find(' ', from);
        const auto it = Handlers_.find(request.substr(from, to - from));
        if (it != Handlers_.end()) handler = it->second;
      }
      if (handler)
        handler(s);
      else
        Respond(s, "404 Not Found", "", "no such page");
    }
  }

  int Listener_ = -1;
  int Port_ = 0;
  mutable std::mutex Mutex_;
  std::map<std::string, tHandler> Handlers_;
  std::string LastRequest_;
  std::thread Thread_;
};

}  // namespace quarv::test
