#pragma once
// Fetching on a helper thread, so that the calling thread keeps handling its windows while a
// slow server keeps it waiting.
#include <functional>
#include <utility>

#include "platform/HttpClient.h"

namespace quarv {

// Runs another client's Get on a helper thread. The calling thread waits for it a slice at a
// time and asks keepWaiting after each; false from it cancels the transfer, and Get returns
// false with an empty body. Get returns only after the helper thread has ended.
class tHelperThreadHttpClient : public tHttpClient {
 public:
  tHelperThreadHttpClient(tHttpClient& client, std::function<bool()> keepWaiting)
      : Client_(client), KeepWaiting_(std::move(keepWaiting)) {}
  bool Get(const std::string& url, std::string& body,
           const std::atomic<bool>* cancel = nullptr) override;

 private:
  tHttpClient& Client_;
  std::function<bool()> KeepWaiting_;
};

}  // namespace quarv
