/*
 * Fetches addresses with libcurl on one worker thread. Get queues a transfer under the mutex and
 * wakes the worker, which configures it, drives it through curl's multi interface and finishes the
 * request with a result. A transfer moves from pending_, shared under the lock, to active_, which
 * is used on the worker. outstanding_ counts both, and WaitIdle waits for it to reach zero. Every
 * accepted request is finished exactly once, including those cut short by shutdown.
 */
#include "platform/net/HttpClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <chrono>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/net/Url.h"

namespace prowl {

namespace {
constexpr int kWorkerPollMs = 1000;  // upper bound; a new request wakes the worker at once

// curl's global setup must happen once before other curl use, however many clients are created.
void InitCurlOnce() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

long Milliseconds(double seconds) {
  // Written as a negation so that NaN lands here too. The result is never 0, which curl would take
  // as no timeout at all.
  if (!(seconds > 0.0)) return 1;
  // Rounds up, so 0.0004 s becomes 1 ms, and caps at one day, which fits even a 32-bit long.
  return static_cast<long>(std::ceil(std::min(seconds, 86400.0) * 1000.0));
}
}  // namespace

// One download with its curl handle. curl keeps pointers to this object and to errorText, so it
// must not move in memory; the queues therefore hold it by unique_ptr.
struct HttpClient::Transfer {
  std::shared_ptr<HttpRequest> request;
  HttpOptions options;
  CURL* easy = nullptr;
  std::vector<unsigned char> body;
  bool overCap = false;
  char errorText[CURL_ERROR_SIZE] = {};

  ~Transfer() {
    if (easy) curl_easy_cleanup(easy);
  }

  static size_t OnData(char* data, size_t size, size_t count, void* user) {
    auto* self = static_cast<Transfer*>(user);
    const size_t bytes = size * count;
    // The body never exceeds maxBytes, so the subtraction cannot wrap, whereas adding the sizes
    // could. With a cap of 100 and 90 bytes stored, a block of 11 is refused.
    if (bytes > self->options.maxBytes - self->body.size()) {
      self->overCap = true;
      return 0;  // makes curl abort the transfer
    }
    self->body.insert(self->body.end(), data, data + bytes);
    return bytes;
  }

  bool Configure() {
    easy = curl_easy_init();
    if (!easy) return false;
    const char* protocols = options.allowFile ? "http,https,file" : "http,https";
    const auto maxBytes = static_cast<curl_off_t>(options.maxBytes);
    bool ok = curl_easy_setopt(easy, CURLOPT_URL, request->Url().c_str()) == CURLE_OK;
    ok = ok && curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, protocols) == CURLE_OK;
    // Redirects may not lead to a file address, even when allowFile is set.
    ok = ok && curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https") == CURLE_OK;
    ok = ok && curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L) == CURLE_OK;
    ok = ok && curl_easy_setopt(easy, CURLOPT_MAXREDIRS, static_cast<long>(options.maxRedirects)) == CURLE_OK;
    ok = ok && curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, Milliseconds(options.timeoutSeconds)) == CURLE_OK;
    // Refuses early when the server announces too large a size; OnData catches answers that give
    // no size.
    ok = ok && curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, maxBytes) == CURLE_OK;
    // Keeps curl from using signals for timeouts, which is unsuitable in a program with several
    // threads.
    ok = ok && curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L) == CURLE_OK;
    // Loopback servers (tests, offline work) never go through a proxy.
    ok = ok && curl_easy_setopt(easy, CURLOPT_NOPROXY, "localhost,127.0.0.1,::1") == CURLE_OK;
    ok = ok && curl_easy_setopt(easy, CURLOPT_USERAGENT, "Prowl") == CURLE_OK;
    ok = ok && curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Transfer::OnData) == CURLE_OK;
    ok = ok && curl_easy_setopt(easy, CURLOPT_WRITEDATA, this) == CURLE_OK;
    ok = ok && curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, errorText) == CURLE_OK;
    return ok;
  }

  HttpResult Outcome(CURLcode code) {
    HttpResult result;
    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &result.status);
    // Tested first, because an abort from OnData reaches here as a general write error that would
    // hide the real cause.
    if (overCap || code == CURLE_FILESIZE_EXCEEDED) {
      result.error = "response larger than " + std::to_string(options.maxBytes) + " bytes";
    } else if (code == CURLE_OPERATION_TIMEDOUT) {
      result.error = "timed out after " + std::to_string(options.timeoutSeconds) + " s";
    } else if (code != CURLE_OK) {
      result.error = errorText[0] ? errorText : curl_easy_strerror(code);
    } else if (!IsFileAnswer() && (result.status < 200 || result.status > 299)) {
      result.error = "HTTP status " + std::to_string(result.status);
    } else {
      result.ok = true;
      result.body = std::move(body);
    }
    return result;
  }

  bool IsFileAnswer() const { return UrlScheme(request->Url()) == "file"; }
};

