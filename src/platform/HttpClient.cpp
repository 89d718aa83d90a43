/*
 * Supplies a client that never fetches: every Get clears the body and fails, and one shared
 * instance serves all callers.
 */
#include "platform/HttpClient.h"

namespace quarv {

namespace {

class tOfflineHttpClient : public tHttpClient {
 public:
  bool Get(const std::string&, std::string& body, const std::atomic<bool>* = nullptr) override {
    body.clear();
    return false;
  }
};

}  // namespace

tHttpClient& OfflineHttpClient() {
  static tOfflineHttpClient client;
  return client;
}

}  // namespace quarv
