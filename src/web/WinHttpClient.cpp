// Not implemented yet: the release check over WinHTTP comes here. Until then nothing is
// fetched, as when the page cannot be reached.
#include "web/WebClient.h"

namespace quarv {

bool tWebClient::Get(const std::string&, std::string& body, const std::atomic<bool>*) {
  body.clear();
  return false;
}

tHttpClient& DefaultHttpClient() {
  static tWebClient client;
  return client;
}

}  // namespace quarv
