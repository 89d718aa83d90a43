#pragma once
// Fetching a web page. The release check reads the maker's download page through this
// interface, so that the windows stay testable without a network.
#include <atomic>
#include <string>

namespace quarv {

class tHttpClient {
 public:
  virtual ~tHttpClient() = default;
  // The body of an http:// or https:// address. False when nothing could be fetched (no
  // connection, an error status); a transfer broken off after some bytes keeps them.
  // Another thread may set cancel: the transfer then ends soon, false with an empty body.
  virtual bool Get(const std::string& url, std::string& body,
                   const std::atomic<bool>* cancel = nullptr) = 0;
};

// Fetches nothing: the client of a run without windows, where no release check is asked for.
tHttpClient& OfflineHttpClient();

}  // namespace quarv
