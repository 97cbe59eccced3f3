#pragma once
// One asynchronous GET: the handle HttpClient::Get returns. The caller polls
// IsDone() once a frame from the main thread and then reads Result().

#include <atomic>
#include <cstddef>
#include <string>
#include <vector>

namespace prowl {

struct HttpOptions {
  double timeoutSeconds = 10.0;       // whole transfer, connecting included
  size_t maxBytes = size_t{4} << 20;  // body cap; a longer body is an error
  int maxRedirects = 5;               // redirects go to http/https only
  bool allowFile = false;             // file:// addresses; configured base address only
};

struct HttpResult {
  bool ok = false;
  long status = 0;                  // HTTP status; 0 for file:// or when no answer came
  std::vector<unsigned char> body;  // as received, up to the cap
  std::string error;                // why it failed; empty when ok

  std::string Text() const { return std::string(body.begin(), body.end()); }
};

class HttpRequest {
 public:
  explicit HttpRequest(std::string url) : url_(std::move(url)) {}
  HttpRequest(const HttpRequest&) = delete;
  HttpRequest& operator=(const HttpRequest&) = delete;

  const std::string& Url() const { return url_; }
  bool IsDone() const { return done_.load(std::memory_order_acquire); }
  // Valid once IsDone() is true; earlier it reads as a failed, empty result.
  const HttpResult& Result() const;

 private:
  friend class HttpClient;
  // Called once, by the client's worker (or by Get for a refused address).
  void Finish(HttpResult result);

  std::string url_;
  HttpResult result_;
  std::atomic<bool> done_{false};
};

}  // namespace prowl
