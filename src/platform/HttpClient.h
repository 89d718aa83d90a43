#pragma once
// Fetching a web page. The release check reads the maker's download page through this
// interface, so that the windows stay testable without a network.
#include <chrono>
#include <cstddef>
#include <string>

namespace quarv {

class tHttpClient {
 public:
  virtual ~tHttpClient() = default;
  // The body of an http:// or https:// address. False when nothing could be fetched (no
  // connection, an error status); a transfer broken off after some bytes keeps them.
  virtual bool Get(const std::string& url, std::string& body) = 0;
};

struct tHttpLimits {
  std::chrono::milliseconds ConnectTimeout{10000};
  std::chrono::milliseconds TransferTimeout{30000};  // the whole transfer, redirects included
  size_t MaxBodyBytes = 4 << 20;                     // the rest of a longer body is not read
  long MaxRedirects = 5;
};

// libcurl with the agent name "GetHtml" and the proxy settings of the environment
// (http_proxy, https_proxy, no_proxy, ...), as libcurl reads them.
class tCurlHttpClient : public tHttpClient {
 public:
  explicit tCurlHttpClient(tHttpLimits limits = {}) : Limits_(limits) {}
  bool Get(const std::string& url, std::string& body) override;

 private:
  tHttpLimits Limits_;
};

// The client of the program, with the standard limits.
tHttpClient& DefaultHttpClient();

}  // namespace quarv
