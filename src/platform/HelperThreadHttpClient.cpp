#include "platform/HelperThreadHttpClient.h"

#include <chrono>
#include <future>

namespace quarv {

namespace {

// How long the calling thread waits for the transfer before it asks whether to go on.
constexpr std::chrono::milliseconds kWaitSlice{15};

}  // namespace

bool tHelperThreadHttpClient::Get(const std::string& url, std::string& body,
                                  const std::atomic<bool>* cancel) {
  std::atomic<bool> stop = false;
  std::string page;
  // The future's destructor joins the helper thread; whatever ends the wait cancels first.
  std::future<bool> transfer =
      std::async(std::launch::async, [&] { return Client_.Get(url, page, &stop); });
  try {
    while (transfer.wait_for(kWaitSlice) != std::future_status::ready)
      if ((cancel && *cancel) || !KeepWaiting_()) {
        stop = true;
        break;
      }
  } catch (...) {
    stop = true;
    throw;
  }
  const bool fetched = transfer.get();
  body = stop ? std::string() : std::move(page);
  return fetched && !stop;
}

}  // namespace quarv
