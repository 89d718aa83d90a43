#pragma once
// The web client of the program: libcurl on POSIX, WinHTTP on Windows. Only the windows use
// it, so that a run without them does not load libcurl.
#include <chrono>
#include <cstddef>
#include <string>

#include "platform/HttpClient.h"

namespace quarv {

struct tHttpLimits {
  std::chrono::milliseconds ConnectTimeout{10000};
  std::chrono::milliseconds TransferTimeout{30000};  // the whole transfer, redirects included
  size_t MaxBodyBytes = 4 << 20;                     // the rest of a longer body is not read
  long MaxRedirects = 5;
};

// The agent name "GetHtml" and the system's proxy settings (on POSIX the environment's
// http_proxy, https_proxy, no_proxy, ..., as libcurl reads them).
class tWebClient : public tHttpClient {
 public:
  explicit tWebClient(tHttpLimits limits = {}) : Limits_(limits) {}
  bool Get(const std::string& url, std::string& body,
           const std::atomic<bool>* cancel = nullptr) override;

 private:
  tHttpLimits Limits_;
};

// The client of the program, with the standard limits.
tHttpClient& DefaultHttpClient();

}  // namespace quarv