// The multi handle must exist before the thread starts, since Run uses it at once.
HttpClient::HttpClient() {
  InitCurlOnce();
  multi_ = curl_multi_init();
  worker_ = std::thread([this] { Run(); });
}

HttpClient::~HttpClient() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  curl_multi_wakeup(static_cast<CURLM*>(multi_));
  // Joining first lets the worker finish the remaining requests and detach their handles before
  // the multi handle is freed.
  worker_.join();
  curl_multi_cleanup(static_cast<CURLM*>(multi_));
}

std::shared_ptr<HttpRequest> HttpClient::Get(std::string url, const HttpOptions& options) {
  auto request = std::make_shared<HttpRequest>(std::move(url));
  if (!IsPermittedBaseAddress(request->Url(), options.allowFile)) {
    LogError("HTTP: refused address \"", request->Url(), "\" (only http and https",
             options.allowFile ? ", or file," : "", " are fetched)");
    // A refused request is finished on the caller's thread and never enters outstanding_.
    request->Finish({false, 0, {}, "address refused"});
    return request;
  }
  auto transfer = std::make_unique<Transfer>();
  transfer->request = request;
  transfer->options = options;
  {
    std::lock_guard lock(mutex_);
    pending_.push_back(std::move(transfer));
    // Counted under the same lock as the push, so the worker cannot complete the transfer before
    // it is counted.
    ++outstanding_;
  }
  curl_multi_wakeup(static_cast<CURLM*>(multi_));
  return request;
}

// Returns false if transfers are still open when the time is up. A timeout of zero or less still
// waits 1 ms.
bool HttpClient::WaitIdle(double timeoutSeconds) {
  std::unique_lock lock(mutex_);
  const auto limit = std::chrono::milliseconds(Milliseconds(timeoutSeconds));
  return idle_.wait_for(lock, limit, [this] { return outstanding_ == 0; });
}

size_t HttpClient::Outstanding() const {
  std::lock_guard lock(mutex_);
  return outstanding_;
}

void HttpClient::Run() {
  auto* multi = static_cast<CURLM*>(multi_);
  for (;;) {
    {
      std::lock_guard lock(mutex_);
      if (stopping_) break;
    }
    StartPending();
    int running = 0;
    curl_multi_perform(multi, &running);
    CollectFinished();
    // Sleeps until there is socket activity, a curl timer or a wakeup. A wakeup sent before this
    // call still ends it at once, so a request queued during the steps above is not left waiting.
    curl_multi_poll(multi, nullptr, 0, kWorkerPollMs, nullptr);
  }
  AbortAll();
}

void HttpClient::StartPending() {
  std::vector<std::unique_ptr<Transfer>> starting;
  {
    std::lock_guard lock(mutex_);
    // Takes the whole queue in one swap, so callers of Get are not blocked while handles are set
    // up.
    starting.swap(pending_);
  }
  for (auto& transfer : starting) {
    // A transfer that fails here is completed at once and never joins active_; it is freed with
    // the local list.
    if (!transfer->Configure() || curl_multi_add_handle(static_cast<CURLM*>(multi_), transfer->easy) != CURLM_OK) {
      Complete(*transfer, {false, 0, {}, "could not set up the transfer"});
      continue;
    }
    active_.push_back(std::move(transfer));
  }
}

void HttpClient::CollectFinished() {
  auto* multi = static_cast<CURLM*>(multi_);
  int left = 0;
  while (CURLMsg* message = curl_multi_info_read(multi, &left)) {
    if (message->msg != CURLMSG_DONE) continue;
    CURL* easy = message->easy_handle;
    // The message is no longer valid once its handle is removed.
    const CURLcode code = message->data.result;  // read before removing the handle
    curl_multi_remove_handle(multi, easy);
    for (auto it = active_.begin(); it != active_.end(); ++it) {
      if ((*it)->easy != easy) continue;
      Complete(**it, (*it)->Outcome(code));
      active_.erase(it);
      // Needed because erase invalidates the iterator.
      break;
    }
  }
}

void HttpClient::AbortAll() {
  auto* multi = static_cast<CURLM*>(multi_);
  std::vector<std::unique_ptr<Transfer>> left;
  {
    std::lock_guard lock(mutex_);
    left.swap(pending_);
  }
  for (auto& transfer : active_) {
    // Each handle must leave the multi handle before the Transfer destructor cleans it up.
    curl_multi_remove_handle(multi, transfer->easy);
    left.push_back(std::move(transfer));
  }
  active_.clear();
  for (auto& transfer : left) Complete(*transfer, {false, 0, {}, "client shut down"});
}

void HttpClient::Complete(Transfer& transfer, HttpResult result) {
  // The request is finished before the count drops, so once WaitIdle returns true the counted
  // requests have their results. It also runs outside the lock.
  transfer.request->Finish(std::move(result));
  std::lock_guard lock(mutex_);
  --outstanding_;
  if (outstanding_ == 0) idle_.notify_all();
}

}  // namespace prowl
