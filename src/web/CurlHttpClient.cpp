#include <curl/curl.h>

#include <memory>

#include "web/WebClient.h"

namespace quarv {

namespace {

struct tBodySink {
  std::string& Body;
  size_t MaxBytes;
};

// Takes what fits under the cap; answering less than offered makes libcurl end the transfer.
// Nothing may be thrown through libcurl's C frames.
size_t WriteBody(char* data, size_t, size_t count, void* userData) noexcept {
  auto& sink = *static_cast<tBodySink*>(userData);
  const size_t room = sink.MaxBytes - sink.Body.size();
  const size_t taken = count < room ? count : room;
  try {
    sink.Body.append(data, taken);
  } catch (...) {
    return 0;
  }
  return taken;
}

// How long a step of the transfer waits for its sockets: a cancel is seen this soon. libcurl's
// own loop would see it only at its next progress call, up to a second later.
constexpr int kCancelCheckMs = 10;

// Runs the transfer in steps, looking at cancel between them. CURLE_ABORTED_BY_CALLBACK when
// it was left before its end: canceled, or libcurl's multi interface failed.
CURLcode Perform(CURL* c, const std::atomic<bool>* cancel) {
  const std::unique_ptr<CURLM, decltype(&curl_multi_cleanup)> multi(curl_multi_init(),
                                                                    &curl_multi_cleanup);
  if (!multi || curl_multi_add_handle(multi.get(), c) != CURLM_OK) return CURLE_OUT_OF_MEMORY;
  int running = 1;
  CURLMcode step = CURLM_OK;
  while (step == CURLM_OK && running > 0 && !(cancel && *cancel)) {
    step = curl_multi_perform(multi.get(), &running);
    if (step == CURLM_OK && running > 0)
      step = curl_multi_poll(multi.get(), nullptr, 0, kCancelCheckMs, nullptr);
  }
  CURLcode result = CURLE_ABORTED_BY_CALLBACK;
  int queued = 0;
  while (const CURLMsg* message = curl_multi_info_read(multi.get(), &queued))
    if (message->msg == CURLMSG_DONE) result = message->data.result;
  curl_multi_remove_handle(multi.get(), c);
  return result;
}

void InitCurlOnce() {
  static const bool initialized = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
  (void)initialized;
}

}  // namespace

bool tWebClient::Get(const std::string& url, std::string& body, const std::atomic<bool>* cancel) {
  body.clear();
  InitCurlOnce();
  const std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(),
                                                                 &curl_easy_cleanup);
  if (!curl) return false;
  tBodySink sink{body, Limits_.MaxBodyBytes};
  CURL* c = curl.get();
  curl_easy_setopt(c, CURLOPT_URL, url.c_str());
  // Redirects included: a page address or a redirect never reaches file:// or others.
  curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(c, CURLOPT_USERAGENT, "GetHtml");
  curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(c, CURLOPT_MAXREDIRS, Limits_.MaxRedirects);
  curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(Limits_.ConnectTimeout.count()));
  curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, static_cast<long>(Limits_.TransferTimeout.count()));
  curl_easy_setopt(c, CURLOPT_FAILONERROR, 1L);
  // No signals: a timeout must not interrupt the rest of the program.
  curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
  // A transfer broken off while the name is looked up leaves the lookup to end on its thread,
  // instead of waiting for a name server that may not answer for seconds.
  curl_easy_setopt(c, CURLOPT_QUICK_EXIT, 1L);
  curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, &WriteBody);
  curl_easy_setopt(c, CURLOPT_WRITEDATA, &sink);
  const CURLcode result = Perform(c, cancel);
  if (result == CURLE_ABORTED_BY_CALLBACK) body.clear();
  return result == CURLE_OK || !body.empty();
}

tHttpClient& DefaultHttpClient() {
  static tWebClient client;
  return client;
}

}  // namespace quarv
