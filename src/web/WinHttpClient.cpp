// The web client on Windows: WinHTTP with the system's proxy settings and its own checks of
// a server's certificate. It runs asynchronously, so that a cancel or the transfer's time
// limit ends a transfer within a few milliseconds, as with libcurl.
#include <windows.h>
#include <winhttp.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "platform/windows/WideText.h"
#include "web/WebClient.h"

namespace quarv {

namespace {

// How long a wait for the next step lasts before cancel and the time limit are looked at.
constexpr DWORD kCancelCheckMs = 10;

struct tCloseInternet {
  void operator()(HINTERNET handle) const { WinHttpCloseHandle(handle); }
};
using tInternet = std::unique_ptr<void, tCloseInternet>;

// What WinHTTP's thread hands the waiting one: the step that completed last, its byte count,
// and the buffer it reads into; the event orders them between the two threads. WinHTTP holds
// a share of it until it reports the request's handle closed, so that a step that completes
// after the transfer gave up never writes into freed memory. (Wine may never report it, and
// keeps a connection that was waiting open: the share then stays, as a stuck helper would.)
struct tExchange {
  tExchange() : Completed(CreateEventW(nullptr, FALSE, FALSE, nullptr)) {}
  ~tExchange() { CloseHandle(Completed); }
  tExchange(const tExchange&) = delete;
  tExchange& operator=(const tExchange&) = delete;

  HANDLE Completed;
  DWORD Step = 0;
  DWORD Bytes = 0;
  std::vector<char> Buffer;
};
using tShare = std::shared_ptr<tExchange>;

void CALLBACK OnStatus(HINTERNET, DWORD_PTR context, DWORD status, void* info, DWORD length) {
  auto* share = reinterpret_cast<tShare*>(context);
  if (share == nullptr) return;
  tExchange& exchange = **share;
  switch (status) {
    case WINHTTP_CALLBACK_STATUS_HANDLE_CLOSING:
      delete share;
      return;
    case WINHTTP_CALLBACK_STATUS_DATA_AVAILABLE:
      exchange.Bytes = *static_cast<DWORD*>(info);
      break;
    case WINHTTP_CALLBACK_STATUS_READ_COMPLETE:
      exchange.Bytes = length;
      break;
    case WINHTTP_CALLBACK_STATUS_SENDREQUEST_COMPLETE:
    case WINHTTP_CALLBACK_STATUS_HEADERS_AVAILABLE:
    case WINHTTP_CALLBACK_STATUS_REQUEST_ERROR:
      break;
    default:
      return;
  }
  exchange.Step = status;
  SetEvent(exchange.Completed);
}

// The system's proxy settings, automatic detection included where the system has it
// (Windows 8.1 on).
HINTERNET OpenSession() {
  for (DWORD access : {WINHTTP_ACCESS_TYPE_AUTOMATIC_PROXY, WINHTTP_ACCESS_TYPE_DEFAULT_PROXY}) {
    if (HINTERNET session = WinHttpOpen(L"GetHtml", access, WINHTTP_NO_PROXY_NAME,
                                        WINHTTP_NO_PROXY_BYPASS, WINHTTP_FLAG_ASYNC))
      return session;
  }
  return nullptr;
}

class tTransfer {
 public:
  tTransfer(const tHttpLimits& limits, const std::atomic<bool>* cancel)
      : Limits_(limits),
        Cancel_(cancel),
        Deadline_(std::chrono::steady_clock::now() + limits.TransferTimeout),
        Exchange_(std::make_shared<tExchange>()) {}
  tTransfer(const tTransfer&) = delete;
  tTransfer& operator=(const tTransfer&) = delete;

  // The body as Get gives it.
  bool Run(const std::wstring& url, std::string& body);
  bool Canceled() const { return Canceled_; }

 private:
  bool Open(const std::wstring& url);
  bool Watch(DWORD_PTR& context);
  // Waits for the step to complete; false when another one did (an error), on a cancel or
  // past the time limit.
  bool Await(DWORD step);
  bool Succeeded();

