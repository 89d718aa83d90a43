#pragma once
// A small HTTP server on 127.0.0.1 for the release check's tests: each path has a handler
// that writes the whole response; connections are served one after the other on one thread.
#include <atomic>
#include <functional>
#include <map>
#include <mutex>
#include <stdexcept>
#include <string>
#include <string_view>
#include <thread>

#include "LoopbackSockets.h"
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
  using tHandler = std::function<void(tSocket socket)>;

  // A server that cannot listen raises, which fails the test that wanted it.
  tLocalHttpServer() {
    std::string error;
    Listener_ = ListenOnLoopback(Port_, error);
    if (Listener_ == kNoSocket)
      throw std::runtime_error("no server on the loopback address: " + error);
    Thread_ = std::thread([this] { Serve(); });
  }
  ~tLocalHttpServer() {
    // A connection of its own wakes the accept; a silent handler sees the flag.
    Stopping_ = true;
    if (const tSocket wake = ConnectToLoopback(Port_); wake != kNoSocket) CloseSocket(wake);
    Thread_.join();
    CloseSocket(Listener_);
  }

  std::string Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(Port_) + path;
  }
  void On(const std::string& path, tHandler handler) {
    std::lock_guard lock(Mutex_);
    Handlers_[path] = std::move(handler);
  }
  void Page(const std::string& path, const std::string& body) {
    On(path, [body](tSocket s) { Respond(s, "200 OK", "", body); });
  }
  // The request line and headers of the last request.
  std::string LastRequest() const {
    std::lock_guard lock(Mutex_);
    return LastRequest_;
  }

  static void Send(tSocket s, std::string_view data) {
    while (!data.empty()) {
      const long sent = SendSome(s, data.data(), data.size());
      if (sent <= 0) return;
      data.remove_prefix(static_cast<size_t>(sent));
    }
  }
  static void Respond(tSocket s, const std::string& status, const std::string& headers,
                      const std::string& body) {
    Send(s, "HTTP/1.1 " + status + "\r\nContent-Length: " + std::to_string(body.size()) +
                "\r\nConnection: close\r\n" + headers + "\r\n" + body);
  }
  // A handler that reads until the client closes the connection or the server ends, however
  // long that takes: a server that never answers. A client that never gives up is left to
  // the test's time-out.
  tHandler Silent() {
    return [this](tSocket s) {
      LimitWaits(s, std::chrono::milliseconds(100));  // to see the server end
      char buffer[256];
      for (long got; !Stopping_ && (got = ReceiveSome(s, buffer, sizeof buffer)) != 0;)
        if (got < 0 && !TimedOut()) return;
    };
  }
  // A port on which nothing listens: connections to it are refused.
  static int RefusedPort() {
    int port = 0;
    std::string error;
    CloseSocket(ListenOnLoopback(port, error));
    return port;
  }

 private:
  void Serve() {
    for (tSocket s; (s = AcceptConnection(Listener_)) != kNoSocket; CloseSocket(s)) {
      if (Stopping_) {
        CloseSocket(s);
        return;
      }
      Answer(s);
    }
  }

  void Answer(tSocket s) {
    LimitWaits(s, std::chrono::seconds(5));  // a broken test must not hang the server
    std::string request;
    char buffer[4096];
    while (request.find("\r\n\r\n") == std::string::npos) {
      const long got = ReceiveSome(s, buffer, sizeof buffer);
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

  tSocket Listener_ = kNoSocket;
  int Port_ = 0;
  std::atomic<bool> Stopping_{false};
  mutable std::mutex Mutex_;
  std::map<std::string, tHandler> Handlers_;
  std::string LastRequest_;
  std::thread Thread_;
};

}  // namespace quarv::test