  const tHttpLimits& Limits_;
  const std::atomic<bool>* Cancel_;
  const std::chrono::steady_clock::time_point Deadline_;
  bool Canceled_ = false;
  const tShare Exchange_;
  // Closed in the opposite order: the request first, which cancels what is under way.
  tInternet Session_, Connection_, Request_;
};

bool tTransfer::Open(const std::wstring& url) {
  URL_COMPONENTS parts{};
  parts.dwStructSize = sizeof parts;
  parts.dwHostNameLength = parts.dwUrlPathLength = parts.dwExtraInfoLength = static_cast<DWORD>(-1);
  // Only http and https; WinHTTP follows redirects to nothing else either.
  if (!WinHttpCrackUrl(url.c_str(), 0, 0, &parts) ||
      (parts.nScheme != INTERNET_SCHEME_HTTP && parts.nScheme != INTERNET_SCHEME_HTTPS))
    return false;
  Session_.reset(OpenSession());
  const auto ms = [](std::chrono::milliseconds time) { return static_cast<int>(time.count()); };
  if (!Session_ ||
      !WinHttpSetTimeouts(Session_.get(), ms(Limits_.ConnectTimeout), ms(Limits_.ConnectTimeout),
                          ms(Limits_.TransferTimeout), ms(Limits_.TransferTimeout)))
    return false;
  const std::wstring host(parts.lpszHostName, parts.dwHostNameLength);
  Connection_.reset(WinHttpConnect(Session_.get(), host.c_str(), parts.nPort, 0));
  if (!Connection_) return false;
  // The query follows the path in the address.
  const std::wstring path(parts.lpszUrlPath, parts.dwUrlPathLength + parts.dwExtraInfoLength);
  Request_.reset(
      WinHttpOpenRequest(Connection_.get(), L"GET", path.c_str(), nullptr, WINHTTP_NO_REFERER,
                         WINHTTP_DEFAULT_ACCEPT_TYPES,
                         parts.nScheme == INTERNET_SCHEME_HTTPS ? WINHTTP_FLAG_SECURE : 0));
  // Wine takes the limit of redirects on the request only.
  DWORD redirects = static_cast<DWORD>(std::max(Limits_.MaxRedirects, 0L));
  return Request_ && WinHttpSetOption(Request_.get(), WINHTTP_OPTION_MAX_HTTP_AUTOMATIC_REDIRECTS,
                                      &redirects, sizeof redirects);
}

// Hands WinHTTP its share of the exchange with the callback that reports the steps.
bool tTransfer::Watch(DWORD_PTR& context) {
  auto* share = new tShare(Exchange_);
  context = reinterpret_cast<DWORD_PTR>(share);
  if (WinHttpSetOption(Request_.get(), WINHTTP_OPTION_CONTEXT_VALUE, &context, sizeof context) &&
      WinHttpSetStatusCallback(
          Request_.get(), &OnStatus,
          WINHTTP_CALLBACK_FLAG_ALL_COMPLETIONS | WINHTTP_CALLBACK_FLAG_HANDLES,
          0) != WINHTTP_INVALID_STATUS_CALLBACK)
    return true;
  delete share;  // no callback will come
  return false;
}

bool tTransfer::Await(DWORD step) {
  while (WaitForSingleObject(Exchange_->Completed, kCancelCheckMs) == WAIT_TIMEOUT) {
    Canceled_ = Cancel_ != nullptr && *Cancel_;
    if (Canceled_ || std::chrono::steady_clock::now() > Deadline_) return false;
  }
  return Exchange_->Step == step;
}

// A page, not an error nor a redirect that was not followed.
bool tTransfer::Succeeded() {
  DWORD status = 0, size = sizeof status;
  return WinHttpQueryHeaders(Request_.get(), WINHTTP_QUERY_STATUS_CODE | WINHTTP_QUERY_FLAG_NUMBER,
                             WINHTTP_HEADER_NAME_BY_INDEX, &status, &size,
                             WINHTTP_NO_HEADER_INDEX) &&
         status >= 200 && status < 300;
}

bool tTransfer::Run(const std::wstring& url, std::string& body) {
  DWORD_PTR context = 0;
  if (!Open(url) || !Watch(context) ||
      !WinHttpSendRequest(Request_.get(), WINHTTP_NO_ADDITIONAL_HEADERS, 0, WINHTTP_NO_REQUEST_DATA,
                          0, 0, context) ||
      !Await(WINHTTP_CALLBACK_STATUS_SENDREQUEST_COMPLETE) ||
      !WinHttpReceiveResponse(Request_.get(), nullptr) ||
      !Await(WINHTTP_CALLBACK_STATUS_HEADERS_AVAILABLE) || !Succeeded())
    return false;
  std::vector<char>& buffer = Exchange_->Buffer;
  for (;;) {
    if (!WinHttpQueryDataAvailable(Request_.get(), nullptr) ||
        !Await(WINHTTP_CALLBACK_STATUS_DATA_AVAILABLE))
      return !body.empty();  // broken off: what came is kept
    const size_t wanted = std::min<size_t>(Exchange_->Bytes, Limits_.MaxBodyBytes - body.size());
    if (wanted == 0) return true;  // the end, or the cap: the rest is not read
    buffer.resize(wanted);
    if (!WinHttpReadData(Request_.get(), buffer.data(), static_cast<DWORD>(wanted), nullptr) ||
        !Await(WINHTTP_CALLBACK_STATUS_READ_COMPLETE))
      return !body.empty();
    body.append(buffer.data(), Exchange_->Bytes);
  }
}

}  // namespace

bool tWebClient::Get(const std::string& url, std::string& body, const std::atomic<bool>* cancel) {
  body.clear();
  tTransfer transfer(Limits_, cancel);
  const bool fetched = transfer.Run(WideText(url), body);
  if (transfer.Canceled()) body.clear();
  return fetched && !transfer.Canceled();
}

tHttpClient& DefaultHttpClient() {
  static tWebClient client;
  return client;
}

}  // namespace quarv
